#pragma once

// Dialog "新建实验": the experiment template, the project's name and folder,
// and the modules it holds. OK checks the entries and keeps the dialog open
// with a message while one is wrong.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"
#include "workbench/ProjectModuleFlags.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

struct NewProjectSettings {
    // folder/name.vrex
    CString path;
    CString name;
    CString folder;
    int experimentType = 0;
    int mode = 0;
    ProjectModuleFlags modules;
};

class CNewProjectConfigDlg : public CDialog {
public:
    // Only the available modules can be chosen.
    CNewProjectConfigDlg(const ProjectModuleFlags& availableModules, QWidget* parent = nullptr);

    // The checks of OK in order: folder, name, template, an existing project
    // of that name (asks), the engine, then a folder that does not exist
    // yet (offers to make it). Accepts when all pass; otherwise the dialog
    // stays open with what was typed.
    bool OnOK();
    // Asks for the folder; cancelling empties the field.
    void OnBrowseFolder();

    // What OK accepted.
    const NewProjectSettings& GetSettings() const { return m_settings; }

    QLineEdit* GetNameEdit() const { return m_name; }
    QLineEdit* GetFolderEdit() const { return m_folder; }
    QListWidget* GetTemplateList() const { return m_templates; }
    QCheckBox* GetModuleBox(ProjectModule module) const { return m_modules[static_cast<std::size_t>(module)]; }

private:
    // What the list shows selected is the template OK takes.
    void KeepCurrentTemplateSelected();
    bool Refuse(const char* message);
    // The folder exists, or the user let it be made; false (told why, or
    // having said no) keeps the dialog open.
    bool OfferFolder(const QString& folder);

    QListWidget* m_templates;
    QLineEdit* m_name;
    QLineEdit* m_folder;
    QComboBox* m_mode;
    std::array<QCheckBox*, ProjectModuleFlags::kCount> m_modules{};
    bool m_engineAvailable;
    NewProjectSettings m_settings;
};

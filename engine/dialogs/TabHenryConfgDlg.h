#pragma once

// The page "吸收物性数据设置" of an absorption column: the Henry data of
// each section (the settings dialog's Henry vector, one set per section).
// The section list selects a section; its tree shows the section's solutes
// with their solvents. A click into the solute or solvent field picks a
// material; 增加 enters the picked pair (with the coefficients the solute
// itself holds for that solvent, zeros when it holds none; an existing pair
// is only shown), 删除 takes it out (the solute too when it was its last
// solvent). Both reach the Henry vector at once; "应用" stores the edited
// coefficients of the pair selected in the tree.

#include "engine/dialogs/DeviceSettingPage.h"
#include "engine/thermo/CoefficientRecords.h"

class CHenryCoefficientBox;
class CHenryTree;
class CSimuMaterial;
class QLineEdit;
class QListWidget;
class QPushButton;

class CTabHenryConfgDlg : public CDeviceSettingPage {
public:
    CTabHenryConfgDlg(HenrySectionSet& sections, QWidget* parent = nullptr);

    // Lists the sections, selects the first and shows its tree; the
    // settings dialog calls it again when the number of sections changed.
    void RefreshSectionList();
    bool Apply() override;
    // The selected pair's coefficients as the section holds them.
    void ShowStored() override;

    void OnSectionChanged();
    void OnTreeSelectionChanged();
    void OnAdd();
    void OnDelete();
    void OnPickSolute();
    void OnPickSolvent();

    QListWidget& SectionList() const { return *m_sectionList; }
    CHenryTree& Tree() const { return *m_tree; }
    QLineEdit& SoluteField() const { return *m_soluteField; }
    QLineEdit& SolventField() const { return *m_solventField; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    CHenryCoefficientBox& Coefficients() const { return *m_coefficients; }

protected:
    // A left press into the solute or solvent field opens the picker.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshTree();
    // The selected section's place in the Henry vector; -1 without one.
    int SelectedSection() const;
    // Picks a material into the field: the chosen one, or none.
    void PickInto(CSimuMaterial*& picked, QLineEdit& field);
    void ShowPicked(CSimuMaterial* picked, QLineEdit& field);

    HenrySectionSet& m_sections;
    // A copy of the selected section, edited and copied back.
    SectionHenryMap m_working;
    CSimuMaterial* m_solute = nullptr;
    CSimuMaterial* m_solvent = nullptr;
    QListWidget* m_sectionList;
    CHenryTree* m_tree;
    QLineEdit* m_soluteField;
    QLineEdit* m_solventField;
    QPushButton* m_add;
    QPushButton* m_delete;
    CHenryCoefficientBox* m_coefficients;
};

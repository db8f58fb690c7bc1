#pragma once

// The frame of the settings pages that keep coefficients per material: the
// list of materials (each entry keeps its material), and below the group
// boxes with the selected material's values. 增加 picks a material with the
// material picker and enters it with its own coefficients at once (a
// material already listed is only selected); 删除 takes the selected one out
// of the dialog's maps at once; selecting shows a material's values, and
// "应用" stores the edited values of the selected material (every field
// must be a number; otherwise nothing is stored).

#include "engine/dialogs/DeviceSettingPage.h"

#include <vector>

class CSimuMaterial;
class QLineEdit;
class QListWidget;
class QPushButton;

class CMaterialCoefficientPage : public CDeviceSettingPage {
public:
    bool Apply() override;
    // The selected material's values as the maps hold them.
    void ShowStored() override;

    void OnSelectionChanged();
    void OnAdd();
    void OnDelete();

    // The material of the selected entry; null without a selection.
    CSimuMaterial* SelectedMaterial() const;

    QListWidget& MaterialList() const { return *m_list; }
    // The value edits in group order.
    const std::vector<QLineEdit*>& Fields() const { return m_fields; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }

protected:
    struct FieldGroup {
        const char* title;
        std::vector<const char*> labels;
    };

    CMaterialCoefficientPage(const std::vector<FieldGroup>& groups, QWidget* parent);

    // Lists the materials; called once by the subclass's constructor.
    void ListMaterials(const std::vector<CSimuMaterial*>& materials);

    // The material's values in field order; zeros where the maps have none.
    virtual std::vector<double> ValuesOf(CSimuMaterial& material) const = 0;
    // Enters the material with its own coefficients.
    virtual void AddEntries(CSimuMaterial& material) = 0;
    virtual void RemoveEntries(CSimuMaterial& material) = 0;
    virtual void StoreValues(CSimuMaterial& material, const std::vector<double>& values) = 0;

private:
    void AppendEntry(CSimuMaterial& material);
    void ShowValues(const std::vector<double>& values);

    QListWidget* m_list;
    std::vector<QLineEdit*> m_fields;
    std::vector<const char*> m_labels;
    QPushButton* m_add;
    QPushButton* m_delete;
};

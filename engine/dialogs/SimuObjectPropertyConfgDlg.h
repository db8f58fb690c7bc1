#pragma once

// "属性配置": the editor of one engine object's properties. The tree lists
// the properties (root "属性") and the child parts with theirs (root
// "子部件"); the editor beside it changes with the selected property's
// class: a value edit with its unit, the 关/开 choice, the phase-state
// choice, the option choice or the collection grid. 应用 writes at once
// into the property, which is bound to the model; an option chosen from
// an option list is written as soon as it is chosen. A read-only
// property's value is shown, not offered for editing, except an option
// list whose owner switches on it while read-only (a device's type the
// modeller chooses). "关闭" normalises the contents holder(s) and ends with
// OK, and so do the close box and Escape: the dialog has no cancel. The
// dialog owns no engine object.

#include "engine/dialogs/CollectionPropertyEditor.h"
#include "platform/ui/Dialog.h"

class CBaseSimuObject;
class CDataGrid;
class CSimuMaterialHolder;
class CSimuMixPhaseMaterialHolder;
class CSimuProperty;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CSimuObjectPropertyConfgDlg : public CDialog {
public:
    static constexpr int IDD = 8001;

    // List compositions are rebuilt into the mixed-phase holder (the
    // object's contents) and compositions into the single-phase holder;
    // either may be null.
    CSimuObjectPropertyConfgDlg(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* mixedHolder = nullptr,
                                CSimuMaterialHolder* singleHolder = nullptr, QWidget* parent = nullptr);
    ~CSimuObjectPropertyConfgDlg() override;

    // IDOK.
    int DoModal();

    // 应用, 增加 (through the component or parameter picker), 删除, 只读属性
    // and "关闭".
    void OnApply();
    void OnAdd();
    void OnDelete();
    void OnReadOnlyClicked();
    // "关闭".
    void accept() override;
    // Writes the option the user chose into an option-list property that
    // is not read-only or is switchable while read-only.
    void OnOptionChosen();

    QTreeWidget& Tree() const { return *m_tree; }
    QTreeWidgetItem* PropertyRoot() const { return m_propertyRoot; }
    // Null when the object has no child parts.
    QTreeWidgetItem* ChildRoot() const { return m_childRoot; }
    // The tree item of a property, null when the tree does not list it.
    QTreeWidgetItem* FindItem(const CSimuProperty* property) const;
    // The property an item stands for, null for roots and child parts.
    CSimuProperty* PropertyOf(const QTreeWidgetItem* item) const;
    QGroupBox& EditorGroup() const { return *m_group; }
    QLineEdit& ValueEdit() const { return *m_value; }
    QLabel& UnitLabel() const { return *m_unit; }
    QComboBox& OptionCombo() const { return *m_option; }
    QComboBox& PhaseStateCombo() const { return *m_phaseState; }
    QComboBox& AddPhaseCombo() const { return *m_addPhase; }
    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QCheckBox& ReadOnlyCheck() const { return *m_readOnly; }
    QPushButton& CloseButton() const { return *m_close; }
    CCollectionPropertyEditor& Collection() { return m_collection; }

protected:
    Closing ClosingWithoutOk() const override { return Closing::EndsAsOk; }

private:
    // Which editor a property's class takes.
    enum class EditorKind { None, Edit, Bool, PhaseState, Option, Grid };
    static EditorKind EditorKindOf(CSimuProperty& property);
    // An option list the modeller may switch while it is read-only.
    static bool IsSwitchableWhenReadOnly(CSimuProperty& property);

    void BuildTree();
    void AddPropertyItem(QTreeWidgetItem* parent, CSimuProperty* property);
    void AddObjectItems(QTreeWidgetItem* parent, CBaseSimuObject& object);
    // Lists the property's present children under its item.
    void RefreshChildItems(QTreeWidgetItem* item, CSimuProperty& property);
    // The item's property while the model still holds it; when the model
    // dropped it the answer is null and the tree is built afresh as soon as
    // control returns to the event loop.
    CSimuProperty* LiveProperty(QTreeWidgetItem* item);
    CSimuProperty* CurrentProperty();

    void OnSelectionChanged();
    void OnItemRenamed(QTreeWidgetItem* item);
    void OnItemDoubleClicked(QTreeWidgetItem* item);
    void HideEditors();
    void ShowEditor(CSimuProperty& property);
    // Writes the edit's text; false (after telling the user) when a number
    // was expected and the text is none.
    bool ApplyEditText(CSimuProperty& property);
    bool ApplyGrid(QTreeWidgetItem* item, CSimuProperty& property);

    CBaseSimuObject& m_object;
    CSimuMixPhaseMaterialHolder* m_mixedHolder;
    CSimuMaterialHolder* m_singleHolder;
    QTreeWidget* m_tree;
    QGroupBox* m_group;
    QLineEdit* m_value;
    QLabel* m_unit;
    QComboBox* m_option;
    QComboBox* m_phaseState;
    QComboBox* m_addPhase;
    CDataGrid* m_grid;
    QPushButton* m_apply;
    QPushButton* m_add;
    QPushButton* m_delete;
    QCheckBox* m_readOnly;
    QPushButton* m_close;
    QTreeWidgetItem* m_propertyRoot = nullptr;
    QTreeWidgetItem* m_childRoot = nullptr;
    CCollectionPropertyEditor m_collection;
};

#pragma once

// "亨利系数设置": edits one Henry set (solute -> solvent -> coefficients),
// the methanol recovery tower's. The tree shows the solutes with their
// solvents; with a solute selected, 增加 enters the solvent named in the
// combo (a component of the bank; a name typed there that no entry has is
// refused with a message) with the coefficients in the edits; with
// a solvent selected, 删除 takes it out (the solute stays, also without
// solvents) and "应用" stores the edited coefficients. "关闭" ends with OK,
// and so do the close box and Escape: the dialog has no cancel.
//
//   CSimuHenryRegressionConfgDlg dialog(parent);
//   dialog.SetHenrySet(henry);
//   if (dialog.DoModal() == IDOK) henry = dialog.GetHenrySet();

#include "engine/thermo/CoefficientRecords.h"
#include "platform/ui/Dialog.h"

class CHenryCoefficientBox;
class CHenryTree;
class QComboBox;
class QLabel;
class QPushButton;

class CSimuHenryRegressionConfgDlg : public CDialog {
public:
    explicit CSimuHenryRegressionConfgDlg(QWidget* parent = nullptr);

    void SetHenrySet(const SectionHenryMap& henry) { m_henry = henry; }
    SectionHenryMap GetHenrySet() const { return m_henry; }

    // Shows the set and runs the dialog modally: IDOK or IDCANCEL.
    int DoModal();

    void OnTreeSelectionChanged();
    void OnAdd();
    void OnDelete();
    void OnApply();

    CHenryTree& Tree() const { return *m_tree; }
    CHenryCoefficientBox& Coefficients() const { return *m_coefficients; }
    QComboBox& SolventCombo() const { return *m_solvents; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CloseButton() const { return *m_close; }

protected:
    Closing ClosingWithoutOk() const override { return Closing::EndsAsOk; }

private:
    void OnInitDialog();

    SectionHenryMap m_henry;
    CHenryTree* m_tree;
    CHenryCoefficientBox* m_coefficients;
    QLabel* m_solventLabel;
    QComboBox* m_solvents;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_apply;
    QPushButton* m_close;
};

#pragma once

// "物性库": the component bank editor. One grid row per working copy of a
// bank component (ID, name, CAS, formula, molecular weight, boiling and dew
// point, latent heat) with cell buttons that open the coefficient dialogs of
// its functors on the working copy. 添加 adds a component under a new bank
// ID (the bank keeps that ID issued even when the editor is left with 放弃);
// 删除 only warns, since devices may use every component; 查询 selects the
// last row whose name or CAS equals the search text. 保存 checks every row
// before anything is written: a missing text, a value that is no number, a
// molecular weight not above 0 or a text a project file cannot hold is
// refused with its row selected, and the dialog stays open. The opener
// merges the working copies into the bank only when 保存 ends the dialog.

#include "engine/thermo/ThermoDialogService.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <optional>

class CDataGrid;
class CSimuMaterial;
class CSimuMaterialBank;
class QLineEdit;
class QPushButton;

class CSimuMaterialBankConfgDlg : public CDialog {
public:
    enum Column {
        kID,
        kName,
        kCAS,
        kFormula,
        kMolecularWeight,
        kDensity,
        kBoilPoint,
        kDewPoint,
        kHeatCapacity,
        kVapourPressure,
        kLatentHeat,
        kEnthalpy,
        kActivity,
        kHenry,
        kPhaseEquilibrium,
        kColumnCount
    };

    CSimuMaterialBankConfgDlg(MaterialWorkingMap& workingCopies, CSimuMaterialBank& bank, QWidget* parent = nullptr);

    // Runs the editor modally: IDOK after 保存, IDCANCEL after 放弃.
    int DoModal();

    void OnAdd();
    void OnDelete();
    void OnSearch();
    // 保存
    void accept() override;

    CDataGrid& Grid() const { return *m_grid; }
    QLineEdit& SearchEdit() const { return *m_search; }
    QPushButton& SaveButton() const { return *m_save; }
    QPushButton& DiscardButton() const { return *m_discard; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& SearchButton() const { return *m_find; }

private:
    // A row's checked values, written only once every row passed.
    struct RowValues {
        CString name;
        CString cas;
        CString formula;
        double molecularWeight = 0.0;
        double boilPoint = 0.0;
        double dewPoint = 0.0;
        double latentHeat = 0.0;
    };

    void SetUpColumns();
    // Appends the material's row with its ID and cell buttons; its index.
    int AppendRow(CSimuMaterial& material);
    void FillRow(int row, CSimuMaterial& material);
    // The row's values; nothing (the user was told why) when one is refused.
    std::optional<RowValues> CheckRow(int row) const;
    void SelectOnly(int row);
    void OnCellButton(int row, int col);

    MaterialWorkingMap& m_workingCopies;
    CSimuMaterialBank& m_bank;
    CDataGrid* m_grid;
    QLineEdit* m_search;
    QPushButton* m_find;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_save;
    QPushButton* m_discard;
};

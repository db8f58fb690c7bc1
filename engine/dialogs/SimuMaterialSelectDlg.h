#pragma once

// "物料选择": picks one component of the published engine's component bank.
// One row per component in ascending ID (ID, formula, name). OK takes the
// component of the current row; OK on the header row, or with no engine or
// bank, picks nothing.
//
//   CSimuMaterialSelectDlg dialog(parent);
//   if (dialog.DoModal() == IDOK && dialog.GetMaterial()) ...

#include "engine/dialogs/SimuGridPickDlg.h"

class CSimuMaterial;
class CSimuMaterialBank;

class CSimuMaterialSelectDlg : public CSimuGridPickDlg {
public:
    static constexpr int IDD = 8030;

    explicit CSimuMaterialSelectDlg(QWidget* parent = nullptr);

    // The component chosen with OK; null before, on cancel and when the
    // current row names no component of the bank.
    CSimuMaterial* GetMaterial() const { return m_material; }

protected:
    // Takes the published engine's bank and lists it.
    void OnInitDialog() override;
    void OnChooseRow(int row) override;

private:
    CSimuMaterialBank* m_bank = nullptr;
    CSimuMaterial* m_material = nullptr;
};

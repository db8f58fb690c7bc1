#pragma once

// The page "不凝气体设置": the materials that do not condense in the device,
// in list order (ID hidden, formula, name). "应用" stores the rows' materials
// in row order.

#include "engine/dialogs/MaterialGridPage.h"
#include "engine/thermo/MaterialSet.h"

class CTabNonCondenMaterialConfgDlg : public CMaterialGridPage {
public:
    CTabNonCondenMaterialConfgDlg(MaterialList& materials, QWidget* parent = nullptr);

    bool Apply() override;
    void ShowStored() override;

protected:
    void AddMaterial(CSimuMaterial& material) override;

private:
    MaterialList& m_materials;
};

/*
 * Lists the bank's components in the grid and turns the picked row back into a component through
 * its ID cell, so filling and choosing rely on the same bank pointer and on column 0 holding the
 * ID.
 */
#include "engine/dialogs/SimuMaterialSelectDlg.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/grid/DataGrid.h"

#include <cmath>
#include <limits>

CSimuMaterialSelectDlg::CSimuMaterialSelectDlg(QWidget* parent)
    : CSimuGridPickDlg("物料选择", {"ID", "分子式", "名称"}, parent)
{
}

void CSimuMaterialSelectDlg::OnInitDialog()
{
    m_bank = GetSimuEngine() ? GetSimuEngine()->GetSimuMaterialBank() : nullptr;
    if (!m_bank)
        return;
    SetChoiceCount(m_bank->GetMaterials().size());
    int row = 1;
    for (const auto& [id, material] : m_bank->GetMaterials()) {
        CString idText;
        idText.Format("%u", id);
        Grid().SetTextMatrix(row, 0, idText);
        Grid().SetTextMatrix(row, 1, material->GetFormula());
        Grid().SetTextMatrix(row, 2, material->GetCaption());
        ++row;
    }
}

void CSimuMaterialSelectDlg::OnChooseRow(int row)
{
    m_material = nullptr;
    if (row < 1 || !m_bank)
        return;
    // The cell arrives as a double, and casting one outside the UINT range is undefined, so the
    // range is tested first; 12 looks up ID 12.
    const double id = std::trunc(Grid().GetValueMatrix(row, 0));
    if (id >= 0.0 && id <= static_cast<double>(std::numeric_limits<UINT>::max()))
        m_material = m_bank->GetMaterialByID(static_cast<UINT>(id));
}

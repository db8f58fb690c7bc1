/*
 * Edits a list of materials as read-only grid rows. ShowStored turns the list into rows and Apply
 * builds the list anew from them, so rows added or removed reach m_materials only on Apply.
 */
#include "engine/dialogs/TabNonCondenMaterialConfgDlg.h"

#include "platform/grid/DataGrid.h"

CTabNonCondenMaterialConfgDlg::CTabNonCondenMaterialConfgDlg(MaterialList& materials, QWidget* parent)
    : CMaterialGridPage("不凝物料", parent), m_materials(materials)
{
    Grid().SetCols(kColumnCount);
    // The ID column is hidden but keeps its place, so the column numbers stay valid.
    Grid().SetColHidden(kID, true);
    Grid().SetTextMatrix(0, kName, "分子式");
    Grid().SetTextMatrix(0, kValue, "组份");
    Grid().SetColWidth(kName, 1600);
    Grid().SetEditable(GridEditable::None);
    Grid().SetSelectionMode(GridSelection::ByRow);
    CTabNonCondenMaterialConfgDlg::ShowStored();
}

void CTabNonCondenMaterialConfgDlg::ShowStored()
{
    Grid().RefillRows([this] {
        // A null entry gets no row and so drops out of the list on the next Apply.
        for (CSimuMaterial* material : m_materials)
            if (material)
                AddMaterial(*material);
    });
}

void CTabNonCondenMaterialConfgDlg::AddMaterial(CSimuMaterial& material)
{
    AppendMaterialRow(material, material.GetFormula(), material.GetCaption());
}

bool CTabNonCondenMaterialConfgDlg::Apply()
{
    MaterialList materials;
    // Row 0 holds the headings.
    for (int row = 1; row < Grid().GetRows(); ++row)
        if (CSimuMaterial* material = RowMaterial(Grid(), row))
            materials.push_back(material);
    m_materials = std::move(materials);
    return true;
}

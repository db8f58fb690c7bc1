/*
 * Lists the keys of one name map as numbered rows, then reads the picked name back from the grid's
 * third column instead of from the map.
 */
#include "engine/dialogs/SimuParameterSelectDlg.h"

#include "platform/grid/DataGrid.h"

CSimuParameterSelectDlg::CSimuParameterSelectDlg(QWidget* parent)
    : CSimuGridPickDlg("参数选择", {"序号", "参数", "名称"}, parent)
{
}

void CSimuParameterSelectDlg::OnInitDialog()
{
    if (!m_doubles.empty())
        FillGrid(m_doubles);
    else if (!m_compositions.empty())
        FillGrid(m_compositions);
}

template <typename Map>
void CSimuParameterSelectDlg::FillGrid(const Map& names)
{
    SetChoiceCount(names.size());
    int row = 1;
    for (const auto& entry : names) {
        CString number;
        number.Format("%d", row);
        Grid().SetTextMatrix(row, 0, number);
        Grid().SetTextMatrix(row, 1, m_title);
        Grid().SetTextMatrix(row, 2, entry.first);
        ++row;
    }
}

void CSimuParameterSelectDlg::OnChooseRow(int row)
{
    // Row 0 is the header and yields an empty name; column 2 must keep holding the bare map key.
    m_chosenName = row >= 1 ? Grid().GetTextMatrix(row, 2) : CString();
}

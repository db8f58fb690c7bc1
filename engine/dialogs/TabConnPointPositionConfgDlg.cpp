#include "engine/dialogs/TabConnPointPositionConfgDlg.h"

#include "engine/core/SimuConnPoint.h"
#include "platform/grid/DataGrid.h"

#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

struct ColumnLayout {
    const char* header;
    const char* format;
    int twips; // 0: the grid's own width
};

const std::array<ColumnLayout, CTabConnPointPositionConfgDlg::kColumnCount> kColumns = {{
    {"序号", "#0", 600},
    {"X轴", "#0.00", 800},
    {"Y轴", "#0.00", 800},
    {"Z轴", "#0.00", 800},
    {"方向", "", 700},
    {"位置", "", 0},
}};

CString NumberText(double value)
{
    CString text;
    text.Format("%.15g", value);
    return text;
}

CString JoinedNames(const std::vector<CString>& names)
{
    CString list;
    for (const CString& name : names) {
        if (!list.IsEmpty())
            list += "|";
        list += name;
    }
    return list;
}

} // namespace

CTabConnPointPositionConfgDlg::CTabConnPointPositionConfgDlg(ConnPointPositionSet& positions,
                                                             std::vector<CString> names, QWidget* parent)
    : CDeviceSettingPage(parent), m_positions(positions), m_names(std::move(names)), m_grid(new CDataGrid(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid);
    SetUpColumns();
    FillRows();
}

void CTabConnPointPositionConfgDlg::SetUpColumns()
{
    // With no names to choose from there is nothing to edit.
    m_grid->SetEditable(m_names.empty() ? GridEditable::None : GridEditable::KeyboardMouse);
    m_grid->SetCols(kColumnCount);
    m_grid->SetFixedRows(1);
    // Everything left of the name is fixed and cannot be edited.
    m_grid->SetFixedCols(kName);
    for (int col = 0; col < kColumnCount; ++col) {
        const ColumnLayout& column = kColumns[col];
        m_grid->SetColAlignment(col, GridAlignment::CenterCenter);
        m_grid->SetColFormat(col, column.format);
        if (column.twips > 0)
            m_grid->SetColWidth(col, column.twips);
        m_grid->SetTextMatrix(0, col, column.header);
    }
    m_grid->SetExtendLastCol(true);
    m_grid->SetColComboList(kDirection, "IN|OUT");
    m_grid->SetColComboList(kName, JoinedNames(m_names));
}

void CTabConnPointPositionConfgDlg::FillRows()
{
    m_grid->SetRows(1);
    int row = 0;
    for (const auto& [point, name] : m_positions) {
        ++row;
        m_grid->SetRows(row + 1);
        m_grid->SetTextMatrix(row, kNumber, NumberText(row));
        m_grid->SetTextMatrix(row, kX, NumberText(point->X()));
        m_grid->SetTextMatrix(row, kY, NumberText(point->Y()));
        m_grid->SetTextMatrix(row, kZ, NumberText(point->Z()));
        m_grid->SetTextMatrix(row, kDirection, point->GetStreamDirection() > 0 ? "IN" : "OUT");
        m_grid->SetTextMatrix(row, kName, name);
        m_grid->SetRowData(row, point);
    }
}

void CTabConnPointPositionConfgDlg::Apply()
{
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        const auto entry = m_positions.find(static_cast<CSimuConnPoint*>(m_grid->GetRowData(row)));
        if (entry != m_positions.end())
            entry->second = m_grid->GetTextMatrix(row, kName);
    }
}

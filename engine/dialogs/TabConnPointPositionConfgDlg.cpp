#include "engine/dialogs/TabConnPointPositionConfgDlg.h"

#include "engine/dialogs/ConnPointGrid.h"
#include "platform/grid/DataGrid.h"

#include <QVBoxLayout>

CTabConnPointPositionConfgDlg::CTabConnPointPositionConfgDlg(ConnPointPositionSet& positions,
                                                             std::vector<CString> names, QWidget* parent)
    : CDeviceSettingPage(parent), m_positions(positions), m_grid(new CDataGrid(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid);
    ConnPointGrid::SetUp(*m_grid, names);
    // With no names to choose from there is nothing to edit.
    if (names.empty())
        m_grid->SetEditable(GridEditable::None);
    for (const auto& [point, name] : m_positions)
        ConnPointGrid::AddRow(*m_grid, *point, name);
}

bool CTabConnPointPositionConfgDlg::Apply()
{
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        const auto entry = m_positions.find(ConnPointGrid::RowPoint(*m_grid, row));
        if (entry != m_positions.end())
            entry->second = m_grid->GetTextMatrix(row, ConnPointGrid::kPosition);
    }
    return true;
}

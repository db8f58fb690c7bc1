/*
 * Edits the position names of connection points on a settings page, one grid row per point.
 * ShowStored() loads the stored set into the grid, and Apply() merges the cells into a copy that
 * replaces the set only once the role rule accepts it.
 */
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"

#include "engine/dialogs/ConnPointGrid.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"

#include <QVBoxLayout>

CTabConnPointPositionConfgDlg::CTabConnPointPositionConfgDlg(ConnPointPositionSet& positions,
                                                             std::vector<CString> names, CConnPointRoleRule rule,
                                                             QWidget* parent)
    : CDeviceSettingPage(parent), m_positions(positions), m_rule(std::move(rule)), m_grid(new CDataGrid(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid);
    ConnPointGrid::SetUp(*m_grid, names);
    // With no names to choose from there is nothing to edit.
    if (names.empty())
        m_grid->SetEditable(GridEditable::None);
    // The qualified call binds to this class's version, with no virtual dispatch during
    // construction.
    CTabConnPointPositionConfgDlg::ShowStored();
}

void CTabConnPointPositionConfgDlg::ShowStored()
{
    m_grid->RefillRows([this] {
        for (const auto& [point, name] : m_positions)
            ConnPointGrid::AddRow(*m_grid, *point, name);
    });
}

bool CTabConnPointPositionConfgDlg::Apply()
{
    ConnPointPositionSet edited = m_positions;
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        // A row whose point is not in the set is skipped, so Apply() changes names but adds no
        // points.
        const auto entry = edited.find(ConnPointGrid::RowPoint(*m_grid, row));
        if (entry != edited.end())
            entry->second = m_grid->GetTextMatrix(row, ConnPointGrid::kPosition);
    }
    if (const CString refusal = m_rule.Refusal(edited); !refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONWARNING);
        return false;
    }
    m_positions = std::move(edited);
    return true;
}

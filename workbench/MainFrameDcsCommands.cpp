/*
 * Connects three commands to the current project's DCS module. The handlers and their update
 * checks look the module up afresh each time they run, so no pointer to a project is kept between
 * them.
 */
#include "dcs/ui/Haldrin.h"
#include "workbench/CommandIds.h"
#include "workbench/MainFrame.h"
#include "workbench/VelmoraProject.h"

namespace {

// Null when no project is open as well as when the open one has no DCS module, so callers need a
// single test.
CHaldrin* CurrentDcs()
{
    const CVelmoraProject* project = GetCurrentProject();
    return project ? project->GetDcs() : nullptr;
}

} // namespace

void CMainFrame::MapDcsCommands()
{
    const auto withPages = [](CCmdUI* ui) {
        const CHaldrin* dcs = CurrentDcs();
        ui->Enable(dcs && dcs->IsContainDCSDocument());
    };
    MapCommand(ID_DCS_CONFIG, [] {
        if (CHaldrin* dcs = CurrentDcs())
            dcs->DoConfig();
    });
    MapUpdate(ID_DCS_CONFIG, withPages);
    MapCommand(ID_DCS_PAGE_SETUP, [] {
        if (CHaldrin* dcs = CurrentDcs()) {
            dcs->DoConfig();
            dcs->DoPageConfig();
        }
    });
    MapUpdate(ID_DCS_PAGE_SETUP, withPages);
    MapCommand(ID_DCS_ADD_PAGE, [] {
        if (CHaldrin* dcs = CurrentDcs())
            dcs->DoAddNewDCSView();
    });
    MapUpdate(ID_DCS_ADD_PAGE, [](CCmdUI* ui) { ui->Enable(CurrentDcs() != nullptr); });
}

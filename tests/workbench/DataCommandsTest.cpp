/*
 * Checks that the data commands are enabled or disabled with the project and its run state, and
 * that their dialogs work on the project's own data. The dialogs are modal, so a test first arms a
 * handler with WhenNextModalOpens and then sends the command, which comes back once the handler
 * has closed the dialog. The modified mark is cleared before each step, so that what is seen
 * afterwards belongs to that step.
 */
#include "WorkbenchFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/grid/DataGrid.h"
#include "workbench/CommandIds.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DataMonitorDlg.h"
#include "workbench/DataMonitorSelectDlg.h"
#include "workbench/SimuDataTagConfigDlg.h"

#include <QPushButton>

TEST_F(WorkbenchTest, DataCommandsFollowTheProjectAndItsRunState)
{
    for (UINT id : {ID_DATA_MONITOR, ID_DATA_POINTS, ID_FAULT_SETTINGS})
        EXPECT_FALSE(Enabled(id)) << id;
    NewProject();
    EXPECT_TRUE(Enabled(ID_DATA_MONITOR));
    EXPECT_TRUE(Enabled(ID_DATA_POINTS));
    EXPECT_TRUE(Enabled(ID_FAULT_SETTINGS)) << "a new project holds the engine, whose faults can be set";
    Frame()->OnCommand(ID_RUN);
    EXPECT_TRUE(Enabled(ID_DATA_MONITOR));
    EXPECT_FALSE(Enabled(ID_DATA_POINTS));
    Frame()->OnCommand(ID_STOP);
}

TEST_F(WorkbenchTest, DataMonitorCommandEditsTheProjectsListAndMarksItModified)
{
    CVelmoraProject* project = NewProject();
    project->GetDataMonitor()->SetRecords({{11, "LI101", "", "", 0.0, 100.0}});
    project->SetModified(false);

    // Queued now for the delete question, which is asked two dialogs deep.
    Prompts().Answer(IDYES);
    WhenNextModalOpens<CDataMonitorDlg>([](CDataMonitorDlg& monitor) {
        // The caption row and the one record.
        EXPECT_EQ(monitor.Grid().GetRows(), 2);
        // The inner handler is armed inside the outer one, before the click that opens the
        // selection, since that click does not return until the selection is closed.
        WhenNextModalOpens<CDataMonitorSelectDlg>([](CDataMonitorSelectDlg& selection) {
            selection.Grid().SetRow(1);
            selection.DeleteButton().click();
            selection.OkButton().click();
        });
        monitor.ConfigureButton().click();
        monitor.CloseButton().click();
    });
    ASSERT_TRUE(Frame()->OnCommand(ID_DATA_MONITOR));
    EXPECT_TRUE(project->GetDataMonitor()->GetRecords().empty());
    EXPECT_TRUE(project->IsModified());

    // Looking without changing leaves the project as it was.
    QCoreApplication::processEvents();
    project->SetModified(false);
    WhenNextModalOpens<CDataMonitorDlg>([](CDataMonitorDlg& monitor) { monitor.CloseButton().click(); });
    Frame()->OnCommand(ID_DATA_MONITOR);
    EXPECT_FALSE(project->IsModified());
}

TEST_F(WorkbenchTest, DataPointCommandOpensTheDialogOnTheProjectsDataCenter)
{
    CVelmoraProject* project = NewProject();
    project->SetModified(false);
    WhenNextModalOpens<CSimuDataTagConfigDlg>([](CSimuDataTagConfigDlg& dialog) { dialog.CancelButton().click(); });
    ASSERT_TRUE(Frame()->OnCommand(ID_DATA_POINTS));
    EXPECT_FALSE(project->IsModified());
    // Nothing to change in a project without measured or operated items:
    // taken, the dialog marks nothing either.
    WhenNextModalOpens<CSimuDataTagConfigDlg>([](CSimuDataTagConfigDlg& dialog) { dialog.OkButton().click(); });
    Frame()->OnCommand(ID_DATA_POINTS);
    QCoreApplication::processEvents();
    EXPECT_FALSE(project->IsModified());
}

// The page consoles while the project runs: records filed for a page light
// its lamps, which blink on the console's timer; the strip shows the
// page's newest unacknowledged record, and acknowledging it steadies them.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "platform/grid/DataGrid.h"
#include "workbench/MainFrame.h"

#include <QLabel>

namespace {

class DCSConsoleAlarmsTest : public DCSWorkbenchTest {
protected:
    void SetUp() override
    {
        DCSWorkbenchTest::SetUp();
        AddPage(1, 1);
        AddPage(1, 2);
        CHaldrinState::SetAlarmEnable(1);
        Frame()->FindCommandAction(ID_RUN)->trigger();
        ASSERT_EQ(CHaldrinState::GetRunStatus(), 1);
    }
    void TearDown() override
    {
        Frame()->FindCommandAction(ID_STOP)->trigger();
        DCSWorkbenchTest::TearDown();
    }

    static CDCSAlarmReacordManager& Store() { return *CHaldrinState::GetAlarmRecordManager(); }
    // One simulation step as the run timer gives it.
    void Step() { Frame()->OnTimer(kRunTimerId); }
};

// Counts the paints of the widgets it watches.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

TEST_F(DCSConsoleAlarmsTest, RecordsLightAndBlinkTheLampsOfTheActivePagesConsole)
{
    ASSERT_EQ(CHaldrinState::GetActiveFormViewId(), 1);
    CViewSwitchConsole& console = *Console(1);
    Store().AddAlarmRecord(0, "PI-101", "Unit1", kDCSAlarmKind);
    Store().AddAlarmRecord(1, "TI-102", "Unit2", kDCSWarningKind);
    Step();
    EXPECT_EQ(console.GetAlarmLampState(0), CViewSwitchConsole::kLampBlinkLit);
    EXPECT_EQ(console.GetWarningLampState(1), CViewSwitchConsole::kLampBlinkLit);
    EXPECT_EQ(console.GetWarningLampState(0), CViewSwitchConsole::kLampOff);
    // A console of a page not shown is not refreshed.
    EXPECT_EQ(Console(0)->GetAlarmLampState(0), CViewSwitchConsole::kLampOff);

    console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(console.GetAlarmLampState(0), CViewSwitchConsole::kLampBlinkDark);
    console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(console.GetAlarmLampState(0), CViewSwitchConsole::kLampBlinkLit);
    // A step while blinking leaves the phase alone.
    Step();
    EXPECT_EQ(console.GetAlarmLampState(0), CViewSwitchConsole::kLampBlinkLit);

    // Stopped, the lamps keep their phase.
    Frame()->FindCommandAction(ID_STOP)->trigger();
    console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(console.GetAlarmLampState(0), CViewSwitchConsole::kLampBlinkLit);
}

// A step that leaves every lamp as it was repaints none of them; one that
// lights a lamp repaints that lamp.
TEST_F(DCSConsoleAlarmsTest, AStepRepaintsOnlyTheLampsItChanges)
{
    CViewSwitchConsole& console = *Console(1);
    PaintCounter painted;
    for (QLabel* label : console.findChildren<QLabel*>())
        label->installEventFilter(&painted);
    Step();
    QApplication::processEvents();
    painted.count = 0;
    for (int step = 0; step < 3; ++step)
        Step();
    QApplication::processEvents();
    EXPECT_EQ(painted.count, 0);

    Store().AddAlarmRecord(1, "TI-102", "Unit2", kDCSAlarmKind);
    Step();
    QApplication::processEvents();
    EXPECT_EQ(painted.count, 1);
}

TEST_F(DCSConsoleAlarmsTest, StripShowsTheNewestRecordOfItsOwnPageAndAcknowledgeSteadiesIt)
{
    CViewSwitchConsole& console = *Console(1);
    const CDCSAlarmRecord* older = Store().AddAlarmRecord(1, "TI-102", "Unit2", kDCSWarningKind);
    const CDCSAlarmRecord* newer = Store().AddAlarmRecord(1, "TI-103", "Unit2", kDCSAlarmKind);
    const CDCSAlarmRecord* elsewhere = Store().AddAlarmRecord(0, "PI-101", "Unit1", kDCSAlarmKind);
    Step();
    console.OnTimer(CViewSwitchConsole::kClockTimer);
    ASSERT_TRUE(console.GetStripContents().has_value());
    EXPECT_EQ(console.GetStripRecord(), newer->m_nSequence);
    EXPECT_EQ(console.GetStripContents()->tag, "TI-103");
    EXPECT_EQ(console.GetStripContents()->kind, kDCSAlarmKind);
    EXPECT_FALSE(console.Clock().text().isEmpty());

    Click(console.AcknowledgeButton());
    EXPECT_TRUE(newer->m_bAcknowledged);
    EXPECT_FALSE(elsewhere->m_bAcknowledged) << "the console acknowledges on its own page";
    console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(console.GetStripRecord(), older->m_nSequence);
    Step();
    EXPECT_EQ(console.GetAlarmLampState(1), CViewSwitchConsole::kLampSteady);
    EXPECT_NE(console.GetWarningLampState(1), CViewSwitchConsole::kLampSteady);

    Click(console.AcknowledgeButton());
    console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(console.GetStripRecord(), -1);
    EXPECT_FALSE(console.GetStripContents().has_value());
    Step();
    EXPECT_EQ(console.GetWarningLampState(1), CViewSwitchConsole::kLampSteady);
    // A record that goes takes its lamp with it.
    Store().RemoveAlarmRecord(Store().FindAlarmRecord(1, "TI-103", kDCSAlarmKind));
    Step();
    EXPECT_EQ(console.GetAlarmLampState(1), CViewSwitchConsole::kLampOff);

    // The other page's console, once shown, works for its page.
    Click(console.PageButton(0));
    CViewSwitchConsole& first = *Console(0);
    first.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(first.GetStripRecord(), elsewhere->m_nSequence);
    Click(first.AcknowledgeButton());
    EXPECT_TRUE(elsewhere->m_bAcknowledged);
}

// The strip shows what the step or the acknowledgement left in the store at
// once, whatever the console's clock timer has done: a run's frames must not
// depend on when that timer came round.
TEST_F(DCSConsoleAlarmsTest, TheStripFollowsEveryStepAndAnAcknowledgementAtOnce)
{
    CViewSwitchConsole& console = *Console(1);
    const CDCSAlarmRecord* raised = Store().AddAlarmRecord(1, "TI-102", "Unit2", kDCSAlarmKind);
    Step();
    EXPECT_EQ(console.GetStripRecord(), raised->m_nSequence);
    ASSERT_TRUE(console.GetStripContents().has_value());
    EXPECT_EQ(console.GetStripContents()->tag, "TI-102");

    Click(console.AcknowledgeButton());
    EXPECT_EQ(console.GetStripRecord(), -1);

    const CDCSAlarmRecord* again = Store().AddAlarmRecord(1, "TI-103", "Unit2", kDCSWarningKind);
    Step();
    EXPECT_EQ(console.GetStripRecord(), again->m_nSequence);
    Store().AcknowledgeAllAlarmRecords(1);
    Step();
    EXPECT_EQ(console.GetStripRecord(), -1);
    EXPECT_FALSE(console.GetStripContents().has_value());
}

TEST_F(DCSConsoleAlarmsTest, AlarmsSwitchedOffBlankEveryLampAndTheStrip)
{
    CViewSwitchConsole& console = *Console(1);
    Store().AddAlarmRecord(1, "TI-102", "Unit2", kDCSAlarmKind);
    Step();
    ASSERT_EQ(console.GetAlarmLampState(1), CViewSwitchConsole::kLampBlinkLit);
    CHaldrinState::SetAlarmEnable(0);
    Step();
    console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    EXPECT_EQ(console.GetAlarmLampState(1), CViewSwitchConsole::kLampOff);
    EXPECT_EQ(console.GetStripRecord(), -1);
}

TEST_F(DCSConsoleAlarmsTest, TheRecordButtonListsItsOwnPagesRecords)
{
    const CDCSAlarmRecord* own = Store().AddAlarmRecord(1, "TI-102", "Unit2", kDCSAlarmKind);
    Store().AddAlarmRecord(0, "PI-101", "Unit1", kDCSAlarmKind);
    WhenNextModalOpens<CDCSAlarmRecordDlg>([own](CDCSAlarmRecordDlg& list) {
        EXPECT_EQ(list.GetTotalCount(), 1);
        EXPECT_EQ(list.Grid().GetTextMatrix(1, 1), CString(std::to_string(own->m_nSequence)));
        list.AcknowledgeAllAction().trigger();
        list.reject();
    });
    Click(Console(1)->RecordsButton());
    EXPECT_TRUE(own->m_bAcknowledged);
    Step();
    EXPECT_EQ(Console(1)->GetAlarmLampState(1), CViewSwitchConsole::kLampSteady);
}

} // namespace

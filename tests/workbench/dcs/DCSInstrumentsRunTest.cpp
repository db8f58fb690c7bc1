// The DCS instruments on a running plant (source -> control valve -> sink):
// a data instrument on the flow in kg/h with its alarms and faceplate, the
// record list, a switch and a valve operation writing into the engine,
// operated with the mouse on the page canvas.

#include "tests/workbench/dcs/DCSRunningPlantFixture.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSUnits.h"
#include "dcs/ui/AlarmSwitchDlg.h"
#include "dcs/ui/AlarmSwitchShape.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentDlg.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/OperationDlg.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "dcs/ui/SwitchDlg.h"
#include "dcs/ui/SwitchShapes.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/FrameWnd.h"
#include "processdata/ControlType.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/NextModalDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <optional>

namespace {

class DCSInstrumentsRunTest : public DCSRunningPlantTest {
protected:
    DCSInstrumentsRunTest() : DCSRunningPlantTest(CONTROL_SIMULATED_DCS) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DCSRunningPlantTest::SetUp());
        m_kv = PropertyNamed(*m_valve, "流通能力Kv");
    }

    template <typename Shape>
    Shape* Place(UINT type, CRect box)
    {
        return dynamic_cast<Shape*>(Page()->GetModel()->AddShapeByType(type, box));
    }
    // FI101 on the valve's mass flow, shown in kg/h.
    CDataInstrumentShape* PlaceFlowInstrument()
    {
        auto* flow = Place<CDataInstrumentShape>(kDCSDataInstrumentType, CRect(40, 40, 360, 100));
        if (flow != nullptr) {
            flow->m_strTag = "FI101";
            flow->m_dwDataItemID = m_massFlow->GetID();
            flow->m_strItemUnit = m_massFlow->GetUnitString();
            flow->m_strDisplayUnit = "kg/h";
        }
        return flow;
    }
    static CDCSAlarmReacordManager& Store() { return *CHaldrinState::GetAlarmRecordManager(); }
    // One tick with the page drawn, as the user sees it, and the open list
    // given the time it takes to look at the store again.
    void StepAndShow(const CDCSAlarmRecordDlg& list, int pending)
    {
        Step();
        for (int wait = 0; wait < 10 && list.GetPendingCount() != pending; ++wait)
            QTest::qWait(CDCSAlarmRecordDlg::kFollowMs);
        EXPECT_EQ(list.GetPendingCount(), pending);
    }

    CSimuProperty* m_kv = nullptr;
};

} // namespace

TEST_F(DCSInstrumentsRunTest, TheFlowInstrumentShowsKgPerHourBlinksUntilAcknowledgedAndKeepsItsLimitsOrdered)
{
    CDataInstrumentShape* flow = PlaceFlowInstrument();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->m_strItemUnit, "kg/s");

    CHaldrinState::SetAlarmEnable(1);
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    for (int tick = 0; tick < 20; ++tick)
        Step();
    const double kgPerHour = ConvertUnit("kg/s", "kg/h", m_massFlow->GetData());
    ASSERT_GT(kgPerHour, 1000.0);
    CString expected;
    expected.Format("%0.2f", kgPerHour);
    EXPECT_EQ(flow->m_strValueText, expected);

    // Far above HH: an alarm and a warning, their lamps blinking tick by tick.
    ASSERT_EQ(Store().GetPageRecords(kPage).size(), 2u);
    const int phase = flow->m_nAlarmLamp;
    Step();
    EXPECT_NE(flow->m_nAlarmLamp, phase);
    EXPECT_NE(flow->m_nWarningLamp, CBaseComponentWithAlarm::kLampSteady);

    // The record list from the console: two rows, gone once acknowledged.
    WhenNextModalOpens<CDCSAlarmRecordDlg>([](CDCSAlarmRecordDlg& list) {
        EXPECT_EQ(list.GetPendingCount(), 2);
        EXPECT_FALSE(list.Grid().GetTextMatrix(2, 1).IsEmpty());
        QToolBar* tools = list.findChild<QToolBar*>();
        ASSERT_NE(tools, nullptr);
        QTest::mouseClick(tools->widgetForAction(&list.AcknowledgeAllAction()), Qt::LeftButton);
        EXPECT_EQ(list.GetPendingCount(), 0);
        EXPECT_TRUE(list.Grid().GetTextMatrix(1, 1).IsEmpty());
        list.reject();
    });
    QTest::mouseClick(&Page()->GetConsole()->RecordsButton(), Qt::LeftButton);
    for (int tick = 0; tick < 3; ++tick) {
        Step();
        EXPECT_EQ(flow->m_nAlarmLamp, CBaseComponentWithAlarm::kLampSteady) << tick;
        EXPECT_EQ(flow->m_nWarningLamp, CBaseComponentWithAlarm::kLampSteady) << tick;
    }

    // The faceplate follows the ticks and keeps what is typed in order.
    WhenNextModalOpens<CDataInstrumentDlg>([&](CDataInstrumentDlg& faceplate) {
        Step();
        EXPECT_EQ(faceplate.ValueField().text(), ToQString(flow->m_strValueText));
        AnswerValueEntry("200000");
        QTest::mouseClick(&faceplate.LimitField(CDataInstrumentDlg::kHigh), Qt::LeftButton);
        AnswerValueEntry("-50");
        QTest::mouseClick(&faceplate.LimitField(CDataInstrumentDlg::kLowLow), Qt::LeftButton);
        AnswerValueEntry("1e6");
        QTest::mouseClick(&faceplate.LimitField(CDataInstrumentDlg::kHighHigh), Qt::LeftButton);
        QTest::keyClick(&faceplate, Qt::Key_Escape);
    });
    DoubleClick(*flow);
    EXPECT_EQ(flow->m_dHighLimit, 100.0) << "kept below HH";
    EXPECT_EQ(flow->m_dLowLowLimit, -50.0);
    EXPECT_EQ(flow->m_dHighHighLimit, 1e6);
    EXPECT_LE(flow->m_dLowLowLimit, flow->m_dLowLimit);
    EXPECT_LE(flow->m_dLowLimit, flow->m_dHighLimit);
    EXPECT_LE(flow->m_dHighLimit, flow->m_dHighHighLimit);
    // Below the new HH the alarm goes, the warning stays.
    Step();
    ASSERT_EQ(Store().GetPageRecords(kPage).size(), 1u);
    EXPECT_EQ(Store().GetPageRecords(kPage)[0]->m_nKind, kDCSWarningKind);

    // The alarm switch turns the evaluation off: a new condition files nothing.
    auto* alarms = Place<CAlarmSwitchShape>(kDCSAlarmSwitchType, CRect(400, 120, 560, 170));
    ASSERT_NE(alarms, nullptr);
    WhenNextModalOpens<CAlarmSwitchDlg>([](CAlarmSwitchDlg& dialog) {
        AnswerChoice(0);
        QTest::mouseClick(&dialog.SwitchList(), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    DoubleClick(*alarms);
    EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 0);
    flow->m_dHighHighLimit = 200.0;
    Step();
    EXPECT_EQ(Store().GetPageRecords(kPage).size(), 1u);
}

// Stopped while an alarm and a warning stand unacknowledged, their lamps
// stand lit, on the instrument and on its page's console, whichever phase
// of their blinking the last tick left them in.
TEST_F(DCSInstrumentsRunTest, AfterStopAnUnacknowledgedLampStandsLitOnTheInstrumentAndTheConsole)
{
    CDataInstrumentShape* flow = PlaceFlowInstrument();
    ASSERT_NE(flow, nullptr);
    CHaldrinState::SetAlarmEnable(1);
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    CViewSwitchConsole& console = *Page()->GetConsole();
    const int slot = DCSPageIndexOf(kPage);
    for (int tick = 0; tick < 20; ++tick)
        Step();
    ASSERT_EQ(Store().GetPageRecords(kPage).size(), 2u);
    // Both blinking, both in their dark phase.
    for (int wait = 0; wait < 3 && flow->m_nWarningLamp != CBaseComponentWithAlarm::kLampDark; ++wait)
        Step();
    for (int wait = 0; wait < 3 && console.GetWarningLampState(slot) != CViewSwitchConsole::kLampBlinkDark; ++wait)
        console.OnTimer(CViewSwitchConsole::kBlinkTimer);
    ASSERT_EQ(flow->m_nWarningLamp, CBaseComponentWithAlarm::kLampDark);
    ASSERT_EQ(console.GetWarningLampState(slot), CViewSwitchConsole::kLampBlinkDark);

    Frame()->OnCmdMsg(ID_STOP, nullptr);
    for (int second = 0; second < 3; ++second) {
        console.OnTimer(CViewSwitchConsole::kBlinkTimer);
        QCoreApplication::processEvents();
        EXPECT_EQ(flow->m_nAlarmLamp, CBaseComponentWithAlarm::kLampLit) << second;
        EXPECT_EQ(flow->m_nWarningLamp, CBaseComponentWithAlarm::kLampLit) << second;
        EXPECT_EQ(console.GetAlarmLampState(slot), CViewSwitchConsole::kLampBlinkLit) << second;
        EXPECT_EQ(console.GetWarningLampState(slot), CViewSwitchConsole::kLampBlinkLit) << second;
    }
    PageView()->update();
    QCoreApplication::processEvents();
    // The console's strip and the instrument below it.
    if (const std::optional<QString> path = ScreenshotPath("dcs-lamps-after-stop.png")) {
        QWidget& page = *Page()->GetFrames().front()->GetWidget();
        EXPECT_TRUE(page.grab(QRect(0, 0, page.width(), 240)).save(*path));
    }
}

// The record list open over the running page follows the store after every
// tick: a record the page drops when its condition goes leaves the list at
// once, a new one joins it, and the selected record stays selected.
TEST_F(DCSInstrumentsRunTest, TheOpenRecordListFollowsTheRecordsTheTicksDropAndFile)
{
    CDataInstrumentShape* flow = PlaceFlowInstrument();
    ASSERT_NE(flow, nullptr);
    CHaldrinState::SetAlarmEnable(1);
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    for (int tick = 0; tick < 20; ++tick)
        Step();
    ASSERT_EQ(Store().GetPageRecords(kPage).size(), 2u);
    const double highHigh = flow->m_dHighHighLimit;
    bool shown = false;
    WhenNextModalOpens<CDCSAlarmRecordDlg>([&](CDCSAlarmRecordDlg& list) {
        shown = true;
        ASSERT_EQ(list.GetPendingCount(), 2);
        CString warning;
        warning.Format("%d", Store().FindAlarmRecord(kPage, "FI101", kDCSWarningKind)->m_nSequence);
        const int warningRow = list.Grid().GetTextMatrix(1, 1) == warning ? 1 : 2;
        list.Grid().SetRow(warningRow);

        flow->m_dHighHighLimit = 1e6; // the alarm's condition goes
        StepAndShow(list, 1);
        EXPECT_EQ(list.Grid().GetTextMatrix(1, 1), warning);
        EXPECT_TRUE(list.Grid().GetTextMatrix(2, 1).IsEmpty()) << "the dropped record left the list";
        EXPECT_EQ(list.Grid().GetRow(), 1) << "the selected record stays selected";

        flow->m_dHighHighLimit = highHigh; // and comes again
        StepAndShow(list, 2);
        QToolBar* tools = list.findChild<QToolBar*>();
        ASSERT_NE(tools, nullptr);
        QTest::mouseClick(tools->widgetForAction(&list.AcknowledgeSelectedAction()), Qt::LeftButton);
        EXPECT_EQ(list.GetPendingCount(), 1);
        EXPECT_TRUE(Store().FindAlarmRecord(kPage, "FI101", kDCSWarningKind)->m_bAcknowledged)
            << "the selected record was acknowledged";
        list.reject();
    });
    QTest::mouseClick(&Page()->GetConsole()->RecordsButton(), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

TEST_F(DCSInstrumentsRunTest, SwitchAndValveWriteOnlyIntoItemsTheSimulatedDCSControls)
{
    auto* valve = Place<COperationShape>(kDCSOperationType, CRect(40, 40, 120, 70));
    auto* pump = Place<CSwitchShape>(kDCSSwitchType, CRect(160, 40, 240, 80));
    auto* kv = Place<CSwitchShape>(kDCSSwitchType, CRect(260, 40, 340, 80));
    ASSERT_TRUE(valve && pump && kv);
    valve->m_strTag = "FV101";
    valve->m_dwDataItemID = m_opening->GetID();
    pump->m_strTag = "XV101";
    pump->m_dwDataItemID = m_opening->GetID();
    kv->m_strTag = "KV101";
    kv->m_dwDataItemID = m_kv->GetID();
    const double kvBefore = m_kv->GetData();
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    Step();

    WhenNextModalOpens<COperationDlg>([](COperationDlg& dialog) {
        EXPECT_EQ(dialog.OpeningEdit().text(), "50");
        dialog.OpeningEdit().setText("101");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "101 is refused";
        dialog.OpeningEdit().setText("60");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    DoubleClick(*valve);
    EXPECT_EQ(m_opening->GetData(), 60.0);
    EXPECT_EQ(Prompts().Messages().size(), 1u);

    // "On" writes 1 into the opening; the Kv, another writer's, stays.
    WhenNextModalOpens<CSwitchDlg>([](CSwitchDlg& faceplate) {
        AnswerChoice(0);
        QTest::mouseClick(&faceplate.CommandList(), Qt::LeftButton);
        EXPECT_EQ(faceplate.OutputField().text(), "On");
        QTest::keyClick(&faceplate, Qt::Key_Escape);
    });
    DoubleClick(*pump);
    EXPECT_EQ(m_opening->GetData(), 1.0);
    WhenNextModalOpens<CSwitchDlg>([](CSwitchDlg& faceplate) {
        AnswerChoice(0);
        QTest::mouseClick(&faceplate.CommandList(), Qt::LeftButton);
        EXPECT_EQ(faceplate.OutputField().text(), "Off") << "the read-back shows";
        QTest::keyClick(&faceplate, Qt::Key_Escape);
    });
    DoubleClick(*kv);
    EXPECT_EQ(m_kv->GetData(), kvBefore);
}

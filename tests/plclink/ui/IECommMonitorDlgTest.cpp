// The monitor: the relative PLC addresses of each view, the byte rows of
// its area, its refresh and lamp, CLOSE against Esc, and live bytes while
// the link runs against node-snap7's server.

#include "platform/grid/GridItemModel.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "plclink/ui/EthernetDialogService.h"
#include "plclink/ui/IECommMonitorDlg.h"
#include "tests/plclink/support/S7PeerTest.h"
#include "tests/plclink/support/TestDataCenter.h"
#include "tests/support/qt/GridColumn.h"
#include "tests/support/qt/Screenshot.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// On a radio button's indicator: its label may end before the middle of
// the place the button is given, and a click there misses it.
QPoint OnIndicator() { return {6, 5}; }

// Builds a configuration of blank tags, since these tests care about the layout that the counts
// and the format produce and not about names. The area towards the PLC keeps its default DB
// number, which the grids show as DB1.
CPlcLinkConfig Points(int digitalToPlc, int analogToPlc, int format)
{
    CPlcLinkConfig config;
    config.m_nDataFormat = format;
    config.m_DigitalToPlc.resize(static_cast<std::size_t>(digitalToPlc));
    config.m_AnalogToPlc.resize(static_cast<std::size_t>(analogToPlc));
    config.m_DigitalFromPlc.resize(1);
    // A DB number other than the default 1, so an address starting with DB7 proves that the view
    // from the PLC is the one on show.
    config.m_nDBFromPlc = 7;
    return config;
}

// Installs the dialog service through which the agent opens its monitor. The destructor body takes
// it out again while both members still exist, so no pointer to a dead service stays behind for
// the next test. The agent is declared after the service and is therefore destroyed first.
class MonitorTest : public testing::Test {
protected:
    MonitorTest() : service(nullptr) { CEthernetDialogs::Install(&service); }
    ~MonitorTest() override { CEthernetDialogs::Install(nullptr); }

    // Opens the monitor the way the program does, through the agent. DoMonitoring shows an
    // existing monitor again instead of making a new one, so a test that changes the configuration
    // destroys the old monitor first.
    CIECommMonitorDlg& OpenMonitor()
    {
        agent.DoMonitoring();
        return dynamic_cast<CIECommMonitorDlg&>(*agent.GetMonitor());
    }

    CEthernetDialogService service;
    CEthernetCommAgent agent;
};

TEST_F(MonitorTest, AddressesAreRelativeToTheArea)
{
    struct Case {
        int digital, analog, format;
        std::vector<CString> addresses;
        std::vector<CString> types;
        int bytes;
    };
    // Digital points fill bits from byte 0, and the analog points start at the next even byte.
    // Three bits end in byte 0, so the first word is at 2 and the second at 4, which makes 6
    // bytes; with reals they are at 2 and 6, which makes 10. The ninth bit moves on to DBX1.0.
    // Format 2 is neither word nor real: the analog row stays blank and the byte grid has no rows.
    const Case cases[] = {
        {3, 2, kFormatWord, {"DB1.DBX0.0", "DB1.DBX0.1", "DB1.DBX0.2", "DB1.DBW2", "DB1.DBW4"},
         {"Bool", "Bool", "Bool", "Word", "Word"}, 6},
        {3, 2, kFormatReal, {"DB1.DBX0.0", "DB1.DBX0.1", "DB1.DBX0.2", "DB1.DBD2", "DB1.DBD6"},
         {"Bool", "Bool", "Bool", "Real", "Real"}, 10},
        {0, 1, kFormatWord, {"DB1.DBW0"}, {"Word"}, 2},
        {0, 1, kFormatReal, {"DB1.DBD0"}, {"Real"}, 4},
        {9, 1, 2, {"DB1.DBX0.0", "DB1.DBX0.1", "DB1.DBX0.2", "DB1.DBX0.3", "DB1.DBX0.4", "DB1.DBX0.5", "DB1.DBX0.6",
                   "DB1.DBX0.7", "DB1.DBX1.0", ""},
         {"Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digital << " digital, " << c.analog << " analog, format " << c.format);
        CPlcLinkConfig config = Points(c.digital, c.analog, c.format);
        // A start offset other than zero must not show in the grids: the expected addresses still
        // begin at byte 0.
        config.m_nStartOffsetToPlc = 30;
        agent.SetConfig(config);
        // Without this the next OpenMonitor would return the monitor of the previous case.
        agent.DestroyMonitor();
        CIECommMonitorDlg& monitor = OpenMonitor();
        EXPECT_EQ(GridColumn(monitor.DetailGrid(), 2), c.addresses);
        EXPECT_EQ(GridColumn(monitor.DetailGrid(), 3), c.types);
        std::vector<CString> bytes;
        for (int i = 0; i < c.bytes; ++i)
            bytes.push_back("DB1.DBB" + CString(std::to_string(i)));
        EXPECT_EQ(GridColumn(monitor.BufferGrid(), 1), bytes);
    }
}

TEST_F(MonitorTest, RefreshesTenTimesASecondAndSwitchesViews)
{
    agent.SetConfig(Points(2, 0, kFormatWord));
    CIECommMonitorDlg& monitor = OpenMonitor();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.IsRefreshing());
    EXPECT_EQ(monitor.GetRefreshPeriod(), 100u);
    EXPECT_EQ(monitor.DetailGrid().GetTextMatrix(0, 2), "(相对)地址");
    EXPECT_FALSE(monitor.IsLampGreen());

    agent.Start();
    QTest::mouseClick(&monitor.ViewRadio(CIECommMonitorDlg::kViewFromPlc), Qt::LeftButton, {}, OnIndicator());
    // Calling the timer handler directly brings the lamp and the grids up to date at once, so the
    // test need not wait 100 ms for a real tick.
    monitor.OnTimer(CIECommMonitorDlg::kRefreshTimerId);
    EXPECT_TRUE(monitor.IsLampGreen());
    EXPECT_EQ(monitor.GetView(), CIECommMonitorDlg::kViewFromPlc);
    EXPECT_EQ(GridColumn(monitor.DetailGrid(), 2), std::vector<CString>{"DB7.DBX0.0"});
    EXPECT_EQ(GridColumn(monitor.DetailGrid(), 4), std::vector<CString>{"FALSE"});
    // The single digital point still takes two bytes, because the bits are padded to a whole word.
    EXPECT_EQ(GridColumn(monitor.BufferGrid(), 2), (std::vector<CString>{"00", "00"}));
}

TEST_F(MonitorTest, LargeValuesAndLongTagsShowInFull)
{
    CPlcLinkConfig config = Points(0, 2, kFormatReal);
    // The third field is the current value, followed by the high and low limits and the data ID.
    // No data center is set in this fixture, so the monitor has to show the values held in the
    // configuration itself.
    config.m_AnalogToPlc[0] = {"FIC-201 反应器进料流量调节", "", 162745.53, 200000.0, -200000.0, 1};
    config.m_AnalogToPlc[1] = {"PI-101", "", -123456.78, 100.0, 0.0, 2};
    agent.SetConfig(config);
    CIECommMonitorDlg& monitor = OpenMonitor();
    monitor.OnTimer(CIECommMonitorDlg::kRefreshTimerId);
    CDataGrid& grid = monitor.DetailGrid();
    EXPECT_EQ(GridColumn(grid, 4), (std::vector<CString>{"162745.53", "-123456.78"}));
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 6; ++col) {
            const QModelIndex cell = grid.GridModel().CellIndex(row, col);
            // A column narrower than the size hint of one of its cells would cut that cell's text.
            // The check covers both data rows and columns 1 to 6.
            EXPECT_GE(grid.columnWidth(grid.GridModel().CellIndex(row, col).column()),
                      grid.sizeHintForIndex(cell).width())
                << "row " << row << " column " << col << ": " << grid.GetTextMatrix(row, col).GetString();
        }
    }
    EXPECT_TRUE(SaveScreenshotWhenAsked(monitor, "plc-monitor-large-values.png"));
}

TEST_F(MonitorTest, CloseHidesAndEscapeDestroys)
{
    CIECommMonitorDlg& monitor = OpenMonitor();
    QTest::mouseClick(&monitor.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(monitor.isVisible());
    // CLOSE hides the window but leaves the refresh running, so the same object can be shown again
    // by DoMonitoring below.
    EXPECT_TRUE(monitor.IsRefreshing());
    agent.DoMonitoring();
    EXPECT_EQ(agent.GetMonitor(), &monitor);
    EXPECT_TRUE(monitor.isVisible());

    QTest::keyClick(&monitor, Qt::Key_Escape);
    EXPECT_FALSE(monitor.isVisible());
    // The agent may drop the monitor only once the event loop has run, so this polls instead of
    // checking once. From here on the reference to the monitor must not be used.
    QTRY_VERIFY(agent.GetMonitor() == nullptr);
}

// Runs the agent against a live peer, with a data center that supplies and receives the values.
// Both the center and the service are registered through static calls, so TearDown clears them
// before the members they point to are destroyed.
class LiveMonitorTest : public S7PeerTest {
protected:
    void SetUp() override
    {
        S7PeerTest::SetUp();
        CEthernetManager::SetHoldane(&center);
        CEthernetDialogs::Install(&service);
    }
    void TearDown() override
    {
        CEthernetDialogs::Install(nullptr);
        CEthernetManager::SetHoldane(nullptr);
    }

    TestDataCenter center;
    CEthernetDialogService service{nullptr};
};

TEST_F(LiveMonitorTest, ShowsTheBytesOfARun)
{
    CPlcLinkConfig config = LoopbackConfig();
    // The last field of each tag is the data ID that ties it to the center item added below: 1 for
    // the digital point, 2 and 3 for the analog ones.
    config.m_DigitalToPlc.push_back({"P-101 运行", "", 0, 1, 0, 1});
    config.m_AnalogToPlc.push_back({"TI-101", "", 0, 200, 0, 2});
    config.m_AnalogFromPlc.push_back({"FV-201", "", 0, 100, 0, 3});
    center.Add(1, "P-101 运行", 1.0);
    center.Add(2, "TI-101", 100.0);
    center.Add(3, "FV-201", 0.0);
    // 0x3600 is 13824, half of the S7 nominal full scale of 27648. On the range 0 to 100 of FV-201
    // it must read as 50.00.
    ASSERT_TRUE(peer->Fill(2, 0, {0x36, 0x00}));

    CEthernetCommAgent agent;
    agent.SetLinkSettings(LoopbackSettings(peer->Port()));
    agent.SetConfig(config);
    agent.DoInitialize();
    agent.Start();
    agent.DoMonitoring();
    auto& monitor = dynamic_cast<CIECommMonitorDlg&>(*agent.GetMonitor());
    // One pass exchanges both areas. The monitor shows the result after its own refresh, so the
    // timer handler has to follow this call.
    agent.RunItOnce();
    monitor.OnTimer(CIECommMonitorDlg::kRefreshTimerId);

    EXPECT_EQ(GridColumn(monitor.DetailGrid(), 4), (std::vector<CString>{"TRUE", "100.00"}));
    // The first two bytes are the digital word with bit 0 set for the running pump. The next two
    // are 100.0 on a range of 0 to 200, again half scale and so 0x3600, high byte first.
    EXPECT_EQ(GridColumn(monitor.BufferGrid(), 2), (std::vector<CString>{"01", "00", "36", "00"}));
    EXPECT_EQ(monitor.StatusLabel().text(), "PLC 127.0.0.1 (Rack=0, Slot=1)：已连接");
    QTest::mouseClick(&monitor.ViewRadio(CIECommMonitorDlg::kViewFromPlc), Qt::LeftButton, {}, OnIndicator());
    monitor.OnTimer(CIECommMonitorDlg::kRefreshTimerId);
    EXPECT_EQ(GridColumn(monitor.DetailGrid(), 4), std::vector<CString>{"50.00"});
    EXPECT_EQ(GridColumn(monitor.BufferGrid(), 2), (std::vector<CString>{"36", "00"}));
}

} // namespace

// The PLC link in the project: kept through save and open byte for byte,
// connected only by Run, configured and monitored only while stopped, and
// refused whole when its part is damaged.

#include "WorkbenchFixture.h"
#include "NextModalDialog.h"

#include "tests/support/ArchiveBytes.h"

#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "plclink/ui/IECommConfigDlg.h"
#include "tests/plclink/support/S7TestPeer.h"
#include "tests/plclink/support/ScriptedS7Server.h"
#include "tests/support/qt/ByteArrays.h"
#include "workbench/CommandIds.h"
#include "workbench/EthernetDataAgent.h"

#include <QLabel>
#include <QTest>
#include <QPushButton>

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// A PLC on 127.0.0.1 that answers like a CPU; the program finds it through
// the port setting of the environment.
class PlcLinkProjectTest : public WorkbenchTest {
protected:
    PlcLinkProjectTest()
        : m_plc([](ScriptedConnection& connection, int) {
              if (connection.AcceptSession())
                  connection.ServeLikeCpu();
          })
    {
        setenv("VELMORA_PLC_PORT", std::to_string(m_plc.Port()).c_str(), 1);
    }
    ~PlcLinkProjectTest() override { unsetenv("VELMORA_PLC_PORT"); }


    static CEthernetCommAgent& Link(CVelmoraProject& project)
    {
        return *project.GetPlcLink()->GetManager()->GetAgent();
    }

    // What a modeller configures: the PLC on 127.0.0.1 and a point each way.
    static void Configure(CVelmoraProject& project)
    {
        CPlcLinkConfig config;
        config.m_strIP = "127.0.0.1";
        config.m_nSlot = 2;
        config.m_nDataFormat = 1;
        config.m_AnalogToPlc.push_back({"TI-101", "反应器温度", 0.0, 200.0, 0.0, 7});
        config.m_DigitalFromPlc.push_back({"XV-101", "", 0.0, 100.0, 0.0, 8});
        config.m_nAnalogCountToPlc = 1;
        config.m_nDigitalCountFromPlc = 1;
        Link(project).SetConfig(config);
    }

    // Connections take a moment to arrive; none may come at all.
    int ConnectionsAfterAWhile()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return m_plc.Connections();
    }

    ScriptedS7Server m_plc;
};

TEST_F(PlcLinkProjectTest, SaveOpenSaveKeepsTheBytesAndOpeningConnectsToNothing)
{
    CVelmoraProject* project = NewProjectWith(ProjectModule::PlcLink, "聚合装置");
    ASSERT_NE(project->GetPlcLink(), nullptr);
    EXPECT_EQ(CEthernetManager::GetHoldane(), project->GetHoldane());
    Configure(*project);
    const std::vector<BYTE> part = StoreBytes([&](CArchive& ar) { project->GetPlcLink()->Serialize(ar); });
    ASSERT_TRUE(m_app.SaveProjectAs(PathOf("link.vrex")));
    EXPECT_TRUE(ReadFile(PathOf("link.vrex")).endsWith(AsBytes(part))) << "the PLC part comes last";

    // An opened project stores its file's name and folder; from then on
    // open and save give the same bytes.
    QByteArray saved[2];
    for (QByteArray& bytes : saved) {
        ASSERT_TRUE(m_app.CloseProject());
        EXPECT_EQ(CEthernetManager::GetHoldane(), nullptr);
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("link.vrex")), nullptr);
        ASSERT_NE(Project()->GetPlcLink(), nullptr);
        EXPECT_EQ(Link(*Project()).GetConfig().m_AnalogToPlc[0].m_strDescription, "反应器温度");
        ASSERT_EQ(Project()->Save(), 1);
        bytes = ReadFile(PathOf("link.vrex"));
    }
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_TRUE(saved[1].endsWith(AsBytes(part)));
    EXPECT_EQ(ConnectionsAfterAWhile(), 0);
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(PlcLinkProjectTest, RunConnectsAndTicksExchangeLast)
{
    CVelmoraProject* project = NewProjectWith(ProjectModule::PlcLink, "联调");
    Configure(*project);
    EXPECT_TRUE(Enabled(ID_PLC_CONFIG));
    EXPECT_TRUE(Enabled(ID_PLC_MONITOR));

    Frame()->FindCommandAction(ID_RUN)->trigger();
    EXPECT_EQ(project->GetRunState(), CVelmoraProject::kRunning);
    EXPECT_TRUE(Link(*project).IsRunning());
    EXPECT_FALSE(Enabled(ID_PLC_CONFIG));
    EXPECT_FALSE(Enabled(ID_PLC_MONITOR));
    // A tick shows what the link knew when it ran: the link connects
    // between ticks, the status follows at the next one.
    const QString connected = QStringLiteral("PLC 127.0.0.1 (Rack=0, Slot=2)：已连接");
    for (int tick = 0; tick < 40 && Frame()->GetPlcStatusPane()->text() != connected; ++tick) {
        project->OnTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(Link(*project).IsConnected());
    EXPECT_EQ(Frame()->GetPlcStatusPane()->text(), connected);

    Frame()->FindCommandAction(ID_STOP)->trigger();
    EXPECT_FALSE(Link(*project).IsRunning());
    EXPECT_TRUE(Enabled(ID_PLC_CONFIG));
    EXPECT_EQ(m_plc.Connections(), 1);
}

TEST_F(PlcLinkProjectTest, StopAfterARefusedConnectionShowsTheLinkDown)
{
    setenv("VELMORA_PLC_PORT", std::to_string(FreeLoopbackPort()).c_str(), 1);
    CVelmoraProject* project = NewProjectWith(ProjectModule::PlcLink, "断线");
    Configure(*project);
    const QLabel* pane = Frame()->GetPlcStatusPane();
    Frame()->FindCommandAction(ID_RUN)->trigger();
    for (int tick = 0; tick < 40 && !pane->text().contains(QStringLiteral("正在重连")); ++tick) {
        project->OnTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(pane->text(), "PLC 127.0.0.1 (Rack=0, Slot=2)：连接失败，PLC拒绝连接，正在重连");

    Frame()->FindCommandAction(ID_STOP)->trigger();
    EXPECT_EQ(pane->text(), "PLC 127.0.0.1 (Rack=0, Slot=2)：已断开");
    EXPECT_EQ(Link(*project).GetStatusText(), "PLC 127.0.0.1 (Rack=0, Slot=2)：已断开") << "the monitor's status";
}

// Against node-snap7's server: the status follows the connection to its
// end, whether the project is closed or the PLC goes away after Stop.
TEST_F(PlcLinkProjectTest, TheStatusSaysTheLinkIsClosedOnceItsConnectionEnds)
{
    std::string failure;
    const std::unique_ptr<S7TestPeer> peer = S7TestPeer::Start(failure);
    ASSERT_TRUE(peer) << failure;
    setenv("VELMORA_PLC_PORT", std::to_string(peer->Port()).c_str(), 1);
    const std::string connected = "PLC 127.0.0.1 (Rack=0, Slot=2)：已连接";
    const std::string closed = "PLC 127.0.0.1 (Rack=0, Slot=2)：已断开";
    const QLabel* pane = Frame()->GetPlcStatusPane();
    const auto status = [pane] { return pane->text().toStdString(); };
    const auto runUntilConnected = [&] {
        Frame()->FindCommandAction(ID_RUN)->trigger();
        for (int tick = 0; tick < 100 && !Link(*Project()).IsConnected(); ++tick) {
            Project()->OnTick();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frame()->FindCommandAction(ID_STOP)->trigger();
    };

    Configure(*NewProjectWith(ProjectModule::PlcLink, "关闭"));
    ASSERT_EQ(Project()->Save(), 1);
    runUntilConnected();
    // Stopped, the link keeps its connection and says so.
    EXPECT_EQ(status(), connected);
    ASSERT_TRUE(Link(*Project()).IsConnected());

    ASSERT_TRUE(ClickMenuItem({"工程"}, "关闭工程"));
    ASSERT_EQ(Project(), nullptr);
    EXPECT_EQ(status(), closed);
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("关闭.vrex")), nullptr);
    EXPECT_EQ(status(), closed);

    runUntilConnected();
    EXPECT_EQ(status(), connected);
    peer->Kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == closed; }, 5000)) << status();
    EXPECT_FALSE(Link(*Project()).IsConnected());
}

TEST_F(PlcLinkProjectTest, ConfigurationConnectsToNothingAndMarksTheProject)
{
    CVelmoraProject* project = NewProjectWith(ProjectModule::PlcLink, "组态");
    Configure(*project);
    ASSERT_EQ(project->Save(), 1);
    WhenNextModalOpens<CIECommConfigDlg>([](CIECommConfigDlg& dialog) {
        EXPECT_EQ(dialog.GetConfig().m_AnalogToPlc.size(), 1u);
        dialog.SlotEdit().setText(QStringLiteral("3"));
        dialog.accept();
    });
    Frame()->FindCommandAction(ID_PLC_CONFIG)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(project->IsModified());
    WhenNextModalOpens<CIECommConfigDlg>([](CIECommConfigDlg& dialog) { dialog.reject(); });
    Frame()->FindCommandAction(ID_PLC_CONFIG)->trigger();
    EXPECT_EQ(ConnectionsAfterAWhile(), 0);
}

TEST_F(PlcLinkProjectTest, CommandsNeedTheLink)
{
    NewProject("无通讯");
    EXPECT_FALSE(Enabled(ID_PLC_CONFIG));
    EXPECT_FALSE(Enabled(ID_PLC_MONITOR));
}

TEST_F(PlcLinkProjectTest, DamagedLinkPartIsRefusedWhole)
{
    CVelmoraProject* project = NewProjectWith(ProjectModule::PlcLink, "损坏");
    Configure(*project);
    ASSERT_TRUE(m_app.SaveProjectAs(PathOf("good.vrex")));
    QByteArray damaged = ReadFile(PathOf("good.vrex"));
    // The last list's count (the file's last four bytes) claims points that
    // are not there.
    damaged[damaged.size() - 4] = 0x40;
    WriteFile(PathOf("damaged.vrex"), damaged);
    ASSERT_TRUE(m_app.CloseProject());

    EXPECT_EQ(m_app.OpenDocumentFile(PathOf("damaged.vrex")), nullptr);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_GE(Prompts().Messages()[0].text.Find("已损坏"), 0);
    EXPECT_EQ(Project(), nullptr);
    EXPECT_EQ(CEthernetManager::GetHoldane(), nullptr);
}

} // namespace

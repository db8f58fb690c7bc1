// PLCs that refuse, keep silent or answer garbage: ticks return at once,
// the link goes idle with one message naming the PLC and the reason, the
// configuration and the items' values stay, and the link reconnects with
// back-off. Values the link cannot use keep it idle and connect to nothing.

#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "tests/plclink/support/S7PeerTest.h"
#include "tests/plclink/support/ScriptedS7Server.h"
#include "tests/plclink/support/TestDataCenter.h"

#include <gmock/gmock.h>

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Item 1 feeds the point to the PLC and item 2 receives the point from it. Item 2 starts at 42, so
// a test sees at once whether a failed exchange wrote to it.
class EthernetFailingPeerTest : public testing::Test {
protected:
    void SetUp() override
    {
        CEthernetManager::SetHoldane(&center);
        center.Add(1, "", 12.0);
        center.Add(2, "", 42.0);
        agent.SetStatusListener([this](const CString& message) { messages.push_back(message); });
    }
    void TearDown() override { CEthernetManager::SetHoldane(nullptr); }

    void Open(unsigned short port, const CPlcLinkConfig& config, milliseconds replyTimeout = milliseconds(300))
    {
        CPlcLinkSettings settings = LoopbackSettings(port);
        settings.replyTimeout = replyTimeout;
        // Puts the tick's wait back to the default of CPlcLinkSettings, so the tests measure how
        // long a tick takes with that wait and not with the one from LoopbackSettings.
        settings.tickWait = CPlcLinkSettings().tickWait;
        agent.SetLinkSettings(settings);
        agent.SetConfig(config);
        agent.DoInitialize();
        agent.Start();
    }

    static CPlcLinkConfig OnePointEachWay()
    {
        CPlcLinkConfig config = LoopbackConfig();
        config.m_AnalogToPlc.push_back({"TI-1", "", 12.0, 100, 0, 1});
        config.m_AnalogFromPlc.push_back({"FV-1", "", 0, 100, 0, 2});
        return config;
    }

    // Ticks until a message arrives that passes the test (or two seconds
    // pass); each tick must return long before any time-out of the link.
    std::optional<CString> TickUntilMessage(const std::function<bool(const CString&)>& wanted)
    {
        // Looks through the whole message list after each tick, so a message from before the call
        // counts too; clear the list first if only new ones matter. The test function is not
        // called while the list is empty, and nullopt means that the time ran out.
        const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end) {
            const Clock::time_point tick = Clock::now();
            agent.RunItOnce();
            EXPECT_LT(Clock::now() - tick, milliseconds(250)) << "a tick waited on the PLC";
            for (const CString& message : messages) {
                if (wanted(message))
                    return message;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        return std::nullopt;
    }

    // The searched text means "reconnecting". It is in the messages of a link that failed and will
    // retry, but not in the connected or plain disconnected ones.
    static bool IsFailure(const CString& message) { return message.Find("正在重连") >= 0; }

    TestDataCenter center;
    // Outlives the agent, which tells its listener when it closes the link.
    std::vector<CString> messages;
    CEthernetCommAgent agent;
};

// Completes the connection and PDU negotiation, answers one request with the given reply and then
// keeps the socket open. Holding it matters: a closed socket would be a failure of its own and
// could hide the reason caused by the reply. If no request arrives, nothing is sent.
void AnswerFirstRequestWith(ScriptedConnection& connection, const std::function<s7::Bytes(const s7::Bytes&)>& reply)
{
    if (!connection.AcceptSession())
        return;
    const s7::Bytes request = connection.ReceiveTelegram();
    if (!request.empty())
        connection.Send(reply(request));
    connection.HoldSilently();
}

TEST_F(EthernetFailingPeerTest, EveryMisbehaviourEndsInOneMessageAndIdle)
{
    struct Case {
        const char* name;
        ScriptedS7Server::Script script;
        const char* reason;
    };
    // The reason's first part tells how far the link got. A failure before the session is up, as
    // in the first and last case, reads as a failed connection; one after the negotiation reads as
    // a disconnect.
    const Case cases[] = {
        {"silent from the start", [](ScriptedConnection& c, int) { c.HoldSilently(); }, "连接失败，PLC应答超时"},
        {"silent after the negotiation",
         [](ScriptedConnection& c, int) {
             if (c.AcceptSession())
                 c.HoldSilently();
         },
         "已断开，PLC应答超时"},
        {"wrong TPKT version",
         [](ScriptedConnection& c, int) { AnswerFirstRequestWith(c, [](const s7::Bytes&) { return s7::Bytes{7, 0, 0, 7, 2, 0xF0, 0x80}; }); },
         "已断开，PLC应答的报文头无效"},
        {"huge length",
         [](ScriptedConnection& c, int) { AnswerFirstRequestWith(c, [](const s7::Bytes&) { return s7::Bytes{3, 0, 0xFF, 0xFF}; }); },
         "已断开，PLC应答的报文超过协商的PDU长度"},
        {"bad item code",
         [](ScriptedConnection& c, int) {
             // The client alone would keep its connection after a refused item, but the link
             // treats the refusal as a failure and reconnects.
             AnswerFirstRequestWith(c, [](const s7::Bytes& request) { return ScriptedConnection::WriteReply(request, 0x0A); });
         },
         "已断开，CPU拒绝了数据项"},
        {"garbage connection confirm",
         [](ScriptedConnection& c, int) {
             c.ReceiveTelegram();
             // The TPKT header is valid and its length matches the 11 bytes, but the COTP code is
             // 0x80 where a connection confirm has 0xD0.
             c.Send({3, 0, 0, 11, 6, 0x80, 0, 0, 0, 0, 0});
             c.HoldSilently();
         },
         "连接失败，PLC拒绝了ISO连接"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The agent and the message list are shared by all cases. Each one starts with an empty
        // list and a new server, and ends with End so that no retry runs on into the next.
        messages.clear();
        ScriptedS7Server server(c.script);
        const CPlcLinkConfig config = OnePointEachWay();
        Open(server.Port(), config);

        const std::optional<CString> failure = TickUntilMessage(IsFailure);
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, "PLC 127.0.0.1 (Rack=0, Slot=1)：" + CString(c.reason) + "，正在重连");
        // Further ticks and failed retries say nothing more.
        for (int tick = 0; tick < 10; ++tick) {
            agent.RunItOnce();
            std::this_thread::sleep_for(milliseconds(10));
        }
        // Exactly one failure message may exist after the extra ticks, even though the peer goes
        // on misbehaving on each retry.
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(), IsFailure), 1);
        EXPECT_FALSE(agent.IsConnected());
        EXPECT_EQ(center.Value(2), 42.0);
        EXPECT_EQ(agent.GetConfig(), config) << "settings and lists stay";
        agent.End();
    }
}

TEST_F(EthernetFailingPeerTest, RefusingPeerIsNamedTicksGoOnAndStopEndsTheRetries)
{
    // No server is started on this port, so the connection is refused instead of timing out.
    Open(FreeLoopbackPort(), OnePointEachWay());
    const std::optional<CString> failure = TickUntilMessage(IsFailure);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "PLC 127.0.0.1 (Rack=0, Slot=1)：连接失败，PLC拒绝连接，正在重连");
    EXPECT_EQ(center.Value(2), 42.0);

    agent.End();
    const CString stopped = "PLC 127.0.0.1 (Rack=0, Slot=1)：已断开";
    EXPECT_EQ(messages.back(), stopped) << "the end of the retries is published at once";
    EXPECT_EQ(agent.GetStatusText(), stopped);
    // After End a tick neither starts a new attempt nor changes the last message.
    agent.RunItOnce();
    EXPECT_EQ(messages.back(), stopped);
}

TEST_F(EthernetFailingPeerTest, TickReturnsWhileThePeerHoldsItsSocket)
{
    ScriptedS7Server server([](ScriptedConnection& c, int) { c.HoldSilently(); });
    // With a reply time-out of 30 seconds, a tick that waited for the peer would far exceed the
    // 250 ms allowed below.
    Open(server.Port(), OnePointEachWay(), std::chrono::seconds(30));
    for (int tick = 0; tick < 5; ++tick) {
        const Clock::time_point started = Clock::now();
        agent.RunItOnce();
        EXPECT_LT(Clock::now() - started, milliseconds(250));
    }
    EXPECT_TRUE(messages.empty());
    // The five ticks share the one pending attempt; a tick that started its own would raise this
    // count.
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(EthernetFailingPeerTest, ReconnectsWithBackOffAfterGarbage)
{
    // The index counts connections from 0: the first gets garbage and later ones are served like a
    // CPU.
    ScriptedS7Server server([](ScriptedConnection& c, int index) {
        if (index == 0)
            AnswerFirstRequestWith(c, [](const s7::Bytes&) { return s7::Bytes{7, 7, 7, 7}; });
        else if (c.AcceptSession())
            c.ServeLikeCpu();
    });
    Open(server.Port(), OnePointEachWay());
    // The agent hands on the newest message at each tick: a failure, then
    // the link back once an exchange went through.
    const CString connected = "PLC 127.0.0.1 (Rack=0, Slot=1)：已连接";
    // The test ignores the message it is handed and looks at the last two in the list, since the
    // order counts: a failure directly followed by the connected text.
    ASSERT_TRUE(TickUntilMessage([&](const CString&) {
        return messages.size() >= 2 && IsFailure(messages[messages.size() - 2]) && messages.back() == connected;
    })) << testing::PrintToString(messages);
    // The connected message can come before the value is stored, so a few more ticks are allowed
    // for item 2 to go from 42 to the served 0.
    for (int tick = 0; tick < 40 && center.Value(2) != 0.0; ++tick)
        agent.RunItOnce();
    EXPECT_EQ(center.Value(2), 0.0) << "the served zeros arrive once the link is back";
    EXPECT_EQ(server.Connections(), 2);
}

TEST_F(EthernetFailingPeerTest, LiveLinkUsesTheConfiguredConnectionType)
{
    std::atomic<int> calledTsap{-1};
    ScriptedS7Server server([&](ScriptedConnection& c, int) {
        const s7::Bytes request = c.ReceiveTelegram();
        // The called TSAP is read from the last two bytes of the connection request. -1 means that
        // no request has arrived yet.
        if (request.size() >= 2)
            calledTsap = (request[request.size() - 2] << 8) | request.back();
        c.HoldSilently();
    });
    CPlcLinkConfig config = OnePointEachWay();
    config.m_nConnectionType = 2;
    config.m_nRack = 1;
    config.m_nSlot = 3;
    Open(server.Port(), config, std::chrono::seconds(30));
    for (int wait = 0; wait < 100 && calledTsap < 0; ++wait)
        std::this_thread::sleep_for(milliseconds(10));
    // The high byte is the connection type, 2, and the low byte is rack * 32 + slot, here 1 * 32 +
    // 3 = 35 or 0x23.
    EXPECT_EQ(calledTsap, 0x0223);
}

TEST_F(EthernetFailingPeerTest, UnusableValuesKeepTheLinkIdleAndThePoints)
{
    ScriptedS7Server server([](ScriptedConnection& c, int) { c.HoldSilently(); });
    CPlcLinkConfig config = OnePointEachWay();
    config.m_nDBToPlc = 0;
    Open(server.Port(), config);
    agent.RunItOnce();
    // Gives a stray connection attempt time to reach the server before the count is checked.
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(server.Connections(), 0);
    // One message in all, although both opening the link and the tick came across the bad value.
    EXPECT_EQ(messages, std::vector<CString>{"PLC 链路空闲：DB 块号（写入 PLC） 0 不在 1..255 之内"});
    EXPECT_EQ(agent.GetStatusText(), messages.front());
    EXPECT_EQ(agent.GetConfig(), config);
    EXPECT_EQ(center.Value(2), 42.0);
}

} // namespace

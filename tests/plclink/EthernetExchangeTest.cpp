// The link's exchange against node-snap7's server: each tick writes the
// to-PLC items in the documented layout at the area's offset and stores the
// bytes the PLC holds into the from-PLC items, in the same tick.

#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "tests/plclink/support/S7PeerTest.h"
#include "tests/plclink/support/TestDataCenter.h"
#include "tests/support/ManualTimers.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstring>

namespace {

// The two offsets differ and neither is 0, so an exchange that ignored or swapped them would miss
// the bytes that Fill and Dump address.
constexpr int kToPlcOffset = 10;
constexpr int kFromPlcOffset = 6;

// Appends the high byte first, the order the data area uses: 300 becomes 0x01 0x2C.
void PutWord(std::vector<BYTE>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<BYTE>(value >> 8));
    bytes.push_back(static_cast<BYTE>(value));
}

// Appends the IEEE 754 bits with the high word first, so 1.5 becomes 3F C0 00 00.
void PutReal(std::vector<BYTE>& bytes, float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    PutWord(bytes, static_cast<std::uint16_t>(bits >> 16));
    PutWord(bytes, static_cast<std::uint16_t>(bits));
}

class EthernetExchangeTest : public S7PeerTest {
protected:
    void SetUp() override
    {
        S7PeerTest::SetUp();
        // The link finds its items through this static pointer. It points into the fixture, so
        // TearDown clears it before center is destroyed; otherwise it would dangle into the next
        // test.
        CEthernetManager::SetHoldane(&center);
    }
    void TearDown() override { CEthernetManager::SetHoldane(nullptr); }

    // Three bits and two analog points to the PLC, two bits and two analog
    // points from it (one from-PLC item accepts only the control logic).
    // On the 0..27648 scale a WORD's raw value equals the item's value.
    CPlcLinkConfig Config(int format)
    {
        CPlcLinkConfig config = LoopbackConfig();
        config.m_nDataFormat = format;
        config.m_nDBToPlc = 1;
        config.m_nStartOffsetToPlc = kToPlcOffset;
        config.m_nDBFromPlc = 2;
        config.m_nStartOffsetFromPlc = kFromPlcOffset;
        for (DWORD id : {101, 102, 103})
            config.m_DigitalToPlc.push_back({"", "", 0, 1, 0, id});
        for (DWORD id : {111, 112})
            config.m_AnalogToPlc.push_back({"", "", 0, 27648, 0, id});
        for (DWORD id : {201, 202})
            config.m_DigitalFromPlc.push_back({"", "", 0, 1, 0, id});
        for (DWORD id : {211, 212})
            config.m_AnalogFromPlc.push_back({"", "", 0, 27648, 0, id});
        // Config also creates the items behind the points, matched by id, so it has to run before
        // the first tick. Item 212 is the one that accepts only the control logic: the link must
        // leave its -5 alone.
        for (DWORD id : {101, 102, 103, 111, 112, 201, 202, 211})
            center.Add(id, "", 0.0);
        center.Add(212, "", -5.0, CONTROL_INTERNAL);
        return config;
    }

    // Settings and configuration go in before DoInitialize, and Start comes last.
    void Connect(CEthernetCommAgent& agent, const CPlcLinkConfig& config)
    {
        agent.SetLinkSettings(LoopbackSettings(peer->Port()));
        agent.SetConfig(config);
        agent.DoInitialize();
        agent.Start();
    }

    TestDataCenter center;
};

class EthernetExchangeFormatTest : public EthernetExchangeTest, public testing::WithParamInterface<int> {};

// Tick 3 as an example: items 101 to 103 are all 1, so the bit byte is 0x07. As WORD, item 111
// sends 300 (0x012C) and item 112 sends 26997 (0x6975). The PLC serves 3 % 4 = 3, so items 201 and
// 202 both become 1, and item 211 becomes 150.
TEST_P(EthernetExchangeFormatTest, TwentyTicksExchangeSameTickValues)
{
    const int format = GetParam();
    CEthernetCommAgent agent;
    Connect(agent, Config(format));
    for (int tick = 1; tick <= 20; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        center.GetProcessDataItemByID(101)->SetData(tick % 2);
        center.GetProcessDataItemByID(102)->SetData(1.0);
        center.GetProcessDataItemByID(103)->SetData(tick % 3 == 0 ? 1.0 : 0.0);
        center.GetProcessDataItemByID(111)->SetData(100 * tick);
        // The Real values are multiples of a quarter, which a float holds exactly, so the byte
        // comparison needs no tolerance.
        center.GetProcessDataItemByID(112)->SetData(format == kFormatWord ? 27000 - tick : tick + 0.25);

        // Two bits take a whole word: the first byte carries them and the second is padding, so
        // the analog values start at byte 2.
        std::vector<BYTE> fromPlc = {static_cast<BYTE>(tick % 4), 0x00};
        if (format == kFormatWord) {
            PutWord(fromPlc, static_cast<std::uint16_t>(50 * tick));
            PutWord(fromPlc, 7);
        } else {
            PutReal(fromPlc, tick * 1.5f);
            PutReal(fromPlc, 7.0f);
        }
        // The PLC's bytes have to be in place before RunItOnce, because the checks below expect
        // them in the items after this one tick.
        ASSERT_TRUE(peer->Fill(2, kFromPlcOffset, fromPlc));

        agent.RunItOnce();

        // 0x02 is constant because item 102 is 1 on every tick. The padding byte goes out as 0.
        std::vector<BYTE> expected = {static_cast<BYTE>((tick % 2) | 0x02 | (tick % 3 == 0 ? 0x04 : 0)), 0x00};
        if (format == kFormatWord) {
            PutWord(expected, static_cast<std::uint16_t>(100 * tick));
            PutWord(expected, static_cast<std::uint16_t>(27000 - tick));
        } else {
            PutReal(expected, 100.0f * tick);
            PutReal(expected, tick + 0.25f);
        }
        EXPECT_EQ(peer->Dump(1, kToPlcOffset, static_cast<int>(expected.size())), expected);
        EXPECT_EQ(center.Value(201), tick % 2 == 1 ? 1.0 : 0.0);
        EXPECT_EQ(center.Value(202), (tick % 4) >= 2 ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(center.Value(211), format == kFormatWord ? 50.0 * tick : tick * 1.5);
        EXPECT_EQ(center.Value(212), -5.0) << "an item of another writer stays";
    }
    EXPECT_TRUE(agent.IsConnected());
    EXPECT_EQ(agent.GetStatusText(), "PLC 127.0.0.1 (Rack=0, Slot=1)：已连接");
}

INSTANTIATE_TEST_SUITE_P(WordAndReal, EthernetExchangeFormatTest, testing::Values(kFormatWord, kFormatReal),
                         [](const testing::TestParamInfo<int>& info) { return info.param == kFormatWord ? "Word" : "Real"; });

// 200 words are 400 bytes each way, the full area. A PDU of 240 bytes cannot carry that in one
// telegram, so both directions have to be split, and the pieces must join without gaps at odd
// start offsets.
TEST_F(EthernetExchangeTest, FullAreasSplitToASmallPdu)
{
    CPlcLinkConfig config = LoopbackConfig();
    config.m_nStartOffsetToPlc = 7;
    config.m_nStartOffsetFromPlc = 3;
    for (DWORD k = 0; k < 200; ++k) {
        config.m_AnalogToPlc.push_back({"", "", 0, 27648, 0, 1000 + k});
        config.m_AnalogFromPlc.push_back({"", "", 0, 27648, 0, 2000 + k});
        center.Add(1000 + k, "", 3.0 * k);
        center.Add(2000 + k, "", 0.0);
    }
    std::vector<BYTE> fromPlc;
    for (int k = 0; k < 200; ++k)
        PutWord(fromPlc, static_cast<std::uint16_t>(20000 - k));
    ASSERT_TRUE(peer->Fill(2, 3, fromPlc));

    CEthernetCommAgent agent;
    CPlcLinkSettings settings = LoopbackSettings(peer->Port());
    settings.requestedPdu = 240;
    agent.SetLinkSettings(settings);
    agent.SetConfig(config);
    agent.DoInitialize();
    agent.RunItOnce();

    std::vector<BYTE> expected;
    for (int k = 0; k < 200; ++k)
        PutWord(expected, static_cast<std::uint16_t>(3 * k));
    EXPECT_EQ(peer->Dump(1, 7, 400), expected);
    // The agent's own buffer has to match as well, in length and content: 400 bytes with nothing
    // added.
    EXPECT_EQ(std::vector<BYTE>(agent.GetWriteBuffer().begin(), agent.GetWriteBuffer().end()), expected);
    // Checks a sample of points, k = 0, 37, 74 up to 185, spread over the area.
    for (DWORD k = 0; k < 200; k += 37)
        EXPECT_EQ(center.Value(2000 + k), 20000.0 - k) << k;
}

// A point whose item is gone (its device deleted) sends 0, as it does
// reopened without the item, not the item's last value.
TEST_F(EthernetExchangeTest, APointWhoseItemIsGoneSendsZero)
{
    CEthernetCommAgent agent;
    Connect(agent, Config(kFormatReal));
    center.GetProcessDataItemByID(111)->SetData(250.0);
    agent.RunItOnce();
    std::vector<BYTE> sent;
    PutReal(sent, 250.0f);
    // The three bits fill one word, so the Real of item 111 sits 2 bytes behind the area's offset.
    EXPECT_EQ(peer->Dump(1, kToPlcOffset + 2, 4), sent);

    center.Remove(111);
    agent.RunItOnce();
    sent.clear();
    PutReal(sent, 0.0f);
    EXPECT_EQ(peer->Dump(1, kToPlcOffset + 2, 4), sent);
    // The point's copy in the agent's configuration is reset too, so the old 250 does not linger
    // there.
    EXPECT_EQ(agent.GetConfig().m_AnalogToPlc[0].m_dValue, 0.0);
}

TEST_F(EthernetExchangeTest, KilledPeerLeavesLastGoodValuesAndOneMessage)
{
    std::vector<CString> messages;
    CEthernetCommAgent agent;
    agent.SetStatusListener([&](const CString& message) { messages.push_back(message); });
    const CPlcLinkConfig config = Config(kFormatWord);
    Connect(agent, config);
    // 0x01 sets item 201 and clears 202, 0x012C gives 300 for item 211, and the last word belongs
    // to item 212, which the link does not write.
    ASSERT_TRUE(peer->Fill(2, kFromPlcOffset, {0x01, 0x00, 0x01, 0x2C, 0x00, 0x07}));
    agent.RunItOnce();
    ASSERT_EQ(center.Value(211), 300.0);

    peer->Kill();
    // The loss may take a few ticks to show, so this runs until the second message arrives, for
    // about a second at most.
    for (int tick = 0; tick < 40 && messages.size() < 2; ++tick) {
        agent.RunItOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Further ticks run while the link is down; they must neither add a message nor touch the
    // items.
    for (int tick = 0; tick < 5; ++tick)
        agent.RunItOnce();

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "PLC 127.0.0.1 (Rack=0, Slot=1)：已连接");
    EXPECT_EQ(messages[1], "PLC 127.0.0.1 (Rack=0, Slot=1)：已断开，PLC关闭了连接，正在重连");
    EXPECT_FALSE(agent.IsConnected());
    EXPECT_EQ(center.Value(201), 1.0);
    EXPECT_EQ(center.Value(211), 300.0);
    EXPECT_EQ(agent.GetConfig().m_strIP, config.m_strIP);
    EXPECT_EQ(agent.GetConfig().m_AnalogFromPlc.size(), config.m_AnalogFromPlc.size());
}

// Stopped, the link keeps its connection; once the PLC goes, with no tick
// to find out, the link closes and says so, and the agent's end says
// nothing more.
TEST_F(EthernetExchangeTest, StoppedLinkClosesOnceThePeerGoesWithoutATick)
{
    ManualTimers timers;
    std::vector<CString> messages;
    {
        // The agent lives in an inner scope so that its destructor has run before the messages are
        // compared. The list and the timers are declared outside and outlive it.
        CEthernetCommAgent agent;
        agent.SetStatusListener([&](const CString& message) { messages.push_back(message); });
        Connect(agent, Config(kFormatReal));
        for (int tick = 0; tick < 40 && !agent.IsConnected(); ++tick)
            agent.RunItOnce();
        ASSERT_TRUE(agent.IsConnected());
        agent.End();
        timers.Step(3);
        EXPECT_TRUE(agent.IsConnected());
        // End stops the exchange, yet one timer keeps running: with no RunItOnce below, it is what
        // notices that the PLC has gone.
        EXPECT_EQ(timers.RunningCount(), 1u);

        peer->Kill();
        for (int step = 0; step < 100 && agent.IsConnected(); ++step) {
            // The close needs real time to reach the socket, while the timers move only when
            // stepped, so the loop does both.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            timers.Step();
        }
        timers.Step();
        // Once the link is closed nothing is left to watch, and the last timer stops.
        EXPECT_EQ(timers.RunningCount(), 0u);
        EXPECT_EQ(agent.GetStatusText(), "PLC 127.0.0.1 (Rack=0, Slot=1)：已断开");
    }
    // A stopped link reports a plain disconnect, with neither a reason nor the reconnecting text
    // that a running link adds.
    const std::vector<CString> expected = {"PLC 127.0.0.1 (Rack=0, Slot=1)：已连接",
                                           "PLC 127.0.0.1 (Rack=0, Slot=1)：已断开"};
    EXPECT_EQ(messages, expected);
}

} // namespace

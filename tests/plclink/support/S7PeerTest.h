#pragma once

// Fixture of the tests that talk to the node-snap7 peer: each test starts
// its own peer (a missing install fails the test saying how to install it),
// and settings that reach it.

#include "plclink/PlcLinkConfig.h"
#include "plclink/PlcLinkSettings.h"
#include "tests/plclink/support/S7TestPeer.h"

#include <gtest/gtest.h>

// Settings of a link to a loopback PLC on this port: short reply time-outs
// and back-off, and a tick that waits long enough for a loaded machine.
inline CPlcLinkSettings LoopbackSettings(unsigned short port)
{
    CPlcLinkSettings settings;
    settings.port = port;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.replyTimeout = std::chrono::milliseconds(1000);
    settings.tickWait = std::chrono::milliseconds(2000);
    settings.firstRetry = std::chrono::milliseconds(50);
    settings.longestRetry = std::chrono::milliseconds(400);
    return settings;
}

// A configuration of the PLC on 127.0.0.1 (rack 0, slot 1), lists empty.
inline CPlcLinkConfig LoopbackConfig()
{
    CPlcLinkConfig config;
    config.m_strIP = "127.0.0.1";
    config.m_nSlot = 1;
    return config;
}

// The connect test's report on the peer (slot as configured).
inline std::string ConnectTestReportPattern(int slot)
{
    return "Connected to : 127\\.0\\.0\\.1 \\(Rack=0, Slot=" + std::to_string(slot) +
           "\\)\n"
           "PDU Requested : 480 bytes\n"
           "PDU Negotiated : 480 bytes\n"
           "Result : OK\n"
           "Execution time : [0-9]+ ms\n"
           "Order Code : 6ES7 [-0-9A-Z ]+\n"
           "Version : [0-9]+\\.[0-9]+\\.[0-9]+\n";
}

class S7PeerTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string failure;
        peer = S7TestPeer::Start(failure);
        ASSERT_TRUE(peer) << failure;
    }

    std::unique_ptr<S7TestPeer> peer;
};

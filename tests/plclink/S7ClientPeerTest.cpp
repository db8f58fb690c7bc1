// Our S7 client against node-snap7's S7 server: data-block ranges written
// and read whole in one telegram or split to a smaller PDU, module identification, the connect test's
// report, and a refused item that leaves the connection usable.

#include "plclink/ConnectTest.h"
#include "plclink/S7Client.h"
#include "plclink/S7Errors.h"
#include "tests/plclink/support/S7PeerTest.h"

#include <gmock/gmock.h>

namespace {

class S7ClientPeerTest : public S7PeerTest {
protected:
    // Takes the port from the running peer, so the options can be built only after the fixture's
    // SetUp.
    S7ClientOptions Options(int requestedPdu = 480) const
    {
        S7ClientOptions options;
        options.port = peer->Port();
        options.requestedPdu = requestedPdu;
        return options;
    }
};

// 31 is odd, so any 256 consecutive bytes are all different, and a block that is shifted or put in
// the wrong place shows. The seed shifts the values and the cast wraps them to a byte.
std::vector<BYTE> Pattern(int size, int seed)
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    for (int index = 0; index < size; ++index)
        bytes[static_cast<std::size_t>(index)] = static_cast<BYTE>(index * 31 + seed);
    return bytes;
}

TEST_F(S7ClientPeerTest, FourHundredBytesGoBothWaysAtEitherPdu)
{
    // 400 bytes fit one telegram at 480 but have to be split at 240.
    for (const int pdu : {480, 240}) {
        SCOPED_TRACE(testing::Message() << "PDU " << pdu);
        CS7Client client(Options(pdu));
        ASSERT_EQ(client.ConnectTo("127.0.0.1", 0, 1), s7::kOk) << client.LastErrorText().GetString();
        int requested = 0;
        int negotiated = 0;
        ASSERT_EQ(client.GetPduLength(requested, negotiated), s7::kOk);
        EXPECT_EQ(requested, pdu);
        EXPECT_EQ(negotiated, pdu);

        const std::vector<BYTE> written = Pattern(400, pdu);
        ASSERT_EQ(client.DBWrite(1, 3, 400, written.data()), s7::kOk) << client.LastErrorText().GetString();
        EXPECT_EQ(peer->Dump(1, 3, 400), written);

        // The other seed makes these bytes differ from the written ones, so data left over from
        // the write cannot pass as a read.
        const std::vector<BYTE> served = Pattern(400, pdu + 1);
        ASSERT_TRUE(peer->Fill(2, 5, served));
        std::vector<BYTE> read(400);
        ASSERT_EQ(client.DBRead(2, 5, 400, read.data()), s7::kOk) << client.LastErrorText().GetString();
        EXPECT_EQ(read, served);
    }
}

TEST_F(S7ClientPeerTest, RefusedItemKeepsTheConnection)
{
    CS7Client client(Options());
    ASSERT_EQ(client.ConnectTo("127.0.0.1", 0, 1), s7::kOk);
    std::vector<BYTE> read(4);
    // The server refuses DB 9 with item code 0x0A. That is an error of the item, not of the
    // connection, so the next read of DB 2 succeeds without a new ConnectTo.
    EXPECT_EQ(client.DBRead(9, 0, 4, read.data()), s7::errS7ItemError);
    EXPECT_THAT(client.LastErrorText().str(), testing::HasSubstr("item return code 0x0A"));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.DBRead(2, 0, 4, read.data()), s7::kOk);
}

TEST_F(S7ClientPeerTest, ConnectTestReportsEveryLine)
{
    CPlcLinkConfig config = LoopbackConfig();
    config.m_nSlot = 2;
    config.m_nConnectionType = CS7Client::kConnectionOP;
    CS7Client client(Options());
    const CString report = RunConnectTest(config, client);
    EXPECT_THAT(report.str(), testing::MatchesRegex(ConnectTestReportPattern(2)));
    // The connect test closes the connection it opened, so the client comes back disconnected.
    EXPECT_FALSE(client.IsConnected());
}

} // namespace

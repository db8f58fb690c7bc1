// Telegrams of the S7 client: the requests' bytes and how replies are
// checked before a byte of them is used.

#include "plclink/S7Errors.h"
#include "plclink/S7Protocol.h"

#include <gtest/gtest.h>

namespace {

using s7::Bytes;

// Each expected telegram is written out byte by byte, so a changed field shows at its own
// position. Offsets travel as bit addresses: byte 6 becomes 0x30 (48) in the read and byte 3
// becomes 0x18 (24) in the write. The total length in bytes 2 and 3 counts the whole telegram,
// 0x1F = 31 for the read.
TEST(S7ProtocolTest, RequestsCarryTheirAddressesAndTsaps)
{
    EXPECT_EQ(s7::BuildReadRequest(0x0102, 2, 6, 10),
              (Bytes{0x03, 0x00, 0x00, 0x1F, 0x02, 0xF0, 0x80, 0x32, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x0E, 0x00,
                     0x00, 0x04, 0x01, 0x12, 0x0A, 0x10, 0x02, 0x00, 0x0A, 0x00, 0x02, 0x84, 0x00, 0x00, 0x30}));
    const Bytes data = {0xAA, 0xBB};
    // The data part is four header bytes plus the two payload bytes, hence 0x0006, while the
    // length just before the payload counts bits: 0x0010 = 16.
    EXPECT_EQ(s7::BuildWriteRequest(5, 1, 3, data),
              (Bytes{0x03, 0x00, 0x00, 0x25, 0x02, 0xF0, 0x80, 0x32, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x0E,
                     0x00, 0x06, 0x05, 0x01, 0x12, 0x0A, 0x10, 0x02, 0x00, 0x02, 0x00, 0x01, 0x84, 0x00, 0x00,
                     0x18, 0x00, 0x04, 0x00, 0x10, 0xAA, 0xBB}));
    const Bytes request = s7::BuildConnectionRequest(s7::kLocalTsap, s7::RemoteTsap(2, 1, 3));
    EXPECT_EQ(request.size(), 22u);
    // The remote TSAP packs the connection type in its high byte and rack * 32 + slot in the low
    // one: 1 * 32 + 3 = 0x23.
    EXPECT_EQ(Bytes(request.end() - 8, request.end()), (Bytes{0xC1, 0x02, 0x01, 0x00, 0xC2, 0x02, 0x02, 0x23}));
    // Chunks are what the PDU leaves beside the overhead. A read reply spends 12 + 2 + 4 = 18
    // bytes, a write request 10 + 14 + 4 = 28.
    EXPECT_EQ(s7::ReadChunkSize(480), 462);
    EXPECT_EQ(s7::WriteChunkSize(480), 452);
}

TEST(S7ProtocolTest, TpktHeadersAreCheckedBeforeTheirLengthIsTrusted)
{
    std::size_t length = 0;
    // The two numbers are the smallest and largest total length accepted. 487 is a PDU of 480 plus
    // seven bytes of TPKT and COTP headers, so 31 passes, 5 is too short and 0xFFFF too large.
    EXPECT_EQ(s7::ParseTpktHeader(Bytes{3, 0, 0, 31}, 7, 487, length), s7::kOk);
    EXPECT_EQ(length, 31u);
    EXPECT_EQ(s7::ParseTpktHeader(Bytes{2, 0, 0, 31}, 7, 487, length), s7::errIsoBadTpkt);
    EXPECT_EQ(s7::ParseTpktHeader(Bytes{3, 0, 0, 5}, 7, 487, length), s7::errIsoBadLength);
    EXPECT_EQ(s7::ParseTpktHeader(Bytes{3, 0, 0xFF, 0xFF}, 7, 487, length), s7::errIsoTooLarge);
    std::span<const BYTE> payload;
    bool last = false;
    // Both parsers start behind the TPKT header. 0xE0 is a connection request where data (0xF0) is
    // due, and 0x80 below is a disconnect request, which counts as a refusal.
    EXPECT_EQ(s7::ParseDataTelegram(Bytes{2, 0xE0, 0x80}, payload, last), s7::errIsoBadPduType);
    EXPECT_EQ(s7::ParseConnectionConfirm(Bytes{6, 0x80, 0, 0, 0, 0, 0}), s7::errIsoConnectRefused);
}

TEST(S7ProtocolTest, ReadRepliesAreCheckedWhole)
{
    const Bytes good = {0x32, 0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x02, 0x00, 0x06, 0x00,
                        0x00, 0x04, 0x01, 0xFF, 0x04, 0x00, 0x10, 0x12, 0x34};
    struct Case {
        const char* name;
        std::size_t at;
        BYTE value;
        int error;
    };
    // Each case overwrites one byte of the good reply, so the error can come from that field
    // alone. The item length 0x18, for example, claims 24 bits, three bytes, where two were asked
    // for.
    const Case cases[] = {
        {"unchanged", 0, 0x32, s7::kOk},
        {"protocol id", 0, 0x31, s7::errS7BadProtocolId},
        {"other request's reference", 5, 0x08, s7::errS7UnexpectedReply},
        {"error class", 10, 0x85, s7::errS7HeaderError},
        {"item return code", 14, 0x0A, s7::errS7ItemError},
        {"data length field", 9, 0x07, s7::errS7BadDataLength},
        {"item length", 17, 0x18, s7::errS7BadDataLength},
        {"function", 12, 0x05, s7::errS7UnexpectedReply},
        {"transport size", 15, 0x01, s7::errS7UnexpectedReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes reply = good;
        reply[c.at] = c.value;
        Bytes into(2, 0);
        EXPECT_EQ(s7::ParseReadReply(reply, 7, into), c.error);
        // The target keeps its zeros on every error: nothing may be copied before the whole reply
        // has passed.
        EXPECT_EQ(into, c.error == s7::kOk ? (Bytes{0x12, 0x34}) : Bytes(2, 0));
    }
    Bytes refused = good;
    refused[10] = 0x85;
    EXPECT_EQ(s7::RefusalDetail(refused), "error class 0x85, code 0x00");
    refused = good;
    refused[14] = 0x0A;
    EXPECT_EQ(s7::RefusalDetail(refused), "item return code 0x0A");
}

TEST(S7ProtocolTest, ModuleIdentificationGivesOrderCodeAndFirmwareVersion)
{
    auto record = [](BYTE index, const char* code, Bytes version) {
        Bytes bytes = {0x00, index};
        std::string text(code);
        // Order codes fill 20 characters, padded with spaces. The 19-character code gets one,
        // which the parser has to strip again, and the empty code becomes all spaces.
        text.resize(20, ' ');
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.insert(bytes.end(), {0x00, 0x00});
        bytes.insert(bytes.end(), version.begin(), version.end());
        return bytes;
    };
    // The list header gives the record size, 2 + 20 + 2 + 4 = 28, and the number of records. A
    // change to the record layout has to change the 28 here and in the index arithmetic below.
    Bytes list = {0x00, 0x11, 0x00, 0x00, 0x00, 28, 0x00, 2};
    for (const Bytes& entry : {record(1, "6ES7 315-2EH14-0AB0", {0, 0, 0, 0}), record(7, "", {0x56, 0x02, 0x06, 0x01})})
        list.insert(list.end(), entry.begin(), entry.end());
    Bytes data = {0xFF, 0x09, 0x00, static_cast<BYTE>(list.size())};
    data.insert(data.end(), list.begin(), list.end());
    Bytes reply = {0x32, 0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 12, 0x00, static_cast<BYTE>(data.size()),
                   0x00, 0x01, 0x12, 0x08, 0x12, 0x84, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00};
    reply.insert(reply.end(), data.begin(), data.end());

    s7::OrderCode orderCode;
    ASSERT_EQ(s7::ParseOrderCodeReply(reply, 9, orderCode), s7::kOk);
    EXPECT_EQ(orderCode.code, "6ES7 315-2EH14-0AB0");
    // The version comes from the record with index 7, whose last three bytes are 2, 6 and 1; the
    // order code comes from the record with index 1.
    EXPECT_EQ((std::vector<int>{orderCode.v1, orderCode.v2, orderCode.v3}), (std::vector<int>{2, 6, 1}));

    reply[reply.size() - 28 * 2 - 1] = 3; // three records claimed, two present
    EXPECT_EQ(s7::ParseOrderCodeReply(reply, 9, orderCode), s7::errS7BadDataLength);
}

} // namespace

/*
 * Builds the request telegrams and takes replies apart, without any input or output of its own. S7
 * requests get a header and parameters inside TPKT and COTP framing; on the way back
 * ParseTpktHeader and ParseDataTelegram remove the framing, then a reply parser checks the
 * gathered payload. SplitReply does the checks common to the S7 replies, and the parsers add those
 * of their function. Multi-byte numbers are big-endian, and offsets count from the start of the
 * span at hand. Failures come back as s7::Error codes.
 */
#include "plclink/S7Protocol.h"

#include "plclink/S7Errors.h"

#include <cstdio>

namespace s7 {

namespace {

constexpr BYTE kProtocolId = 0x32;
constexpr BYTE kRosctrJob = 0x01;
// Acknowledgement without a data part; SplitReply accepts it so that its error class and code can
// be reported.
constexpr BYTE kRosctrAck = 0x02;
constexpr BYTE kRosctrAckData = 0x03;
constexpr BYTE kRosctrUserData = 0x07;

constexpr BYTE kFunctionSetup = 0xF0;
constexpr BYTE kFunctionRead = 0x04;
constexpr BYTE kFunctionWrite = 0x05;

constexpr BYTE kCotpConnectionRequest = 0xE0;
constexpr BYTE kCotpConnectionConfirm = 0xD0;
constexpr BYTE kCotpData = 0xF0;
constexpr BYTE kCotpEndOfTransmission = 0x80;

constexpr BYTE kAreaDataBlock = 0x84;
constexpr BYTE kSyntaxAny = 0x10;
constexpr BYTE kVariableSpecification = 0x12;
constexpr BYTE kTransportByte = 0x02;
// Transport size in a data item, where the length then counts bits; kTransportByte belongs to the
// address of an item, where the size counts bytes.
constexpr BYTE kDataTransportBits = 0x04;
constexpr BYTE kItemSuccess = 0xFF;

// High byte first: 480 is 0x01E0 and goes out as 01 E0. Bits above the low 16 are dropped.
void PutWord(Bytes& out, unsigned value)
{
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
    out.push_back(static_cast<BYTE>(value & 0xFF));
}

// Does not check bounds; callers make sure that offset + 1 lies inside the span.
WORD WordAt(std::span<const BYTE> bytes, std::size_t offset)
{
    return static_cast<WORD>((bytes[offset] << 8) | bytes[offset + 1]);
}

// TPKT and COTP data headers around an S7 payload.
Bytes DataTelegram(const Bytes& payload)
{
    Bytes telegram = {3, 0};
    // The TPKT length counts the entire telegram with its own header: a setup payload of 18 bytes
    // gives 4 + 3 + 18 = 25.
    PutWord(telegram, static_cast<unsigned>(kTpktHeaderSize + kCotpDataHeaderSize + payload.size()));
    telegram.insert(telegram.end(), {2, kCotpData, kCotpEndOfTransmission});
    telegram.insert(telegram.end(), payload.begin(), payload.end());
    return telegram;
}

// Writes the 10 bytes that start a request. The two lengths are promises: the caller has to append
// exactly that many parameter and data bytes.
Bytes JobHeader(BYTE rosctr, WORD pduReference, std::size_t parameterLength, std::size_t dataLength)
{
    Bytes header = {kProtocolId, rosctr, 0, 0};
    PutWord(header, pduReference);
    PutWord(header, static_cast<unsigned>(parameterLength));
    PutWord(header, static_cast<unsigned>(dataLength));
    return header;
}

// Function, one item: the DB range as an S7ANY address of bytes.
void PutDataBlockItem(Bytes& out, BYTE function, int db, int start, int size)
{
    // The 10 counts the bytes after it: syntax, transport size, two words, area and a 3-byte
    // address. With the 4 bytes up to it the item makes the 14 parameter bytes that the read and
    // write headers announce.
    out.insert(out.end(), {function, 1, kVariableSpecification, 10, kSyntaxAny, kTransportByte});
    PutWord(out, static_cast<unsigned>(size));
    PutWord(out, static_cast<unsigned>(db));
    out.push_back(kAreaDataBlock);
    // Addresses count bits in 24 bits: byte 10 becomes 80, sent as 00 00 50.
    const unsigned bitAddress = static_cast<unsigned>(start) * 8;
    out.insert(out.end(), {static_cast<BYTE>(bitAddress >> 16), static_cast<BYTE>(bitAddress >> 8),
                           static_cast<BYTE>(bitAddress)});
}

// The parts of a reply to the request with this reference: an
// acknowledgement (whose header adds the error class and code) or user data.
int SplitReply(std::span<const BYTE> payload, WORD pduReference, bool acknowledgement,
               std::span<const BYTE>& parameter, std::span<const BYTE>& data)
{
    if (payload.empty() || payload[0] != kProtocolId)
        return errS7BadProtocolId;
    const BYTE rosctr = payload.size() >= 2 ? payload[1] : 0;
    const bool expected = acknowledgement ? rosctr == kRosctrAck || rosctr == kRosctrAckData : rosctr == kRosctrUserData;
    if (!expected)
        return errS7UnexpectedReply;
    const std::size_t headerSize = acknowledgement ? kAckHeaderSize : kJobHeaderSize;
    if (payload.size() < headerSize)
        return errS7BadDataLength;
    const std::size_t parameterLength = WordAt(payload, 6);
    const std::size_t dataLength = WordAt(payload, 8);
    // An exact match, so both subspans below stay inside the payload and no stray bytes pass
    // unnoticed.
    if (headerSize + parameterLength + dataLength != payload.size())
        return errS7BadDataLength;
    // Ties the reply to its request; a late answer to the previous one has another reference.
    if (WordAt(payload, 4) != pduReference)
        return errS7UnexpectedReply;
    // Tested before the parts are handed out, so on a refusal both outputs stay unset and
    // RefusalDetail reads the payload itself.
    if (acknowledgement && (payload[10] != 0 || payload[11] != 0))
        return errS7HeaderError;
    parameter = payload.subspan(headerSize, parameterLength);
    data = payload.subspan(headerSize + parameterLength);
    return kOk;
}

// An acknowledgement with data of this function: its parameter and data.
int CheckAckData(std::span<const BYTE> payload, WORD pduReference, BYTE function, std::span<const BYTE>& parameter,
                 std::span<const BYTE>& data)
{
    if (const int error = SplitReply(payload, pduReference, true, parameter, data))
        return error;
    if (payload[1] != kRosctrAckData || parameter.size() < 2 || parameter[0] != function)
        return errS7UnexpectedReply;
    return kOk;
}

// The byte count a data item's length field gives for its transport size.
int ItemByteCount(BYTE transportSize, WORD length, std::size_t& bytes)
{
    switch (transportSize) {
    case 0x03: // bits
    case 0x04: // bytes, words, double words: length in bits
    case 0x05: // integers: length in bits
        // 80 bits give 10 bytes; a length such as 81 does not fill whole bytes.
        if (length % 8 != 0)
            return errS7BadDataLength;
        bytes = length / 8;
        return kOk;
    case 0x07: // reals: length in bytes
    case 0x09: // octet strings: length in bytes
        bytes = length;
        return kOk;
    default:
        return errS7UnexpectedReply;
    }
}

} // namespace

// Connection type in the high byte, rack in the top 3 bits of the low byte, slot in the other 5:
// type 1, rack 1, slot 2 gives 0x0122.
WORD RemoteTsap(int connectionType, int rack, int slot)
{
    return static_cast<WORD>(((connectionType & 0xFF) << 8) | ((rack & 0x07) << 5) | (slot & 0x1F));
}

Bytes BuildConnectionRequest(WORD localTsap, WORD remoteTsap)
{
    Bytes cotp = {kCotpConnectionRequest, 0, 0, 0, 1, 0};
    // TPDU size 1024, calling and called TSAP.
    cotp.insert(cotp.end(), {0xC0, 1, 0x0A, 0xC1, 2});
    PutWord(cotp, localTsap);
    cotp.insert(cotp.end(), {0xC2, 2});
    PutWord(cotp, remoteTsap);
    Bytes telegram = {3, 0};
    // The two lengths differ in what they count: the indicator leaves itself out, 17 here, while
    // the TPKT length takes in all of it, 4 + 1 + 17 = 22.
    PutWord(telegram, static_cast<unsigned>(kTpktHeaderSize + 1 + cotp.size()));
    telegram.push_back(static_cast<BYTE>(cotp.size()));
    telegram.insert(telegram.end(), cotp.begin(), cotp.end());
    return telegram;
}

Bytes BuildSetupCommunication(WORD pduReference, int requestedPdu)
{
    Bytes payload = JobHeader(kRosctrJob, pduReference, 8, 0);
    // Function, reserved, one calling and one called job at a time, PDU.
    payload.insert(payload.end(), {kFunctionSetup, 0, 0, 1, 0, 1});
    PutWord(payload, static_cast<unsigned>(requestedPdu));
    return DataTelegram(payload);
}

Bytes BuildReadRequest(WORD pduReference, int db, int start, int size)
{
    Bytes payload = JobHeader(kRosctrJob, pduReference, 14, 0);
    PutDataBlockItem(payload, kFunctionRead, db, start, size);
    return DataTelegram(payload);
}

Bytes BuildWriteRequest(WORD pduReference, int db, int start, std::span<const BYTE> data)
{
    const int size = static_cast<int>(data.size());
    Bytes payload = JobHeader(kRosctrJob, pduReference, 14, 4 + data.size());
    PutDataBlockItem(payload, kFunctionWrite, db, start, size);
    payload.insert(payload.end(), {0, kDataTransportBits});
    // In bits, so 20 bytes give 160; the word has room for 8191 bytes at most.
    PutWord(payload, static_cast<unsigned>(size * 8));
    payload.insert(payload.end(), data.begin(), data.end());
    return DataTelegram(payload);
}

Bytes BuildSzlRequest(WORD pduReference, WORD szlId, WORD szlIndex)
{
    Bytes payload = JobHeader(kRosctrUserData, pduReference, 8, 8);
    // Parameter head, length 4, request, CPU functions, read SZL, sequence 0.
    payload.insert(payload.end(), {0x00, 0x01, 0x12, 0x04, 0x11, 0x44, 0x01, 0x00});
    // Success, octet string of 4 bytes: the list's id and index.
    payload.insert(payload.end(), {kItemSuccess, 0x09, 0x00, 0x04});
    PutWord(payload, szlId);
    PutWord(payload, szlIndex);
    return DataTelegram(payload);
}

int ParseTpktHeader(std::span<const BYTE> header, std::size_t minimum, std::size_t maximum, std::size_t& length)
{
    if (header.size() < kTpktHeaderSize || header[0] != 3)
        return errIsoBadTpkt;
    length = WordAt(header, 2);
    // The minimum lets callers subtract the header size without wrapping around.
    if (length < minimum)
        return errIsoBadLength;
    if (length > maximum)
        return errIsoTooLarge;
    return kOk;
}

int ParseConnectionConfirm(std::span<const BYTE> cotp)
{
    if (cotp.size() < 2 || cotp[0] + 1u != cotp.size() || cotp[0] < 6)
        return errIsoBadLength;
    // The low four bits are masked off; any other type, a disconnect request among them, counts as
    // a refusal.
    return (cotp[1] & 0xF0) == kCotpConnectionConfirm ? kOk : errIsoConnectRefused;
}

int ParseDataTelegram(std::span<const BYTE> cotp, std::span<const BYTE>& payload, bool& last)
{
    if (cotp.size() < kCotpDataHeaderSize || cotp[0] != 2)
        return errIsoBadLength;
    if ((cotp[1] & 0xF0) != kCotpData)
        return errIsoBadPduType;
    last = (cotp[2] & kCotpEndOfTransmission) != 0;
    payload = cotp.subspan(kCotpDataHeaderSize);
    return kOk;
}

int ParseSetupReply(std::span<const BYTE> payload, WORD pduReference, int& negotiatedPdu)
{
    std::span<const BYTE> parameter;
    std::span<const BYTE> data;
    if (const int error = CheckAckData(payload, pduReference, kFunctionSetup, parameter, data))
        return error;
    if (parameter.size() != 8 || !data.empty())
        return errS7BadDataLength;
    const int pdu = WordAt(parameter, 6);
    // A PDU must at least carry one byte in a write request.
    if (WriteChunkSize(pdu) < 1)
        return errS7PduNegotiation;
    negotiatedPdu = pdu;
    return kOk;
}

int ParseReadReply(std::span<const BYTE> payload, WORD pduReference, std::span<BYTE> into)
{
    std::span<const BYTE> parameter;
    std::span<const BYTE> data;
    if (const int error = CheckAckData(payload, pduReference, kFunctionRead, parameter, data))
        return error;
    if (parameter.size() != 2 || parameter[1] != 1 || data.empty())
        return errS7UnexpectedReply;
    // Tested before the size, since a refused item may bring no more than its return code.
    if (data[0] != kItemSuccess)
        return errS7ItemError;
    if (data.size() < 4)
        return errS7BadDataLength;
    std::size_t bytes = 0;
    if (const int error = ItemByteCount(data[1], WordAt(data, 2), bytes))
        return error;
    // The last (only) item carries no fill byte, but a trailing one for an
    // odd length is harmless.
    const bool lengthFits = data.size() == 4 + bytes || (bytes % 2 == 1 && data.size() == 5 + bytes);
    // The reply has to bring exactly the bytes asked for, which also keeps the copy inside the
    // target.
    if (bytes != into.size() || !lengthFits)
        return errS7BadDataLength;
    std::copy(data.begin() + 4, data.begin() + 4 + static_cast<std::ptrdiff_t>(bytes), into.begin());
    return kOk;
}

int ParseWriteReply(std::span<const BYTE> payload, WORD pduReference)
{
    std::span<const BYTE> parameter;
    std::span<const BYTE> data;
    if (const int error = CheckAckData(payload, pduReference, kFunctionWrite, parameter, data))
        return error;
    if (parameter.size() != 2 || parameter[1] != 1 || data.size() != 1)
        return errS7UnexpectedReply;
    return data[0] == kItemSuccess ? kOk : errS7ItemError;
}

int ParseOrderCodeReply(std::span<const BYTE> payload, WORD pduReference, OrderCode& orderCode)
{
    std::span<const BYTE> parameter;
    std::span<const BYTE> data;
    if (const int error = SplitReply(payload, pduReference, false, parameter, data))
        return error;
    // Response to a CPU-functions request, read SZL, with its error word.
    if (parameter.size() < 12 || parameter[0] != 0x00 || parameter[1] != 0x01 || parameter[2] != 0x12 ||
        parameter[4] != 0x12 || (parameter[5] & 0x0F) != 0x04 || parameter[6] != 0x01)
        return errS7UnexpectedReply;
    if (WordAt(parameter, 10) != 0 || data.size() < 4 || data[0] != kItemSuccess)
        return errS7SzlError;
    const std::size_t listLength = WordAt(data, 2);
    if (data.size() < 4 + listLength || listLength < 8)
        return errS7BadDataLength;
    const std::span<const BYTE> list = data.subspan(4, listLength);
    if (WordAt(list, 0) != kSzlModuleIdentification)
        return errS7UnexpectedReply;
    // The list starts with 8 bytes: id, index, record length and record count.
    const std::size_t recordLength = WordAt(list, 4);
    const std::size_t recordCount = WordAt(list, 6);
    // Index, 20 characters of order code, module type, two version words.
    constexpr std::size_t kRecordSize = 28;
    // The product of two 16-bit values fits even a 32-bit size_t, and listLength >= 8 keeps the
    // subtraction from wrapping. Two records of 28 bytes need 56 bytes after the list head.
    if (recordLength < kRecordSize || recordCount * recordLength > list.size() - 8)
        return errS7BadDataLength;
    const BYTE* module = nullptr;
    const BYTE* firmware = nullptr;
    for (std::size_t record = 0; record < recordCount; ++record) {
        const BYTE* entry = list.data() + 8 + record * recordLength;
        const WORD index = static_cast<WORD>((entry[0] << 8) | entry[1]);
        // Records are told apart by index, not by position; of two with the same index the later
        // one counts.
        if (index == 0x0001)
            module = entry;
        else if (index == 0x0007)
            firmware = entry;
    }
    if (!module)
        return errS7SzlError;
    // The code has a fixed width of 20 characters after the index word; trailing blanks and zero
    // bytes are cut off.
    std::string code(reinterpret_cast<const char*>(module + 2), 20);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\0'))
        code.pop_back();
    // The module record stands in when no firmware record came. Bytes 24 to 27 are the two version
    // words, so 25 to 27 are the last three of them.
    const BYTE* version = firmware ? firmware : module;
    orderCode.code = code;
    orderCode.v1 = version[25];
    orderCode.v2 = version[26];
    orderCode.v3 = version[27];
    return kOk;
}

std::string RefusalDetail(std::span<const BYTE> payload)
{
    char text[64] = "";
    if (payload.size() >= kAckHeaderSize && payload[0] == kProtocolId &&
        (payload[1] == kRosctrAck || payload[1] == kRosctrAckData)) {
        if (payload[10] != 0 || payload[11] != 0) {
            std::snprintf(text, sizeof text, "error class 0x%02X, code 0x%02X", payload[10], payload[11]);
        } else {
            // The parameter length is taken from the reply, so the offset is compared with the
            // size before the byte is read. A 2-byte parameter puts it at 12 + 2 = 14.
            const std::size_t dataOffset = kAckHeaderSize + WordAt(payload, 6);
            if (dataOffset < payload.size())
                std::snprintf(text, sizeof text, "item return code 0x%02X", payload[dataOffset]);
        }
    }
    return text;
}

} // namespace s7

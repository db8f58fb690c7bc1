// Feeds arbitrary bytes to every reply check of the S7 client and to the
// reader of the PLC link's project-file part: any input must be refused or
// accepted, never crash, read out of bounds or leak.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "plclink/PlcLinkConfig.h"
#include "plclink/S7Protocol.h"

#include <cstddef>
#include <cstdint>

namespace {

// Replies carry the reference of their request at bytes 4-5 of the S7
// header; taking it from the input lets the fuzzer get past that check.
WORD ReferenceIn(std::span<const BYTE> bytes)
{
    return bytes.size() >= 6 ? static_cast<WORD>((bytes[4] << 8) | bytes[5]) : 0;
}

void CheckReplies(std::span<const BYTE> bytes)
{
    const WORD reference = ReferenceIn(bytes);
    std::size_t length = 0;
    s7::ParseTpktHeader(bytes, 7, 487, length);
    s7::ParseConnectionConfirm(bytes);
    std::span<const BYTE> payload;
    bool last = false;
    s7::ParseDataTelegram(bytes, payload, last);
    int pdu = 0;
    s7::ParseSetupReply(bytes, reference, pdu);
    // The item length a read reply claims, so the fuzzer can match it.
    const std::size_t claimed = bytes.size() >= 18 ? ((bytes[16] << 8) | bytes[17]) / 8 : bytes.size() % 16;
    std::vector<BYTE> read(claimed);
    s7::ParseReadReply(bytes, reference, read);
    s7::ParseWriteReply(bytes, reference);
    s7::OrderCode orderCode;
    s7::ParseOrderCodeReply(bytes, reference, orderCode);
    s7::RefusalDetail(bytes);
}

void ReadProjectPart(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CPlcLinkConfig config;
    try {
        config.Serialize(ar);
        config.CheckForLink();
    } catch (const CArchiveException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckReplies(std::span<const BYTE>(data, size));
    ReadProjectPart(data, size);
    return 0;
}

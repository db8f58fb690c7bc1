#pragma once

// The telegrams of the S7 protocol over ISO-on-TCP (RFC 1006 TPKT, ISO 8073
// class 0 COTP): building requests and checking replies, without any I/O.
// Every parser checks a reply whole before it hands out a byte of it and
// returns an s7::Error code.

#include "platform/afx/AfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace s7 {

using Bytes = std::vector<BYTE>;

// TPKT header: version 3, reserved, 16-bit length of the whole telegram.
constexpr std::size_t kTpktHeaderSize = 4;
// COTP data header: length indicator 2, DT, end-of-transmission flag.
constexpr std::size_t kCotpDataHeaderSize = 3;
// S7 headers: a job or user-data telegram, and an acknowledgement with data
// (which adds the error class and code).
constexpr std::size_t kJobHeaderSize = 10;
constexpr std::size_t kAckHeaderSize = 12;
// The largest DB range one read or write telegram of a PDU carries: the
// reply to a read holds the ack header, the function and count, and the
// item header; a write request the job header, function, count, item
// address (12) and the data header.
constexpr int ReadChunkSize(int pdu) { return pdu - static_cast<int>(kAckHeaderSize + 2 + 4); }
constexpr int WriteChunkSize(int pdu) { return pdu - static_cast<int>(kJobHeaderSize + 2 + 12 + 4); }
// The highest byte address a DB item can name (a 24-bit bit address).
constexpr int kMaxByteAddress = 0xFFFFFF / 8;

// Remote TSAP of the connection type (1 PG, 2 OP, 3 S7 basic) and the CPU's
// rack and slot.
WORD RemoteTsap(int connectionType, int rack, int slot);
constexpr WORD kLocalTsap = 0x0100;

// Requests, each a whole telegram (TPKT + COTP + S7).
Bytes BuildConnectionRequest(WORD localTsap, WORD remoteTsap);
Bytes BuildSetupCommunication(WORD pduReference, int requestedPdu);
Bytes BuildReadRequest(WORD pduReference, int db, int start, int size);
Bytes BuildWriteRequest(WORD pduReference, int db, int start, std::span<const BYTE> data);
// Reads a system state list (SZL) record set by id and index.
Bytes BuildSzlRequest(WORD pduReference, WORD szlId, WORD szlIndex);

// The telegram length a TPKT header announces, after checking the version
// and that the length lies within [minimum, maximum].
int ParseTpktHeader(std::span<const BYTE> header, std::size_t minimum, std::size_t maximum, std::size_t& length);
// The rest of a connection-confirm telegram (after the TPKT header).
int ParseConnectionConfirm(std::span<const BYTE> cotp);
// The rest of a data telegram (after the TPKT header): the S7 payload and
// whether this was the last fragment of it.
int ParseDataTelegram(std::span<const BYTE> cotp, std::span<const BYTE>& payload, bool& last);

// S7 replies (the payload of one or more data telegrams).
int ParseSetupReply(std::span<const BYTE> payload, WORD pduReference, int& negotiatedPdu);
int ParseReadReply(std::span<const BYTE> payload, WORD pduReference, std::span<BYTE> into);
int ParseWriteReply(std::span<const BYTE> payload, WORD pduReference);

// Module identification (SZL 0x0011): order code and firmware version.
struct OrderCode {
    std::string code;
    BYTE v1 = 0;
    BYTE v2 = 0;
    BYTE v3 = 0;
};
constexpr WORD kSzlModuleIdentification = 0x0011;
int ParseOrderCodeReply(std::span<const BYTE> payload, WORD pduReference, OrderCode& orderCode);

// What an S7 refusal said (error class and code of the header, or the
// item's return code), for a reply a parser refused with errS7HeaderError or
// errS7ItemError; empty for anything else.
std::string RefusalDetail(std::span<const BYTE> payload);

} // namespace s7

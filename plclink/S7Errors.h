#pragma once

// The result codes of the S7 client: 0 is success; the high byte names the
// layer that failed (TCP, ISO transport, S7). Every code has a text.

#include "platform/afx/String.h"

namespace s7 {

enum Error : int {
    kOk = 0,

    // TCP
    errTcpAddress = 0x0001,
    errTcpSocket = 0x0002,
    errTcpConnectRefused = 0x0003,
    errTcpConnectTimeout = 0x0004,
    errTcpSendFailed = 0x0005,
    errTcpReceiveTimeout = 0x0006,
    errTcpConnectionClosed = 0x0007,
    errTcpCancelled = 0x0008,

    // ISO-on-TCP and COTP
    errIsoBadTpkt = 0x0100,
    errIsoBadLength = 0x0101,
    errIsoBadPduType = 0x0102,
    errIsoConnectRefused = 0x0103,
    errIsoTooLarge = 0x0104,

    // S7
    errS7BadProtocolId = 0x1000,
    errS7UnexpectedReply = 0x1001,
    errS7HeaderError = 0x1002,
    errS7ItemError = 0x1003,
    errS7BadDataLength = 0x1004,
    errS7PduNegotiation = 0x1005,
    errS7InvalidParameter = 0x1006,
    errS7NotConnected = 0x1007,
    errS7SzlError = 0x1008,
};

// A short English text for the code; unknown codes give "Unknown error
// (0x....)".
CString ErrorText(int code);
// What the code says happened, in Chinese for the status bar; unknown codes
// give "未知错误（0x....）".
CString ErrorReason(int code);

// Transport and framing failures leave the connection unusable; S7 errors
// (a refused request, a bad parameter) leave it as it was.
bool BreaksConnection(int code);

} // namespace s7

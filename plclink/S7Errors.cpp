#include "plclink/S7Errors.h"

namespace s7 {

namespace {

struct ErrorEntry {
    int code;
    const char* text;
};

constexpr ErrorEntry kTexts[] = {
    {kOk, "OK"},
    {errTcpAddress, "TCP : invalid IPv4 address"},
    {errTcpSocket, "TCP : socket error"},
    {errTcpConnectRefused, "TCP : connection refused"},
    {errTcpConnectTimeout, "TCP : connection timed out"},
    {errTcpSendFailed, "TCP : data send failed"},
    {errTcpReceiveTimeout, "TCP : reply timed out"},
    {errTcpConnectionClosed, "TCP : connection closed by the peer"},
    {errTcpCancelled, "TCP : operation cancelled"},
    {errIsoBadTpkt, "ISO : invalid TPKT header"},
    {errIsoBadLength, "ISO : invalid telegram length"},
    {errIsoBadPduType, "ISO : unexpected COTP PDU type"},
    {errIsoConnectRefused, "ISO : connection refused by the peer"},
    {errIsoTooLarge, "ISO : telegram larger than the negotiated PDU"},
    {errS7BadProtocolId, "S7 : invalid protocol id"},
    {errS7UnexpectedReply, "S7 : reply does not match the request"},
    {errS7HeaderError, "S7 : request refused by the CPU"},
    {errS7ItemError, "S7 : item refused by the CPU"},
    {errS7BadDataLength, "S7 : reply data length does not match"},
    {errS7PduNegotiation, "S7 : PDU negotiation failed"},
    {errS7InvalidParameter, "S7 : invalid parameter"},
    {errS7NotConnected, "S7 : client not connected"},
    {errS7SzlError, "S7 : system state list not available"},
};

} // namespace

CString ErrorText(int code)
{
    for (const ErrorEntry& entry : kTexts) {
        if (entry.code == code)
            return entry.text;
    }
    CString text;
    text.Format("Unknown error (0x%04X)", static_cast<unsigned>(code));
    return text;
}

bool BreaksConnection(int code)
{
    return code != kOk && code != errS7InvalidParameter && code != errS7HeaderError && code != errS7ItemError &&
           code != errS7SzlError;
}

} // namespace s7

/*
 * Maps the client's result codes to an English text and a Chinese reason, both from one table, and
 * decides which codes cost the connection. ErrorText and ErrorReason share EntryText and differ in
 * the member they pick and the format for a code without an entry.
 */
#include "plclink/S7Errors.h"

namespace s7 {

namespace {

struct ErrorEntry {
    int code;
    const char* text;
    // What happened, in the words the workbench speaks to its user.
    const char* reason;
};

// Has an entry for every value of s7::Error; a new code needs one here, or both lookups report it
// as unknown.
constexpr ErrorEntry kTexts[] = {
    {kOk, "OK", "正常"},
    {errTcpAddress, "TCP : invalid IPv4 address", "IP地址无效"},
    {errTcpSocket, "TCP : socket error", "网络套接字出错"},
    {errTcpConnectRefused, "TCP : connection refused", "PLC拒绝连接"},
    {errTcpConnectTimeout, "TCP : connection timed out", "连接超时"},
    {errTcpSendFailed, "TCP : data send failed", "数据发送失败"},
    {errTcpReceiveTimeout, "TCP : reply timed out", "PLC应答超时"},
    {errTcpConnectionClosed, "TCP : connection closed by the peer", "PLC关闭了连接"},
    {errTcpCancelled, "TCP : operation cancelled", "操作已取消"},
    {errIsoBadTpkt, "ISO : invalid TPKT header", "PLC应答的报文头无效"},
    {errIsoBadLength, "ISO : invalid telegram length", "PLC应答的报文长度无效"},
    {errIsoBadPduType, "ISO : unexpected COTP PDU type", "PLC应答的报文类型不符"},
    {errIsoConnectRefused, "ISO : connection refused by the peer", "PLC拒绝了ISO连接"},
    {errIsoTooLarge, "ISO : telegram larger than the negotiated PDU", "PLC应答的报文超过协商的PDU长度"},
    {errS7BadProtocolId, "S7 : invalid protocol id", "PLC应答的协议标识无效"},
    {errS7UnexpectedReply, "S7 : reply does not match the request", "PLC应答与请求不符"},
    {errS7HeaderError, "S7 : request refused by the CPU", "CPU拒绝了请求"},
    {errS7ItemError, "S7 : item refused by the CPU", "CPU拒绝了数据项"},
    {errS7BadDataLength, "S7 : reply data length does not match", "PLC应答的数据长度不符"},
    {errS7PduNegotiation, "S7 : PDU negotiation failed", "PDU协商失败"},
    {errS7InvalidParameter, "S7 : invalid parameter", "参数无效"},
    {errS7NotConnected, "S7 : client not connected", "未连接"},
    {errS7SzlError, "S7 : system state list not available", "系统状态列表不可用"},
};

// The entry's text of the code, or the unknown code in that format.
CString EntryText(int code, const char* ErrorEntry::*field, const char* unknownFormat)
{
    for (const ErrorEntry& entry : kTexts) {
        if (entry.code == code)
            return entry.*field;
    }
    CString text;
    // Pads to four hex digits: a code of 0x42 reads 0x0042.
    text.Format(unknownFormat, static_cast<unsigned>(code));
    return text;
}

} // namespace

CString ErrorText(int code)
{
    return EntryText(code, &ErrorEntry::text, "Unknown error (0x%04X)");
}

CString ErrorReason(int code)
{
    return EntryText(code, &ErrorEntry::reason, "未知错误（0x%04X）");
}

// Names the codes that keep the connection, so a newly added code breaks it until it is listed
// here. Replies that do not fit, such as errS7UnexpectedReply or errS7BadDataLength, count as
// breaking, since request and reply may no longer be in step.
bool BreaksConnection(int code)
{
    return code != kOk && code != errS7InvalidParameter && code != errS7HeaderError && code != errS7ItemError &&
           code != errS7SzlError;
}

} // namespace s7

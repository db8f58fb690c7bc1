/*
 * Runs S7 operations over one TCP channel, one request and reply at a time. ConnectTo opens the
 * channel, makes the ISO connection and negotiates the PDU length; reads, writes and the
 * identification need that done first. They build a telegram, pass it through Exchange and give
 * the gathered payload to the matching parser. Exchange and the parsers return bare codes, which
 * Fail or Succeed turn into the last error and, where needed, a closed connection. The negotiated
 * PDU sets both the chunk size of requests and the longest reply accepted.
 */
#include "plclink/S7Client.h"

#include "plclink/S7Errors.h"

#include <algorithm>

using namespace s7;

namespace {

// Measures one public operation into the client's execution time.
class ExecTimer {
public:
    // Holds a reference to the client's field and writes it in the destructor, so early error
    // returns are timed as well.
    explicit ExecTimer(int& milliseconds) : m_milliseconds(milliseconds), m_started(std::chrono::steady_clock::now()) {}
    ~ExecTimer()
    {
        m_milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - m_started)
                                              .count());
    }

private:
    int& m_milliseconds;
    std::chrono::steady_clock::time_point m_started;
};

constexpr std::size_t kMinDataTelegram = kTpktHeaderSize + kCotpDataHeaderSize;
// Length indicator and the fixed part of a connection confirm.
constexpr std::size_t kMinConnectionConfirm = kTpktHeaderSize + 7;
// The length indicator is one byte, so at most 255 bytes follow it: 4 + 1 + 255 = 260.
constexpr std::size_t kMaxConnectionConfirm = kTpktHeaderSize + 1 + 255;

} // namespace

CS7Client::CS7Client(const S7ClientOptions& options) : m_options(options) {}

int CS7Client::SetConnectionType(int type)
{
    if (type < kConnectionPG || type > kConnectionS7Basic)
        return errS7InvalidParameter;
    m_connectionType = type;
    return kOk;
}

int CS7Client::CheckConnection()
{
    if (!m_connected || !m_channel.IsPeerClosed())
        return kOk;
    return Fail(errTcpConnectionClosed);
}

int CS7Client::Fail(int code, const Bytes& payload)
{
    m_lastError = code;
    // Just these two codes come with a reply whose refusal can be read; for others an older detail
    // is cleared.
    m_lastDetail = code == errS7HeaderError || code == errS7ItemError ? RefusalDetail(payload) : std::string();
    if (BreaksConnection(code)) {
        m_channel.Close();
        m_connected = false;
    }
    return code;
}

int CS7Client::Succeed()
{
    m_lastError = kOk;
    m_lastDetail.clear();
    return kOk;
}

CString CS7Client::LastErrorText() const
{
    CString text = ErrorText(m_lastError);
    if (!m_lastDetail.empty())
        text += CString(" (" + m_lastDetail + ")");
    return text;
}

CString CS7Client::LastErrorReason() const
{
    return ErrorReason(m_lastError);
}

int CS7Client::ConnectTo(const CString& address, int rack, int slot)
{
    ExecTimer timer(m_execTime);
    if (m_connected)
        Disconnect();
    if (rack < 0 || rack > 7 || slot < 0 || slot > 31)
        return Fail(errS7InvalidParameter);
    if (const int error = m_channel.Connect(address.str(), m_options.port, m_options.connectTimeout))
        return Fail(error);
    if (const int error = ConnectIso(RemoteTsap(m_connectionType, rack, slot), Clock::now() + m_options.replyTimeout))
        return Fail(error);
    // SetupCommunication has already called Fail with the reply; a second call without it would
    // wipe the detail.
    if (const int error = SetupCommunication())
        return error;
    m_connected = true;
    return Succeed();
}

// One deadline covers the send and both receives, so a slow peer cannot gain time by sending in
// pieces.
int CS7Client::ConnectIso(WORD remoteTsap, Clock::time_point deadline)
{
    const Bytes request = BuildConnectionRequest(kLocalTsap, remoteTsap);
    if (const int error = m_channel.Send(request.data(), request.size(), deadline))
        return error;
    BYTE header[kTpktHeaderSize];
    if (const int error = m_channel.Receive(header, sizeof header, deadline))
        return error;
    std::size_t length = 0;
    if (const int error = ParseTpktHeader(header, kMinConnectionConfirm, kMaxConnectionConfirm, length))
        return error;
    // The length counts the 4 header bytes already read; the minimum checked above keeps this
    // difference from wrapping around.
    Bytes cotp(length - kTpktHeaderSize);
    if (const int error = m_channel.Receive(cotp.data(), cotp.size(), deadline))
        return error;
    return ParseConnectionConfirm(cotp);
}

int CS7Client::SetupCommunication()
{
    // Until the peer answers, a reply may be as long as the PDU asked for.
    m_negotiatedPdu = m_options.requestedPdu;
    const WORD reference = NextReference();
    Bytes payload;
    int error = Exchange(BuildSetupCommunication(reference, m_options.requestedPdu), payload);
    if (!error)
        error = ParseSetupReply(payload, reference, m_negotiatedPdu);
    if (error) {
        m_negotiatedPdu = 0;
        // A half-made connection is never kept.
        Fail(error, payload);
        // Fail leaves the channel open on errS7HeaderError, so it is closed here whatever the code
        // was.
        m_channel.Close();
        return error;
    }
    return kOk;
}

// Gathers fragments until one carries the end mark, all within one reply time-out. The PDU limit
// holds for a single telegram and again for the sum, so with 480 a telegram may have 4 + 3 + 480 =
// 487 bytes. Errors go back unrecorded; the caller passes them to Fail together with the payload.
int CS7Client::Exchange(const Bytes& request, Bytes& payload)
{
    const Clock::time_point deadline = Clock::now() + m_options.replyTimeout;
    payload.clear();
    if (const int error = m_channel.Send(request.data(), request.size(), deadline))
        return error;
    const std::size_t maxPayload = static_cast<std::size_t>(m_negotiatedPdu);
    Bytes telegram;
    for (bool last = false; !last;) {
        BYTE header[kTpktHeaderSize];
        if (const int error = m_channel.Receive(header, sizeof header, deadline))
            return error;
        std::size_t length = 0;
        if (const int error = ParseTpktHeader(header, kMinDataTelegram, kMinDataTelegram + maxPayload, length))
            return error;
        telegram.resize(length - kTpktHeaderSize);
        if (const int error = m_channel.Receive(telegram.data(), telegram.size(), deadline))
            return error;
        std::span<const BYTE> fragment;
        if (const int error = ParseDataTelegram(telegram, fragment, last))
            return error;
        if (payload.size() + fragment.size() > maxPayload)
            return errIsoTooLarge;
        // The fragment points into telegram, which the next round overwrites, so its bytes are
        // copied now.
        payload.insert(payload.end(), fragment.begin(), fragment.end());
    }
    return kOk;
}

int CS7Client::Disconnect()
{
    m_channel.Close();
    m_connected = false;
    m_negotiatedPdu = 0;
    return kOk;
}

int CS7Client::CheckRange(int db, int start, int size) const
{
    if (!m_connected)
        return errS7NotConnected;
    // Subtracting the size from the limit instead of adding it to start avoids integer overflow;
    // the earlier tests have made sure that size is not negative.
    if (db < 1 || db > 0xFFFF || start < 0 || size < 0 || start > kMaxByteAddress - size)
        return errS7InvalidParameter;
    return kOk;
}

int CS7Client::DBRead(int db, int start, int size, BYTE* buffer)
{
    ExecTimer timer(m_execTime);
    if (const int error = CheckRange(db, start, size))
        return Fail(error);
    const int chunk = ReadChunkSize(m_negotiatedPdu);
    // Splits the range: with a chunk of 200, a size of 450 goes out as 200, 200 and 50. A failure
    // in a later chunk leaves the earlier bytes in the buffer.
    for (int done = 0; done < size;) {
        const int count = std::min(chunk, size - done);
        const WORD reference = NextReference();
        Bytes payload;
        int error = Exchange(BuildReadRequest(reference, db, start + done, count), payload);
        if (!error)
            error = ParseReadReply(payload, reference, std::span<BYTE>(buffer + done, static_cast<std::size_t>(count)));
        if (error)
            return Fail(error, payload);
        done += count;
    }
    return Succeed();
}

int CS7Client::DBWrite(int db, int start, int size, const BYTE* buffer)
{
    ExecTimer timer(m_execTime);
    if (const int error = CheckRange(db, start, size))
        return Fail(error);
    const int chunk = WriteChunkSize(m_negotiatedPdu);
    for (int done = 0; done < size;) {
        const int count = std::min(chunk, size - done);
        const WORD reference = NextReference();
        Bytes payload;
        int error = Exchange(
            BuildWriteRequest(reference, db, start + done, std::span<const BYTE>(buffer + done, static_cast<std::size_t>(count))),
            payload);
        if (!error)
            error = ParseWriteReply(payload, reference);
        // Chunks written before the failure stay written in the PLC; nothing is rolled back.
        if (error)
            return Fail(error, payload);
        done += count;
    }
    return Succeed();
}

int CS7Client::GetPduLength(int& requested, int& negotiated) const
{
    // Returns without Fail, so the last error and both outputs stay as they were.
    if (!m_connected)
        return errS7NotConnected;
    requested = m_options.requestedPdu;
    negotiated = m_negotiatedPdu;
    return kOk;
}

int CS7Client::GetExecTime(int& milliseconds) const
{
    milliseconds = m_execTime;
    return kOk;
}

int CS7Client::GetOrderCode(OrderCode& orderCode)
{
    ExecTimer timer(m_execTime);
    if (!m_connected)
        return Fail(errS7NotConnected);
    const WORD reference = NextReference();
    Bytes payload;
    int error = Exchange(BuildSzlRequest(reference, kSzlModuleIdentification, 0x0000), payload);
    if (!error)
        error = ParseOrderCodeReply(payload, reference, orderCode);
    if (error)
        return Fail(error, payload);
    return Succeed();
}

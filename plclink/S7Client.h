#pragma once

// Our S7 client over ISO-on-TCP: connects to a CPU by address, rack and slot
// with the TSAPs of a connection type, negotiates the PDU, reads and writes
// data-block ranges (split to the PDU), reads the module identification and
// tells how long the last operation took. Every call returns an s7::Error
// code (0 on success) and never waits longer than the connect or reply
// time-out for one telegram. One thread uses a client at a time; Cancel may
// come from any thread.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "plclink/S7Protocol.h"
#include "plclink/TcpChannel.h"

#include <chrono>

struct S7ClientOptions {
    unsigned short port = 102;
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds replyTimeout{2000};
    int requestedPdu = 480;
};

class CS7Client {
public:
    static constexpr int kConnectionPG = 1;
    static constexpr int kConnectionOP = 2;
    static constexpr int kConnectionS7Basic = 3;

    explicit CS7Client(const S7ClientOptions& options = {});

    // 1 PG (the default), 2 OP, 3 S7 basic; applies to the next connect.
    int SetConnectionType(int type);
    // Rack 0..7, slot 0..31.
    int ConnectTo(const CString& address, int rack, int slot);
    int Disconnect();
    bool IsConnected() const { return m_connected; }
    // Looks, without waiting, whether the PLC closed or reset the
    // connection: then the connection is dropped and the result is
    // errTcpConnectionClosed; otherwise (or while not connected) 0.
    int CheckConnection();

    // A size of 0 sends nothing and succeeds.
    int DBRead(int db, int start, int size, BYTE* buffer);
    int DBWrite(int db, int start, int size, const BYTE* buffer);

    int GetPduLength(int& requested, int& negotiated) const;
    // Milliseconds the last connect, read, write or identification took.
    int GetExecTime(int& milliseconds) const;
    int GetOrderCode(s7::OrderCode& orderCode);

    // Ends the operation in progress and every later one (errTcpCancelled).
    void Cancel() { m_channel.Cancel(); }

    // The text of the last failure, with what the peer answered when it
    // refused a request.
    CString LastErrorText() const;
    // What the last failure says happened, in the user's words.
    CString LastErrorReason() const;

private:
    using Clock = std::chrono::steady_clock;

    int ConnectIso(WORD remoteTsap, Clock::time_point deadline);
    int SetupCommunication();
    // Sends a request and gathers the S7 payload of its reply.
    int Exchange(const s7::Bytes& request, s7::Bytes& payload);
    int CheckRange(int db, int start, int size) const;
    // Keeps the code and the reply's detail; drops a broken connection.
    int Fail(int code, const s7::Bytes& payload = {});
    int Succeed();
    WORD NextReference() { return ++m_reference; }

    S7ClientOptions m_options;
    CTcpChannel m_channel;
    int m_connectionType = kConnectionPG;
    bool m_connected = false;
    int m_negotiatedPdu = 0;
    WORD m_reference = 0;
    int m_execTime = 0;
    int m_lastError = 0;
    std::string m_lastDetail;
};

#pragma once

// One TCP connection of the S7 client: connect with a time-out, send whole
// buffers, receive exactly n bytes before a deadline. Any other thread may
// cancel the channel: the operation in progress and every later one return
// at once. Otherwise the channel is used by one thread at a time.

#include "platform/afx/AfxTypes.h"

#include <chrono>
#include <cstddef>
#include <string>

class CTcpChannel {
public:
    using Clock = std::chrono::steady_clock;

    CTcpChannel();
    ~CTcpChannel();
    CTcpChannel(const CTcpChannel&) = delete;
    CTcpChannel& operator=(const CTcpChannel&) = delete;

    // s7::Error codes. The address is dotted-decimal IPv4.
    int Connect(const std::string& address, unsigned short port, std::chrono::milliseconds timeout);
    void Close();
    bool IsOpen() const { return m_socket >= 0; }

    // True when the peer closed or reset the connection; looks without
    // waiting and takes nothing from the socket.
    bool IsPeerClosed() const;

    int Send(const BYTE* data, std::size_t size, Clock::time_point deadline);
    int Receive(BYTE* data, std::size_t size, Clock::time_point deadline);

    // Thread-safe and final: the operation in progress and every later one
    // return errTcpCancelled.
    void Cancel();

private:
    // Waits until the socket is ready for events or the deadline passes.
    int WaitFor(short events, Clock::time_point deadline, int timeoutError);

    int m_socket = -1;
    // An eventfd written by Cancel.
    int m_cancel = -1;
};

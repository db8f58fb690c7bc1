/*
 * Drives one non-blocking IPv4 socket through calls that return when done, failed or out of time.
 * Connect, Send and Receive leave the waiting to WaitFor, which polls the socket together with an
 * eventfd. Cancel writes to that eventfd and nothing here reads it back, so it stays readable and
 * ends later waits too, even after a new Connect. A failed Send or Receive leaves the socket open;
 * closing it is up to the caller.
 */
#include "plclink/TcpChannel.h"

#include "plclink/S7Errors.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

using namespace s7;

CTcpChannel::CTcpChannel() : m_cancel(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CTcpChannel::~CTcpChannel()
{
    Close();
    if (m_cancel >= 0)
        ::close(m_cancel);
}

void CTcpChannel::Close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void CTcpChannel::Cancel()
{
    const std::uint64_t one = 1;
    if (m_cancel < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(m_cancel, &one, sizeof one);
}

bool CTcpChannel::IsPeerClosed() const
{
    if (m_socket < 0)
        return true;
    pollfd fd{m_socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&fd, 1, 0) <= 0)
        return false;
    if ((fd.revents & (POLLERR | POLLHUP | POLLRDHUP)) != 0)
        return true;
    // Readable can mean data or an orderly shutdown; a peeked length of 0 is the shutdown.
    BYTE next = 0;
    return ::recv(m_socket, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

int CTcpChannel::WaitFor(short events, Clock::time_point deadline, int timeoutError)
{
    for (;;) {
        // Less than a whole millisecond truncates to 0 and counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return timeoutError;
        pollfd fds[2] = {{m_socket, events, 0}, {m_cancel, POLLIN, 0}};
        // Capped so the count fits poll's int. A poll that runs out sets no revents and the loop
        // goes on: 150 s become waits of 60, 60 and 30 s.
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return errTcpSocket;
        // Looked at before the socket, so a peer that keeps sending cannot hold off a
        // cancellation.
        if (fds[1].revents != 0)
            return errTcpCancelled;
        if (fds[0].revents != 0)
            return kOk;
    }
}

int CTcpChannel::Connect(const std::string& address, unsigned short port, std::chrono::milliseconds timeout)
{
    Close();
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
        return errTcpAddress;
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return errTcpSocket;
    const int on = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 && errno != EINPROGRESS) {
        // Read errno before Close, whose system call may overwrite it.
        const int error = errno == ECONNREFUSED ? errTcpConnectRefused : errTcpSocket;
        Close();
        return error;
    }
    if (const int error = WaitFor(POLLOUT, Clock::now() + timeout, errTcpConnectTimeout)) {
        Close();
        return error;
    }
    // POLLOUT only says that the attempt has ended; SO_ERROR tells whether it succeeded.
    int socketError = 0;
    socklen_t length = sizeof socketError;
    ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (socketError != 0) {
        Close();
        return socketError == ECONNREFUSED ? errTcpConnectRefused : errTcpSocket;
    }
    return kOk;
}

int CTcpChannel::Send(const BYTE* data, std::size_t size, Clock::time_point deadline)
{
    if (m_socket < 0)
        return errS7NotConnected;
    std::size_t sent = 0;
    while (sent < size) {
        if (const int error = WaitFor(POLLOUT, deadline, errTcpSendFailed))
            return error;
        // May take only part of the buffer, hence the loop. MSG_NOSIGNAL turns a broken connection
        // into an error instead of a SIGPIPE that would end the process.
        const ssize_t count = ::send(m_socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count <= 0)
            return errTcpSendFailed;
        sent += static_cast<std::size_t>(count);
    }
    return kOk;
}

int CTcpChannel::Receive(BYTE* data, std::size_t size, Clock::time_point deadline)
{
    if (m_socket < 0)
        return errS7NotConnected;
    std::size_t received = 0;
    while (received < size) {
        if (const int error = WaitFor(POLLIN, deadline, errTcpReceiveTimeout))
            return error;
        const ssize_t count = ::recv(m_socket, data + received, size - received, 0);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count < 0)
            return errTcpSocket;
        if (count == 0)
            return errTcpConnectionClosed;
        received += static_cast<std::size_t>(count);
    }
    return kOk;
}

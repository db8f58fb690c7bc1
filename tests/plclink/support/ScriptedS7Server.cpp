/*
 * Plays the PLC side of an S7 connection with replies built by hand, so that tests can decide what
 * the client receives. An acceptor thread takes connections and gives each one a thread that runs
 * the script with a ScriptedConnection and the connection's index. Scripts usually begin with
 * AcceptSession and then receive requests and send replies built by WriteReply or ReadReply, both
 * of which rely on AckData. All waiting is done in short slices that look at the shared m_stopping
 * flag, which is how the destructor can join every thread.
 */
#include "tests/plclink/support/ScriptedS7Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Longest time a waiting loop takes to notice that the server is stopping.
constexpr int kPollMs = 20;
// Offset of the S7 header in a data telegram.
constexpr std::size_t kPayload = s7::kTpktHeaderSize + s7::kCotpDataHeaderSize;

// Overwrites two existing bytes, high byte first: 480 is stored as 0x01, 0xE0.
void PutWord(s7::Bytes& out, std::size_t at, unsigned value)
{
    out[at] = static_cast<BYTE>(value >> 8);
    out[at + 1] = static_cast<BYTE>(value);
}

// An acknowledgement with data: header with the request's reference, the
// parameter and data parts, wrapped in TPKT and COTP.
s7::Bytes AckData(const s7::Bytes& request, const s7::Bytes& parameter, const s7::Bytes& data)
{
    // Four bytes of TPKT, three of COTP and a 12-byte S7 header. The reference and the lengths are
    // patched in below; the error class and code at the end stay zero, meaning no error.
    s7::Bytes telegram = {3, 0, 0, 0, 2, 0xF0, 0x80, 0x32, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The client matches replies to requests by this reference. A request too short to hold one
    // gets reference 0.
    if (request.size() >= kPayload + 6) {
        telegram[kPayload + 4] = request[kPayload + 4];
        telegram[kPayload + 5] = request[kPayload + 5];
    }
    PutWord(telegram, kPayload + 6, static_cast<unsigned>(parameter.size()));
    PutWord(telegram, kPayload + 8, static_cast<unsigned>(data.size()));
    telegram.insert(telegram.end(), parameter.begin(), parameter.end());
    telegram.insert(telegram.end(), data.begin(), data.end());
    // Must come after both inserts, since the length covers the whole telegram: a write reply has
    // 19 + 2 + 1 = 22 bytes.
    PutWord(telegram, 2, static_cast<unsigned>(telegram.size()));
    return telegram;
}

// The function code is the first parameter byte, right behind the job header; 0 stands for a
// telegram too short to have one.
BYTE FunctionOf(const s7::Bytes& request)
{
    return request.size() > kPayload + s7::kJobHeaderSize ? request[kPayload + s7::kJobHeaderSize] : 0;
}

} // namespace

bool ScriptedConnection::ReceiveExactly(BYTE* data, std::size_t size)
{
    std::size_t received = 0;
    while (received < size) {
        if (m_stopping)
            return false;
        pollfd ready{m_socket, POLLIN, 0};
        if (::poll(&ready, 1, kPollMs) <= 0)
            continue;
        // TCP may deliver a telegram in pieces, so the loop goes on until size bytes have arrived.
        // A result of 0 means that the client closed the connection.
        const ssize_t count = ::recv(m_socket, data + received, size - received, 0);
        if (count <= 0)
            return false;
        received += static_cast<std::size_t>(count);
    }
    return true;
}

s7::Bytes ScriptedConnection::ReceiveTelegram()
{
    s7::Bytes telegram(s7::kTpktHeaderSize);
    if (!ReceiveExactly(telegram.data(), telegram.size()))
        return {};
    const std::size_t length = (telegram[2] << 8) | telegram[3];
    // The length includes the four header bytes already read. A smaller value would wrap around in
    // the subtraction below, so it ends the session like a closed connection.
    if (length < s7::kTpktHeaderSize)
        return {};
    telegram.resize(length);
    if (!ReceiveExactly(telegram.data() + s7::kTpktHeaderSize, length - s7::kTpktHeaderSize))
        return {};
    return telegram;
}

void ScriptedConnection::Send(const s7::Bytes& bytes)
{
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test process. The result is dropped; a script learns of the close from its
    // next receive.
    [[maybe_unused]] const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void ScriptedConnection::HoldSilently()
{
    while (!m_stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
}

bool ScriptedConnection::AcceptSession(int pdu)
{
    if (ReceiveTelegram().empty())
        return false;
    // Connection confirm (0xD0) of 22 bytes. It is fixed: the request's contents are not examined,
    // so every client that sends a telegram is accepted.
    Send({3, 0, 0, 22, 17, 0xD0, 0, 1, 0, 1, 0, 0xC0, 1, 0x0A, 0xC1, 2, 1, 0, 0xC2, 2, 1, 2});
    const s7::Bytes setup = ReceiveTelegram();
    if (setup.empty())
        return false;
    // The negotiated PDU size is the last word of the setup parameters and has to fit 16 bits.
    Send(AckData(setup, {0xF0, 0, 0, 1, 0, 1, static_cast<BYTE>(pdu >> 8), static_cast<BYTE>(pdu)}, {}));
    return true;
}

void ScriptedConnection::ServeLikeCpu()
{
    for (s7::Bytes request = ReceiveTelegram(); !request.empty(); request = ReceiveTelegram()) {
        if (FunctionOf(request) == 0x05) {
            Send(WriteReply(request));
        } else if (request.size() >= kPayload + 18) {
            // The byte count of the requested item, high byte first; 0x00, 0x0A asks for ten
            // bytes. Writes are acknowledged but not stored, so a later read still gives zeros.
            const int size = (request[kPayload + 16] << 8) | request[kPayload + 17];
            Send(ReadReply(request, size));
        }
    }
}

s7::Bytes ScriptedConnection::WriteReply(const s7::Bytes& request, BYTE returnCode)
{
    return AckData(request, {0x05, 1}, {returnCode});
}

s7::Bytes ScriptedConnection::ReadReply(const s7::Bytes& request, int size, BYTE returnCode)
{
    // The item length is in bits: 10 bytes give 80, or 0x0050. Sizes above 8191 bytes would not
    // fit the field. The resize below appends the zero bytes, whatever the return code.
    s7::Bytes data = {returnCode, 0x04, static_cast<BYTE>((size * 8) >> 8), static_cast<BYTE>(size * 8)};
    data.resize(4 + static_cast<std::size_t>(size));
    return AckData(request, {0x04, 1}, data);
}

ScriptedS7Server::ScriptedS7Server(Script script) : m_script(std::move(script))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 8);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once. Clients may connect as soon as
    // the constructor returns, as the listen queue holds them until they are accepted.
    m_acceptor = std::thread([this] { Accept(); });
}

ScriptedS7Server::~ScriptedS7Server()
{
    m_stopping = true;
    // The acceptor goes first, so that no thread is added while the list is being joined. Sockets
    // are closed only after the scripts have ended, which keeps a descriptor from being reused
    // under a running script. A script that returns early therefore leaves its client connected to
    // a silent socket.
    m_acceptor.join();
    for (std::thread& thread : m_threads)
        thread.join();
    for (const int socket : m_sockets)
        ::close(socket);
    ::close(m_listener);
}

void ScriptedS7Server::Accept()
{
    while (!m_stopping) {
        pollfd ready{m_listener, POLLIN, 0};
        if (::poll(&ready, 1, kPollMs) <= 0)
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const int index = m_accepted++;
        std::lock_guard lock(m_mutex);
        m_sockets.push_back(socket);
        // Scripts of several connections run at the same time on the one m_script object, so state
        // they share needs its own synchronisation. Socket and index are captured by value because
        // the locals end with this round.
        m_threads.emplace_back([this, socket, index] {
            ScriptedConnection connection(socket, m_stopping);
            m_script(connection, index);
        });
    }
}

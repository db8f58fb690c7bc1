#include "tests/workbench/experiment/PlatformTestServers.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

std::string LocalAddress(int port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

// A listening socket on a free loopback port; returns the socket, sets port.
int ListenOnFreePort(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still zero, so bind lets the system choose one, and getsockname
    // must follow to learn its number.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on a loopback port");
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

CExperimentPlatformSettings TestSettings(const std::string& address)
{
    CExperimentPlatformSettings settings;
    settings.address = address;
    settings.timeouts.connect = std::chrono::seconds(2);
    settings.timeouts.whole = std::chrono::seconds(2);
    return settings;
}

// Members are initialised in the order of their declaration, so m_server has to be declared ahead
// of m_port, whose value comes from starting it.
StandinPlatform::StandinPlatform(CPlatformStandin::Options options)
    : m_server(std::move(options)), m_port(m_server.Start("127.0.0.1", 0))
{
    if (m_port < 0)
        throw std::runtime_error("the stand-in platform cannot listen");
}

std::string StandinPlatform::Address() const
{
    return LocalAddress(m_port);
}

ScriptedReplyServer::ScriptedReplyServer(int status, std::string body, std::map<std::string, std::string> headers)
    : m_server(std::make_unique<httplib::Server>())
{
    // The values are captured by copy because the handlers run after the constructor's arguments
    // are gone.
    auto reply = [status, body, headers](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        for (const auto& [name, value] : headers)
            response.set_header(name, value);
        response.set_content(body, "application/json");
    };
    m_server->Get(".*", reply);
    m_server->Post(".*", reply);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits about 5 s at most, 5000 steps of 1 ms, so that the destructor's stop() meets a running
    // server.
    for (int wait = 0; wait < 5000 && !m_server->is_running(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedReplyServer::~ScriptedReplyServer()
{
    m_server->stop();
    m_thread.join();
}

std::string ScriptedReplyServer::Address() const
{
    return LocalAddress(m_port);
}

// Nothing calls accept. The system completes connections for the listen queue by itself, so a
// client connects, sends its request and waits for an answer that never comes.
SilentServer::SilentServer() : m_socket(ListenOnFreePort(m_port))
{
}

SilentServer::~SilentServer()
{
    close(m_socket);
}

std::string SilentServer::Address() const
{
    return LocalAddress(m_port);
}

RawReplyServer::RawReplyServer(std::string bytes, Ending ending) : m_socket(ListenOnFreePort(m_port))
{
    m_thread = std::thread([this, bytes = std::move(bytes), ending] {
        for (;;) {
            const int peer = accept(m_socket, nullptr, nullptr);
            if (peer < 0)
                return; // the socket was shut down
            char request[4096];
            // Reads the request before the reply and the close. Closing with unread data would
            // make Linux send a reset, and the orderly ending would be lost.
            [[maybe_unused]] const ssize_t got = recv(peer, request, sizeof request, 0);
            [[maybe_unused]] const ssize_t sent = send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (ending == Ending::Reset) {
                // Closed at once with nothing left to send: a reset.
                const linger abort{1, 0};
                setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            }
            close(peer);
        }
    });
}

RawReplyServer::~RawReplyServer()
{
    // Makes the waiting accept fail, which ends the thread's loop. The socket is closed after the
    // join, so the thread cannot use a descriptor number that has already been given to something
    // else.
    shutdown(m_socket, SHUT_RDWR);
    m_thread.join();
    close(m_socket);
}

std::string RawReplyServer::Address() const
{
    return LocalAddress(m_port);
}

std::string DownAddress()
{
    int port = 0;
    // Opening and closing a listener yields a port that was free a moment ago and now refuses
    // connections.
    close(ListenOnFreePort(port));
    return LocalAddress(port);
}

/*
 * Runs a Node.js server as a child process and talks to it in lines of text over two pipes. Start
 * picks a free port and lets Launch spawn the peer and wait for its greeting; after that each
 * request goes through Command, which writes one line and reads one back. Failures of the pipe
 * come back as text in parentheses, which the callers turn into an empty vector, false or -1
 * because it does not match the answer they expect. Closing the peer's stdin is the normal way to
 * end it, so the descriptors and the process ID must stay in step with the child's life.
 */
#include "tests/plclink/support/S7TestPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

extern char** environ;

namespace {

constexpr const char* kPeerDir = VELMORA_S7_PEER_DIR;
// Limits the wait for a whole line, not for each read, so an answer that trickles in cannot extend
// it.
constexpr auto kReplyTimeout = std::chrono::seconds(20);

// Two lower-case digits per byte, the same alphabet that Dump accepts: {0x0A, 0xFF} gives "0aff".
std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string text;
    char digits[3];
    for (const BYTE byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

} // namespace

unsigned short FreeLoopbackPort()
{
    // The address keeps port 0, which makes the kernel choose a free port at bind; getsockname
    // then tells which one. The probe is closed before returning, so the number is a hint and not
    // a reservation.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

std::unique_ptr<S7TestPeer> S7TestPeer::Start(std::string& failure)
{
    const std::filesystem::path addon = std::filesystem::path(kPeerDir) / "node_modules/node-snap7/package.json";
    if (!std::filesystem::exists(addon)) {
        failure = "the S7 test peer is not installed: run `bash scripts/install-deps`, which runs "
                  "`npm ci` in tests/plclink/peer (needs node, npm and the node headers)";
        return nullptr;
    }
    // Another test may take the port between the probe and the peer's bind.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A failed attempt is destroyed at the end of its round, which closes its pipes and reaps
        // its process before the next port is tried. The text in failure counts only when null is
        // returned, since an earlier round may have set it.
        std::unique_ptr<S7TestPeer> peer(new S7TestPeer);
        if (peer->Launch(FreeLoopbackPort(), failure))
            return peer;
    }
    return nullptr;
}

bool S7TestPeer::Launch(unsigned short port, std::string& failure)
{
    int toPeer[2];
    int fromPeer[2];
    // Close-on-exec keeps the test's own pipe ends out of the child. If the child inherited the
    // write end of its own stdin, it would never see end of file there. The copies made by dup2
    // below do not carry the flag and survive the exec.
    if (::pipe2(toPeer, O_CLOEXEC) != 0 || ::pipe2(fromPeer, O_CLOEXEC) != 0) {
        failure = "cannot make pipes for the S7 test peer";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    const std::string script = std::string(kPeerDir) + "/peer.js";
    const std::string portText = std::to_string(port);
    char* const argv[] = {const_cast<char*>("node"), const_cast<char*>(script.c_str()),
                          const_cast<char*>(portText.c_str()), nullptr};
    const int spawned = posix_spawnp(&m_pid, "node", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toPeer[0]);
    ::close(fromPeer[1]);
    // Stored before the spawn result is looked at, so that the destructor closes both ends on the
    // failure path too.
    m_toPeer = toPeer[1];
    m_fromPeer = fromPeer[0];
    if (spawned != 0) {
        // The process ID is unspecified after a failed spawn; -1 keeps the destructor and Kill
        // from signalling or waiting for a stranger.
        m_pid = -1;
        failure = "cannot start node for the S7 test peer (is Node.js installed?)";
        return false;
    }
    // Blocks until the peer reports its port, so that no test connects too early. Any other line,
    // or the text ReadLine gives for a timeout or an ended peer, becomes part of the failure
    // message.
    const std::string greeting = ReadLine();
    if (greeting != "ready " + portText) {
        failure = "the S7 test peer did not start: " + greeting;
        return false;
    }
    m_port = port;
    return true;
}

S7TestPeer::~S7TestPeer()
{
    if (m_toPeer >= 0)
        ::close(m_toPeer);
    if (m_fromPeer >= 0)
        ::close(m_fromPeer);
    // Grants about two seconds, 100 polls of 20 ms, before SIGKILL. Each path waits for the
    // process, so no zombie is left behind.
    if (m_pid > 0) {
        // Closing its stdin ends the peer; a hung one is killed.
        for (int wait = 0; wait < 100; ++wait) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            ::usleep(20'000);
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void S7TestPeer::Kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    // The process is already reaped and its ID may be reused, so the destructor must not touch it
    // again. The pipes stay open until then.
    m_pid = -1;
}

std::string S7TestPeer::ReadLine()
{
    const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
    for (;;) {
        // One read may bring several lines or part of one. Whatever follows the newline stays in
        // m_pending for the next call, and the buffer is searched before waiting on the pipe.
        if (const auto end = m_pending.find('\n'); end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{m_fromPeer, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return "(no answer)";
        char buffer[4096];
        const ssize_t count = ::read(m_fromPeer, buffer, sizeof buffer);
        if (count <= 0)
            return "(peer ended)";
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string S7TestPeer::Command(const std::string& line)
{
    const std::string text = line + "\n";
    if (::write(m_toPeer, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return "(peer ended)";
    return ReadLine();
}

std::vector<BYTE> S7TestPeer::Dump(int db, int offset, int length)
{
    const std::string hex =
        Command("dump " + std::to_string(db) + " " + std::to_string(offset) + " " + std::to_string(length));
    std::vector<BYTE> bytes;
    // Both checks are needed: "(peer ended)" has 12 characters, just what a dump of six bytes
    // would have, and only the alphabet check rejects it. This also keeps std::stoi from throwing
    // on bad digits.
    if (hex.size() != static_cast<std::size_t>(length) * 2 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
        return bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

bool S7TestPeer::Fill(int db, int offset, const std::vector<BYTE>& bytes)
{
    return Command("fill " + std::to_string(db) + " " + std::to_string(offset) + " " + Hex(bytes)) == "ok";
}

long long S7TestPeer::BenchCycleNanoseconds(int cycles, int bytes)
{
    const std::string answer = Command("bench " + std::to_string(cycles) + " " + std::to_string(bytes));
    // The answer has to start with the word "bench"; the number begins at position 6, so "bench
    // 41500" gives 41500.
    if (answer.rfind("bench ", 0) != 0)
        return -1;
    return std::stoll(answer.substr(6));
}

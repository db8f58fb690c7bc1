#pragma once

// A TCP server on a free port of 127.0.0.1 whose connections follow a
// script: the misbehaving PLCs of the tests (silent, answering garbage or
// refusing items). Each connection runs its script on a thread of its own;
// destroying the server ends them all.

#include "plclink/S7Protocol.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ScriptedConnection {
public:
    ScriptedConnection(int socket, const std::atomic<bool>& stopping) : m_socket(socket), m_stopping(stopping) {}

    // The next whole telegram from the client; empty once the client closed
    // or the server stops.
    s7::Bytes ReceiveTelegram();
    void Send(const s7::Bytes& bytes);
    // Keeps the socket open without a word until the server stops.
    void HoldSilently();

    // Confirms the connection and answers the PDU negotiation with this PDU;
    // false when the client went away.
    bool AcceptSession(int pdu = 480);
    // Answers every read (with zeros) and write like a CPU until the client
    // closes.
    void ServeLikeCpu();

    // Replies to a request, its PDU reference copied.
    static s7::Bytes WriteReply(const s7::Bytes& request, BYTE returnCode = 0xFF);
    static s7::Bytes ReadReply(const s7::Bytes& request, int size, BYTE returnCode = 0xFF);

private:
    bool ReceiveExactly(BYTE* data, std::size_t size);

    int m_socket;
    const std::atomic<bool>& m_stopping;
};

class ScriptedS7Server {
public:
    using Script = std::function<void(ScriptedConnection& connection, int index)>;

    explicit ScriptedS7Server(Script script);
    ~ScriptedS7Server();
    ScriptedS7Server(const ScriptedS7Server&) = delete;
    ScriptedS7Server& operator=(const ScriptedS7Server&) = delete;

    unsigned short Port() const { return m_port; }
    int Connections() const { return m_accepted.load(); }

private:
    void Accept();

    Script m_script;
    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

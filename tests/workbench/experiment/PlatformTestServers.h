#pragma once

// Servers on 127.0.0.1 for the experiment-platform tests: the stand-in
// platform, a server with one scripted reply, a server that never answers,
// one that answers what is no HTTP, and the address of a port nobody
// listens on.

#include "workbench/experiment/ExperimentPlatformSettings.h"
#include "workbench/standin/PlatformStandin.h"

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// Settings for a platform at this address, with short time-outs.
CExperimentPlatformSettings TestSettings(const std::string& address);

class StandinPlatform {
public:
    explicit StandinPlatform(CPlatformStandin::Options options = {});
    std::string Address() const;
    CExperimentPlatformSettings Settings() const { return TestSettings(Address()); }
    CPlatformStandin& Server() { return m_server; }

private:
    CPlatformStandin m_server;
    int m_port;
};

// Answers every request with the same status, body and extra headers.
class ScriptedReplyServer {
public:
    ScriptedReplyServer(int status, std::string body, std::map<std::string, std::string> headers = {});
    ~ScriptedReplyServer();
    std::string Address() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port;
};

// Accepts connections and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string Address() const;

private:
    int m_socket;
    int m_port;
};

// Answers every connection with the same bytes, then closes it, or resets
// it (the client reads "Connection reset by peer").
class RawReplyServer {
public:
    enum class Ending { Close, Reset };
    explicit RawReplyServer(std::string bytes, Ending ending = Ending::Close);
    ~RawReplyServer();
    std::string Address() const;

private:
    int m_socket;
    int m_port;
    std::thread m_thread;
};

// The address of a port on which nothing listens.
std::string DownAddress();

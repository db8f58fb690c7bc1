#pragma once

// A stand-in for the experiment platform: the login, file upload and result
// pages with the replies and refusal codes the workbench understands. It
// keeps everything in memory and checks what it receives strictly, so that
// the workbench can be run and tested on a machine without the real
// platform.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

struct CStandinAccount {
    std::string userName;
    std::string password;
    std::string displayName;
};

class CPlatformStandin {
public:
    struct Options {
        std::vector<CStandinAccount> accounts{DemoAccount()};
        std::string issuerId = "100001";
        // PEM files; both set to serve HTTPS.
        std::string certificateFile;
        std::string privateKeyFile;
        // One line per request on standard output.
        bool verbose = false;
        // The first this many result records are answered with HTTP 500, as
        // a platform in trouble answers.
        int failingResultPosts = 0;
    };
    struct Upload {
        std::string fileName;
        std::string content;
    };

    // The account of the local demo ("demo", "demo123", "演示学员").
    static CStandinAccount DemoAccount();

    explicit CPlatformStandin(Options options);
    ~CPlatformStandin();
    CPlatformStandin(const CPlatformStandin&) = delete;
    CPlatformStandin& operator=(const CPlatformStandin&) = delete;

    // Listens on host:port (0 picks a free port) and serves on a thread of
    // its own. The port, or -1 when it cannot listen.
    int Start(const std::string& host, int port);
    void Stop();

    std::vector<Upload> Uploads() const;
    // The bodies of the accepted result records, as received.
    std::vector<std::string> Results() const;
    int RequestCount() const;

private:
    void HandleLogin(const httplib::Request& request, httplib::Response& response);
    void HandleUploadFile(const httplib::Request& request, httplib::Response& response);
    void HandleUploadResult(const httplib::Request& request, httplib::Response& response);
    void Log(const std::string& line) const;

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::set<std::string> m_loggedIn;
    std::vector<Upload> m_uploads;
    std::vector<std::string> m_results;
    int m_resultPosts = 0;
    int m_requests = 0;
};

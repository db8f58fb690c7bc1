// velmora-platform-standin: serves the experiment platform's pages locally
// until it is interrupted.

#include "workbench/standin/PlatformStandin.h"

#include <csignal>
#include <pthread.h>
#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void Usage()
{
    std::fprintf(stderr,
                 "usage: velmora-platform-standin [--host H] [--port N] [--port-file FILE]\n"
                 "         [--issuer-id ID] [--account USER:PASSWORD:NAME]... [--cert PEM --key PEM] [--quiet]\n"
                 "         [--failing-result-posts N]\n"
                 "Port 0 picks a free port; --port-file receives the port once it listens.\n"
                 "--failing-result-posts answers the first N result records with HTTP 500.\n"
                 "Without --account the demo account demo / demo123 is served.\n");
}

// Splits at the first two colons, so later ones stay in the display name. For ab:xyz:N:1 they are
// at 2 and 6, which gives a password of 6 - 2 - 1 = 3 characters and the name N:1. The display
// name may be empty, the user name and password may not.
bool ParseAccount(const std::string& text, CStandinAccount& account)
{
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    account = {text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    return !account.userName.empty() && !account.password.empty();
}

} // namespace

int main(int argc, char** argv)
{
    CPlatformStandin::Options options;
    options.verbose = true;
    // Emptied so that accounts from the command line replace the demo account instead of joining
    // it; the demo account is put back after the loop if none were given.
    options.accounts.clear();
    std::string host = "127.0.0.1";
    int port = 8765;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // --quiet and --help take no value, so they are handled before a missing value counts as
        // an error.
        if (option == "--quiet") {
            options.verbose = false;
            continue;
        }
        if (option == "--help") {
            Usage();
            return 0;
        }
        if (!value) {
            Usage();
            return 2;
        }
        ++i;
        CStandinAccount account;
        if (option == "--host")
            host = value;
        else if (option == "--port")
            port = std::atoi(value);
        else if (option == "--port-file")
            portFile = value;
        else if (option == "--issuer-id")
            options.issuerId = value;
        else if (option == "--cert")
            options.certificateFile = value;
        else if (option == "--key")
            options.privateKeyFile = value;
        else if (option == "--failing-result-posts")
            options.failingResultPosts = std::atoi(value);
        else if (option == "--account" && ParseAccount(value, account))
            options.accounts.push_back(account);
        else {
            Usage();
            return 2;
        }
    }
    if (options.accounts.empty())
        options.accounts.push_back(CPlatformStandin::DemoAccount());

    // Interrupts are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before Start, because new threads inherit the mask. With the signals unblocked, a
    // server thread could receive SIGINT, and its default action would end the process before Stop
    // runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CPlatformStandin standin(options);
    const int listening = standin.Start(host, port);
    if (listening < 0) {
        std::fprintf(stderr, "velmora-platform-standin: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::printf("platform stand-in: listening on %s://%s:%d\n", options.certificateFile.empty() ? "http" : "https",
                host.c_str(), listening);
    std::fflush(stdout);
    if (!portFile.empty()) {
        // Written under a temporary name and renamed when complete, so a script waiting for the
        // port file doesn't read a half-written one. The unnamed stream closes at the end of its
        // own statement, before the rename.
        const std::string temporary = portFile + ".tmp";
        std::ofstream(temporary) << listening << "\n";
        std::rename(temporary.c_str(), portFile.c_str());
    }

    int received = 0;
    // The main thread sleeps here while the server thread works. Either signal wakes it for an
    // orderly Stop and exit status 0.
    sigwait(&stopSignals, &received);
    standin.Stop();
    return 0;
}

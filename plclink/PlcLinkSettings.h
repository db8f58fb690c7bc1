#pragma once

// How the PLC link talks to its PLC, beside what the project configures: the
// TCP port, the time-outs of a connect and of a reply, how long a tick waits
// for its own exchange, and the back-off between reconnects. The program
// takes the port and the tick's wait from the environment:
//   VELMORA_PLC_PORT          TCP port of the PLC (102)
//   VELMORA_PLC_TICK_WAIT_MS  longest wait of a tick for its exchange (50)

#include "plclink/S7Client.h"

#include <chrono>

struct CPlcLinkSettings {
    unsigned short port = 102;
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds replyTimeout{2000};
    std::chrono::milliseconds tickWait{50};
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{16000};
    int requestedPdu = 480;

    // The defaults, with what the environment sets; a value that is no
    // number in range is ignored.
    static CPlcLinkSettings FromEnvironment();

    // What a client of the link (or of its connect test) is made with.
    S7ClientOptions ClientOptions() const;
};

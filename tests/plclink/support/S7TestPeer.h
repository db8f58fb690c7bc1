#pragma once

// The node-snap7 S7 server of tests/plclink/peer, started on a free port of
// 127.0.0.1 for one test: DB1 and DB2 of 1024 bytes, whose bytes the test
// reads and sets through the peer's stdin and stdout. The peer ends with
// this object (or when Kill ends it early).

#include "platform/afx/AfxTypes.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class S7TestPeer {
public:
    // The running peer, or null with why in failure (a missing install
    // says how to install it).
    static std::unique_ptr<S7TestPeer> Start(std::string& failure);
    ~S7TestPeer();
    S7TestPeer(const S7TestPeer&) = delete;
    S7TestPeer& operator=(const S7TestPeer&) = delete;

    unsigned short Port() const { return m_port; }

    // Empty when the peer did not answer with the bytes.
    std::vector<BYTE> Dump(int db, int offset, int length);
    bool Fill(int db, int offset, const std::vector<BYTE>& bytes);
    // Nanoseconds one cycle of node-snap7's own client took: write the bytes
    // to DB1, read as many from DB2.
    long long BenchCycleNanoseconds(int cycles, int bytes);

    // Ends the server at once, as a crash would.
    void Kill();

private:
    S7TestPeer() = default;
    bool Launch(unsigned short port, std::string& failure);
    std::string Command(const std::string& line);
    std::string ReadLine();

    pid_t m_pid = -1;
    int m_toPeer = -1;
    int m_fromPeer = -1;
    std::string m_pending;
    unsigned short m_port = 0;
};

// A port of 127.0.0.1 that nothing listened on a moment ago.
unsigned short FreeLoopbackPort();

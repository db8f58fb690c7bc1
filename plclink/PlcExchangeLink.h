#pragma once

// The PLC link's own I/O thread. Opened on a target, it connects (and after a
// failure reconnects with a doubling back-off) and then runs one exchange per
// cycle a tick hands it: write the to-PLC area, read the from-PLC area. A
// tick never blocks on the network: it hands over its bytes, waits at most
// the tick's wait for that cycle, and takes the newest completed read it has
// not taken yet, if that read succeeded.
//
// Between cycles the link looks after its connection, so that a PLC that
// goes away while no tick comes (the run stopped) ends the connection too.
//
// The link reports what happens in one status: each failure episode (from
// the first failure until an exchange succeeds again) gives one message
// naming the PLC and the reason, and closing an open link gives one saying
// it is disconnected.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "plclink/PlcLinkSettings.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

class CS7Client;

// The PLC and the two data-block areas one open link exchanges.
struct PlcLinkTarget {
    CString address;
    int rack = 0;
    int slot = 0;
    int connectionType = 1;
    int dbToPlc = 1;
    int startToPlc = 0;
    int dbFromPlc = 2;
    int startFromPlc = 0;
    // How messages name the PLC.
    CString description;
};

struct PlcLinkStatus {
    enum class State { Closed, Connecting, Connected, Retrying };
    State state = State::Closed;
    CString message;
    // Counts the messages, so a reader sees each new one once.
    unsigned serial = 0;
};

class CPlcExchangeLink {
public:
    explicit CPlcExchangeLink(const CPlcLinkSettings& settings);
    ~CPlcExchangeLink();
    CPlcExchangeLink(const CPlcExchangeLink&) = delete;
    CPlcExchangeLink& operator=(const CPlcExchangeLink&) = delete;

    // Starts the thread, which connects at once.
    void Open(const PlcLinkTarget& target);
    // Ends the operation in progress, disconnects and stops the thread.
    void Close();
    bool IsOpen() const { return m_thread.joinable(); }
    bool IsConnected() const;

    // One tick: the to-PLC bytes of this cycle and the size to read back.
    // Returns the newest completed read not taken before, when it succeeded.
    std::optional<std::vector<BYTE>> Exchange(std::span<const BYTE> toPlc, int readSize);

    PlcLinkStatus GetStatus() const;

private:
    struct Cycle {
        std::uint64_t number = 0;
        std::vector<BYTE> toPlc;
        int readSize = 0;
    };
    struct Result {
        std::uint64_t number = 0;
        bool succeeded = false;
        std::vector<BYTE> fromPlc;
    };

    void Run();
    bool Connect();
    // Runs cycles until one fails, the connection ends or the link closes.
    void ServeCycles();
    // The next cycle; empty when the link closes or the connection ended
    // while the link waited for it.
    std::optional<Cycle> WaitForCycle();
    // Waits out the back-off (false when the link closes meanwhile).
    bool WaitBeforeRetry();
    CString ConnectedMessage() const;
    void ReportConnected();
    // The first failure of a series is told: what happened to the
    // connection ("连接失败" or "已断开") and why.
    void ReportFailure(const CString& what, const CString& reason);
    void SetMessage(PlcLinkStatus::State state, const CString& message);

    const CPlcLinkSettings m_settings;
    PlcLinkTarget m_target;
    std::unique_ptr<CS7Client> m_client;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_cycleDone;
    bool m_stop = false;
    std::optional<Cycle> m_pending;
    std::uint64_t m_submitted = 0;
    Result m_result;
    std::uint64_t m_taken = 0;
    PlcLinkStatus m_status;
    // From a failure until an exchange succeeds again.
    bool m_failing = false;
    std::chrono::milliseconds m_backOff{0};
};

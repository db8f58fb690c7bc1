/*
 * Carries the PLC traffic on a worker thread: Run connects, ServeCycles works until a cycle fails
 * or the connection ends, and WaitBeforeRetry paces the next attempt until Close stops the loop.
 * Exchange leaves a numbered cycle in the single slot m_pending and wakes the worker through
 * m_wake; the worker answers in m_result and signals m_cycleDone. One mutex guards the slot, the
 * result and the status, and it is not held during client calls.
 */
#include "plclink/PlcExchangeLink.h"

#include "plclink/S7Client.h"
#include "plclink/S7Errors.h"

#include <algorithm>

using State = PlcLinkStatus::State;

namespace {

// How often an idle link looks whether its PLC is still there.
constexpr std::chrono::milliseconds kIdleCheck{200};

} // namespace

CPlcExchangeLink::CPlcExchangeLink(const CPlcLinkSettings& settings) : m_settings(settings) {}

CPlcExchangeLink::~CPlcExchangeLink()
{
    Close();
}

void CPlcExchangeLink::Open(const PlcLinkTarget& target)
{
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier run
    // is ended first.
    Close();
    m_client = std::make_unique<CS7Client>(m_settings.ClientOptions());
    m_target = target;
    {
        std::lock_guard lock(m_mutex);
        m_stop = false;
        m_pending.reset();
        // Cycle numbers go on across reopening. If 7 cycles were submitted before, result and
        // taken both become 7, so nothing old is returned and the next cycle is 8.
        m_result = Result{m_submitted, false, {}};
        m_taken = m_submitted;
        m_status.state = State::Connecting;
        m_failing = false;
        m_backOff = m_settings.firstRetry;
    }
    m_thread = std::thread([this] { Run(); });
}

void CPlcExchangeLink::Close()
{
    // A link that is not open returns here, so closing twice adds no second message.
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so a waiting thread cannot test the flag, miss the notify and then
        // sleep out its full wait.
        m_stop = true;
    }
    m_wake.notify_all();
    m_cycleDone.notify_all();
    // Breaks off a client call in progress, which the join would otherwise have to wait for. The
    // lock is already released, since the worker needs it to finish.
    m_client->Cancel();
    m_thread.join();
    m_client.reset();
    std::lock_guard lock(m_mutex);
    m_failing = false;
    SetMessage(State::Closed, "PLC " + m_target.description + "：已断开");
}

bool CPlcExchangeLink::IsConnected() const
{
    std::lock_guard lock(m_mutex);
    return m_status.state == State::Connected && !m_failing;
}

PlcLinkStatus CPlcExchangeLink::GetStatus() const
{
    std::lock_guard lock(m_mutex);
    return m_status;
}

std::optional<std::vector<BYTE>> CPlcExchangeLink::Exchange(std::span<const BYTE> toPlc, int readSize)
{
    if (!IsOpen())
        return std::nullopt;
    std::unique_lock lock(m_mutex);
    const std::uint64_t number = ++m_submitted;
    // Replaces a cycle the worker has not picked up yet, so a slow PLC gets the newest bytes and
    // no queue builds up.
    m_pending = Cycle{number, std::vector<BYTE>(toPlc.begin(), toPlc.end()), readSize};
    m_wake.notify_all();
    // While the link is retrying, the tick does not wait and only looks for a result left over.
    if (m_status.state == State::Connecting || m_status.state == State::Connected) {
        m_cycleDone.wait_for(lock, m_settings.tickWait, [&] { return m_stop || m_result.number >= number; });
    }
    // If tick 5 times out and its result arrives later, tick 6 can return result 5 should its own
    // not be ready. Taken is then 5, so that result is not handed out again.
    if (m_result.number <= m_taken)
        return std::nullopt;
    m_taken = m_result.number;
    if (!m_result.succeeded)
        return std::nullopt;
    return m_result.fromPlc;
}

void CPlcExchangeLink::Run()
{
    while (true) {
        if (Connect())
            ServeCycles();
        if (!WaitBeforeRetry())
            break;
    }
    m_client->Disconnect();
}

bool CPlcExchangeLink::Connect()
{
    int error = m_client->SetConnectionType(m_target.connectionType);
    if (!error)
        error = m_client->ConnectTo(m_target.address, m_target.rack, m_target.slot);
    if (error) {
        ReportFailure("连接失败", m_client->LastErrorReason());
        return false;
    }
    ReportConnected();
    return true;
}

void CPlcExchangeLink::ServeCycles()
{
    while (true) {
        std::optional<Cycle> next = WaitForCycle();
        if (!next)
            return;
        Cycle& cycle = *next;
        Result result{cycle.number, false, std::vector<BYTE>(static_cast<std::size_t>(std::max(cycle.readSize, 0)))};
        int error = m_client->DBWrite(m_target.dbToPlc, m_target.startToPlc, static_cast<int>(cycle.toPlc.size()),
                                      cycle.toPlc.data());
        if (!error)
            error = m_client->DBRead(m_target.dbFromPlc, m_target.startFromPlc, cycle.readSize, result.fromPlc.data());
        result.succeeded = error == s7::kOk;
        {
            std::lock_guard lock(m_mutex);
            m_result = std::move(result);
            if (!error && m_failing) {
                m_failing = false;
                SetMessage(State::Connected, ConnectedMessage());
            }
        }
        // Signalled after a failed cycle too, so the waiting tick returns at once.
        m_cycleDone.notify_all();
        if (error) {
            // A refused or broken exchange starts over with a new connection.
            const CString reason = m_client->LastErrorReason();
            m_client->Disconnect();
            ReportFailure("已断开", reason);
            return;
        }
    }
}

std::optional<CPlcExchangeLink::Cycle> CPlcExchangeLink::WaitForCycle()
{
    std::unique_lock lock(m_mutex);
    // Each 200 ms without a cycle leads to one connection check. The lock is dropped meanwhile so
    // that the check does not hold up Exchange or GetStatus.
    while (!m_wake.wait_for(lock, kIdleCheck, [&] { return m_stop || m_pending.has_value(); })) {
        lock.unlock();
        const int error = m_client->CheckConnection();
        if (error) {
            ReportFailure("已断开", m_client->LastErrorReason());
            return std::nullopt;
        }
        lock.lock();
    }
    if (m_stop)
        return std::nullopt;
    std::optional<Cycle> cycle = std::move(m_pending);
    // Moving out of an optional leaves it engaged; without the reset the emptied cycle would be
    // served again.
    m_pending.reset();
    return cycle;
}

bool CPlcExchangeLink::WaitBeforeRetry()
{
    std::unique_lock lock(m_mutex);
    const std::chrono::milliseconds wait = m_backOff;
    // With a first wait of 1 s and a longest of 5 s, the waits would run 1, 2, 4, 5, 5.
    m_backOff = std::min(m_backOff * 2, m_settings.longestRetry);
    return !m_wake.wait_for(lock, wait, [&] { return m_stop; });
}

CString CPlcExchangeLink::ConnectedMessage() const
{
    return "PLC " + m_target.description + "：已连接";
}

void CPlcExchangeLink::ReportConnected()
{
    std::lock_guard lock(m_mutex);
    m_backOff = m_settings.firstRetry;
    // After a failure the link counts as back only once an exchange went
    // through.
    if (m_failing)
        m_status.state = State::Connected;
    else
        SetMessage(State::Connected, ConnectedMessage());
}

void CPlcExchangeLink::ReportFailure(const CString& what, const CString& reason)
{
    std::lock_guard lock(m_mutex);
    // Close cancels the running call, so an error seen after the stop is not reported as a
    // failure.
    if (m_stop)
        return;
    // The state follows each failure, but the message is set only for the first of an episode.
    m_status.state = State::Retrying;
    if (m_failing)
        return;
    m_failing = true;
    SetMessage(State::Retrying, "PLC " + m_target.description + "：" + what + "，" + reason + "，正在重连");
}

void CPlcExchangeLink::SetMessage(State state, const CString& message)
{
    m_status.state = state;
    m_status.message = message;
    ++m_status.serial;
}

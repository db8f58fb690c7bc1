#include "platform/ui/WndTimers.h"

#include <QTimer>

CWndTimers::CWndTimers(std::function<void(UINT)> onTimer) : m_onTimer(std::move(onTimer)) {}

CWndTimers::~CWndTimers() = default;

UINT CWndTimers::Set(UINT id, UINT periodMs)
{
    std::unique_ptr<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // A timer stopped inside its own expiry stays alive until the next
        // Set or the window's end, so stopping it there is safe.
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { m_onTimer(id); });
    }
    timer->start(static_cast<int>(periodMs));
    return id;
}

bool CWndTimers::Kill(UINT id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end() || !found->second->isActive())
        return false;
    found->second->stop();
    return true;
}

bool CWndTimers::IsRunning(UINT id) const
{
    const auto found = m_timers.find(id);
    return found != m_timers.end() && found->second->isActive();
}

UINT CWndTimers::GetPeriod(UINT id) const
{
    return IsRunning(id) ? static_cast<UINT>(m_timers.at(id)->interval()) : 0;
}

#pragma once

// A node of the operation network: the module behind one shape of the rule
// diagram (a step, a gate, a synchronisation bar or a connector). Signals
// travel on the links between modules' ports; every module takes its step
// once per simulation tick.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "scoring/OperationPortList.h"

#include <functional>

class COpeartionLink;

// state values of the operation rules.
inline constexpr int kRuleWaiting = 1;
inline constexpr int kRuleInProgress = 2;
inline constexpr int kRuleComplete = 3;

class COperationBaseModule : public CObject {
public:
    // Stores nothing.
    void Serialize(CArchive& ar) override;
    // Opens the module's configuration dialog, if it has one; true when the
    // settings were changed.
    virtual bool DoConfig();
    // The per-tick step.
    virtual bool RunOnce();
    // Binds the module to the first link of each of its ports; raises
    // COperationPortError for a port it has no place for.
    virtual bool InitConnections();
    // The text the module's shape draws.
    virtual CString GetDisplayText() const;

    COperationPortList& Ports() { return m_ports; }
    const COperationPortList& Ports() const { return m_ports; }

    // 1 waiting, 2 in progress, 3 complete; used by operation rules only.
    int state = kRuleWaiting;

protected:
    // Calls bind with each port that has a link and the first of its links,
    // in port order.
    void ForEachBoundPort(const std::function<void(const OperationPort& port, COpeartionLink* link)>& bind) const;
    // The signal of a bound link, false for none.
    static bool SignalOf(const COpeartionLink* link);
    // Writes the signal when the link is bound.
    static void SetSignal(COpeartionLink* link, bool signal);

private:
    COperationPortList m_ports;
};

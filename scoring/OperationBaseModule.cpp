/*
 * Gives the network's nodes neutral defaults, with steps that report false and an empty display
 * text, and helpers that let a module work with unbound links.
 */
#include "scoring/OperationBaseModule.h"

#include "scoring/OpeartionLink.h"

void COperationBaseModule::Serialize(CArchive&) {}

bool COperationBaseModule::DoConfig()
{
    return false;
}

bool COperationBaseModule::RunOnce()
{
    return false;
}

bool COperationBaseModule::InitConnections()
{
    return false;
}

CString COperationBaseModule::GetDisplayText() const
{
    return {};
}

void COperationBaseModule::ForEachBoundPort(
    const std::function<void(const OperationPort& port, COpeartionLink* link)>& bind) const
{
    for (const OperationPort& port : m_ports.Ports()) {
        // A port without links is skipped, so bind never judges its direction or index.
        if (!port.links.empty())
            bind(port, port.links.front());
    }
}

bool COperationBaseModule::SignalOf(const COpeartionLink* link)
{
    return link && link->signal;
}

void COperationBaseModule::SetSignal(COpeartionLink* link, bool signal)
{
    if (link)
        link->signal = signal;
}

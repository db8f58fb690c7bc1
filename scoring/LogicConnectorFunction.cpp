/*
 * Carries a signal across the diagram by index instead of by a drawn link. A sink's RunOnce stores
 * the signal of its input, and a source's RunOnce finds that sink through the scoring state's
 * connectorIndex and copies the stored value to its output. A source stepped before its sink
 * therefore passes on the value of the sink's previous step. InitConnections has to bind the links
 * before either step can use them.
 */
#include "scoring/LogicConnectorFunction.h"

#include "platform/afx/Archive.h"
#include "scoring/DraskelDialogs.h"
#include "scoring/OpeartionLink.h"
#include "scoring/OperationPortError.h"
#include "scoring/ScoringState.h"

#include <algorithm>

CLogicConnectorFunction::CLogicConnectorFunction(int index, bool sink) : m_index(index), m_sink(sink) {}

void CLogicConnectorFunction::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_index << m_label;
        return;
    }
    // Both values are read into locals first, so a read that throws leaves the connector
    // unchanged.
    std::int32_t index = 0;
    CString label;
    ar >> index >> label;
    m_index = index;
    m_label = label;
}

bool CLogicConnectorFunction::DoConfig()
{
    CString label = m_label;
    if (!DraskelDialogs().EditConnectorLabel(m_index, m_sink, label))
        return false;
    m_label = label;
    return true;
}

CString CLogicConnectorFunction::GetDisplayText() const
{
    CString text;
    text.Format("%d", m_index);
    if (!m_label.IsEmpty())
        text += (m_sink ? "(TO " : "(FROM ") + m_label + ")";
    return text;
}

// The counter is raised before it is read: at 2, the new sink takes 3, and sources made next take
// 3 as well.
CLogicSinkFunction::CLogicSinkFunction() : CLogicConnectorFunction(++Scoring().sinkCounter, true)
{
    Ports().AddPort(kInputPort, 0);
}

void CLogicSinkFunction::Serialize(CArchive& ar)
{
    CLogicConnectorFunction::Serialize(ar);
    // A sink made later never repeats a stored index.
    if (ar.IsLoading())
        Scoring().sinkCounter = std::max(Scoring().sinkCounter, GetIndex());
}

bool CLogicSinkFunction::InitConnections()
{
    // Cleared first, so a port that is no longer bound does not keep its old link.
    m_input = nullptr;
    ForEachBoundPort([this](const OperationPort& port, COpeartionLink* link) {
        if (port.direction != kInputPort)
            throw COperationPortError(kUnsupportedPort);
        m_input = link;
    });
    return true;
}

bool CLogicSinkFunction::RunOnce()
{
    m_present = m_input != nullptr;
    m_received = SignalOf(m_input);
    return true;
}

CLogicSourceFunction::CLogicSourceFunction() : CLogicConnectorFunction(Scoring().sinkCounter, false)
{
    Ports().AddPort(kOutputPort, 0);
}

bool CLogicSourceFunction::InitConnections()
{
    m_output = nullptr;
    ForEachBoundPort([this](const OperationPort& port, COpeartionLink* link) {
        if (port.direction != kOutputPort)
            throw COperationPortError(kUnsupportedPort);
        m_output = link;
    });
    return true;
}

bool CLogicSourceFunction::RunOnce()
{
    // Without an output link the source counts as unpaired, whether or not a matching sink exists.
    if (!m_output) {
        m_paired = false;
        return true;
    }
    const std::map<int, CLogicSinkFunction*>& sinks = Scoring().connectorIndex;
    const auto found = sinks.find(GetIndex());
    m_paired = found != sinks.end();
    // The && keeps the end iterator from being dereferenced; an unpaired source puts false on its
    // output.
    SetSignal(m_output, m_paired && found->second->GetReceivedSignal());
    return true;
}

/*
 * Passes one input signal on to two output links at each step. InitConnections sorts the bound
 * links by direction and index, and RunOnce relies on the pointers it leaves.
 */
#include "scoring/LogicParaFunction.h"

#include "scoring/OperationPortError.h"

CLogicParaFunction::CLogicParaFunction()
{
    Ports().AddPort(kInputPort, 0);
    Ports().AddPort(kOutputPort, 0);
    Ports().AddPort(kOutputPort, 1);
}

bool CLogicParaFunction::InitConnections()
{
    // Reset before binding, so links from an earlier binding are not written to again.
    m_input = m_firstOutput = m_secondOutput = nullptr;
    ForEachBoundPort([this](const OperationPort& port, COpeartionLink* link) {
        if (port.direction == kInputPort)
            m_input = link;
        else if (port.direction != kOutputPort)
            throw COperationPortError(kUnsupportedPort);
        else if (port.index == 0)
            m_firstOutput = link;
        else if (port.index == 1)
            m_secondOutput = link;
        else
            throw COperationPortError(kUnsupportedInputPort);
    });
    return true;
}

bool CLogicParaFunction::RunOnce()
{
    // Read once, so both outputs get the same value; without an input link both become false.
    const bool signal = SignalOf(m_input);
    SetSignal(m_firstOutput, signal);
    SetSignal(m_secondOutput, signal);
    return true;
}

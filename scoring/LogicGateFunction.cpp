/*
 * Steps a two-input gate: RunOnce reads both input links, lets the derived class's Combine decide,
 * and writes the result to the output link. InitConnections must run first, because the link
 * pointers are null until it binds them.
 */
#include "scoring/LogicGateFunction.h"

#include "scoring/OperationPortError.h"

CLogicGateFunction::CLogicGateFunction()
{
    Ports().AddPort(kInputPort, 0);
    Ports().AddPort(kInputPort, 1);
    Ports().AddPort(kOutputPort, 0);
}

bool CLogicGateFunction::InitConnections()
{
    // Rebinding starts from null, so an input whose link is gone reads false.
    m_output = m_inputA = m_inputB = nullptr;
    ForEachBoundPort([this](const OperationPort& port, COpeartionLink* link) {
        if (port.direction == kOutputPort)
            m_output = link;
        else if (port.direction != kInputPort)
            throw COperationPortError(kUnsupportedPort);
        else if (port.index == 0)
            m_inputA = link;
        else if (port.index == 1)
            m_inputB = link;
        else
            throw COperationPortError(kUnsupportedInputPort);
    });
    return true;
}

bool CLogicGateFunction::RunOnce()
{
    SetSignal(m_output, Combine(SignalOf(m_inputA), SignalOf(m_inputB)));
    return true;
}

/*
 * Turns the ports of a three-input block into numbers its calculation can use. InitConnections
 * places the pipes by port number, GetInputData fills m_dInput from them in each step, and
 * GetSignedSum combines what was read last. Binding must therefore come before reading, and
 * reading before summing.
 */
#include "controllogic/SLBaseXGModule.h"

#include "controllogic/SLBasePipe.h"
#include "controllogic/SLConnectionError.h"
#include "platform/afx/Archive.h"

#include <cstdint>

namespace {

const char* const kUnsupportedGateInput = "不支持的输入连接点类型！";
const char* const kUnsupportedGatePort = "不支持的连接点类型！";

} // namespace

CSLBaseXGModule::CSLBaseXGModule() : CSLBaseModule(SL_KIND_MIDDLE) {}

bool CSLBaseXGModule::GetInputData()
{
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (const CSLBasePipe* pipe = m_pInPipe[i]) {
            // Stops at once, so the inputs can be of mixed age: with U2 invalid, U1 is already new
            // while U3 is still old. Execute then invalidates the outputs.
            if (!pipe->IsValid()) return false;
            m_dInput[i] = pipe->GetValue();
        } else {
            m_dInput[i] = m_dDefault[i];
        }
    }
    return true;
}

bool CSLBaseXGModule::InitConnections()
{
    m_pInPipe.fill(nullptr);
    m_OutputPipes.clear();
    for (const CSLPort& port : m_Ports) {
        // Also guarantees that front() below has an element, and lets an unlinked port of an
        // unknown number or direction pass.
        if (!port.HasLinks()) continue;
        if (port.m_nDirection == SL_PORT_INPUT) {
            if (port.m_nIndex < 0 || port.m_nIndex >= kInputCount) throw CSLConnectionError(kUnsupportedGateInput);
            m_pInPipe[static_cast<std::size_t>(port.m_nIndex)] = port.m_Pipes.front();
        } else if (port.m_nDirection == SL_PORT_OUTPUT) {
            m_OutputPipes.insert(m_OutputPipes.end(), port.m_Pipes.begin(), port.m_Pipes.end());
        } else {
            throw CSLConnectionError(kUnsupportedGatePort);
        }
    }
    // Undoes a Disable from an earlier run, so a derived block that disables itself must do so
    // after this call.
    m_nEnabled = 1;
    return true;
}

bool CSLBaseXGModule::IsInputReady()
{
    for (const CSLBasePipe* pipe : m_pInPipe) {
        if (pipe != nullptr && !pipe->IsMarked()) return false;
    }
    return true;
}

void CSLBaseXGModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) {
        for (std::size_t i = 0; i < kInputCount; ++i) ar << m_dInput[i] << static_cast<std::int32_t>(m_nSign[i]);
        for (const double value : m_dDefault) ar << value;
        return;
    }
    for (std::size_t i = 0; i < kInputCount; ++i) {
        std::int32_t sign = 0;
        ar >> m_dInput[i] >> sign;
        m_nSign[i] = sign;
    }
    for (double& value : m_dDefault) ar >> value;
}

double CSLBaseXGModule::GetSignedSum() const
{
    const auto term = [this](std::size_t i) { return static_cast<long double>(m_nSign[i]) * m_dInput[i]; };
    // Rounded to double only once, at the end. Where long double has a wider range, 1e308 + 1e308
    // - 1e308 passes through 2e308 and still gives 1e308; in plain double it would overflow to
    // infinity.
    return static_cast<double>((term(1) + term(0)) + term(2));
}

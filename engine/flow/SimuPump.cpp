/*
 * Models a pump whose state is brought up to date when it is queried: the pressure, blocking and
 * resistance queries each apply a pending trip before looking at the running flag. The head
 * calculation itself is the base's AddHeadTo. The inlet pressure is kept in a member, which also
 * serves a pump without points.
 */
#include "engine/flow/SimuPump.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuPump, CSimuPumpBase, 1)

namespace {

const CSimuObjectTypeRegistration kPumpRegistration(SIMUOBJECT_PUMP, SimuObjectKind::Device,
                                                    &CreateSimuObject<CSimuPump>);

} // namespace

CSimuPump::CSimuPump() : CSimuPumpBase("泵")
{
    Faults().push_back("故障停止运行");
}

CSimuPump::CSimuPump(DWORD id) : CSimuPumpBase(id, "泵")
{
    Faults().push_back("故障停止运行");
}

void CSimuPump::CreateDefaultProperty()
{
    CreateFixedHeadProperties(&m_head);
}

void CSimuPump::CreateDefaultComponent()
{
    AddPorts(0.0, 0.3, 1, 1.0, 0.8, -1);
}

void CSimuPump::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_head;
        SerializeRunning(ar);
        ar << m_inletPressure << m_outletPressure;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_head;
    SerializeRunning(ar);
    // Version 0 records hold no inlet pressure, so reading one would take the outlet pressure in
    // its place and shift everything after it.
    if (version != 0)
        ar >> m_inletPressure;
    ar >> m_outletPressure;
    LoadPropertiesAndBindToData(ar);
}

void CSimuPump::DoConfigure()
{
    const bool wasRunning = m_running;
    flow::OpenPropertyEditor(*this, nullptr);
    if (GetFaultIndex() == CannotStart && !wasRunning)
        m_running = false;
}

// While the fault lasts, a pump switched on again is stopped at its next query.
void CSimuPump::ApplyTrip()
{
    if (GetFaultIndex() == TripFault)
        m_running = false;
}

double CSimuPump::GetInletPressure()
{
    return GetConnPointsCount() == 0 ? m_inletPressure : LineInletPressure();
}

double CSimuPump::GetAdditionPressure()
{
    ApplyTrip();
    m_inletPressure = GetInletPressure();
    return AddHeadTo(m_inletPressure);
}

bool CSimuPump::IsBlocked()
{
    ApplyTrip();
    // Only the running flag counts here, so a running pump with fault "无法启动" still lets flow
    // through, and AddHeadTo gives it no head.
    if (m_running)
        return false;
    m_outletPressure = 0.0;
    return true;
}

double CSimuPump::Resistance()
{
    ApplyTrip();
    if (m_running)
        return 0.0;
    m_outletPressure = 0.0;
    return flow::kBlockedResistance;
}

CSimuPump& CSimuPump::CopyParameters(CSimuPump& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_head = source.m_head;
    return *this;
}

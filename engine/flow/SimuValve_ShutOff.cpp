/*
 * Models a valve with two states, held in m_open, which the switch property, the archive and the
 * cool-condition reset all set. Resistance follows m_open, while IsBlocked lets an active fault
 * override it. The faults never write m_open, so the requested state is back in force once the
 * fault is gone. Unlike the control valve's, the fault list does not depend on any setting and is
 * filled in both constructors.
 */
#include "engine/flow/SimuValve_ShutOff.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuValve_ShutOff, CSimuFlowElement, 0)

namespace {

const CSimuObjectTypeRegistration kValveShutOffRegistration(SIMUOBJECT_VALVE_SHUTOFF, SimuObjectKind::Device,
                                                            &CreateSimuObject<CSimuValve_ShutOff>);

} // namespace

CSimuValve_ShutOff::CSimuValve_ShutOff() : CSimuFlowElement("截止阀")
{
    ListFaults();
}

CSimuValve_ShutOff::CSimuValve_ShutOff(DWORD id) : CSimuFlowElement(id, "截止阀")
{
    ListFaults();
}

void CSimuValve_ShutOff::ListFaults()
{
    // The positions must match the Fault enum, CannotClose at 0 and CannotOpen at 1, because
    // IsBlocked switches on the index.
    Faults() = {"无法关闭", "无法打开"};
}

void CSimuValve_ShutOff::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), kKvBindIndex, "流通能力Kv",
                                                      &m_kv))
        ->SetUnitString("M3/(h*Bar)");
    AddProperty(std::make_unique<CSimuPropertyBool>(engine->GetnerateNewPropertyID(), kOpenBindIndex, "阀门开关",
                                                    &m_open))
        ->SetDataItemType(2);
}

void CSimuValve_ShutOff::CreateDefaultComponent()
{
    flow::AddDefaultPort(*this, 0.0, 0.2, 1);
    flow::AddDefaultPort(*this, 1.0, 0.2, -1);
}

void CSimuValve_ShutOff::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // The flag is stored as a single byte, and loading must read version, flag and Kv in this
        // same order and with the same types.
        ar << std::int32_t{0} << static_cast<BYTE>(m_open ? 1 : 0) << m_kv;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    BYTE open = 0;
    ar >> version >> open >> m_kv;
    // Any non-zero byte counts as open.
    m_open = open != 0;
    LoadPropertiesAndBindToData(ar);
}

void CSimuValve_ShutOff::ResetSystemCoolCondition()
{
    m_open = false;
}

double CSimuValve_ShutOff::Resistance()
{
    if (!m_open)
        return flow::kBlockedResistance;
    // Full opening and a factor of 1 leave Kv alone to decide: the default Kv of 100 gives 0.01.
    return flow::ValveResistance(1.0, 1.0, m_kv);
}

bool CSimuValve_ShutOff::IsBlocked()
{
    // A shut valve with CannotClose still reports unblocked, and an open one with CannotOpen
    // reports blocked.
    switch (GetFaultIndex()) {
    case CannotOpen:
        return true;
    case CannotClose:
        return false;
    default:
        return !m_open;
    }
}

CSimuValve_ShutOff& CSimuValve_ShutOff::CopyParameters(CSimuValve_ShutOff& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_open = source.m_open;
    m_kv = source.m_kv;
    return *this;
}

/*
 * Supplies the fixed-head pump: the one head value bound to its property is what GetHead hands
 * CSimuPumpBase for the pressure it adds. Both archive branches must keep the same field order.
 */
#include "engine/flow/SimuPumpLeft.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuPumpLeft, CSimuPumpBase, 0)

namespace {

const CSimuObjectTypeRegistration kPumpLeftRegistration(SIMUOBJECT_PUMP_LEFT, SimuObjectKind::Device,
                                                        &CreateSimuObject<CSimuPumpLeft>);

} // namespace

CSimuPumpLeft::CSimuPumpLeft() : CSimuPumpBase("泵") {}

CSimuPumpLeft::CSimuPumpLeft(DWORD id) : CSimuPumpBase(id, "泵") {}

void CSimuPumpLeft::CreateDefaultProperty()
{
    CreateFixedHeadProperties(&m_head);
}

void CSimuPumpLeft::CreateDefaultComponent()
{
    // Direction 1 marks the inlet, at the right edge (x 1.0); -1 marks the outlet, at the left.
    AddPorts(1.0, 0.3, 1, 0.0, 0.8, -1);
}

void CSimuPumpLeft::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_head;
        SerializeRunning(ar);
        ar << m_outletPressure;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_head;
    SerializeRunning(ar);
    ar >> m_outletPressure;
    LoadPropertiesAndBindToData(ar);
}

CSimuPumpLeft& CSimuPumpLeft::CopyParameters(CSimuPumpLeft& source)
{
    // Running state and outlet pressure stay the target's own, so copying a running pump does not
    // start this one.
    SetCaption(flow::CopiedCaption(source));
    m_head = source.m_head;
    return *this;
}

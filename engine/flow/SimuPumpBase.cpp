/*
 * Holds what the pumps share: the running flag, the outlet pressure shown as a read-only property,
 * and the default replies to the line. GetAdditionPressure passes the inlet pressure to AddHeadTo,
 * which both returns the added pressure and records the outlet pressure. The blocking and
 * resistance queries can reset that record to 0, so asking them is not free of side effects.
 */
#include "engine/flow/SimuPumpBase.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CSimuPumpBase, CSimuFlowElement)

CSimuPumpBase::CSimuPumpBase(DWORD id, CString caption) : CSimuFlowElement(id, std::move(caption))
{
    Faults() = {"无法启动"};
}

CSimuPumpBase::CSimuPumpBase(CString caption) : CSimuFlowElement(std::move(caption))
{
    Faults() = {"无法启动"};
}

// The property is bound to the caller's variable through the pointer, so that variable must live
// as long as the property. Without an engine there are no property IDs, and neither this property
// nor the switch and pressure ones are added.
void CSimuPumpBase::CreateFixedHeadProperties(double* head)
{
    CSimuConnDevice::CreateDefaultProperty();
    if (CBaseQuorvel* engine = GetSimuEngine())
        AddProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), kHeadBindIndex, "扬程",
                                                          head))
            ->SetUnitString("m");
    AddSwitchAndPressureProperties(kSwitchBindIndex, kPressureBindIndex);
}

void CSimuPumpBase::AddSwitchAndPressureProperties(UINT switchBindIndex, UINT pressureBindIndex)
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddProperty(std::make_unique<CSimuPropertyBool>(engine->GetnerateNewPropertyID(), switchBindIndex, "开关",
                                                    &m_running))
        ->SetDataItemType(2);
    CSimuProperty* pressure = AddProperty(
        std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), pressureBindIndex, "压力",
                                              &m_outletPressure));
    pressure->SetUnitString("Pa");
    pressure->SetReadOnly(true);
}

void CSimuPumpBase::AddPorts(double firstX, double firstZ, int firstDirection, double secondX, double secondZ,
                             int secondDirection)
{
    flow::AddDefaultPort(*this, firstX, firstZ, firstDirection);
    flow::AddDefaultPort(*this, secondX, secondZ, secondDirection);
}

void CSimuPumpBase::SerializeRunning(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_running ? 1 : 0);
        return;
    }
    BYTE running = 0;
    // Any nonzero byte reads as running.
    ar >> running;
    m_running = running != 0;
}

void CSimuPumpBase::ResetSystemCoolCondition()
{
    m_running = false;
    m_outletPressure = 0.0;
}

double CSimuPumpBase::GetInletPressure()
{
    return GetConnPointsCount() == 0 ? 0.0 : LineInletPressure();
}

// A stopped pump adds nothing and shows 0 Pa. One that cannot start but is switched on adds
// nothing and shows its inlet pressure: 101325 Pa in gives 101325 Pa out. Otherwise the head is
// converted to pascals, and a result that is not finite counts as 0, which keeps it out of the
// line's pressures.
double CSimuPumpBase::AddHeadTo(double inletPressure)
{
    if (!m_running) {
        m_outletPressure = 0.0;
        return 0.0;
    }
    if (GetFaultIndex() == CannotStart) {
        m_outletPressure = inletPressure;
        return 0.0;
    }
    const double added = flow::FiniteOr(flow::kPascalPerMetreOfHead * GetHead(), 0.0);
    m_outletPressure = inletPressure + added;
    return added;
}

double CSimuPumpBase::GetAdditionPressure()
{
    return AddHeadTo(GetInletPressure());
}

bool CSimuPumpBase::IsBlocked()
{
    // Fault "无法启动" blocks the line here even when the switch is on; CSimuPump overrides this.
    if (m_running && GetFaultIndex() != CannotStart)
        return false;
    m_outletPressure = 0.0;
    return true;
}

double CSimuPumpBase::Resistance()
{
    if (GetFaultIndex() != CannotStart)
        return m_running ? 0.0 : flow::kBlockedResistance;
    m_outletPressure = 0.0;
    return flow::kBlockedResistance;
}

/*
 * Turns a valve's opening, characteristic and Kv into a flow resistance, with the active fault
 * limiting the opening. The properties receive the addresses of the fields, and ApplyFault
 * corrects m_opening in place, so a requested opening is overwritten by the limited one.
 * m_lastOpening keeps the opening ApplyFault last accepted and is what the next request is
 * compared with. IsBlocked, GetCharacteristicFactor and, through the latter, GetCurrentKv run
 * ApplyFault first, so these queries can change the valve's state.
 */
#include "engine/flow/SimuValve.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuValve, CSimuFlowElement, 1)

namespace {

const CSimuObjectTypeRegistration kValveRegistration(SIMUOBJECT_VALVE, SimuObjectKind::Device,
                                                     &CreateSimuObject<CSimuValve>);

constexpr double kLeakFactor = 1.0 / 0.9;

} // namespace

CSimuValve::CSimuValve() : CSimuFlowElement("阀"), m_characteristic(flow::kLinearCharacteristic), m_actionForm(kManual)
{
}

CSimuValve::CSimuValve(DWORD id)
    : CSimuFlowElement(id, "阀"), m_characteristic(flow::kLinearCharacteristic), m_actionForm(kManual)
{
}

void CSimuValve::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    // Each property needs an id from the engine, so without an engine the valve gets just the base
    // class's properties.
    const auto id = [engine] { return engine->GetnerateNewPropertyID(); };
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), kKvBindIndex, "流通能力Kv", &m_kv))
        ->SetUnitString("M3/(h*Bar)");
    AddProperty(std::make_unique<CSimuPropertyComboBox>(
        id(), kCharacteristicBindIndex, "阀门特性", &m_characteristic,
        std::vector<CString>{flow::kLinearCharacteristic, flow::kQuickOpeningCharacteristic,
                             flow::kEqualPercentageCharacteristic, flow::kParabolicCharacteristic}));
    AddProperty(std::make_unique<CSimuPropertyComboBox>(id(), kActionFormBindIndex, "作用形式", &m_actionForm,
                                                        std::vector<CString>{kAirToOpen, kAirToClose, kManual}));
    AddProperty(std::make_unique<CSimuPropertyPercent>(id(), kOpeningBindIndex, "阀门开度", &m_opening))
        ->SetDataItemType(2);
}

void CSimuValve::CreateDefaultComponent()
{
    flow::AddDefaultPort(*this, 0.0, 0.2, 1);
    flow::AddDefaultPort(*this, 1.0, 0.2, -1);
}

void CSimuValve::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_characteristic << m_opening << m_kv << m_actionForm;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // The type of the next field depends on the version: a string, or a double in version 0. The
    // old number must still be read, or the opening and Kv after it would be taken from the wrong
    // bytes.
    if (version != 0) {
        ar >> m_characteristic;
    } else {
        double oldCharacteristic = 0.0;
        ar >> oldCharacteristic;
        m_characteristic = flow::kLinearCharacteristic;
    }
    ar >> m_opening >> m_kv;
    // The loaded opening becomes the fault reference: a valve saved at 0.6 and then stuck holds
    // 0.6, not the initial 0.
    m_lastOpening = m_opening;
    if (version != 0)
        ar >> m_actionForm;
    // A version-0 record also lists the old numeric characteristic (bind
    // index 3); no property of the valve takes it, so it is read and dropped.
    LoadPropertiesAndBindToData(ar);
    // Has to follow the reading of the action form, which decides whether there are faults to
    // list.
    BuildFaultList();
}

void CSimuValve::DoConfigure()
{
    flow::OpenPropertyEditor(*this, nullptr);
    // The editor may have changed both opening and action form, so the opening is limited again
    // and the list rebuilt from the new form.
    ApplyFault();
    BuildFaultList();
}

void CSimuValve::ResetSystemCoolCondition()
{
    // m_lastOpening is left alone, so with CannotClose active the next ApplyFault raises the
    // opening back to it.
    m_opening = 0.0;
}

double CSimuValve::Resistance()
{
    if (std::fabs(m_opening) < flow::kZero || std::fabs(m_kv) < flow::kZero)
        return flow::kBlockedResistance;
    // The fault may move the opening: take the factor first.
    const double factor = GetCharacteristicFactor();
    return flow::ValveResistance(m_opening, factor, m_kv);
}

bool CSimuValve::IsBlocked()
{
    ApplyFault();
    return std::fabs(m_opening) < flow::kZero;
}

double CSimuValve::GetResistanceFactor(FLOWDIRECTION direction)
{
    return GetFaultIndex() == Leak && direction == FLOWDIRECTION_LINE ? kLeakFactor : 1.0;
}

CSimuValve& CSimuValve::CopyParameters(CSimuValve& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_kv = source.m_kv;
    m_opening = source.m_opening;
    m_characteristic = source.m_characteristic;
    return *this;
}

double CSimuValve::GetCurrentKv()
{
    // A factor of 0.5 with a Kv of 100 gives 50.
    return GetCharacteristicFactor() * m_kv;
}

double CSimuValve::GetCharacteristicFactor()
{
    ApplyFault();
    return flow::ValveCharacteristicFactor(m_characteristic, m_opening);
}

void CSimuValve::ApplyFault()
{
    double& x = m_opening;
    // Leak takes the default branch: it leaves the opening alone and acts through
    // GetResistanceFactor. Without a limiting fault each call just records the opening, which
    // gives a later fault its starting point.
    switch (GetFaultIndex()) {
    case CannotClose:
        // The opening can rise but not fall. From a last opening of 0.4, a request for 0.2 gives
        // 0.4; a request for 0.7 is accepted and becomes the new lower limit.
        if (x > 1.0)
            x = 1.0;
        else if (x < m_lastOpening)
            x = m_lastOpening;
        break;
    case CannotOpen:
        // The mirror case: from 0.4, a request for 0.7 gives 0.4, while 0.2 is accepted and
        // becomes the new upper limit.
        if (x > m_lastOpening)
            x = m_lastOpening;
        else if (x < 0.0)
            x = 0.0;
        break;
    case InstrumentAirLost:
        // Without air an air-to-close valve goes fully open; the other forms go shut.
        x = m_actionForm == kAirToClose ? 1.0 : 0.0;
        break;
    case Stuck:
        x = m_lastOpening;
        return;
    default:
        break;
    }
    m_lastOpening = x;
}

void CSimuValve::BuildFaultList()
{
    std::vector<CString>& faults = Faults();
    if (m_actionForm == kManual)
        faults.clear();
    else if (faults.empty())
        faults = {"无法关闭", "无法打开", "仪表风中断", "阀门不动作", "泄漏"};
}

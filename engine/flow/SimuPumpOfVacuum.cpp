/*
 * Supplies a pump whose head depends on its speed. Frequency, rated frequency and rated head are
 * bound to properties, and GetHead works the head out from them at each call, so no computed head
 * is stored or archived. CSimuPumpBase turns that head into line pressure while the pump runs.
 */
#include "engine/flow/SimuPumpOfVacuum.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuPumpOfVacuum, CSimuPumpBase, 0)

namespace {

const CSimuObjectTypeRegistration kPumpOfVacuumRegistration(SIMUOBJECT_PUMP_OF_VACUUM, SimuObjectKind::Device,
                                                            &CreateSimuObject<CSimuPumpOfVacuum>);

} // namespace

CSimuPumpOfVacuum::CSimuPumpOfVacuum() : CSimuPumpBase("真空泵") {}

CSimuPumpOfVacuum::CSimuPumpOfVacuum(DWORD id) : CSimuPumpBase(id, "真空泵") {}

void CSimuPumpOfVacuum::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    // Property IDs come from the engine, so without one the pump keeps just the properties of the
    // device part.
    if (!engine)
        return;
    const auto add = [&](UINT bindIndex, const char* caption, double* value, const char* unit) {
        AddProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), bindIndex, caption, value))
            ->SetUnitString(unit);
    };
    add(kFrequencyBindIndex, "频率", &m_frequency, "Hz");
    add(kRatedFrequencyBindIndex, "额定频率", &m_ratedFrequency, "Hz");
    add(kRatedHeadBindIndex, "额定扬程", &m_ratedHead, "m");
    // These names resolve to this class's 5 and 6, which hide the base's 3 and 4; those are taken
    // here by the rated values.
    AddSwitchAndPressureProperties(kSwitchBindIndex, kPressureBindIndex);
}

void CSimuPumpOfVacuum::CreateDefaultComponent()
{
    AddPorts(0.0, 0.8, -1, 1.0, 0.3, 1);
}

void CSimuPumpOfVacuum::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_frequency << m_ratedFrequency << m_ratedHead;
        SerializeRunning(ar);
        ar << m_outletPressure;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    // Reads in the order written above, which is not the order the members are declared in.
    ar >> version >> m_frequency >> m_ratedFrequency >> m_ratedHead;
    SerializeRunning(ar);
    ar >> m_outletPressure;
    LoadPropertiesAndBindToData(ar);
}

double CSimuPumpOfVacuum::GetHead()
{
    // With 6 m rated at 50 Hz, 25 Hz gives 6 · 625 / 2500 = 1.5 m, or 14700 Pa; 60 Hz counts as 50
    // and gives 6 m.
    return flow::AffinityHead(m_ratedHead, m_ratedFrequency, m_frequency);
}

CSimuPumpOfVacuum& CSimuPumpOfVacuum::CopyParameters(CSimuPumpOfVacuum& source)
{
    // The current frequency is not copied: a new pump starts at 0 Hz and has no head until it is
    // set.
    SetCaption(flow::CopiedCaption(source));
    m_ratedHead = source.m_ratedHead;
    m_ratedFrequency = source.m_ratedFrequency;
    return *this;
}

void CSimuPumpOfVacuum::SetRated(double ratedHead, double ratedFrequency)
{
    m_ratedHead = ratedHead;
    m_ratedFrequency = ratedFrequency;
}

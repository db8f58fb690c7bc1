/*
 * Turns the value of one process data item, found by its ID, into what an instrument shows.
 * GetData reads the target, applies the deviation, then the active fault, and finally limits the
 * result to the instrument's range. The result is stored twice: in the member the reading property
 * is bound to, and as the last reading, which the frozen fault repeats. Reading an instrument
 * therefore changes its state.
 */
#include "engine/core/SimuIndicator.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyDouble.h"
#include "platform/afx/Archive.h"

#include <cstdint>
#include <random>

IMPLEMENT_SERIAL(CSimuIndicator, CBaseSimuObject, VERSIONABLE_SCHEMA | 1)

namespace {

const CSimuObjectTypeRegistration kIndicatorRegistration(SIMUOBJECT_INDICATOR, SimuObjectKind::Indicator,
                                                         &CreateSimuObject<CSimuIndicator>);

constexpr const char* kIndicatorDefaultCaption = "仪表";
constexpr UINT kReadingBindIndex = 1;
constexpr std::int32_t kIndicatorArchiveVersion = 1;
constexpr int kRandMax = 32767;
// The share of the range the noise fault spans either way.
constexpr double kNoiseShare = 0.2;

// One generator serves all instruments and starts from its default seed, so each run of the
// program draws the same sequence. Both bounds, 0 and 32767, can occur.
int RandomUpToRandMax()
{
    static std::minstd_rand generator;
    return std::uniform_int_distribution<int>(0, kRandMax)(generator);
}

} // namespace

CSimuIndicator::CSimuIndicator() : CBaseSimuObject(0, kIndicatorDefaultCaption) {}

CSimuIndicator::CSimuIndicator(DWORD id) : CBaseSimuObject(id, kIndicatorDefaultCaption) {}

CSimuIndicator::CSimuIndicator(DWORD id, CString caption) : CBaseSimuObject(id, std::move(caption)) {}

void CSimuIndicator::CreateReadingProperty(const char* unit)
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    // The property is bound to the address of m_reading, so GetData only has to write the member
    // for the property to show it.
    AddProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), kReadingBindIndex, "仪表数据",
                                                      &m_reading))
        ->SetUnitString(unit);
}

void CSimuIndicator::CreateDefaultProperty()
{
    CreateReadingProperty("");
}

// The position in this list is the index GetFaultDesByIndex looks up, so reordering the texts
// changes which description an index gets.
const std::vector<CString>& CSimuIndicator::FaultList() const
{
    static const std::vector<CString> faults = {"正向偏差", "负向偏差", "仪表归零", "仪表不变化",
                                                "仪表波动", "指示上限值", "指示下限值"};
    return faults;
}

CString CSimuIndicator::GetFaultDesByIndex(int index)
{
    const std::vector<CString>& faults = FaultList();
    return index >= 0 && static_cast<std::size_t>(index) < faults.size() ? faults[static_cast<std::size_t>(index)]
                                                                          : CString();
}

std::vector<CString> CSimuIndicator::GetAllFaultDesList()
{
    return FaultList();
}

// Maps the draw linearly from b at 0 to a at 32767, then cuts the fraction off towards zero. With
// a = 20 and b = -20, a draw of 0 gives -20, 32767 gives 20 and 16383 gives 0.
int CSimuIndicator::GetRand(double a, double b)
{
    return static_cast<int>(b + RandomUpToRandMax() * (a - b) / kRandMax);
}

// Looks the item up by ID on every call instead of keeping a pointer, and answers 0 when there is
// no engine or no such item. The target's unit is copied to the reading property each time, so the
// display follows a change of target or unit.
double CSimuIndicator::ReadTarget()
{
    CBaseQuorvel* engine = GetSimuEngine();
    CProcessDataItem* item = engine ? engine->GetProcessDataItemByID(m_targetId) : nullptr;
    if (!item)
        return 0.0;
    if (CSimuProperty* reading = GetBindDataProperty(kReadingBindIndex))
        reading->SetUnitString(item->GetUnitString());
    return item->GetData();
}

// A deviation fault replaces the configured fault type; the two never multiply. For a value of 100
// a positive fault gives 120 even if the type is positive too, and a negative fault gives 80
// whatever the type.
double CSimuIndicator::ApplyDeviation(double value) const
{
    // A deviation set as a fault acts like the same deviation set as the
    // fault type.
    int deviation = m_faultType;
    if (GetFaultIndex() == FAULT_POSITIVE_DEVIATION)
        deviation = FAULT_TYPE_POSITIVE;
    else if (GetFaultIndex() == FAULT_NEGATIVE_DEVIATION)
        deviation = FAULT_TYPE_NEGATIVE;
    if (deviation == FAULT_TYPE_POSITIVE)
        return value * 1.2;
    if (deviation == FAULT_TYPE_NEGATIVE)
        return value * 0.8;
    return value;
}

double CSimuIndicator::ApplyLimitFault(double value)
{
    if (GetFaultIndex() == FAULT_UP_LIMIT)
        return m_upLimit;
    if (GetFaultIndex() == FAULT_LOW_LIMIT)
        return m_lowLimit;
    return value;
}

double CSimuIndicator::GetData()
{
    double value = ApplyDeviation(ReadTarget());
    switch (GetFaultIndex()) {
    case FAULT_ZERO:
        value = 0.0;
        break;
    // The last reading is written back unchanged below, so it holds for as long as the fault lasts
    // and the limits still contain it.
    case FAULT_FROZEN:
        value = m_lastReading;
        break;
    case FAULT_NOISE:
        value += GetRand(kNoiseShare * Range(), -kNoiseShare * Range());
        break;
    default:
        // Deviation faults also arrive here and pass through unchanged, as ApplyDeviation has
        // already handled them.
        value = ApplyLimitFault(value);
        break;
    }
    // Applies after every fault, so no fault can push the reading past the limits. With limits 0
    // to 100, a target of 90 with a positive deviation becomes 108 and shows 100.
    if (value > m_upLimit)
        value = m_upLimit;
    else if (value < m_lowLimit)
        value = m_lowLimit;
    m_reading = value;
    m_lastReading = value;
    return value;
}

// This object keeps its own ID. The reading comes from a fresh GetData on the source, which
// updates the source's stored readings as well.
CSimuIndicator& CSimuIndicator::CopyParameters(CSimuIndicator& source)
{
    SetCaption(source.GetCaption() + "新的复制");
    SetTag(source.GetTag());
    m_targetId = source.m_targetId;
    m_upLimit = source.m_upLimit;
    m_lowLimit = source.m_lowLimit;
    m_faultType = source.m_faultType;
    m_unitText = source.m_unitText;
    m_target = nullptr;
    m_reading = source.GetData();
    return *this;
}

void CSimuIndicator::DoConfigure()
{
    if (CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed())
        dialogs->ConfigureIndicator(*this);
}

// Storing and loading must keep the same field order, since the record has no field names.
void CSimuIndicator::SerializeSettings(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_targetId << m_tag << m_upLimit << m_lowLimit << static_cast<std::int32_t>(m_faultType) << m_unitText;
        return;
    }
    std::int32_t faultType = 0;
    ar >> m_targetId >> m_tag >> m_upLimit >> m_lowLimit >> faultType >> m_unitText;
    m_faultType = faultType;
}

void CSimuIndicator::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kIndicatorArchiveVersion;
        SerializeSettings(ar);
        ar << m_reading << m_lastReading;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    SerializeSettings(ar);
    ar >> m_reading;
    // Version 0 records have no last reading. Reading one anyway would consume bytes of the
    // properties that follow, so the member keeps the value it had.
    if (version >= 1)
        ar >> m_lastReading;
    LoadPropertiesAndBindToData(ar);
}

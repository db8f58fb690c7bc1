/*
 * Reads one material's share of a composition as a percentage and plugs that into the indicator
 * base class through its overrides. A reading starts in ReadTarget, which looks up the property by
 * ID and the material by name afresh on each call, so no pointer to either is kept between calls.
 * ApplyLimitFault then alters the value only while one of the two limit faults is active.
 * Serialize keeps one field order for both directions.
 */
#include "engine/core/SimuIndicatorOfMaterial.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuIndicatorOfMaterial, CSimuIndicator, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kIndicatorOfMaterialRegistration(SIMUOBJECT_INDICATOR_OF_MATERIAL,
                                                                   SimuObjectKind::Indicator,
                                                                   &CreateSimuObject<CSimuIndicatorOfMaterial>);

constexpr const char* kIndicatorOfMaterialDefaultCaption = "组分仪表";
// The share of the range by which the limit faults narrow it.
constexpr double kLimitShare = 0.2;

// The material's value in the composition, in percent; 0 when absent.
double PercentOf(const MaterialSet* composition, CSimuMaterial* material)
{
    // A missing set or an unresolved material name reads as 0 instead of being dereferenced.
    if (!composition || !material)
        return 0.0;
    const auto it = composition->find(material);
    // The set holds fractions, so a stored 0.25 reads 25.0.
    return it == composition->end() ? 0.0 : it->second * 100.0;
}

} // namespace

CSimuIndicatorOfMaterial::CSimuIndicatorOfMaterial() : CSimuIndicator(0, kIndicatorOfMaterialDefaultCaption) {}

CSimuIndicatorOfMaterial::CSimuIndicatorOfMaterial(DWORD id) : CSimuIndicator(id, kIndicatorOfMaterialDefaultCaption) {}

void CSimuIndicatorOfMaterial::CreateDefaultProperty()
{
    CreateReadingProperty("%");
}

const std::vector<CString>& CSimuIndicatorOfMaterial::FaultList() const
{
    // The position of a text is its fault index, so the order has to follow the Fault enum:
    // "仪表上限值降低" sits at 5, FAULT_UP_LIMIT. Static, because callers receive a reference.
    static const std::vector<CString> faults = {"正向偏差", "负向偏差", "仪表归零", "仪表不变化",
                                                "仪表波动", "仪表上限值降低", "仪表下限值升高"};
    return faults;
}

double CSimuIndicatorOfMaterial::ReadTarget()
{
    CBaseQuorvel* engine = GetSimuEngine();
    CSimuProperty* item = engine ? engine->GetPropertyByID(GetSimuGlobalProperty_ID()) : nullptr;
    if (!item)
        return 0.0;
    // The engine needs no second null check: a non-null item can only have come from it.
    CSimuMaterial* material = engine->GetSimuMaterialBank()->GetMaterialByName(m_materialName);
    if (auto* composition = dynamic_cast<CSimuPropertyComposition*>(item))
        return PercentOf(composition->GetMaterialSet(), material);
    if (auto* phases = dynamic_cast<CSimuPropertyListComposition*>(item))
        return PercentOf(phases->GetPhaseMaterialSet(m_phase), material);
    return 0.0;
}

double CSimuIndicatorOfMaterial::ApplyLimitFault(double value)
{
    const double up = GetUpLimit();
    const double low = GetLowLimit();
    if (GetFaultIndex() == FAULT_UP_LIMIT) {
        // With a range of 0 to 100 the cap is 100 - 0.2 * 100 = 80: 90 reads 80, 50 stays 50 and
        // -5 reads 0.
        const double cap = up - kLimitShare * Range();
        return value > cap ? cap : std::max(value, low);
    }
    if (GetFaultIndex() == FAULT_LOW_LIMIT) {
        if (value > up)
            return up;
        // With a range of 0 to 100 the floor is 20: 5 reads 20, while 150 has already returned as
        // 100.
        return std::max(value, low + kLimitShare * Range());
    }
    return value;
}

void CSimuIndicatorOfMaterial::Serialize(CArchive& ar)
{
    // Goes past CSimuIndicator::Serialize on purpose: that one writes its own version, settings
    // and properties, which would then stand in the record twice.
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        SerializeSettings(ar);
        ar << m_materialName << static_cast<std::int32_t>(m_phase) << m_reading << m_lastReading;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t phase = 0;
    // The version selects nothing yet, but must be consumed to reach the settings.
    ar >> version;
    SerializeSettings(ar);
    ar >> m_materialName >> phase >> m_reading >> m_lastReading;
    m_phase = phase;
    LoadPropertiesAndBindToData(ar);
}

/*
 * Stores and loads a composition, two numbers and the properties as one record, whose order both
 * branches of Serialize must share.
 */
#include "engine/thermo/SimuLiquidHoldup.h"

#include "engine/core/SimuProperty.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuLiquidHoldup, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

CSimuLiquidHoldup::CSimuLiquidHoldup() = default;

CSimuLiquidHoldup::~CSimuLiquidHoldup() = default;

void CSimuLiquidHoldup::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_first << m_second;
        SaveMaterialSet(ar);
        SaveAllProperties(ar);
    } else {
        std::int32_t version = 0;
        ar >> version >> m_first >> m_second;
        // The composition is loaded before the properties, matching the stored order.
        LoadMaterialSet(ar);
        LoadPropertiesAndBindToData(ar);
    }
}

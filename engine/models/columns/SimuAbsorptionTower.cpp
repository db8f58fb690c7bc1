/*
 * Specialises the general tray column as an absorption tower by supplying its tray and pool types,
 * tray counts, pressure drops, editable properties and record. Construction passes the defaults to
 * the base and then builds the children, which calls back into the two Make methods. Saving and
 * loading run through one method whose two halves must keep the same order.
 */
#include "engine/models/columns/SimuAbsorptionTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuAbsorptionTower, CSimuTrayColumn, 0)

namespace {

// Constructed during static initialisation, so the type is registered with its creator without an
// explicit call.
const CSimuObjectTypeRegistration kAbsorptionTowerRegistration(SIMUOBJECT_ABSORPTION_TOWER, SimuObjectKind::Device,
                                                               &CreateSimuObject<CSimuAbsorptionTower>);

const SectionTrayCounts kAbsorptionTowerDefaultTrayCounts = {85};
constexpr double kAbsorptionTowerPressureDrop = 50.0; // Pa, across a tray and above a pool
const CSimuTrayColumn::Traits kAbsorptionTowerTraits{.drops = {kAbsorptionTowerPressureDrop, kAbsorptionTowerPressureDrop}};

} // namespace

CSimuAbsorptionTower::CSimuAbsorptionTower()
    : CSimuTrayColumn("吸收塔", kAbsorptionTowerDefaultTrayCounts, kAbsorptionTowerTraits)
{
    // Called here and not left to the base constructor: while that runs, virtual calls do not yet
    // reach this class's MakeTray and MakePool.
    RebuildTowerChildren();
}

CSimuAbsorptionTower::CSimuAbsorptionTower(DWORD id)
    : CSimuTrayColumn(id, "吸收塔", kAbsorptionTowerDefaultTrayCounts, kAbsorptionTowerTraits)
{
    RebuildTowerChildren();
}

// The section index is ignored, so every section gets the same kind of tray.
std::unique_ptr<CSimuColumnTray> CSimuAbsorptionTower::MakeTray(std::size_t) const
{
    return std::make_unique<CSimuAbsorptionTowerTray>();
}

std::unique_ptr<CSimuColumnPool> CSimuAbsorptionTower::MakePool(std::size_t) const
{
    return std::make_unique<CSimuAbsorptionTowerPool>();
}

void CSimuAbsorptionTower::CreateDefaultProperty()
{
    CSimuTrayColumn::CreateDefaultProperty();
    // Each entry is tied to a member by address, so an edited property changes the tower's own
    // value.
    AddNumberProperties({
        {6, "塔高", "m", &m_height},
        {7, "塔半径", "m", &m_radius},
        {8, "塔釜高度", "m", &m_bottomHeight},
        {9, "初始温度", "C", &m_initialTemperature},
        {10, "初始压力", "Pa", &m_initialPressure},
        {11, "设计温度", "C", &m_designTemperature},
        {12, "设计压力", "Pa", &m_designPressure},
        {13, "离地高度", "m", &m_elevation},
    });
}

void CSimuAbsorptionTower::CreateDefaultComponent()
{
    CreateDefaultPointsAtTheirLocations(SIMUOBJECT_ABSORPTION_TOWER);
}

void CSimuAbsorptionTower::Serialize(CArchive& ar)
{
    // Calls the device's part directly instead of the tray column's, as the column's pieces are
    // written one by one below.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // Pressures come before temperatures here, the reverse of the property table; the reading
        // half follows this order.
        ar << std::int32_t{0} << static_cast<BYTE>(m_resetPending ? 1 : 0) << m_radius << m_height << m_bottomHeight
           << m_elevation << m_initialPressure << m_initialTemperature << m_designPressure << m_designTemperature
           << m_topGasMoles << m_topTemperature << m_topPressure;
        SerializeStructure(ar);
        SerializeHenryData(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    BYTE resetPending = 0;
    ar >> version >> resetPending >> m_radius >> m_height >> m_bottomHeight >> m_elevation >> m_initialPressure >>
        m_initialTemperature >> m_designPressure >> m_designTemperature >> m_topGasMoles >> m_topTemperature >>
        m_topPressure;
    m_resetPending = resetPending != 0;
    SerializeStructure(ar);
    SerializeHenryData(ar);
    // Read last, matching the order of saving, once the members the properties are bound to have
    // been loaded.
    LoadPropertiesAndBindToData(ar);
}

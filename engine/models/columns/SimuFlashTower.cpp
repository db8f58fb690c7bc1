/*
 * Simulates a tower with two parts: a flash section kept in m_flash, and one absorption section of
 * six trays above a pool, which the tray column base steps. Each step runs the flash section, then
 * the absorption section and its top gas, and hands the new top pressure back to the flash
 * section. The tower's own phase list is what the flash section holds, while the pool has a list
 * of its own. Connection points are told apart by role, and the queries near the end answer from
 * the part that the role belongs to. Without a line at the flash section's top outlet the tower
 * resets instead of stepping.
 */
#include "engine/models/columns/SimuFlashTower.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/thermo/MixtureProperties.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <array>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuFlashTower, CSimuTrayColumn, VERSIONABLE_SCHEMA | 2)

namespace {

// Constructed at program start, which makes the type known to the object factory before a diagram
// asks for it.
const CSimuObjectTypeRegistration kFlashTowerRegistration(SIMUOBJECT_FLASH_TOWER, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuFlashTower>);

// Fixed for this type: the constructors build this many trays, and Serialize refuses a record with
// another count.
constexpr int kFlashTowerTrays = 6;
constexpr double kFlashTowerPressureDrop = 500.0; // Pa, across a tray and above the pool
// DoSimulationOnce looks up the top gas composition's property by this bind number, so no other
// property of the tower may use 7.
const CSimuTrayColumn::Traits kFlashTowerTraits{.drops = {kFlashTowerPressureDrop, kFlashTowerPressureDrop},
                                      .henryData = true,
                                      .topCompositionBind = 7,
                                      .topCompositionCaption = "气相采出组分",
                                      .measuresReadOnly = true};
constexpr double kElevationHeadPerMetre = 9800.0; // Pa per metre above the ground
// What a point of no known role answers.

constexpr std::array<ColumnRole, 7> kFlashTowerRoles{{
    {"闪蒸段进料", ColumnRoleKind::FlashFeed, 0, ConnPointRoleCount::One},
    {"闪蒸段顶部出料", ColumnRoleKind::FlashTop, 0, ConnPointRoleCount::One},
    {"闪蒸段底部出料", ColumnRoleKind::FlashBottom, 0, ConnPointRoleCount::One},
    {"吸收段顶部进料", ColumnRoleKind::SectionTopFeed, 1},
    {"吸收段顶部出料", ColumnRoleKind::Top, 1},
    {"吸收段底部进料", ColumnRoleKind::SectionBottomFeed, 1},
    {"吸收段底部出料", ColumnRoleKind::SectionBottomOut, 1},
}};

} // namespace

CSimuFlashTower::CSimuFlashTower()
    : CSimuRoleNamedTower("闪蒸塔", {kFlashTowerTrays}, kFlashTowerTraits,
                          kFlashTowerRoles, SIMUOBJECT_FLASH_TOWER)
{
    InitialiseDefaults();
}

CSimuFlashTower::CSimuFlashTower(DWORD id)
    : CSimuRoleNamedTower(id, "闪蒸塔", {kFlashTowerTrays}, kFlashTowerTraits,
                          kFlashTowerRoles, SIMUOBJECT_FLASH_TOWER)
{
    InitialiseDefaults();
}

// Called from the constructors' bodies, because a virtual call made while a base is being
// constructed would not reach this class's MakeTray and MakePool. The height is set before the
// children are built, since PoolBottomHeight depends on it.
void CSimuFlashTower::InitialiseDefaults()
{
    m_radius = 0.7;
    m_height = 19.65;
    RebuildTowerChildren();
}

std::unique_ptr<CSimuColumnTray> CSimuFlashTower::MakeTray(std::size_t) const
{
    return std::make_unique<CSimuAbsorptionTowerTray>();
}

std::unique_ptr<CSimuColumnPool> CSimuFlashTower::MakePool(std::size_t) const
{
    return std::make_unique<CSimuAbsorptionTowerPool>();
}

double CSimuFlashTower::PoolBottomHeight(std::size_t) const
{
    // What the flash section leaves of the tower's height: 19.65 m with a flash section of 5 m
    // gives 14.65 m. A change of either height moves it.
    return m_height - m_flashHeight;
}

// The index is ignored because the tower has a single pool; a measure not listed gets an empty
// name.
CString CSimuFlashTower::BottomMeasureName(std::size_t, Measure what) const
{
    switch (what) {
    case Measure::Temperature:
        return "塔底温度";
    case Measure::Pressure:
        return "塔底压力";
    case Measure::Level:
        return "塔底液位";
    }
    return {};
}

// The maps hold addresses of live values, so a measuring point follows the simulation without
// being updated. Naming the points again just replaces the entries.
void CSimuFlashTower::NameTopMeasurePoints()
{
    m_temperaturePoints["闪蒸段底部温度"] = m_flash.TemperatureValue();
    m_temperaturePoints["吸收段顶部温度"] = &m_topTemperature;
    m_pressurePoints["闪蒸段底部压力"] = m_flash.PressureValue();
    m_pressurePoints["吸收段顶部压力"] = &m_topPressure;
    m_levelPoints["闪蒸段底部液位"] = m_flash.LevelValue();
}

// Bind 5 shows the tower's own phase list, the flash section's contents, and bind 6 the pool's
// list. The pool must therefore exist before the properties are created.
void CSimuFlashTower::CreateContentProperties()
{
    CBaseQuorvel* engine = GetSimuEngine();
    AddProperty(std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 5, "闪蒸段底部组分",
                                                               GetPhaseList()),
                "水 Water", true);
    AddProperty(std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 6, "塔底组分",
                                                               Pools().front()->GetPhaseList()),
                "水 Water", true);
    CSimuTrayColumn::CreateContentProperties();
}

void CSimuFlashTower::CreateDefaultProperty()
{
    CSimuTrayColumn::CreateDefaultProperty();
    AddNumberProperties({
        {8, "塔半径", "m", &m_radius},
        {9, "塔高", "m", &m_height},
        {10, "闪蒸段高度", "m", &m_flashHeight},
        {11, "初始温度", "C", &m_initialTemperature},
        {12, "初始压力", "Pa", &m_initialPressure},
        {13, "设计温度", "C", &m_designTemperature},
        {14, "设计压力", "Pa", &m_designPressure},
        {15, "离地高度", "m", &m_elevation},
    });
}

// The three pointers start at null on each call, so a role that no point carries any more is
// handed to the flash section as null and not as its former point.
void CSimuFlashTower::AfterStreamsBound()
{
    // A role that several points carry binds the last of them.
    CSimuConnPoint* feed = nullptr;
    CSimuConnPoint* top = nullptr;
    CSimuConnPoint* bottom = nullptr;
    for (CSimuConnPoint* point : GetConnPointList()) {
        switch (RoleOf(point).kind) {
        case ColumnRoleKind::FlashFeed:
            feed = point;
            break;
        case ColumnRoleKind::FlashTop:
            top = point;
            break;
        case ColumnRoleKind::FlashBottom:
            bottom = point;
            break;
        default:
            break;
        }
    }
    m_flash.Bind(feed, top, bottom);
}

// The flash section's contents are outside what the base counts; without the second call they
// would be missing from the tally.
void CSimuFlashTower::AddHeldMoles(MaterialSet& tally)
{
    CSimuTrayColumn::AddHeldMoles(tally);
    m_flash.AddHeldMoles(tally);
}

// The flash section limits its own outflows, for which it needs its geometry: the tower's radius
// and the flash section's height.
void CSimuFlashTower::LimitOutflows(double dt)
{
    CSimuTrayColumn::LimitOutflows(dt);
    m_flash.LimitOutflows(m_radius, m_flashHeight, dt);
}

// The base goes first, as the flash section can take over its top line only once the streams are
// bound. The result is the base's alone.
bool CSimuFlashTower::DoInitialize()
{
    const bool initialized = CSimuRoleNamedTower::DoInitialize();
    m_flash.TakeOverTopLine();
    return initialized;
}

// A pending reset has to happen before the lines are driven, or DriveLines would work from the
// contents of before the reset. The reset clears m_resetPending, so this runs once per request.
// Without a top line DoSimulationOnce does the resetting.
void CSimuFlashTower::PrepareDrivenLines(double)
{
    if (!m_flash.IsTopOutletUnlinked() && m_resetPending)
        CountedReset([this] { ResetSystemCoolCondition(); });
}

// True for the flash section's top point alone, whose line is the one that DriveLines and
// HandOnDrivenLines deal with.
bool CSimuFlashTower::HandsOnAgainFrom(CSimuConnPoint* point)
{
    return RoleOf(point).kind == ColumnRoleKind::FlashTop;
}

bool CSimuFlashTower::DriveLines(ForkOutflow outflow, double)
{
    // The link is tested first, so the flash section is not asked to drive a line that is not
    // there; the answer is then false.
    return !m_flash.IsTopOutletUnlinked() && m_flash.DriveTopLine(outflow, m_efficiencies, m_radius, m_flashHeight);
}

void CSimuFlashTower::HandOnDrivenLines(double)
{
    if (!m_flash.IsTopOutletUnlinked())
        m_flash.HandOnTopLine(m_efficiencies, m_radius, m_flashHeight);
}

void CSimuFlashTower::DoSimulationOnce(double dt)
{
    // Without a top line the tower is reset and the step ends here, so neither the flash section
    // nor the trays move on.
    if (m_flash.IsTopOutletUnlinked()) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    // The flash section steps at the pressure set at the end of the step before, since the top
    // pressure is worked out further down.
    m_flash.Step(m_radius, m_flashHeight, m_efficiencies);
    StepSections(dt);
    UpdateTopGasSpace(dt, TopOutflow::AsDrawn);
    // Both sections share one top pressure. It is passed on after UpdateTopGasSpace has renewed it
    // and before the pressure profile is set.
    m_flash.SetPressure(m_topPressure);
    SetPressureProfile(GetPressureDrops());
    // Published last, so that the property shows the top gas of this step.
    DoRegisterCompostion(GetBindDataProperty(kFlashTowerTraits.topCompositionBind), &m_topComposition);
}

// Resets the absorption section through the base, then brings the flash section to the same
// initial temperature and pressure.
void CSimuFlashTower::ResetSystemCoolCondition()
{
    CSimuTrayColumn::ResetSystemCoolCondition();
    m_flash.Reset(m_initialTemperature, m_initialPressure);
    // A reset leaves the tower ready: the next step simulates.
    m_resetPending = false;
}

// The dialog works on copies in settings, so leaving it without accepting changes nothing in the
// tower.
void CSimuFlashTower::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bHenry = true;
    settings.m_bSeparation = true;
    settings.henrySections = m_henrySections;
    settings.separatorEfficiencies = m_efficiencies;
    OfferRoles(settings);
    if (!OpenDeviceSettings(*this, settings))
        return;
    // The tower has one absorption section, so just the first entry is kept. An empty list leaves
    // the old data in place.
    if (!settings.henrySections.empty())
        m_henrySections.assign(1, settings.henrySections.front());
    m_efficiencies = std::move(settings.separatorEfficiencies);
    TakeRoles(settings);
}

// Answers at a point, by its role ("own" the flash section's contents,
// "phase" the phase state of the contents named):
//   role               material  phase      temperature  pressure             contents  hasMaterial
//   none               none      liquid     0            initial              none      false
//   flash feed         none      3          20           flash                own       false
//   flash top          none      gas        flash        flash                own       true
//   flash bottom       none      own phase  flash        flash + heads        own       flash holds any
//   absorption top in  none      3          20           top                  own       false
//   absorption top out top gas   gas        top          top                  own       top gas held
//   bottom feed        none      3          20           pool                 own       false
//   bottom outlet      none      pool phase pool         pool bottom + head   pool's    pool level > 0
//   other              none      3          20           101325               own       false
// A point in no known role is bound to nothing and has no storage space.
// Heads: the flash contents' at their level and elevation, at their density;
// the pool outlet's 9800 Pa per metre of elevation.
MaterialSet* CSimuFlashTower::GetMaterialSet(CSimuConnPoint* point)
{
    // The absorption section's top outlet is the one point that answers with a plain composition;
    // material at the two bottom outlets is found through GetMixPMaterialSet.
    return RoleOf(point).kind == ColumnRoleKind::Top ? &m_topComposition : nullptr;
}

int CSimuFlashTower::PhaseState(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::None:
        return MATERIAL_PHASE_LIQUID;
    case ColumnRoleKind::FlashTop:
    case ColumnRoleKind::Top:
        return MATERIAL_PHASE_GAS;
    // The bottom outlets have no fixed phase; it is worked out from the present contents at each
    // call.
    case ColumnRoleKind::FlashBottom:
        return static_cast<int>(GetMixPMaterialPhaseState(GetPhaseList()));
    case ColumnRoleKind::SectionBottomOut:
        return static_cast<int>(GetMixPMaterialPhaseState(Pools().front()->GetPhaseList()));
    default:
        return MATERIAL_PHASE_LIQUID_GAS;
    }
}

double CSimuFlashTower::Temperature(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::None:
        return 0.0;
    case ColumnRoleKind::FlashTop:
    case ColumnRoleKind::FlashBottom:
        return m_flash.GetTemperature();
    case ColumnRoleKind::Top:
        return m_topTemperature;
    case ColumnRoleKind::SectionBottomOut:
        return Pools().front()->GetTemperature();
    default:
        return equipment::kDefaultTemperature;
    }
}

double CSimuFlashTower::Pressure(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::None:
        return m_initialPressure;
    case ColumnRoleKind::FlashFeed:
    case ColumnRoleKind::FlashTop:
        return m_flash.GetPressure();
    case ColumnRoleKind::FlashBottom:
        // The flash section adds the heads itself, from its height and the tower's elevation.
        return m_flash.BottomOutletPressure(m_flashHeight, m_elevation);
    case ColumnRoleKind::SectionTopFeed:
    case ColumnRoleKind::Top:
        return m_topPressure;
    case ColumnRoleKind::SectionBottomFeed:
        return Pools().front()->GetPressure();
    case ColumnRoleKind::SectionBottomOut:
        // The pool's bottom pressure has the elevation head added: a tower standing 2 m above the
        // ground gives 19600 Pa more here.
        return Pools().front()->GetBottomPressure() + m_elevation * kElevationHeadPerMetre;
    default:
        return equipment::kDefaultPressure;
    }
}

// The absorption section's top outlet gets the flash section's list here as well; its own gas is
// given by GetMaterialSet.
MixPMaterialSet* CSimuFlashTower::GetMixPMaterialSet(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::None:
        return nullptr;
    case ColumnRoleKind::SectionBottomOut:
        return Pools().front()->GetPhaseList();
    default:
        return GetPhaseList();
    }
}

bool CSimuFlashTower::hasMaterial(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::FlashTop:
        // Depends on the line being linked, not on the contents, so a linked top outlet answers
        // true even when the flash section is empty.
        return !m_flash.IsTopOutletUnlinked();
    case ColumnRoleKind::FlashBottom:
        return m_flash.HoldsAnything();
    case ColumnRoleKind::Top:
        return m_topGasMoles > 0.0;
    case ColumnRoleKind::SectionBottomOut:
        return Pools().front()->GetLevel() > 0.0;
    default:
        return false;
    }
}

// Reads and writes the same fields in the same order, so any change to one branch needs its
// counterpart in the other. The trays and the pool are filled in place and must already exist.
void CSimuFlashTower::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    const std::vector<CSimuConnDevice*> trays = TrayDevices();
    CSimuColumnPool& pool = *Pools().front();
    if (ar.IsStoring()) {
        // The byte says "initialised", the opposite of m_resetPending: 1 is written when no reset
        // is pending, and loading turns it round again.
        ar << std::int32_t{0} << static_cast<BYTE>(m_resetPending ? 0 : 1) << m_radius << m_height << m_flashHeight
           << static_cast<double>(kFlashTowerTrays) << m_initialTemperature << m_initialPressure << m_designTemperature
           << m_designPressure << m_elevation;
        WriteChildDevices(ar, trays);
        pool.Serialize(ar);
    } else {
        std::int32_t version = 0;
        BYTE initialised = 0;
        double trayCount = 0.0;
        ar >> version >> initialised >> m_radius >> m_height >> m_flashHeight >> trayCount >> m_initialTemperature >>
            m_initialPressure >> m_designTemperature >> m_designPressure >> m_elevation;
        // Checked before the trays are read, since records for another count would not fit the six
        // trays here and would shift everything behind them. The exact comparison is sound because
        // 6 has an exact double.
        if (trayCount != kFlashTowerTrays)
            throw CArchiveException(CArchiveException::badIndex, "a flash tower holds six trays");
        m_resetPending = initialised == 0;
        ReadChildDevices(ar, trays);
        pool.Serialize(ar);
    }
    SerializeRoles(ar);
    m_flash.SerializeState(ar);
    m_flash.SerializeLag(ar);
    if (ar.IsStoring()) {
        ar << m_topTemperature << m_topPressure << m_topGasMoles;
        StoreMaterialSet(ar, &m_topComposition);
        SaveMixPMaterialSet(ar);
    } else {
        ar >> m_topTemperature >> m_topPressure >> m_topGasMoles;
        m_topComposition.clear();
        ReadMaterialSet(ar, &m_topComposition);
        // Emptied first so that nothing held before loading can stay among the loaded phases. This
        // list is the flash section's contents.
        ClearMixPMaterialSet();
        LoadMixPMaterialSet(ar);
    }
    SerializeSingleSectionHenryData(ar);
    if (ar.IsStoring()) {
        StoreMaterialSet(ar, &m_efficiencies);
        SaveAllProperties(ar);
        return;
    }
    m_efficiencies.clear();
    ReadMaterialSet(ar, &m_efficiencies);
    // Needs the points and role names read above. The properties come last, when the values they
    // are bound to have been loaded.
    LocateRoles();
    LoadPropertiesAndBindToData(ar);
}

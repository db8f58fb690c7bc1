/*
 * Runs a three-section desorption column with a flash stage on top. The roles given to connection
 * points decide what each one is bound to and what it answers; AfterStreamsBound passes the flash
 * points to m_flash, which is stepped before the sections so that its outflow is worked out first.
 * The bottom line of the flash is driven separately through DriveLines and HandOnDrivenLines,
 * under the same conditions that let the tower step. The trays and pools come from MakeTray and
 * MakePool and are shared by the step, the answers at the points, the displayed properties and the
 * archive.
 */
#include "engine/models/columns/SimuAnalyticalTower.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/thermo/MoleTally.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <array>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuAnalyticalTower, CSimuTrayColumn, VERSIONABLE_SCHEMA | 0)

namespace {

// Constructed during static initialisation, so the type is registered without any call from this
// class.
const CSimuObjectTypeRegistration kAnalyticalTowerRegistration(SIMUOBJECT_ANALYTICAL_TOWER, SimuObjectKind::Device,
                                                               &CreateSimuObject<CSimuAnalyticalTower>);

// Section 1 comes first and is the lowest, so the tower starts with 87 trays. Pressure adds these
// counts up in the same order to find a section's top tray.
const SectionTrayCounts kAnalyticalTowerDefaultTrayCounts = {14, 4, 69};
constexpr std::size_t kSections = 3;
// The top composition takes bind number 8, between the pools' 5 to 7 and the flash gas at 9 in
// CreateContentProperties. Changing one means checking the others.
const CSimuTrayColumn::Traits kAnalyticalTowerTraits{.drops = {0.0, 0.0},
                                                     .henryData = true,
                                                     .topCompositionBind = 8,
                                                     .topCompositionCaption = "解吸段顶部气体组分",
                                                     .measuresReadOnly = true};
constexpr double kAnalyticalTowerElevationHeadPerMetre = 9800.0; // Pa per metre above the ground

// The section numbers count from 1 and are used as pool indexes after subtracting 1. The array
// size must match the rows: too few rows would leave empty roles at the end without a compile
// error.
constexpr std::array<ColumnRole, 12> kAnalyticalTowerRoles{{
    {"闪蒸段进料", ColumnRoleKind::FlashFeed, 0},
    {"闪蒸段顶部出料", ColumnRoleKind::FlashTop, 0},
    {"闪蒸段底部出料", ColumnRoleKind::FlashBottom, 0, ConnPointRoleCount::One},
    {"解吸段顶部出料", ColumnRoleKind::Top, 3},
    {"3段顶部进料", ColumnRoleKind::SectionTopFeed, 3},
    {"3段底部进料", ColumnRoleKind::SectionBottomFeed, 3},
    {"3段底部出料", ColumnRoleKind::SectionBottomOut, 3},
    {"2段顶部进料", ColumnRoleKind::SectionTopFeed, 2},
    {"2段底部出料", ColumnRoleKind::SectionBottomOut, 2},
    {"1段顶部进料", ColumnRoleKind::SectionTopFeed, 1},
    {"1段底部进料", ColumnRoleKind::SectionBottomFeed, 1},
    {"1段底部出料", ColumnRoleKind::SectionBottomOut, 1},
}};

} // namespace

CSimuAnalyticalTower::CSimuAnalyticalTower()
    : CSimuRoleNamedTower("解吸塔", kAnalyticalTowerDefaultTrayCounts, kAnalyticalTowerTraits,
                          kAnalyticalTowerRoles, SIMUOBJECT_ANALYTICAL_TOWER)
{
    // Called from this constructor's body, not a base's, because only here do the virtual MakeTray
    // and MakePool reach this class's versions.
    InitialiseDefaults();
}

CSimuAnalyticalTower::CSimuAnalyticalTower(DWORD id)
    : CSimuRoleNamedTower(id, "解吸塔", kAnalyticalTowerDefaultTrayCounts, kAnalyticalTowerTraits,
                          kAnalyticalTowerRoles, SIMUOBJECT_ANALYTICAL_TOWER)
{
    InitialiseDefaults();
}

void CSimuAnalyticalTower::InitialiseDefaults()
{
    RebuildTowerChildren();
}

std::unique_ptr<CSimuColumnTray> CSimuAnalyticalTower::MakeTray(std::size_t) const
{
    // The section index is ignored: all sections use the same kind of tray, and likewise the same
    // kind of pool.
    return std::make_unique<CSimuAbsorptionTowerTray>();
}

std::unique_ptr<CSimuColumnPool> CSimuAnalyticalTower::MakePool(std::size_t) const
{
    return std::make_unique<CSimuAbsorptionTowerPool>();
}

void CSimuAnalyticalTower::NameTopMeasurePoints()
{
    // The map keeps addresses, not readings, so a point follows its value as the steps change it.
    // The pointed-to members must outlive the map entries.
    m_temperaturePoints["闪蒸段温度"] = m_flash.TemperatureValue();
    m_temperaturePoints["解吸段顶部温度"] = &m_topTemperature;
    m_pressurePoints["闪蒸段压力"] = m_flash.PressureValue();
    m_pressurePoints["解吸段顶部压力"] = &m_topPressure;
}

void CSimuAnalyticalTower::CreateContentProperties()
{
    CBaseQuorvel* engine = GetSimuEngine();
    const char* captions[] = {"第一段底部组分", "第二段底部组分", "第三段底部组分"};
    // The bind numbers 5, 6 and 7 follow the pool index. Each property is given the address of a
    // pool's phase list, so the pools must exist before this runs and a replaced pool needs its
    // property bound again.
    for (std::size_t s = 0; s < kSections && s < Pools().size(); ++s) {
        AddProperty(std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(),
                                                                   static_cast<UINT>(5 + s), captions[s],
                                                                   Pools()[s]->GetPhaseList()),
                    "水 Water", true);
    }
    CSimuTrayColumn::CreateContentProperties();
    AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 9, "闪蒸段顶部气体组分",
                                                           m_flash.GasComposition()),
                "水 Water", true);
}

void CSimuAnalyticalTower::CreateDefaultProperty()
{
    CSimuTrayColumn::CreateDefaultProperty();
    // The numbers 10 to 18 carry on after the content properties, and each entry points straight
    // at the member it shows.
    AddNumberProperties({
        {10, "塔高", "m", &m_height},
        {11, "塔半径", "m", &m_radius},
        {12, "解吸段液位高度", "m", &m_bottomHeight},
        {13, "闪蒸段高度", "m", &m_flashHeight},
        {14, "初始温度", "C", &m_initialTemperature},
        {15, "初始压力", "Pa", &m_initialPressure},
        {16, "设计温度", "C", &m_designTemperature},
        {17, "设计压力", "Pa", &m_designPressure},
        {18, "离地高度", "m", &m_elevation},
    });
}

// Sorts the linked points by role for the flash stage. Feeds and top outlets are collected in any
// number, while only one bottom outlet is kept, which fits the limit of one in the role table;
// without such a point it stays null.
void CSimuAnalyticalTower::AfterStreamsBound()
{
    std::vector<CSimuStream*> feeds;
    std::vector<CSimuConnPoint*> topOutlets;
    CSimuStream* bottomOutlet = nullptr;
    for (const auto& [point, name] : GetConnPointPositionSet()) {
        switch (RoleOf(point).kind) {
        case ColumnRoleKind::FlashFeed:
            feeds.push_back(point->GetLinkStream());
            break;
        case ColumnRoleKind::FlashTop:
            topOutlets.push_back(point);
            break;
        case ColumnRoleKind::FlashBottom:
            bottomOutlet = point->GetLinkStream();
            break;
        default:
            break;
        }
    }
    m_flash.Bind(std::move(feeds), std::move(topOutlets), bottomOutlet);
}

void CSimuAnalyticalTower::AddHeldMoles(MaterialSet& tally)
{
    // The base tally does not include the flash gas, so it is added here to complete the tower's
    // inventory.
    CSimuTrayColumn::AddHeldMoles(tally);
    TallyMoles(tally, m_flash.GetGas(), m_flash.GetGasMoles());
}

bool CSimuAnalyticalTower::DoInitialize()
{
    const bool initialized = CSimuRoleNamedTower::DoInitialize();
    // Comes after the base initialisation, so the flash stage takes its bottom line over once the
    // general set-up has been done. The result reported is the base's alone.
    m_flash.TakeOverBottomLine();
    return initialized;
}

bool CSimuAnalyticalTower::HandsOnAgainFrom(CSimuConnPoint* point)
{
    // Only the flash bottom is handed on a second time, since it is the line this tower drives
    // itself through m_flash.
    return RoleOf(point).kind == ColumnRoleKind::FlashBottom;
}

bool CSimuAnalyticalTower::DriveLines(ForkOutflow outflow, double dt)
{
    // A tick that resets the tower sends nothing.
    if (m_flash.IsTopOutletUnlinked() || IsResetPending() || Pools().empty()) {
        m_flash.DriveBottomLineEmpty();
        return false;
    }
    return m_flash.DriveBottomLine(outflow, m_efficiencies, dt);
}

void CSimuAnalyticalTower::HandOnDrivenLines(double)
{
    if (!m_flash.IsTopOutletUnlinked() && !IsResetPending() && !Pools().empty())
        m_flash.HandOnBottomLine(m_efficiencies);
}

void CSimuAnalyticalTower::DoSimulationOnce(double dt)
{
    // A step that resets does nothing else, so no feed is taken into a tower that has just been
    // emptied.
    if (ResetsInsteadOfStepping(m_flash.IsTopOutletUnlinked(), dt))
        return;
    if (Pools().empty())
        return;
    // The order matters: the flash stage goes first, then the sections, then the gas space above
    // them. Pressures come last because the trays and pools feed their pressure lags according to
    // the gas contact found in this step.
    m_flash.Step(dt, m_radius, m_flashHeight, m_efficiencies);
    StepSections(dt);
    UpdateTopGasSpace(dt, TopOutflow::AsDrawn);
    SetPressureProfile(GetPressureDrops());
}

void CSimuAnalyticalTower::ResetSystemCoolCondition()
{
    CSimuTrayColumn::ResetSystemCoolCondition();
    // The flash stage is not among the trays and pools, so it needs its own reset with the same
    // initial values.
    m_flash.Reset(m_initialTemperature, m_initialPressure);
}

void CSimuAnalyticalTower::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bHenry = true;
    settings.m_bSeparation = true;
    settings.henrySections = m_henrySections;
    // The dialog works on copies, so leaving it without accepting changes nothing in the tower.
    settings.separatorEfficiencies = m_efficiencies;
    OfferRoles(settings);
    if (!OpenDeviceSettings(*this, settings))
        return;
    // An empty answer keeps the present Henry data. The efficiencies below have no such guard, so
    // an empty set replaces them.
    if (!settings.henrySections.empty())
        m_henrySections = std::move(settings.henrySections);
    m_efficiencies = std::move(settings.separatorEfficiencies);
    TakeRoles(settings);
}

// Answers at a point, by its role (k a section, "own" the tower's contents):
//   role            material   phase    temperature  pressure            contents  hasMaterial
//   none            none       liquid   initial      initial             own       false
//   flash feed      none       liquid   initial      flash               own       true
//   flash top       flash gas  gas      flash        flash               own       flash gas held
//   flash bottom    none       liquid   initial      flash               own       true
//   top             top gas    gas      top          top tray of 3       own       top gas held
//   k top feed      none       liquid   initial      top tray of k       own       true
//   k bottom feed   none       liquid   initial      pool k              own       true
//   k bottom out    none       pool k's pool k       pool k bottom+head  pool k's  level above 0
//   other           none       liquid   initial      initial             own       false
// except that an outlet in a feed's role has no holdup behind it and
// answers no material. A point in no known role is bound to nothing: it
// neither gives nor takes (no storage space).
MaterialSet* CSimuAnalyticalTower::GetMaterialSet(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::FlashTop:
        return m_flash.GasComposition();
    case ColumnRoleKind::Top:
        return &m_topComposition;
    default:
        return nullptr;
    }
}

int CSimuAnalyticalTower::PhaseState(CSimuConnPoint* point)
{
    const ColumnRole role = RoleOf(point);
    switch (role.kind) {
    case ColumnRoleKind::FlashTop:
    case ColumnRoleKind::Top:
        return MATERIAL_PHASE_GAS;
    case ColumnRoleKind::SectionBottomOut:
        // Sections count from 1 and pools from 0, so a bottom outlet of section 3 reads pool 2.
        // The phase is judged from what the pool holds now and can change between steps.
        return static_cast<int>(GetMixPMaterialPhaseState(Pools()[role.section - 1]->GetPhaseList()));
    default:
        return MATERIAL_PHASE_LIQUID;
    }
}

double CSimuAnalyticalTower::Temperature(CSimuConnPoint* point)
{
    const ColumnRole role = RoleOf(point);
    switch (role.kind) {
    case ColumnRoleKind::FlashTop:
        return m_flash.GetTemperature();
    case ColumnRoleKind::Top:
        return m_topTemperature;
    case ColumnRoleKind::SectionBottomOut:
        return Pools()[role.section - 1]->GetTemperature();
    default:
        return m_initialTemperature;
    }
}

double CSimuAnalyticalTower::Pressure(CSimuConnPoint* point)
{
    const ColumnRole role = RoleOf(point);
    // Trays are numbered upwards through all sections, so a section's top tray is the running
    // total less 1. With 14, 4 and 69 trays the top trays are 13, 17 and 86.
    const auto topTrayOf = [this](int section) {
        int tray = 0;
        for (int s = 0; s < section; ++s)
            tray += GetSectionTrayCounts()[static_cast<std::size_t>(s)];
        return Trays()[static_cast<std::size_t>(tray - 1)]->GetPressure();
    };
    switch (role.kind) {
    case ColumnRoleKind::FlashFeed:
    case ColumnRoleKind::FlashTop:
    case ColumnRoleKind::FlashBottom:
        return m_flash.GetPressure();
    case ColumnRoleKind::Top:
    case ColumnRoleKind::SectionTopFeed:
        return topTrayOf(role.section);
    case ColumnRoleKind::SectionBottomFeed:
        return Pools()[role.section - 1]->GetPressure();
    case ColumnRoleKind::SectionBottomOut:
        // The head adds a fixed pressure per metre, whatever the density of the pool: an elevation
        // of 5 m adds 49000 Pa to the pool's bottom pressure.
        return Pools()[role.section - 1]->GetBottomPressure() + m_elevation * kAnalyticalTowerElevationHeadPerMetre;
    default:
        return m_initialPressure;
    }
}

MixPMaterialSet* CSimuAnalyticalTower::GetMixPMaterialSet(CSimuConnPoint* point)
{
    const ColumnRole role = RoleOf(point);
    // The caller gets the live list of the pool or tower, not a copy, so writing through it
    // changes the contents.
    if (role.kind == ColumnRoleKind::SectionBottomOut)
        return Pools()[role.section - 1]->GetPhaseList();
    return GetPhaseList();
}

bool CSimuAnalyticalTower::hasMaterial(CSimuConnPoint* point)
{
    const ColumnRole role = RoleOf(point);
    switch (role.kind) {
    case ColumnRoleKind::None:
    case ColumnRoleKind::Other:
        return false;
    case ColumnRoleKind::FlashTop:
        return m_flash.GetGasMoles() > 0.0;
    case ColumnRoleKind::Top:
        return m_topGasMoles > 0.0;
    case ColumnRoleKind::SectionBottomOut:
        return Pools()[role.section - 1]->GetLevel() > 0.0;
    case ColumnRoleKind::FlashBottom:
        return true;
    default:
        // Reached by the three feed roles. Direction 1 is an inlet here; an outlet placed in a
        // feed role has nothing behind it and answers false.
        return point->GetStreamDirection() == 1;
    }
}

void CSimuAnalyticalTower::Serialize(CArchive& ar)
{
    // Writes and reads in one fixed order, with no field names in the data, so a change on one
    // side must be made at the same place on the other.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << static_cast<BYTE>(m_resetPending ? 1 : 0) << m_radius << m_height << m_flashHeight
           << m_bottomHeight << m_initialPressure << m_initialTemperature << m_designPressure << m_designTemperature
           << m_elevation;
    } else {
        std::int32_t version = 0;
        BYTE resetPending = 0;
        ar >> version >> resetPending >> m_radius >> m_height >> m_flashHeight >> m_bottomHeight >>
            m_initialPressure >> m_initialTemperature >> m_designPressure >> m_designTemperature >> m_elevation;
        m_resetPending = resetPending != 0;
    }
    // The flash stage's state, lag and gas are three separate calls because each has its own place
    // in the stream; their order is part of the format.
    m_flash.SerializeState(ar);
    m_flash.SerializeLag(ar);
    m_flash.SerializeGas(ar);
    if (ar.IsStoring()) {
        ar << m_topGasMoles << m_topPressure << m_topTemperature;
        StoreMaterialSet(ar, &m_topComposition);
    } else {
        ar >> m_topGasMoles >> m_topPressure >> m_topTemperature;
        // Cleared before reading so that components from the tower's earlier state cannot survive
        // beside the loaded ones.
        m_topComposition.clear();
        ReadMaterialSet(ar, &m_topComposition);
    }
    SerializeChildren(ar);
    // Tested once the children have gone through, in both directions. The roles and pool lookups
    // count on sections 1 to 3, so a tower with another number is refused before its roles are
    // handled.
    if (GetSectionTrayCounts().size() != kSections)
        throw CArchiveException(CArchiveException::badIndex, "a desorption tower holds three sections");
    SerializeRoles(ar);
    SerializeHenryData(ar);
    if (ar.IsStoring()) {
        StoreMaterialSet(ar, &m_efficiencies);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    m_efficiencies.clear();
    ReadMaterialSet(ar, &m_efficiencies);
    LoadMixPMaterialSet(ar);
    // Roles are located only after the role data has been read.
    LocateRoles();
    // Properties are loaded last because they bind to members and pool contents that must already
    // be in their final place.
    LoadPropertiesAndBindToData(ar);
}

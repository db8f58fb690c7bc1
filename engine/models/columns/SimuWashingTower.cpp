/*
 * Models a four-tray washing column as a device that owns its trays and one bottom holdup and
 * answers its connection points by role. At stream binding, points that belong to neither top role
 * are handed to the holdup as ports. Each normal step sends the current geometry to the holdup,
 * advances the trays and holdup, updates the gas space above the trays, and then passes the
 * resulting top pressure to the outlets and down the column. The point queries, the property list
 * and the archive code read that same top and holdup state, so they show the values the last step
 * left.
 */
#include "engine/models/columns/SimuWashingTower.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/models/columns/WashingTowerBottom.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <array>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuWashingTower, CSimuTrayColumn, VERSIONABLE_SCHEMA | 3)

namespace {

// Built during static initialisation, so the tower can be created from its type id without other
// code naming the class.
const CSimuObjectTypeRegistration kWashingTowerRegistration(SIMUOBJECT_WASHING_TOWER, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuWashingTower>);

constexpr int kWashingTowerTrays = 4;
constexpr double kTrayPressureDrop = 100.0; // Pa; the bottom stands at the bottom tray's pressure
// The bind index 8 given here must match the gap left in CreateContentProperties, where the
// tower's own properties use 2 to 7 and 9 to 16. DoSimulationOnce finds the top composition's
// property through the same trait.
const CSimuTrayColumn::Traits kWashingTowerTraits{.drops = {kTrayPressureDrop, 0.0},
                                      .henryData = true,
                                      .measurePoints = false,
                                      .topCompositionBind = 8,
                                      .topCompositionCaption = "塔顶汽相组分"};

// The code below chooses by the role kind and never by the caption. ProcessGasFeed is the kind
// that makes the holdup pass a feed's gas upward; HoldupFeed leaves the whole stream in the
// holdup.
constexpr std::array<ColumnRole, 5> kWashingTowerRoles{{
    {"顶部气体出料", ColumnRoleKind::Top, 1},
    {"吸收段顶部进料", ColumnRoleKind::SectionTopFeed, 1},
    {"工艺气进料", ColumnRoleKind::ProcessGasFeed, 0},
    {"洗涤进料", ColumnRoleKind::HoldupFeed, 0},
    {"底部出料", ColumnRoleKind::HoldupOut, 0},
}};

} // namespace

CSimuWashingTower::CSimuWashingTower()
    : CSimuRoleNamedTower("洗涤塔", {kWashingTowerTrays}, kWashingTowerTraits,
                          kWashingTowerRoles, SIMUOBJECT_WASHING_TOWER)
{
    InitialiseDefaults();
}

CSimuWashingTower::CSimuWashingTower(DWORD id)
    : CSimuRoleNamedTower(id, "洗涤塔", {kWashingTowerTrays}, kWashingTowerTraits,
                          kWashingTowerRoles, SIMUOBJECT_WASHING_TOWER)
{
    InitialiseDefaults();
}

// Shared by both constructors. The children are built here because virtual calls reach this
// class's MakeTray and MakePool once its own constructor body runs; during a base constructor they
// would not.
void CSimuWashingTower::InitialiseDefaults()
{
    m_radius = 1.3;
    m_height = 9.77;
    m_bottomHeight = 5.0;
    RebuildTowerChildren();
}

std::unique_ptr<CSimuColumnTray> CSimuWashingTower::MakeTray(std::size_t) const
{
    return std::make_unique<CSimuAbsorptionTowerTray>();
}

std::unique_ptr<CSimuColumnPool> CSimuWashingTower::MakePool(std::size_t) const
{
    return std::make_unique<CWashingTowerBottom>();
}

// The cast holds because MakePool creates nothing but CWashingTowerBottom. The pool must already
// exist, so this may not be called before RebuildTowerChildren. Although the method is const, the
// reference it returns can change the holdup.
CWashingTowerBottom& CSimuWashingTower::Holdup() const
{
    return static_cast<CWashingTowerBottom&>(*Pools().front());
}

const CWashingTowerBottom& CSimuWashingTower::Bottom() const
{
    return Holdup();
}

// The number properties are given pointers to the live fields of the tower and its holdup, so
// those fields must outlive them. The order of the calls keeps the bind indexes rising: 2 to 7
// here, the top composition's 8 from the base call, then 9 to 16.
void CSimuWashingTower::CreateContentProperties()
{
    CWashingTowerBottom& bottom = Holdup();
    AddNumberProperties({
        {2, "塔釜温度", "℃", bottom.TemperatureValue()},
        {3, "塔顶温度", "℃", &m_topTemperature},
        {4, "塔底压力", "Pa", bottom.PressureValue()},
        {5, "塔顶压力", "Pa", &m_topPressure},
        {6, "塔釜液位", "%", bottom.LevelValue()},
    });
    CBaseQuorvel* engine = GetSimuEngine();
    AddProperty(std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 7, "塔底液体组分",
                                                               bottom.GetPhaseList()),
                "水 Water", true);
    CSimuTrayColumn::CreateContentProperties();
    AddNumberProperties({
        {9, "塔半径", "m", &m_radius},
        {10, "塔高", "m", &m_height},
        {11, "塔釜高度", "m", &m_bottomHeight},
        {12, "初始温度", "C", &m_initialTemperature},
        {13, "初始压力", "Pa", &m_initialPressure},
        {14, "设计温度", "C", &m_designTemperature},
        {15, "设计压力", "Pa", &m_designPressure},
        {16, "离地高度", "m", &m_elevation},
    });
}

// Ports are chosen by exclusion, so a point without a role also becomes one and is treated as a
// plain feed or outlet, depending on its direction. The whole list is replaced on each call, which
// keeps pointers from an earlier binding out of the balance.
void CSimuWashingTower::AfterStreamsBound()
{
    std::vector<CWashingTowerBottom::Port> ports;
    for (CSimuConnPoint* point : GetConnPointList()) {
        const ColumnRoleKind kind = RoleOf(point).kind;
        if (kind != ColumnRoleKind::Top && kind != ColumnRoleKind::SectionTopFeed)
            ports.push_back({point, kind == ColumnRoleKind::ProcessGasFeed});
    }
    Holdup().SetPorts(std::move(ports));
}

void CSimuWashingTower::DoSimulationOnce(double dt)
{
    // With the top outlets unlinked, the step ends in the reset branch and none of the balances
    // below run.
    if (AreTopOutletsUnlinked()) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    // A requested reset is carried out once and the flag cleared; the same step then goes on from
    // the cold state.
    if (m_resetPending) {
        CountedReset([this] { ResetSystemCoolCondition(); });
        m_resetPending = false;
    }
    // Radius and bottom height can change between steps through their properties. The holdup uses
    // its own copies for temperature and level, so they are refreshed before the sections are
    // stepped.
    Holdup().SetGeometry(m_radius, m_bottomHeight);
    StepSections(dt);
    UpdateTopGasSpace(dt, TopOutflow::AsDrawn);
    // Must follow the gas space update, otherwise the outlets would receive the previous step's
    // top pressure.
    PassTopPressureToOutlets();
    SetPressureProfile(GetPressureDrops());
    DoRegisterCompostion(GetBindDataProperty(kWashingTowerTraits.topCompositionBind), &m_topComposition);
}

// Sets the pressure on the stream and also on the line that owns it. Unlinked outlets are skipped,
// and a stream without an owning line gets the pressure alone.
void CSimuWashingTower::PassTopPressureToOutlets()
{
    for (CSimuConnPoint* point : TopOutletPoints()) {
        CSimuStream* stream = point->GetLinkStream();
        if (stream == nullptr)
            continue;
        stream->SetPressure(m_topPressure);
        if (CSimuStreamLine* line = stream->GetOwner())
            line->SetPressure(m_topPressure);
    }
}

void CSimuWashingTower::DoConfigure()
{
    flow::OpenPropertyEditor(*this, &Holdup());
}

// The dialog works on a settings object holding a copy of the Henry data, so cancelling leaves the
// tower's map and roles as they were.
void CSimuWashingTower::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bHenry = true;
    settings.henrySections = m_henrySections;
    OfferRoles(settings);
    if (!OpenDeviceSettings(*this, settings))
        return;
    // The tower keeps one Henry map: if the dialog returned two sections, the first would be
    // stored and the second dropped. An empty list leaves the present map in place.
    if (!settings.henrySections.empty())
        m_henrySections.assign(1, settings.henrySections.front());
    TakeRoles(settings);
}

// Answers at a point, by its role ("holdup" the bottom holdup's contents):
//   role             material  phase         temperature  pressure                       hasMaterial
//   top gas outlet   top gas   gas           top          top                            top gas held
//   top feed         none      liquid        initial      top                            false
//   bottom outlet    none      holdup phase  bottom       bottom + holdup and elevation  level above 0
//                                                         heads at the holdup's density
//   other, none      none      liquid        initial      bottom                         false
// Every point, and none, shows the holdup's contents. Every point has
// storage space: what the top does not take, the holdup does.
MaterialSet* CSimuWashingTower::GetMaterialSet(CSimuConnPoint* point)
{
    return RoleOf(point).kind == ColumnRoleKind::Top ? &m_topComposition : nullptr;
}

int CSimuWashingTower::PhaseState(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::Top:
        return MATERIAL_PHASE_GAS;
    case ColumnRoleKind::HoldupOut:
        // The phase follows what the holdup contains at the moment, so an outlet's answer can
        // change from step to step.
        return static_cast<int>(GetMixPMaterialPhaseState(Holdup().GetPhaseList()));
    default:
        return MATERIAL_PHASE_LIQUID;
    }
}

double CSimuWashingTower::Temperature(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::Top:
        return m_topTemperature;
    case ColumnRoleKind::HoldupOut:
        return Holdup().GetTemperature();
    default:
        return m_initialTemperature;
    }
}

double CSimuWashingTower::Pressure(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::Top:
    case ColumnRoleKind::SectionTopFeed:
        return m_topPressure;
    case ColumnRoleKind::HoldupOut:
        return Holdup().OutletPressure(m_elevation);
    default:
        return Holdup().GetPressure();
    }
}

MixPMaterialSet* CSimuWashingTower::GetMixPMaterialSet(CSimuConnPoint*)
{
    return Holdup().GetPhaseList();
}

bool CSimuWashingTower::hasMaterial(CSimuConnPoint* point)
{
    switch (RoleOf(point).kind) {
    case ColumnRoleKind::Top:
        return m_topGasMoles > 0.0;
    case ColumnRoleKind::HoldupOut:
        return Holdup().GetLevelHeight() > 0.0;
    default:
        return false;
    }
}

// Calls CSimuConnDevice's version directly, passing over the classes in between, so the column's
// own state has to be written and read here. The storing and loading branches must list the same
// fields in the same order; a field added to one alone shifts everything after it.
void CSimuWashingTower::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    const std::vector<CSimuConnDevice*> trays = TrayDevices();
    CWashingTowerBottom& bottom = Holdup();
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << static_cast<BYTE>(m_resetPending ? 1 : 0) << m_radius << m_height << m_bottomHeight
           << m_initialPressure << m_initialTemperature << m_designPressure << m_designTemperature << m_elevation
           << static_cast<double>(kWashingTowerTrays);
        WriteChildDevices(ar, trays);
        SerializeRoles(ar);
        bottom.SerializeState(ar);
        ar << m_topGasMoles << m_topTemperature << m_topPressure;
        StoreMaterialSet(ar, &m_topComposition);
    } else {
        std::int32_t version = 0;
        BYTE resetPending = 0;
        double trayCount = 0.0;
        ar >> version >> resetPending >> m_radius >> m_height >> m_bottomHeight >> m_initialPressure >>
            m_initialTemperature >> m_designPressure >> m_designTemperature >> m_elevation >> trayCount;
        // Checked before the trays are read, because ReadChildDevices fills the trays this tower
        // already has and a different count would misplace the rest of the record. The count is
        // stored as a double, and 4 is exact in that type, so the direct comparison is sound.
        if (trayCount != kWashingTowerTrays)
            throw CArchiveException(CArchiveException::badIndex, "a washing tower holds four trays");
        m_resetPending = resetPending != 0;
        ReadChildDevices(ar, trays);
        SerializeRoles(ar);
        bottom.SerializeState(ar);
        ar >> m_topGasMoles >> m_topTemperature >> m_topPressure;
        // Emptied first so that components held before the load do not remain beside the ones
        // read.
        m_topComposition.clear();
        ReadMaterialSet(ar, &m_topComposition);
    }
    // These two calls serve both directions and sit between the top composition and the holdup's
    // contents in the record.
    bottom.SerializeLag(ar);
    SerializeSingleSectionHenryData(ar);
    if (ar.IsStoring()) {
        bottom.SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    bottom.ClearMixPMaterialSet();
    bottom.LoadMixPMaterialSet(ar);
    // The holdup's record carries no geometry, so the radius and bottom height just loaded are
    // handed over here.
    bottom.SetGeometry(m_radius, m_bottomHeight);
    LocateRoles();
    // Comes last, once the values the properties bind to have been loaded.
    LoadPropertiesAndBindToData(ar);
}

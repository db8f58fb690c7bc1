/*
 * Runs a two-section column on the tray-column frame, supplying the children, names and properties
 * in which the sections differ. Trays lie in one list, rectifying first, and the code finds the
 * boundary from the first section count; the casts to concrete tray and pool types depend on that
 * order. Each step swaps the column's own coefficients in, steps the sections, then updates the
 * top gas space. The non-condensable list and the tray efficiency are held here and handed to the
 * rectifying children, so every path that changes them must pass them on again.
 */
#include "engine/models/columns/SimuThermalRegenerateTower.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/columns/SimuDISC001Tray.h"
#include "engine/thermo/BankCoefficients.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/PromptService.h"

#include <cstdint>
#include <span>
#include <vector>

IMPLEMENT_SERIAL(CSimuThermalRegenerateTower, CSimuTrayColumn, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kRegenerateTowerRegistration(SIMUOBJECT_THERMAL_REGENERATE_TOWER, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuThermalRegenerateTower>);

// Indexed by section, so the defaults give 10 + 47 = 57 trays.
const SectionTrayCounts kDefaultTrayCounts = {10, 47};
constexpr std::size_t kRectifying = 0;
constexpr std::size_t kAbsorption = 1;
// No pressure profile: the drops are never applied.
const CSimuTrayColumn::Traits kRegenerateTowerTraits{.drops = {0.0, 0.0},
                                      .henryData = true,
                                      .topCompositionBind = 6,
                                      .topCompositionCaption = "塔顶气相组分",
                                      .measuresReadOnly = true};
// These numbers tie a property to its later lookup through GetBindDataProperty, so creation and
// lookup must use the same one.
constexpr UINT kRectifyingLiquidBind = 5;
constexpr UINT kAbsorptionContentsBind = 20;
constexpr std::int32_t kRegenerateTowerRecordVersion = 1;

} // namespace

CSimuThermalRegenerateTower::CSimuThermalRegenerateTower()
    : CSimuTrayColumn("再生塔", kDefaultTrayCounts, kRegenerateTowerTraits)
{
    InitialiseDefaults();
}

CSimuThermalRegenerateTower::CSimuThermalRegenerateTower(DWORD id)
    : CSimuTrayColumn(id, "再生塔", kDefaultTrayCounts, kRegenerateTowerTraits)
{
    InitialiseDefaults();
}

// The children are built from this class's constructors because virtual calls made in the base
// constructor would not reach the MakeTray and MakePool overrides here. The bottom height is set
// first, as PoolBottomHeight answers with it.
void CSimuThermalRegenerateTower::InitialiseDefaults()
{
    m_radius = 1.4;
    m_height = 38.605;
    m_bottomHeight = 5.46;
    RebuildTowerChildren();
}

CSimuDISC001Pool* CSimuThermalRegenerateTower::RectifyingPool() const
{
    // The cast is unchecked and holds because MakePool creates this type for section 0; change the
    // two together.
    return static_cast<CSimuDISC001Pool*>(Pools()[kRectifying].get());
}

CSimuAbsorptionTowerPool* CSimuThermalRegenerateTower::AbsorptionPool() const
{
    // Relies in the same way on MakePool creating an absorption pool for section 1.
    return static_cast<CSimuAbsorptionTowerPool*>(Pools()[kAbsorption].get());
}

std::unique_ptr<CSimuColumnTray> CSimuThermalRegenerateTower::MakeTray(std::size_t section) const
{
    if (section != kRectifying)
        return std::make_unique<CSimuAbsorptionTowerTray>();
    auto tray = std::make_unique<CSimuDISC001Tray>();
    // A new tray starts with the column's current list and efficiency, so a rebuild after a count
    // change loses neither.
    tray->SetNonCondenMaterialSet(m_nonCondensables);
    tray->SetEfficiency(m_trayEfficiency);
    return tray;
}

std::unique_ptr<CSimuColumnPool> CSimuThermalRegenerateTower::MakePool(std::size_t section) const
{
    if (section != kRectifying)
        return std::make_unique<CSimuAbsorptionTowerPool>();
    auto pool = std::make_unique<CSimuDISC001Pool>();
    pool->SetNonCondenMaterialSet(m_nonCondensables);
    return pool;
}

double CSimuThermalRegenerateTower::PoolBottomHeight(std::size_t section) const
{
    return section == kRectifying ? m_bottomHeight : m_absorptionBottomHeight;
}

int CSimuThermalRegenerateTower::TrayFedAtSectionTop(int) const
{
    // The top tray's number equals the total count, 57 with the default 10 and 47, so the section
    // asked about does not matter.
    return static_cast<int>(Trays().size());
}

CString CSimuThermalRegenerateTower::BottomMeasureName(std::size_t section, Measure what) const
{
    CString name = section == kRectifying ? "精馏段底部" : "吸收段底部";
    switch (what) {
    case Measure::Temperature:
        return name + "温度";
    case Measure::Pressure:
        return name + "压力";
    case Measure::Level:
        return name + "液位";
    }
    // Reached for a value outside the three cases; the name then stays without a quantity.
    return name;
}

void CSimuThermalRegenerateTower::NameTopMeasurePoints()
{
    // The maps hold the addresses of the members, so a reader sees the current value without the
    // points being named again after each step.
    m_temperaturePoints["塔顶温度"] = &m_topTemperature;
    m_pressurePoints["塔顶压力"] = &m_topPressure;
}

void CSimuThermalRegenerateTower::CreateContentProperties()
{
    CBaseQuorvel* engine = GetSimuEngine();
    AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), kRectifyingLiquidBind,
                                                           "精馏段底部液相组分", &m_liquidSet),
                "水 Water", true);
    AddProperty(std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(),
                                                               kAbsorptionContentsBind, "吸收段底部液相组分",
                                                               GetPhaseList()),
                "水 Water", true);
    CSimuTrayColumn::CreateContentProperties();
}

void CSimuThermalRegenerateTower::CreateDefaultProperty()
{
    CSimuTrayColumn::CreateDefaultProperty();
    // Each row joins a bind number, a caption, a unit and the address of the member it shows.
    // Numbers 5, 6 and 20 belong to the compositions, so a new row needs one that is still free.
    AddNumberProperties({
        {11, "塔半径", "m", &m_radius},
        {12, "塔高", "m", &m_height},
        {13, "精馏段底部高度", "m", &m_bottomHeight},
        {14, "解吸段底部高度", "m", &m_absorptionBottomHeight},
        {15, "精馏段塔板效率", "", &m_trayEfficiency},
        {17, "初始温度", "C", &m_initialTemperature},
        {18, "初始压力", "Pa", &m_initialPressure},
        {21, "设计温度", "C", &m_designTemperature},
        {22, "设计压力", "Pa", &m_designPressure},
        {19, "离地高度", "m", &m_elevation},
    });
}

void CSimuThermalRegenerateTower::CreateDefaultComponent()
{
    CreateDefaultPointsAtTheirLocations(SIMUOBJECT_THERMAL_REGENERATE_TOWER);
}

bool CSimuThermalRegenerateTower::DoInitialize()
{
    // Done before the frame initialises, so that its work does not start from reboiler streams
    // found in an earlier run.
    RectifyingPool()->FindReboilerStreamsAnew();
    return CSimuTrayColumn::DoInitialize();
}

void CSimuThermalRegenerateTower::DoSimulationOnce(double dt)
{
    // With no top outlet linked, the whole step is a reset: the sections are not stepped and the
    // pending flag is not looked at.
    if (AreTopOutletsUnlinked()) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    // The reset runs once, and the same step then goes on to simulate from the cold state.
    if (m_resetPending) {
        CountedReset([this] { ResetSystemCoolCondition(); });
        m_resetPending = false;
    }
    // The column's coefficients are the components' for this step only,
    // and only the components of its Henry map have Henry data meanwhile.
    const CBankCoefficientSwap coefficients(m_activity, m_equilPFac);
    // Both swaps last until the function returns and end in reverse order, this one first. They
    // must stay named variables: an unnamed temporary would end at once, before StepSections runs.
    const CBankHenrySwap henry(HenryOfOnly(m_towerHenry));
    StepSections(dt);
    // Follows the sections, so the gas space works with what they gave off in this step, and the
    // composition shown below is the updated one.
    UpdateTopGasSpace(dt, TopOutflow::AsDrawn);
    DoRegisterCompostion(GetBindDataProperty(kRegenerateTowerTraits.topCompositionBind), &m_topComposition);
}

void CSimuThermalRegenerateTower::ResetSystemCoolCondition()
{
    CSimuTrayColumn::ResetSystemCoolCondition();
    // Registered after the frame's reset, so the property shows the liquid as the reset left it.
    DoRegisterCompostion(GetBindDataProperty(kRectifyingLiquidBind), &m_liquidSet);
}

// Where the answer differs from the frame's: a point with no location has
// no material.
bool CSimuThermalRegenerateTower::hasMaterial(CSimuConnPoint* point)
{
    // The location is tested first, so the frame is not asked about a point that has none.
    return LocationOf(point) != nullptr && CSimuTrayColumn::hasMaterial(point);
}

void CSimuThermalRegenerateTower::HandOnNonCondensables()
{
    // The rectifying trays come first in the list: with a count of 10 they are indexes 0 to 9, and
    // index 10 is already an absorption tray, for which the cast below would be wrong. The counts
    // and the built trays must therefore agree when this is called.
    const auto rectifying = static_cast<std::size_t>(GetSectionTrayCounts()[kRectifying]);
    for (std::size_t t = 0; t < rectifying; ++t)
        static_cast<CSimuDISC001Tray*>(Trays()[t].get())->SetNonCondenMaterialSet(m_nonCondensables);
    RectifyingPool()->SetNonCondenMaterialSet(m_nonCondensables);
}

void CSimuThermalRegenerateTower::DoConfigure()
{
    // The editor runs first because it may change the efficiency; the loop then gives the new
    // value to the trays, which hold their own. Absorption trays take none.
    CSimuTrayColumn::DoConfigure();
    const auto rectifying = static_cast<std::size_t>(GetSectionTrayCounts()[kRectifying]);
    for (std::size_t t = 0; t < rectifying; ++t)
        static_cast<CSimuDISC001Tray*>(Trays()[t].get())->SetEfficiency(m_trayEfficiency);
}

void CSimuThermalRegenerateTower::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bEvaporationPara = true;
    settings.m_bHenry = true;
    settings.m_bNonCondenMaterial = true;
    settings.m_bTowerSet = true;
    // The dialog works on the settings object; the column takes nothing back until the dialog is
    // accepted and the counts have passed the check.
    settings.activity = m_activity;
    settings.equilPFac = m_equilPFac;
    settings.henrySections = {m_towerHenry};
    settings.nonCondenMaterials = m_nonCondensables;
    settings.connPointLocations = GetConnPointLocationSet();
    settings.sectionTrayCounts = GetSectionTrayCounts();
    settings.minSectionTrayCount = 2;
    settings.fixedSectionCount = true;
    if (!OpenDeviceSettings(*this, settings))
        return;
    // Checked before the first assignment, so a refusal leaves the whole column as it was,
    // coefficients included. Counts of {10, 47, 5}, for example, fail because they name three
    // sections.
    if (settings.sectionTrayCounts.size() != kSections || !AreValidSectionTrayCounts(settings.sectionTrayCounts)) {
        AfxMessageBox("再生塔由精馏段和吸收段两段组成，每段至少需要两块塔板，设置未被采用。",
                      MB_OK | MB_ICONWARNING);
        return;
    }
    m_activity = std::move(settings.activity);
    m_equilPFac = std::move(settings.equilPFac);
    // The earlier sets the dialog hands back are kept beside the new ones and go into the record
    // with them.
    m_restoreActivity = std::move(settings.oldActivity);
    m_restoreEquilPFac = std::move(settings.oldEquilPFac);
    m_nonCondensables = std::move(settings.nonCondenMaterials);
    // An empty answer leaves the present Henry map in force.
    if (!settings.henrySections.empty())
        m_towerHenry = std::move(settings.henrySections.front());
    // Compared before the next line moves the counts into the column; afterwards the difference
    // could no longer be seen.
    const bool recount = settings.sectionTrayCounts != GetSectionTrayCounts();
    SetSectionTrayCounts(std::move(settings.sectionTrayCounts));
    SetLocations(std::move(settings.connPointLocations));
    // Going from {10, 47} to {12, 47} replaces the children and starts cold, while a change of
    // coefficients alone keeps the running state. The new children get the non-condensable list as
    // they are made, so this branch need not hand it on.
    if (recount) {
        RebuildTowerChildren();
        ResetSystemCoolCondition();
        return;
    }
    // The existing children stay in this case, so they have to be given the new list explicitly.
    HandOnNonCondensables();
    BindStreams();
}

void CSimuThermalRegenerateTower::Serialize(CArchive& ar)
{
    // Calls the device part directly and not the tray-column frame's Serialize, because this
    // record lays out the sections, locations and contents itself.
    CSimuConnDevice::Serialize(ar);
    std::int32_t version = kRegenerateTowerRecordVersion;
    if (ar.IsStoring()) {
        // The read below takes these values in the same order, with initial pressure ahead of
        // initial temperature. A value moved here must move there as well.
        ar << version << static_cast<BYTE>(m_resetPending ? 1 : 0) << m_radius << m_height << m_bottomHeight
           << m_absorptionBottomHeight << m_trayEfficiency << m_initialPressure << m_initialTemperature
           << m_designPressure << m_designTemperature << m_elevation << m_topGasMoles << m_topTemperature
           << m_topPressure;
    } else {
        BYTE resetPending = 0;
        version = ReadRecordVersion(ar, kRegenerateTowerRecordVersion, "a regeneration tower record");
        ar >> resetPending >> m_radius >> m_height >> m_bottomHeight >> m_absorptionBottomHeight >>
            m_trayEfficiency >> m_initialPressure >> m_initialTemperature >> m_designPressure >>
            m_designTemperature >> m_elevation >> m_topGasMoles >> m_topTemperature >> m_topPressure;
        // Any byte other than zero counts as a pending reset.
        m_resetPending = resetPending != 0;
    }
    SerializeSections(ar);
    SerializeLocations(ar);
    if (ar.IsStoring()) {
        StoreMaterialSet(ar, &m_topComposition);
        SaveMixPMaterialSet(ar);
        WriteActivitySet(ar, m_activity);
        WriteActivitySet(ar, m_restoreActivity);
        WriteEquilPFacSet(ar, m_equilPFac);
        WriteEquilPFacSet(ar, m_restoreEquilPFac);
        WriteSectionHenryMap(ar, m_towerHenry);
        WriteSectionHenryMap(ar, GetBaseHenryMap());
        WriteMaterialList(ar, &m_nonCondensables);
        SaveAllProperties(ar);
        return;
    }
    // Cleared before reading, like the sets below, so that nothing held before the load can remain
    // among the loaded entries.
    m_topComposition.clear();
    ReadMaterialSet(ar, &m_topComposition);
    LoadMixPMaterialSet(ar);
    // The order matches the writes above: each working set is followed by its restore set,
    // activity before vapour pressure.
    for (ActivitySet* set : {&m_activity, &m_restoreActivity}) {
        set->clear();
        ReadActivitySet(set, ar);
    }
    for (EquilPFacSet* set : {&m_equilPFac, &m_restoreEquilPFac}) {
        set->clear();
        ReadEquilPFacSet(ar, set);
    }
    m_towerHenry.clear();
    ReadSectionHenryMap(ar, m_towerHenry);
    SectionHenryMap base;
    ReadSectionHenryMap(ar, base);
    SetBaseHenryMap(std::move(base));
    // Emptied for both versions. A version 0 record has no list, so reading one would consume the
    // bytes of the properties that follow; the list simply stays empty.
    m_nonCondensables.clear();
    if (version > 0)
        ReadMaterialList(&m_nonCondensables, ar);
    // The children were rebuilt in SerializeSections, before the list was read, and so were given
    // the list held before the load.
    HandOnNonCondensables();
    LoadPropertiesAndBindToData(ar);
}

// The counts, the rectifying trays, the absorption trays, then each pool's
// own record. Stored counts of other than two sections are damage.
void CSimuThermalRegenerateTower::SerializeSections(CArchive& ar)
{
    if (!ar.IsStoring()) {
        SectionTrayCounts counts;
        ReadSectionTrayCounts(ar, counts);
        // Refused before the counts are taken over, because the rest of the class indexes exactly
        // two sections.
        if (counts.size() != kSections)
            throw CArchiveException(CArchiveException::badIndex, "a regeneration tower holds two sections");
        SetSectionTrayCounts(std::move(counts));
        // The trays and pools must exist in the stored number before their records are read, since
        // the reads below fill existing devices.
        RebuildTowerChildren();
    } else {
        WriteSectionTrayCounts(ar, GetSectionTrayCounts());
    }
    // Taken after any rebuild, so the pointers are those of the current children. The spans below
    // only view this vector, which must outlive them.
    const std::vector<CSimuConnDevice*> trays = TrayDevices();
    const std::span<CSimuConnDevice* const> all(trays);
    const auto rectifying = static_cast<std::size_t>(GetSectionTrayCounts()[kRectifying]);
    const auto lower = all.first(rectifying);
    // With counts of 10 and 47, the lower span covers indexes 0 to 9 and this one 10 to 56. They
    // are written as two separate groups, so the read has to split them at the same place.
    const auto upper = all.subspan(rectifying);
    if (ar.IsStoring()) {
        WriteChildDevices(ar, lower);
        WriteChildDevices(ar, upper);
    } else {
        ReadChildDevices(ar, lower);
        ReadChildDevices(ar, upper);
    }
    // The pools serve both directions with the same calls; their order, rectifying first, is part
    // of the record.
    RectifyingPool()->Serialize(ar);
    AbsorptionPool()->Serialize(ar);
}

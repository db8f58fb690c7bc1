/*
 * Steps a distillation column of trays over boiling pools and keeps its settings, contents and
 * record. Each tick the trays and pools step with the column's own coefficients lent to the
 * components, then the top gas space is brought up to date, its pressure is raised to what the
 * outlets need, and the pressure profile is set from it. The trays and pools keep their own copies
 * of the geometry, efficiency and initial state, so a changed setting has to be handed to them. A
 * reboiler fed by the section 1 bottom is likewise given the column's coefficients.
 */
#include "engine/models/columns/SimuDISC001.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/columns/SimuDISC001Tray.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <optional>

IMPLEMENT_SERIAL(CSimuDISC001, CSimuTrayColumn, VERSIONABLE_SCHEMA | 1)

namespace {

const CSimuObjectTypeRegistration kDISC001Registration(SIMUOBJECT_DISC001, SimuObjectKind::Device,
                                                       &CreateSimuObject<CSimuDISC001>);

const SectionTrayCounts kDISC001DefaultTrayCounts = {15};
constexpr double kDefaultTrayPressureDrop = 600.0; // Pa
const CSimuTrayColumn::Traits kDISC001Traits{.drops = {kDefaultTrayPressureDrop, kDefaultTrayPressureDrop},
                                             .henryData = false,
                                             .topCompositionBind = 6,
                                             .topCompositionCaption = "塔顶汽相组分"};
// The bottom liquid takes 5 and the top composition 6, just ahead of the numbers, which start at
// 7. The step and the reset look both properties up by these indexes to register the compositions,
// so the indexes must stay in agreement.
constexpr UINT kBottomLiquidBind = 5;
constexpr UINT kNitrogen = 12;
// Version 1 added the initial gas to the record. A further field needs a higher number and a
// branch in Serialize that skips it for older records.
constexpr std::int32_t kDISC001RecordVersion = 1;

} // namespace

CSimuDISC001::CSimuDISC001() : CSimuTrayColumn("1#精馏塔", kDISC001DefaultTrayCounts, kDISC001Traits)
{
    InitialiseDefaults();
}

CSimuDISC001::CSimuDISC001(DWORD id) : CSimuTrayColumn(id, "1#精馏塔", kDISC001DefaultTrayCounts, kDISC001Traits)
{
    InitialiseDefaults();
}

void CSimuDISC001::InitialiseDefaults()
{
    m_height = 20.6;
    if (CSimuMaterial* nitrogen = LookupSimuMaterial(kNitrogen))
        m_nonCondensables.push_back(nitrogen);
    // Comes last because MakeTray and MakePool read the height and the non-condensable list set
    // above.
    RebuildTowerChildren();
}

CSimuDISC001Tray* CSimuDISC001::Tray(std::size_t index) const
{
    // The cast is unchecked: it holds because MakeTray makes no other kind of tray. The index is
    // not checked either, so callers stay below Trays().size().
    return static_cast<CSimuDISC001Tray*>(Trays()[index].get());
}

CSimuDISC001Pool* CSimuDISC001::Pool(std::size_t index) const
{
    return static_cast<CSimuDISC001Pool*>(Pools()[index].get());
}

std::unique_ptr<CSimuColumnTray> CSimuDISC001::MakeTray(std::size_t) const
{
    auto tray = std::make_unique<CSimuDISC001Tray>();
    // A new tray gets only its gas list and efficiency here; its initial state comes from
    // ApplyChildSettings.
    tray->SetNonCondenMaterialSet(m_nonCondensables);
    tray->SetEfficiency(m_trayEfficiency);
    return tray;
}

std::unique_ptr<CSimuColumnPool> CSimuDISC001::MakePool(std::size_t) const
{
    auto pool = std::make_unique<CSimuDISC001Pool>();
    pool->SetNonCondenMaterialSet(m_nonCondensables);
    pool->SetColumnHeight(m_height);
    return pool;
}

void CSimuDISC001::AfterStreamsBound()
{
    for (std::size_t s = 0; s < Pools().size(); ++s)
        Pool(s)->SetTopOutletPoints(TopOutletPoints());
}

void CSimuDISC001::CreateContentProperties()
{
    CBaseQuorvel* engine = GetSimuEngine();
    AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), kBottomLiquidBind,
                                                           "塔釜液相组分", &m_liquidSet),
                "水 Water", true);
    CSimuTrayColumn::CreateContentProperties();
}

void CSimuDISC001::CreateDefaultProperty()
{
    CSimuTrayColumn::CreateDefaultProperty();
    AddNumberProperties({
        {7, "塔底蒸发量", "mol/s", &m_boilUp},
        {8, "塔高", "m", &m_height},
        {9, "塔半径", "m", &m_radius},
        {10, "塔釜高度", "m", &m_bottomHeight},
        {11, "塔板效率", "", &m_trayEfficiency},
        {12, "塔板压降", "Pa", &m_trayPressureDrop},
        {13, "初始压力", "Pa", &m_initialPressure},
        {14, "初始温度", "C", &m_initialTemperature},
        {15, "设计压力", "Pa", &m_designPressure},
        {16, "设计温度", "C", &m_designTemperature},
        {17, "离地高度", "m", &m_elevation},
    });
}

void CSimuDISC001::CreateDefaultComponent()
{
    CreateDefaultPointsAtTheirLocations(SIMUOBJECT_DISC001);
}

bool CSimuDISC001::DoInitialize()
{
    // Done before the frame initializes, so that no pool goes into the run with reboiler streams
    // found for earlier connections.
    for (std::size_t s = 0; s < Pools().size(); ++s)
        Pool(s)->FindReboilerStreamsAnew();
    const bool initialized = CSimuTrayColumn::DoInitialize();
    // A reboiler connected after the settings were confirmed boils by the
    // column's coefficients as well.
    PushCoefficientsToReboiler();
    return initialized;
}

void CSimuDISC001::DoSimulationOnce(double dt)
{
    // A tick that resets the column ends here, and nothing below may step it as well.
    if (ResetsInsteadOfStepping(AreTopOutletsUnlinked(), dt))
        return;
    if (Pools().empty())
        return;
    // The column's coefficients are the components' for this step only.
    const CBankCoefficientSwap lent(m_activity, m_equilPFac);
    // This is the top pressure the previous tick ended with, since this tick's is worked out only
    // after the sections have stepped.
    for (std::size_t s = 0; s < Pools().size(); ++s)
        Pool(s)->SetTopPressure(m_topPressure);
    StepSections(dt);
    UpdateTopGasSpace(dt, TopOutflow::HeldGasLimited);
    // Has to stand between its neighbours: it corrects the pressure the gas space has just been
    // given, and the profile set next should start from the corrected value.
    RaiseTopPressureToOutlets();
    SetPressureProfile({m_trayPressureDrop, m_trayPressureDrop});
    CSimuDISC001Pool& bottom = *Pool(0);
    m_boilUp = bottom.GasUpStream()->MoleFlow();
    UpdateMaterialSet(&m_liquidSet, bottom.Liquid());
    DoRegisterCompostion(GetBindDataProperty(kBottomLiquidBind), &m_liquidSet);
    DoRegisterCompostion(GetBindDataProperty(kDISC001Traits.topCompositionBind), &m_topComposition);
    // Solids from every inlet, whatever its section, go straight to pool 1. They are added after
    // the sections have stepped, so pool 1 first works with them in the next tick.
    const double solids = GatherSolidFeeds();
    bottom.AddSolidFeed(m_solidSet, solids, dt);
}

// Lifts the top pressure to the highest need among the open outlets while gas is held, and never
// lowers it then. With 101325 Pa at the top and one outlet needing 95000 Pa, it stays at 101325
// with gas held and drops to 95000 with none.
void CSimuDISC001::RaiseTopPressureToOutlets()
{
    const double entry = m_topPressure;
    std::optional<double> downstream;
    for (CSimuConnPoint* point : TopOutletPoints()) {
        const CSimuStream* stream = point->GetLinkStream();
        CSimuStreamLine* line = stream != nullptr ? stream->GetOwner() : nullptr;
        // A blocked line carries nothing, so the pressure behind it has no say.
        if (line == nullptr || line->isBlocked())
            continue;
        CSimuConnPoint* to = line->GetToConnPoint();
        if (to == nullptr || to->GetOwner() == nullptr)
            continue;
        // What the line itself adds need not come from the column: 120000 Pa downstream over a
        // line adding 10000 Pa asks for 110000 Pa at the top.
        downstream = to->GetOwner()->Pressure(to) - line->AdditionPressure();
        m_topPressure = std::max(m_topPressure, *downstream);
    }
    // Without held gas the outlet decides alone. If no outlet is open the pressure on entry stays,
    // and a negative result is cut to 0.
    if (m_topGasMoles == 0.0)
        m_topPressure = std::max(0.0, downstream.value_or(entry));
}

// Sums the solid part of each inlet's flow and mixes the compositions as it goes. A stream of 10
// mol/s with a solid fraction of 0.2 counts as 2 mol/s. With no solids fed it returns 0 and leaves
// the solid composition empty.
double CSimuDISC001::GatherSolidFeeds()
{
    double amount = 0.0;
    MaterialSet solid;
    for (const auto& [point, position] : GetConnPointLocationSet()) {
        const CSimuStream* stream = point->GetLinkStream();
        if (point->GetStreamDirection() != 1 || stream == nullptr || stream->MoleFlow() == 0.0)
            continue;
        const double fed = stream->MoleFlow() * stream->GetPhaseFraction(MATERIAL_PHASE_SOLID);
        if (fed == 0.0)
            continue;
        // The running amount is the weight of the mixture so far, so it is raised only after the
        // mixing. Feeds of 2 and then 1 mol/s are mixed with the weights 0 and 2, then 2 and 1.
        solid = MixMaterialSet(std::move(solid), *stream->GetPhaseComposition(MATERIAL_PHASE_SOLID), amount, fed);
        amount += fed;
    }
    m_solidSet = std::move(solid);
    return amount;
}

void CSimuDISC001::ResetSystemCoolCondition()
{
    // The frame goes first, as the gas amount below is worked out from the top pressure and
    // temperature it leaves.
    CSimuTrayColumn::ResetSystemCoolCondition();
    m_boilUp = 0.0;
    UpdateMaterialSet(&m_topComposition, m_initialGas);
    if (!m_initialGas.empty()) {
        // Ideal gas law over the column's full cylinder, with the temperature taken to kelvin. A
        // radius of 1 m and a height of 20.6 m at 101325 Pa and 20 °C give about 2690 mol. Without
        // an initial gas the frame's amount stands.
        m_topGasMoles = std::numbers::pi * m_radius * m_radius * m_height * m_topPressure /
                        (equipment::kGasConstant * (m_topTemperature + equipment::kKelvin));
    }
    DoRegisterCompostion(GetBindDataProperty(kBottomLiquidBind), &m_liquidSet);
    DoRegisterCompostion(GetBindDataProperty(kDISC001Traits.topCompositionBind), &m_topComposition);
}

// Where the answers differ from the frame's:
//   query        tray        section 1 bottom   other section bottom   top
//   material     none        none               the pool's liquid      top gas
//   contents     column's    pool 1's           column's               column's
MaterialSet* CSimuDISC001::GetMaterialSet(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    // Sections count from 1 and pools from 0, so section 3 is answered by Pool(2). Section 1 is
    // left to the frame.
    if (at != nullptr && at->kind == 1 && at->number > 1)
        return Pool(static_cast<std::size_t>(at->number - 1))->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    return CSimuTrayColumn::GetMaterialSet(point);
}

MixPMaterialSet* CSimuDISC001::GetMixPMaterialSet(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    if (at != nullptr && at->kind == 1 && at->number == 1)
        return Pool(0)->GetPhaseList();
    return GetPhaseList();
}

// The editor changes only the column's members, so the trays and pools must be given the new
// values afterwards.
void CSimuDISC001::DoConfigure()
{
    CSimuTrayColumn::DoConfigure();
    ApplyChildSettings();
}

// Hands down settings only: the initial state is stored for later use, and the current pressures
// and temperatures of trays and pools are not touched by it.
void CSimuDISC001::ApplyChildSettings()
{
    for (std::size_t t = 0; t < Trays().size(); ++t) {
        Tray(t)->SetEfficiency(m_trayEfficiency);
        Tray(t)->SetInitialState(m_initialTemperature, m_initialPressure);
        Tray(t)->SetNonCondenMaterialSet(m_nonCondensables);
    }
    for (std::size_t s = 0; s < Pools().size(); ++s) {
        Pool(s)->SetGeometry(m_radius, m_bottomHeight);
        Pool(s)->SetColumnHeight(m_height);
        Pool(s)->SetInitialState(m_initialTemperature, m_initialPressure);
        Pool(s)->SetNonCondenMaterialSet(m_nonCondensables);
    }
}

void CSimuDISC001::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bEvaporationPara = true;
    settings.m_bNonCondenMaterial = true;
    settings.m_bTowerSet = true;
    settings.m_bInitialGasMaterial = true;
    // The dialog works on copies, so cancelling it leaves the column as it was.
    settings.activity = m_activity;
    settings.equilPFac = m_equilPFac;
    settings.connPointLocations = GetConnPointLocationSet();
    settings.sectionTrayCounts = GetSectionTrayCounts();
    settings.minSectionTrayCount = 2;
    settings.nonCondenMaterials = m_nonCondensables;
    settings.initialGas = m_initialGas;
    if (!OpenDeviceSettings(*this, settings))
        return;
    // Checked before the first member is assigned, so that a refused tray count discards the whole
    // dialog and no half-applied settings remain.
    if (!AreValidSectionTrayCounts(settings.sectionTrayCounts)) {
        AfxMessageBox("塔的每一段至少需要两块塔板，设置未被采用。", MB_OK | MB_ICONWARNING);
        return;
    }
    m_activity = std::move(settings.activity);
    m_equilPFac = std::move(settings.equilPFac);
    m_restoreActivity = std::move(settings.oldActivity);
    m_restoreEquilPFac = std::move(settings.oldEquilPFac);
    PushCoefficientsToReboiler();
    // Must be compared before the counts are moved into the column; afterwards the two could no
    // longer be told apart.
    const bool recount = settings.sectionTrayCounts != GetSectionTrayCounts();
    SetSectionTrayCounts(std::move(settings.sectionTrayCounts));
    SetLocations(std::move(settings.connPointLocations));
    m_nonCondensables = std::move(settings.nonCondenMaterials);
    m_initialGas = std::move(settings.initialGas);
    // New tray counts mean new trays and pools, which have no running state to carry on from, so
    // the column starts cold. Otherwise the existing ones take the settings and keep their
    // contents, and only the streams are bound again, as the points may have moved.
    if (recount) {
        RebuildTowerChildren();
        ResetSystemCoolCondition();
        return;
    }
    ApplyChildSettings();
    BindStreams();
}

// Follows each outlet at the section 1 bottom along its line to the device at the far end. An
// unlinked point, a line without an end or a device other than a reboiler is passed over.
void CSimuDISC001::PushCoefficientsToReboiler() const
{
    for (const auto& [point, position] : GetConnPointLocationSet()) {
        if (position.kind != 1 || position.number != 1 || point->GetStreamDirection() != -1)
            continue;
        const CSimuStream* stream = point->GetLinkStream();
        const CSimuStreamLine* line = stream != nullptr ? stream->GetOwner() : nullptr;
        const CSimuConnPoint* to = line != nullptr ? line->GetToConnPoint() : nullptr;
        auto* reboiler = to != nullptr ? dynamic_cast<CSimuReboiler*>(to->GetOwner()) : nullptr;
        if (reboiler == nullptr)
            continue;
        reboiler->SetActivitySet(m_activity);
        reboiler->SetEquilPFacSet(m_equilPFac);
        reboiler->SetOldActivitySet(m_restoreActivity);
        reboiler->SetOldEquilPFacSet(m_restoreEquilPFac);
    }
}

void CSimuDISC001::Serialize(CArchive& ar)
{
    // Calls the device's Serialize and not the frame's, because this record writes the frame's
    // numbers, children and locations itself. The reading half must keep exactly the order of the
    // writing half.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kDISC001RecordVersion << static_cast<BYTE>(m_resetPending ? 1 : 0) << m_radius << m_height << m_bottomHeight
           << m_elevation << m_trayEfficiency << m_initialPressure << m_initialTemperature << m_designPressure
           << m_designTemperature << m_trayPressureDrop << m_topGasMoles << m_topTemperature << m_topPressure
           << m_boilUp;
        WriteMaterialList(ar, &m_nonCondensables);
        SerializeChildren(ar);
        SerializeLocations(ar);
        StoreMaterialSet(ar, &m_topComposition);
        StoreMaterialSet(ar, &m_liquidSet);
        StoreMaterialSet(ar, &m_initialGas);
        WriteActivitySet(ar, m_activity);
        WriteActivitySet(ar, m_restoreActivity);
        WriteEquilPFacSet(ar, m_equilPFac);
        WriteEquilPFacSet(ar, m_restoreEquilPFac);
        SaveAllProperties(ar);
        return;
    }
    BYTE resetPending = 0;
    const std::int32_t version = ReadRecordVersion(ar, kDISC001RecordVersion, "a distillation column record");
    ar >> resetPending >> m_radius >> m_height >> m_bottomHeight >> m_elevation >> m_trayEfficiency >>
        m_initialPressure >> m_initialTemperature >> m_designPressure >> m_designTemperature >> m_trayPressureDrop >>
        m_topGasMoles >> m_topTemperature >> m_topPressure >> m_boilUp;
    m_resetPending = resetPending != 0;
    // The constructor has already put nitrogen in the list; without clearing, it could survive
    // beside the gases of the record.
    m_nonCondensables.clear();
    ReadMaterialList(&m_nonCondensables, ar);
    SerializeChildren(ar);
    // The pools need the column height again once they have been read, and it is known by now
    // because the numbers come before the children.
    for (std::size_t s = 0; s < Pools().size(); ++s)
        Pool(s)->SetColumnHeight(m_height);
    SerializeLocations(ar);
    m_topComposition.clear();
    ReadMaterialSet(ar, &m_topComposition);
    m_liquidSet.clear();
    ReadMaterialSet(ar, &m_liquidSet);
    // Pool 1 lists its liquid among its contents only while it holds some;
    // the composition a dry pool keeps, which its reboiler boils by, is the
    // bottom liquid, its copy.
    if (!Pools().empty())
        Pool(0)->SetLiquidComposition(m_liquidSet);
    // A version 0 record has no initial gas, so the set stays empty and a reset then adds no gas
    // of its own.
    m_initialGas.clear();
    if (version > 0)
        ReadMaterialSet(ar, &m_initialGas);
    // Each current set is followed by its restore set, as they were written; swapping the two
    // would exchange them without an error.
    for (ActivitySet* set : {&m_activity, &m_restoreActivity}) {
        set->clear();
        ReadActivitySet(set, ar);
    }
    for (EquilPFacSet* set : {&m_equilPFac, &m_restoreEquilPFac}) {
        set->clear();
        ReadEquilPFacSet(ar, set);
    }
    LoadPropertiesAndBindToData(ar);
}

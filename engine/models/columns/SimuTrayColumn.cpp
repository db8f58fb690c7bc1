/*
 * Runs a column built of stacked sections, keeping the trays and pools as flat bottom-up lists
 * that the section tray counts divide. Building the children leads to naming the measurement
 * points and then binding streams, and binding links neighbours before it hands port streams to
 * trays, pools and the top. A step either resets the column or moves the sections bottom-up,
 * settles the gas above the last tray, and then passes pressure downward. The point queries look
 * up a location first and answer from the part found there. Tray and section numbers in locations
 * start at 1, while the lists are indexed from 0.
 */
#include "engine/models/columns/SimuTrayColumn.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuColumnPool.h"
#include "engine/models/columns/SimuColumnTray.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <numbers>

IMPLEMENT_DYNAMIC(CSimuTrayColumn, CSimuEquipment)

namespace {

// The same indexes serve to create the properties and to find them again in
// RebindMeasureProperties, so the two uses must agree.
constexpr UINT kTemperaturePointsBind = 2;
constexpr UINT kPressurePointsBind = 3;
constexpr UINT kLevelPointsBind = 4;
// Below this the top gas space has no volume and keeps its pressure.
constexpr double kTrayColumnLeastGasSpaceVolume = 1e-5; // m3
// Pa per metre the column stands above the ground, at a bottom outlet.
constexpr double kTrayColumnElevationHeadPerMetre = 9800.0;

// The number is padded to two digits: 3 with "st Tray" gives "03st Tray", which sorts before "10st
// Tray" as text. From 100 on the name simply grows a digit.
CString MeasureName(int number, const char* what)
{
    CString name;
    name.Format("%02d%s", number, what);
    return name;
}

// The result borrows the children in their list order. The pointers go stale as soon as
// RebuildTowerChildren runs, so take a fresh list after a rebuild.
template <typename Child>
std::vector<CSimuConnDevice*> ChildDevices(const std::vector<std::unique_ptr<Child>>& children)
{
    std::vector<CSimuConnDevice*> devices;
    devices.reserve(children.size());
    for (const auto& child : children)
        devices.push_back(child.get());
    return devices;
}

} // namespace

CSimuTrayColumn::CSimuTrayColumn(DWORD id, const CString& caption, SectionTrayCounts counts, Traits traits)
    : CSimuEquipment(id, caption), m_traits(traits), m_sectionTrayCounts(std::move(counts))
{
}

CSimuTrayColumn::CSimuTrayColumn(const CString& caption, SectionTrayCounts counts, Traits traits)
    : CSimuEquipment(caption), m_traits(traits), m_sectionTrayCounts(std::move(counts))
{
}

// Defaulted here rather than in the header, because the header only forward declares the tray and
// pool classes and unique_ptr needs their full definitions to destroy them.
CSimuTrayColumn::~CSimuTrayColumn() = default;

void CSimuTrayColumn::Create()
{
    CSimuEquipment::Create();
    m_baseHenry.clear();
    if (!m_traits.henryData)
        return;
    m_baseHenry = BankHenrySet();
    // One empty map per section, so StepSections can index the sets by section; counts of {3, 4}
    // give two maps.
    m_henrySections.assign(m_sectionTrayCounts.size(), {});
}

void CSimuTrayColumn::CreateDefaultProperty()
{
    CSimuEquipment::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (engine == nullptr)
        return;
    if (m_traits.measurePoints) {
        AddProperty(std::make_unique<CSimuPropertyDoubleSet>(engine->GetnerateNewPropertyID(), kTemperaturePointsBind,
                                                             "温度", &m_temperaturePoints),
                    "℃", m_traits.measuresReadOnly);
        AddProperty(std::make_unique<CSimuPropertyDoubleSet>(engine->GetnerateNewPropertyID(), kPressurePointsBind,
                                                             "压力", &m_pressurePoints),
                    "Pa", m_traits.measuresReadOnly);
        AddProperty(std::make_unique<CSimuPropertyDoubleSet>(engine->GetnerateNewPropertyID(), kLevelPointsBind,
                                                             "液位", &m_levelPoints),
                    "%", m_traits.measuresReadOnly);
    }
    CreateContentProperties();
}

void CSimuTrayColumn::CreateContentProperties()
{
    // The engine is used without a test here: CreateDefaultProperty calls this after it has found
    // one, and another caller must make sure of the same.
    CBaseQuorvel* engine = GetSimuEngine();
    AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(),
                                                           m_traits.topCompositionBind,
                                                           m_traits.topCompositionCaption, &m_topComposition),
                "水 Water", true);
}

// Destroys the old children, so pointers into them held by the measurement maps and stream lists
// are stale until the three calls at the end renew them. Trays of successive sections follow one
// another in one list: counts of {3, 4} give indexes 0 to 2 for the bottom section and 3 to 6 for
// the next.
void CSimuTrayColumn::RebuildTowerChildren()
{
    m_trays.clear();
    m_pools.clear();
    for (std::size_t s = 0; s < m_sectionTrayCounts.size(); ++s) {
        auto& pool = m_pools.emplace_back(MakePool(s));
        pool->SetGeometry(m_radius, PoolBottomHeight(s));
        for (int n = 0; n < m_sectionTrayCounts[s]; ++n)
            m_trays.push_back(MakeTray(s));
    }
    NameMeasurePoints();
    RebindMeasureProperties();
    BindStreams();
}

// The maps hold pointers to values that live inside the children or the column, so a reading
// follows the simulation without copying. They are cleared first, or names from a taller column
// would remain with dangling pointers.
void CSimuTrayColumn::NameMeasurePoints()
{
    m_temperaturePoints.clear();
    m_pressurePoints.clear();
    m_levelPoints.clear();
    for (std::size_t s = 0; s < m_pools.size(); ++s) {
        m_temperaturePoints[BottomMeasureName(s, Measure::Temperature)] = m_pools[s]->TemperatureValue();
        m_pressurePoints[BottomMeasureName(s, Measure::Pressure)] = m_pools[s]->PressureValue();
        m_levelPoints[BottomMeasureName(s, Measure::Level)] = m_pools[s]->LevelValue();
    }
    NameTopMeasurePoints();
    // Tray names count through the whole column and do not restart in each section: with counts of
    // {3, 4} the second section begins at "04st Tray".
    for (std::size_t t = 0; t < m_trays.size(); ++t)
        m_temperaturePoints[MeasureName(static_cast<int>(t + 1), "st Tray")] = m_trays[t]->TemperatureValue();
}

// The three kinds may share one name because each kind has its own map. An override can use the
// measure to tell them apart.
CString CSimuTrayColumn::BottomMeasureName(std::size_t section, Measure) const
{
    return MeasureName(static_cast<int>(section + 1), "section Bottom");
}

double CSimuTrayColumn::PoolBottomHeight(std::size_t) const
{
    return m_bottomHeight;
}

int CSimuTrayColumn::TrayFedAtSectionTop(int section) const
{
    return TopTrayOfSection(section);
}

void CSimuTrayColumn::NameTopMeasurePoints()
{
    // Named after the highest section: two pools give "02section Top".
    const CString top = MeasureName(static_cast<int>(m_pools.size()), "section Top");
    m_temperaturePoints[top] = &m_topTemperature;
    m_pressurePoints[top] = &m_topPressure;
}

void CSimuTrayColumn::RebindMeasureProperties()
{
    for (UINT bind : {kTemperaturePointsBind, kPressurePointsBind, kLevelPointsBind}) {
        // A column that has not created these properties, or does not show them, yields null from
        // the cast and is passed over.
        if (auto* points = dynamic_cast<CSimuPropertyDoubleSet*>(GetBindDataProperty(bind)))
            points->RebindChildProperties();
    }
}

// Needs at least two trays in each section, since the bottom tray reads its upper neighbour and
// the top tray its lower one. With counts of {3, 4}, the first pass has bottom 0 and top 2, and
// the second has bottom 3 and top 6.
void CSimuTrayColumn::LinkTowerChain()
{
    std::size_t bottom = 0;
    for (std::size_t s = 0; s < m_pools.size(); ++s) {
        CSimuColumnPool& pool = *m_pools[s];
        const std::size_t top = bottom + static_cast<std::size_t>(m_sectionTrayCounts[s]) - 1;
        // The sections are joined by gas alone here: what rises from the top tray of the section
        // below enters this section's pool.
        if (s > 0)
            pool.Inlets().push_back(m_trays[bottom - 1]->GasUpStream());
        pool.Inlets().push_back(m_trays[bottom]->LiquidDownStream());
        m_trays[bottom]->Feeds().push_back(m_trays[bottom + 1]->LiquidDownStream());
        m_trays[bottom]->Feeds().push_back(pool.GasUpStream());
        // Only the trays between the section's ends have tray neighbours on both sides within the
        // section; with two trays this loop does nothing.
        for (std::size_t j = bottom + 1; j < top; ++j) {
            m_trays[j]->Feeds().push_back(m_trays[j - 1]->GasUpStream());
            m_trays[j]->Feeds().push_back(m_trays[j + 1]->LiquidDownStream());
        }
        m_trays[top]->Feeds().push_back(m_trays[top - 1]->GasUpStream());
        bottom = top + 1;
    }
}

// Empties the lists before filling them, so it can be called again after a load, an edit or a new
// registration without binding a stream twice. AfterStreamsBound is called even when there are no
// pools.
void CSimuTrayColumn::BindStreams()
{
    for (const auto& tray : m_trays)
        tray->Feeds().clear();
    for (const auto& pool : m_pools)
        pool->ClearStreamLists();
    m_topOutlets.clear();
    m_topOutletPoints.clear();
    if (!m_pools.empty())
        BindPortStreams();
    AfterStreamsBound();
}

void CSimuTrayColumn::BindPortStreams()
{
    LinkTowerChain();
    for (const auto& [point, position] : m_locations) {
        // A point without a line still adds its null stream to the list, so readers of these lists
        // must expect null entries.
        CSimuStream* stream = point->GetLinkStream();
        const bool inlet = point->GetStreamDirection() == 1;
        if (CSimuColumnTray* tray = TrayAt(position)) {
            // A tray outlet would hand on moles the tray has already sent
            // down or up: it feeds nothing.
            if (inlet)
                tray->Feeds().push_back(stream);
        } else if (CSimuColumnPool* pool = PoolAt(position)) {
            (inlet ? pool->Inlets() : pool->Outlets()).push_back(stream);
        } else if (position.kind == 2 && position.number >= 1 &&
                   position.number <= static_cast<int>(m_pools.size())) {
            // TrayFedAtSectionTop returns a tray number from 1, hence the subtraction: with counts
            // of {3, 4}, an inlet at the top of section 2 feeds tray 7, at index 6.
            if (inlet) {
                m_trays[static_cast<std::size_t>(TrayFedAtSectionTop(position.number) - 1)]->Feeds().push_back(stream);
                continue;
            }
            // Outlets at the top of any section count when the column asks whether its top outlets
            // are linked, but only those at the top of the whole column draw on the gas space.
            m_topOutlets.push_back(stream);
            if (IsTopOfColumn(position))
                m_topOutletPoints.push_back(point);
        }
    }
}

bool CSimuTrayColumn::DoInitialize()
{
    BindStreams();
    return true;
}

void CSimuTrayColumn::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    CSimuEquipment::RegisterSelfToSimuEngine(engine);
    BindStreams();
}

// Adds the counts up to and including that section: with {3, 4}, section 1 gives 3 and section 2
// gives 7. The sum is also the list index of the next section's first tray, and section 0 gives 0.
// The section must not exceed the number of counts.
int CSimuTrayColumn::TopTrayOfSection(int section) const
{
    int tray = 0;
    for (int s = 0; s < section; ++s)
        tray += m_sectionTrayCounts[static_cast<std::size_t>(s)];
    return tray;
}

bool CSimuTrayColumn::IsTopOfColumn(const TowerPosition& position) const
{
    return position.kind == 2 && position.number == static_cast<int>(m_pools.size());
}

// Kind 0 is a tray, kind 1 a section's pool and kind 2 a section's top. Another kind, or a number
// outside 1 to the tray count, gives null.
CSimuColumnTray* CSimuTrayColumn::TrayAt(const TowerPosition& position) const
{
    if (position.kind != 0 || position.number < 1 || position.number > static_cast<int>(m_trays.size()))
        return nullptr;
    return m_trays[static_cast<std::size_t>(position.number - 1)].get();
}

CSimuColumnPool* CSimuTrayColumn::PoolAt(const TowerPosition& position) const
{
    if (position.kind != 1 || position.number < 1 || position.number > static_cast<int>(m_pools.size()))
        return nullptr;
    return m_pools[static_cast<std::size_t>(position.number - 1)].get();
}

// Looks for the first section whose top tray is not below the fed tray. With counts of {3, 4},
// tray 5 is above 3 but within 7, so it drains to the second pool. Tray 0 or tray 8 gives null.
const CSimuColumnPool* CSimuTrayColumn::PoolDrainedFrom(const TowerPosition& position) const
{
    if (const CSimuColumnPool* pool = PoolAt(position))
        return pool;
    const int tray = position.kind == 0 ? position.number : TrayFedAtSectionTop(position.number);
    for (std::size_t s = 0; s < m_pools.size(); ++s)
        if (tray <= TopTrayOfSection(static_cast<int>(s) + 1))
            return tray >= 1 ? m_pools[s].get() : nullptr;
    return nullptr;
}

// The pointer leads into the location map, so it must not be kept across a change of locations. A
// stored location that no longer fits the column's counts is treated like a missing one.
const TowerPosition* CSimuTrayColumn::LocationOf(CSimuConnPoint* point) const
{
    if (point == nullptr)
        return nullptr;
    const auto found = m_locations.find(point);
    if (found == m_locations.end())
        return nullptr;
    const TowerPosition& position = found->second;
    const bool known = TrayAt(position) != nullptr || PoolAt(position) != nullptr ||
                       (position.kind == 2 && position.number >= 1 &&
                        position.number <= static_cast<int>(m_pools.size()));
    return known ? &position : nullptr;
}

// An empty list also counts as unlinked, so a column without an outlet at a section top resets on
// each step and never gets to simulate.
bool CSimuTrayColumn::AreTopOutletsUnlinked() const
{
    return std::ranges::all_of(m_topOutlets, [](const CSimuStream* stream) { return stream == nullptr; });
}

// A new column is pending. While unlinked it resets and stays pending; on the first linked step it
// resets once more and clears the flag, and the step after that simulates.
bool CSimuTrayColumn::ResetsInsteadOfStepping(bool topOutletsUnlinked, double dt)
{
    if (!topOutletsUnlinked && !m_resetPending)
        return false;
    // Unlinked, the column stays pending: it resets again once linked.
    CountedResetStep(*this, dt, [this, topOutletsUnlinked] {
        // This call sets the pending flag itself, so the assignment below has to come after it or
        // the column would reset forever.
        ResetSystemCoolCondition();
        m_resetPending = topOutletsUnlinked;
    });
    return true;
}

void CSimuTrayColumn::AddNumberProperties(std::initializer_list<NumberParameter> parameters)
{
    for (const NumberParameter& parameter : parameters)
        AddDoubleProperty(parameter.bind, parameter.caption, parameter.value, parameter.unit);
}

void CSimuTrayColumn::CreateDefaultPointsAtTheirLocations(SIMUOBJECT_TYPE type)
{
    ClearLocations();
    const auto row = DefaultConnPointsOf(type);
    const std::vector<CSimuConnPoint*> points = CreateDefaultConnPoints(*this, row);
    // Points and rows are paired by index, so the created points must come in the order of the
    // default table.
    for (std::size_t n = 0; n < points.size(); ++n)
        SetLocation(points[n], {row[n].location.number, row[n].location.kind});
}

void CSimuTrayColumn::DoSimulationOnce(double dt)
{
    if (ResetsInsteadOfStepping(AreTopOutletsUnlinked(), dt))
        return;
    if (m_pools.empty())
        return;
    // The order matters: the top gas space takes the gas the last tray has just sent up, and the
    // pressure profile starts from the top pressure that results. The trays and pools therefore
    // step with the pressures set at the end of the step before.
    StepSections(dt);
    UpdateTopGasSpace(dt, TopOutflow::AsDrawn);
    SetPressureProfile(m_traits.drops);
    // The column's own contents are a copy of the bottom pool's, and points that sit at no pool
    // answer with them.
    CopyMixPMaterialSet(m_pools.front()->GetPhaseList());
    DoRegisterCompostion(GetBindDataProperty(m_traits.topCompositionBind), &m_topComposition);
}

void CSimuTrayColumn::AddHeldMoles(MaterialSet& tally)
{
    for (const auto& pool : m_pools)
        pool->AddHeldMoles(tally);
    for (const auto& tray : m_trays)
        tray->AddCarriedDown(tally);
    TallyMoles(tally, m_topComposition, m_topGasMoles);
}

void CSimuTrayColumn::StepSections(double dt)
{
    // The tray index runs on through the sections: with counts of {3, 4} the first pass steps 0 to
    // 2 and the second 3 to 6. Going upward, a tray steps after the one that sends it gas and
    // before the one that sends it liquid, so that liquid dates from the step before.
    std::size_t tray = 0;
    for (std::size_t s = 0; s < m_pools.size(); ++s) {
        // Lent when there is no map for the section, as in a column whose Henry sets were never
        // filled.
        static const SectionHenryMap kNoHenryData;
        // The section's Henry data are the components' only while it steps.
        CBankHenrySwap lent(s < m_henrySections.size() ? m_henrySections[s] : kNoHenryData);
        m_pools[s]->DoSimulationOnce(dt);
        for (const std::size_t end = tray + static_cast<std::size_t>(m_sectionTrayCounts[s]); tray < end; ++tray)
            m_trays[tray]->DoSimulationOnce(dt);
    }
}

void CSimuTrayColumn::UpdateTopGasSpace(double dt, TopOutflow outflow)
{
    double molesIn = 0.0;
    double temperatureIn = m_topTemperature;
    static const MaterialSet kNoGas;
    const MaterialSet* incoming = &kNoGas;
    if (!m_trays.empty()) {
        CSimuStream* rising = m_trays.back()->GasUpStream();
        incoming = rising->GetPhaseComposition(MATERIAL_PHASE_GAS);
        temperatureIn = rising->Temperature();
        // An inner stream's mole flow is already the amount for one step, so it is not multiplied
        // by dt as the outlet lines are below. Without a gas composition nothing comes in, though
        // the temperature is still taken over.
        if (!incoming->empty())
            molesIn = rising->MoleFlow();
    }
    CMaterialAmounts gas(m_topComposition, m_topGasMoles);
    gas.Exchange(*incoming, molesIn);
    m_topTemperature = temperatureIn;
    m_topGasMoles = gas.Total();
    // Solved before the outlets take their share, because the solution estimates the outflow
    // itself from the trial pressure.
    m_topPressure = SolveTopPressure(molesIn, m_topPressure, temperatureIn, dt);
    if (outflow == TopOutflow::HeldGasLimited)
        m_topPressure = std::max(m_topPressure, 0.0);
    // Each outlet takes what its line carries, of the composition the line
    // took from the space at the start of the step.
    for (CSimuConnPoint* point : m_topOutletPoints) {
        // A line's flow is a rate: 2 mol/s over 0.5 s with a phase fraction of 0.8 takes 0.8 mol.
        // An unlinked point takes nothing.
        if (const CSimuStream* stream = point->GetLinkStream())
            for (const PhaseMaterialSet& phase : *stream->GetPhaseList())
                gas.Take(*phase.composition, stream->MoleFlow() * dt * phase.fraction);
    }
    m_topGasMoles = gas.Total();
    // With no gas left there are no shares to work out, so the last composition stays.
    if (m_topGasMoles > 0.0)
        UpdateMaterialSet(&m_topComposition, gas.Composition());
}

void CSimuTrayColumn::LimitOutflows(double dt)
{
    for (const auto& pool : m_pools)
        pool->LimitOutflows(dt);
    // The limit is the gas held now, before the coming step adds what rises from the top tray.
    LimitOutletLines(m_topOutletPoints, m_topGasMoles, dt);
}

double CSimuTrayColumn::SolveTopPressure(double molesIn, double pressure, double temperature, double dt)
{
    // The gas space above the top tray is taken as the whole column.
    const double volume = std::numbers::pi * m_radius * m_radius * m_height;
    // Written as a negated comparison so that a volume that is not a number also keeps the old
    // pressure. The default radius of 1.0 and height of 40.6 give about 127.5 m3.
    if (!(volume >= kTrayColumnLeastGasSpaceVolume))
        return pressure;
    return equipment::SolveGasSpacePressure(molesIn, pressure, temperature, volume, pressure, [&](double trial) {
        // m_topPressure still holds the pressure from the start of the step while the solver runs,
        // since the caller assigns it only from the result.
        return equipment::GasOutMolesAtPressure(m_topPressure, trial, m_topOutletPoints, dt);
    });
}

// Works downward, because each tray starts from the pressure just set on the tray above it. The
// walk crosses section borders with the ordinary tray drop, so a pool's drop does not reach the
// trays of the section below.
void CSimuTrayColumn::SetPressureProfile(PressureDrops drops)
{
    if (m_trays.empty())
        return;
    m_trays.back()->SetTrayPressure(m_topPressure, 0.0);
    // The test lowers j before the body runs: with 7 trays the first pass has j = 5 and the last j
    // = 0. A single tray skips the loop.
    for (std::size_t j = m_trays.size() - 1; j-- > 0;)
        m_trays[j]->SetTrayPressure(m_trays[j + 1]->GetPressure(), drops.tray);
    std::size_t bottom = 0;
    for (std::size_t s = 0; s < m_pools.size(); ++s) {
        m_pools[s]->SetPoolPressure(m_trays[bottom]->GetPressure(), drops.pool);
        bottom += static_cast<std::size_t>(m_sectionTrayCounts[s]);
    }
}

void CSimuTrayColumn::ResetSystemCoolCondition()
{
    m_topGasMoles = 0.0;
    // Whoever asks for the reset, the next step is spent on resetting; ResetsInsteadOfStepping
    // settles the flag afterwards.
    m_resetPending = true;
    m_topTemperature = m_initialTemperature;
    m_topPressure = m_initialPressure;
    m_topComposition.clear();
    DoRegisterCompostion(GetBindDataProperty(m_traits.topCompositionBind), &m_topComposition);
    ClearMixPMaterialSet();
    for (const auto& tray : m_trays) {
        // The initial values are passed on before the child resets, so an edit of the column's
        // initial state reaches the children at the next reset.
        tray->SetInitialState(m_initialTemperature, m_initialPressure);
        tray->ResetSystemCoolCondition();
    }
    for (const auto& pool : m_pools) {
        pool->SetInitialState(m_initialTemperature, m_initialPressure);
        pool->ResetSystemCoolCondition();
    }
}

// Answers at a point, by its location:
//   query        tray        section bottom (pool)              section top   none
//   Pressure     tray's      outlet: bottom pressure + head;    top pressure  101325
//                            inlet: the pool's
//   Temperature  20          the pool's                         top's         20
//   PhaseState   liquid      the pool contents'                 gas           liquid
//   material     none        none                               top gas       none
//   contents     column's    the pool's                         column's      column's
//   hasMaterial  inlet only  level above 0                      top gas held  false
//   storage      yes, but not an inlet while its pool is full (below)   none
// An inlet has no storage space while the pool its liquid runs down to is
// full, counting what the trays above it are still carrying down, unless it
// brings pure gas. An outlet draws only from a holdup that
// pays for what it carries (IsHoldupOutletPosition): at a tray or at the
// top of a lower section it answers no material. A point at no place the
// column has is bound to nothing: it neither gives nor takes.
double CSimuTrayColumn::Pressure(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    if (at == nullptr)
        return equipment::kDefaultPressure;
    if (const CSimuColumnTray* tray = TrayAt(*at))
        return tray->GetPressure();
    if (const CSimuColumnPool* pool = PoolAt(*at)) {
        // Direction -1 is an outlet. An elevation of 10 m adds 98000 Pa to the pool's bottom
        // pressure, and the default elevation of 0 adds nothing.
        return point->GetStreamDirection() == -1
                   ? pool->GetBottomPressure() + m_elevation * kTrayColumnElevationHeadPerMetre
                   : pool->GetPressure();
    }
    return m_topPressure;
}

double CSimuTrayColumn::Temperature(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    if (at == nullptr || at->kind == 0)
        return equipment::kDefaultTemperature;
    if (const CSimuColumnPool* pool = PoolAt(*at))
        return pool->GetTemperature();
    return m_topTemperature;
}

int CSimuTrayColumn::PhaseState(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    if (at == nullptr || at->kind == 0)
        return MATERIAL_PHASE_LIQUID;
    // From the pool's contents as they stand, which its record keeps, so a
    // reopened run's lines take the phases the run that went on takes.
    if (const CSimuColumnPool* pool = PoolAt(*at))
        return static_cast<int>(GetMixPMaterialPhaseState(pool->GetPhaseList()));
    return MATERIAL_PHASE_GAS;
}

MaterialSet* CSimuTrayColumn::GetMaterialSet(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    // Points at the top of lower sections get the column's top composition too. The caller
    // receives the column's own set, not a copy.
    return at != nullptr && at->kind == 2 ? &m_topComposition : nullptr;
}

MixPMaterialSet* CSimuTrayColumn::GetMixPMaterialSet(CSimuConnPoint* point)
{
    const TowerPosition* at = LocationOf(point);
    if (CSimuColumnPool* pool = at ? PoolAt(*at) : nullptr)
        return pool->GetPhaseList();
    return GetPhaseList();
}

bool CSimuTrayColumn::hasMaterial(CSimuConnPoint* point)
{
    // Without a point the question is about the column as a whole and the answer is yes, whereas
    // LocationOf would turn null into no.
    if (point == nullptr)
        return true;
    const TowerPosition* at = LocationOf(point);
    if (at == nullptr)
        return false;
    // Inlets skip this test; they are judged only by the contents at their place.
    if (point->GetStreamDirection() != 1 && !IsHoldupOutletPosition(*at, m_pools.size()))
        return false;
    if (at->kind == 0)
        return true;
    if (const CSimuColumnPool* pool = PoolAt(*at))
        return pool->GetLevel() > 0.0;
    return m_topGasMoles > 0.0;
}

bool CSimuTrayColumn::hasStorageSpace(CSimuConnPoint* point)
{
    if (!IsPlaced(point))
        return false;
    const TowerPosition* at = LocationOf(point);
    // IsPlaced can be overridden to accept a point that has no location, so the location is tested
    // again before it is used.
    if (at == nullptr || point->GetStreamDirection() != 1)
        return true;
    // Pure gas is not held: it bubbles through a full bottom (what the line
    // brings in this tick, not what it carried the last).
    if (const CSimuStream* stream = point->GetLinkStream();
        stream != nullptr && stream->GetOwner() != nullptr &&
        stream->GetOwner()->PhaseFractionToCome(MATERIAL_PHASE_GAS) >= 1.0)
        return true;
    const CSimuColumnPool* pool = PoolDrainedFrom(*at);
    // A place that drains to no known pool is not held back by a level.
    return pool == nullptr || !equipment::IsFullLevel(LevelWithLiquidOnItsWay(*pool));
}

double CSimuTrayColumn::LevelWithLiquidOnItsWay(const CSimuColumnPool& pool) const
{
    const auto section = static_cast<std::size_t>(
        std::ranges::find_if(m_pools, [&pool](const auto& own) { return own.get() == &pool; }) - m_pools.begin());
    // A pool that is not one of this column's has no trays here to add, so its own level stands.
    if (section >= m_pools.size())
        return pool.GetLevel();
    // An inner stream carries one step's mass. It is taken at the density of
    // the liquid it joins, or, in an empty bottom, at that of the liquid
    // about to arrive first.
    double mass = 0.0;
    double density = pool.GetLevel() > 0.0 ? pool.GetDensity() : 0.0;
    // The zero-based section index serves as a count of the sections below, and their trays add up
    // to the index of this section's first tray: 3 for the second section of {3, 4}.
    const auto first = static_cast<std::size_t>(TopTrayOfSection(static_cast<int>(section)));
    for (std::size_t tray = first; tray < first + static_cast<std::size_t>(m_sectionTrayCounts[section]); ++tray) {
        CSimuStream& down = *m_trays[tray]->LiquidDownStream();
        if (down.MassFlow() <= 0.0)
            continue;
        mass += down.MassFlow();
        // Only the lowest tray with liquid sets the density for an empty pool; once it is
        // positive, later trays add mass alone.
        if (density <= 0.0)
            density = GetMixPMaterialSetDensity(down.GetPhaseList(), 1, down.Temperature(), pool.GetPressure());
    }
    // Masses of 300 and 200 at a density of 1000 add a volume of 0.5 to the pool. Without a usable
    // density the present level is returned, which also avoids a division by zero.
    return density > 0.0 ? pool.LevelWithVolume(mass / density) : pool.GetLevel();
}

void CSimuTrayColumn::DoConfigure()
{
    flow::OpenPropertyEditor(*this, this);
    // The editor writes at 应用 too, so the pools follow whatever it leaves.
    ApplyPoolGeometry();
}

// Updates the existing pools in place, so a changed radius or bottom height needs no rebuild of
// the children.
void CSimuTrayColumn::ApplyPoolGeometry()
{
    for (std::size_t s = 0; s < m_pools.size(); ++s)
        m_pools[s]->SetGeometry(m_radius, PoolBottomHeight(s));
}

void CSimuTrayColumn::DoParameterConfigure()
{
    // The dialog edits copies, so cancelling leaves the column as it was.
    CSimuDeviceSettings settings;
    settings.m_bTowerSet = true;
    settings.m_bHenry = true;
    settings.henrySections = m_henrySections;
    settings.connPointLocations = m_locations;
    settings.sectionTrayCounts = m_sectionTrayCounts;
    // LinkTowerChain cannot link a section with fewer trays.
    settings.minSectionTrayCount = 2;
    if (!OpenDeviceSettings(*this, settings))
        return;
    // Tested before anything is taken over, so a bad count also discards the Henry data and
    // locations entered with it.
    if (!AreValidSectionTrayCounts(settings.sectionTrayCounts)) {
        AfxMessageBox("塔的每一段至少需要两块塔板，设置未被采用。", MB_OK | MB_ICONWARNING);
        return;
    }
    m_henrySections = std::move(settings.henrySections);
    m_locations = std::move(settings.connPointLocations);
    // With unchanged counts the children and their state are kept, and only the streams need to
    // follow the new locations.
    if (settings.sectionTrayCounts == m_sectionTrayCounts) {
        BindStreams();
        return;
    }
    m_sectionTrayCounts = std::move(settings.sectionTrayCounts);
    // The new locations are already in place, because the rebuild binds the streams by them. New
    // children have no history, so the column then starts cold.
    RebuildTowerChildren();
    ResetSystemCoolCondition();
}

void CSimuTrayColumn::DoAfterModifyConnPoint()
{
    // The points may have moved, and the map is ordered by position: every
    // entry goes in again.
    const std::vector<std::pair<CSimuConnPoint*, TowerPosition>> previous(m_locations.begin(), m_locations.end());
    ConnPointLocationSet rebuilt;
    // Going through the present points drops the entries of deleted ones. Positions are written
    // number first, so the fallback {1, 1} is the pool of section 1.
    for (CSimuConnPoint* point : GetConnPointList()) {
        const auto kept = std::ranges::find(previous, point, &std::pair<CSimuConnPoint*, TowerPosition>::first);
        rebuilt[point] = kept != previous.end() && kept->second.number != 0 ? kept->second : TowerPosition{1, 1};
    }
    m_locations = std::move(rebuilt);
    BindStreams();
}

void CSimuTrayColumn::SerializeStructure(CArchive& ar)
{
    // Both branches must keep this order, since the record is read back by position. The children
    // come first because binding the loaded locations needs the trays and pools to exist.
    SerializeChildren(ar);
    SerializeLocations(ar);
    if (ar.IsStoring()) {
        StoreMaterialSet(ar, &m_topComposition);
        SaveMixPMaterialSet(ar);
        return;
    }
    m_topComposition.clear();
    ReadMaterialSet(ar, &m_topComposition);
    LoadMixPMaterialSet(ar);
}

std::vector<CSimuConnDevice*> CSimuTrayColumn::TrayDevices() const
{
    return ChildDevices(m_trays);
}

void CSimuTrayColumn::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteSectionTrayCounts(ar, m_sectionTrayCounts);
        WriteChildDevices(ar, TrayDevices());
        WriteChildDevices(ar, ChildDevices(m_pools));
        return;
    }
    ReadSectionTrayCounts(ar, m_sectionTrayCounts);
    // The counts decide how many trays and pools there are, so the children must be rebuilt before
    // their records are read into them. The device lists are taken afterwards, as older ones would
    // point to destroyed children.
    RebuildTowerChildren();
    ReadChildDevices(ar, TrayDevices());
    ReadChildDevices(ar, ChildDevices(m_pools));
}

void CSimuTrayColumn::SerializeLocations(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteConnPointLocationSet(m_locations, ar);
        return;
    }
    // Old entries are removed first, or they would mix with the loaded ones.
    m_locations.clear();
    ReadConnPointLocationSet(ar, *this, m_locations);
    BindStreams();
}

void CSimuTrayColumn::SerializeHenryData(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteHenrySectionSet(ar, m_henrySections);
        WriteSectionHenryMap(ar, m_baseHenry);
        return;
    }
    m_henrySections.clear();
    ReadHenrySectionSet(ar, m_henrySections);
    m_baseHenry.clear();
    ReadSectionHenryMap(ar, m_baseHenry);
}

void CSimuTrayColumn::SerializeSingleSectionHenryData(CArchive& ar)
{
    if (ar.IsStoring()) {
        static const SectionHenryMap kNoHenryData;
        // An empty map is written when there are no sections, so the record holds two maps in
        // either case and the loader can read both unconditionally.
        WriteSectionHenryMap(ar, m_henrySections.empty() ? kNoHenryData : m_henrySections.front());
        WriteSectionHenryMap(ar, m_baseHenry);
        return;
    }
    // Makes exactly one empty section map, so there is a front element to read into whatever the
    // column held before.
    m_henrySections.assign(1, {});
    ReadSectionHenryMap(ar, m_henrySections.front());
    m_baseHenry.clear();
    ReadSectionHenryMap(ar, m_baseHenry);
}

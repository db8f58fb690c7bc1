/*
 * Runs a condenser that holds nothing back: the feeds of a step are mixed, part of their vapour is
 * condensed against a coolant stream, and the result is written straight onto the draw-off lines.
 * Condense does the thermodynamics and leaves its result in m_leaving; it reads m_state but does
 * not write it. DriveLines and HandOnDrivenLines run it and put m_leaving on the lines, while
 * DoSimulationOnce runs it again, stores the result as the device's state and heats the coolant
 * outlet. The pressure and resistance answers are worked out separately, from the pressures at the
 * line ends.
 */
#include "engine/models/heattransfer/SimuCondenserB.h"

#include "engine/core/DeviceSettings.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/heattransfer/CoolantSide.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <array>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuCondenserB, CSimuHeatExchangerFrame, 1)

namespace {

using namespace equipment;

// Registers the type by being constructed during static initialisation. Nothing here refers to the
// constant by name, yet it has to stay.
const CSimuObjectTypeRegistration kCondenserBRegistration(SIMUOBJECT_CONDENSER_B, SimuObjectKind::Device,
                                                          &CreateSimuObject<CSimuCondenserB>);

constexpr const char* kCondenserBCaption = "冷凝器";
constexpr std::int32_t kCondenserBVersion = 1;
// Condense indexes its three-element arrays by these enum values, not by their position in this
// list, so each value has to lie between 0 and 2.
constexpr MaterialPhaseState kCondenserBPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

using flow::LineAt;

double FromEndPressure(CSimuStreamLine* line)
{
    return flow::LineFromEndPressure(line, 0.0);
}

// The pressure the device at the to end of the line answers there; 0
// without one.
double ToEndPressure(CSimuStreamLine& line)
{
    // A line that ends nowhere answers 0, and DistributeOutflow gives a line with such an end
    // pressure no share of the outflow.
    CSimuConnPoint* point = line.GetToConnPoint();
    CSimuConnDevice* device = point ? point->GetOwner() : nullptr;
    return device ? device->Pressure(point) : 0.0;
}

// Liquid is the default branch, so a state that is neither gas nor solid is also valued as a
// liquid.
double EnthalpyOfPhase(MaterialPhaseState phase, const MaterialSet* set, double temperature)
{
    switch (phase) {
    case MATERIAL_PHASE_GAS: return GetMaterialSetGasEnthalpy(set, temperature);
    case MATERIAL_PHASE_SOLID: return GetMaterialSetSolidEnthalpy(set, temperature);
    default: return GetMaterialSetLiquidEnthalpy(set, temperature);
    }
}

// Heat per mole released on condensing at one temperature. The difference can come out at 0 or
// below, so the caller has to test it before dividing by it.
double LatentHeat(const MaterialSet& set, double temperature)
{
    return GetMaterialSetGasEnthalpy(&set, temperature) - GetMaterialSetLiquidEnthalpy(&set, temperature);
}

} // namespace

CSimuCondenserB::CSimuCondenserB()
    : CSimuHeatExchangerFrame(kCondenserBCaption, DefaultConnPointsOf(SIMUOBJECT_CONDENSER_B))
{
    // Only feeds and draw-offs may have several points, which is why they are walked with PointsOf
    // while each coolant side is read as a single stream with StreamOf.
    AllowManyPoints(kFeed);
    AllowManyPoints(kDrawOff);
}

CSimuCondenserB::CSimuCondenserB(DWORD id)
    : CSimuHeatExchangerFrame(id, kCondenserBCaption, DefaultConnPointsOf(SIMUOBJECT_CONDENSER_B))
{
    AllowManyPoints(kFeed);
    AllowManyPoints(kDrawOff);
}

void CSimuCondenserB::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    // Each property is given the address of its field, so these fields have to live as long as the
    // device does.
    AddDoubleProperty(2, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(3, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(4, "半径", &m_design.radius, "m");
    AddDoubleProperty(5, "高度", &m_design.height, "m");
    AddDoubleProperty(6, "传热系数", &m_design.u, " ");
    AddDoubleProperty(7, "传热面积", &m_design.area, "m3");
    AddDoubleProperty(8, "冷凝后温度", &m_design.condensed, "℃");
    AddDoubleProperty(9, "初始压强", &m_design.initialPressure, "Pa");
    AddDoubleProperty(10, "离地高度", &m_design.elevation, "m");
}

void CSimuCondenserB::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // This order is the archive format: the reading branch below has to take the values in the
        // same sequence. A further value needs a higher version and a test on it when reading.
        ar << kCondenserBVersion << m_firstRun << m_design.radius << m_design.height << m_design.elevation
           << m_design.condensed << m_state.temperature << m_state.pressure << m_design.initialPressure << m_design.u
           << m_design.area;
        WriteMaterialList(ar, &m_nonCondensable);
        SaveConnPointPositionSet(m_positions, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_firstRun >> m_design.radius >> m_design.height >> m_design.elevation >> m_design.condensed
        >> m_state.temperature >> m_state.pressure >> m_design.initialPressure >> m_design.u >> m_design.area;
    m_nonCondensable.clear();
    ReadMaterialList(&m_nonCondensable, ar);
    LoadConnPointPositionSet(m_positions, ar);
    // Version 0 archives hold no composition; trying to read one would consume the properties that
    // come next.
    if (version != 0)
        LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

void CSimuCondenserB::DoParameterConfigure()
{
    // The dialog works on this copy. The positions and the non-condensable list are taken back
    // only when it reports success, so a cancelled dialog leaves both as they were.
    CSimuDeviceSettings settings;
    settings.m_bNonCondenMaterial = true;
    settings.m_bConnPointPosition = true;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = PositionNames();
    settings.connPointRoles = PointRoleRule();
    settings.nonCondenMaterials = m_nonCondensable;
    if (!OpenDeviceSettings(*this, settings))
        return;
    m_positions = settings.connPointPositions;
    m_nonCondensable = settings.nonCondenMaterials;
}

void CSimuCondenserB::DoAfterModifyConnPoint()
{
    m_positions = RenameConnPointPositions(*this, m_positions, PositionNames()[kFeed], PositionNames()[kDrawOff]);
    CSimuHeatExchangerFrame::DoAfterModifyConnPoint();
}

CSimuConnPoint* CSimuCondenserB::GetThroughConnPoint(CSimuConnPoint* point)
{
    // Only the coolant pair is named here, and isHeatExchangeEquipment relies on it: a point
    // counts as exchanging heat exactly when this gives a partner.
    return PartnerByName(point, PositionNames()[kCoolantIn], PositionNames()[kCoolantOut]);
}

double CSimuCondenserB::GetMaxFeedPressure()
{
    // Starting from 0 makes 0 the answer when no feed line is open, and keeps a negative line
    // pressure from ever being the result.
    double highest = 0.0;
    for (CSimuConnPoint* point : PointsOf(kFeed))
        if (CSimuStreamLine* line = LineAt(point); line && !line->isBlocked())
            highest = std::max(highest, FromEndPressure(line));
    return highest;
}

double CSimuCondenserB::Pressure(CSimuConnPoint* point)
{
    if (!point)
        return m_state.pressure;
    if (!IsNamed(point, kFeed))
        return m_design.initialPressure;
    const double highest = GetMaxFeedPressure();
    double resistances = 0.0;
    double weighted = 0.0;
    for (CSimuConnPoint* drawOff : PointsOf(kDrawOff)) {
        CSimuStreamLine* line = LineAt(drawOff);
        if (!line || line->isBlocked())
            continue;
        // A draw-off ending at or above the highest feed pressure cannot be fed and is left out.
        // With a highest pressure of 200000, ends of 100000 (resistance 1) and 150000 (resistance
        // 3) give (100000 + 450000) / 4 = 137500, and a third line at 250000 changes nothing.
        const double end = ToEndPressure(*line);
        if (end >= highest)
            continue;
        const double r = line->Resistance();
        resistances += r;
        weighted += r * end;
    }
    // With no usable draw-off the feed sees the highest feed pressure itself, so no feed finds a
    // pressure drop towards the condenser.
    return resistances > 0.0 ? weighted / resistances : highest;
}

bool CSimuCondenserB::hasStorageSpace(CSimuConnPoint* point)
{
    if (!IsNamed(point, kFeed))
        return true;
    for (CSimuConnPoint* drawOff : PointsOf(kDrawOff))
        if (CSimuStreamLine* line = LineAt(drawOff); line && !line->isBlocked())
            return true;
    return false;
}

bool CSimuCondenserB::hasMaterial(CSimuConnPoint* point)
{
    // Tests the link, not the flow: a linked feed that carries nothing at the moment still counts.
    return IsNamed(point, kDrawOff) && HasLinkedFeed();
}

// The two results cover different lines: the pressure averages every open draw-off, the resistance
// combines only those ending below the highest feed pressure. Two such lines of resistance 2 give
// 1 / (0.5 + 0.5) = 1.
void CSimuCondenserB::GetOutletEquivalent(double& pressure, double& resistance)
{
    const double highest = GetMaxFeedPressure();
    double resistances = 0.0;
    double weighted = 0.0;
    double conductance = 0.0;
    for (CSimuConnPoint* drawOff : PointsOf(kDrawOff)) {
        CSimuStreamLine* line = LineAt(drawOff);
        if (!line || line->isBlocked())
            continue;
        const double end = ToEndPressure(*line);
        const double r = line->Resistance();
        resistances += r;
        weighted += r * end;
        if (r > 0.0 && end < highest)
            conductance += 1.0 / r;
    }
    pressure = resistances > 0.0 ? weighted / resistances : 0.0;
    // Without a qualifying line the resistance is left as the caller set it, so the caller has to
    // initialise it.
    if (conductance > 0.0)
        resistance = 1.0 / conductance;
}

double CSimuCondenserB::additionResistance(CSimuConnPoint* point)
{
    if (!IsNamed(point, kFeed))
        return 0.0;
    CSimuStreamLine* own = LineAt(point);
    if (!own)
        return 0.0;
    double outletPressure = 0.0;
    double outletResistance = 0.0;
    GetOutletEquivalent(outletPressure, outletResistance);
    double drops = 0.0;
    // The drops are summed first because each feed's share is its own drop over this sum. With an
    // outlet at 100000 and feeds at 300000 and 200000, the sum is 300000 and the shares are 2/3
    // and 1/3.
    for (CSimuConnPoint* feed : PointsOf(kFeed))
        if (CSimuStreamLine* line = LineAt(feed); line && !line->isBlocked())
            drops += std::max(0.0, FromEndPressure(line) - outletPressure);
    if (drops <= 0.0)
        return 0.0;
    // The contents and temperature are those stored by the last step, as Condense does not update
    // them. A density not above 0 cannot be divided by, so the factor then falls back to 1.
    const double density = GetMixPMaterialSetDensity(GetPhaseList(), 0, m_state.temperature, outletPressure);
    const double densityFactor = density > 0.0 ? own->GetFlowDensity() / density : 1.0;
    return (FromEndPressure(own) - outletPressure) / drops * outletResistance * densityFactor;
}

bool CSimuCondenserB::HasLinkedFeed()
{
    // By the points' names: the engine asks before the devices initialise
    // (which draw-offs it drives decides the order the devices step in),
    // when the points' roles may not be bound yet.
    const std::vector<CSimuConnPoint*>& points = GetConnPointList();
    return std::any_of(points.begin(), points.end(),
                       [this](CSimuConnPoint* p) { return IsNamed(p, kFeed) && p->GetLinkStream() != nullptr; });
}

// Mixes the feeds and sums their enthalpy, solves the mixed temperature, sizes the condensate from
// the rated duty, then cools the new phase split and balances the heat against the coolant.
// Results are set on the early return as well, so callers may read m_leaving straight afterwards.
void CSimuCondenserB::Condense(double dt)
{
    Leaving& leaving = m_leaving;
    // The feeds mixed, phase by phase.
    std::array<MaterialSet, 3> mixed;
    std::array<double, 3> moles{};
    double heat = 0.0;
    for (MaterialPhaseState phase : kCondenserBPhases) {
        for (CSimuConnPoint* point : PointsOf(kFeed)) {
            CSimuStream* stream = point->GetLinkStream();
            if (!stream || !stream->GetOwner() || stream->MoleFlow() == 0.0)
                continue;
            const double n = stream->MoleFlow() * dt * stream->GetPhaseFraction(phase);
            const MaterialSet* carried = stream->GetPhaseComposition(phase);
            heat += n * EnthalpyOfPhase(phase, carried, stream->Temperature());
            // The moles gathered so far weigh the mixture, so they may be raised only after
            // mixing. With 3 mol held and 1 mol arriving the weights are 3 and 1; raising first
            // would make them 4 and 1 and count the arrival twice.
            mixed[phase] = MixMaterialSet(mixed[phase], *carried, moles[phase], n);
            moles[phase] += n;
        }
    }
    const double nL = moles[MATERIAL_PHASE_LIQUID];
    const double nG = moles[MATERIAL_PHASE_GAS];
    const double nS = moles[MATERIAL_PHASE_SOLID];
    const MaterialSet& gas = mixed[MATERIAL_PHASE_GAS];
    CSimuStream* coolantIn = StreamOf(kCoolantIn);
    CSimuStream* coolantOut = StreamOf(kCoolantOut);
    // The condensable part of the gas: neither listed nor one that does not
    // condense where the condensate forms, on the coolant's side at the
    // feeds' pressure (a light gas never does).
    const double condensing = coolantIn ? coolantIn->Temperature() : m_state.temperature;
    const double pressure = GetMaxFeedPressure();
    double nonCondensableShare = 0.0;
    MaterialSet condensable;
    for (const auto& [material, fraction] : gas) {
        if (std::find(m_nonCondensable.begin(), m_nonCondensable.end(), material) != m_nonCondensable.end() ||
            !material->CondensesAt(condensing, pressure))
            nonCondensableShare += fraction;
        else
            condensable[material] = fraction;
    }
    // Rounding can push the sum of fractions slightly past 1, which would make the condensable
    // amount negative further down.
    nonCondensableShare = std::clamp(nonCondensableShare, 0.0, 1.0);
    // Scaled back to a full composition so that the latent heat is per mole of condensable vapour.
    // A gas with 0.1 non-condensable, 0.6 and 0.3 becomes 0.667 and 0.333, and of 50 mol of it at
    // most 45 can condense.
    condensable = GetNormalizedMaterialSet(std::move(condensable));

    const double total = nL + nG + nS;
    leaving.total = total;
    leaving.duty = 0.0;
    leaving.condensed = 0.0;
    leaving.temperature = m_state.temperature;
    CSimuMixPhaseMaterialHolder& phases = leaving.phases;
    // Nothing arrived: the lines get the contents and temperature the device already has. A dt of
    // 0 ends here too, as every amount is then 0, ahead of the division by dt below.
    if (total <= 0.0) {
        phases.CopyMixPMaterialSet(GetPhaseList());
        return;
    }
    // Each phase takes its share of the total, not its moles: below 1e-5 in
    // all the holder would take the moles for the shares.
    phases.ClearMixPMaterialSet();
    for (MaterialPhaseState phase : kCondenserBPhases)
        if (moles[phase] > 0.0)
            phases.SetPhaseMaterialSet(&mixed[phase], moles[phase] / total, phase);
    phases.NormalizeMixPMaterialSet();
    // A reference into m_leaving, so each assignment below changes the result directly. It still
    // holds the last step's temperature, which stays when no mixed temperature is found.
    double& temperature = leaving.temperature;
    const double mixedTemperature = CalMixPMaterialSetTbyH(phases.GetPhaseList(), heat / total, temperature);
    if (mixedTemperature != kNoTemperature)
        temperature = mixedTemperature;

    double duty = 0.0;
    // Both coolant streams are needed; with either missing the duty stays 0 and nothing condenses.
    if (coolantIn && coolantOut)
        duty = std::max(0.0, CoolantDuty(m_design.u * m_design.area, *coolantIn, mixedTemperature));
    double condensed = 0.0;
    const double latent = condensable.empty() ? 0.0 : LatentHeat(condensable, temperature);
    const double canCondense = (1.0 - nonCondensableShare) * nG;
    // No latent heat condenses nothing.
    if (canCondense > 0.0 && latent > 0.0)
        condensed = std::clamp(duty / latent, 0.0, canCondense);

    // The negative amount takes the condensate out of the gas, and the next statement adds the
    // same amount to the liquid, so the moles balance. Of 10 mol of gas with 4 condensed, 6
    // remain.
    const MaterialSet gasLeft = GetNonZeroMaterialSet(MixMaterialSet(gas, condensable, nG, -condensed));
    const MaterialSet liquid =
        GetNonZeroMaterialSet(MixMaterialSet(mixed[MATERIAL_PHASE_LIQUID], condensable, nL, condensed));
    phases.ClearMixPMaterialSet();
    // The shares still divide by the same total, as condensing only moves moles from gas to
    // liquid. An empty phase is not set at all.
    if (nL + condensed > 0.0)
        phases.SetPhaseMaterialSet(&liquid, (nL + condensed) / total, MATERIAL_PHASE_LIQUID);
    if (nG - condensed > 0.0)
        phases.SetPhaseMaterialSet(&gasLeft, (nG - condensed) / total, MATERIAL_PHASE_GAS);
    if (nS > 0.0)
        phases.SetPhaseMaterialSet(&mixed[MATERIAL_PHASE_SOLID], nS / total, MATERIAL_PHASE_SOLID);
    phases.NormalizeMixPMaterialSet();

    // Cooled, but not below the condensed temperature unless the enthalpy
    // says so.
    const double coolest = m_design.condensed;
    if (duty > heat) {
        if (temperature > coolest)
            temperature = coolest;
    } else if (duty - condensed * latent > 0.0) {
        // Reached only when duty is left beyond the latent heat of the condensate. The solve uses
        // the phases after condensing, whose larger liquid share already accounts for that latent
        // heat, so the whole duty is subtracted here.
        const double cooled = CalMixPMaterialSetTbyH(phases.GetPhaseList(), (heat - duty) / total, temperature);
        if (cooled != kNoTemperature) {
            if (cooled <= coolest || cooled < temperature)
                temperature = cooled;
            else
                temperature = std::max(temperature, coolest);
        }
    }
    // Has to come before the balance below, which is taken from the temperature the mixture ends
    // up with.
    if (coolantIn && coolantIn->Temperature() > temperature)
        temperature = coolantIn->Temperature();
    // The cooling water takes what the mixture gave up, by the enthalpy it
    // leaves with: the rated duty only decides how much condenses, and the
    // mixture stops cooling at the condensed temperature or the water's.
    if (mixedTemperature != kNoTemperature)
        leaving.duty = (heat - total * GetMixPMaterialSetEnthalpy(temperature, phases.GetPhaseList())) / dt;
    // The water cannot leave hotter than the mixture came: where what the
    // mixture would give exceeds what warms the water that far, the mixture
    // keeps the rest.
    if (coolantIn && coolantOut && mixedTemperature != kNoTemperature) {
        // With water entering at 20, a mixture that came at 80 and a capacity rate of 1000 W per
        // degree, the water takes at most 60000 W. If the balance gave 75000 W, the duty is cut to
        // 60000 W and the mixture is solved again with the remaining heat. The phase split and the
        // condensed amount stay as they were.
        const double span = std::max(0.0, mixedTemperature - coolantIn->Temperature());
        const double waterTakes =
            span > 0.0 ? CapacityRateBetween(*coolantIn, coolantIn->Temperature(), mixedTemperature) * span : 0.0;
        if (leaving.duty > waterTakes) {
            leaving.duty = waterTakes;
            const double kept =
                CalMixPMaterialSetTbyH(phases.GetPhaseList(), (heat - waterTakes * dt) / total, temperature);
            if (kept != kNoTemperature)
                temperature = kept;
        }
    }
    leaving.condensed = condensed;
}

bool CSimuCondenserB::DoInitialize()
{
    // The base call comes first because PointsOf needs the points' roles, which may not be bound
    // before initialisation.
    const bool initialized = CSimuHeatExchangerFrame::DoInitialize();
    if (HasLinkedFeed())
        for (CSimuConnPoint* point : PointsOf(kDrawOff))
            if (CSimuStreamLine* line = LineAt(point))
                line->SetEnable(false);
    return initialized;
}

bool CSimuCondenserB::HandsOnAgainFrom(CSimuConnPoint* point)
{
    return IsNamed(point, kDrawOff) && HasLinkedFeed();
}

// Refreshes only what the lines carry, not how much: the mole flows stay, and the mass flows are
// worked out again from them.
void CSimuCondenserB::HandOnDrivenLines(double dt)
{
    if (!HasLinkedFeed())
        return;
    Condense(dt);
    HandOnLeaving();
}

bool CSimuCondenserB::DriveLines(ForkOutflow outflow, double dt)
{
    if (!HasLinkedFeed())
        return false;
    // Both branches below write m_leaving to the lines, so it has to be brought up to date first.
    Condense(dt);
    if (outflow == ForkOutflow::Limited)
        return PassOnInflowBetween(PointsOf(kFeed), PointsOf(kDrawOff), outflow, [this] { HandOnLeaving(); });
    return DistributeOutflow(m_leaving.total);
}

void CSimuCondenserB::DoSimulationOnce(double dt)
{
    if (!HasLinkedFeed()) {
        ResetSystemCoolCondition();
        return;
    }
    // The feeds as the draw-offs took them over in the tick.
    Condense(dt);
    // The one place where the outcome of Condense becomes device state. Storing it while the lines
    // are being driven would make a repeated pass in the same tick start from an already cooled
    // mixture.
    m_state.fed = m_leaving.total;
    m_state.duty = m_leaving.duty;
    m_state.condensedMoles = m_leaving.condensed;
    CSimuStream* coolantIn = StreamOf(kCoolantIn);
    CSimuStream* coolantOut = StreamOf(kCoolantOut);
    // Without inflow the stored temperature and composition stay, and the coolant outlet is still
    // written, with no heat added.
    if (m_leaving.total <= 0.0) {
        if (coolantIn && coolantOut)
            HeatCoolantOutlet(*coolantIn, *coolantOut, 0.0);
        return;
    }
    CopyMixPMaterialSet(m_leaving.phases.GetPhaseList());
    m_state.temperature = m_leaving.temperature;
    if (coolantIn && coolantOut)
        HeatCoolantOutlet(*coolantIn, *coolantOut, m_leaving.duty);
}

bool CSimuCondenserB::DistributeOutflow(double total)
{
    // Each open line's weight 1 / (R P); a blocked line, or one whose
    // resistance or end pressure is not above 0, has none.
    m_drawOffWeights.clear();
    // The weights need a pass of their own because each share divides by their sum. Lines with R 2
    // at 100000, R 1 at 200000 and R 1 at 100000 weigh 1, 1 and 2 parts, so a total of 8 splits
    // into 2, 2 and 4.
    double weights = 0.0;
    for (CSimuConnPoint* point : PointsOf(kDrawOff)) {
        CSimuStreamLine* line = LineAt(point);
        if (!line)
            continue;
        double weight = 0.0;
        if (!line->isBlocked()) {
            const double r = line->Resistance();
            const double end = ToEndPressure(*line);
            weight = r > 0.0 && end > 0.0 ? 1.0 / (r * end) : 0.0;
        }
        // Lines of weight 0 are kept as well, so that the second pass sets their flow to 0 instead
        // of leaving the previous one.
        m_drawOffWeights.emplace_back(line, weight);
        weights += weight;
    }
    bool changed = false;
    for (const auto& [line, weight] : m_drawOffWeights) {
        const double flow = weights > 0.0 ? weight / weights * total : 0.0;
        // Compared before the new flow is written, since afterwards the two would no longer
        // differ. The test is exact, so even a tiny change is reported.
        changed = changed || flow != line->MoleFlow();
        line->CarryDrivenMoleFlow(flow);
        WriteLeaving(*line);
    }
    return changed;
}

void CSimuCondenserB::HandOnLeaving()
{
    for (CSimuConnPoint* point : PointsOf(kDrawOff))
        if (CSimuStreamLine* line = LineAt(point))
            WriteLeaving(*line);
}

void CSimuCondenserB::WriteLeaving(CSimuStreamLine& line)
{
    line.SetTemperature(m_leaving.temperature);
    line.SetMixPMaterialSet(m_leaving.phases.GetPhaseList());
    line.SetPhaseState(GetMixPMaterialPhaseState(m_leaving.phases.GetPhaseList()));
    // Uses the line's current mole flow, so that has to be set beforehand, as DistributeOutflow
    // does. The division turns grams into kilograms: a molecular weight of 18 at a mole flow of
    // 100 gives 1.8.
    line.SetMassFlow(GetMixPMaterialSetMolecularWeight(m_leaving.phases.GetPhaseList()) * line.MoleFlow() / 1000.0);
    line.SetResultToChildObjects();
}

void CSimuCondenserB::ResetSystemCoolCondition()
{
    // Only running values go back to defaults; the design values and the non-condensable list are
    // settings and stay.
    m_state.temperature = kDefaultTemperature;
    m_state.pressure = kDefaultPressure;
    m_firstRun = true;
    ClearMixPMaterialSet();
}

CSimuCondenserB& CSimuCondenserB::CopyDeviceParameters(CSimuCondenserB& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_design.radius = source.m_design.radius;
    m_design.height = source.m_design.height;
    m_design.elevation = source.m_design.elevation;
    return *this;
}

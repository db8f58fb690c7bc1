/*
 * Steps the contents of a vessel through time: moles, composition by phase, temperature and gas
 * pressure. A step merges the connected streams into each balanced phase while summing their
 * enthalpy, reads the temperature back from the total heat, and then solves the gas-space
 * pressure, which depends on the new moles and temperature. The heat questions built on
 * ContentsAfterStreams run the same merge on copied compositions, so they can be asked ahead of a
 * step without altering the contents. The remaining methods store the state, damp the temperature
 * and convert between moles, mass, volume and level.
 */
#include "engine/thermo/SimuMediaAgent.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/FixedPointBracket.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CSimuMediaAgent, CBaseSimuObject, 0)

namespace {

// In Pa; both the fixed-point search and the bisection after it stop at this tolerance.
constexpr double kMediaAgentPressureTolerance = 0.1;

// Which of liquid, gas and solid a phase-state code names.
std::array<bool, 3> SelectedPhases(int phases)
{
    // The flags stand in the order liquid, gas, solid, the same order as the index that PhaseOf
    // turns into a phase. Code 4 gives {false, true, true}, gas and solid. An unknown code selects
    // nothing, and callers then skip every phase.
    switch (phases) {
    case 0: return {true, false, false};
    case 1: return {false, true, false};
    case 2: return {false, false, true};
    case 3: return {true, true, false};
    case 4: return {false, true, true};
    case 5: return {true, false, true};
    case 6: return {true, true, true};
    default: return {false, false, false};
    }
}

MaterialPhaseState PhaseOf(std::size_t index)
{
    return static_cast<MaterialPhaseState>(index);
}

} // namespace

CSimuMediaAgent::CSimuMediaAgent(UINT position)
    : m_position(position)
{
    // The damping stages need a starting temperature before the first step; this is 20 C.
    ResetCompensateHistory(20.0);
}

CSimuMediaAgent::~CSimuMediaAgent() = default;

// Leaves the base-class part, such as the ID, as it is. Streams are copied as pointers, so both
// agents then exchange with the same ones.
CSimuMediaAgent& CSimuMediaAgent::operator=(const CSimuMediaAgent& other)
{
    if (this == &other)
        return *this;
    SetMixPMaterialSet(other.GetPhaseList());
    m_position = other.m_position;
    m_amount = other.m_amount;
    m_mass = other.m_mass;
    m_temperature = other.m_temperature;
    m_initialTemperature = other.m_initialTemperature;
    m_phaseState = other.m_phaseState;
    m_dissolveState = other.m_dissolveState;
    m_compensate = other.m_compensate;
    m_compensateOrder = other.m_compensateOrder;
    m_compensateSteps = other.m_compensateSteps;
    m_compensateHistory = other.m_compensateHistory;
    m_externalHeat = other.m_externalHeat;
    m_balancedHeat = other.m_balancedHeat;
    m_inStreams = other.m_inStreams;
    m_outStreams = other.m_outStreams;
    m_owner = other.m_owner;
    m_scale = other.m_scale;
    m_activity = other.m_activity;
    m_oldActivity = other.m_oldActivity;
    m_equilPFac = other.m_equilPFac;
    m_oldEquilPFac = other.m_oldEquilPFac;
    return *this;
}

void CSimuMediaAgent::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The streams, the owner and the external heat are not written here and have to be set up
        // again after loading.
        ar << std::int32_t(0) << DWORD(m_position) << m_amount << m_mass << std::int32_t(m_dissolveState)
           << m_temperature << m_compensate << std::int32_t(m_compensateOrder) << m_compensateSteps
           << m_initialTemperature;
        WriteActivitySet(ar, m_activity);
        WriteActivitySet(ar, m_oldActivity);
        WriteEquilPFacSet(ar, m_equilPFac);
        WriteEquilPFacSet(ar, m_oldEquilPFac);
        WriteCompensateHistory(ar, m_compensateHistory, kCompensateStages);
        SaveMixPMaterialSet(ar);
        return;
    }
    std::int32_t version = 0;
    DWORD position = 0;
    std::int32_t dissolveState = 0;
    std::int32_t order = 1;
    // Fields whose member type differs from the stored type go through locals; the order must
    // match the writing branch exactly.
    ar >> version >> position >> m_amount >> m_mass >> dissolveState >> m_temperature >> m_compensate >> order
        >> m_compensateSteps >> m_initialTemperature;
    m_position = position;
    m_dissolveState = dissolveState;
    // Goes through the setter so that a stored order outside the permitted range is pulled back
    // into it.
    SetHDynaCompsate_Order(order);
    ReadActivitySet(&m_activity, ar);
    ReadActivitySet(&m_oldActivity, ar);
    ReadEquilPFacSet(ar, &m_equilPFac);
    ReadEquilPFacSet(ar, &m_oldEquilPFac);
    ReadCompensateHistory(ar, m_compensateHistory, kCompensateStages);
    LoadMixPMaterialSet(ar);
}

// Stores components by ID, since pointers mean nothing in an archive. Loading adds to the given
// set or overwrites entries in it without clearing it first.
void CSimuMediaAgent::SerializeMaterialSeparatorEffSet(MaterialSet& efficiencies, CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t(efficiencies.size());
        for (const auto& [material, efficiency] : efficiencies)
            ar << DWORD(material->GetID()) << efficiency;
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, sizeof(DWORD) + sizeof(double));
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD id = 0;
        double efficiency = 0;
        ar >> id >> efficiency;
        // An ID that is not found is dropped. Its efficiency has already been read, so the
        // following pairs stay aligned.
        if (CSimuMaterial* material = LookupSimuMaterial(id))
            efficiencies[material] = efficiency;
    }
}

void CSimuMediaAgent::SetOrRecoverActivityAndEquiPFac(ActivitySet activity, EquilPFacSet equilPFac)
{
    PutIntoBank(activity);
    PutIntoBank(equilPFac);
}

void CSimuMediaAgent::SetMaterialSeparatorEffSet(MaterialSet)
{
}

double CSimuMediaAgent::MolarLatentHeat(const MaterialSet* composition, double T)
{
    // Heat per mole to evaporate the composition at constant T: 45000 J/mol as gas and 4000 as
    // liquid give 41000.
    return GetMaterialSetGasEnthalpy(composition, T) - GetMaterialSetLiquidEnthalpy(composition, T);
}

double CSimuMediaAgent::UseSeparatorEfficiency(MaterialSet& efficiencies, CSimuMaterial* material)
{
    // A component missing from the set is entered with efficiency 0, so asking can enlarge the
    // set. The limits apply to the answer alone: a stored 1.3 is used as 1 but stays 1.3.
    return std::clamp(efficiencies.try_emplace(material, 0.0).first->second, 0.0, 1.0);
}

double CSimuMediaAgent::GetLiqMole()
{
    return GetPhaseFraction(MATERIAL_PHASE_LIQUID) * m_amount;
}

double CSimuMediaAgent::GetGasMole()
{
    return GetPhaseFraction(MATERIAL_PHASE_GAS) * m_amount;
}

double CSimuMediaAgent::GetSolidMole()
{
    return GetPhaseFraction(MATERIAL_PHASE_SOLID) * m_amount;
}

void CSimuMediaAgent::SetHDynaCompsate_Order(int order)
{
    // An order of 0 becomes 1, and one above kMaxCompensateOrder becomes that maximum.
    m_compensateOrder = std::clamp(order, 1, kMaxCompensateOrder);
}

void CSimuMediaAgent::ClearIOStream()
{
    m_inStreams.clear();
    m_outStreams.clear();
}

void CSimuMediaAgent::ResetSystemCoolCondition()
{
    m_amount = 0;
    m_mass = 0;
    m_temperature = m_initialTemperature;
    // The damping history restarts at the same temperature, otherwise the first damped step would
    // still be drawn towards the old contents.
    ResetCompensateHistory(m_initialTemperature);
    ClearMixPMaterialSet();
}

void CSimuMediaAgent::DoSimulationOnce(double dt)
{
    // The balance must come first, because the pressure is solved from the gas moles and the
    // temperature it leaves behind.
    DoMassHeatTransferBalance(m_phaseState, dt);
    CalDevicePressure(100, dt);
}

void CSimuMediaAgent::DoMassHeatTransferBalance(MaterialPhaseState phases, double dt)
{
    const std::array<bool, 3> balanced = SelectedPhases(phases);
    // The heat held before the streams act. It has to be taken now, since the merge below
    // overwrites the phase compositions in place.
    double H = GetMixPMaterialSetEnthalpy(m_temperature, GetPhaseList()) * m_amount;
    // Phases that are not balanced keep their moles.
    PhaseAmounts amounts = GetPhaseAmounts();
    for (std::size_t p = 0; p < amounts.size(); ++p) {
        if (!balanced[p])
            continue;
        const PhaseExchange exchange =
            DoMergeIOMaterialSet(GetPhaseComposition(PhaseOf(p)), amounts[p], PhaseOf(p), dt);
        amounts[p] = exchange.amount;
        H += exchange.heat;
    }
    // The place for a derived agent to move moles between phases and correct the heat; it runs
    // after the streams and before the temperature is found.
    TransferBetweenPhases(amounts, H);

    double total = 0;
    for (double amount : amounts)
        total += amount;
    m_balancedHeat = 0;
    // Nothing is left to divide the heat by, so the temperature stays as it was.
    if (total <= 0) {
        m_amount = 0;
        return;
    }
    SetPhaseAmounts(amounts);
    // m_externalHeat is added without dt, so it is the heat of the whole step and not a rate.
    m_balancedHeat = m_externalHeat + H;
    // What a draw leaves of emptied contents (a residue of rounding) has no
    // heat worth the name to read a temperature from: they keep theirs.
    if (m_scale.Holds(m_amount)) {
        // Heat per mole is turned back into a temperature. When no temperature is found, the
        // previous one is kept.
        const double T = CalMixPMaterialSetTbyH(GetPhaseList(), m_balancedHeat / m_amount, m_temperature);
        if (T != kNoTemperature)
            m_temperature = T;
    }
    // g/mol times mol gives grams, hence the 1000: 18 g/mol and 500 mol are 9 kg.
    m_mass = GetMixPMaterialSetMolecularWeight(GetPhaseList()) * m_amount / 1000;
    if (m_compensate) {
        DoDynamicCompensateTemperature();
        // Damping has moved the temperature away from the one the heat was solved for, so the heat
        // is worked out again to match it.
        m_balancedHeat = GetMixPMaterialSetEnthalpy(m_temperature, GetPhaseList()) * m_amount;
    }
}

void CSimuMediaAgent::TransferBetweenPhases(PhaseAmounts&, double&)
{
}

// Replaces the target composition with the contents after the exchange and returns their total
// moles with the net heat the streams brought. The agent's own amount is left alone, which lets
// ContentsAfterStreams call this on copies.
CSimuMediaAgent::PhaseExchange CSimuMediaAgent::DoMergeIOMaterialSet(MaterialSet* target, double amount,
                                                                     MaterialPhaseState phase, double dt)
{
    CMaterialAmounts contents(*target, amount);
    double heat = 0;
    auto exchange = [&](CSimuStream* stream, double sign) {
        if (!stream || stream->MoleFlow() == 0)
            return;
        // A phase fraction of 0.5, a step of 2 and a flow of 10 make 10 moles, added for an inlet
        // and taken for an outlet. A negative flow reverses this.
        const double moles = stream->GetPhaseFraction(phase) * dt * stream->MoleFlow();
        const MaterialSet* composition = stream->GetPhaseComposition(phase);
        const double change = contents.Exchange(*composition, sign * moles);
        // Heat is charged on the change that Exchange reports and not on the moles asked for, at
        // the stream's own temperature. Below kNegligibleMoles the moles still count but their
        // heat does not.
        if (std::abs(moles) >= kNegligibleMoles)
            heat += GetPhaseEnthalpy(stream->Temperature(), phase, composition) * change;
    };
    // Inlets go first, so that the outlets draw on what arrives within the same step.
    for (CSimuStream* stream : m_inStreams)
        exchange(stream, 1.0);
    for (CSimuStream* stream : m_outStreams)
        exchange(stream, -1.0);
    *target = contents.Composition();
    return {contents.Total(), heat};
}

void CSimuMediaAgent::SetPhaseAmounts(const PhaseAmounts& amounts)
{
    // Negative amounts count as zero in the total: 5, -1 and 3 moles make 8.
    m_amount = 0;
    for (double amount : amounts)
        m_amount += std::max(0.0, amount);
    ListPhaseAmounts(*this, amounts[MATERIAL_PHASE_LIQUID], amounts[MATERIAL_PHASE_GAS], amounts[MATERIAL_PHASE_SOLID]);
}

CSimuMediaAgent::PhaseAmounts CSimuMediaAgent::GetPhaseAmounts()
{
    return {GetLiqMole(), GetGasMole(), GetSolidMole()};
}

// Without gas, or with dissolve state 1, the device stands at its no-gas pressure and no search is
// made. Without an owner there is no pressure to set.
void CSimuMediaAgent::CalDevicePressure(int maxIterations, double dt)
{
    if (!m_owner)
        return;
    const double gasMoles = GetGasMole();
    if (gasMoles <= 0 || m_dissolveState == 1) {
        m_owner->SetDevicePressureByPosition(m_position, m_owner->GetPressureUnderNoGas());
        return;
    }
    // The gas is the same at every trial pressure here; only the outflow and the moles pressing
    // the space vary with it.
    const double P = SolveGasPressure(maxIterations, dt, [&](double) { return GasState{gasMoles, m_temperature}; });
    m_owner->SetDevicePressureByPosition(m_position, P);
}

CSimuMediaAgent::StreamedContents CSimuMediaAgent::ContentsAfterStreams(double dt)
{
    // Works on copies of the liquid and gas compositions. Solids are not part of this estimate.
    StreamedContents contents{*GetPhaseComposition(MATERIAL_PHASE_LIQUID), *GetPhaseComposition(MATERIAL_PHASE_GAS)};
    // Must precede the merges, which turn the copied compositions into those after the streams.
    const double heldHeat = GetLiqMole() * GetMaterialSetLiquidEnthalpy(&contents.liquid, m_temperature)
        + GetGasMole() * GetMaterialSetGasEnthalpy(&contents.gas, m_temperature);
    const PhaseExchange liquid = DoMergeIOMaterialSet(&contents.liquid, GetLiqMole(), MATERIAL_PHASE_LIQUID, dt);
    const PhaseExchange gas = DoMergeIOMaterialSet(&contents.gas, GetGasMole(), MATERIAL_PHASE_GAS, dt);
    contents.liquidMoles = liquid.amount;
    contents.gasMoles = gas.amount;
    contents.heat = heldHeat + liquid.heat + gas.heat;
    return contents;
}

double CSimuMediaAgent::HeatUpTo(StreamedContents& contents, double T)
{
    // The heat the contents would have at T less what they have after the streams: 1500 J against
    // 1000 J asks for 500 J, and a negative result means heat to remove.
    return contents.liquidMoles * GetMaterialSetLiquidEnthalpy(&contents.liquid, T)
        + contents.gasMoles * GetMaterialSetGasEnthalpy(&contents.gas, T) - contents.heat;
}

double CSimuMediaAgent::HeatToWarmUpTo(double T, double dt)
{
    StreamedContents contents = ContentsAfterStreams(dt);
    return HeatUpTo(contents, T);
}

double CSimuMediaAgent::HeatToBoilUpTo(double T, double dt)
{
    // Held in a local until the method returns, so the bubble point and the enthalpies below are
    // all worked out while the coefficients are swapped.
    const CBankCoefficientSwap lent = LendVesselCoefficients();
    StreamedContents contents = ContentsAfterStreams(dt);
    MaterialSet& x = contents.liquid;
    const double warmed = HeatUpTo(contents, T);
    // With no owner there is no gas space to fill, and with no liquid nothing can boil, so warming
    // is all the heat there is. Writing the test as a negated comparison sends NaN the same way.
    if (!m_owner || !(contents.liquidMoles > 0))
        return warmed;
    MaterialSet vapour;
    const double bubblePressure = CalBubblePointP(&x, &vapour, T);
    if (!(bubblePressure > 0) || !(m_owner->GetGasValidVolume() > 0))
        return warmed;
    // As the pressure search counts it: the gas held after the streams
    // against what the contents must hold to stand at the bubble pressure.
    const double boiled =
        std::clamp(GasToStandAt(bubblePressure, T, dt) - contents.gasMoles, 0.0, contents.liquidMoles);
    // The boiled moles leave the liquid as the vapour's composition; a
    // component the liquid runs out of is made up by the others.
    const TakenMoles taken = TakeSpreadOverHeld(x, contents.liquidMoles, vapour, boiled);
    // Latent heat is charged on the moles actually taken. If 12 moles of gas are needed and 5 are
    // held, 7 boil; with 41000 J/mol that adds 287000 J to the warming. With only 4 moles of
    // liquid, no more than 4 can boil.
    return warmed + taken.moles * MolarLatentHeat(&taken.composition, T);
}

double CSimuMediaAgent::GasPressingAt(double P, double T)
{
    // Moles that raise the gas space from the no-gas pressure to P. The owner must be set, which
    // callers check beforehand.
    return equipment::GasMolesAbove(P, m_owner->GetPressureUnderNoGas(), m_owner->GetGasValidVolume(), T);
}

double CSimuMediaAgent::GasToStandAt(double P, double T, double dt)
{
    const double pressing = GasPressingAt(P, T);
    // What left at the present pressure came out of the gas space as far as
    // the space at P holds it; the rest boiled off and passed through it
    // within the step.
    const double left = m_owner->GetGasOutFlowByP(m_owner->GetDevicePressureByPosition(m_position), dt);
    // The outflow at the present pressure is already out of the merged contents, so it is credited
    // and the outflow at P charged instead. With 40 moles pressing, 6 leaving at P and 5 already
    // gone, 41 must be held; had 50 gone, only 40 would be credited, leaving 6.
    return pressing + m_owner->GetGasOutFlowByP(P, dt) - std::min(left, pressing);
}

// Finds the pressure that reproduces itself in the law below. gasAt supplies the moles and
// temperature at each trial pressure, so a caller may let them vary with it. Requires an owner.
double CSimuMediaAgent::SolveGasPressure(int maxIterations, double dt, const std::function<GasState(double P)>& gasAt)
{
    // P = no-gas pressure + (gas held - what it must hold to stand at P +
    // what presses the space at P, none when that is less) x R x T / gas
    // space, for P at or above the no-gas pressure.
    class CGasPressureFunctor : public CBaseFunctor {
    public:
        CGasPressureFunctor(CSimuMediaAgent& agent, double dt, const std::function<GasState(double)>& gasAt)
            : m_agent(agent), m_dt(dt), m_gasAt(gasAt)
        {
        }

        double Calculate(double P) override
        {
            CSimuConnDevice* owner = m_agent.Owner();
            const double noGas = owner->GetPressureUnderNoGas();
            // A gas space never stands below its pressure without gas: a
            // trial below it (a secant step may overshoot) is taken there.
            const double standing = std::max(P, noGas);
            const GasState gas = m_gasAt(standing);
            const double volume = owner->GetGasValidVolume();
            // Without gas space the law has no solution: the pressure stays.
            if (volume <= 0)
                return P;
            // Where the line at the trial pressure draws more than the
            // contents hold, the space is left with no gas, not less.
            const double surplus = std::max(0.0, gas.moles - m_agent.GasToStandAt(standing, gas.temperature, m_dt)
                                                     + m_agent.GasPressingAt(standing, gas.temperature));
            // The fixed point is where the surplus equals the moles pressing the space. With 41
            // moles held, 41 needed and 40 pressing, the surplus is 40, which returns the trial
            // pressure itself. In a space of 1 m3 at 27 C, 40 moles add about 99.8 kPa to the
            // no-gas pressure.
            return noGas + surplus * equipment::kGasConstant * (gas.temperature + equipment::kKelvin) / volume;
        }

    private:
        CSimuMediaAgent& m_agent;
        double m_dt;
        // A reference is enough, since the functor lives only within this call and the caller's
        // function outlasts it.
        const std::function<GasState(double)>& m_gasAt;
    };

    CGasPressureFunctor law(*this, dt, gasAt);
    // Wrapped around the law so that the pressures tried by the search can serve as a bracket for
    // the bisection.
    CFixedPointBracket bracketed(law);
    int converged = 0;
    // Starts from the pressure the device has now.
    const double P = SolveFixedPoint(m_owner->GetDevicePressureByPosition(m_position), kMediaAgentPressureTolerance,
                                     &converged, &bracketed, maxIterations);
    // The secant steps circle a kink of the law (a liquid that boils off
    // hundreds of moles just below its bubble pressure and none above it):
    // what they stop at is no pressure of the gas held. Halve the bracket
    // they found.
    if (converged || !bracketed.Brackets())
        return P;
    return bracketed.Bisect(kMediaAgentPressureTolerance, maxIterations);
}

// Turns the mass of the contents into a volume and that into a height. Non-positive dimensions, a
// density of zero or an unknown form give 0.
double CSimuMediaAgent::GetLevel(double r, double L, DEVICEFORM form)
{
    if (r <= 0 || L <= 0)
        return 0;
    const double P = m_owner ? m_owner->GetDevicePressureByPosition(m_position) : 101325.0;
    double mass = 0;
    double density = 0;
    // In dissolve state 1 the whole contents count as one mixture; otherwise only the liquid phase
    // makes the level.
    if (m_dissolveState == 1) {
        mass = GetMixPMaterialSetMolecularWeight(GetPhaseList()) * m_amount / 1000;
        density = GetMixPMaterialSetDensity(GetPhaseList(), 1, m_temperature, P);
    } else {
        const MaterialPhaseState liquid = MATERIAL_PHASE_LIQUID;
        mass = GetMolecularWeightByPhase(liquid) * GetLiqMole() / 1000;
        density = GetMaterialSetDensity(GetPhaseComposition(liquid), liquid, m_temperature, P);
    }
    const double volume = density > 0 ? mass / density : 0;
    // A vertical vessel divides by its cross-section, so 3.14 m3 at radius 1 m stands about 1 m
    // high. A horizontal one scales the filled ratio by the diameter: 0.5 at radius 1 m is also 1
    // m.
    switch (form) {
    case DEVICEFORM_VERTICAL: return volume / (std::numbers::pi * r * r);
    case DEVICEFORM_HORIZONTAL: return 2 * r * CalHorizontalLevelRatio(volume, r, L);
    default: return 0;
    }
}

// Divides summed mass by summed volume and does not average densities: 1 kg at 1000 kg/m3 with 1
// kg at 1 kg/m3 gives about 2 kg/m3. Masses are per mole of contents, as the total amount would
// cancel.
double CSimuMediaAgent::GetDensityByPhase(MaterialPhaseState phases, double P)
{
    const std::array<bool, 3> selected = SelectedPhases(phases);
    double mass = 0;
    double volume = 0;
    for (std::size_t p = 0; p < selected.size(); ++p) {
        if (!selected[p])
            continue;
        MaterialSet* composition = GetPhaseComposition(PhaseOf(p));
        const double phaseMass = GetMaterialSetMolecularWeight(composition) * GetPhaseFraction(PhaseOf(p)) / 1000;
        mass += phaseMass;
        // The small addend keeps the division defined when a phase reports density 0.
        volume += phaseMass / (GetMaterialSetDensity(composition, PhaseOf(p), m_temperature, P) + 0.00001);
    }
    return volume != 0 ? mass / volume : 0;
}

// Averages over the selected phases by their mole fractions and divides by the sum, as the
// selection need not add up to 1: 0.2 at 18 and 0.6 at 2 give 4.8 / 0.8 = 6. With no share
// selected the result is 0.
double CSimuMediaAgent::GetMolecularWeightByPhase(MaterialPhaseState phases)
{
    const std::array<bool, 3> selected = SelectedPhases(phases);
    double weighted = 0;
    double fractions = 0;
    for (std::size_t p = 0; p < selected.size(); ++p) {
        if (!selected[p])
            continue;
        const double fraction = GetPhaseFraction(PhaseOf(p));
        weighted += fraction * GetMaterialSetMolecularWeight(GetPhaseComposition(PhaseOf(p)));
        fractions += fraction;
    }
    return fractions != 0 ? weighted / fractions : 0;
}

void CSimuMediaAgent::DoDynamicCompensateTemperature()
{
    m_temperature = CompensateTemperature(m_temperature);
}

double CSimuMediaAgent::CompensateTemperature(double T)
{
    return DoDynamicCompensate(T, m_compensateSteps, m_compensateOrder, m_compensateHistory);
}

void CSimuMediaAgent::ResetCompensateHistory(double T)
{
    // Both values of every stage are set to T, so the stages begin in agreement with each other.
    for (CompensateStage& stage : m_compensateHistory)
        stage = {T, T};
}

double CSimuMediaAgent::Mole2Volume(double n, MaterialSet* composition, int phase, double T, double P)
{
    const double density = GetMaterialSetDensity(composition, MaterialPhaseState(phase), T, P);
    // 1000 mol at 18 g/mol and 1000 kg/m3 take up 0.018 m3; a density that is not positive gives 0
    // instead of a division.
    return density > 0 ? n * GetMaterialSetMolecularWeight(composition) / 1000 / density : 0;
}

double CSimuMediaAgent::Mole2Volume(double n, MixPMaterialSet* composition, double T, double P, int mode)
{
    // The mode selects how the mixture density is formed and must suit the phases meant; GetLevel
    // uses 1 for dissolved contents.
    const double density = GetMixPMaterialSetDensity(composition, mode, T, P);
    return density > 0 ? n * GetMixPMaterialSetMolecularWeight(composition) / 1000 / density : 0;
}

double CSimuMediaAgent::Volume2Mass(double V, MaterialSet* composition, int phase, double T, double P)
{
    return GetMaterialSetDensity(composition, MaterialPhaseState(phase), T, P) * V;
}

double CSimuMediaAgent::Volume2Mass(double V, MixPMaterialSet* composition, double T, double P, int mode)
{
    return GetMixPMaterialSetDensity(composition, mode, T, P) * V;
}

double CSimuMediaAgent::Mass2Mole(double m, MaterialSet* composition)
{
    const double M = GetMaterialSetMolecularWeight(composition);
    // The mass is in kg: 9 kg at 18 g/mol are 500 mol. An empty composition that yields no
    // molecular weight gives 0.
    return M > 0 ? m * 1000 / M : 0;
}

double CSimuMediaAgent::Mass2Mole(double m, MixPMaterialSet* composition)
{
    const double M = GetMixPMaterialSetMolecularWeight(composition);
    return M > 0 ? m * 1000 / M : 0;
}

#include "engine/models/columns/SimuDISC001Pool.h"

#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/columns/DistillationFeeds.h"
#include "engine/models/columns/InternalStream.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>

IMPLEMENT_SERIAL(CSimuDISC001Pool, CSimuColumnPool, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kDISC001PoolTemperatureLagSteps = 3.0;
constexpr double kDropLagSteps = 60.0;
constexpr int kDISC001PoolLagOrder = 2;
constexpr double kDISC001PoolNoBubbleMargin = 20.0;
constexpr double kDISC001PoolPressureTolerance = 0.1; // Pa
constexpr int kMostSecantSteps = 100;

CSimuDISC001Pool::LagHistory SettledPoolLag(double value)
{
    CSimuDISC001Pool::LagHistory lag;
    SetCompensateHistory(lag, value);
    return lag;
}

CSimuStreamLine* LineOf(const CSimuStream* stream)
{
    return stream != nullptr ? stream->GetOwner() : nullptr;
}

CSimuReboiler* ReboilerAt(const CSimuConnPoint* point)
{
    return point != nullptr ? dynamic_cast<CSimuReboiler*>(point->GetOwner()) : nullptr;
}

// The reboiler the stream's line starts (or ends) at; null for none.
CSimuReboiler* ReboilerFrom(const CSimuStream* stream)
{
    const CSimuStreamLine* line = LineOf(stream);
    return line != nullptr ? ReboilerAt(line->GetFromConnPoint()) : nullptr;
}

CSimuReboiler* ReboilerTo(const CSimuStream* stream)
{
    const CSimuStreamLine* line = LineOf(stream);
    return line != nullptr ? ReboilerAt(line->GetToConnPoint()) : nullptr;
}

// The heat the vapour a reboiler returns brings in a step (J), and the
// temperature it heats no further: its steam's while the steam flows, its
// own while the steam is shut.
struct ReturnedHeat {
    double heat = 0.0;
    double ceiling = 0.0;

    // Of that heat, what contents holding `held` (J) take: no more than
    // brings them to `atCeiling` (J), what they hold at the ceiling. Vapour
    // drawn back (a negative heat) takes its heat out.
    double TakenUpTo(double atCeiling, double held) const
    {
        return heat > 0.0 ? std::clamp(atCeiling - held, 0.0, heat) : heat;
    }
};

ReturnedHeat ReturnedHeatOf(CSimuStream* heatOnly, double dt)
{
    if (heatOnly == nullptr || std::fabs(heatOnly->MoleFlow()) < equipment::kNegligible)
        return {};
    const double returned = heatOnly->MoleFlow() * dt * heatOnly->GetPhaseFraction(MATERIAL_PHASE_GAS);
    const CSimuReboiler* reboiler = ReboilerFrom(heatOnly);
    const double steam = reboiler != nullptr ? reboiler->SteamTemperature() : std::numeric_limits<double>::infinity();
    return {GetMaterialSetGasEnthalpy(heatOnly->GetPhaseComposition(MATERIAL_PHASE_GAS), heatOnly->Temperature()) *
                returned,
            std::isfinite(steam) ? steam : heatOnly->Temperature()};
}

// P -> top pressure + (boil-off at P - outflow) R (Tb + 273.15) / V.
class CBoilOffLaw : public CBaseFunctor {
public:
    explicit CBoilOffLaw(std::function<double(double)> law) : m_law(std::move(law)) {}
    double Calculate(double P) override { return m_law(P); }

private:
    std::function<double(double)> m_law;
};

} // namespace

CSimuDISC001Pool::CSimuDISC001Pool()
    : CSimuColumnPool("精馏塔Pool"), m_temperatureLag(SettledPoolLag(equipment::kDefaultTemperature))
{
}

CSimuDISC001Pool::~CSimuDISC001Pool() = default;

void CSimuDISC001Pool::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_radius << m_bottomHeight << m_initialTemperature << m_initialPressure << m_pressure
           << m_temperature << m_bubbleTemperature << m_liquidMoles << m_density << m_level;
        WriteInternalStream(ar, m_gasUp.get());
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        WriteCompensateHistory(ar, m_dropLag, kLagStages);
        WriteCompensateHistory(ar, m_spareLag, kLagStages);
        StoreMaterialSet(ar, &m_gasSet);
        SaveMixPMaterialSet(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_radius >> m_bottomHeight >> m_initialTemperature >> m_initialPressure >> m_pressure >>
        m_temperature >> m_bubbleTemperature >> m_liquidMoles >> m_density >> m_level;
    ReadInternalStream(ar, m_gasUp.get());
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    ReadCompensateHistory(ar, m_dropLag, kLagStages);
    if (version > 0)
        ReadCompensateHistory(ar, m_spareLag, kLagStages);
    else
        SetCompensateHistory(m_spareLag, m_gasUp->MoleFlow());
    m_gasSet.clear();
    ReadMaterialSet(ar, &m_gasSet);
    LoadMixPMaterialSet(ar);
    // The solids held are not recorded, but the contents list them beside
    // the liquid by their shares: they are the liquid's moles in the ratio
    // of the shares (to the last digit or so). A pool holding no liquid
    // lists its solids alone, and their amount is lost.
    const double liquidShare = GetPhaseFraction(MATERIAL_PHASE_LIQUID);
    m_solidMoles = liquidShare > 0.0 ? m_liquidMoles * GetPhaseFraction(MATERIAL_PHASE_SOLID) / liquidShare : 0.0;
}

void CSimuDISC001Pool::ResetSystemCoolCondition()
{
    ClearMixPMaterialSet();
    m_pressure = m_initialPressure;
    m_temperature = m_initialTemperature;
    m_bubbleTemperature = m_initialTemperature + kDISC001PoolNoBubbleMargin;
    m_topPressure = m_initialPressure;
    m_liquidMoles = 0.0;
    m_density = 0.0;
    m_level = 0.0;
    m_solidMoles = 0.0;
    m_pressureDifference = 0.0;
    SetCompensateHistory(m_temperatureLag, m_initialTemperature);
    SetCompensateHistory(m_dropLag, 0.0);
    SetCompensateHistory(m_spareLag, 0.0);
    ResetInternalStream(*m_gasUp, m_initialTemperature, MATERIAL_PHASE_LIQUID);
}

void CSimuDISC001Pool::FindReboilerStreamsAnew()
{
    m_reboilerFeed = nullptr;
    m_reboilerReturn = nullptr;
    FindReboilerStreams();
}

void CSimuDISC001Pool::FindReboilerStreams()
{
    for (CSimuStream* inlet : m_inlets) {
        if (ReboilerFrom(inlet) != nullptr)
            m_reboilerReturn = inlet;
    }
    for (CSimuStream* outlet : m_outlets) {
        if (ReboilerTo(outlet) != nullptr)
            m_reboilerFeed = outlet;
    }
}

void CSimuDISC001Pool::SendGasUp(double moles, MaterialSet composition)
{
    const double mass = GetMaterialSetMolecularWeight(&composition) * moles / 1000.0;
    CarryPhaseOnInternalStream(*m_gasUp, moles, mass, m_temperature, composition, MATERIAL_PHASE_GAS);
}

void CSimuDISC001Pool::UpdateLevel()
{
    m_density = GetMaterialSetDensity(&m_liquidSet, MATERIAL_PHASE_LIQUID, m_temperature, m_pressure);
    m_level = LevelOfMass(m_liquidMoles * GetMaterialSetMolecularWeight(&m_liquidSet) / 1000.0);
}

void CSimuDISC001Pool::DoSimulationOnce(double dt)
{
    FindReboilerStreams();
    // Without a known feed to a reboiler, its return is an inlet like any.
    CSimuStream* heatOnly = m_reboilerFeed != nullptr ? m_reboilerReturn : nullptr;
    PhaseFeed liquidIn = GatherPhaseFeed(m_inlets, MATERIAL_PHASE_LIQUID, dt, heatOnly);
    const PhaseFeed liquidOut = GatherPhaseFeed(m_outlets, MATERIAL_PHASE_LIQUID, dt, m_reboilerFeed);
    PhaseFeed gasIn = GatherPhaseFeed(m_inlets, MATERIAL_PHASE_GAS, dt, heatOnly);
    const ReturnedHeat returned = ReturnedHeatOf(heatOnly, dt);
    // A light gas the liquid fed carries rises with the gas, and neither
    // condenses into the pool.
    RaiseWhatCannotStayLiquid(liquidIn, gasIn, m_temperature);
    const CondensableSplit split = SplitNonCondensables(gasIn.composition, m_nonCondensables, m_temperature, m_pressure);
    const double nonCondensable = gasIn.moles > 0.0 ? split.nonCondensableShare * gasIn.moles : 0.0;

    const double remaining = m_liquidMoles + liquidIn.moles - liquidOut.moles;
    if (remaining < equipment::kNegligible) {
        // Run dry: the gas fed passes on as it came, warmed by the heat
        // the reboiler returns no further than that heat's temperature.
        if (gasIn.moles > 0.0) {
            double enthalpy = gasIn.enthalpy;
            if (returned.heat != 0.0)
                enthalpy += returned.TakenUpTo(
                    GetMaterialSetGasEnthalpy(&gasIn.composition, returned.ceiling) * gasIn.moles, enthalpy);
            const double t = CalGasTbyH(&gasIn.composition, enthalpy / gasIn.moles, m_temperature);
            if (t != kNoTemperature)
                m_temperature = t;
        }
        SendGasUp(gasIn.moles, gasIn.composition);
        m_liquidMoles = 0.0;
        m_level = 0.0;
        m_bubbleTemperature = m_temperature + kDISC001PoolNoBubbleMargin;
        return;
    }

    const double heldEnthalpy = GetMaterialSetLiquidEnthalpy(&m_liquidSet, m_temperature) * m_liquidMoles;
    MaterialSet liquid = MixMaterialSet(m_liquidSet, liquidIn.composition, m_liquidMoles, liquidIn.moles);
    liquid = MixMaterialSet(std::move(liquid), liquidOut.composition, m_liquidMoles + liquidIn.moles, -liquidOut.moles);
    const double condensed = gasIn.moles - nonCondensable;
    m_liquidMoles = remaining;
    if (condensed > 0.0)
        liquid = MixMaterialSet(std::move(liquid), split.condensable, m_liquidMoles, condensed);
    m_liquidMoles += condensed;
    m_liquidSet = std::move(liquid);
    m_gasSet = split.nonCondensable;
    ListPhaseAmounts(*this, m_liquidMoles, nonCondensable, 0.0);

    double enthalpy = heldEnthalpy + liquidIn.enthalpy - liquidOut.enthalpy + gasIn.enthalpy;
    // The heat the reboiler returns takes the pool no further than to its
    // temperature, boiling there as far as the gas space lets it.
    if (returned.heat != 0.0)
        enthalpy += returned.TakenUpTo(GetMixPMaterialSetEnthalpy(returned.ceiling, GetPhaseList()) *
                                               (m_liquidMoles + nonCondensable) +
                                           BoilOffHeatAt(returned.ceiling),
                                       enthalpy);
    // A leftover of rounding has no temperature of its own.
    const double mixed = Scale().Holds(m_liquidMoles + nonCondensable)
                             ? CalMixPMaterialSetTbyH(GetPhaseList(), enthalpy / (m_liquidMoles + nonCondensable),
                                                      m_temperature)
                             : kNoTemperature;
    MaterialSet equilibrium;
    const double bubble = CalBubblePointT(&m_liquidSet, &equilibrium, m_pressure, m_temperature);
    m_bubbleTemperature = bubble;
    if (mixed == kNoTemperature || bubble == kNoTemperature) {
        m_gasSet = split.nonCondensable;
        SendGasUp(nonCondensable, split.nonCondensable);
        UpdateLevel();
        m_bubbleTemperature = m_temperature + kDISC001PoolNoBubbleMargin;
        if (m_liquidSet.empty())
            m_liquidMoles = 0.0;
        return;
    }
    m_gasSet = std::move(equilibrium);

    double boiled = 0.0;
    // The lag moves the temperature from where it was towards where the heat
    // takes it, never past either: what it remembers of heat that has boiled
    // off warms none of the liquid.
    const double lagged = std::clamp(
        DoDynamicCompensate(mixed, kDISC001PoolTemperatureLagSteps, kDISC001PoolLagOrder, m_temperatureLag),
        std::min(m_temperature, mixed), std::max(m_temperature, mixed));
    if (lagged >= bubble) {
        // The lag may hold the liquid's heat back, never add to it: what it
        // remembers of a smaller or hotter pool boils none of the liquid
        // that has come since.
        const double liquidHeat = enthalpy - GetMaterialSetGasEnthalpy(&split.nonCondensable, mixed) * nonCondensable;
        const double laggedHeat = GetMaterialSetLiquidEnthalpy(&m_liquidSet, lagged) * m_liquidMoles;
        m_pressureDifference = m_pressure - m_topPressure;
        boiled = SolveBoilOffPressure(std::min(laggedHeat, liquidHeat), dt);
        m_temperature = m_bubbleTemperature;
    } else {
        m_temperature = lagged;
    }

    // No component boils off more than the liquid holds of it.
    auto [vapour, vapourMoles] = TakeAtMostHeld(m_liquidSet, m_liquidMoles, m_gasSet, boiled);
    m_liquidSet = MixMaterialSet(m_liquidSet, vapour, m_liquidMoles, -vapourMoles);
    m_gasSet = MixMaterialSet(vapour, split.nonCondensable, vapourMoles, nonCondensable);
    m_liquidMoles -= vapourMoles;
    SendGasUp(vapourMoles + nonCondensable, m_gasSet);
    UpdateLevel();
}

double CSimuDISC001Pool::CalBoilOff(double P, double H)
{
    MaterialSet equilibrium;
    const double bubble = CalBubblePointT(&m_liquidSet, &equilibrium, P, m_temperature);
    m_bubbleTemperature = bubble;
    if (bubble == kNoTemperature)
        return 0.0;
    m_gasSet = std::move(equilibrium);
    const double latent =
        GetMaterialSetGasEnthalpy(&m_gasSet, bubble) - GetMaterialSetLiquidEnthalpy(&m_gasSet, bubble);
    if (!(latent > 0.0))
        return 0.0; // nothing to boil with
    const double surplus = H - GetMaterialSetLiquidEnthalpy(&m_liquidSet, bubble) * m_liquidMoles;
    return std::clamp(surplus / latent, 0.0, m_liquidMoles);
}

double CSimuDISC001Pool::GetTopOutflow(double dt) const
{
    const double density = GetMaterialSetDensity(&m_gasSet, MATERIAL_PHASE_GAS, m_temperature, m_pressure);
    const double molecularWeight = GetMaterialSetMolecularWeight(&m_gasSet);
    double moles = 0.0;
    for (const CSimuConnPoint* point : m_topOutletPoints) {
        CSimuStreamLine* line = LineOf(point->GetLinkStream());
        if (line != nullptr && line->Enabled())
            moles += line->SentMoleFlowToFromDevice(dt, density, molecularWeight, dt);
    }
    return moles;
}

double CSimuDISC001Pool::GasSpaceVolume() const
{
    return std::numbers::pi * m_radius * m_radius * m_columnHeight;
}

double CSimuDISC001Pool::BoilOffHeatAt(double temperature) const
{
    const double volume = GasSpaceVolume();
    if (!std::isfinite(temperature) || !(volume > 0.0) || !(m_liquidMoles > 0.0))
        return equipment::kBoilingContentsRoom;
    MaterialSet vapour;
    const double bubblePressure = CalBubblePointP(&m_liquidSet, &vapour, temperature);
    if (!(bubblePressure > 0.0))
        return equipment::kBoilingContentsRoom;
    const double lifting = std::max(0.0, bubblePressure - m_pressure) * volume /
                           (equipment::kGasConstant * (temperature + equipment::kKelvin));
    const double latent =
        GetMaterialSetGasEnthalpy(&vapour, temperature) - GetMaterialSetLiquidEnthalpy(&vapour, temperature);
    return lifting * std::max(0.0, latent);
}

double CSimuDISC001Pool::HeatToBoilAt(double temperature) const
{
    const double room = BoilOffHeatAt(temperature);
    if (!std::isfinite(room))
        return room;
    const double warming = m_liquidMoles * (GetMaterialSetLiquidEnthalpy(&m_liquidSet, temperature) -
                                            GetMaterialSetLiquidEnthalpy(&m_liquidSet, m_temperature));
    return std::max(0.0, warming) + room;
}

double CSimuDISC001Pool::SolveBoilOffPressure(double H, double dt)
{
    const double volume = GasSpaceVolume();
    if (!(volume > 0.0))
        return CalBoilOff(m_topPressure + m_pressureDifference, H); // no gas space: the pressure stays
    // The lines take their pressures from their end devices: what they draw
    // does not change with the trial pressure.
    const double outflow = GetTopOutflow(dt);
    double boiled = 0.0;
    CBoilOffLaw law([&](double P) {
        boiled = CalBoilOff(P + m_pressureDifference, H);
        return m_topPressure +
               (boiled - outflow) * equipment::kGasConstant * (m_bubbleTemperature + equipment::kKelvin) / volume;
    });
    int converged = 0;
    SolveFixedPoint(m_topPressure, kDISC001PoolPressureTolerance, &converged, &law, kMostSecantSteps);
    return boiled;
}

void CSimuDISC001Pool::SetPoolPressure(double base, double dP)
{
    const bool boiling = m_temperature >= m_bubbleTemperature && m_liquidMoles > 0.0;
    m_pressure = base + DoDynamicCompensate(boiling ? dP : 0.0, kDropLagSteps, kDISC001PoolLagOrder, m_dropLag);
    if (boiling) {
        // The bubble point follows the pressure. A boiling liquid follows it
        // down; one whose bubble point rose stops boiling and keeps its
        // temperature until heat brings it there.
        const double bubble = CalBubblePointT(&m_liquidSet, &m_gasSet, m_pressure, m_temperature);
        if (bubble != kNoTemperature)
            m_temperature = std::min(m_temperature, bubble);
        m_bubbleTemperature = bubble != kNoTemperature ? bubble : m_temperature;
    }
    CSimuStreamLine* line = LineOf(m_reboilerFeed);
    if (CSimuReboiler* reboiler = ReboilerTo(m_reboilerFeed); reboiler != nullptr && !line->isBlocked())
        DriveReboiler(*reboiler);
}

void CSimuDISC001Pool::DriveReboiler(CSimuReboiler& reboiler)
{
    reboiler.SetPressure(m_pressure);
    reboiler.SetLiquidMaterialSet(m_liquidSet, m_initialTemperature);
    reboiler.SetLiquidVolume(m_level / 100.0 * m_bottomHeight);
    reboiler.SetColumnRoom(HeatToBoilAt(reboiler.SteamTemperature()));
    reboiler.CalBoilingState();
    if (reboiler.CalVaporFlowByHeat() == 0.0)
        reboiler.CoolDownWithoutSteam(m_temperature);
}

void CSimuDISC001Pool::AddSolidFeed(const MaterialSet& solid, double amount, double dt)
{
    m_solidSet = MixMaterialSet(m_solidSet, solid, m_solidMoles, amount);
    m_solidMoles += amount;
    for (CSimuStream* outlet : m_outlets) {
        if (outlet == nullptr || outlet == m_reboilerFeed || outlet->MoleFlow() == 0.0)
            continue;
        const double drawn = std::min(outlet->MoleFlow() * outlet->GetPhaseFraction(MATERIAL_PHASE_SOLID) * dt,
                                      m_solidMoles);
        if (drawn == 0.0)
            continue;
        m_solidSet = MixMaterialSet(m_solidSet, *outlet->GetPhaseComposition(MATERIAL_PHASE_SOLID), m_solidMoles,
                                    -drawn);
        m_solidMoles -= drawn;
    }
    ListPhaseAmounts(*this, m_liquidMoles, 0.0, m_solidMoles);
}

void CSimuDISC001Pool::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_liquidSet, m_liquidMoles);
    TallyMoles(tally, m_solidSet, m_solidMoles);
}

void CSimuDISC001Pool::LimitOutflows(double dt)
{
    LimitOutletStreams(m_outlets, m_liquidMoles + m_solidMoles, dt, m_reboilerFeed);
}

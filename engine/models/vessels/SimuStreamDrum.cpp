/*
 * Steps a boiler drum that holds boiling water and the steam above it. With a steam line bound, a
 * step takes out the last step's vapour, adds up what ports 0 to 5 bring in and carry off, finds
 * level and bubble point, then warms or boils the water and states the phase on the outlet lines.
 * A drum without water lowers its gas pressure through the steam line instead. These paths share
 * m_state, above all its moles, heat and pressures, so the order of the calls matters. Without a
 * steam line the step goes to the counted reset.
 */
#include "engine/models/vessels/SimuStreamDrum.h"

#include "engine/core/CarriedLine.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/StreamLineFunctors.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuStreamDrum, CSimuBoilingDrum, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kStreamDrumRegistration(SIMUOBJECT_STREAM_DRUM, SimuObjectKind::Device,
                                                          &CreateSimuObject<CSimuStreamDrum>);

constexpr const char* kStreamDrumCaption = "汽包";
// Written at the head of the drum's own values. Since 3 is still read as the layout with stored
// steam, a new layout needs another number, and the >= test in Serialize would count a higher one
// as storing steam too.
constexpr std::int32_t kStreamDrumVersion = 2;
// An interim layout that stored the steam held after the started flag.
constexpr std::int32_t kStreamDrumSteamVersion = 3;
// Boiling from this share of the bubble point (both in C).
constexpr double kStreamDrumBoilingShare = 0.99;
constexpr double kStreamDrumGasFlowTolerance = 0.01;
constexpr UINT kLiquidOutlets[] = {4, 5};
constexpr UINT kInletPorts[] = {0, 1, 2, 3};

// Inlets 0-3, liquid outlets 4 and 5, the steam outlet 6.
bool IsInletPort(UINT port) { return port <= 3; }
bool IsLiquidOutlet(UINT port) { return port == 4 || port == 5; }

} // namespace

CSimuStreamDrum::CSimuStreamDrum() : CSimuBoilingDrum(kStreamDrumCaption, SIMUOBJECT_STREAM_DRUM) {}

CSimuStreamDrum::CSimuStreamDrum(DWORD id) : CSimuBoilingDrum(id, kStreamDrumCaption, SIMUOBJECT_STREAM_DRUM) {}

void CSimuStreamDrum::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    State& s = m_state;
    Design& d = m_design;
    if (ar.IsStoring()) {
        ar << kStreamDrumVersion << s.level << s.pressure << s.temperature << d.radius << d.length << d.elevation
           << s.reserved << s.liquidMass << s.volume << s.vapour << s.liquidDensity << d.maximumPressure
           << d.initialPressure << d.initialTemperature << s.liquidMoles << s.vapourPressure << s.initialised;
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        WriteCompensateHistory(ar, m_spareLag, kLagStages);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> s.level >> s.pressure >> s.temperature >> d.radius >> d.length >> d.elevation >> s.reserved >>
        s.liquidMass >> s.volume >> s.vapour >> s.liquidDensity >> d.maximumPressure >> d.initialPressure >>
        d.initialTemperature >> s.liquidMoles;
    // Each default is set before its version test, so a record that lacks the field still leaves a
    // defined value: version 1 reads the vapour pressure and keeps the started flag true.
    s.vapourPressure = s.pressure;
    if (version >= 1)
        ar >> s.vapourPressure;
    s.initialised = true;
    if (version >= 2)
        ar >> s.initialised;
    const bool storesSteam = version >= kStreamDrumSteamVersion;
    if (storesSteam)
        m_steam.Read(ar);
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    ReadCompensateHistory(ar, m_spareLag, kLagStages);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    SetDefaultConnPointPositions();
    // Derives the steam from the pressure, so it waits until values, contents and properties are
    // back. A record that stored its steam must skip it, or the stored amount would be replaced.
    if (!storesSteam)
        HoldSteamOfPressure();
}

std::span<const UINT> CSimuStreamDrum::FeedPorts() const
{
    return kInletPorts;
}

MaterialSet* CSimuStreamDrum::GetMaterialSet(CSimuConnPoint* point)
{
    const UINT port = PortOf(point);
    if (port == kSteamPort)
        return SteamComposition();
    return IsLiquidOutlet(port) ? GetPhaseComposition(MATERIAL_PHASE_LIQUID) : nullptr;
}

int CSimuStreamDrum::PhaseState(CSimuConnPoint* point)
{
    return PortOf(point) == kSteamPort ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuStreamDrum::Pressure(CSimuConnPoint* point)
{
    const State& s = m_state;
    const UINT port = PortOf(point);
    if (port == kSteamPort)
        return s.vapourPressure;
    if (port == 0 || port == 1)
        return s.pressure;
    if ((port == 2 || port == 3) && IsFullLevel(s.level))
        return m_design.maximumPressure;
    // The water column adds to the pressure: radius 1, level 50 and elevation 2 give 2 x 1 x 50 /
    // 100 + 2 = 3 m of water above the steam pressure.
    return s.pressure + (2.0 * m_design.radius * s.level / 100.0 + m_design.elevation) * (s.liquidDensity * kGravity);
}

bool CSimuStreamDrum::isSource(CSimuConnPoint* point)
{
    // A null point counts as source here and as sink in isSink, so a caller without a point gets
    // yes from both.
    return !point || !IsInletPort(PortOf(point));
}

bool CSimuStreamDrum::isSink(CSimuConnPoint* point)
{
    return !point || IsInletPort(PortOf(point));
}

bool CSimuStreamDrum::hasMaterial(CSimuConnPoint* point)
{
    const UINT port = PortOf(point);
    return port == kSteamPort || (IsLiquidOutlet(port) && std::fabs(m_state.level) >= kNegligible);
}

void CSimuStreamDrum::DoSimulationOnce(double dt)
{
    CSimuStream* steam = PortStream(kSteamPort);
    if (!steam) {
        // The test of initialised keeps a drum that has not started since its last reset from
        // being reset again.
        CountedResetStep(*this, dt, [this] {
            if (m_state.initialised)
                ResetSystemCoolCondition();
        });
        return;
    }
    // FinishStep runs even when BalanceWater returns early, for example with no water or no bubble
    // point.
    BalanceWater();
    FinishStep();
}

void CSimuStreamDrum::BalanceWater()
{
    State& s = m_state;
    if (!s.initialised)
        Start();
    MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    // The vapour the last step made leaves the water first, so the water
    // that stays holds its own heat only: its boiling took the vapour's
    // latent heat from it already.
    const double lastVapour = TakeLastVapourOut();
    // The water's total heat, not a value per mole. It has to be taken after the vapour has left
    // and before ExchangeWater changes the moles; the streams below add their heat to it.
    s.liquidEnthalpy = GetMaterialSetLiquidEnthalpy(liquid, s.temperature) * s.liquidMoles;
    WaterExchange taken;
    for (UINT port = 0; port <= 5; ++port) {
        CSimuStream* stream = PortStream(port);
        if (!stream || std::fabs(stream->MoleFlow()) < kNegligible)
            continue;
        if (IsInletPort(port))
            TakeGasIntoSteam(*stream, stream->MoleFlow());
        const double w = stream->MoleFlow() * stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        if (std::fabs(w) < kNegligible)
            continue;
        // The port table gives the sign. With a direction of -1, a flow of 10 that is 0.8 liquid
        // enters as -8, and a reversed flow turns the sign round again, so one sum serves inlets
        // and outlets.
        const double amount = GetPortTable().at(port).direction * w;
        taken.emplace_back(stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID), amount);
        s.liquidEnthalpy += GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList()) * amount;
    }
    ExchangeWater(taken);
    if (liquid->empty() || std::fabs(s.liquidMoles) < kNegligible) {
        BlowDownGasSpace();
        return;
    }
    if (!FindLevel())
        return;
    const double bubble = BubblePoint();
    if (bubble == kNoTemperature)
        return;
    // With a bubble point of 100 the limit is 99: water at 98.5 is warmed, water at 99 already
    // boils.
    if (kStreamDrumBoilingShare * bubble > s.temperature) {
        if (!WarmBelowBoiling())
            return;
    } else {
        // Boil sets the line through the reference; it stays null when there is no steam line to
        // write, and the phase is then not stated.
        CSimuStreamLine* line = nullptr;
        if (!Boil(line, lastVapour))
            return;
        if (line)
            WriteOutletLine(*line, MATERIAL_PHASE_GAS);
    }
    for (UINT port : kLiquidOutlets) {
        CSimuStream* stream = PortStream(port);
        if (CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr)
            WriteOutletLine(*line, MATERIAL_PHASE_LIQUID);
    }
}

void CSimuStreamDrum::WriteOutletLine(CSimuStreamLine& line, MaterialPhaseState phase)
{
    line.SetPhaseState(phase);
    line.SetResultToChildObjects();
}

void CSimuStreamDrum::LimitOutflows(double dt)
{
    CSimuBoilingDrum::LimitOutflows(dt);
    // The vapour made in the last tick is still in the water.
    CSimuStream* outlets[] = {PortStream(kLiquidOutlets[0]), PortStream(kLiquidOutlets[1])};
    // With 100 mol of water and 3 mol of last vapour the two outlets share 97 mol. The floor at
    // zero keeps a vapour larger than the water from giving a negative limit.
    LimitOutletStreams(outlets, std::max(0.0, m_state.liquidMoles - m_state.vapour), dt);
}

void CSimuStreamDrum::BlowDownGasSpace()
{
    State& s = m_state;
    CSimuStreamLine* line = SteamLine();
    if (!line || GetPhaseComposition(MATERIAL_PHASE_GAS)->empty())
        return;
    // The drum's volume as it is now.
    const double volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.length;
    if (volume <= 0.0)
        return;
    // Ideal gas, n = PV / RT, with T in kelvin. Radius 1 and length 4 make 12.57 m3; at 100000 Pa
    // and 100 C that is about 405 mol.
    const double gasMoles = volume * s.pressure / ((s.temperature + kKelvin) * kGasConstant);
    CCalGasFlowByPFunction flowAt(line, volume, gasMoles, s.temperature, 1.0, this);
    // The trials set the vapour pressure; the line carries on the steam held
    // that it drew at the start of the tick.
    CCarriedLine carried(*line);
    int converged = 0;
    SolveFixedPoint(line->MoleFlow(), kStreamDrumGasFlowTolerance, &converged, &flowAt);
    // Must come before the results are handed on, or the child objects would get the contents of
    // the last trial instead of the steam the line carries.
    carried.Restore();
    line->SetResultToChildObjects();
    // Without convergence the vapour pressure holds just the last trial's value, so the drum
    // pressure takes its place.
    if (!converged)
        s.vapourPressure = s.pressure;
}

CSimuStreamDrum& CSimuStreamDrum::CopyDeviceParameters(CSimuStreamDrum& source)
{
    CopyDesign(source);
    return *this;
}

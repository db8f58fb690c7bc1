#include "engine/models/vessels/SimuStreamDrum.h"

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
constexpr std::int32_t kStreamDrumVersion = 2;
// Boiling from this share of the bubble point (both in C).
constexpr double kStreamDrumBoilingShare = 0.99;
constexpr double kStreamDrumGasFlowTolerance = 0.01;
constexpr UINT kLiquidOutlets[] = {4, 5};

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
    s.vapourPressure = s.pressure;
    if (version >= 1)
        ar >> s.vapourPressure;
    s.initialised = true;
    if (version >= 2)
        ar >> s.initialised;
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    ReadCompensateHistory(ar, m_spareLag, kLagStages);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    SetDefaultConnPointPositions();
}

MaterialSet* CSimuStreamDrum::GetMaterialSet(CSimuConnPoint* point)
{
    const UINT port = PortOf(point);
    if (port == kSteamPort)
        return GetPhaseComposition(MATERIAL_PHASE_GAS);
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
    return s.pressure + (2.0 * m_design.radius * s.level / 100.0 + m_design.elevation) * (s.liquidDensity * kGravity);
}

bool CSimuStreamDrum::isSource(CSimuConnPoint* point)
{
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

void CSimuStreamDrum::DoSimulationOnce(double)
{
    State& s = m_state;
    CSimuStream* steam = PortStream(kSteamPort);
    if (!steam) {
        if (s.initialised)
            ResetSystemCoolCondition();
        return;
    }
    if (!s.initialised)
        Start();
    MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    s.liquidEnthalpy = GetMaterialSetLiquidEnthalpy(liquid, s.temperature) * s.liquidMoles;
    const double divisor = std::fabs(s.liquidMoles) < kNegligible ? 1.0 : s.liquidMoles;
    MaterialSetAmountList taken;
    for (UINT port = 0; port <= 5; ++port) {
        CSimuStream* stream = PortStream(port);
        if (!stream || std::fabs(stream->MoleFlow()) < kNegligible)
            continue;
        const double w = stream->MoleFlow() * stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        if (std::fabs(w) < kNegligible)
            continue;
        const double amount = GetPortTable().at(port).direction * w;
        taken.emplace_back(stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID), amount / divisor);
        s.liquidMoles += amount;
        s.liquidEnthalpy += GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList()) * amount;
    }
    if (!taken.empty())
        MixInMaterialSetList(std::move(taken), MATERIAL_PHASE_LIQUID);
    if (std::fabs(s.vapour) >= kNegligible) {
        const double held = std::fabs(s.liquidMoles) < kNegligible ? divisor : s.liquidMoles;
        MixInPhaseMaterialSet(GetPhaseComposition(MATERIAL_PHASE_GAS), MATERIAL_PHASE_LIQUID, -s.vapour / held);
        s.liquidMoles -= s.vapour;
    }
    s.liquidMoles = std::max(s.liquidMoles, 0.0);
    if (liquid->empty() || std::fabs(s.liquidMoles) < kNegligible) {
        s.vapour = 0.0;
        BlowDownGasSpace();
        return;
    }
    // A full drum (no gas space) still boils; no density or no volume stops.
    if (!FindLevel() && s.level != 100.0)
        return;
    const double bubble = BubblePoint();
    if (bubble == kNoTemperature)
        return;
    if (kStreamDrumBoilingShare * bubble > s.temperature) {
        if (!WarmBelowBoiling())
            return;
    } else {
        CSimuStreamLine* line = nullptr;
        if (!Boil(steam, line))
            return;
        if (line) {
            line->CopyMaterialSet(GetPhaseComposition(MATERIAL_PHASE_GAS));
            line->SetTemperature(s.temperature);
            line->SetPhaseState(MATERIAL_PHASE_GAS);
            line->SetResultToChildObjects();
        }
    }
    for (UINT port : kLiquidOutlets) {
        CSimuStream* stream = PortStream(port);
        if (CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr) {
            line->CopyMaterialSet(liquid);
            line->SetTemperature(s.temperature);
            line->SetPhaseState(MATERIAL_PHASE_LIQUID);
            line->SetResultToChildObjects();
        }
    }
}

void CSimuStreamDrum::LimitOutflows(double dt)
{
    CSimuStream* outlets[] = {PortStream(kLiquidOutlets[0]), PortStream(kLiquidOutlets[1])};
    LimitOutletStreams(outlets, m_state.liquidMoles, dt);
}

void CSimuStreamDrum::BlowDownGasSpace()
{
    State& s = m_state;
    CSimuStream* steam = PortStream(kSteamPort);
    CSimuConnPoint* from = steam ? steam->GetFromConnPoint() : nullptr;
    CSimuStreamLine* line = from ? from->GetLinkStreamLine() : nullptr;
    if (!line || GetPhaseComposition(MATERIAL_PHASE_GAS)->empty())
        return;
    // The drum's volume as it is now.
    const double volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.length;
    if (volume <= 0.0)
        return;
    const double gasMoles = volume * s.pressure / ((s.temperature + kKelvin) * kGasConstant);
    CCalGasFlowByPFunction flowAt(line, volume, gasMoles, s.temperature, 1.0, this);
    int converged = 0;
    SolveFixedPoint(line->MoleFlow(), kStreamDrumGasFlowTolerance, &converged, &flowAt);
    if (!converged)
        s.vapourPressure = s.pressure;
}

CSimuStreamDrum& CSimuStreamDrum::CopyDeviceParameters(CSimuStreamDrum& source)
{
    CopyDesign(source);
    return *this;
}

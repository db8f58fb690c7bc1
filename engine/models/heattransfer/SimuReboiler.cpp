#include "engine/models/heattransfer/SimuReboiler.h"

#include "engine/core/HolderScale.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/heattransfer/BoilUpLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/HeatingMedium.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

IMPLEMENT_SERIAL(CSimuReboiler, CSimuHeatExchangerFrame, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kReboilerRegistration(SIMUOBJECT_REBOILER, SimuObjectKind::Device,
                                                        &CreateSimuObject<CSimuReboiler>);

constexpr const char* kReboilerCaption = "再沸器";
// Below this share of the bubble point the liquid only warms.
constexpr double kReboilerBoilingShare = 0.999;
constexpr double kReboilerLiquidLagSteps = 3.0;
constexpr double kReboilerSteamLagSteps = 3.0;
constexpr int kReboilerSteamLagOrder = 4;
constexpr double kCoolDownSteps = 2.0;
constexpr int kCoolDownOrder = 4;
constexpr double kVapourRelaxation = 3.0;

// The gas composition of the stream; an empty one when it carries no gas.
const MaterialSet& GasOf(CSimuStream& stream)
{
    static const MaterialSet kNone;
    const MaterialSet* gas = stream.GetPhaseComposition(MATERIAL_PHASE_GAS);
    return gas ? *gas : kNone;
}

} // namespace

CSimuReboiler::CSimuReboiler() : CSimuHeatExchangerFrame(kReboilerCaption, DefaultConnPointsOf(SIMUOBJECT_REBOILER))
{
    SetCompensateHistory(m_liquidLag, m_design.initialTemperature);
}

CSimuReboiler::CSimuReboiler(DWORD id)
    : CSimuHeatExchangerFrame(id, kReboilerCaption, DefaultConnPointsOf(SIMUOBJECT_REBOILER))
{
    SetCompensateHistory(m_liquidLag, m_design.initialTemperature);
}

void CSimuReboiler::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(3, "液位", &m_state.level, "%");
    AddDoubleProperty(4, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(5, "半径", &m_design.radius, "m");
    AddDoubleProperty(6, "高度", &m_design.height, "m");
    AddDoubleProperty(7, "离地高度", &m_design.elevation, "m");
    AddDoubleProperty(8, "传热系数", &m_design.u, "W/(m^2·℃)");
    AddDoubleProperty(9, "传热面积", &m_design.area, "m^2");
    AddDoubleProperty(10, "冷凝后温度", &m_design.condensate, "℃");
    AddDoubleProperty(11, "换热效率", &m_efficiency, "%");
}

void CSimuReboiler::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_stored << m_design.radius << m_design.height << m_design.elevation
           << m_design.initialTemperature << m_design.initialPressure << m_state.boilingHeat << m_state.steamDuty
           << m_state.liquidHeight << m_state.level << m_state.pressure << m_state.temperature
           << m_state.liquidEnthalpy << m_steamLagStarted << m_design.u << m_design.area << m_design.condensate
           << m_state.vapourFlow << m_efficiency;
        WriteActivitySet(ar, m_activity);
        WriteActivitySet(ar, m_oldActivity);
        WriteEquilPFacSet(ar, m_equilPFac);
        WriteEquilPFacSet(ar, m_oldEquilPFac);
        WriteCompensateHistory(ar, m_liquidLag, kLagStages);
        WriteCompensateHistory(ar, m_steamLag, kLagStages);
        WriteMaterialSet(m_liquid, ar);
        WriteMaterialSet(m_vapour, ar);
        SaveConnPointPositionSet(m_positions, ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_stored >> m_design.radius >> m_design.height >> m_design.elevation
        >> m_design.initialTemperature >> m_design.initialPressure >> m_state.boilingHeat >> m_state.steamDuty
        >> m_state.liquidHeight >> m_state.level >> m_state.pressure >> m_state.temperature >> m_state.liquidEnthalpy
        >> m_steamLagStarted >> m_design.u >> m_design.area >> m_design.condensate >> m_state.vapourFlow
        >> m_efficiency;
    ReadActivitySet(&m_activity, ar);
    ReadActivitySet(&m_oldActivity, ar);
    ReadEquilPFacSet(ar, &m_equilPFac);
    ReadEquilPFacSet(ar, &m_oldEquilPFac);
    ReadCompensateHistory(ar, m_liquidLag, kLagStages);
    ReadCompensateHistory(ar, m_steamLag, kLagStages);
    ReadMaterialSet(ar, &m_liquid);
    ReadMaterialSet(ar, &m_vapour);
    LoadConnPointPositionSet(m_positions, ar);
    LoadPropertiesAndBindToData(ar);
}

bool CSimuReboiler::DoInitialize()
{
    const bool initialized = CSimuHeatExchangerFrame::DoInitialize();
    if (CSimuStreamLine* line = OutletLine())
        line->SetEnable(false);
    return initialized;
}

CSimuConnPoint* CSimuReboiler::GetThroughConnPoint(CSimuConnPoint* point)
{
    return PartnerByName(point, PositionNames()[kSteamIn], PositionNames()[kSteamOut]);
}

double CSimuReboiler::Pressure(CSimuConnPoint* point)
{
    if (!point || PositionNameOf(m_positions, point) != PositionNames()[kFeed])
        return m_state.pressure;
    const double density =
        m_liquid.empty()
            ? 0.0
            : GetMaterialSetDensity(&m_liquid, MATERIAL_PHASE_LIQUID, m_state.temperature, m_state.pressure);
    return m_state.pressure + density * kGravity * m_state.level * m_design.height / 100.0;
}

bool CSimuReboiler::DriveLines(ForkOutflow outflow, double)
{
    CSimuStreamLine* line = OutletLine();
    if (!line)
        return false;
    const double carried = line->MoleFlow();
    const double sent = m_vapour.empty() ? 0.0 : m_state.vapourFlow;
    if (outflow == ForkOutflow::Limited && sent > carried) {
        // A fork after the line took less: that is what boils up.
        m_state.vapourFlow = carried;
        return false;
    }
    WriteBoilUpToLine(*line, sent, m_state.temperature, m_state.pressure, m_vapour.empty() ? nullptr : &m_vapour);
    return line->MoleFlow() != carried;
}

bool CSimuReboiler::hasMaterial(CSimuConnPoint* point)
{
    return IsNamed(point, kOutlet);
}

bool CSimuReboiler::hasStorageSpace(CSimuConnPoint* point)
{
    // The feed point once a pool handed the reboiler liquid, and the steam
    // inlet; a point in no role (the fifth, unnamed) takes nothing.
    return IsNamed(point, kFeed) ? !m_liquid.empty() : IsNamed(point, kSteamIn);
}

void CSimuReboiler::DoSimulationOnce(double)
{
    if (!StreamOf(kSteamIn) || !StreamOf(kSteamOut))
        return;
    if (!StreamOf(kFeed) || !StreamOf(kOutlet)) {
        // Hung on no column, it heats nothing: the steam passes as it came.
        CalSteamOutTemperature(0.0);
        return;
    }
    m_state.steamDuty = CalSteamOutTemperature(CalSteamHeatDuty());
    // The room the pool worked out holds for this step only.
    m_columnRoom = kBoilingContentsRoom;
    const CBankCoefficientSwap lent(m_activity, m_equilPFac);
    CalBoilingByHeat(m_efficiency * m_state.steamDuty / 100.0);
}

double CSimuReboiler::CalSteamHeatDuty()
{
    CSimuStream* steam = StreamOf(kSteamIn);
    if (!steam)
        return 0.0;
    const double flow = steam->MoleFlow();
    if (std::fabs(flow) < kNegligible)
        return 0.0;
    const MaterialSet& gas = GasOf(*steam);
    const HeatingMediumInlet medium{flow, steam->Temperature(), steam->Enthalpy()};
    const double liquid = m_state.temperature;
    // Of the steam's heat the liquid takes the efficiency's share, no more
    // than boils it all away, and no more than the column driving it takes
    // before its liquid boils at the steam's temperature.
    const double heat = std::max(0.0, std::min(BoilAwayHeat(), m_columnRoom - ReturningHeat()));
    const double room = m_efficiency > 0.0 ? heat * 100.0 / m_efficiency : kBoilingContentsRoom;
    return BoundHeatingDuty(SurfaceSteamDuty(medium, gas), medium, GetMaterialSetLiquidEnthalpy(&gas, liquid),
                            liquid, room);
}

double CSimuReboiler::HeldMoles() const
{
    if (m_liquid.empty())
        return 0.0;
    const double molecularWeight = GetMaterialSetMolecularWeight(&m_liquid);
    if (std::fabs(molecularWeight) < kNegligible)
        return 0.0;
    const double density =
        GetMaterialSetDensity(&m_liquid, MATERIAL_PHASE_LIQUID, m_state.temperature, m_state.pressure);
    return density * std::numbers::pi * m_design.radius * m_design.radius * m_state.liquidHeight * 1000.0 /
           molecularWeight;
}

double CSimuReboiler::BoilAwayHeat() const
{
    const double moles = HeldMoles();
    if (!(moles > 0.0))
        return 0.0;
    const CBankCoefficientSwap lent(m_activity, m_equilPFac);
    MaterialSet vapour;
    const double bubble = CalBubblePointT(&m_liquid, &vapour, m_state.pressure, m_state.temperature);
    if (bubble == kNoTemperature)
        return kBoilingContentsRoom;
    NormalizeMaterialFractions(&vapour);
    return std::max(0.0, moles * (GetMaterialSetGasEnthalpy(&vapour, bubble) -
                                  GetMaterialSetLiquidEnthalpy(&m_liquid, m_state.temperature)));
}

double CSimuReboiler::SurfaceSteamDuty(const HeatingMediumInlet& steam, const MaterialSet& gas) const
{
    const double inlet = steam.temperature;
    const double condensate = m_design.condensate;
    // Condensing at the steam's temperature, and condensing and cooling down
    // to the condensate temperature.
    const double condensing = steam.flow * (steam.enthalpy - GetMaterialSetLiquidEnthalpy(&gas, inlet));
    const double cooled = steam.flow * (steam.enthalpy - GetMaterialSetLiquidEnthalpy(&gas, condensate));
    if (std::fabs(inlet - condensate) < kNegligible)
        return cooled;
    const double capacity = cooled / (inlet - condensate);
    if (std::fabs(capacity) < kNegligible)
        return 0.0;
    const double units = m_design.u * m_design.area / capacity;
    const double surfaceDuty = std::clamp(units / (1.0 + units), 0.0, 1.0) * cooled;
    if (surfaceDuty > cooled)
        return cooled;
    return std::max(condensing, surfaceDuty);
}

double CSimuReboiler::CalSteamOutTemperature(double duty)
{
    CSimuStream* steam = StreamOf(kSteamIn);
    CSimuStream* outlet = StreamOf(kSteamOut);
    if (!steam || !outlet)
        return duty;
    const double flow = steam->MoleFlow();
    const MaterialSet& gas = GasOf(*steam);
    const double temperature = steam->Temperature();
    if (std::fabs(flow) < kNegligible || gas.empty()) {
        // Nothing to condense: it passes as it came.
        m_steamOutContents.CopyMixPMaterialSet(steam->GetPhaseList());
        LeaveSteam(temperature, steam->PhaseState());
        return duty;
    }
    // Condensed, the steam's gas takes on this liquid phase.
    CSimuMixPhaseMaterialHolder condensed;
    condensed.SetPhaseMaterialSet(&gas, 1.0, MATERIAL_PHASE_LIQUID);
    // Steam that gives less than condensing its gas condenses that share of
    // it at its own temperature, the liquid it brought staying liquid.
    const double condensing = flow * (steam->Enthalpy() - GetMaterialSetLiquidEnthalpy(&gas, temperature));
    if (duty > 0.0 && duty < condensing) {
        m_steamOutContents.ClearMixPMaterialSet();
        BlendLeavingPhases({true, temperature, duty / condensing}, *steam->GetPhaseList(), *condensed.GetPhaseList(),
                           m_steamOutContents);
        LeaveSteam(temperature, MATERIAL_PHASE_LIQUID_GAS);
        return duty;
    }
    const double cooled = std::fabs(duty) < kNegligible
                              ? kNoTemperature
                              : CalLiquidTbyH(&gas, steam->Enthalpy() - duty / flow, outlet->Temperature());
    if (cooled == kNoTemperature) {
        // It passes as it came and gives nothing.
        m_steamOutContents.CopyMixPMaterialSet(steam->GetPhaseList());
        LeaveSteam(temperature, steam->PhaseState());
        return 0.0;
    }
    if (!m_steamLagStarted) {
        SetCompensateHistory(m_steamLag, temperature);
        m_steamLagStarted = true;
    }
    // The condensate cools down to where the duty takes it through a lag;
    // until it gets there the steam gives what it leaves behind, never more
    // than the duty.
    const double lagged = DoDynamicCompensate(cooled, kReboilerSteamLagSteps, kReboilerSteamLagOrder, m_steamLag);
    m_steamOutContents.CopyMixPMaterialSet(condensed.GetPhaseList());
    LeaveSteam(std::max(lagged, cooled), MATERIAL_PHASE_LIQUID);
    return flow * (steam->Enthalpy() - outlet->Enthalpy());
}

void CSimuReboiler::LeaveSteam(double temperature, int phase)
{
    CSimuStream* outlet = StreamOf(kSteamOut);
    outlet->SetTemperature(temperature);
    outlet->SetPhaseState(phase);
    outlet->SetMixPhaseMaterialSet(*m_steamOutContents.GetPhaseList());
}

void CSimuReboiler::CalBoilingByHeat(double heat)
{
    if (std::fabs(m_state.liquidHeight) < kNegligible || m_liquid.empty()) {
        m_state.boilingHeat = 0.0;
        m_state.vapourFlow = 0.0;
        return;
    }
    const double bubble = CalBubblePointT(&m_liquid, &m_vapour, m_state.pressure, m_state.temperature);
    if (bubble == kNoTemperature)
        return;
    const double enthalpy = GetMaterialSetLiquidEnthalpy(&m_liquid, m_state.temperature);
    const double moles = HeldMoles();
    if (!CHolderScale::Cylinder(m_design.radius, m_design.height).Holds(moles))
        return;
    const double heated = CalLiquidTbyH(&m_liquid, (moles * enthalpy + heat) / moles, m_state.temperature);
    if (heated == kNoTemperature)
        return;
    if (m_state.temperature != m_liquidLag[3].input)
        SetCompensateHistory(m_liquidLag, m_state.temperature);
    double target = bubble;
    const bool canBoil = BoilsBelowTheSteam(bubble);
    if (!canBoil || heated < kReboilerBoilingShare * bubble) {
        // Below boiling: a boiling liquid that still gets heat keeps boiling,
        // unless its bubble point has passed the steam.
        const bool keepsBoiling = canBoil && m_state.boilingHeat > 0.0 && heat > 0.0;
        m_state.boilingHeat = keepsBoiling ? heat : 0.0;
        target = keepsBoiling ? bubble : heated;
    } else {
        m_state.boilingHeat = heat;
    }
    // Neither boiling nor warming takes the liquid past its steam; a liquid
    // the heat takes there gets there, and its lag remembers no more than
    // where it got, so that cooling later starts from there.
    m_state.temperature = LagHeldAt(target, SteamTemperature(), kReboilerLiquidLagSteps, 1, m_liquidLag);
    m_state.liquidEnthalpy = GetMaterialSetLiquidEnthalpy(&m_liquid, m_state.temperature);
    RelaxVapourFlow();
}

double CSimuReboiler::ReturningHeat() const
{
    if (!(m_state.vapourFlow > 0.0) || m_vapour.empty())
        return 0.0;
    // The flow relaxes twice a tick, when the pool drives the reboiler and
    // in the reboiler's own step, each time keeping this share of itself;
    // the column takes it once a tick.
    const double kept = (1.0 - 1.0 / kVapourRelaxation) * (1.0 - 1.0 / kVapourRelaxation);
    return m_state.vapourFlow * GetMaterialSetGasEnthalpy(&m_vapour, m_state.temperature) / (1.0 - kept);
}

double CSimuReboiler::SteamTemperature() const
{
    CSimuStream* steam = StreamOf(kSteamIn);
    if (!steam || std::fabs(steam->MoleFlow()) < kNegligible)
        return std::numeric_limits<double>::infinity();
    return steam->Temperature();
}

bool CSimuReboiler::BoilsBelowTheSteam(double bubble) const
{
    return bubble <= SteamTemperature();
}

CSimuStreamLine* CSimuReboiler::OutletLine() const
{
    CSimuStream* outlet = StreamOf(kOutlet);
    return outlet ? outlet->GetOwner() : nullptr;
}

void CSimuReboiler::RelaxVapourFlow()
{
    if (!OutletLine() || m_vapour.empty())
        return;
    const double enthalpy = GetMaterialSetGasEnthalpy(&m_vapour, m_state.temperature);
    if (std::fabs(enthalpy) < kNegligible)
        return;
    m_state.vapourFlow += (m_state.boilingHeat / enthalpy - m_state.vapourFlow) / kVapourRelaxation;
}

void CSimuReboiler::SetLiquidVolume(double liquidHeight)
{
    m_state.liquidHeight = std::max(0.0, std::min(liquidHeight, m_design.height));
    m_state.level = m_design.height > kNegligible
                        ? std::clamp(m_state.liquidHeight / m_design.height * 100.0, 0.0, 100.0)
                        : 0.0;
}

void CSimuReboiler::SetLiquidMaterialSet(MaterialSet liquid, double temperature)
{
    if (m_liquid.empty()) {
        m_state.temperature = temperature;
        m_design.initialTemperature = temperature;
        SetCompensateHistory(m_liquidLag, temperature);
    }
    m_liquid = std::move(liquid);
}

void CSimuReboiler::CalBoilingState()
{
    if (m_state.boilingHeat <= 0.0)
        return;
    const CBankCoefficientSwap lent(m_activity, m_equilPFac);
    const double bubble = CalBubblePointT(&m_liquid, &m_vapour, m_state.pressure, m_state.temperature);
    if (bubble == kNoTemperature)
        return;
    if (!BoilsBelowTheSteam(bubble)) {
        // A pressure that raised the bubble point past the steam has stopped
        // the boiling; the liquid keeps its temperature, there being no heat
        // that takes it to the bubble point.
        m_state.boilingHeat = 0.0;
        return;
    }
    m_state.temperature = bubble;
    SetCompensateHistory(m_liquidLag, bubble);
}

double CSimuReboiler::CalVaporFlowByHeat()
{
    RelaxVapourFlow();
    return m_state.boilingHeat;
}

void CSimuReboiler::CoolDownWithoutSteam(double temperature)
{
    if (m_state.steamDuty <= 0.0)
        m_state.temperature = DoDynamicCompensate(temperature, kCoolDownSteps, kCoolDownOrder, m_liquidLag);
}

void CSimuReboiler::ResetSystemCoolCondition()
{
    m_state.boilingHeat = 0.0;
    m_state.liquidHeight = 0.0;
    m_state.level = 0.0;
    m_state.pressure = m_design.initialPressure;
    m_state.temperature = m_design.initialTemperature;
    m_state.liquidEnthalpy = 0.0;
    m_state.vapourFlow = 0.0;
    m_liquid.clear();
    m_vapour.clear();
    SetCompensateHistory(m_liquidLag, m_design.initialTemperature);
    m_steamLagStarted = false;
}

CSimuReboiler& CSimuReboiler::CopyDeviceParameters(CSimuReboiler& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_design.radius = source.m_design.radius;
    m_design.height = source.m_design.height;
    m_design.elevation = source.m_design.elevation;
    m_design.initialTemperature = source.m_design.initialTemperature;
    return *this;
}

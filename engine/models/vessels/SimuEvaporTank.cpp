/*
 * Runs one simulation step of a vessel whose boiling contents are heated by a steam jacket, while
 * cooling water passes through beside it. The step first works out how much heat the jacket can
 * give, hands that to the heat balance of the flash vessel it derives from, and only then sets the
 * steam outlet from the heat the balance returned. Settling the contents comes last. The contents'
 * state lives in the base class, while the jacket adds its surface data, a lag on the steam
 * outlet's temperature and the outlet's phase list. Without a feed stream the step goes to a
 * counted reset instead.
 */
#include "engine/models/vessels/SimuEvaporTank.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuStream.h"
#include "engine/core/StreamDirection.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuEvaporTank, CSimuFlashVessel, 2)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kEvaporTankRegistration(SIMUOBJECT_EVAPOR_TANK, SimuObjectKind::Device,
                                                          &CreateSimuObject<CSimuEvaporTank>);

// Written at the head of each record. Reading branches on it: from 1 on the record holds the
// jacket's surface and steam lag, from 2 on the coefficients are read with their flag set. A new
// field needs a higher number and a branch of its own in Serialize.
constexpr std::int32_t kEvaporTankVersion = 2;
constexpr const char* kEvaporTankCaption = "薄膜蒸发器";
constexpr CSimuFlashVessel::TemperatureLag kEvaporTankTemperatureLag{30.0, 2};
constexpr double kEvaporTankSteamLagSteps = 3.0;
constexpr int kEvaporTankSteamLagOrder = 4;

// The order matters: BalanceSign takes every name from index kSteamIn to the end as a jacket or
// cooling port, so the ports that carry the vessel's own contents must stay in front.
std::vector<CString> EvaporTankPositionNames()
{
    return {CSimuFlashVessel::kFeedName,      CSimuFlashVessel::kGasOutletName, CSimuFlashVessel::kLiquidOutletName,
            CSimuEvaporTank::kSteamInName,    CSimuEvaporTank::kSteamOutName,   CSimuEvaporTank::kCoolantInName,
            CSimuEvaporTank::kCoolantOutName};
}

// The steam entering the jacket: its liquid and gas compositions and
// amounts, and their mix.
struct SteamInlet {
    // Members are initialised in the order they are declared, and the later ones use the earlier:
    // both mole amounts need flow, and mix needs both compositions and both amounts. Keep the
    // declarations below in that order.
    explicit SteamInlet(CSimuStream& stream)
        : flow(stream.MoleFlow()),
          temperature(stream.Temperature()),
          liquid(*stream.GetPhaseComposition(MATERIAL_PHASE_LIQUID)),
          gas(*stream.GetPhaseComposition(MATERIAL_PHASE_GAS)),
          liquidMoles(stream.GetPhaseFraction(MATERIAL_PHASE_LIQUID) * flow),
          gasMoles(stream.GetPhaseFraction(MATERIAL_PHASE_GAS) * flow),
          mix(MixMaterialSet(liquid, gas, liquidMoles, gasMoles))
    {
    }
    // Enthalpy of the whole flow, each phase taken at the inlet temperature and weighted by its
    // own moles.
    double Enthalpy() const
    {
        return GetMaterialSetGasEnthalpy(&gas, temperature) * gasMoles +
               GetMaterialSetLiquidEnthalpy(&liquid, temperature) * liquidMoles;
    }

    double flow;
    double temperature;
    MaterialSet liquid;
    MaterialSet gas;
    double liquidMoles;
    double gasMoles;
    MaterialSet mix;
};

} // namespace

CSimuEvaporTank::CSimuEvaporTank() : CSimuFlashVessel(kEvaporTankCaption, EvaporTankPositionNames())
{
    SetCompensateHistory(m_steamLag, kDefaultTemperature);
}

CSimuEvaporTank::CSimuEvaporTank(DWORD id) : CSimuFlashVessel(id, kEvaporTankCaption, EvaporTankPositionNames())
{
    SetCompensateHistory(m_steamLag, kDefaultTemperature);
}

void CSimuEvaporTank::CreateDefaultProperty()
{
    // Goes straight to the device's base and not through CSimuFlashVessel, so the properties
    // wanted from the vessel are added here one by one, under this class's own numbers.
    CSimuConnDevice::CreateDefaultProperty();
    AddStateProperties();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddProperty(std::make_unique<CSimuPropertyBool>(engine->GetnerateNewPropertyID(), 7, "电机开关", &m_motor), "",
                false)
        ->SetDataItemType(2);
    AddDesignProperties(8, "高度");
    AddDoubleProperty(15, "传热系数", &m_surface.u, "W/(m^2·℃)");
    AddDoubleProperty(16, "传热面积", &m_surface.area, "m^2");
    AddDoubleProperty(17, "冷凝后温度", &m_surface.condensate, "℃");
}

void CSimuEvaporTank::CreateDefaultComponent()
{
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_EVAPOR_TANK), &m_positions);
}

const CConnPointRoleRule& CSimuEvaporTank::PointRoleRule() const
{
    // Built once and shared by all evaporators. The steam ports must have exactly one point each,
    // while the cooling ports may be left out.
    static const CConnPointRoleRule rule =
        RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_EVAPOR_TANK), ConnPointRoleCount::Any)
            .SetCount(kSteamInName, ConnPointRoleCount::One)
            .SetCount(kSteamOutName, ConnPointRoleCount::One)
            .Set({kCoolantInName, kStreamDirectionInlet, ConnPointRoleCount::AtMostOne})
            .Set({kCoolantOutName, kStreamDirectionOutlet, ConnPointRoleCount::AtMostOne});
    return rule;
}

// Zero for the steam and cooling ports, whose flow never mixes with the contents; -1 for the two
// outlets; 1 for any other point, the feed among them.
int CSimuEvaporTank::BalanceSign(CSimuConnPoint* point) const
{
    const CString name = RoleNameOf(point);
    const std::vector<CString>& names = Names();
    if (std::find(names.begin() + kSteamIn, names.end(), name) != names.end())
        return 0;
    return name == kGasOutletName || name == kLiquidOutletName ? -1 : 1;
}

CSimuStream* CSimuEvaporTank::ExchangeStream(int role) const
{
    // With several points in a role the last one counts. Null means no point in that role or no
    // stream linked to it, and callers test for it.
    const std::vector<CSimuConnPoint*>& points = Roles().Points(static_cast<std::size_t>(role));
    return points.empty() ? nullptr : points.back()->GetLinkStream();
}

// Pairs inlet with outlet in both directions, so a flow can be followed through the jacket or the
// cooling side from either end. The feed and the two product outlets have no partner and give
// null.
CSimuConnPoint* CSimuEvaporTank::GetThroughConnPoint(CSimuConnPoint* point)
{
    const CString name = RoleNameOf(point);
    const std::pair<const char*, const char*> partners[] = {{kSteamInName, kSteamOutName},
                                                            {kCoolantInName, kCoolantOutName}};
    for (const auto& [in, out] : partners) {
        if (name == in)
            return GetConnPointByPositionName(*this, m_positions, out);
        if (name == out)
            return GetConnPointByPositionName(*this, m_positions, in);
    }
    return nullptr;
}

bool CSimuEvaporTank::isHeatExchangeEquipment(CSimuConnPoint* point)
{
    return point && BalanceSign(point) == 0;
}

bool CSimuEvaporTank::isSource(CSimuConnPoint* point)
{
    const CString name = RoleNameOf(point);
    return !point || name == kGasOutletName || name == kLiquidOutletName;
}

bool CSimuEvaporTank::isSink(CSimuConnPoint* point)
{
    return !point || RoleNameOf(point) == kFeedName;
}

void CSimuEvaporTank::DoConfigure()
{
    const Geometry before = m_geometry;
    flow::OpenPropertyEditor(*this, nullptr);
    // Only radius and height change the volume the holdup is worked out from; an edit that leaves
    // both alone keeps the moles as they are.
    if (m_geometry.radius != before.radius || m_geometry.heightOrLength != before.heightOrLength)
        RecalculateHoldup();
}

// Keeps level, density, temperature and pressure and fits the moles to the new volume. With 2 m3,
// a level of 50 %, 1000 kg/m3 and 18 g/mol the liquid becomes 2 * 0.5 * 1000 * 1000 / 18, about
// 55,556 mol. Without a molecular weight the liquid is zero.
void CSimuEvaporTank::RecalculateHoldup()
{
    const double volume = Volume();
    const double molecularWeight = GetMaterialSetMolecularWeight(&Liquid());
    m_state.liquidMoles = molecularWeight > 0.0 ? volume * m_state.level / 100.0 * m_state.liquidDensity * 1000.0 /
                                                      molecularWeight
                                                : 0.0;
    // Ideal gas law on the pressure above the base pressure, held at zero when the pressure is
    // lower. At or below absolute zero the gas moles stay as they were.
    const double kelvin = m_state.temperature + kKelvin;
    if (kelvin > 0.0)
        m_state.gasMoles =
            volume * std::max(0.0, m_state.pressure - m_state.basePressure) / kGasConstant / kelvin;
}

void CSimuEvaporTank::DoSimulationOnce(double dt)
{
    if (!HasFeedStream()) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    PassCoolingWater();
    // An empty vessel takes no heat from the steam, as there is nothing to warm.
    const double duty = m_state.liquidMoles + m_state.gasMoles > 0.0 ? CalSteamHeatDuty() : 0.0;
    CSimuStream* steamIn = ExchangeStream(kSteamIn);
    const std::optional<double> steamTemperature =
        steamIn ? std::optional<double>(steamIn->Temperature()) : std::nullopt;
    // The balance returns the heat that the steam outlet is then charged with, so
    // UpdateSteamOutlet has to follow it and must not use duty.
    const double heat = DoMaterialHeatBalance(duty, dt, kEvaporTankTemperatureLag, steamTemperature);
    if (steamIn && ExchangeStream(kSteamOut))
        UpdateSteamOutlet(heat);
    SettleContents(dt);
}

// The cooling water leaves with the temperature and contents it came with; it takes no heat from
// the vessel. Nothing happens unless both ends have a stream.
void CSimuEvaporTank::PassCoolingWater()
{
    CSimuStream* in = ExchangeStream(kCoolantIn);
    CSimuStream* out = ExchangeStream(kCoolantOut);
    if (!in || !out)
        return;
    out->SetTemperature(in->Temperature());
    PassContentsOn(*in, *out);
}

// The heat is the smaller of what the steam can give up and what the contents can take in. It is
// zero without streams at both steam ports or with a negligible steam flow.
double CSimuEvaporTank::CalSteamHeatDuty()
{
    CSimuStream* inlet = ExchangeStream(kSteamIn);
    if (!inlet || !ExchangeStream(kSteamOut))
        return 0.0;
    const SteamInlet steam(*inlet);
    if (std::fabs(steam.flow) < kNegligible)
        return 0.0;
    const double T = m_state.temperature;
    const double Ts = steam.temperature;
    // The condensate is no hotter than the steam and no colder than the contents it heats. With
    // steam at 120, contents at 80 and a set value of 100 this gives 100; a set value of 60 gives
    // 80.
    const double Tc = std::max(std::min(m_surface.condensate, Ts), T);
    const double in = steam.Enthalpy();
    // Leaving as liquid at the condensate temperature, and at the steam's.
    const double cooled = in - GetMaterialSetLiquidEnthalpy(&steam.mix, Tc) * steam.flow;
    const double condensing = in - GetMaterialSetLiquidEnthalpy(&steam.mix, Ts) * steam.flow;
    double steamSide = cooled;
    // With no temperature span the division below would fail, and cooled already stands for the
    // steam's side.
    if (std::fabs(Ts - Tc) >= kNegligible) {
        // Heat given up per degree between steam and condensate, the latent heat spread over that
        // span.
        const double capacity = cooled / (Ts - Tc);
        if (std::fabs(capacity) < kNegligible)
            return 0.0;
        const double units = m_surface.u * m_surface.area / capacity;
        // The surface passes on the share units / (units + 1). When u * area equals capacity, half
        // of cooled gets through.
        const double surface = cooled * std::clamp(units / (units + 1.0), 0.0, 1.0);
        // The steam side does not fall below the heat of condensing at the steam's own
        // temperature. With cooled 500, condensing 400 and half passed on, surface is 250 and the
        // result 400.
        steamSide = cooled < surface ? cooled : std::max(surface, condensing);
    }
    const double contents = CalMixCp(Liquid(), MATERIAL_PHASE_LIQUID, T) * m_state.liquidMoles +
                            CalMixCp(*GetPhaseComposition(MATERIAL_PHASE_GAS), MATERIAL_PHASE_GAS, T) *
                                m_state.gasMoles;
    // Also guards the division by contents below.
    if (contents == 0.0 || !std::isfinite(contents))
        return 0.0;
    // The contents approach the steam temperature exponentially, so they can never take more than
    // would bring them to it. With u * area equal to contents = 1000 and a gap of 40 degrees this
    // is 40 * 0.632 * 1000, about 25,300. Steam colder than the contents gives zero.
    const double contentsSide =
        std::max(0.0, (Ts - T) * (1.0 - std::exp(-m_surface.u * m_surface.area / contents)) * contents);
    return contentsSide <= steamSide ? contentsSide : steamSide;
}

// Compares the heat given with the latent heat of all the incoming vapour: if the heat is less,
// the outlet carries liquid and vapour, otherwise everything leaves condensed. With a negligible
// flow the outlet is left untouched.
void CSimuEvaporTank::UpdateSteamOutlet(double heat)
{
    CSimuStream* inlet = ExchangeStream(kSteamIn);
    CSimuStream* outlet = ExchangeStream(kSteamOut);
    if (!inlet || !outlet)
        return;
    SteamInlet steam(*inlet);
    if (std::fabs(steam.flow) < kNegligible)
        return;
    const double Ts = steam.temperature;
    const double latent = GetMaterialSetGasEnthalpy(&steam.gas, Ts) - GetMaterialSetLiquidEnthalpy(&steam.gas, Ts);
    // The first steam after a reset fills the lag with its own temperature, so the outlet does not
    // creep up from the vessel's initial one.
    const auto startLag = [&] {
        if (!m_steamLagFilled) {
            SetCompensateHistory(m_steamLag, Ts);
            m_steamLagFilled = true;
        }
    };
    // Phases set in an earlier step would otherwise remain beside the new ones.
    m_steamOutContents.ClearMixPMaterialSet();
    if (latent * steam.gasMoles > heat) {
        // Part of the vapour stays vapour.
        startLag();
        const double Tout = DoDynamicCompensate(Ts, kEvaporTankSteamLagSteps, kEvaporTankSteamLagOrder, m_steamLag);
        // Without a latent heat nothing condenses.
        const double condensed = latent > 0.0 ? heat / latent : 0.0;
        // Only the liquid's composition changes here; steam.liquidMoles does not include the
        // condensed part, which is why the shares below add it. With a latent heat of 40,000
        // J/mol, 10 mol of vapour, no liquid and 100,000 J, 2.5 mol condense and the shares are
        // 0.75 gas and 0.25 liquid.
        if (condensed > 0.0)
            steam.liquid = MixMaterialSet(steam.gas, steam.liquid, condensed, steam.liquidMoles);
        outlet->SetTemperature(Tout);
        outlet->SetPhaseState(MATERIAL_PHASE_LIQUID_GAS);
        // Each phase its share of the whole, not its moles: below 1e-5 mol in
        // all the holder would take the moles for the shares.
        const double whole = steam.gasMoles + steam.liquidMoles;
        m_steamOutContents.SetPhaseMaterialSet(&steam.gas, (steam.gasMoles - condensed) / whole, MATERIAL_PHASE_GAS);
        m_steamOutContents.SetPhaseMaterialSet(&steam.liquid, (condensed + steam.liquidMoles) / whole,
                                               MATERIAL_PHASE_LIQUID);
        m_steamOutContents.NormalizeMixPMaterialSet();
    } else {
        // All of it condenses.
        const double h = (steam.Enthalpy() - heat) / steam.flow;
        // The liquid temperature at which the mix has the molar enthalpy left after giving up the
        // heat. If none is found, the outlet keeps the steam's temperature and the inlet's phase
        // state.
        const double Tx = CalLiquidTbyH(&steam.mix, h, outlet->Temperature());
        double Tout = Ts;
        int phase = inlet->PhaseState();
        if (Tx != kNoTemperature && std::isfinite(Tx)) {
            startLag();
            // Held at the steam temperature, so condensate never enters the lag hotter than the
            // steam it came from.
            Tout
                = DoDynamicCompensate(std::min(Tx, Ts), kEvaporTankSteamLagSteps, kEvaporTankSteamLagOrder, m_steamLag);
            phase = MATERIAL_PHASE_LIQUID;
        }
        outlet->SetTemperature(Tout);
        outlet->SetPhaseState(phase);
        // A single phase takes the whole mix; for any other state the inlet's phase list is passed
        // on as it is.
        if (phase >= MATERIAL_PHASE_LIQUID && phase <= MATERIAL_PHASE_SOLID)
            m_steamOutContents.SetPhaseMaterialSet(&steam.mix, 1.0, static_cast<MaterialPhaseState>(phase));
        else
            m_steamOutContents.SetMixPMaterialSet(inlet->GetPhaseList());
    }
    outlet->SetMixPhaseMaterialSet(*m_steamOutContents.GetPhaseList());
}

void CSimuEvaporTank::ResetSystemCoolCondition()
{
    CSimuFlashVessel::ResetSystemCoolCondition();
    m_reserved.fill(0.0);
    // Clearing the flag makes the next steam refill the history with its own temperature, in place
    // of the initial one set here.
    SetCompensateHistory(m_steamLag, m_design.initialTemperature);
    m_steamLagFilled = false;
}

// Reading must follow the order of writing field by field, since the record carries no field
// names. The reserved numbers are written and read back to keep their places.
void CSimuEvaporTank::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kEvaporTankVersion << m_state.resetPending << m_motor;
        ar << m_geometry.radius << m_geometry.heightOrLength << m_geometry.aboveGround << m_design.initialTemperature
           << m_design.initialPressure << m_design.designTemperature << m_design.designPressure;
        ar << m_surface.u << m_surface.area << m_surface.condensate << m_steamLagFilled;
        SaveConnPointPositionSet(m_positions, ar);
        ar << m_state.temperature << m_state.pressure << m_state.basePressure << m_reserved[0] << m_state.level
           << m_state.liquidMoles << m_state.gasMoles << m_state.solidMoles << m_reserved[1] << m_reserved[2]
           << m_state.flashTemperature << m_state.liquidDensity;
        WriteMaterialSet(m_vapour, ar);
        WriteMaterialSet(m_liquidShown, ar);
        WriteMaterialSet(m_vapourShown, ar);
        SaveMixPMaterialSet(ar);
        WriteCoefficients(ar, true);
        WriteCompensateHistory(ar, m_lag, kLagStages);
        WriteCompensateHistory(ar, m_steamLag, kLagStages);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_state.resetPending >> m_motor;
    ar >> m_geometry.radius >> m_geometry.heightOrLength >> m_geometry.aboveGround >> m_design.initialTemperature
        >> m_design.initialPressure >> m_design.designTemperature >> m_design.designPressure;
    // Records of version 0 have no surface data, so the values already in the object stay.
    if (version >= 1)
        ar >> m_surface.u >> m_surface.area >> m_surface.condensate >> m_steamLagFilled;
    LoadConnPointPositionSet(m_positions, ar);
    ar >> m_state.temperature >> m_state.pressure >> m_state.basePressure >> m_reserved[0] >> m_state.level
        >> m_state.liquidMoles >> m_state.gasMoles >> m_state.solidMoles >> m_reserved[1] >> m_reserved[2]
        >> m_state.flashTemperature >> m_state.liquidDensity;
    ReadMaterialSet(ar, &m_vapour);
    ReadMaterialSet(ar, &m_liquidShown);
    ReadMaterialSet(ar, &m_vapourShown);
    LoadMixPMaterialSet(ar);
    // The holder's vapour is the vessel's own, which the record keeps apart:
    // a phase list without vapour (no liquid either) does not bring it back.
    *GetPhaseComposition(MATERIAL_PHASE_GAS) = m_vapour;
    // The record keeps the level; the liquid's height follows from what the
    // evaporator holds, as its step found it.
    DeriveLevelHeight();
    ReadCoefficients(ar, version >= 2);
    ReadCompensateHistory(ar, m_lag, kLagStages);
    // The same test as for the surface data: an older record ends its histories with the contents'
    // lag.
    if (version >= 1)
        ReadCompensateHistory(ar, m_steamLag, kLagStages);
    LoadPropertiesAndBindToData(ar);
}

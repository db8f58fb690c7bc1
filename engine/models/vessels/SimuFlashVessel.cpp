#include "engine/models/vessels/SimuFlashVessel.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/HeatingMedium.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/FixedPointBracket.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

IMPLEMENT_DYNAMIC(CSimuFlashVessel, CSimuEquipment)

namespace {

using namespace equipment;

constexpr double kFlashVesselPressureTolerance = 0.1;
constexpr int kFlashRounds = 100;
constexpr int kPressurePoints = 200;
constexpr double kCompositionTolerance = 1e-8;
constexpr double kFlashVesselTemperatureLagSteps = 3.0;
// The boiling search beside gas held aside widens its bracket up to this
// temperature (C) and halves it down to this (K) or this many times.
constexpr double kBoilingSearchHottest = 5000.0;
constexpr double kBoilingSearchResolution = 1e-7;
constexpr int kBoilingSearchHalvings = 100;
// The share of the way to the downstream pressure a vessel without vapour
// moves in one tick.
constexpr double kDownstreamFollowing = 15.0;
constexpr MaterialPhaseState kFlashVesselPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

// Writes the source's values into the target, zeroing (not erasing) the
// target's other entries, so the properties bound to them stay valid.
void RefreshCompositionSet(MaterialSet& target, const MaterialSet& source)
{
    for (auto& [material, value] : target)
        value = 0.0;
    for (const auto& [material, value] : source)
        target[material] = value;
}

// The flash pressure law of one vessel: P -> F(P).
class CFlashPressureLaw : public CBaseFunctor {
public:
    explicit CFlashPressureLaw(std::function<double(double)> law) : m_law(std::move(law)) {}
    double Calculate(double P) override { return m_law(P); }

private:
    std::function<double(double)> m_law;
};

// The liquid a split with the vapour share beta leaves of the holdup z:
// each component's z x / (x + beta (y - x)), y / x its ratio at the bubble
// point. Unlike taking the vapour's composition out of z, which overshoots
// round by round when the vapour is several times the liquid and empties a
// component out of it, this never takes more of a component than the
// holdup has.
MaterialSet SplitLiquid(const MaterialSet& z, const MaterialSet& liquid, const MaterialSet& vapour, double beta)
{
    MaterialSet result;
    for (const auto& [material, fraction] : z) {
        const auto x = liquid.find(material);
        const auto y = vapour.find(material);
        const double xi = x == liquid.end() ? 0.0 : x->second;
        const double yi = y == vapour.end() ? 0.0 : y->second;
        result[material] = xi > 0.0 ? fraction * xi / (xi + beta * (yi - xi)) : 0.0;
    }
    NormalizeMaterialFractions(&result);
    return result;
}

// The vapour of a holdup at its own pressure beside gas held aside.
struct VapourBesideGasAside {
    double temperature = kNoTemperature; // C; kNoTemperature where none was found
    double moles = 0.0;
    MaterialSet composition;
};

// The holdup (n moles of z with enthalpy H, its liquid's fractions x) in a
// vessel at P beside `aside` moles of gas held aside: at the temperature
// where the vapour its heat gives off (within [0, n]) is the share of the
// gas that the liquid's bubble pressure is of P. Searched from tGuess; none
// where nothing in the liquid has a vapour pressure.
VapourBesideGasAside EquilibriumBesideGasAside(const MaterialSet& x, const MaterialSet& z, double P, double n,
                                               double H, double aside, double tGuess)
{
    VapourBesideGasAside result;
    // How far the vapour's share of the gas lies above the liquid's share of
    // P at T: it falls as T rises (less is boiled off, the bubble pressure
    // rises). NaN where the liquid has no vapour pressure or no latent heat.
    const auto excess = [&](double T) {
        const double bubble = CalBubblePointP(&x, &result.composition, T);
        const double latent = GetMaterialSetGasEnthalpy(&result.composition, T) -
                              GetMaterialSetLiquidEnthalpy(&result.composition, T);
        if (!(bubble > 0.0) || !(latent > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        result.moles = std::clamp((H - n * GetMaterialSetLiquidEnthalpy(&z, T)) / latent, 0.0, n);
        return result.moles / (result.moles + aside) - bubble / P;
    };
    constexpr double kColdest = kAbsoluteZero + 1.0;
    double low = std::clamp(std::isfinite(tGuess) ? tGuess : kDefaultTemperature, kColdest, kBoilingSearchHottest);
    double lowExcess = excess(low);
    double high = low;
    double highExcess = lowExcess;
    for (double widening = 1.0; !std::isnan(lowExcess) && !std::isnan(highExcess) &&
                                (lowExcess > 0.0) == (highExcess > 0.0);
         widening *= 2.0) {
        if (lowExcess > 0.0 ? high >= kBoilingSearchHottest : low <= kColdest)
            return {};
        if (lowExcess > 0.0) {
            low = high;
            lowExcess = highExcess;
            high = std::min(high + widening, kBoilingSearchHottest);
            highExcess = excess(high);
        } else {
            high = low;
            highExcess = lowExcess;
            low = std::max(low - widening, kColdest);
            lowExcess = excess(low);
        }
    }
    if (std::isnan(lowExcess) || std::isnan(highExcess))
        return {};
    for (int halving = 0; halving < kBoilingSearchHalvings && high - low > kBoilingSearchResolution; ++halving) {
        const double middle = 0.5 * (low + high);
        const double middleExcess = excess(middle);
        if (std::isnan(middleExcess))
            return {};
        (middleExcess > 0.0 ? low : high) = middle;
    }
    result.temperature = 0.5 * (low + high);
    excess(result.temperature);
    return result;
}

} // namespace

CSimuFlashVessel::CSimuFlashVessel(DWORD id, const CString& caption, std::vector<CString> names)
    : CSimuEquipment(id, caption), m_names(std::move(names))
{
    SetCompensateHistory(m_lag, kDefaultTemperature);
}

CSimuFlashVessel::CSimuFlashVessel(const CString& caption, std::vector<CString> names)
    : CSimuEquipment(caption), m_names(std::move(names))
{
    SetCompensateHistory(m_lag, kDefaultTemperature);
}

void CSimuFlashVessel::AddStateProperties()
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddDoubleProperty(2, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(3, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(4, "液位", &m_state.level, "%");
    m_liquidProperty = AddProperty(
        std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 5, "液相组分", &m_liquidShown),
        "水 Water", true);
    m_vapourProperty = AddProperty(
        std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 6, "汽相组分", &m_vapourShown),
        "水 Water", true);
    m_publishedEntries = 0;
}

void CSimuFlashVessel::AddDesignProperties(UINT firstBindIndex, const char* heightCaption)
{
    UINT index = firstBindIndex;
    AddDoubleProperty(index++, "半径", &m_geometry.radius, "m");
    AddDoubleProperty(index++, heightCaption, &m_geometry.heightOrLength, "m");
    AddDoubleProperty(index++, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(index++, "初始压力", &m_design.initialPressure, "Pa");
    AddDoubleProperty(index++, "设计温度", &m_design.designTemperature, "℃");
    AddDoubleProperty(index++, "设计压力", &m_design.designPressure, "Pa");
    AddDoubleProperty(index, "离地高度", &m_geometry.aboveGround, "m");
}

bool CSimuFlashVessel::DoInitialize()
{
    m_roles.Bind(*this, m_positions, m_names);
    return true;
}

void CSimuFlashVessel::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bEvaporationPara = true;
    settings.m_bNonCondenMaterial = true;
    settings.m_bConnPointPosition = true;
    settings.activity = m_coefficients.activity;
    settings.equilPFac = m_coefficients.equilPFac;
    settings.nonCondenMaterials = m_coefficients.nonCondensable;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = m_names;
    settings.connPointRoles = PointRoleRule();
    if (!OpenDeviceSettings(*this, settings))
        return;
    m_coefficients.activity = settings.activity;
    m_coefficients.equilPFac = settings.equilPFac;
    m_coefficients.oldActivity = settings.oldActivity;
    m_coefficients.oldEquilPFac = settings.oldEquilPFac;
    m_coefficients.nonCondensable = settings.nonCondenMaterials;
    m_positions = settings.connPointPositions;
}

void CSimuFlashVessel::DoAfterModifyConnPoint()
{
    m_positions = RenameConnPointPositions(*this, m_positions, kFeedName, kLiquidOutletName);
    m_roles.Bind(*this, m_positions, m_names);
}

MaterialSet* CSimuFlashVessel::GetMaterialSet(CSimuConnPoint* point)
{
    return point && RoleNameOf(point) == kGasOutletName ? &m_vapour : nullptr;
}

int CSimuFlashVessel::PhaseState(CSimuConnPoint* point)
{
    const CString name = RoleNameOf(point);
    if (name == kGasOutletName)
        return MATERIAL_PHASE_GAS;
    if (name == kLiquidOutletName)
        return GetMixPMaterialPhaseState(GetPhaseList());
    return MATERIAL_PHASE_LIQUID;
}

double CSimuFlashVessel::Pressure(CSimuConnPoint* point)
{
    const CString name = RoleNameOf(point);
    if (name == kFeedName && IsFullLevel(m_state.level))
        return kBlockedFeedPressure;
    if (name == kLiquidOutletName)
        return m_state.pressure +
               (m_state.levelHeight + m_geometry.aboveGround) * (m_state.liquidDensity * kGravity);
    return m_state.pressure;
}

bool CSimuFlashVessel::hasMaterial(CSimuConnPoint* point)
{
    const CString name = RoleNameOf(point);
    if (name == kGasOutletName)
        return m_state.gasMoles > 0.0;
    if (name == kLiquidOutletName)
        return m_state.level > 0.0;
    return false;
}

double CSimuFlashVessel::GetGasOutFlowByP(double P, double dt)
{
    return GasOutMolesAtPressure(m_state.pressure, P, m_roles.Points(kGasOutlet), dt);
}

double CSimuFlashVessel::Volume() const
{
    return std::numbers::pi * m_geometry.radius * m_geometry.radius * m_geometry.heightOrLength;
}

double CSimuFlashVessel::DoMaterialHeatBalance(double heat, double dt, TemperatureLag lag,
                                               std::optional<double> medium)
{
    MaterialSet& liquid = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet& solid = *GetPhaseComposition(MATERIAL_PHASE_SOLID);
    double enthalpy = GetMaterialSetGasEnthalpy(&m_vapour, m_state.temperature) * m_state.gasMoles +
                      GetMaterialSetLiquidEnthalpy(&liquid, m_state.temperature) * m_state.liquidMoles;
    std::array<CMaterialAmounts, 3> held{CMaterialAmounts(liquid, m_state.liquidMoles),
                                         CMaterialAmounts(m_vapour, m_state.gasMoles),
                                         CMaterialAmounts(solid, m_state.solidMoles)};
    for (CSimuConnPoint* point : GetConnPointList()) {
        const int sign = BalanceSign(point);
        CSimuStream* stream = point->GetLinkStream();
        if (sign == 0 || !stream || !(stream->MoleFlow() > 0.0))
            continue;
        for (MaterialPhaseState phase : kFlashVesselPhases) {
            const double moles = stream->MoleFlow() * stream->GetPhaseFraction(phase) * dt;
            if (!(moles > 0.0))
                continue;
            const MaterialSet& carried = *stream->GetPhaseComposition(phase);
            const double moved = sign > 0 ? held[phase].Exchange(carried, moles) : -held[phase].Take(carried, moles);
            // Solids carry no enthalpy here.
            if (phase != MATERIAL_PHASE_SOLID)
                enthalpy += GetPhaseEnthalpy(stream->Temperature(), phase, &carried) * moved;
        }
    }
    m_state.liquidMoles = held[MATERIAL_PHASE_LIQUID].Total();
    m_state.gasMoles = held[MATERIAL_PHASE_GAS].Total();
    m_state.solidMoles = held[MATERIAL_PHASE_SOLID].Total();
    liquid = held[MATERIAL_PHASE_LIQUID].Composition();
    m_vapour = held[MATERIAL_PHASE_GAS].Composition();
    solid = held[MATERIAL_PHASE_SOLID].Composition();
    m_phaseList.clear();

    const double fluid = m_state.liquidMoles + m_state.gasMoles;
    if (std::fabs(fluid) < kNegligible) {
        m_state.liquidMoles = 0.0;
        m_state.gasMoles = 0.0;
        m_state.temperature = DoDynamicCompensate(m_design.initialTemperature, lag.emptySteps, lag.order, m_lag);
        return 0.0;
    }
    *GetPhaseComposition(MATERIAL_PHASE_GAS) = m_vapour;
    ListPhaseAmounts(*this, m_state.liquidMoles, m_state.gasMoles, 0.0);
    // A leftover of rounding takes no heat and keeps its temperature.
    if (!CHolderScale(Volume()).Holds(fluid))
        return 0.0;
    std::optional<double> ceiling;
    if (medium && heat > 0.0) {
        const MaterialSet fluidHeld = MixMaterialSet(liquid, m_vapour, m_state.liquidMoles, m_state.gasMoles);
        heat = std::clamp(GetMaterialSetGasEnthalpy(&fluidHeld, *medium) * fluid - enthalpy, 0.0, heat);
        const double unheated = CalMixPMaterialSetTbyH(GetPhaseList(), enthalpy / fluid, m_state.temperature);
        ceiling = unheated != kNoTemperature && std::isfinite(unheated) ? std::max(*medium, unheated) : *medium;
    }
    const double T = CalMixPMaterialSetTbyH(GetPhaseList(), (enthalpy + heat) / fluid, m_state.temperature);
    if (T != kNoTemperature && std::isfinite(T))
        m_state.temperature =
            ceiling ? LagHeldAt(T, *ceiling, kFlashVesselTemperatureLagSteps, lag.order, m_lag)
                    : DoDynamicCompensate(T, kFlashVesselTemperatureLagSteps, lag.order, m_lag);
    return heat;
}

void CSimuFlashVessel::SettleContents(double dt)
{
    // The non-condensable gas stands aside: it presses but does not flash.
    // So does a gas that cannot stay liquid at the vessel's temperature,
    // from its liquid too, whose bubble point it would otherwise set far
    // below anything fed.
    CMaterialAmounts condensable;
    CMaterialAmounts nonCondensable;
    double aside = 0.0;
    const auto holdAside = [&](const CSimuMaterial* material, double moles) {
        if (!IsNonCondensable(material))
            aside += moles;
    };
    for (const auto& [material, fraction] : m_vapour) {
        const double moles = m_state.gasMoles * fraction;
        if (IsNonCondensable(material) || material->CannotStayLiquid(m_state.temperature)) {
            nonCondensable.Exchange({{material, 1.0}}, moles);
            holdAside(material, moles);
        } else {
            condensable.Exchange({{material, 1.0}}, moles);
        }
    }
    MaterialSet& liquid = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    if (std::any_of(liquid.begin(), liquid.end(),
                    [&](const auto& entry) { return entry.second > 0.0 && entry.first->CannotStayLiquid(m_state.temperature); })) {
        CMaterialAmounts kept;
        for (const auto& [material, fraction] : liquid) {
            const double moles = m_state.liquidMoles * fraction;
            if (material->CannotStayLiquid(m_state.temperature)) {
                nonCondensable.Exchange({{material, 1.0}}, moles);
                holdAside(material, moles);
            } else {
                kept.Exchange({{material, 1.0}}, moles);
            }
        }
        m_state.liquidMoles = kept.Total();
        liquid = kept.Composition();
    }
    m_state.nonCondensableMoles = nonCondensable.Total();
    m_state.gasAsideMoles = std::min(aside, m_state.nonCondensableMoles);
    m_state.gasMoles = condensable.Total();
    m_vapour = condensable.Composition();
    bool flashed = false;
    {
        const CBankCoefficientSwap lent(m_coefficients.activity, m_coefficients.equilPFac);
        if (IsFlashNeeded()) {
            DoFlash(dt);
            flashed = true;
        }
    }
    // Without a flash the gas the vessel holds still presses on its
    // vapour space.
    const double gas = m_state.gasMoles + m_state.nonCondensableMoles;
    if (!flashed && gas > 0.0 && Volume() > 0.0)
        m_state.pressure = SolveGasSpacePressure(gas, m_state.pressure, m_state.temperature, Volume(),
                                                 m_state.basePressure,
                                                 [this, dt](double P) { return GetGasOutFlowByP(P, dt); });
    m_vapour = MixMaterialSet(m_vapour, nonCondensable.Composition(), m_state.gasMoles,
                              m_state.nonCondensableMoles);
    m_state.gasMoles += m_state.nonCondensableMoles;
    *GetPhaseComposition(MATERIAL_PHASE_GAS) = m_vapour;

    UpdateLiquidBody();
    RefreshCompositionSet(m_liquidShown, *GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    RefreshCompositionSet(m_vapourShown, m_vapour);
    PublishCompositions();
    FollowDownstreamPressure();
}

void CSimuFlashVessel::UpdateLiquidBody()
{
    ListPhaseAmounts(*this, m_state.liquidMoles, 0.0, m_state.solidMoles);
    m_state.liquidDensity = GetMixPMaterialSetDensity(GetPhaseList(), 0, m_state.temperature, m_state.pressure);
    const double molecularWeight = GetMixPMaterialSetMolecularWeight(GetPhaseList());
    const double mass = molecularWeight * (m_state.solidMoles + m_state.liquidMoles) / 1000.0;
    if (!CalLiquidLevel(mass, m_state.liquidDensity))
        return;
    // What a full vessel cannot hold is dropped.
    m_state.level = 100.0;
    const double full = Volume() * m_state.liquidDensity * 1000.0 / (molecularWeight + 1e-20);
    const double solidBefore = m_state.solidMoles;
    const double liquidBefore = m_state.liquidMoles;
    m_state.solidMoles = GetPhaseFraction(MATERIAL_PHASE_SOLID) * full;
    m_state.liquidMoles = full - m_state.solidMoles;
    CountDropped(*GetPhaseComposition(MATERIAL_PHASE_SOLID), solidBefore - m_state.solidMoles);
    CountDropped(*GetPhaseComposition(MATERIAL_PHASE_LIQUID), liquidBefore - m_state.liquidMoles);
}

void CSimuFlashVessel::LimitOutflows(double dt)
{
    LimitOutletLines(m_roles.Points(kLiquidOutlet), m_state.liquidMoles + m_state.solidMoles, dt);
    LimitOutletLines(m_roles.Points(kGasOutlet), m_state.gasMoles, dt);
    LimitFeedGasToItsDrive(m_roles.Points(kFeed), m_roles.Points(kGasOutlet), m_state.gasMoles, Volume(),
                           m_state.basePressure, m_state.temperature, dt,
                           FeedLiquidAsGas::WhatCannotStayLiquid());
}

void CSimuFlashVessel::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, *GetPhaseComposition(MATERIAL_PHASE_LIQUID), m_state.liquidMoles);
    TallyMoles(tally, *GetPhaseComposition(MATERIAL_PHASE_SOLID), m_state.solidMoles);
    TallyMoles(tally, m_vapour, m_state.gasMoles);
}

void CSimuFlashVessel::DeriveLevelHeight()
{
    const double level = m_state.level;
    CalLiquidLevel(GetMixPMaterialSetMolecularWeight(GetPhaseList()) * (m_state.solidMoles + m_state.liquidMoles) /
                       1000.0,
                   m_state.liquidDensity);
    // A full vessel stands at its brim: what it could not hold was dropped.
    if (level >= 100.0)
        m_state.levelHeight = std::max(0.0, LevelExtent());
    m_state.level = level;
}

double CSimuFlashVessel::LevelExtent() const
{
    return m_form == 0 ? m_geometry.heightOrLength : 2.0 * m_geometry.radius;
}

bool CSimuFlashVessel::CalLiquidLevel(double mass, double density)
{
    m_state.levelHeight = 0.0;
    m_state.level = 0.0;
    if (!(mass > 0.0) || !(density > 0.0))
        return false;
    const double r = m_geometry.radius;
    const double length = m_geometry.heightOrLength;
    const double extent = LevelExtent();
    if (!(r > 0.0) || !(length > 0.0)) {
        // No room at all.
        m_state.levelHeight = std::max(0.0, extent);
        return true;
    }
    const double volume = mass / density;
    const double ratio = m_form == 0 ? volume / (std::numbers::pi * r * r) / length
                                     : CalHorizontalLevelRatio(volume, r, length);
    m_state.level = ratio * 100.0;
    m_state.levelHeight = std::clamp(ratio * extent, 0.0, extent);
    return m_state.level > 100.0;
}

void CSimuFlashVessel::FollowDownstreamPressure()
{
    double downstream = -1.0;
    for (CSimuConnPoint* point : m_roles.Points(kGasOutlet)) {
        CSimuStream* stream = point->GetLinkStream();
        CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr;
        if (!line || line->isBlocked())
            continue;
        CSimuConnDevice* device = line->GetToDevice();
        if (!device)
            continue;
        downstream = std::max(downstream, device->Pressure(line->GetToConnPoint()) - line->AdditionPressure());
    }
    if (downstream > m_state.pressure) {
        m_state.basePressure += downstream - m_state.pressure;
        m_state.pressure = downstream;
    }
    if (std::fabs(m_state.gasMoles) < kNegligible && downstream != -1.0) {
        m_state.gasMoles = 0.0;
        m_state.pressure += (downstream - m_state.pressure) / kDownstreamFollowing;
        m_state.basePressure = m_state.pressure;
    }
}

bool CSimuFlashVessel::IsFlashNeeded()
{
    const double nL = m_state.liquidMoles;
    const double nV = m_state.gasMoles;
    if (nL + nV <= 0.0)
        return false;
    MaterialSet scratch;
    // A search that finds nothing (-1000) lets the flash run for a liquid
    // and stops it for a vapour.
    if (nV <= 0.0 && CalBubblePointT(GetPhaseComposition(MATERIAL_PHASE_LIQUID), &scratch, m_state.pressure,
                                     m_state.temperature) > m_state.temperature)
        return false;
    if (nL <= 0.0 && CalDewPointT(&m_vapour, &scratch, m_state.pressure, m_state.temperature) < m_state.temperature)
        return false;
    return true;
}

void CSimuFlashVessel::DoFlash(double dt)
{
    MaterialSet& liquid = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double n = m_state.liquidMoles + m_state.gasMoles;
    const double H = GetMaterialSetGasEnthalpy(&m_vapour, m_state.temperature) * m_state.gasMoles +
                     GetMaterialSetLiquidEnthalpy(&liquid, m_state.temperature) * m_state.liquidMoles;
    const MaterialSet z = MixMaterialSet(liquid, m_vapour, m_state.liquidMoles, m_state.gasMoles);
    m_state.flashTemperature = m_state.temperature;
    m_heldVapour = {m_state.gasMoles, m_vapour};
    // The vapour is what the liquid leaves, so every component is kept to
    // the last mole. The liquid's fractions come from a split at a vapour
    // share they need not agree with: where they would keep more of a
    // component than the holdup has, the liquid keeps all of it and no
    // more, and the vapour is the rest.
    const auto leaveVapour = [&] {
        if (!(m_state.gasMoles > 0.0)) {
            m_state.liquidMoles = n;
            liquid = z;
            return;
        }
        const TakenMoles kept = TakeAtMostHeld(z, n, liquid, n - m_state.gasMoles);
        m_state.liquidMoles = kept.moles;
        m_state.gasMoles = n - kept.moles;
        if (kept.moles > 0.0)
            liquid = kept.composition;
        m_vapour = MixMaterialSet(z, liquid, n, -m_state.liquidMoles);
    };
    for (int round = 0; round < kFlashRounds; ++round) {
        const double P = CalFlashPressure(z, n, H, m_state.pressure, dt);
        MaterialSet remaining = SplitLiquid(z, liquid, m_vapour, m_state.gasMoles / n);
        // A component of the holdup that went over into the vapour entirely
        // ends the flash with the liquid that is left.
        const bool componentGone = std::any_of(z.begin(), z.end(), [&](const auto& entry) {
            return entry.second > 0.0 && remaining[entry.first] == 0.0;
        });
        if (componentGone) {
            liquid = std::move(remaining);
            leaveVapour();
            m_state.pressure = P;
            return;
        }
        double change = 0.0;
        for (const auto& [material, fraction] : liquid) {
            const double delta = fraction - remaining[material];
            change += delta * delta;
        }
        liquid = std::move(remaining);
        if (change < kCompositionTolerance) {
            m_state.temperature = m_state.flashTemperature;
            leaveVapour();
            m_state.pressure = P;
            return;
        }
    }
    // Not settled: the split of the last round; temperature and pressure
    // stay.
    leaveVapour();
}

double CSimuFlashVessel::CalFlashPressure(const MaterialSet& z, double n, double H, double P0, double dt)
{
    const double volume = Volume();
    if (!(volume > 0.0)) {
        // No vapour space to find a pressure in: the vapour at P0.
        CalFlashVapor(z, P0, n, H);
        return P0;
    }
    CFlashPressureLaw law([&](double P) {
        const double vapour = CalFlashVapor(z, P, n, H);
        return m_state.basePressure + (vapour - GetGasOutFlowByP(P, dt) + m_state.nonCondensableMoles) *
                                          kGasConstant * (m_state.flashTemperature + kKelvin) / volume;
    });
    // The law has a kink where the liquid stops boiling off (hundreds of
    // moles just below its bubble pressure, none above): secant steps that
    // circle it stop at no pressure of the holdup, so the bracket they
    // found is halved instead.
    CFixedPointBracket bracketed(law);
    int converged = 0;
    const double P = SolveFixedPoint(P0, kFlashVesselPressureTolerance, &converged, &bracketed, kPressurePoints);
    if (converged || !bracketed.Brackets())
        return P;
    return bracketed.Bisect(kFlashVesselPressureTolerance, kPressurePoints);
}

double CSimuFlashVessel::CalFlashVapor(const MaterialSet& z, double P, double n, double H)
{
    const MaterialSet& liquid = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double boiled = BoilAtPressure(z, P, n, H);
    // Beside gas held aside the liquid still boils only at the vessel's
    // pressure, but the vapour the vessel held condenses only as far as its
    // own pressure drives it: where that is less than the boiling at P
    // leaves, it condenses to that, else it stays as it was.
    if (!(m_state.gasAsideMoles > 0.0) || !(boiled < m_heldVapour.moles))
        return boiled;
    const VapourBesideGasAside own =
        EquilibriumBesideGasAside(liquid, z, P, n, H, m_state.gasAsideMoles, m_state.flashTemperature);
    if (own.temperature != kNoTemperature && own.moles < m_heldVapour.moles) {
        m_state.flashTemperature = own.temperature;
        m_state.gasMoles = own.moles;
        m_vapour = own.composition;
    } else {
        m_state.flashTemperature = m_state.temperature;
        m_state.gasMoles = m_heldVapour.moles;
        m_vapour = m_heldVapour.composition;
    }
    return m_state.gasMoles;
}

double CSimuFlashVessel::BoilAtPressure(const MaterialSet& z, double P, double n, double H)
{
    const double bubble =
        CalBubblePointT(GetPhaseComposition(MATERIAL_PHASE_LIQUID), &m_vapour, P, m_state.flashTemperature);
    if (bubble == kNoTemperature || !std::isfinite(bubble)) {
        m_state.flashTemperature = m_state.temperature;
        return m_state.gasMoles;
    }
    m_state.flashTemperature = bubble;
    NormalizeMaterialFractions(&m_vapour);
    const double latent =
        GetMaterialSetGasEnthalpy(&m_vapour, bubble) - GetMaterialSetLiquidEnthalpy(&m_vapour, bubble);
    // Without a latent heat the vapour stays as it is.
    if (!(latent > 0.0))
        return m_state.gasMoles;
    const double vapour = (H - n * GetMaterialSetLiquidEnthalpy(&z, bubble)) / latent;
    m_state.gasMoles = std::clamp(vapour, 0.0, std::max(0.0, n));
    // Where the heat boils nothing (or more than all) the holdup is not at
    // its bubble point but where its heat puts it, all liquid (all vapour).
    if (n > 0.0 && (vapour <= 0.0 || vapour >= n)) {
        const double h = H / n;
        const double T = vapour <= 0.0 ? CalLiquidTbyH(&z, h, bubble) : CalGasTbyH(&z, h, bubble);
        if (T != kNoTemperature && std::isfinite(T))
            m_state.flashTemperature = T;
    }
    return m_state.gasMoles;
}

bool CSimuFlashVessel::IsNonCondensable(const CSimuMaterial* material) const
{
    if (!material)
        return false;
    return std::any_of(m_coefficients.nonCondensable.begin(), m_coefficients.nonCondensable.end(),
                       [&](const CSimuMaterial* listed) { return listed && listed->GetID() == material->GetID(); });
}

void CSimuFlashVessel::ResetSystemCoolCondition()
{
    const double T0 = m_design.initialTemperature;
    const double P0 = m_design.initialPressure;
    m_state = State{};
    m_state.resetPending = true;
    m_state.temperature = T0;
    m_state.pressure = P0;
    m_state.basePressure = P0;
    m_state.flashTemperature = T0;
    SetCompensateHistory(m_lag, T0);
    ClearMixPMaterialSet();
    m_vapour.clear();
    m_liquidShown.clear();
    m_vapourShown.clear();
    m_publishedEntries = 0;
    PublishCompositions();
}

void CSimuFlashVessel::PublishCompositions()
{
    // The shown sets only ever gain entries between resets, so their size
    // tells when the properties must be bound again.
    const std::size_t entries = m_liquidShown.size() + m_vapourShown.size();
    if (entries == m_publishedEntries && entries != 0)
        return;
    DoRegisterCompostion(m_liquidProperty, &m_liquidShown);
    DoRegisterCompostion(m_vapourProperty, &m_vapourShown);
    m_publishedEntries = entries;
}

void CSimuFlashVessel::WriteCoefficients(CArchive& ar, bool withNonCondensable)
{
    WriteActivitySet(ar, m_coefficients.activity);
    WriteActivitySet(ar, m_coefficients.oldActivity);
    WriteEquilPFacSet(ar, m_coefficients.equilPFac);
    WriteEquilPFacSet(ar, m_coefficients.oldEquilPFac);
    if (withNonCondensable)
        WriteMaterialList(ar, &m_coefficients.nonCondensable);
}

void CSimuFlashVessel::ReadCoefficients(CArchive& ar, bool withNonCondensable)
{
    ReadActivitySet(&m_coefficients.activity, ar);
    ReadActivitySet(&m_coefficients.oldActivity, ar);
    ReadEquilPFacSet(ar, &m_coefficients.equilPFac);
    ReadEquilPFacSet(ar, &m_coefficients.oldEquilPFac);
    if (withNonCondensable)
        ReadMaterialList(&m_coefficients.nonCondensable, ar);
}

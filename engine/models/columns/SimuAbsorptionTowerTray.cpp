/*
 * Works out one tray's split between gas rising and liquid falling, afresh from its feeds in each
 * step. DoSimulationOnce gathers the feeds phase by phase into the tray's compositions, solves the
 * temperature from their summed enthalpy, and then takes one of three ways: everything falls, gas
 * and solid part, or the Henry equilibrium decides. The equilibrium reads m_liquidMoles,
 * m_gasMoles, both phase sets, the temperature and the pressure, so these must be set before it
 * runs. The contact flag left by the step later decides whether SetTrayPressure feeds a drop to
 * its lag.
 */
#include "engine/models/columns/SimuAbsorptionTowerTray.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/columns/InternalStream.h"
#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuAbsorptionTowerTray, CSimuColumnTray, 0)

namespace {

// Liquid fractions at or below this do not count as solvents.
constexpr double kSolventPresence = 1e-5;
constexpr int kMaxNewtonSteps = 500;
constexpr double kNewtonTolerance = 1e-5;
constexpr double kLeastLeavingGas = 1e-5;
// The leaving gas never takes quite all of the gas fed.
constexpr double kMostLeavingShare = 0.999999999;
constexpr double kAbsorptionTowerTrayPressureLagSteps = 60.0;
constexpr int kAbsorptionTowerTrayPressureLagOrder = 2;
constexpr int kAbsorptionTowerTrayLagStages = 5;

} // namespace

MaterialSet DropTraceMaterials(MaterialSet set)
{
    // The magnitude is tested because taking the leaving gas out of the gas set can leave tiny
    // remainders of either sign. A negative entry of larger size stays.
    std::erase_if(set, [](const auto& entry) { return std::fabs(entry.second) < equipment::kNegligible; });
    return set;
}

CSimuAbsorptionTowerTray::CSimuAbsorptionTowerTray() : CSimuColumnTray("吸收塔塔板") {}

CSimuAbsorptionTowerTray::~CSimuAbsorptionTowerTray() = default;

void CSimuAbsorptionTowerTray::Serialize(CArchive& ar)
{
    // The gathered mole counts are not archived, since each step sets them again from the feeds.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_pressure << m_temperature << m_initialTemperature << m_initialPressure
           << static_cast<BYTE>(m_gasLiquidContact ? 1 : 0);
    } else {
        std::int32_t version = 0;
        BYTE contact = 0;
        ar >> version >> m_pressure >> m_temperature >> m_initialTemperature >> m_initialPressure >> contact;
        m_gasLiquidContact = contact != 0;
    }
    if (ar.IsStoring()) {
        WriteInternalStream(ar, m_gasUp.get());
        WriteInternalStream(ar, m_liquidDown.get());
        WriteCompensateHistory(ar, m_pressureLag, kAbsorptionTowerTrayLagStages);
    } else {
        ReadInternalStream(ar, m_gasUp.get());
        ReadInternalStream(ar, m_liquidDown.get());
        ReadCompensateHistory(ar, m_pressureLag, kAbsorptionTowerTrayLagStages);
    }
}

CSimuAbsorptionTowerTray::Gathered CSimuAbsorptionTowerTray::GatherPhaseFeeds(MaterialPhaseState phase, double dt)
{
    Gathered gathered;
    MaterialSet& composition = *GetPhaseComposition(phase);
    for (CSimuStream* feed : m_feeds) {
        if (feed == nullptr || feed->MoleFlow() == 0.0)
            continue;
        const double amount = feed->MoleFlow() * dt * feed->GetPhaseFraction(phase);
        if (amount == 0.0)
            continue; // mixing in nothing would only list the feed's components at 0
        const MaterialSet* fed = feed->GetPhaseComposition(phase);
        gathered.enthalpy += amount * GetPhaseEnthalpy(feed->Temperature(), phase, fed);
        // The mix weighs the new feed against the moles gathered so far, so the count is raised
        // only after it. The first feed meets a weight of 0 and sets the composition alone.
        composition = MixMaterialSet(std::move(composition), *fed, gathered.moles, amount);
        gathered.moles += amount;
    }
    return gathered;
}

bool CSimuAbsorptionTowerTray::HasPureGasFeed() const
{
    for (const CSimuStream* feed : m_feeds) {
        if (feed != nullptr && feed->MoleFlow() > 0.0 && feed->GetPhaseFraction(MATERIAL_PHASE_GAS) == 1.0)
            return true;
    }
    return false;
}

void CSimuAbsorptionTowerTray::DoSimulationOnce(double dt)
{
    // The gathering below mixes into the tray's own compositions, so the last step's contents have
    // to go first.
    ClearMixPMaterialSet();
    const Gathered liquid = GatherPhaseFeeds(MATERIAL_PHASE_LIQUID, dt);
    const Gathered gas = GatherPhaseFeeds(MATERIAL_PHASE_GAS, dt);
    const Gathered solid = GatherPhaseFeeds(MATERIAL_PHASE_SOLID, dt);
    m_liquidMoles = liquid.moles;
    m_gasMoles = gas.moles;
    ListPhaseAmounts(*this, liquid.moles, gas.moles, solid.moles);

    const double fed = liquid.moles + gas.moles + solid.moles;
    // With solid alone, or no feed, the temperature stays as it was. The test also keeps fed above
    // 0 for the division.
    if (liquid.moles + gas.moles > 0.0) {
        const double t = CalMixPMaterialSetTbyH(GetPhaseList(), (liquid.enthalpy + gas.enthalpy + solid.enthalpy) / fed,
                                                m_temperature);
        if (t != kNoTemperature)
            m_temperature = t;
    }
    m_gasLiquidContact = false;

    // Without a pure gas feed the whole feed falls, including gas that came dissolved in a mixed
    // stream, and the gas-up stream is set to zero flow so it cannot repeat an earlier step.
    if (!HasPureGasFeed()) {
        CarryOnInternalStream(*m_liquidDown, fed, GetMixPMaterialSetMolecularWeight(GetPhaseList()) * fed / 1000.0,
                              m_temperature, m_phaseList);
        CarryOnInternalStream(*m_gasUp, 0.0, 0.0, m_temperature, {});
        return;
    }
    if (liquid.moles <= 0.0) {
        // Only solid falls: the gas passes up as it came.
        MaterialSet noSolid;
        CarryPhaseOnInternalStream(*m_liquidDown, solid.moles,
                                   GetMaterialSetMolecularWeight(&m_solidSet) * solid.moles / 1000.0, m_temperature,
                                   solid.moles > 0.0 ? m_solidSet : noSolid, MATERIAL_PHASE_SOLID);
        CarryPhaseOnInternalStream(*m_gasUp, gas.moles, GetMaterialSetMolecularWeight(&m_gasSet) * gas.moles / 1000.0,
                                   m_temperature, m_gasSet, MATERIAL_PHASE_GAS);
        return;
    }

    m_gasLiquidContact = true;
    MaterialSet leaving;
    // The search starts from the flow still on the gas-up stream, normally the last step's result,
    // which is close when the tray runs steadily. Without a split, up becomes 0 and all the gas
    // goes down with the liquid.
    double up = CalHenryEquilibrium(leaving, m_gasUp->MoleFlow());
    if (up == kNoEquilibrium)
        up = 0.0;
    // Mixing in a negative amount takes the leaving gas out. From 10 mol at 0.5 A and 0.5 B, 4 mol
    // of pure A leaving gives 1 of A and 5 of B in 6 mol. This must follow the equilibrium, which
    // reads m_gasSet as it was fed.
    m_gasSet = DropTraceMaterials(MixMaterialSet(m_gasSet, leaving, gas.moles, -up));
    ListPhaseAmounts(*this, liquid.moles, gas.moles - up, solid.moles);
    const double down = fed - up;
    CarryOnInternalStream(*m_liquidDown, down, GetMixPMaterialSetMolecularWeight(GetPhaseList()) * down / 1000.0,
                          m_temperature, m_phaseList);
    CarryPhaseOnInternalStream(*m_gasUp, up, GetMaterialSetMolecularWeight(&leaving) * up / 1000.0, m_temperature,
                               leaving, MATERIAL_PHASE_GAS);
}

// Sums the solvents' coefficients weighted by their liquid fractions: 0.6 at 1e5 and 0.4 at 2e5
// give 1.4e5. One solvent with a coefficient of 0 or less makes the whole result 0. Solvents
// without data are left out without rescaling the rest, and the absent value is returned only when
// nothing else contributed.
double CSimuAbsorptionTowerTray::EffectiveHenryCoefficient(CSimuMaterial* component) const
{
    double coefficient = 0.0;
    bool solventWithoutData = false;
    for (const auto& [solvent, fraction] : m_liquidSet) {
        if (fraction <= kSolventPresence)
            continue;
        const double e = component->GetHenryCoefficient(m_temperature, equipment::kDefaultPressure, solvent->GetID());
        if (e <= 0.0)
            return 0.0;
        if (e >= kAbsentValue) {
            solventWithoutData = true;
            continue;
        }
        coefficient += fraction * e;
    }
    return coefficient == 0.0 && solventWithoutData ? kAbsentValue : coefficient;
}

// For a component with a coefficient, y = fed / (V + L P / E), where L is all liquid and gas moles
// less V. With one component, 10 mol of gas, 5 mol of liquid and P / E = 0.5, the steps go from 10
// to 3.75, then about 4.92, and close in on 5, where y = 10 / (5 + 5) = 1.
double CSimuAbsorptionTowerTray::CalHenryEquilibrium(MaterialSet& y, double v0)
{
    struct Solute {
        CSimuMaterial* component;
        double fed;         // z_j nG
        double coefficient; // E_j
        double share = 0.0; // y_j of the last Newton step
    };
    std::vector<Solute> solutes;
    solutes.reserve(m_gasSet.size());
    for (const auto& [component, fraction] : m_gasSet)
        solutes.push_back({component, fraction * m_gasMoles, EffectiveHenryCoefficient(component)});

    const double held = m_liquidMoles + m_gasMoles;
    double v = v0 == 0.0 ? m_gasMoles : v0;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double liquid = held - v;
        double sum = 0.0;
        double slope = 0.0;
        for (Solute& solute : solutes) {
            if (solute.coefficient == 0.0)
                continue; // wholly absorbed
            // A gas without data does not dissolve, so its whole feed sits in V and its derivative
            // is simply -y / V.
            if (solute.coefficient >= kAbsentValue) {
                solute.share = solute.fed / v;
                slope -= solute.share / v;
            } else {
                const double divisor = v + liquid * m_pressure / solute.coefficient;
                solute.share = solute.fed / divisor;
                slope -= (1.0 - m_pressure / solute.coefficient) * solute.share / divisor;
            }
            sum += solute.share;
        }
        // This also ends the search when every component is wholly absorbed, since none of them
        // adds to the slope.
        if (slope == 0.0 || !std::isfinite(slope))
            return kNoEquilibrium; // nothing left that could rise
        double next = v + (1.0 - sum) / slope;
        // The bounds keep V above zero for the next division and just under the gas fed, even
        // after a wild step.
        if (next > kMostLeavingShare * m_gasMoles)
            next = kMostLeavingShare * m_gasMoles;
        else if (next < kLeastLeavingGas)
            next = kLeastLeavingGas;
        const bool converged = std::fabs(next - v) < kNewtonTolerance;
        v = next;
        if (!converged)
            continue;
        MaterialSet leaving;
        for (const Solute& solute : solutes) {
            // A gas without data leaves with its exact feed, not V times its share, so the bound
            // on V takes nothing from it. The returned moles are therefore the sum of these
            // amounts, which can differ slightly from V.
            if (solute.coefficient >= kAbsentValue)
                leaving[solute.component] = solute.fed;
            else if (solute.coefficient > 0.0)
                leaving[solute.component] = v * solute.share;
        }
        double moles = 0.0;
        for (const auto& [component, amount] : leaving)
            moles += amount;
        y = GetNormalizedMaterialSet(std::move(leaving));
        return moles;
    }
    return kNoEquilibrium;
}

void CSimuAbsorptionTowerTray::SetTrayPressure(double base, double dP)
{
    m_pressure = base
                 + DoDynamicCompensate(m_gasLiquidContact ? dP : 0.0, kAbsorptionTowerTrayPressureLagSteps,
                                       kAbsorptionTowerTrayPressureLagOrder, m_pressureLag);
}

void CSimuAbsorptionTowerTray::ResetSystemCoolCondition()
{
    m_pressure = m_initialPressure;
    m_temperature = m_initialTemperature;
    m_gasLiquidContact = false;
    // Emptying the stages keeps an old pressure drop from fading into the restarted run.
    m_pressureLag.fill({});
    ResetInternalStream(*m_liquidDown, m_initialTemperature, MATERIAL_PHASE_LIQUID);
    ResetInternalStream(*m_gasUp, m_initialTemperature, MATERIAL_PHASE_GAS);
    ClearMixPMaterialSet();
}

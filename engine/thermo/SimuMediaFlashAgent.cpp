#include "engine/thermo/SimuMediaFlashAgent.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSimuMediaFlashAgent, CSimuMediaAgent, 0)

namespace {

constexpr int kMaxSplitIterations = 100;
constexpr int kMediaFlashAgentMaxPressureSteps = 200;
constexpr double kMediaFlashAgentSplitTolerance = 1e-8;

// A component of the feed that the split left without any liquid.
bool HasVanished(const MaterialSet& feed, const MaterialSet& liquid)
{
    for (const auto& [material, fraction] : liquid) {
        const auto inFeed = feed.find(material);
        if (fraction == 0 && inFeed != feed.end() && inFeed->second > 0)
            return true;
    }
    return false;
}

double SquaredChange(const MaterialSet& from, const MaterialSet& to)
{
    double sum = 0;
    for (const auto& [material, fraction] : from) {
        const auto found = to.find(material);
        const double d = fraction - (found != to.end() ? found->second : 0.0);
        sum += d * d;
    }
    return sum;
}

} // namespace

CSimuMediaFlashAgent::CSimuMediaFlashAgent()
{
    SetCaption("闪蒸介质");
}

void CSimuMediaFlashAgent::DoSimulationOnce(double dt)
{
    const CBankCoefficientSwap lent = LendVesselCoefficients();
    SetDynamicCompensate_OnOff(false);
    DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID_GAS, dt);

    const double liquid = GetLiqMole();
    const double gas = GetGasMole();
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    const FlashFeed feed{liquid + gas,
                         liquid * GetMaterialSetLiquidEnthalpy(x, Temperature())
                             + gas * GetMaterialSetGasEnthalpy(y, Temperature()),
                         MixMaterialSet(*x, *y, liquid, gas)};
    if (!Owner())
        return;
    if (NeedsFlash(feed, Owner()->GetDevicePressureByPosition(Position())))
        Flash(feed, dt);
    else
        CalDevicePressure(kMediaFlashAgentMaxPressureSteps, dt);
}

bool CSimuMediaFlashAgent::NeedsFlash(const FlashFeed& feed, double P)
{
    if (feed.moles <= 0)
        return false;
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    const double T = Temperature();
    // Subcooled liquid or superheated vapour: nothing to split.
    if (GetGasMole() <= 0 && CalBubblePointT(x, y, P, T) > T)
        return false;
    if (GetLiqMole() <= 0 && CalDewPointT(y, x, P, T) < T)
        return false;
    return true;
}

void CSimuMediaFlashAgent::Flash(const FlashFeed& feed, double dt)
{
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    m_flashTemperature = Temperature();
    double vapor = 0;
    for (int iteration = 0; iteration < kMaxSplitIterations; ++iteration) {
        const double P = SolveGasPressure(kMediaFlashAgentMaxPressureSteps, dt, [&](double trial) {
            const double v = VaporAt(feed, trial);
            return GasState{v, m_flashTemperature};
        });
        // The split never takes more vapour than the contents hold.
        vapor = std::clamp(m_vaporAmount, 0.0, feed.moles);
        m_liquidAmount = feed.moles - vapor;
        MaterialSet remaining = MixMaterialSet(feed.composition, *y, feed.moles, -vapor);
        if (HasVanished(feed.composition, remaining)) {
            // The vapour would take more of a component than there is: the
            // liquid keeps what is left and the vapour is the rest.
            *x = remaining;
            *y = MixMaterialSet(feed.composition, remaining, feed.moles, -m_liquidAmount);
            SetPhaseAmounts({m_liquidAmount, vapor, GetSolidMole()});
            SettleAsSplit(feed, dt);
            return;
        }
        const double change = SquaredChange(*x, remaining);
        *x = remaining;
        if (change < kMediaFlashAgentSplitTolerance) {
            if (m_flashTemperature != kNoTemperature)
                SetTemperature(m_flashTemperature);
            Owner()->SetDevicePressureByPosition(Position(), P);
            break;
        }
    }
    SetPhaseAmounts({m_liquidAmount, vapor, GetSolidMole()});
}

void CSimuMediaFlashAgent::SettleAsSplit(const FlashFeed& feed, double dt)
{
    const double T = CalMixPMaterialSetTbyH(GetPhaseList(), feed.enthalpy / feed.moles, Temperature());
    if (T != kNoTemperature)
        SetTemperature(T);
    CalDevicePressure(kMediaFlashAgentMaxPressureSteps, dt);
}

double CSimuMediaFlashAgent::VaporAt(const FlashFeed& feed, double P)
{
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    m_flashTemperature = CalBubblePointT(x, y, P, m_flashTemperature);
    if (m_flashTemperature == kNoTemperature)
        return 0;
    // The search leaves fractions that sum to 1 only within its tolerance;
    // the vapour that is split off must be a whole composition.
    *y = GetNormalizedMaterialSet(*y);
    const double liquidEnthalpy = GetMaterialSetLiquidEnthalpy(x, m_flashTemperature);
    const double latentHeat = GetMaterialSetGasEnthalpy(y, m_flashTemperature) - liquidEnthalpy;
    if (std::abs(latentHeat) < kNoLatentHeat)
        return 0;
    m_vaporAmount = (feed.enthalpy - feed.moles * liquidEnthalpy) / latentHeat;
    return std::clamp(m_vaporAmount, 0.0, feed.moles);
}

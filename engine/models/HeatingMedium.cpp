/*
 * Limits the heat a medium gives to the contents it warms, and works out the state the medium then
 * leaves in. BoundLeavingMedium turns the law's outlet into a duty, has BoundHeatingDuty cap it,
 * and solves back for a temperature or a share of the law's phases, which BlendLeavingPhases
 * applies. The only state carried between calls is the lag history the caller passes to LagHeldAt.
 */
#include "engine/models/HeatingMedium.h"

#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>
#include <utility>

namespace equipment {

namespace {

double Given(const HeatingMediumInlet& medium, double leavingEnthalpy)
{
    return medium.flow * (medium.enthalpy - leavingEnthalpy);
}

} // namespace

double BoundHeatingDuty(double duty, const HeatingMediumInlet& medium, double leavingEnthalpy,
                        double contentsTemperature, double contentsRoom)
{
    if (!(duty > 0.0))
        return duty;
    if (!(contentsTemperature < medium.temperature))
        return 0.0;
    // With 2 mol/s giving up 100 J/mol the medium can give 200; a duty of 500 and a room of 150
    // then yield 150. The outer max covers a leaving enthalpy above the inlet's, which would make
    // the bound negative.
    return std::max(0.0, std::min({duty, Given(medium, leavingEnthalpy), contentsRoom}));
}

BoundLeaving BoundLeavingMedium(const HeatingMediumInlet& medium, const MixPMaterialSet& lawPhases,
                                double lawTemperature, double contentsTemperature, double contentsRoom)
{
    const double law = Given(medium, GetMixPMaterialSetEnthalpy(lawTemperature, &lawPhases));
    if (!(law > 0.0))
        return {};
    const BoundLeaving asItCame{true, medium.temperature, 0.0};
    if (!(contentsTemperature < medium.temperature))
        return asItCame;
    const double atContents = GetMixPMaterialSetEnthalpy(contentsTemperature, &lawPhases);
    const double duty = BoundHeatingDuty(law, medium, atContents, contentsTemperature, contentsRoom);
    // Exact comparison works here and below because min and max hand back one of their arguments
    // unrounded, so equality tells which bound decided.
    if (duty == law)
        return {};
    if (!(duty > 0.0))
        return asItCame;
    if (duty == Given(medium, atContents))
        return {true, contentsTemperature, 1.0};
    // Taking on the law's phases at the inlet's temperature gives this much.
    const double atInlet = Given(medium, GetMixPMaterialSetEnthalpy(medium.temperature, &lawPhases));
    // If the law's phases at the inlet's temperature would give 1000 and the bound is 250, a
    // quarter leaves in the law's phases and the rest as it came.
    if (duty < atInlet)
        return {true, medium.temperature, duty / atInlet};
    const double temperature =
        CalMixPMaterialSetTbyH(&lawPhases, medium.enthalpy - duty / medium.flow, contentsTemperature);
    if (temperature == kNoTemperature)
        return asItCame;
    // The clamp needs its lower limit below the upper one, which the temperature check near the
    // top has established.
    return {true, std::clamp(temperature, contentsTemperature, medium.temperature), 1.0};
}

double LagHeldAt(double target, double ceiling, double steps, int order, std::span<CompensateStage> history)
{
    const double temperature = std::min(DoDynamicCompensate(target, steps, order, history), ceiling);
    // With a target at or below the ceiling the history is left as the lag wrote it, even if the
    // ceiling cut the result.
    if (target > ceiling)
        SetCompensateHistory(history, temperature);
    return temperature;
}

void BlendLeavingPhases(const BoundLeaving& leaving, const MixPMaterialSet& inletPhases,
                        const MixPMaterialSet& lawPhases, CSimuMixPhaseMaterialHolder& into)
{
    const std::pair<const MixPMaterialSet*, double> parts[] = {{&inletPhases, 1.0 - leaving.lawShare},
                                                               {&lawPhases, leaving.lawShare}};
    for (const auto& [phases, share] : parts) {
        for (const PhaseMaterialSet& entry : *phases) {
            MaterialSet* target = into.GetPhaseComposition(entry.phase);
            const double amount = entry.fraction * share;
            if (!target || !entry.composition || !(amount > 0.0))
                continue;
            for (const auto& [material, fraction] : *entry.composition)
                (*target)[material] += amount * fraction;
            const auto phase = static_cast<MaterialPhaseState>(entry.phase);
            into.SetPhaseFraction(phase, into.GetPhaseFraction(phase) + amount);
        }
    }
    // The sums above are weighted by phase amount, so a phase present in both sets is mixed in
    // proportion; dividing by their total makes them fractions again.
    for (const PhaseMaterialSet& entry : *into.GetPhaseList())
        NormalizeMaterialFractions(entry.composition);
    into.NormalizeMixPMaterialSet();
}

} // namespace equipment

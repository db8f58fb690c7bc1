/*
 * Splits an arriving gas feed against a liquid feed and finds the temperature of the result. A
 * first mixture temperature is found from both enthalpies, and each gas component is then weighed
 * against the solvents at that temperature. Amounts are collected in moles and turned into
 * fractions only after the last component. If a component has left the gas, the temperature is
 * searched again with the corrected enthalpy.
 */
#include "engine/models/columns/HenryFeedSplit.h"

#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>

namespace {

// Henry coefficients at or above this mean no data for the solvent.
constexpr double kNoHenryData = 1e20;

// The temperature of gas and liquid mixed in those shares at molar
// enthalpy h; the guess when none is found.
double MixtureTemperature(MaterialSet gas, double gasShare, MaterialSet liquid, double liquidShare, double h,
                          double guess)
{
    MixPMaterialSet mixture{{MATERIAL_PHASE_GAS, &gas, gasShare}, {MATERIAL_PHASE_LIQUID, &liquid, liquidShare}};
    const double found = CalMixPMaterialSetTbyH(&mixture, h, guess);
    return found == kNoTemperature ? guess : found;
}

// What of a moles of the solute stays gas against the liquid's solvents,
// weighted by their fractions; nothing when no solvent has data.
std::optional<double> UndissolvedOf(CSimuMaterial& solute, double a, const FeedArrival& liquid, double gasHeld,
                                    double pressure, double temperature)
{
    bool found = false;
    double undissolved = 0.0;
    for (const auto& [solvent, fraction] : *liquid.composition) {
        const double coefficient =
            std::max(0.0, solute.GetHenryCoefficient(temperature, pressure, solvent->GetID()));
        if (coefficient >= kNoHenryData)
            continue;
        found = true;
        // Without a positive pressure no distribution ratio can be formed, so the whole amount
        // counts as staying gas.
        const double stays =
            pressure > 0.0 ? GetUndissolvedGas(a, gasHeld, liquid.moles, coefficient / pressure) : a;
        undissolved += fraction * stays;
    }
    // No result differs from a result of 0: the caller keeps a component without data as gas but
    // puts one with 0 wholly into the liquid.
    if (!found)
        return std::nullopt;
    return std::clamp(undissolved, 0.0, a);
}

} // namespace

double GetUndissolvedGas(double a, double b, double c, double d)
{
    // With no gas held the balance below would divide by 0, so the liquid takes up to c * d: with
    // a = 2, c = 10 and d = 0.1, 1 mole stays.
    if (b == 0.0)
        return std::max(0.0, a - c * d);
    if (c == 0.0)
        return a;
    // This solves r / b = d * (a - r) / c, where the gas fraction is d times the dissolved
    // fraction. With a = 2, b = 10, c = 100 and d = 50, r is 1 / 0.6, about 1.67.
    const double r = (d * a / c) / (d / c + 1.0 / b);
    if (r > a)
        return a;
    return std::max(0.0, r);
}

HenryFeedSplit SplitGasIntoLiquid(const FeedArrival& gas, const FeedArrival& liquid, double gasHeld, double pressure,
                                  double guess)
{
    HenryFeedSplit split;
    for (const auto& [material, fraction] : *liquid.composition)
        split.liquid[material] = fraction * liquid.moles;
    split.liquidMoles = liquid.moles;
    const double total = gas.moles + liquid.moles;
    double enthalpy = gas.enthalpy * gas.moles + liquid.enthalpy * liquid.moles;
    split.temperature = MixtureTemperature(*gas.composition, gas.moles / total, *liquid.composition,
                                           liquid.moles / total, enthalpy / total, guess);

    // When the vapour space took in nothing before, the feed's own moles stand in as the holdup,
    // which keeps the divisor above 0.
    const double held = gasHeld > 0.0 ? gasHeld : gas.moles;
    for (const auto& [solute, fraction] : *gas.composition) {
        const double a = fraction * gas.moles;
        // All components use the first temperature and the original liquid, so their order does
        // not affect the split.
        const std::optional<double> stays =
            UndissolvedOf(*solute, a, liquid, held, pressure, split.temperature);
        if (!stays) {
            split.gas[solute] += a;
            split.gasMoles += a;
        } else if (*stays > 0.0) {
            split.gas[solute] += *stays;
            // The dissolved part is kept apart from the liquid, and no condensation heat is added
            // for it.
            split.dissolved[solute] += a - *stays;
            split.gasMoles += *stays;
            split.dissolvedMoles += a - *stays;
        } else {
            // A wholly dissolved component joins the liquid itself and appears in neither the gas
            // nor the dissolved set.
            split.liquid[solute] += a;
            split.liquidMoles += a;
            const double condensation = solute->GetEnthalpy(gas.temperature, kStandardPressure, MATERIAL_PHASE_GAS) -
                                        solute->GetEnthalpy(gas.temperature, kStandardPressure, MATERIAL_PHASE_LIQUID);
            // The liquid's enthalpy lies below the gas's at the same temperature, so the
            // difference is released into the mixture and raises the enthalpy to be matched.
            enthalpy += condensation * a;
        }
    }
    NormalizePositiveMaterialSet(split.gas);
    NormalizePositiveMaterialSet(split.dissolved);
    NormalizePositiveMaterialSet(split.liquid);

    if (split.gas.size() != gas.composition->size()) {
        // The partly dissolved gas is still counted as gas in this search, in keeping with the
        // enthalpy, which holds no condensation heat for it.
        MaterialSet gasAndDissolved =
            AddMaterialSetAmounts(split.gas, split.dissolved, split.gasMoles, split.dissolvedMoles);
        NormalizePositiveMaterialSet(gasAndDissolved);
        split.temperature =
            MixtureTemperature(std::move(gasAndDissolved), (split.gasMoles + split.dissolvedMoles) / total,
                               split.liquid, split.liquidMoles / total, enthalpy / total, split.temperature);
    }
    return split;
}

#include "tests/engine/models/CondensateFlash.h"

#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>

namespace {

// Bisections halve the bracket this many times: far below a millikelvin
// over any temperature span.
constexpr int kHalvings = 100;

double Volatility(CSimuMaterial& material, double t)
{
    return material.GetEquilP(t) * material.GetActivity(t);
}

} // namespace

double CondensateFlashTemperature(CSimuMaterial& solvent, CSimuMaterial& gas, double t0, double held, double low)
{
    // The bubble pressure is the fractions' weighted sum of the two
    // volatilities.
    const double gasVolatility = Volatility(gas, t0);
    const double solventVolatility = Volatility(solvent, t0);
    if (gasVolatility <= solventVolatility)
        return t0;
    const double x = std::clamp((held - solventVolatility) / (gasVolatility - solventVolatility), 0.0, 1.0);
    if (x <= 0.0)
        return t0;
    const MaterialSet feed{{&gas, x}, {&solvent, 1.0 - x}};
    MaterialSet vapour;
    const double bubble = CalBubblePointT(&feed, &vapour, low, t0);
    if (bubble == kNoTemperature)
        return kAbsoluteZero;
    // A liquid of the gas alone boils at its boiling point there.
    if (bubble >= t0 || x >= 1.0)
        return std::min(bubble, t0);
    const auto liquid = [&](CSimuMaterial& material, double t) {
        return material.GetEnthalpy(t, low, MATERIAL_PHASE_LIQUID);
    };
    const auto gaseous = [&](CSimuMaterial& material, double t) {
        return material.GetEnthalpy(t, low, MATERIAL_PHASE_GAS);
    };
    const double heat = x * liquid(gas, t0) + (1.0 - x) * liquid(solvent, t0);
    // The heat the feed holds split at t into the liquid at its bubble
    // point at low and the vapour beside it; it rises with t, as more of
    // the feed boils off.
    const auto split = [&](double t) {
        const double gasVolatility = Volatility(gas, t);
        const double solventVolatility = Volatility(solvent, t);
        const double left = std::clamp((low - solventVolatility) / (gasVolatility - solventVolatility), 0.0, x);
        const double gasVapour = left * gasVolatility / low;
        const double vapour = gasVapour > left ? std::min((x - left) / (gasVapour - left), 1.0) : 0.0;
        return (1.0 - vapour) * (left * liquid(gas, t) + (1.0 - left) * liquid(solvent, t)) +
               vapour * (gasVapour * gaseous(gas, t) + (1.0 - gasVapour) * gaseous(solvent, t));
    };
    if (split(bubble) >= heat)
        return bubble;
    double cold = bubble;
    double warm = t0;
    for (int halving = 0; halving < kHalvings; ++halving) {
        const double middle = 0.5 * (cold + warm);
        (split(middle) < heat ? cold : warm) = middle;
    }
    return cold;
}

#include "engine/thermo/BubbleDewPoint.h"

#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int kBubbleDewPointMaxIterations = 500;
// ln 10, as the derivative of the vapour-pressure law uses it.
constexpr double kLn10 = 2.3;

struct Species {
    CSimuMaterial* material;
    double fraction;
    EquilPFacs law;
    double equilibriumFraction;
};

std::vector<Species> CollectSpecies(const MaterialSet& set)
{
    std::vector<Species> species;
    species.reserve(set.size());
    for (const auto& [material, fraction] : set) {
        EquilPFacs law{0.0, 1.0, 1.0, 0.0, 0.0};
        if (const CEquilPFunctor* functor = material->GetEquilPFunctor()) {
            functor->GetCoefficients(law);
        }
        species.push_back({material, fraction, law, 0.0});
    }
    return species;
}

void StoreEquilibriumFractions(const std::vector<Species>& species, MaterialSet* out)
{
    out->clear();
    for (const Species& s : species) {
        out->emplace_hint(out->end(), s.material, s.equilibriumFraction);
    }
}

// The temperature (C) at which the vapour-pressure law has its pole.
double PoleOf(const EquilPFacs& law)
{
    return -273.15 - law.C;
}

struct TemperatureRange {
    double low;
    double high;
};

// The temperatures over which the sum of the equilibrium fractions can
// change: from the lowest to the highest end of the components' laws, and
// above the pole of every law whose range reaches its pole (below it that
// law has no meaning). None when no law changes with the temperature.
std::optional<TemperatureRange> VaryingRange(const std::vector<Species>& species)
{
    std::optional<TemperatureRange> range;
    double poleFloor = -std::numeric_limits<double>::infinity();
    for (const Species& s : species) {
        const EquilPFacs& law = s.law;
        if (!(law.Tmin < law.Tmax))
            continue;
        if (PoleOf(law) >= law.Tmin)
            poleFloor = std::max(poleFloor, PoleOf(law));
        range = range ? TemperatureRange{std::min(range->low, law.Tmin), std::max(range->high, law.Tmax)}
                      : TemperatureRange{law.Tmin, law.Tmax};
    }
    if (!range)
        return std::nullopt;
    range->low = std::max(range->low, poleFloor);
    if (!(range->low < range->high))
        return std::nullopt;
    return range;
}

// Newton iteration shared by both searches. equilibrium(s, T) gives the
// species' equilibrium fraction at T; sign is +1 when that fraction grows
// with T (bubble point), -1 when it falls (dew point). The step follows the
// slope of each law's formula, also where the law holds its value at the
// end of its range. So it keeps to the temperatures over which the sum can
// change, and within the bracket that the temperatures it visited set about
// the point: a step that would leave the bracket, or that cannot be taken,
// halves the bracket instead. Left free, a step from far above the point
// overshot to where the laws hold their values and past the pole of a
// formula, whose slope there made the next step tiny though the sum was
// nowhere near 1: an answer no component can have. A halving that closes on
// an end of the range without the sum crossing 1 finds no temperature.
template <typename Equilibrium>
double SolveSaturationTemperature(std::vector<Species>& species, double tGuess, double sign,
                                  Equilibrium equilibrium)
{
    const std::optional<TemperatureRange> range = VaryingRange(species);
    if (!range)
        return kNoTemperature;
    TemperatureRange bracket = *range;
    bool lowVisited = false;
    bool highVisited = false;
    double t = std::clamp(tGuess, range->low, range->high);
    for (int iteration = 0; iteration < kBubbleDewPointMaxIterations; ++iteration) {
        double sum = 0.0;
        double derivative = 0.0;
        for (Species& s : species) {
            s.equilibriumFraction = equilibrium(s, t);
            sum += s.equilibriumFraction;
            const double pole = t + 273.15 + s.law.C;
            if (pole == 0.0) {
                // The vapour-pressure law has no slope here: no next step.
                return kNoTemperature;
            }
            derivative += sign * s.equilibriumFraction * s.law.B * kLn10 / (pole * pole);
        }
        // The point lies above t where the sum falls short of 1 (bubble
        // point) or passes it (dew point).
        const double towardsPoint = sign * (1.0 - sum);
        if (towardsPoint > 0) {
            bracket.low = t;
            lowVisited = true;
        } else if (towardsPoint < 0) {
            bracket.high = t;
            highVisited = true;
        }
        double next = t + (1.0 - sum) / derivative;
        const bool newtonStep = std::isfinite(next) && next >= bracket.low && next <= bracket.high;
        if (!newtonStep) {
            next = 0.5 * (bracket.low + bracket.high);
        }
        if (std::fabs(t - next) < kBubbleDewPointResolution) {
            return newtonStep || (lowVisited && highVisited) ? next : kNoTemperature;
        }
        t = next;
    }
    return kNoTemperature;
}

} // namespace

double CalBubblePointT(const MaterialSet* liquid, MaterialSet* vapourOut, double p, double tGuess)
{
    std::vector<Species> species = CollectSpecies(*liquid);
    const double t = SolveSaturationTemperature(species, tGuess, 1.0, [p](const Species& s, double temperature) {
        return s.material->GetEquilP(temperature) * s.material->GetActivity(temperature) * s.fraction / p;
    });
    if (t != kNoTemperature) {
        StoreEquilibriumFractions(species, vapourOut);
    }
    return t;
}

double CalDewPointT(const MaterialSet* vapour, MaterialSet* liquidOut, double p, double tGuess)
{
    std::vector<Species> species = CollectSpecies(*vapour);
    const double t = SolveSaturationTemperature(species, tGuess, -1.0, [p](const Species& s, double temperature) {
        const double volatility = s.material->GetEquilP(temperature) * s.material->GetActivity(temperature);
        return volatility == 0.0 ? 0.0 : s.fraction * p / volatility;
    });
    if (t != kNoTemperature) {
        StoreEquilibriumFractions(species, liquidOut);
    }
    return t;
}

double CalBubblePointP(const MaterialSet* liquid, MaterialSet* vapourOut, double t)
{
    vapourOut->clear();
    double pressure = 0.0;
    for (const auto& [material, fraction] : *liquid) {
        const double partial = material->GetEquilP(t) * material->GetActivity(t) * fraction;
        (*vapourOut)[material] = partial;
        pressure += partial;
    }
    if (!(pressure > 0.0)) {
        vapourOut->clear();
        return 0.0;
    }
    for (auto& [material, partial] : *vapourOut)
        partial /= pressure;
    return pressure;
}

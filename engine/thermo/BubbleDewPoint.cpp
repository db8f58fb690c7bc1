#include "engine/thermo/BubbleDewPoint.h"

#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kBubbleDewPointMaxIterations = 500;
// ln 10, as the derivative of the vapour-pressure law uses it.
constexpr double kLn10 = 2.3;

struct Species {
    CSimuMaterial* material;
    double fraction;
    double B;
    double C;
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
        species.push_back({material, fraction, law.B, law.C, 0.0});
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

// Newton iteration shared by both searches. equilibrium(s, T) gives the
// species' equilibrium fraction at T; sign is +1 when that fraction grows
// with T (bubble point), -1 when it falls (dew point).
template <typename Equilibrium>
double SolveSaturationTemperature(std::vector<Species>& species, double tGuess, double sign,
                                  Equilibrium equilibrium)
{
    double t = tGuess;
    for (int iteration = 0; iteration < kBubbleDewPointMaxIterations; ++iteration) {
        double sum = 0.0;
        double derivative = 0.0;
        for (Species& s : species) {
            s.equilibriumFraction = equilibrium(s, t);
            sum += s.equilibriumFraction;
            const double pole = t + 273.15 + s.C;
            if (pole == 0.0) {
                // The vapour-pressure law has no slope here: no next step.
                return kNoTemperature;
            }
            derivative += sign * s.equilibriumFraction * s.B * kLn10 / (pole * pole);
        }
        const double next = t + (1.0 - sum) / derivative;
        if (!std::isfinite(next)) {
            return kNoTemperature;
        }
        if (std::fabs(t - next) < kBubbleDewPointResolution) {
            return next;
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

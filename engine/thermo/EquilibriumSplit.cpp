#include "engine/thermo/EquilibriumSplit.h"

#include "engine/thermo/MixtureProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The searches halve their brackets down to this (K; for the vapour share,
// mol/mol) or this many times.
constexpr double kTemperatureResolution = 1e-9;
constexpr double kVapourShareResolution = 1e-15;
constexpr double kPressureResolution = 1e-13; // of the pressure
constexpr int kMaxHalvings = 200;
// The temperature search widens its bracket from the guess by this step
// (K), doubled each time, up to the hottest temperature it tries.
constexpr double kFirstWidening = 1.0;
constexpr double kHottest = 5000.0;

struct Component {
    CSimuMaterial* material;
    double fraction;
    double ratio; // K
};

// Moles per mol of the mixture in each phase, by component.
struct SplitPhaseMoles {
    std::vector<double> liquid;
    std::vector<double> vapour;
};

double TotalOf(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum;
}

std::vector<double> Fractions(const std::vector<Component>& components)
{
    std::vector<double> fractions;
    fractions.reserve(components.size());
    for (const Component& c : components)
        fractions.push_back(c.fraction);
    return fractions;
}

MaterialSet Fractions(const std::vector<Component>& components, const std::vector<double>& moles)
{
    MaterialSet set;
    const double total = TotalOf(moles);
    for (std::size_t i = 0; i < components.size(); ++i)
        set.emplace_hint(set.end(), components[i].material, total > 0.0 ? moles[i] / total : 0.0);
    return set;
}

// The vapour share b within (0, 1) at which sum z (K - 1) / (1 + b (K - 1))
// is 0; that sum falls as b grows.
double SolveVapourShare(const std::vector<Component>& components)
{
    double low = 0.0;
    double high = 1.0;
    for (int halving = 0; halving < kMaxHalvings && high - low > kVapourShareResolution; ++halving) {
        const double share = 0.5 * (low + high);
        double residual = 0.0;
        for (const Component& c : components)
            residual += c.fraction * (c.ratio - 1.0) / (1.0 + share * (c.ratio - 1.0));
        (residual > 0.0 ? low : high) = share;
    }
    return 0.5 * (low + high);
}

// The split's moles in each phase (per mol of the mixture), and the first
// bubble's or drop's composition where a phase has none.
struct SplitMoles {
    SplitPhaseMoles moles;
    std::vector<double> firstBubble;
    std::vector<double> firstDrop;
};

// The moles of a split with vapour share b at the ratios the components hold.
SplitPhaseMoles MolesWithShare(const std::vector<Component>& components, double share)
{
    SplitPhaseMoles moles{std::vector<double>(components.size()), std::vector<double>(components.size())};
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = components[i];
        moles.liquid[i] = c.fraction * (1.0 - share) / (1.0 + share * (c.ratio - 1.0));
        // The rest of the component, so that none is made or lost.
        moles.vapour[i] = c.fraction - moles.liquid[i];
    }
    return moles;
}

// The first bubble's and the first drop's fractions (not normalised), and no
// moles yet.
SplitMoles FirstPhases(const std::vector<Component>& components)
{
    const std::size_t n = components.size();
    SplitMoles split{{std::vector<double>(n), std::vector<double>(n)}, std::vector<double>(n),
                     std::vector<double>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        const Component& c = components[i];
        split.firstBubble[i] = c.fraction * c.ratio;
        split.firstDrop[i] = c.ratio > 0.0 ? c.fraction / c.ratio : std::numeric_limits<double>::infinity();
    }
    return split;
}

SplitMoles SplitMolesAt(const std::vector<Component>& components)
{
    SplitMoles split = FirstPhases(components);
    if (TotalOf(split.firstBubble) <= 1.0)
        split.moles.liquid = Fractions(components);
    else if (TotalOf(split.firstDrop) <= 1.0)
        split.moles.vapour = Fractions(components);
    else
        split.moles = MolesWithShare(components, SolveVapourShare(components));
    return split;
}

std::vector<Component> NormalisedComponents(const MaterialSet& z)
{
    std::vector<Component> components;
    double total = 0.0;
    for (const auto& [material, fraction] : z) {
        components.push_back({material, std::max(0.0, fraction), 0.0});
        total += components.back().fraction;
    }
    if (!(total > 0.0))
        return {};
    for (Component& c : components)
        c.fraction /= total;
    return components;
}

void SetRatios(std::vector<Component>& components, double T, double P)
{
    for (Component& c : components)
        c.ratio = c.material->GetEquilP(T) * c.material->GetActivity(T) / P;
}

EquilibriumSplit MakeSplit(const std::vector<Component>& components, double T, double P, const SplitMoles& split)
{
    EquilibriumSplit result;
    result.temperature = T;
    result.pressure = P;
    result.vapourShare = TotalOf(split.moles.vapour);
    result.liquid = Fractions(components, TotalOf(split.moles.liquid) > 0.0 ? split.moles.liquid : split.firstDrop);
    result.vapour = Fractions(components, result.vapourShare > 0.0 ? split.moles.vapour : split.firstBubble);
    return result;
}

// The split at T of the components, with its moles.
struct Evaluated {
    double temperature;
    SplitMoles split;
    double enthalpy; // J per mol of the mixture
};

Evaluated Evaluate(std::vector<Component>& components, double T, double P)
{
    SetRatios(components, T, P);
    Evaluated evaluated{T, SplitMolesAt(components), 0.0};
    evaluated.enthalpy = MakeSplit(components, T, P, evaluated.split).MolarEnthalpy();
    return evaluated;
}

} // namespace

double EquilibriumSplit::MolarEnthalpy() const
{
    return (1.0 - vapourShare) * GetMaterialSetLiquidEnthalpy(&liquid, temperature)
         + vapourShare * GetMaterialSetGasEnthalpy(&vapour, temperature);
}

EquilibriumSplit SplitAtTemperature(const MaterialSet& z, double T, double P)
{
    std::vector<Component> components = NormalisedComponents(z);
    if (components.empty() || !(P > 0.0))
        return {};
    SetRatios(components, T, P);
    return MakeSplit(components, T, P, SplitMolesAt(components));
}

EquilibriumSplit SplitAtVapourShare(const MaterialSet& z, double T, double b)
{
    std::vector<Component> components = NormalisedComponents(z);
    if (components.empty())
        return {};
    const double share = std::clamp(b, 0.0, 1.0);
    // With the ratios K_i = k_i / P, sum z (k - P) / ((1 - b) P + b k) = 0;
    // the sum falls as P rises, from the dew pressure to the bubble one.
    SetRatios(components, T, 1.0);
    double bubble = 0.0;
    for (const Component& c : components)
        bubble += c.fraction * c.ratio;
    if (!(bubble > 0.0))
        return {};
    double low = 0.0;
    double high = bubble;
    for (int halving = 0; halving < kMaxHalvings && high - low > kPressureResolution * high; ++halving) {
        const double P = 0.5 * (low + high);
        double residual = 0.0;
        for (const Component& c : components)
            residual += c.fraction * (c.ratio - P) / ((1.0 - share) * P + share * c.ratio);
        (residual > 0.0 ? low : high) = P;
    }
    const double P = 0.5 * (low + high);
    for (Component& c : components)
        c.ratio /= P;
    SplitMoles split = FirstPhases(components);
    split.moles = MolesWithShare(components, share);
    return MakeSplit(components, T, P, split);
}

EquilibriumSplit SplitAtEnthalpy(const MaterialSet& z, double h, double P, double tGuess)
{
    std::vector<Component> components = NormalisedComponents(z);
    if (components.empty() || !(P > 0.0) || !std::isfinite(h))
        return {};
    // The heat of the split rises with its temperature: bracket h.
    const double start = std::isfinite(tGuess) && tGuess > kAbsoluteZero ? std::min(tGuess, kHottest) : 20.0;
    Evaluated low = Evaluate(components, start, P);
    Evaluated high = low;
    double widening = kFirstWidening;
    if (low.enthalpy <= h) {
        while (high.enthalpy < h) {
            if (high.temperature >= kHottest)
                return {};
            low = high;
            high = Evaluate(components, std::min(start + widening, kHottest), P);
            widening *= 2.0;
        }
    } else {
        while (low.enthalpy > h) {
            if (low.temperature <= kAbsoluteZero)
                return {};
            high = low;
            low = Evaluate(components, std::max(start - widening, kAbsoluteZero), P);
            widening *= 2.0;
        }
    }
    for (int halving = 0; halving < kMaxHalvings && high.temperature - low.temperature > kTemperatureResolution;
         ++halving) {
        Evaluated middle = Evaluate(components, 0.5 * (low.temperature + high.temperature), P);
        (middle.enthalpy < h ? low : high) = std::move(middle);
    }
    // Between the two ends, as much of each as holds h: where the heat
    // jumps (a pure component boiling at one temperature) this is the
    // vapour share the heat gives.
    const double span = high.enthalpy - low.enthalpy;
    const double w = span > 0.0 ? (h - low.enthalpy) / span : 0.0;
    SplitMoles blend = low.split;
    for (std::size_t i = 0; i < components.size(); ++i) {
        blend.moles.liquid[i] = (1.0 - w) * low.split.moles.liquid[i] + w * high.split.moles.liquid[i];
        blend.moles.vapour[i] = (1.0 - w) * low.split.moles.vapour[i] + w * high.split.moles.vapour[i];
    }
    return MakeSplit(components, low.temperature + w * (high.temperature - low.temperature), P, blend);
}

/*
 * Works out evenly spaced tick values for an axis and their screen positions. ComputeTicks scales
 * the two ends by a power of ten, has NiceTickStep choose a round step for them, and walks from
 * the end nearest the world start. Each tick is then scaled back and placed through the map.
 */
#include "trend/AxisTicks.h"

#include "trend/AxisMap.h"

#include <algorithm>
#include <cmath>

namespace {

// The first two steps and the scaling threshold are single-precision values.
constexpr double kTenth = static_cast<double>(0.1f);
constexpr double kFifth = static_cast<double>(0.2f);
// No more ticks than any screen could show.
constexpr int kMostTicks = 10000;

} // namespace

int DecimalExponent(double v)
{
    if (v == 0.0 || !std::isfinite(v))
        return 0;
    const double magnitude = std::fabs(v);
    const double decades = std::log(magnitude) / std::log(10.0);
    if (magnitude >= 1.0)
        return static_cast<int>(std::trunc(decades));
    // 0.05 gives -trunc(1.3 + 1) = -2, which scales it to 5.
    return -static_cast<int>(std::trunc(std::fabs(std::log(magnitude)) / std::log(10.0) + 1.0));
}

double NiceTickStep(int n, double a, double b)
{
    const double wanted = std::fabs(a - b) / n;
    // Written as a negation so that NaN also ends here and not in the loop below.
    if (!(wanted > kTenth))
        return kTenth;
    if (wanted <= kFifth)
        return kFifth;
    if (wanted <= 0.5)
        return 0.5;
    // A wanted step of 7.3 passes 1, 2 and 5 and returns 10.
    for (double decade = 1.0;; decade *= 10.0) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            if (mantissa * decade >= wanted)
                return mantissa * decade;
        }
    }
}

double AxisTicks::WorldStep() const
{
    return step * std::pow(10.0, exponent);
}

// For 0..50 and 5 wanted, the exponent is 1, the scaled ends are 0 and 5 and the step is 1, giving
// six ticks from 0 to 50.
AxisTicks ComputeTicks(const AxisMap& map, int wanted)
{
    AxisTicks ticks;
    const double w0 = map.worldFrom;
    const double w1 = map.worldTo;
    if (!std::isfinite(w0) || !std::isfinite(w1))
        return ticks;
    ticks.exponent = DecimalExponent(std::fabs(w1) > std::fabs(w0) ? w1 : w0);
    if (w1 == w0) {
        const int count = std::clamp(wanted, 0, kMostTicks);
        ticks.world.assign(static_cast<std::size_t>(count), w0);
        ticks.screen.assign(static_cast<std::size_t>(count), map.screenFrom);
        return ticks;
    }
    // The exponent is captured by reference, so each call uses its current value.
    const auto scaled = [&ticks](double w) { return w * std::pow(10.0, -ticks.exponent); };
    double a = scaled(w0);
    double b = scaled(w1);
    // Spreads a narrow range: 50..50.5 is first 5..5.05 and, one exponent lower, 50..50.5.
    while (std::fabs(a - b) < kFifth && a < 100.0 && b < 100.0) {
        --ticks.exponent;
        a = scaled(w0);
        b = scaled(w1);
    }
    if (!std::isfinite(a) || !std::isfinite(b))
        return ticks;
    // Zero wanted labels would divide by zero in NiceTickStep.
    ticks.step = wanted == 0 ? kTenth : NiceTickStep(wanted, a, b);
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    if (ticks.step > high - low)
        return ticks;

    // The candidate nearest to a among the five around it is the first tick.
    const double h = std::trunc(a / ticks.step);
    double first = 0.0;
    bool found = false;
    for (int i = 0; i < 5; ++i) {
        const double candidate = ticks.step * (h - 2 + i);
        if (candidate < low || candidate > high)
            continue;
        if (!found || std::fabs(candidate - a) < std::fabs(first - a)) {
            first = candidate;
            found = true;
        }
    }
    if (!found)
        return ticks;
    // A reversed range is walked downwards.
    const double direction = w1 > w0 ? ticks.step : -ticks.step;
    const double decade = std::pow(10.0, ticks.exponent);
    for (double t = first; t >= low && t <= high && ticks.Count() < kMostTicks; t += direction) {
        ticks.world.push_back(t * decade);
        ticks.screen.push_back(map.ToScreen(t * decade));
    }
    return ticks;
}

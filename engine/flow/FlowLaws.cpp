/*
 * Pure functions that compute valve, pump and compressor behaviour from plain numbers, keeping no
 * state. Degenerate inputs are mostly caught before the formula, and FiniteOr replaces a result
 * that still overflows or is undefined.
 */
#include "engine/flow/FlowLaws.h"

#include <algorithm>
#include <cmath>

namespace flow {

namespace {

// Within this of full travel a valve counts as fully open.
constexpr double kFullyOpenTolerance = 1e-4;

} // namespace

double FiniteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

double ValveCharacteristicFactor(const CString& characteristic, double opening)
{
    const double x = opening;
    // Needed because the equal percentage and parabolic formulas do not reach 0 at x = 0; they
    // give about 0.044 and 0.02.
    if (std::fabs(x) < kZero)
        return 0.0;
    if (std::fabs(x - 1.0) <= kFullyOpenTolerance)
        return 1.0;
    // The opening is not clamped. At 0.5 the factors are 0.5 linear, 0.75 quick opening, about
    // 0.21 equal percentage and 0.33 parabolic.
    double factor = x;
    if (characteristic == kQuickOpeningCharacteristic)
        factor = 1.0 - (1.0 - x) * (1.0 - x);
    else if (characteristic == kEqualPercentageCharacteristic)
        factor = 1.0 / std::pow(50.0, 0.8 * (1.0 - x));
    else if (characteristic == kParabolicCharacteristic)
        factor = 0.02 * (1.0 + 6.071 * x) * (1.0 + 6.071 * x);
    return FiniteOr(factor, 0.0);
}

double ValveResistance(double opening, double characteristicFactor, double kv)
{
    if (std::fabs(opening) < kZero || std::fabs(kv) < kZero)
        return kBlockedResistance;
    const double capacity = characteristicFactor * kv;
    if (!std::isfinite(capacity) || std::fabs(capacity) < kZero)
        return kBlockedResistance;
    return FiniteOr(1.0 / capacity, kBlockedResistance);
}

double ParallelResistance(double a, double b)
{
    const double sum = a + b;
    // A vanishing sum would divide by zero and gives 0; a sum that is not finite counts as
    // blocked.
    if (!std::isfinite(sum) || std::fabs(sum) < kZero)
        return std::isfinite(sum) ? 0.0 : kBlockedResistance;
    return FiniteOr(a * b / sum, kBlockedResistance);
}

double AffinityHead(double ratedHead, double ratedFrequency, double frequency)
{
    // The negated comparison also catches a NaN rated frequency.
    if (!(ratedFrequency > 0.0) || ratedHead == 0.0 || !std::isfinite(ratedFrequency))
        return 0.0;
    const double f = std::clamp(FiniteOr(frequency, 0.0), 0.0, ratedFrequency);
    // Half the rated frequency gives a quarter of the head: 40 at 25 of 50 becomes 10.
    return FiniteOr(ratedHead * f * f / (ratedFrequency * ratedFrequency), 0.0);
}

double CompressorPressureIncrease(double inletPressure, double ratio, double stages, double maxIncrease)
{
    if (!(inletPressure > kAmbientPressure))
        return 0.0;
    const double r = std::pow(ratio, stages);
    const double rise = r * (inletPressure - kAmbientPressure) + kAmbientPressure - inletPressure;
    // std::clamp needs an upper bound not below 0, so a negative or NaN maximum becomes 0.
    const double limit = std::isnan(maxIncrease) ? 0.0 : std::max(maxIncrease, 0.0);
    if (std::isnan(rise))
        return 0.0;
    // An infinite rise ends at the limit.
    return FiniteOr(std::clamp(rise, 0.0, limit), 0.0);
}

double CompressionHeating(double inletTemperature, double ratio, double exponent)
{
    if (exponent == 0.0)
        return inletTemperature;
    // 20 ℃ at ratio 3 and exponent 1.3 gives about 25.8 ℃.
    return FiniteOr(std::pow(ratio, 1.0 - 1.0 / exponent) * inletTemperature, inletTemperature);
}

double CompressorDischargeTemperature(double inletTemperature, double ratio, double exponent, bool compressing,
                                      double maxTemperature)
{
    const double temperature = compressing ? CompressionHeating(inletTemperature, ratio, exponent) : inletTemperature;
    // Keeps the bounds in order when the maximum lies below the inlet: inlet 120 with maximum 100
    // gives 100.
    const double low = std::min(inletTemperature, maxTemperature);
    return FiniteOr(std::clamp(temperature, low, maxTemperature), inletTemperature);
}

} // namespace flow

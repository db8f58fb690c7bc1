/*
 * Converts between liquid volume and height in a lying cylinder. The ratio comes directly from
 * polynomials fitted over ranges of the wetted segment's angle term, while the height is found by
 * repeatedly evaluating the segment volume inside a shrinking bracket.
 */
#include "engine/thermo/HorizontalLevel.h"

#include "engine/thermo/Polynomial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// A bracket of a double's width is reached long before this.
constexpr int kMaxBisections = 200;
constexpr double kVolumeTolerance = 1e-5;

} // namespace

double CalHorizontalLevelRatio(double v, double r, double l)
{
    if (std::fabs(v) < 1e-10) {
        return 0.0;
    }
    // g = theta - sin(theta) of the wetted segment: 0 empty, 2 pi full.
    const double g = 2.0 * v / (r * r * l);
    // With r = 1, l = 2 and v = pi the cylinder is half full: g is pi, the middle fit applies and
    // the ratio is about 0.5.
    if (g < 0.1175) {
        return EvaluatePolynomial(std::array<double, 6>{0.0, 1.01808908819, -20.32732785963, 322.73247350712,
                                                        -2526.22494230731, 7510.46550688489},
                                  g);
    }
    if (g < 6.1657) {
        return EvaluatePolynomial(std::array<double, 6>{0.02567690655716, 0.24563918290182, -0.07425280321634,
                                                        0.02329378973145, -0.003680137191, 0.00023428481008},
                                  g);
    }
    if (g < 6.281) {
        return EvaluatePolynomial(
            std::array<double, 4>{-5212.48369791847, 2521.7436144805, -406.63795053144, 21.85977623863}, g);
    }
    // At g = 2 pi this line reaches 1; a larger volume continues it above 1.
    return (g - 6.281) * 1.62183531089694 + 0.99645579165099;
}

double CalHorizontalLiquidVolume(double h, double r, double l)
{
    if (r <= 0.0 || l <= 0.0)
        return 0.0;
    // Keeps offset / r within [-1, 1] for asin and the square root's argument from going negative.
    h = std::clamp(h, 0.0, 2.0 * r);
    if (h == 0.0)
        return 0.0;
    if (h == 2.0 * r)
        return std::numbers::pi * r * r * l;
    const double offset = h - r;
    return l * (r * r * (std::asin(offset / r) + std::numbers::pi / 2.0) + offset * std::sqrt(2.0 * r * h - h * h));
}

double CalHorizontalLiquidHeight(double v, double r, double l, double previous)
{
    if (v <= 0.0 || r <= 0.0 || l <= 0.0)
        return 0.0;
    if (v >= std::numbers::pi * r * r * l)
        return 2.0 * r;
    double lo = 0.0;
    double hi = 2.0 * r;
    // With the bracket [0, 2] and previous 0.4 the guess is (1 + 0.4) / 2 = 0.7. It stays in the
    // middle half of the bracket, so each step drops at least a quarter of it.
    const auto guess = [&] {
        const double middle = (lo + hi) / 2.0;
        return lo <= previous && previous <= hi ? (middle + previous) / 2.0 : middle;
    };
    double x = guess();
    for (int i = 0; i < kMaxBisections; ++i) {
        const double miss = CalHorizontalLiquidVolume(x, r, l) - v;
        if (std::fabs(miss) <= kVolumeTolerance)
            return x;
        // Equal signs at lo and x mean the wanted height lies above x.
        if ((CalHorizontalLiquidVolume(lo, r, l) - v) * miss > 0.0)
            lo = x;
        else
            hi = x;
        x = guess();
    }
    return x;
}

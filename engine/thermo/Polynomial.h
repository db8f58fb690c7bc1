#pragma once

#include <array>
#include <cstddef>

// c0 + c1 x + c2 x^2 + ... by Horner's rule.
template <std::size_t N>
double EvaluatePolynomial(const std::array<double, N>& coefficients, double x)
{
    double sum = 0.0;
    for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) {
        sum = sum * x + *it;
    }
    return sum;
}

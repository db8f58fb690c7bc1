/*
 * Wraps a function so that a search calling it also records points on both sides of the fixed
 * point, then bisects between them if asked. Calculate must have filled both sides before Bisect
 * dereferences them.
 */
#include "engine/thermo/FixedPointBracket.h"

#include <cmath>

double CFixedPointBracket::Calculate(double x)
{
    const double fx = m_f.Calculate(x);
    if (fx > x)
        m_above = x;
    else if (fx < x)
        m_below = x;
    return fx;
}

double CFixedPointBracket::Bisect(double tol, int maxSteps, int* converged)
{
    double& above = *m_above;
    double& below = *m_below;
    double fx = 0.0;
    bool passed = false;
    for (int step = 0; step < maxSteps; ++step) {
        const double x = (above + below) / 2.0;
        fx = m_f.Calculate(x);
        passed = std::fabs(fx - x) <= tol;
        // Once the ends are adjacent doubles, the midpoint rounds onto one of them and no further
        // halving is possible.
        if (passed || x == above || x == below)
            break;
        (fx > x ? above : below) = x;
    }
    if (converged)
        *converged = passed ? 1 : 0;
    return fx;
}

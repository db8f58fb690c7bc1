/*
 * Finds x with F(x) = x by secant steps that reuse the last two evaluated points, so each pass
 * costs one new call of F. Both f and converged are dereferenced unchecked and must not be null.
 */
#include "engine/thermo/FixedPointSolver.h"

#include <cmath>

double CBaseFunctor::Calculate(double)
{
    return 0.0;
}

double CCalMixTbyHFunctor::Calculate(double t)
{
    return m_H / (m_B * t + m_A);
}

double SolveFixedPoint(double x0, double tol, int* converged, CBaseFunctor* f, int maxIterations)
{
    auto passes = [tol](double t, double ft) { return std::fabs(t - ft) <= tol; };

    double previous = x0;
    double fPrevious = f->Calculate(previous);
    double current = fPrevious;
    double fCurrent = f->Calculate(current);
    if (passes(previous, fPrevious)) {
        *converged = 1;
        return fPrevious;
    }
    for (int k = 1;; ++k) {
        const double denominator = (fCurrent - current) - (fPrevious - previous);
        if (denominator == 0.0) {
            *converged = k < maxIterations && passes(current, fCurrent) ? 1 : 0;
            return fCurrent;
        }
        // For F(x) = x / 2 + 1 from x0 = 0 the points are (0, 1) and (1, 1.5), the denominator is
        // -0.5 and next is 2, the fixed point.
        const double next = (previous * fCurrent - current * fPrevious) / denominator;
        // Evaluated before the test on current, so an F that keeps state is left at next, not at
        // the point answered.
        const double fNext = f->Calculate(next);
        if (k >= maxIterations) {
            *converged = 0;
            return fCurrent;
        }
        if (passes(current, fCurrent)) {
            *converged = 1;
            return fCurrent;
        }
        previous = current;
        fPrevious = fCurrent;
        current = next;
        fCurrent = fNext;
    }
}

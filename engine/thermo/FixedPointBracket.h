#pragma once

// A fixed-point function F that keeps, of the points it was evaluated at,
// the latest one on each side of the fixed point (F(x) above x, F(x) below
// x), so that a search the secant steps could not end (they circle a kink
// or a steep step of F) can halve that bracket instead.

#include "engine/thermo/FixedPointSolver.h"

#include <optional>

class CFixedPointBracket : public CBaseFunctor {
public:
    explicit CFixedPointBracket(CBaseFunctor& f) : m_f(f) {}

    double Calculate(double x) override;

    // A point with F above it and one with F below it were evaluated.
    bool Brackets() const { return m_above.has_value() && m_below.has_value(); }
    // Halves the bracket until |F(x) - x| <= tol, the two ends meet, or
    // maxSteps are used; answers F at its last point, which is F's last
    // evaluation, and sets *converged (where given) to 1 when that point
    // passed the test, else 0 (a jump of F between the ends). Needs
    // Brackets(); the bracket is left as narrowed.
    double Bisect(double tol, int maxSteps, int* converged = nullptr);
    // The ends of the bracket: the latest point with F above it, and below.
    double Above() const { return *m_above; }
    double Below() const { return *m_below; }

private:
    CBaseFunctor& m_f;
    std::optional<double> m_above;
    std::optional<double> m_below;
};

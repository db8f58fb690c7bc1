#pragma once

// The fixed-point solver x = F(x) and its function objects.

#include "platform/afx/Object.h"

// The function F of a fixed-point solve; callers build one on the stack.
class CBaseFunctor : public CObject {
public:
    // The base answers 0.
    virtual double Calculate(double x);
};

// F(T) = H / (B T + A): the temperature at which T (A + B T) = H.
class CCalMixTbyHFunctor : public CBaseFunctor {
public:
    CCalMixTbyHFunctor(double a, double b, double h) : m_A(a), m_B(b), m_H(h) {}

    double Calculate(double t) override;

    double m_A;
    double m_B;
    double m_H;
};

// Secant iteration on g(t) = F(t) - t from t0 = x0, t1 = F(t0). The test
// |t_k - F(t_k)| <= tol for k >= 1 is made once t_{k+1} and F(t_{k+1}) exist
// (F runs one trial point ahead). The first passing k below maxIterations
// sets *converged to 1 and answers F(t_k); otherwise *converged is 0 and the
// answer is F(t_maxIterations). When two successive residuals are equal the
// secant has no next point: the solve stops with F(t_k).
double SolveFixedPoint(double x0, double tol, int* converged, CBaseFunctor* f, int maxIterations = 100);

#pragma once

// The dynamic blocks (1101-1105): three-input blocks with memory from tick
// to tick, working on the signed sum u of their inputs, one tick being a
// step of 1. The state (Xn, the pure lag's delay line) survives runs and
// is kept with the project; a tick whose inputs are invalid leaves it as
// it was.

#include "controllogic/SLBaseXGModule.h"
#include "controllogic/SLDelayLine.h"

// The common part of the blocks with a state Xn and a gain K.
class CSLStateModule : public CSLBaseXGModule {
public:
    double GetK() const { return m_dK; }
    void SetK(double k) { m_dK = k; }
    double GetXn() const { return m_dXn; }
    void SetXn(double xn) { m_dXn = xn; }

protected:
    // The new state x, range-tested: kept as the state when it passes
    // (true); otherwise the outputs turn invalid (false).
    bool TakeState(double x);

    double m_dK = 1.0;
    double m_dStepH = 1.0;
    double m_dXn = 0.0;
};

// K(s+B)/(s+A) (1101): the exact step of x' = -A x + K u, y = (B - A) x + K u
// with u held over the step. With A = 0 no tick passes.
class CSL1OrderAdvLagModule : public CSLStateModule {
public:
    bool Calculate() override;
    // The three-input part, then A, B, the step, K, Xn.
    void Serialize(CArchive& ar) override;

    double GetA() const { return m_dA; }
    void SetA(double a) { m_dA = a; }
    double GetB() const { return m_dB; }
    void SetB(double b) { m_dB = b; }

private:
    double m_dA = 1.0;
    double m_dB = 1.0;
};

// K/(s+A) (1103): the exact step of x' = -A x + K u, y = x.
class CSL1OrderLagModule : public CSLStateModule {
public:
    bool Calculate() override;
    // The three-input part, then A, the step, K, Xn.
    void Serialize(CArchive& ar) override;

    double GetA() const { return m_dA; }
    void SetA(double a) { m_dA = a; }

private:
    double m_dA = 1.0;
};

// K/s (1104): Xn accumulates K u once a tick.
class CSLIntegrationModule : public CSLStateModule {
public:
    bool Calculate() override;
    // The three-input part, then the step, K, Xn.
    void Serialize(CArchive& ar) override;
};

// K(Bs+1)/s (1105): Xn accumulates K u, the output is Xn + B K u.
class CSLPropInteModule : public CSLStateModule {
public:
    bool Calculate() override;
    // The three-input part, then B, the step, K, Xn.
    void Serialize(CArchive& ar) override;

    double GetB() const { return m_dB; }
    void SetB(double b) { m_dB = b; }

private:
    double m_dB = 1.0;
};

// e^(-tau s) (1102): the sum of tick k leaves at tick k + tau through a
// delay line, tau counted in whole ticks (0 to 5000). The line follows a
// changed tau at the next tick: shortened from its oldest end, lengthened
// with copies of its newest value.
class CSLPureLagModule : public CSLBaseXGModule {
public:
    static constexpr int kMaxLagSteps = 5000;

    CSLPureLagModule();

    bool Calculate() override;
    // The three-input part, then the step, the line's length, tau, and the
    // line's values from the oldest. A stored tau or length outside
    // 0..5000, or more values than the record holds, is damage.
    void Serialize(CArchive& ar) override;

    int GetLagSteps() const { return m_nLagSteps; }
    void SetLagSteps(int steps) { m_nLagSteps = steps; }
    const CSLDelayLine& GetDelayLine() const { return m_DelayLine; }

private:
    // The delay in ticks: tau over the step (a step of 0 or less, or not a
    // number, counts as 1), at most 5000; -1 for a negative tau.
    int DelayTicks() const;

    int m_nLagSteps = 1;
    double m_dStepH = 1.0;
    int m_nLineLength = 0;
    CSLDelayLine m_DelayLine;
};

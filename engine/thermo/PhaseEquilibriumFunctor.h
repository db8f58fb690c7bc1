#pragma once

// Phase-equilibrium constant K of a component between two phases.

#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/Object.h"

class CPhaseEquilibriumFunctor : public CObject {
    DECLARE_SERIAL(CPhaseEquilibriumFunctor)

public:
    void Serialize(CArchive& ar) override;

    // The base answers 1.
    virtual double Calculate(double t, int phase);
    virtual void GetCoefficients(PhaseEquilFacs& out) const;
    virtual void SetCoefficients(const PhaseEquilFacs& coefficients);
    virtual void DoConfigure();
    virtual void CopyFrom(const CPhaseEquilibriumFunctor& other);
};

// K = a / b, 1e20 when b is exactly 0; both arguments are ignored.
class CSimplePhaseEquilibriumFunctor : public CPhaseEquilibriumFunctor {
    DECLARE_SERIAL(CSimplePhaseEquilibriumFunctor)

public:
    // version 0, b, a (the divisor first)
    void Serialize(CArchive& ar) override;
    double Calculate(double t, int phase) override;
    void GetCoefficients(PhaseEquilFacs& out) const override;
    void SetCoefficients(const PhaseEquilFacs& coefficients) override;
    void DoConfigure() override;
    void CopyFrom(const CPhaseEquilibriumFunctor& other) override;

    // a: extract-phase ratio, b: raffinate-phase ratio.
    PhaseEquilFacs m_facs{1.0, 1.0};
};

#pragma once

// Molar enthalpy, J/mol.

#include "engine/thermo/EnthalpyTerms.h"
#include "platform/afx/Object.h"

class CEnthalpyFunctor : public CObject {
    DECLARE_SERIAL(CEnthalpyFunctor)

public:
    void Serialize(CArchive& ar) override;

    // T in degrees C, P in Pa; the base answers 0.
    virtual double Calculate(double t, double p, int phase);
    // The law about T; the base's answer does not vary. Past its range a
    // gas regression holds its edge's value, unless pastRange continues it;
    // a liquid one goes on along its edge's slope.
    virtual EnthalpyTerms TermsAt(double t, double p, int phase, bool pastRange);
    // The top of the range of the liquid law, C; the base has no liquid
    // law of its own and answers infinity.
    virtual double LiquidRangeTop() const;
    virtual void DoConfigure();
    virtual void CopyFrom(const CEnthalpyFunctor& other);
};

// Gas: c + T (a + b T) over its clamped T, so that outside its range the gas
// keeps the value at the range's edge; liquid: T (a + b T) within its range
// and, outside it, the value at the edge plus the edge's heat capacity
// a + 2 b T times the distance from it. Other phases: the solid value. The
// pressure is not used. (Where a component cannot stay liquid, its
// component answers its gas law for the liquid: CSimuMaterial.)
class CEnthalpyRegressionFunctor : public CEnthalpyFunctor {
    DECLARE_SERIAL(CEnthalpyRegressionFunctor)

public:
    void Serialize(CArchive& ar) override;
    double Calculate(double t, double p, int phase) override;
    EnthalpyTerms TermsAt(double t, double p, int phase, bool pastRange) override;
    void DoConfigure() override;
    void CopyFrom(const CEnthalpyFunctor& other) override;
    double LiquidRangeTop() const override;

    double m_gasA = 1.0;
    double m_gasB = 1.0;
    double m_gasC = 1.0;
    double m_liquidA = 1.0;
    double m_liquidB = 1.0;
    double m_liquidTmax = 100.0;
    double m_liquidTmin = 50.0;
    double m_gasTmax = 100.0;
    double m_gasTmin = 50.0;
    double m_solidValue = 100.0;
};

#pragma once

// Molar enthalpy, J/mol.

#include "platform/afx/Object.h"

class CEnthalpyFunctor : public CObject {
    DECLARE_SERIAL(CEnthalpyFunctor)

public:
    void Serialize(CArchive& ar) override;

    // T in degrees C, P in Pa; the base answers 0.
    virtual double Calculate(double t, double p, int phase);
    virtual void DoConfigure();
    virtual void CopyFrom(const CEnthalpyFunctor& other);
};

// Gas: c + T (a + b T); liquid: T (a + b T); each over its clamped T.
// Other phases: the solid value. The pressure is not used.
class CEnthalpyRegressionFunctor : public CEnthalpyFunctor {
    DECLARE_SERIAL(CEnthalpyRegressionFunctor)

public:
    void Serialize(CArchive& ar) override;
    double Calculate(double t, double p, int phase) override;
    void DoConfigure() override;
    void CopyFrom(const CEnthalpyFunctor& other) override;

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

#pragma once

// Density, kg/m3.

#include "platform/afx/Object.h"

class CDensityFunctor : public CObject {
    DECLARE_SERIAL(CDensityFunctor)

public:
    void Serialize(CArchive& ar) override;

    // T in degrees C, P in Pa; the base answers 1000.
    virtual double Calculate(double t, double p, int phase);
    virtual void DoConfigure();
    virtual void CopyFrom(const CDensityFunctor& other);
};

// Liquid: a T^2 + b T + c over the clamped T. Gas: ideal gas of molar mass M
// (g/mol) over the clamped T. Other phases: the solid density.
class CDensityRegressionFunctor : public CDensityFunctor {
    DECLARE_SERIAL(CDensityRegressionFunctor)

public:
    void Serialize(CArchive& ar) override;
    double Calculate(double t, double p, int phase) override;
    void DoConfigure() override;
    void CopyFrom(const CDensityFunctor& other) override;

    double m_a = 1.0;
    double m_b = 1.0;
    double m_c = 1.0;
    double m_liquidTmax = 100.0;
    double m_liquidTmin = 50.0;
    double m_gasTmax = 100.0;
    double m_gasTmin = 50.0;
    double m_molarMass = 1.0;
    double m_solidDensity = 1000.0;
};

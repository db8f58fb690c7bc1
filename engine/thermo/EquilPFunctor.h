#pragma once

// Saturated vapour pressure, Pa.

#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/Object.h"

class CEquilPFunctor : public CObject {
    DECLARE_SERIAL(CEquilPFunctor)

public:
    void Serialize(CArchive& ar) override;

    virtual void GetCoefficients(EquilPFacs& out) const;
    virtual void SetCoefficients(const EquilPFacs& coefficients);
    // T in degrees C; the base answers 0.
    virtual double Calculate(double t);
    virtual void DoConfigure();
    virtual void CopyFrom(const CEquilPFunctor& other);
};

// Antoine law P = 10^(A - B / (T + 273.15 + C)) kPa over the clamped T.
// At the pole of the law (T + 273.15 + C = 0) or where the result overflows,
// the last finite result is answered instead.
class CEquilPRegressionFunctor : public CEquilPFunctor {
    DECLARE_SERIAL(CEquilPRegressionFunctor)

public:
    void Serialize(CArchive& ar) override;
    void GetCoefficients(EquilPFacs& out) const override;
    void SetCoefficients(const EquilPFacs& coefficients) override;
    double Calculate(double t) override;
    void DoConfigure() override;
    void CopyFrom(const CEquilPFunctor& other) override;

    EquilPFacs m_facs{1.0, 1.0, 1.0, 50.0, 100.0};

private:
    // Working value, neither stored nor copied.
    double m_lastGoodValue = 0.0;
};

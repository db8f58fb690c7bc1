#pragma once

// Activity coefficient of a component in a liquid mixture.

#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/Object.h"

class CActivtyFunctor : public CObject {
    DECLARE_SERIAL(CActivtyFunctor)

public:
    void Serialize(CArchive& ar) override;

    // T in degrees C; the base answers 1.
    virtual double Calculate(double t);
    virtual void GetCoefficients(Activityies& out) const;
    virtual void SetCoefficients(const Activityies& coefficients);
    virtual void DoConfigure();
    virtual void CopyFrom(const CActivtyFunctor& other);
};

// gamma = a0 + a1 T + ... + a6 T^6 with T clamped to [Tmin, Tmax].
class CActivtyRegressionFunctor : public CActivtyFunctor {
    DECLARE_SERIAL(CActivtyRegressionFunctor)

public:
    void Serialize(CArchive& ar) override;
    double Calculate(double t) override;
    void GetCoefficients(Activityies& out) const override;
    void SetCoefficients(const Activityies& coefficients) override;
    void DoConfigure() override;
    void CopyFrom(const CActivtyFunctor& other) override;

    Activityies m_poly{{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
    double m_tmax = 100.0;
    double m_tmin = 50.0;
};

#pragma once

// Henry coefficient of a solute (the owning component) in a solvent.

#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/Object.h"

class CHenryFunctor : public CObject {
    DECLARE_SERIAL(CHenryFunctor)

public:
    void Serialize(CArchive& ar) override;

    // T in degrees C, P in Pa; the base answers 1e20 (no data).
    virtual double Calculate(double t, double p, UINT solventID);
    virtual void GetCoefficients(HenryCoefficientMap& out) const;
    virtual void SetCoefficients(HenryCoefficientMap coefficients);
    virtual void DoConfigure();
    virtual void CopyFrom(const CHenryFunctor& other);
};

// E = A + B T + C T^2 + D T^3 from the solvent's entry, T clamped to the
// entry's range; 1e20 for a solvent without an entry. The six own values are
// edited and stored but not used by the law.
class CHenryRegressionFunctor : public CHenryFunctor {
    DECLARE_SERIAL(CHenryRegressionFunctor)

public:
    // Version 1 adds the solvent map; a version-0 record leaves it as it is.
    void Serialize(CArchive& ar) override;
    double Calculate(double t, double p, UINT solventID) override;
    void GetCoefficients(HenryCoefficientMap& out) const override;
    void SetCoefficients(HenryCoefficientMap coefficients) override;
    void DoConfigure() override;
    // The six own values only, not the solvent map.
    void CopyFrom(const CHenryFunctor& other) override;

    double m_A = 1.0;
    double m_B = 1.0;
    double m_C = 1.0;
    double m_D = 1.0;
    double m_tmax = 100.0;
    double m_tmin = 50.0;
    HenryCoefficientMap m_solvents;
};

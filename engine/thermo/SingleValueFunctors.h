#pragma once

// The three one-value property families: boiling point and dew point at a
// pressure, and latent heat. The bases already hold and store the value;
// only the concrete classes answer it.

#include "platform/afx/Object.h"

class CSingleValueFunctor : public CObject {
    DECLARE_DYNAMIC(CSingleValueFunctor)

public:
    // version 0, value
    void Serialize(CArchive& ar) override;

    virtual void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }

protected:
    CSingleValueFunctor() = default;

    double m_value = 100.0;
};

// Boiling point (degrees C) at a pressure; the base answers 0.
class CBoilPointOnPFunctor : public CSingleValueFunctor {
    DECLARE_SERIAL(CBoilPointOnPFunctor)

public:
    virtual double Calculate(double p);
};

class CSimpleBoilPointOnPFunctor : public CBoilPointOnPFunctor {
    DECLARE_SERIAL(CSimpleBoilPointOnPFunctor)

public:
    // The stored value; the pressure is not used.
    double Calculate(double p) override;
};

// Dew point (degrees C) at a pressure; the base answers 0.
class CDewPointOnPFunctor : public CSingleValueFunctor {
    DECLARE_SERIAL(CDewPointOnPFunctor)

public:
    virtual double Calculate(double p);
};

class CSimpleDewPointOnPFunctor : public CDewPointOnPFunctor {
    DECLARE_SERIAL(CSimpleDewPointOnPFunctor)

public:
    double Calculate(double p) override;
};

// Latent heat (J/mol) at T and P; the base answers 0.
class CLatentHeatFunctor : public CSingleValueFunctor {
    DECLARE_SERIAL(CLatentHeatFunctor)

public:
    virtual double Calculate(double t, double p);
};

class CSimpleLatentHeatFunctor : public CLatentHeatFunctor {
    DECLARE_SERIAL(CSimpleLatentHeatFunctor)

public:
    double Calculate(double t, double p) override;
};

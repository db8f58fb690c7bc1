#pragma once

// Molar heat capacity, J/(mol K).

#include "platform/afx/Object.h"

#include <array>

class CCPFunctor : public CObject {
    DECLARE_SERIAL(CCPFunctor)

public:
    void Serialize(CArchive& ar) override;

    // T in degrees C, phase a MaterialPhaseState; the base answers 0.
    virtual double Calculate(double t, int phase);
    virtual void DoConfigure();
    virtual void CopyFrom(const CCPFunctor& other);
};

// Cubic in kelvin for the liquid, quartic for the gas, each clamped to its
// own kelvin range. Other phases answer the last liquid or gas result.
class CSimpleCPFunctor : public CCPFunctor {
    DECLARE_SERIAL(CSimpleCPFunctor)

public:
    // The last value is a working value and is not stored.
    void Serialize(CArchive& ar) override;
    double Calculate(double t, int phase) override;
    void DoConfigure() override;
    void CopyFrom(const CCPFunctor& other) override;

    double m_lastValue = 10.0;
    std::array<double, 4> m_liquid{1.0, 1.0, 1.0, 1.0};
    double m_liquidTmin = 500.0;
    double m_liquidTmax = 1000.0;
    std::array<double, 5> m_gas{1.0, 1.0, 1.0, 1.0, 0.0};
    double m_gasTmin = 500.0;
    double m_gasTmax = 1000.0;
};

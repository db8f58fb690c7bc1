/*
 * Turns a temperature into a saturated vapour pressure and carries the coefficients for it through
 * archives, edits and copies. The base class holds no coefficients: it stores a bare version
 * number and ignores what it is given. The regression class computes from m_facs and keeps the
 * last finite pressure, so its Calculate changes the object and its answer can depend on earlier
 * calls.
 */
#include "engine/thermo/EquilPFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/ThermoDialogService.h"

#include <cmath>

IMPLEMENT_SERIAL(CEquilPFunctor, CObject, 0)
IMPLEMENT_SERIAL(CEquilPRegressionFunctor, CEquilPFunctor, 0)

void CEquilPFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

void CEquilPFunctor::GetCoefficients(EquilPFacs&) const {}

void CEquilPFunctor::SetCoefficients(const EquilPFacs&) {}

double CEquilPFunctor::Calculate(double)
{
    return 0.0;
}

void CEquilPFunctor::DoConfigure() {}

void CEquilPFunctor::CopyFrom(const CEquilPFunctor&) {}

void CEquilPRegressionFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {&m_facs.A, &m_facs.B, &m_facs.C, &m_facs.Tmin, &m_facs.Tmax});
}

void CEquilPRegressionFunctor::GetCoefficients(EquilPFacs& out) const
{
    out = m_facs;
}

void CEquilPRegressionFunctor::SetCoefficients(const EquilPFacs& coefficients)
{
    m_facs = coefficients;
}

double CEquilPRegressionFunctor::Calculate(double t)
{
    // With the initial facs, t = 20 clamps to 50, the denominator is 324.15 and the pressure about
    // 9929 Pa.
    const double denominator = ClampTemperature(t, m_facs.Tmin, m_facs.Tmax) + 273.15 + m_facs.C;
    if (denominator == 0.0) {
        return m_lastGoodValue;
    }
    const double pressure = std::pow(10.0, m_facs.A - m_facs.B / denominator) * 1000.0;
    if (!std::isfinite(pressure)) {
        return m_lastGoodValue;
    }
    m_lastGoodValue = pressure;
    return pressure;
}

void CEquilPRegressionFunctor::DoConfigure()
{
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditVapourPressure(*this);
    }
}

void CEquilPRegressionFunctor::CopyFrom(const CEquilPFunctor& other)
{
    if (const auto* source = dynamic_cast<const CEquilPRegressionFunctor*>(&other)) {
        // A source of another class, the base included, leaves the facs unchanged.
        m_facs = source->m_facs;
    }
}

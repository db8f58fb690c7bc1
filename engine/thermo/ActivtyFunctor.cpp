/*
 * Gives a component's activity coefficient, as the constant 1 in the base class or as a clamped
 * polynomial in the derived one. Coefficients travel as one record through SetCoefficients and
 * GetCoefficients; on the base both do nothing, so a caller's record keeps what it held. The
 * temperature limits are not part of that record.
 */
#include "engine/thermo/ActivtyFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/Polynomial.h"
#include "engine/thermo/ThermoDialogService.h"

IMPLEMENT_SERIAL(CActivtyFunctor, CObject, 0)
IMPLEMENT_SERIAL(CActivtyRegressionFunctor, CActivtyFunctor, 0)

void CActivtyFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

double CActivtyFunctor::Calculate(double)
{
    return 1.0;
}

void CActivtyFunctor::GetCoefficients(Activityies&) const {}

void CActivtyFunctor::SetCoefficients(const Activityies&) {}

void CActivtyFunctor::DoConfigure() {}

void CActivtyFunctor::CopyFrom(const CActivtyFunctor&) {}

void CActivtyRegressionFunctor::Serialize(CArchive& ar)
{
    auto& a = m_poly.a;
    SerializeFunctorRecord(ar, 0, {&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &m_tmax, &m_tmin});
}

double CActivtyRegressionFunctor::Calculate(double t)
{
    return EvaluatePolynomial(m_poly.a, ClampTemperature(t, m_tmin, m_tmax));
}

void CActivtyRegressionFunctor::GetCoefficients(Activityies& out) const
{
    out = m_poly;
}

void CActivtyRegressionFunctor::SetCoefficients(const Activityies& coefficients)
{
    // m_tmin and m_tmax stay, so new coefficients are evaluated within the old range.
    m_poly = coefficients;
}

void CActivtyRegressionFunctor::DoConfigure()
{
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditActivity(*this);
    }
}

void CActivtyRegressionFunctor::CopyFrom(const CActivtyFunctor& other)
{
    // A source of another type makes the cast null and leaves this functor unchanged.
    if (const auto* source = dynamic_cast<const CActivtyRegressionFunctor*>(&other)) {
        *this = *source;
    }
}

#include "engine/thermo/EnthalpyFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/ThermoDialogService.h"

#include <limits>

namespace {

// The gas regression c + T (a + b T) about T, or its value at the edge of
// [lower, upper] it clamps T to (unless continued past its range).
EnthalpyTerms GasTerms(double t, double lower, double upper, double a, double b, double c, bool pastRange)
{
    const double x = ClampTemperature(t, lower, upper);
    if (x == t || pastRange) {
        return {c, a, b};
    }
    return {c + x * (a + b * x), 0.0, 0.0};
}

// The liquid regression T (a + b T) within [lower, upper]; past it, the line
// that leaves the edge x it clamps T to with the edge's heat capacity
// a + 2 b x. A liquid's enthalpy so keeps rising with its temperature and
// names one temperature wherever it lies.
EnthalpyTerms LiquidTerms(double t, double lower, double upper, double a, double b)
{
    const double x = ClampTemperature(t, lower, upper);
    if (x == t) {
        return {0.0, a, b};
    }
    return {-b * x * x, a + 2.0 * b * x, 0.0};
}

} // namespace

IMPLEMENT_SERIAL(CEnthalpyFunctor, CObject, 0)
IMPLEMENT_SERIAL(CEnthalpyRegressionFunctor, CEnthalpyFunctor, 0)

void CEnthalpyFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

double CEnthalpyFunctor::Calculate(double, double, int)
{
    return 0.0;
}

EnthalpyTerms CEnthalpyFunctor::TermsAt(double t, double p, int phase, bool)
{
    return {Calculate(t, p, phase), 0.0, 0.0};
}

double CEnthalpyFunctor::LiquidRangeTop() const
{
    return std::numeric_limits<double>::infinity();
}

void CEnthalpyFunctor::DoConfigure() {}

void CEnthalpyFunctor::CopyFrom(const CEnthalpyFunctor&) {}

void CEnthalpyRegressionFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0,
                           {&m_gasA, &m_gasB, &m_gasC, &m_liquidA, &m_liquidB, &m_liquidTmax, &m_liquidTmin, &m_gasTmax,
                            &m_gasTmin, &m_solidValue});
}

double CEnthalpyRegressionFunctor::Calculate(double t, double p, int phase)
{
    return TermsAt(t, p, phase, false).At(t);
}

EnthalpyTerms CEnthalpyRegressionFunctor::TermsAt(double t, double, int phase, bool pastRange)
{
    if (phase == MATERIAL_PHASE_GAS) {
        return GasTerms(t, m_gasTmin, m_gasTmax, m_gasA, m_gasB, m_gasC, pastRange);
    }
    if (phase == MATERIAL_PHASE_LIQUID) {
        return LiquidTerms(t, m_liquidTmin, m_liquidTmax, m_liquidA, m_liquidB);
    }
    return {m_solidValue, 0.0, 0.0};
}

double CEnthalpyRegressionFunctor::LiquidRangeTop() const
{
    return m_liquidTmax;
}

void CEnthalpyRegressionFunctor::DoConfigure()
{
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditEnthalpy(*this);
    }
}

void CEnthalpyRegressionFunctor::CopyFrom(const CEnthalpyFunctor& other)
{
    if (const auto* source = dynamic_cast<const CEnthalpyRegressionFunctor*>(&other)) {
        *this = *source;
    }
}

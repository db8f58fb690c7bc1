/*
 * Answers heat capacity by phase, taking degrees C and evaluating in kelvin. The regression
 * functor carries state between calls: each liquid or gas result is kept in m_lastValue, and a
 * call for another phase returns that, so its answer depends on the order of calls.
 */
#include "engine/thermo/CPFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/Polynomial.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/ThermoDialogService.h"

IMPLEMENT_SERIAL(CCPFunctor, CObject, 0)
IMPLEMENT_SERIAL(CSimpleCPFunctor, CCPFunctor, 0)

void CCPFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

double CCPFunctor::Calculate(double, int)
{
    return 0.0;
}

void CCPFunctor::DoConfigure() {}

void CCPFunctor::CopyFrom(const CCPFunctor&) {}

void CSimpleCPFunctor::Serialize(CArchive& ar)
{
    auto& l = m_liquid;
    auto& g = m_gas;
    SerializeFunctorRecord(ar, 0,
                           {&l[0], &l[1], &l[2], &l[3], &m_liquidTmin, &m_liquidTmax, &g[0], &g[1], &g[2], &g[3],
                            &g[4], &m_gasTmin, &m_gasTmax});
}

double CSimpleCPFunctor::Calculate(double t, int phase)
{
    // The limits are in kelvin, so the conversion must come before the clamp. With a liquid range
    // of 273 to 615, 25 degrees is evaluated at 298.15 and 400 degrees at 615.
    const double kelvin = t + 273.15;
    if (phase == MATERIAL_PHASE_LIQUID) {
        m_lastValue = EvaluatePolynomial(m_liquid, ClampTemperature(kelvin, m_liquidTmin, m_liquidTmax));
    } else if (phase == MATERIAL_PHASE_GAS) {
        m_lastValue = EvaluatePolynomial(m_gas, ClampTemperature(kelvin, m_gasTmin, m_gasTmax));
    }
    return m_lastValue;
}

void CSimpleCPFunctor::DoConfigure()
{
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditHeatCapacity(*this);
    }
}

void CSimpleCPFunctor::CopyFrom(const CCPFunctor& other)
{
    // A source of another type is ignored; a matching one also hands over its m_lastValue.
    if (const auto* source = dynamic_cast<const CSimpleCPFunctor*>(&other)) {
        *this = *source;
    }
}

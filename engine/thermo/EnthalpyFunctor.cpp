#include "engine/thermo/EnthalpyFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/ThermoDialogService.h"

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

void CEnthalpyFunctor::DoConfigure() {}

void CEnthalpyFunctor::CopyFrom(const CEnthalpyFunctor&) {}

void CEnthalpyRegressionFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0,
                           {&m_gasA, &m_gasB, &m_gasC, &m_liquidA, &m_liquidB, &m_liquidTmax, &m_liquidTmin, &m_gasTmax,
                            &m_gasTmin, &m_solidValue});
}

double CEnthalpyRegressionFunctor::Calculate(double t, double, int phase)
{
    if (phase == MATERIAL_PHASE_GAS) {
        const double x = ClampTemperature(t, m_gasTmin, m_gasTmax);
        return m_gasC + x * (m_gasA + m_gasB * x);
    }
    if (phase == MATERIAL_PHASE_LIQUID) {
        const double x = ClampTemperature(t, m_liquidTmin, m_liquidTmax);
        return x * (m_liquidA + m_liquidB * x);
    }
    return m_solidValue;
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

/*
 * Gives a density by phase: a constant in the base class, and a quadratic, the ideal gas law or a
 * fixed solid value in the regression class. Serialising, editing and copying all work on the same
 * public coefficients that Calculate reads.
 */
#include "engine/thermo/DensityFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/ThermoDialogService.h"

IMPLEMENT_SERIAL(CDensityFunctor, CObject, 0)
IMPLEMENT_SERIAL(CDensityRegressionFunctor, CDensityFunctor, 0)

void CDensityFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

double CDensityFunctor::Calculate(double, double, int)
{
    return 1000.0;
}

void CDensityFunctor::DoConfigure() {}

void CDensityFunctor::CopyFrom(const CDensityFunctor&) {}

void CDensityRegressionFunctor::Serialize(CArchive& ar)
{
    // The order of this list is the record's layout, with each Tmax ahead of its Tmin; changing it
    // would change how stored records are read.
    SerializeFunctorRecord(ar, 0,
                           {&m_a, &m_b, &m_c, &m_molarMass, &m_liquidTmax, &m_liquidTmin, &m_gasTmax, &m_gasTmin,
                            &m_solidDensity});
}

double CDensityRegressionFunctor::Calculate(double t, double p, int phase)
{
    if (phase == MATERIAL_PHASE_LIQUID) {
        const double x = ClampTemperature(t, m_liquidTmin, m_liquidTmax);
        return m_a * x * x + m_b * x + m_c;
    }
    if (phase == MATERIAL_PHASE_GAS) {
        const double x = ClampTemperature(t, m_gasTmin, m_gasTmax);
        // M p / (R T) is in g/m3, hence the division by 1000. For 18 g/mol at 25 C and 101325 Pa
        // this gives about 0.736 kg/m3.
        return m_molarMass * p / ((x + 273.15) * 8.314) / 1000.0;
    }
    return m_solidDensity;
}

void CDensityRegressionFunctor::DoConfigure()
{
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditDensity(*this);
    }
}

void CDensityRegressionFunctor::CopyFrom(const CDensityFunctor& other)
{
    // A source of another functor type fails the cast and leaves this one unchanged.
    if (const auto* source = dynamic_cast<const CDensityRegressionFunctor*>(&other)) {
        *this = *source;
    }
}

/*
 * Supplies the constant K through a virtual interface: the base answers 1 and holds no
 * coefficients, while the simple variant divides two stored ones. Editing, copying and loading
 * only change the stored pair, and the next Calculate uses it.
 */
#include "engine/thermo/PhaseEquilibriumFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/ThermoDialogService.h"

IMPLEMENT_SERIAL(CPhaseEquilibriumFunctor, CObject, 0)
IMPLEMENT_SERIAL(CSimplePhaseEquilibriumFunctor, CPhaseEquilibriumFunctor, 0)

void CPhaseEquilibriumFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

double CPhaseEquilibriumFunctor::Calculate(double, int)
{
    return 1.0;
}

void CPhaseEquilibriumFunctor::GetCoefficients(PhaseEquilFacs&) const {}

void CPhaseEquilibriumFunctor::SetCoefficients(const PhaseEquilFacs&) {}

void CPhaseEquilibriumFunctor::DoConfigure() {}

void CPhaseEquilibriumFunctor::CopyFrom(const CPhaseEquilibriumFunctor&) {}

void CSimplePhaseEquilibriumFunctor::Serialize(CArchive& ar)
{
    // The order is the record layout; swapping the two would turn K into 1 / K for records already
    // stored.
    SerializeFunctorRecord(ar, 0, {&m_facs.b, &m_facs.a});
}

double CSimplePhaseEquilibriumFunctor::Calculate(double, int)
{
    // With a = 2 and b = 4 the result is 0.5. Only an exact 0 is caught, so a tiny b still
    // divides.
    if (m_facs.b == 0.0) {
        return kAbsentValue;
    }
    return m_facs.a / m_facs.b;
}

void CSimplePhaseEquilibriumFunctor::GetCoefficients(PhaseEquilFacs& out) const
{
    out = m_facs;
}

void CSimplePhaseEquilibriumFunctor::SetCoefficients(const PhaseEquilFacs& coefficients)
{
    m_facs = coefficients;
}

void CSimplePhaseEquilibriumFunctor::DoConfigure()
{
    // Without a registered handler the coefficients stay as they are.
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditPhaseEquilibrium(*this);
    }
}

void CSimplePhaseEquilibriumFunctor::CopyFrom(const CPhaseEquilibriumFunctor& other)
{
    // A source of another type is ignored and leaves the coefficients unchanged.
    if (const auto* source = dynamic_cast<const CSimplePhaseEquilibriumFunctor*>(&other)) {
        m_facs = source->m_facs;
    }
}

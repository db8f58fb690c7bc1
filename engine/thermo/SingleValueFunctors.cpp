/*
 * Answers a boiling point, dew point or latent heat that does not vary with its arguments. A value
 * set or loaded into m_value comes back from the simple classes' Calculate, and a single Serialize
 * in the common base gives the whole family the same record.
 */
#include "engine/thermo/SingleValueFunctors.h"

#include "engine/thermo/FunctorRecord.h"

// Dynamic only: its constructor is protected, so loading cannot create one.
IMPLEMENT_DYNAMIC(CSingleValueFunctor, CObject)
IMPLEMENT_SERIAL(CBoilPointOnPFunctor, CSingleValueFunctor, 0)
IMPLEMENT_SERIAL(CSimpleBoilPointOnPFunctor, CBoilPointOnPFunctor, 0)
IMPLEMENT_SERIAL(CDewPointOnPFunctor, CSingleValueFunctor, 0)
IMPLEMENT_SERIAL(CSimpleDewPointOnPFunctor, CDewPointOnPFunctor, 0)
IMPLEMENT_SERIAL(CLatentHeatFunctor, CSingleValueFunctor, 0)
IMPLEMENT_SERIAL(CSimpleLatentHeatFunctor, CLatentHeatFunctor, 0)

void CSingleValueFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {&m_value});
}

double CBoilPointOnPFunctor::Calculate(double)
{
    // Ignores m_value, even after SetValue.
    return 0.0;
}

double CSimpleBoilPointOnPFunctor::Calculate(double)
{
    return m_value;
}

double CDewPointOnPFunctor::Calculate(double)
{
    return 0.0;
}

double CSimpleDewPointOnPFunctor::Calculate(double)
{
    return m_value;
}

double CLatentHeatFunctor::Calculate(double, double)
{
    return 0.0;
}

double CSimpleLatentHeatFunctor::Calculate(double, double)
{
    return m_value;
}

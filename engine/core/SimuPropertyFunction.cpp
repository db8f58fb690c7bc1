/*
 * Reads and writes only the base property's data and the trailer.
 */
#include "engine/core/SimuPropertyFunction.h"

IMPLEMENT_SERIAL(CSimuPropertyFunction, CSimuProperty, VERSIONABLE_SCHEMA | 0)

void CSimuPropertyFunction::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

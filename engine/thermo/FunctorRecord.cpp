/*
 * Moves a version number and then doubles through an archive, the archive's direction deciding
 * between writing and reading. No names or count are stored, so both sides must pass the same
 * fields in the same order.
 */
#include "engine/thermo/FunctorRecord.h"

void SerializeDoubles(CArchive& ar, std::initializer_list<double*> fields)
{
    SerializeDoubles(ar, std::span<double* const>(fields.begin(), fields.size()));
}

void SerializeDoubles(CArchive& ar, std::span<double* const> fields)
{
    for (double* field : fields) {
        if (ar.IsStoring()) {
            ar << *field;
        } else {
            ar >> *field;
        }
    }
}

std::int32_t SerializeFunctorRecord(CArchive& ar, std::int32_t version, std::initializer_list<double*> fields)
{
    if (ar.IsStoring()) {
        ar << version;
    } else {
        ar >> version;
    }
    SerializeDoubles(ar, fields);
    return version;
}

/*
 * Writes and reads maps from a material to its coefficients through one pair of templates. A
 * Fields overload for each coefficient type lists pointers to its doubles, and that one list fixes
 * the archive order for both directions. The public functions pick the type and pass on to
 * WriteSet or ReadSet.
 */
#include "engine/thermo/CoefficientSetArchive.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"

#include <cstdint>
#include <array>

namespace {

std::array<double*, 7> Fields(Activityies& c)
{
    return {&c.a[0], &c.a[1], &c.a[2], &c.a[3], &c.a[4], &c.a[5], &c.a[6]};
}

std::array<double*, 5> Fields(EquilPFacs& c)
{
    return {&c.A, &c.B, &c.C, &c.Tmin, &c.Tmax};
}

std::array<double*, 2> Fields(PhaseEquilFacs& c)
{
    return {&c.a, &c.b};
}

template <typename Coefficients>
void WriteSet(CArchive& ar, const std::map<CSimuMaterial*, Coefficients, CMaterialSortFunctor>& set)
{
    ar << static_cast<std::int32_t>(set.size());
    for (const auto& [material, coefficients] : set) {
        // Fields hands out non-const pointers, so a copy is needed to write from a const set.
        Coefficients copy = coefficients;
        ar << static_cast<DWORD>(material->GetID());
        SerializeDoubles(ar, Fields(copy));
    }
}

template <typename Coefficients>
void ReadSet(CArchive& ar, std::map<CSimuMaterial*, Coefficients, CMaterialSortFunctor>* set)
{
    Coefficients probe;
    // A uint32 ID plus float64 fields: 4 + 8 * 5 = 44 bytes for EquilPFacs.
    const std::uint64_t entryBytes = 4 + 8 * Fields(probe).size();
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, entryBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD id = 0;
        Coefficients coefficients;
        ar >> id;
        // Read before the ID is looked up, so an entry with an unknown ID still uses up its bytes
        // and the next one starts in the right place.
        SerializeDoubles(ar, Fields(coefficients));
        if (CSimuMaterial* material = LookupSimuMaterial(id)) {
            (*set)[material] = coefficients;
        }
    }
}

} // namespace

void WriteActivitySet(CArchive& ar, const ActivitySet& set)
{
    WriteSet(ar, set);
}

void ReadActivitySet(ActivitySet* set, CArchive& ar)
{
    ReadSet(ar, set);
}

void WriteEquilPFacSet(CArchive& ar, const EquilPFacSet& set)
{
    WriteSet(ar, set);
}

void ReadEquilPFacSet(CArchive& ar, EquilPFacSet* set)
{
    ReadSet(ar, set);
}

void WritePhaseEquilFacSet(CArchive& ar, const PhaseEquilFacSet& set)
{
    WriteSet(ar, set);
}

void ReadPhaseEquilFacSet(CArchive& ar, PhaseEquilFacSet* set)
{
    ReadSet(ar, set);
}

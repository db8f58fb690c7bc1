/*
 * Scales compositions, names the state of a phase list and moves compositions and component lists
 * through an archive. Components are stored as IDs and looked up again on reading, so no pointer
 * reaches the archive. Each writer has a matching reader: a count, then items of fixed size, so a
 * change to one side needs the same change on the other.
 */
#include "engine/thermo/MaterialSet.h"

#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <cstdint>

namespace {

// These sizes go to CheckCount and must match what the write loops emit per item: a 4-byte ID,
// followed in compositions by an 8-byte double.
constexpr std::uint64_t kIdBytes = 4;
constexpr std::uint64_t kIdAndValueBytes = 4 + 8;

double SumOfValues(const MaterialSet& set)
{
    double sum = 0.0;
    for (const auto& entry : set) {
        sum += entry.second;
    }
    return sum;
}

void DivideValues(MaterialSet& set, double divisor)
{
    for (auto& entry : set) {
        entry.second /= divisor;
    }
}

} // namespace

void NormalizeMaterialSet(MaterialSet* set)
{
    const double sum = SumOfValues(*set);
    // Values 0.5 and 1.5 become 0.25 and 0.75, while a set summing to 0.999995 keeps its values
    // bit for bit. A sum near 0 is left alone because dividing by it would blow the values up.
    if (std::fabs(sum - 1.0) < 1e-5 || std::fabs(sum) < 1e-5) {
        return;
    }
    DivideValues(*set, sum);
}

void NormalizeMaterialFractions(MaterialSet* set)
{
    const double sum = SumOfValues(*set);
    // The tests are exact, so unlike above a sum of 0.999995 is still scaled.
    if (sum == 1.0 || sum == 0.0) {
        return;
    }
    DivideValues(*set, sum);
}

MaterialPhaseState GetMixPMaterialPhaseState(const MixPMaterialSet* list)
{
    switch (list->size()) {
    case 1:
        return static_cast<MaterialPhaseState>((*list)[0].phase);
    case 2: {
        const int a = (*list)[0].phase;
        const int b = (*list)[1].phase;
        // The state follows from the phase that is absent, so the order of the two entries does
        // not matter.
        auto neither = [a, b](int phase) { return a != phase && b != phase; };
        if (neither(MATERIAL_PHASE_GAS)) {
            return MATERIAL_PHASE_LIQUID_SOLID;
        }
        if (neither(MATERIAL_PHASE_LIQUID)) {
            return MATERIAL_PHASE_GAS_SOLID;
        }
        if (neither(MATERIAL_PHASE_SOLID)) {
            return MATERIAL_PHASE_LIQUID_GAS;
        }
        return MATERIAL_PHASE_LIQUID;
    }
    case 3:
        return MATERIAL_PHASE_LIQUID_GAS_SOLID;
    default:
        return MATERIAL_PHASE_LIQUID;
    }
}

void WriteMaterialSet(const MaterialSet& set, CArchive& ar)
{
    ar << static_cast<std::int32_t>(set.size());
    for (const auto& [material, value] : set) {
        ar << static_cast<DWORD>(material->GetID()) << value;
    }
}

void StoreMaterialSet(CArchive& ar, const MaterialSet* set)
{
    WriteMaterialSet(*set, ar);
}

void ReadMaterialSet(CArchive& ar, MaterialSet* set)
{
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kIdAndValueBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD id = 0;
        double value = 0.0;
        // ID and value are both read before the lookup, so an unknown ID still consumes its whole
        // item and the next one starts at the right byte.
        ar >> id >> value;
        if (CSimuMaterial* material = LookupSimuMaterial(id)) {
            (*set)[material] = value;
        }
    }
}

void WriteMaterialList(CArchive& ar, const MaterialList* list)
{
    ar << static_cast<std::int32_t>(list->size());
    for (const CSimuMaterial* material : *list) {
        ar << static_cast<DWORD>(material->GetID());
    }
}

void ReadMaterialList(MaterialList* list, CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kIdBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD id = 0;
        ar >> id;
        if (CSimuMaterial* material = LookupSimuMaterial(id)) {
            list->push_back(material);
        }
    }
}

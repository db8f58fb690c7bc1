#pragma once

// Tray and pool tests: an engine with the built-in components, feed streams
// made from phase entries, and per-component amounts of what a stream or a
// holder carries.

#include "engine/core/SimuStream.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <initializer_list>
#include <map>
#include <memory>

// One component's mole fraction in one phase of some contents.
struct PhaseEntry {
    MaterialPhaseState phase;
    UINT material;
    double fraction;
};

// Replaces the holder's contents; the phase shares are the sums of their
// entries' fractions.
inline void FillContents(CSimuMixPhaseMaterialHolder& holder, std::initializer_list<PhaseEntry> entries)
{
    holder.ClearMixPMaterialSet();
    double shares[3] = {0.0, 0.0, 0.0};
    for (const PhaseEntry& entry : entries) {
        (*holder.GetPhaseComposition(entry.phase))[LookupSimuMaterial(entry.material)] += entry.fraction;
        shares[entry.phase] += entry.fraction;
    }
    for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID})
        holder.SetPhaseFraction(phase, shares[phase]);
    holder.NormalizeMixPMaterialSet();
}

// Loading any leading part of a T record raises the archive exception.
template <typename T>
void ExpectEveryCutFails(const std::vector<BYTE>& bytes)
{
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<BYTE> head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadNew<T>(head), CArchiveException) << "cut at " << cut;
    }
}

class ColumnPartTest : public BuiltInBankTest {
protected:
    // A free-standing stream carrying that many mol at that temperature.
    std::unique_ptr<CSimuStream> Feed(double moles, double temperature, std::initializer_list<PhaseEntry> entries) const
    {
        auto stream = std::make_unique<CSimuStream>(0);
        FillContents(*stream, entries);
        stream->SetMoleFlow(moles);
        stream->SetTemperature(temperature);
        return stream;
    }
};

// Moles of each component (by material ID) in that many mol of the contents.
inline std::map<UINT, double> MolesOf(const MixPMaterialSet& contents, double moles)
{
    std::map<UINT, double> amounts;
    for (const PhaseMaterialSet& phase : contents) {
        for (const auto& [material, fraction] : *phase.composition)
            amounts[material->GetID()] += moles * phase.fraction * fraction;
    }
    return amounts;
}

inline std::map<UINT, double> MolesOf(CSimuStream& stream)
{
    return MolesOf(*stream.GetPhaseList(), stream.MoleFlow());
}

#pragma once

// Tray and pool tests: an engine with the built-in components, feed streams
// made from phase entries, and per-component amounts of what a stream or a
// holder carries.

#include "engine/core/SimuStream.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <initializer_list>
#include <map>
#include <memory>

class ColumnPartTest : public BuiltInBankTest {
protected:
    struct Entry {
        MaterialPhaseState phase;
        UINT material;
        double fraction;
    };

    // A free-standing stream carrying that many mol at that temperature; the
    // phase shares are the sums of their entries' fractions.
    std::unique_ptr<CSimuStream> Feed(double moles, double temperature, std::initializer_list<Entry> entries) const
    {
        auto stream = std::make_unique<CSimuStream>(0);
        double shares[3] = {0.0, 0.0, 0.0};
        for (const Entry& entry : entries) {
            (*stream->GetPhaseComposition(entry.phase))[Material(entry.material)] += entry.fraction;
            shares[entry.phase] += entry.fraction;
        }
        for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID})
            stream->SetPhaseFraction(phase, shares[phase]);
        stream->NormalizeMixPMaterialSet();
        stream->SetMoleFlow(moles);
        stream->SetTemperature(temperature);
        return stream;
    }
};

// Moles of each component (by material ID) in that many mol of the contents.
inline std::map<UINT, double> ComponentMoles(const MixPMaterialSet& contents, double moles)
{
    std::map<UINT, double> amounts;
    for (const PhaseMaterialSet& phase : contents) {
        for (const auto& [material, fraction] : *phase.composition)
            amounts[material->GetID()] += moles * phase.fraction * fraction;
    }
    return amounts;
}

inline std::map<UINT, double> ComponentMoles(CSimuStream& stream)
{
    return ComponentMoles(*stream.GetPhaseList(), stream.MoleFlow());
}

#pragma once

// CPMDCopiedComposition: the contents of a copied device by component name.
// A composition names components of its project's component bank; a paste
// into another project finds them there by name (where the same name may
// be another entry, or none).

#include "engine/thermo/MaterialSet.h"
#include "platform/afx/String.h"

#include <utility>
#include <vector>

class CSimuMaterialBank;
class CSimuMixPhaseMaterialHolder;

class CPMDCopiedComposition {
public:
    // Takes the holder's phases (fraction and components by name) and
    // empties the holder, which then names no component of any bank.
    void TakeFrom(CSimuMixPhaseMaterialHolder& holder);
    // The holder takes the phases with the bank's components of those
    // names: a component the bank lacks is left out, and so is a phase left
    // without one; with no phase left the holder takes `own` (the pasted
    // device's own contents).
    void PutInto(CSimuMixPhaseMaterialHolder& holder, const CSimuMaterialBank* bank, const MixPMaterialSet* own) const;

private:
    struct Phase {
        int phase = 0;
        double fraction = 0.0;
        std::vector<std::pair<CString, double>> components;
    };
    std::vector<Phase> m_phases;
};

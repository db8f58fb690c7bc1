#pragma once

// What a device's step made of the contents that reached it on a side it
// passes material through, so that the same can be made again of what
// reaches it later in the tick without running the device's law again: each
// component leaves in the phases the step moved it to (steam condensing in
// part moves that share of its gas to the liquid), a side that passes its
// contents on as they came hands them on unchanged, and a component in a
// phase the step did not see it in passes as it came.

#include "engine/thermo/MaterialSet.h"

#include <array>
#include <map>

class CSimuStream;

class CPassedContents {
public:
    // What the step left at outlet of the contents at inlet.
    CPassedContents(CSimuStream& inlet, CSimuStream& outlet);

    // The outlet made again of what is at the inlet now; its temperature,
    // and a phase state the step stated, stand.
    void HandOn() const;

private:
    static constexpr std::size_t kPhases = 3;
    // Of each phase a component came in (row), the shares it left in
    // (column).
    using PhaseMoves = std::array<std::array<double, kPhases>, kPhases>;

    CSimuStream& m_inlet;
    CSimuStream& m_outlet;
    bool m_unchanged = true;
    std::map<CSimuMaterial*, PhaseMoves, CMaterialSortFunctor> m_moves;
};

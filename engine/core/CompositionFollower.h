#pragma once

// Takes over a composition into a holder entry by entry (entries are kept,
// so the percent properties bound to them stay valid) and keeps the holder's
// list-composition property in step. Since such updates never move an
// entry, the property's children only need rebuilding when the update added
// a material or changed which phases are listed; a stream or sink that takes
// over the same composition every tick so skips the rebuild and only writes
// the values.

#include "engine/thermo/MaterialSet.h"

#include <array>
#include <cstddef>

class CSimuMixPhaseMaterialHolder;
class CSimuProperty;

class CCompositionFollower {
public:
    // UpdateMixPMaterialSet, then DoRegisterMixPCompostion unless the
    // property was in step before and the holder's layout did not change.
    void Follow(CSimuMixPhaseMaterialHolder& holder, const MixPMaterialSet* source, CSimuProperty* composition);
    // After the holder was changed in other ways: the next Follow rebuilds.
    void Invalidate() { m_inStep = false; }

private:
    // Which phases are listed, in order, and how many entries each of the
    // three compositions holds.
    struct Layout {
        std::array<int, 4> phases{};
        std::size_t phaseCount = 0;
        std::array<std::size_t, 3> entries{};
        bool operator==(const Layout&) const = default;
    };
    static Layout LayoutOf(CSimuMixPhaseMaterialHolder& holder);

    bool m_inStep = false;
};

#pragma once

// Takes over a composition into a holder entry by entry (entries are kept,
// so the percent properties bound to them stay valid) and keeps the holder's
// list-composition property in step. Since such updates never move an
// entry, the property's children only need rebuilding when the update added
// a material or changed which phases are listed; a stream or sink that takes
// over the same composition every tick so skips the rebuild and only writes
// the values.

#include "engine/thermo/MaterialSet.h"


class CSimuMixPhaseMaterialHolder;
class CSimuProperty;

class CCompositionFollower {
public:
    // UpdateMixPMaterialSet, then DoRegisterMixPCompostion unless the
    // property was in step before and the update only wrote values.
    void Follow(CSimuMixPhaseMaterialHolder& holder, const MixPMaterialSet* source, CSimuProperty* composition);
    // After the holder was changed in other ways: the next Follow rebuilds.
    void Invalidate() { m_inStep = false; }

private:
    bool m_inStep = false;
};

/*
 * Updates the holder on every call, since that test comes first, and returns before re-registering
 * when both conditions hold.
 */
#include "engine/core/CompositionFollower.h"

#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

void CCompositionFollower::Follow(CSimuMixPhaseMaterialHolder& holder, const MixPMaterialSet* source,
                                  CSimuProperty* composition)
{
    if (holder.UpdateMixPMaterialSet(source) && m_inStep)
        return;
    holder.DoRegisterMixPCompostion(composition);
    m_inStep = true;
}

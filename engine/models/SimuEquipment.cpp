/*
 * Supplies what equipment models share: a caption set at construction, registration with the
 * engine, the property editor as configure command, and number properties tied to members.
 */
#include "engine/models/SimuEquipment.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/flow/FlowDeviceSupport.h"

IMPLEMENT_DYNAMIC(CSimuEquipment, CSimuConnDevice)

CSimuEquipment::CSimuEquipment(DWORD id, const CString& caption) : CSimuConnDevice(id)
{
    SetCaption(caption);
}

CSimuEquipment::CSimuEquipment(const CString& caption)
{
    SetCaption(caption);
}

void CSimuEquipment::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    if (engine)
        engine->RegisterMainEquipment(this);
}

void CSimuEquipment::DoConfigure()
{
    flow::OpenPropertyEditor(*this, nullptr);
}

CSimuProperty* CSimuEquipment::AddDoubleProperty(UINT bindIndex, const char* caption, double* value, const char* unit)
{
    CBaseQuorvel* engine = GetSimuEngine();
    // The new property's ID comes from the engine, so without one there is nothing to build and
    // callers have to expect null. The property receives the address in value, which therefore has
    // to outlive the call.
    if (!engine)
        return nullptr;
    return AddProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), bindIndex, caption, value),
                       unit, false);
}

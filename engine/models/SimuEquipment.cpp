#include "engine/models/SimuEquipment.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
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

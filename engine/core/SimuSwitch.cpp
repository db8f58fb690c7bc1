/*
 * Implements a two-state object whose on/off value is exposed as an operated property.
 * Construction sets just the default caption; CreateDefaultProperty then binds one property to the
 * caption and one to m_state, so property and getter work on the same value. Saving and loading
 * must keep one order: object part, version, state byte, properties.
 */
#include "engine/core/SimuSwitch.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyString.h"
#include "platform/afx/Archive.h"
#include "processdata/ControlType.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuSwitch, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kSwitchRegistration(SIMUOBJECT_SWITCH, SimuObjectKind::Switch,
                                                      &CreateSimuObject<CSimuSwitch>);

constexpr const char* kSwitchDefaultCaption = "开关";

} // namespace

CSimuSwitch::CSimuSwitch() : CBaseSimuObject(0, kSwitchDefaultCaption) {}

CSimuSwitch::CSimuSwitch(DWORD id) : CBaseSimuObject(id, kSwitchDefaultCaption) {}

void CSimuSwitch::CreateDefaultProperty()
{
    CBaseQuorvel* engine = GetSimuEngine();
    // Property IDs come from the engine, so without one no property is added.
    if (!engine)
        return;
    AddProperty(std::make_unique<CSimuPropertyString>(engine->GetnerateNewPropertyID(), 1, "位号", CaptionMember()));
    CSimuProperty* state =
        AddProperty(std::make_unique<CSimuPropertyBool>(engine->GetnerateNewPropertyID(), 2, "开关", &m_state));
    state->SetDataItemType(ITEM_OPERATED);
}

void CSimuSwitch::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << static_cast<BYTE>(m_state ? 1 : 0);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    BYTE state = 0;
    ar >> version >> state;
    // Any nonzero byte loads as on.
    m_state = state != 0;
    LoadPropertiesAndBindToData(ar);
}

void CSimuSwitch::DoConfigure()
{
    if (CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed())
        dialogs->EditProperties(*this, nullptr);
}

CSimuSwitch& CSimuSwitch::CopyParameters(CSimuSwitch& other)
{
    // Only the caption is taken, so "开关" gives "开关新的复制"; m_state is not touched here.
    SetCaption(other.GetCaption() + "新的复制");
    return *this;
}

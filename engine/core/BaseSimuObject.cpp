/*
 * Keeps a model object's identity, properties and fault index, and archives the identity and
 * properties. A new object goes through Create, which builds the properties and then registers
 * them; a loaded one goes through LoadPropertiesAndBindToData, which builds the same defaults,
 * overlays the stored descriptions by bind index and registers after the last record. Both paths
 * build through CreateDefaultProperty, so a derived class overrides that to supply its own. Calls
 * to the engine are skipped while none is published.
 */
#include "engine/core/BaseSimuObject.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CBaseSimuObject, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Temperatures once stored with the pressure unit by mistake.
void RepairTemperatureUnit(CSimuProperty& stored)
{
    // Both name and unit must match, so a temperature in another unit or a real pressure in Pa
    // passes unchanged.
    const CString& name = stored.GetName();
    if ((name == "初始温度" || name == "设计温度") && stored.GetUnitString() == "Pa")
        stored.SetUnitString("℃");
}

} // namespace

CBaseSimuObject::CBaseSimuObject(DWORD id) : m_id(id) {}

CBaseSimuObject::CBaseSimuObject(DWORD id, CString caption) : m_id(id), m_caption(std::move(caption)) {}

CBaseSimuObject::~CBaseSimuObject() = default;

void CBaseSimuObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_id << m_caption << static_cast<BYTE>(m_enabled ? 1 : 0);
        return;
    }
    std::int32_t version = 0;
    BYTE enabled = 1;
    ar >> version >> m_id >> m_caption >> enabled;
    m_enabled = enabled != 0;
    // The read replaced m_id, so the engine's index by ID could still find this object under its
    // old number.
    if (CBaseQuorvel* engine = GetSimuEngine())
        engine->OnObjectRenumbered();
}

void CBaseSimuObject::SetID(DWORD id)
{
    m_id = id;
    if (CBaseQuorvel* engine = GetSimuEngine())
        engine->OnObjectRenumbered();
}

CString CBaseSimuObject::GetCaption()
{
    return m_caption;
}

bool CBaseSimuObject::DoInitialize()
{
    return true;
}

void CBaseSimuObject::DoCalVolumeFlow(double) {}

void CBaseSimuObject::DoConfigure() {}

void CBaseSimuObject::Create()
{
    CreateDefaultProperty();
    RegisterAllProperties();
}

bool CBaseSimuObject::Enabled()
{
    return m_enabled;
}

CString CBaseSimuObject::GetFaultDesByIndex(int)
{
    return {};
}

std::vector<CString> CBaseSimuObject::GetAllFaultDesList()
{
    return {};
}

void CBaseSimuObject::SetFaultIndex(int index)
{
    m_faultIndex = index;
    // Only -1 goes down to the children; an index of 2 marks this object alone and leaves their
    // faults as they were.
    if (index == -1) {
        for (CBaseSimuObject* child : m_children)
            child->SetFaultIndex(-1);
    }
}

void CBaseSimuObject::CreateDefaultProperty() {}

CSimuProperty* CBaseSimuObject::GetPropertyByIndex(std::size_t n) const
{
    return n < m_properties.size() ? m_properties[n].get() : nullptr;
}

std::vector<CSimuProperty*> CBaseSimuObject::GetPropertySet() const
{
    std::vector<CSimuProperty*> set;
    set.reserve(m_properties.size());
    for (const auto& property : m_properties)
        set.push_back(property.get());
    return set;
}

CSimuProperty* CBaseSimuObject::AddProperty(std::unique_ptr<CSimuProperty> property)
{
    property->SetOwner(this);
    m_properties.push_back(std::move(property));
    // The vector holds pointers, so this address stays valid when later additions make it grow.
    return m_properties.back().get();
}

CSimuProperty* CBaseSimuObject::AddProperty(std::unique_ptr<CSimuProperty> property, const char* unit, bool readOnly)
{
    property->SetUnitString(unit);
    property->SetReadOnly(readOnly);
    return AddProperty(std::move(property));
}

CSimuProperty* CBaseSimuObject::GetBindDataProperty(UINT bindIndex) const
{
    for (const auto& property : m_properties) {
        if (property->GetBindDataID() == bindIndex)
            return property.get();
    }
    return nullptr;
}

void CBaseSimuObject::RegisterAllProperties()
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    for (const auto& property : m_properties)
        engine->RegisterProperty(property.get());
}

void CBaseSimuObject::SaveAllProperties(CArchive& ar)
{
    ar << static_cast<std::int32_t>(m_properties.size());
    for (const auto& property : m_properties) {
        ar << static_cast<const CObject*>(property.get());
        property->SaveExtraData(ar);
    }
}

void CBaseSimuObject::LoadPropertiesAndBindToData(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    CreateDefaultProperty();
    if (count == 0)
        return;
    ar.CheckCount(count, CSimuProperty::kMinRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<CSimuProperty> stored(ReadNewObject<CSimuProperty>(ar));
        if (!stored)
            throw CArchiveException(CArchiveException::badClass, "a stored property is missing");
        // Has to run before TakeDescriptionFrom, or the target would take over the wrong unit.
        RepairTemperatureUnit(*stored);
        // Matching by bind index rather than position lets stored order differ from build order; a
        // property without a record keeps its defaults.
        CSimuProperty* target = GetBindDataProperty(stored->GetBindDataID());
        if (target)
            target->TakeDescriptionFrom(*stored);
        // The extra data after a property follows the stored class; a record
        // without a matching target is read into the stored copy and dropped.
        if (target && target->GetRuntimeClass() == stored->GetRuntimeClass())
            target->LoadExtraData(ar);
        else
            stored->LoadExtraData(ar);
    }
    // Registered only now because the map is keyed by ID and the stored descriptions have just
    // replaced the IDs issued by CreateDefaultProperty.
    RegisterAllProperties();
}

/*
 * Implements what all bound properties share: description, identity, caption and the filter on
 * writers. Values are left to the subclasses, which call Serialize first and then add their
 * trailer. The ID is also the key in the engine's property map, so changes to it go through SetID,
 * except in Serialize, which reads it straight into the member.
 */
#include "engine/core/SimuProperty.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuEngine.h"
#include "platform/afx/Archive.h"
#include "processdata/ControlType.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuProperty, CProcessDataItem, VERSIONABLE_SCHEMA | 0)

CSimuProperty::CSimuProperty(DWORD id, UINT bindIndex, CString name)
    : m_id(id), m_bindIndex(bindIndex), m_name(std::move(name))
{
}

CSimuProperty::~CSimuProperty()
{
    // Without an engine there is no map to leave.
    if (CBaseQuorvel* engine = GetSimuEngine())
        engine->DeRegisterProperty(this);
}

void CSimuProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_id << m_bindIndex << m_name << m_unit
           << static_cast<BYTE>(m_readOnly ? 1 : 0) << m_upLimit << m_lowLimit
           << static_cast<std::int32_t>(m_controlType) << static_cast<std::int32_t>(m_itemType);
        return;
    }
    std::int32_t version = 0;
    BYTE readOnly = 0;
    std::int32_t controlType = 0;
    std::int32_t itemType = 0;
    // Mirrors the order and widths of the storing branch; the version is consumed but selects
    // nothing.
    ar >> version >> m_id >> m_bindIndex >> m_name >> m_unit >> readOnly >> m_upLimit >> m_lowLimit
        >> controlType >> itemType;
    m_readOnly = readOnly != 0;
    m_controlType = controlType;
    // The ignition switch is always an operated item, whatever was stored.
    m_itemType = m_name == "点火开关" ? ITEM_OPERATED : itemType;
}

void CSimuProperty::SetID(DWORD id)
{
    CBaseQuorvel* engine = GetSimuEngine();
    // Compares the pointer, not just the ID: an unregistered property may carry the same ID as a
    // registered one and must not disturb that entry.
    const bool registered = engine && engine->GetPropertyByID(m_id) == this;
    if (registered)
        engine->DeRegisterProperty(this);
    // Changed between the two calls, so the property leaves the map under its old ID and enters
    // under the new one.
    m_id = id;
    if (registered)
        engine->RegisterProperty(this);
}

void CSimuProperty::SerializeTrailer(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        return;
    }
    // Has to be read although unused, or the next field would start four bytes early.
    std::int32_t ignored = 0;
    ar >> ignored;
}

// Builds up by recursion: the set's caption already begins with its owner's, so the owner is not
// added again.
CString CSimuProperty::GetCaption()
{
    // A measure point is named by its set, so the same point of two
    // columns, or of one column's temperature and level, reads apart:
    // "精馏塔-液位-01section Bottom".
    if (m_parentSet)
        return m_parentSet->GetCaption() + "-" + m_name;
    if (!m_owner)
        return m_name;
    return m_owner->GetCaption() + "-" + m_name;
}

CString CSimuProperty::GetUnitString()
{
    return m_unit;
}

void CSimuProperty::SetDataByType(double value, int writerCode)
{
    // A write with another code is dropped without a report: at the initial control type 1, a
    // write with code 2 leaves the value as it was.
    if (writerCode == m_controlType)
        SetData(value);
}

bool CSimuProperty::hasChildProperty()
{
    return false;
}

std::vector<CSimuProperty*> CSimuProperty::GetChildPropertySet()
{
    return {};
}

void CSimuProperty::SaveExtraData(CArchive&) {}

void CSimuProperty::LoadExtraData(CArchive&) {}

// Owner, parent set and bind index are not taken over, so the property keeps its place in the
// model.
void CSimuProperty::TakeDescriptionFrom(const CSimuProperty& stored)
{
    m_readOnly = stored.m_readOnly;
    // Not a plain assignment, so that a registered property's map entry moves along with the ID.
    SetID(stored.m_id);
    m_name = stored.m_name;
    m_unit = stored.m_unit;
    m_lowLimit = stored.m_lowLimit;
    m_upLimit = stored.m_upLimit;
    m_itemType = stored.m_itemType;
    m_controlType = stored.m_controlType;
}

/*
 * Gathers child properties and stores them within its own Serialize, after the base data and the
 * trailer, so a loaded group returns with its children.
 */
#include "engine/core/SimuPropertyGroup.h"

IMPLEMENT_SERIAL(CSimuPropertyGroup, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyGroup::CSimuPropertyGroup(DWORD id, UINT bindIndex, CString name)
    : CSimuProperty(id, bindIndex, std::move(name))
{
}

void CSimuPropertyGroup::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
    if (ar.IsStoring()) {
        WriteChildProperties(ar, m_children);
        return;
    }
    // Loading follows the order of storing: base data, trailer, then the children led by their
    // count; another order would misread the archive.
    const std::int32_t count = ReadChildPropertyCount(ar);
    for (std::int32_t i = 0; i < count; ++i)
        m_children.Append(ReadChildProperty<CSimuProperty>(ar));
}

bool CSimuPropertyGroup::hasChildProperty()
{
    return !m_children.IsEmpty();
}

std::vector<CSimuProperty*> CSimuPropertyGroup::GetChildPropertySet()
{
    return m_children.AsProperties();
}

CSimuProperty* CSimuPropertyGroup::AddChildProperty(std::unique_ptr<CSimuProperty> child)
{
    return m_children.Append(std::move(child));
}

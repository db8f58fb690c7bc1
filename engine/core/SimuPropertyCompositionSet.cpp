/*
 * Shows chosen compositions of an owner as children, found in the owner's map by the child's name.
 * m_bound mirrors the children by name, so the two are filled and cleared together.
 */
#include "engine/core/SimuPropertyCompositionSet.h"

IMPLEMENT_SERIAL(CSimuPropertyCompositionSet, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyCompositionSet::CSimuPropertyCompositionSet(DWORD id, UINT bindIndex, CString name,
                                                         SimuNamedCompositions* ownerCompositions)
    : CSimuProperty(id, bindIndex, std::move(name)), m_ownerCompositions(ownerCompositions)
{
}

void CSimuPropertyCompositionSet::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

bool CSimuPropertyCompositionSet::hasChildProperty()
{
    return !m_children.IsEmpty();
}

std::vector<CSimuProperty*> CSimuPropertyCompositionSet::GetChildPropertySet()
{
    return m_children.AsProperties();
}

CSimuPropertyComposition* CSimuPropertyCompositionSet::AddCompositionProperty(
    std::unique_ptr<CSimuPropertyComposition> child)
{
    if (!m_ownerCompositions)
        return nullptr;
    const auto it = m_ownerCompositions->find(child->GetName());
    if (it == m_ownerCompositions->end() || !it->second)
        return nullptr;
    MaterialSet* ownerComposition = it->second;
    // Copied only from a different set; a child already on the owner's set, or on none, leaves the
    // owner's fractions alone.
    if (const MaterialSet* given = child->GetMaterialSet(); given && given != ownerComposition)
        *ownerComposition = *given;
    // Done after the copy, so the child's own children are matched against the final entries.
    child->BindToMaterialSet(ownerComposition);
    m_bound[child->GetName()] = ownerComposition;
    return m_children.Append(std::move(child));
}

void CSimuPropertyCompositionSet::ClearChildProperties()
{
    m_children.Clear();
    m_bound.clear();
}

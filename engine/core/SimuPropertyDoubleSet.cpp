/*
 * Shows chosen entries of an owner's name-to-double map as children that point at the owner's
 * doubles. A child enters through AddDoubleProperty, which overwrites the owner's value, or
 * through ExposeOwnerValue, which keeps it; loading uses the second. m_bound mirrors the children
 * by name. The children hold raw pointers, so RebindChildProperties must run after the owner
 * replaces its doubles.
 */
#include "engine/core/SimuPropertyDoubleSet.h"

IMPLEMENT_SERIAL(CSimuPropertyDoubleSet, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyDoubleSet::CSimuPropertyDoubleSet(DWORD id, UINT bindIndex, CString name,
                                               SimuNamedDoubles* ownerValues)
    : CSimuProperty(id, bindIndex, std::move(name)), m_ownerValues(ownerValues)
{
}

void CSimuPropertyDoubleSet::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

bool CSimuPropertyDoubleSet::hasChildProperty()
{
    return !m_children.IsEmpty();
}

std::vector<CSimuProperty*> CSimuPropertyDoubleSet::GetChildPropertySet()
{
    return m_children.AsProperties();
}

double* CSimuPropertyDoubleSet::FindOwnerValue(const CString& name) const
{
    if (!m_ownerValues)
        return nullptr;
    const auto it = m_ownerValues->find(name);
    // A name mapped to a null pointer also gives null, so callers treat it like a missing name.
    return it == m_ownerValues->end() ? nullptr : it->second;
}

CSimuPropertyDouble* CSimuPropertyDoubleSet::AddDoubleProperty(std::unique_ptr<CSimuPropertyDouble> child)
{
    double* ownerValue = FindOwnerValue(child->GetName());
    if (!ownerValue)
        return nullptr;
    *ownerValue = child->GetData();
    // The value goes in before binding, because a bound child's GetData reads the owner's entry: a
    // child of 5 over an entry of 2 leaves 5 in both.
    return ExposeOwnerValue(std::move(child));
}

CSimuPropertyDouble* CSimuPropertyDoubleSet::ExposeOwnerValue(std::unique_ptr<CSimuPropertyDouble> child)
{
    double* ownerValue = FindOwnerValue(child->GetName());
    if (!ownerValue)
        return nullptr;
    child->BindTo(ownerValue);
    child->SetParentSet(this);
    m_bound[child->GetName()] = ownerValue;
    return m_children.Append(std::move(child));
}

void CSimuPropertyDoubleSet::ClearChildProperties()
{
    m_children.Clear();
    m_bound.clear();
}

void CSimuPropertyDoubleSet::RebindChildProperties()
{
    // Emptied first and refilled by the children that survive, so names that are gone do not
    // linger.
    m_bound.clear();
    m_children.RemoveIf([this](CSimuPropertyDouble& child) {
        double* ownerValue = FindOwnerValue(child.GetName());
        if (ownerValue == nullptr)
            return true;
        child.BindTo(ownerValue);
        m_bound[child.GetName()] = ownerValue;
        return false;
    });
}

void CSimuPropertyDoubleSet::SaveExtraData(CArchive& ar)
{
    WriteChildProperties(ar, m_children);
}

void CSimuPropertyDoubleSet::LoadExtraData(CArchive& ar)
{
    // The model keeps its own values.
    ReadBoundChildProperties<CSimuPropertyDouble>(
        ar, [this](std::unique_ptr<CSimuPropertyDouble> child) { return ExposeOwnerValue(std::move(child)); });
}

/*
 * Presents a material set as percent children, each bound to its material's fraction inside the
 * set. Children are matched to entries by material ID. AddMaterialProperty writes a child's value
 * into the set, while BindToMaterialSet, SyncWithMaterialSet and LoadExtraData keep the set's
 * fractions and fit the children to them. The set is held by plain pointer and is not owned, so it
 * must stay alive while the property is bound to it.
 */
#include "engine/core/SimuPropertyComposition.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/thermo/SimuMaterial.h"

IMPLEMENT_SERIAL(CSimuPropertyComposition, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyComposition::CSimuPropertyComposition(DWORD id, UINT bindIndex, CString name, MaterialSet* composition)
    : CSimuProperty(id, bindIndex, std::move(name)), m_composition(composition)
{
}

void CSimuPropertyComposition::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

CSimuMaterial* CSimuPropertyComposition::GetBindMaterial(UINT materialId) const
{
    CBaseQuorvel* engine = GetSimuEngine();
    return engine ? engine->GetSimuMaterial(materialId) : nullptr;
}

MaterialSet::value_type* CSimuPropertyComposition::FindEntry(UINT materialId) const
{
    if (!m_composition)
        return nullptr;
    for (auto& entry : *m_composition) {
        // A child knows its material only by ID, so the search compares IDs, not the pointer that
        // keys the set.
        if (entry.first->GetID() == materialId)
            return &entry;
    }
    return nullptr;
}

double CSimuPropertyComposition::GetCompositionData(int materialId, int)
{
    const MaterialSet::value_type* entry = FindEntry(static_cast<UINT>(materialId));
    return entry ? entry->second : 0.0;
}

bool CSimuPropertyComposition::hasChildProperty()
{
    return !m_children.IsEmpty();
}

std::vector<CSimuProperty*> CSimuPropertyComposition::GetChildPropertySet()
{
    return m_children.AsProperties();
}

std::size_t CSimuPropertyComposition::GetMaterialCount() const
{
    return m_composition ? m_composition->size() : 0;
}

CSimuPropertyPercent* CSimuPropertyComposition::GetMaterialProperty(UINT materialId) const
{
    return m_children.FindByBindIndex(materialId);
}

CSimuPropertyPercent* CSimuPropertyComposition::Adopt(std::unique_ptr<CSimuPropertyPercent> child)
{
    child->SetOwner(GetOwner());
    return m_children.Append(std::move(child));
}

CSimuPropertyPercent* CSimuPropertyComposition::AddMaterialProperty(std::unique_ptr<CSimuPropertyPercent> child)
{
    CSimuMaterial* material = GetBindMaterial(child->GetBindDataID());
    // Checked before the set is touched, so a refused child leaves no new entry behind.
    if (!m_composition || !material)
        return nullptr;
    double& entry = (*m_composition)[material];
    // Read before the child is bound: a child showing 25 gives the entry 0.25, and BindTo then
    // points the child at that entry.
    entry = child->GetData() / 100.0;
    child->BindTo(&entry);
    return Adopt(std::move(child));
}

void CSimuPropertyComposition::BindToMaterialSet(MaterialSet* composition)
{
    // Set first, because FindEntry below searches the new set; with a null set it finds nothing
    // and each child is dropped.
    m_composition = composition;
    m_children.RemoveIf([this](CSimuPropertyPercent& child) {
        MaterialSet::value_type* entry = FindEntry(child.GetBindDataID());
        child.BindTo(entry ? &entry->second : nullptr);
        return entry == nullptr;
    });
}

void CSimuPropertyComposition::SyncWithMaterialSet(MaterialSet* composition)
{
    BindToMaterialSet(composition);
    if (!m_composition)
        return;
    CBaseQuorvel* engine = GetSimuEngine();
    // Taken by reference, so &fraction is the address inside the set. With children for materials
    // 1 and 2 and a set of 2 and 3, the call above drops 1 and rebinds 2, and this loop adds 3.
    for (auto& [material, fraction] : *m_composition) {
        if (GetMaterialProperty(material->GetID()) || !engine)
            continue;
        auto child = std::make_unique<CSimuPropertyPercent>(engine->GetnerateNewPropertyID(), material->GetID(),
                                                            material->GetCaption(), &fraction);
        child->SetReadOnly(isReadOnly());
        engine->RegisterProperty(Adopt(std::move(child)));
    }
}

void CSimuPropertyComposition::RegisterPropertyCompostion()
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    for (const auto& child : m_children)
        engine->RegisterProperty(child.get());
}

void CSimuPropertyComposition::ClearConcentrationProperties()
{
    m_children.Clear();
}

void CSimuPropertyComposition::SaveExtraData(CArchive& ar)
{
    WriteChildProperties(ar, m_children);
}

void CSimuPropertyComposition::LoadExtraData(CArchive& ar)
{
    ReadBoundChildProperties<CSimuPropertyPercent>(ar, [this](std::unique_ptr<CSimuPropertyPercent> child) {
        MaterialSet::value_type* entry = FindEntry(child->GetBindDataID());
        // The null returned here refuses the stored child; with no set bound this happens to each
        // one.
        if (!entry)
            return static_cast<CSimuPropertyPercent*>(nullptr);
        // Bound before anything is written: the model keeps its own fraction.
        child->BindTo(&entry->second);
        // The stored caption gives way to the material's present one.
        child->SetName(entry->first->GetCaption());
        return Adopt(std::move(child));
    });
}

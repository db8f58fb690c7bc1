/*
 * Presents a phase list as one composition child per phase, whose bind index is the phase number.
 * SyncWithPhaseList fits these children to a list and lets each one fit its own percent children
 * to the phase's composition. Saving writes each composition child followed by its extra data, and
 * loading reads them back in that order and binds them to the present list. The list is held by
 * plain pointer and not owned.
 */
#include "engine/core/SimuPropertyListComposition.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"

IMPLEMENT_SERIAL(CSimuPropertyListComposition, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyListComposition::CSimuPropertyListComposition(DWORD id, UINT bindIndex, CString name,
                                                           MixPMaterialSet* phases)
    : CSimuProperty(id, bindIndex, std::move(name)), m_phases(phases)
{
}

CSimuPropertyListComposition::~CSimuPropertyListComposition() = default;

void CSimuPropertyListComposition::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

MaterialSet* CSimuPropertyListComposition::GetPhaseMaterialSet(int phase) const
{
    if (!m_phases)
        return nullptr;
    // The first entry with that phase wins; its composition may be null, which callers treat as an
    // absent phase.
    for (const PhaseMaterialSet& entry : *m_phases) {
        if (entry.phase == phase)
            return entry.composition;
    }
    return nullptr;
}

double CSimuPropertyListComposition::GetCompositionData(int materialId, int phase)
{
    const MaterialSet* composition = GetPhaseMaterialSet(phase);
    if (!composition)
        return 0.0;
    for (const auto& [material, fraction] : *composition) {
        if (material->GetID() == static_cast<DWORD>(materialId))
            return fraction;
    }
    return 0.0;
}

bool CSimuPropertyListComposition::hasChildProperty()
{
    return !m_children.IsEmpty();
}

std::vector<CSimuProperty*> CSimuPropertyListComposition::GetChildPropertySet()
{
    return m_children.AsProperties();
}

std::size_t CSimuPropertyListComposition::GetPhaseCount() const
{
    return m_phases ? m_phases->size() : 0;
}

std::size_t CSimuPropertyListComposition::GetMaterialCount() const
{
    std::size_t count = 0;
    if (m_phases) {
        // A material present in two phases counts twice: 3 liquid and 2 gas entries give 5.
        for (const PhaseMaterialSet& entry : *m_phases)
            count += entry.composition ? entry.composition->size() : 0;
    }
    return count;
}

CSimuPropertyComposition* CSimuPropertyListComposition::AddPhaseMaterialSetProperty(
    std::unique_ptr<CSimuPropertyComposition> child)
{
    child->SetOwner(GetOwner());
    return static_cast<CSimuPropertyComposition*>(m_children.Append(std::move(child)));
}

CSimuPropertyPercent* CSimuPropertyListComposition::AddMaterialProperty(std::unique_ptr<CSimuPropertyPercent> child,
                                                                        int phase)
{
    MaterialSet* composition = GetPhaseMaterialSet(phase);
    CBaseQuorvel* engine = GetSimuEngine();
    CSimuMaterial* material = engine ? engine->GetSimuMaterial(child->GetBindDataID()) : nullptr;
    // Without the phase or the material, the child keeps the binding it came with and is still
    // appended below.
    if (composition && material) {
        double& entry = (*composition)[material];
        // Read before the child is bound to the entry: a child showing 40 stores 0.4.
        entry = child->GetData() / 100.0;
        child->BindTo(&entry);
    }
    child->SetOwner(GetOwner());
    return static_cast<CSimuPropertyPercent*>(m_children.Append(std::move(child)));
}

CSimuPropertyComposition* CSimuPropertyListComposition::GetChildProperty(int phase) const
{
    for (const auto& child : m_children) {
        // The kind is checked as well, because AddMaterialProperty puts percent children in the
        // same list and their bind index is a material ID, which may equal a phase number.
        if (child->GetBindDataID() == static_cast<UINT>(phase) && child->IsKindOf(RUNTIME_CLASS(CSimuPropertyComposition)))
            return static_cast<CSimuPropertyComposition*>(child.get());
    }
    return nullptr;
}

void CSimuPropertyListComposition::SyncWithPhaseList(MixPMaterialSet* phases)
{
    // Stored first, since GetPhaseMaterialSet below looks in m_phases; a null list makes each
    // phase absent.
    m_phases = phases;
    for (int phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID}) {
        if (GetChildProperty(phase) && !GetPhaseMaterialSet(phase))
            RemovePhaseCompositionProperties(phase);
    }
    CBaseQuorvel* engine = GetSimuEngine();
    if (!m_phases || !engine)
        return;
    for (const PhaseMaterialSet& entry : *m_phases) {
        if (!entry.composition)
            continue;
        CSimuPropertyComposition* child = GetChildProperty(entry.phase);
        if (!child) {
            auto made = std::make_unique<CSimuPropertyComposition>(
                engine->GetnerateNewPropertyID(), static_cast<UINT>(entry.phase),
                GetPhaseName(static_cast<MaterialPhaseState>(entry.phase)), entry.composition);
            // Set before the sync below, which hands the child's own flag on to the percent
            // children it makes.
            made->SetReadOnly(isReadOnly());
            child = AddPhaseMaterialSetProperty(std::move(made));
            engine->RegisterProperty(child);
        }
        // Needed for old and new children alike: a new one has no percent children yet, and an old
        // one may still point at another set. With liquid and solid children and a list of liquid
        // and gas, solid is dropped above, gas is made and liquid is rebound.
        child->SyncWithMaterialSet(entry.composition);
    }
}

void CSimuPropertyListComposition::RemovePhaseCompositionProperties(int phase)
{
    m_children.RemoveIf([phase](const CSimuProperty& child) { return child.GetBindDataID() == static_cast<UINT>(phase); });
}

void CSimuPropertyListComposition::ClearListCompositionProperties()
{
    m_children.Clear();
}

void CSimuPropertyListComposition::SaveExtraData(CArchive& ar)
{
    std::vector<CSimuPropertyComposition*> phases;
    for (const auto& child : m_children) {
        if (child->IsKindOf(RUNTIME_CLASS(CSimuPropertyComposition)))
            phases.push_back(static_cast<CSimuPropertyComposition*>(child.get()));
    }
    // Counts the composition children, not m_children: percent children added directly are not
    // written, and the loader reads exactly this many records.
    ar << static_cast<std::int32_t>(phases.size());
    for (CSimuPropertyComposition* phase : phases) {
        // The cast selects CArchive's object insertion, which records the class along with the
        // object so that loading can create it again.
        ar << static_cast<const CObject*>(phase);
        phase->SaveExtraData(ar);
    }
}

void CSimuPropertyListComposition::LoadExtraData(CArchive& ar)
{
    const std::int32_t count = ReadChildPropertyCount(ar);
    for (std::int32_t i = 0; i < count; ++i) {
        auto child = ReadChildProperty<CSimuPropertyComposition>(ar);
        // The phase's composition, or none: then the child's own children
        // are read and dropped with it.
        child->BindToMaterialSet(GetPhaseMaterialSet(static_cast<int>(child->GetBindDataID())));
        // Its own children take its owner, as they do when made afresh.
        child->SetOwner(GetOwner());
        // Read even when the phase is gone, because this data lies in the archive ahead of the
        // next child.
        child->LoadExtraData(ar);
        // Skipping here destroys the child before it is appended or registered.
        if (!child->GetMaterialSet())
            continue;
        child->RegisterPropertyCompostion();
        CSimuPropertyComposition* added = AddPhaseMaterialSetProperty(std::move(child));
        if (CBaseQuorvel* engine = GetSimuEngine())
            engine->RegisterProperty(added);
    }
}

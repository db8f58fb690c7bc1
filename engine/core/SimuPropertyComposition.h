#pragma once

// A property over a composition (material -> mole fraction). It shows one
// percent child per material, bound to that material's entry of the set, so
// each fraction is a data item of its own. Its own value is empty; modules
// read one material's fraction with GetCompositionData.

#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyChildList.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/thermo/MaterialSet.h"

class CSimuMaterial;

class CSimuPropertyComposition : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyComposition)

public:
    CSimuPropertyComposition() = default;
    CSimuPropertyComposition(DWORD id, UINT bindIndex, CString name, MaterialSet* composition);

    void Serialize(CArchive& ar) override;

    // The fraction of that material in the bound set (the phase is not
    // used); 0 when unbound or absent.
    double GetCompositionData(int materialId, int phase) override;
    bool hasChildProperty() override;
    std::vector<CSimuProperty*> GetChildPropertySet() override;
    void SaveExtraData(CArchive& ar) override;
    // Stored children whose material the bound set no longer holds are
    // dropped; the others bind to the set's entries and are registered.
    void LoadExtraData(CArchive& ar) override;

    MaterialSet* GetMaterialSet() const { return m_composition; }
    // Binds to another set; each child follows its material into it, and the
    // children of materials the set lacks are dropped.
    void BindToMaterialSet(MaterialSet* composition);

    // The child's material is the bank's material whose ID is the child's
    // bind index: the set's entry for it takes the child's value / 100 (the
    // entry is made when missing) and the child is bound to it. Null (the
    // child is dropped) when unbound or the bank lacks the material.
    CSimuPropertyPercent* AddMaterialProperty(std::unique_ptr<CSimuPropertyPercent> child);
    // Gives the property one child per material of the set (new children get
    // new IDs, this property's read-only flag and are registered) and drops
    // the children of materials the set lacks; the set's values stay.
    void SyncWithMaterialSet(MaterialSet* composition);

    // The child for that material, null when none.
    CSimuPropertyPercent* GetMaterialProperty(UINT materialId) const;
    CSimuMaterial* GetBindMaterial(UINT materialId) const;
    std::size_t GetMaterialCount() const;

    // Enters every child in the engine's property map.
    void RegisterPropertyCompostion();
    // Deletes every child (they leave the engine's property map); the set
    // keeps its entries.
    void ClearConcentrationProperties();

private:
    // The bound set's entry for that material, null when absent.
    MaterialSet::value_type* FindEntry(UINT materialId) const;
    // Appends a child already bound to its entry, writing nothing.
    CSimuPropertyPercent* Adopt(std::unique_ptr<CSimuPropertyPercent> child);

    MaterialSet* m_composition = nullptr;
    CSimuPropertyChildList<CSimuPropertyPercent> m_children;
};

#pragma once

// A property over a mixed-phase composition (a phase list). It shows one
// composition child per phase present, each with its percent children.
// Modules read one material's fraction in one phase with GetCompositionData.

#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyChildList.h"
#include "engine/thermo/MaterialSet.h"

class CSimuPropertyComposition;
class CSimuPropertyPercent;

class CSimuPropertyListComposition : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyListComposition)

public:
    CSimuPropertyListComposition() = default;
    CSimuPropertyListComposition(DWORD id, UINT bindIndex, CString name, MixPMaterialSet* phases);
    ~CSimuPropertyListComposition() override;

    void Serialize(CArchive& ar) override;

    // The fraction of that material in that phase's entry; 0 when unbound or
    // the phase or material is absent.
    double GetCompositionData(int materialId, int phase) override;
    bool hasChildProperty() override;
    std::vector<CSimuProperty*> GetChildPropertySet() override;
    void SaveExtraData(CArchive& ar) override;
    // Stored phase children whose phase the list no longer holds are read
    // with their children and dropped.
    void LoadExtraData(CArchive& ar) override;

    MixPMaterialSet* GetMixPMaterialSet() const { return m_phases; }
    void BindToMixPMaterialSet(MixPMaterialSet* phases) { m_phases = phases; }

    CSimuPropertyComposition* AddPhaseMaterialSetProperty(std::unique_ptr<CSimuPropertyComposition> child);
    // When the list has that phase, its entry for the child's material takes
    // the child's value / 100 and the child is bound to it; the child is
    // appended in either case.
    CSimuPropertyPercent* AddMaterialProperty(std::unique_ptr<CSimuPropertyPercent> child, int phase);

    // Brings the children in step with a phase list (the contents holder's
    // DoRegisterMixPCompostion): drops the children of phases the list no
    // longer has, and gives every listed phase a composition child with one
    // percent child per material (new ones get new IDs and are registered).
    void SyncWithPhaseList(MixPMaterialSet* phases);

    // The composition child of that phase, null when none.
    CSimuPropertyComposition* GetChildProperty(int phase) const;
    // The list's composition of that phase, null when absent.
    MaterialSet* GetPhaseMaterialSet(int phase) const;
    std::size_t GetPhaseCount() const;
    // The sum of the sizes of all phase compositions.
    std::size_t GetMaterialCount() const;

    // Deletes the children of that phase (they leave the engine's map).
    void RemovePhaseCompositionProperties(int phase);
    // Deletes every child (they leave the engine's map).
    void ClearListCompositionProperties();

private:
    CSimuPropertyChildList<CSimuProperty> m_children;
    MixPMaterialSet* m_phases = nullptr;
};

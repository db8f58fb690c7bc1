#pragma once

// The engine's component bank: every component that compositions,
// reactions and models may use, owned here and kept in ascending material ID.

#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/ThermoDialogService.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <map>
#include <memory>

class CSimuMaterial;

class CSimuMaterialBank : public CObject {
    DECLARE_SERIAL(CSimuMaterialBank)

public:
    CSimuMaterialBank();
    ~CSimuMaterialBank() override;
    CSimuMaterialBank(const CSimuMaterialBank&) = delete;
    CSimuMaterialBank& operator=(const CSimuMaterialBank&) = delete;

    // int32 version 4, int32 next ID, int32 count, the component records.
    // An older bank is completed with the components introduced since.
    void Serialize(CArchive& ar) override;

    // The built-in components 1 to 23 with their default Henry sets.
    virtual void CreateDefaultMaterials();

    // Opens the bank editor on working copies; confirmed edits are merged.
    void DoConfigure();
    // Merges every non-null component of the map in ascending ID; nothing is
    // ever removed.
    void ApplyMaterialMap(const MaterialWorkingMap& edited);
    // The bank component with the edited one's ID takes its values; a new
    // component is added when the bank has none with that ID.
    void MergeMaterial(CSimuMaterial& edited);

    // First component in ascending ID whose name equals the text exactly.
    CSimuMaterial* GetMaterialByName(const CString& name) const;
    // Null when the bank has no such ID; a lookup never adds an entry.
    CSimuMaterial* GetMaterialByID(UINT materialID) const;
    const std::map<UINT, std::unique_ptr<CSimuMaterial>>& GetMaterials() const { return m_materials; }
    int GetMaterialCount() const { return static_cast<int>(m_materials.size()); }
    bool IsEmpty() const { return m_materials.empty(); }

    // The highest material ID issued so far.
    int GetNextID() const { return m_nextID; }
    // Issues the ID of a component the editor adds: advances the counter at
    // once, past any ID already in use.
    UINT IssueNewMaterialID();

private:
    void CreateDefaultHenrySets();
    void AddCopperComponents();
    // Stores the component under its own ID, replacing one with that ID.
    void PutMaterial(std::unique_ptr<CSimuMaterial> material);
    void AppendBuiltInMaterial(UINT materialID);
    UINT GetHighestMaterialID() const;
    void Store(CArchive& ar);
    void Load(CArchive& ar);

    std::map<UINT, std::unique_ptr<CSimuMaterial>> m_materials;
    int m_nextID = 0;
    // Template for the built-in components' Henry functors.
    std::map<UINT, HenryCoefficientMap> m_defaultHenrySets;
};

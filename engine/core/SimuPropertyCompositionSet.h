#pragma once

// A property over a named set of compositions of its owner (name ->
// MaterialSet*). It shows the entries chosen so far as composition children,
// each bound by its caption to the owner's composition of that name. Its
// children are not stored.

#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyChildList.h"
#include "engine/core/SimuPropertyComposition.h"

#include <map>

using SimuNamedCompositions = std::map<CString, MaterialSet*>;

class CSimuPropertyCompositionSet : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyCompositionSet)

public:
    CSimuPropertyCompositionSet() = default;
    CSimuPropertyCompositionSet(DWORD id, UINT bindIndex, CString name, SimuNamedCompositions* ownerCompositions);

    void Serialize(CArchive& ar) override;

    bool hasChildProperty() override;
    std::vector<CSimuProperty*> GetChildPropertySet() override;

    // The owner's composition named by the child's caption takes the child's
    // composition, and the child is bound to it. Null (the child is dropped)
    // when the owner has no composition of that name.
    CSimuPropertyComposition* AddCompositionProperty(std::unique_ptr<CSimuPropertyComposition> child);
    // Deletes every child (they leave the engine's property map); the owner's
    // compositions stay.
    void ClearChildProperties();
    const SimuNamedCompositions& GetBoundCompositions() const { return m_bound; }
    // Every composition the owner offers, null when unbound.
    const SimuNamedCompositions* GetOwnerCompositions() const { return m_ownerCompositions; }

private:
    SimuNamedCompositions* m_ownerCompositions = nullptr;
    SimuNamedCompositions m_bound;
    CSimuPropertyChildList<CSimuPropertyComposition> m_children;
};

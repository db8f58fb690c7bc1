#pragma once

// A property over a named set of doubles of its owner (name -> double*). It
// shows the entries chosen so far as double children, each bound by its
// caption to the owner's entry of that name.

#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyChildList.h"
#include "engine/core/SimuPropertyDouble.h"

#include <map>

using SimuNamedDoubles = std::map<CString, double*>;

class CSimuPropertyDoubleSet : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyDoubleSet)

public:
    CSimuPropertyDoubleSet() = default;
    CSimuPropertyDoubleSet(DWORD id, UINT bindIndex, CString name, SimuNamedDoubles* ownerValues);

    void Serialize(CArchive& ar) override;

    bool hasChildProperty() override;
    std::vector<CSimuProperty*> GetChildPropertySet() override;
    void SaveExtraData(CArchive& ar) override;
    // Stored children whose caption the owner no longer has are dropped.
    void LoadExtraData(CArchive& ar) override;

    // Writes the child's value into the owner's entry named by the child's
    // caption and binds the child to it. Null (the child is dropped) when the
    // owner has no entry of that name.
    CSimuPropertyDouble* AddDoubleProperty(std::unique_ptr<CSimuPropertyDouble> child);
    // Binds the child to the owner's entry named by its caption and shows
    // it, leaving the owner's value as it is. Null (the child is dropped)
    // when the owner has no entry of that name.
    CSimuPropertyDouble* ExposeOwnerValue(std::unique_ptr<CSimuPropertyDouble> child);
    // Deletes every child (they leave the engine's property map); the owner's
    // values stay.
    void ClearChildProperties();
    // After the owner rebuilt its values: binds every child to the owner's
    // entry of its name again, deleting the children whose name is gone.
    void RebindChildProperties();
    // The names of the entries shown as children.
    const SimuNamedDoubles& GetBoundValues() const { return m_bound; }
    // Every entry the owner offers, null when unbound.
    const SimuNamedDoubles* GetOwnerValues() const { return m_ownerValues; }

private:
    double* FindOwnerValue(const CString& name) const;

    SimuNamedDoubles* m_ownerValues = nullptr;
    SimuNamedDoubles m_bound;
    CSimuPropertyChildList<CSimuPropertyDouble> m_children;
};

#pragma once

// A property that only gathers other properties. Only stored projects name
// it; its record carries its children.

#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyChildList.h"

class CSimuPropertyGroup : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyGroup)

public:
    CSimuPropertyGroup() = default;
    CSimuPropertyGroup(DWORD id, UINT bindIndex, CString name);

    void Serialize(CArchive& ar) override;

    bool hasChildProperty() override;
    std::vector<CSimuProperty*> GetChildPropertySet() override;

    CSimuProperty* AddChildProperty(std::unique_ptr<CSimuProperty> child);

private:
    CSimuPropertyChildList<CSimuProperty> m_children;
};

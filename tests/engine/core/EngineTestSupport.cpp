#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/SimuPropertyDouble.h"
#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CTestSimuObject, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

CTestSimuObject::CTestSimuObject(DWORD id, std::vector<UINT> bindIndexes)
    : CBaseSimuObject(id, "test"), m_bindIndexes(std::move(bindIndexes))
{
}

void CTestSimuObject::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring())
        SaveAllProperties(ar);
    else
        LoadPropertiesAndBindToData(ar);
}

void CTestSimuObject::CreateDefaultProperty()
{
    for (UINT bindIndex : m_bindIndexes) {
        m_values.push_back(0.0);
        CString name;
        name.Format("p%u", bindIndex);
        AddProperty(std::make_unique<CSimuPropertyDouble>(GetSimuEngine()->GetnerateNewPropertyID(), bindIndex,
                                                          name, &m_values.back()));
    }
}

/*
 * Implements the test object and the two-port test device. Both write their base part first and
 * their properties last, and read back in the same order. Loading builds the properties through
 * CreateDefaultProperty before stored records are bound, so a test has to choose the bind indexes
 * with DefineProperties before it loads.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyDouble.h"
#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CTestSimuObject, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CTestDevice, CSimuConnDevice, VERSIONABLE_SCHEMA | 0)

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
        // The property keeps a pointer to the value just added. m_values is a deque because
        // push_back there leaves earlier elements in place; a vector could move them and leave
        // earlier properties pointing at freed memory.
        AddProperty(std::make_unique<CSimuPropertyDouble>(GetSimuEngine()->GetnerateNewPropertyID(), bindIndex,
                                                          name, &m_values.back()));
    }
}

CTestDevice::CTestDevice() : CTestDevice(0) {}

CTestDevice::CTestDevice(DWORD id) : CSimuConnDevice(id)
{
    SetCaption("测试设备");
    Ports()[0] = {0.0, 0.5, 0.0, 1};
    Ports()[1] = {1.0, 0.5, 0.0, -1};
}

void CTestDevice::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{m_form};
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    // Read through a 32-bit local to match the width written above, whatever the size of int.
    std::int32_t form = 0;
    ar >> form;
    m_form = form;
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

void CTestDevice::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddProperty(std::make_unique<CSimuPropertyComposition>(GetSimuEngine()->GetnerateNewPropertyID(),
                                                           kCompositionBindIndex, "组成", &m_liquidSet));
}

void CTestDevice::CreateDefaultComponent()
{
    for (const auto& [index, port] : GetPortTable()) {
        CSimuConnPoint* point = CreateConnPoint();
        point->SetXYZPosition(port.x, port.y, port.z);
        point->SetStreamDirection(port.direction);
    }
}

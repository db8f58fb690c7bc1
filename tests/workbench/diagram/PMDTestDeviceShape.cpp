/*
 * Draws the box, has its engine object initialised and then ties ports to the device's connection
 * points, both on creation and after loading.
 */
#include "tests/workbench/diagram/PMDTestDeviceShape.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"
#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CPMDTestDeviceShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

CPMDTestDeviceShape::CPMDTestDeviceShape(SIMUOBJECT_TYPE deviceType) : m_deviceType(deviceType)
{
    SetType(kKitType);
    MakeOwnDevice();
}

BOOL CPMDTestDeviceShape::Create(CRect& rect, const CString& caption)
{
    const BOOL created = CFODrawPortsShape::Create(rect, caption);
    InitSimuObject();
    // A device that already has points keeps them. The inlet (direction 1) sits at 0.0 of the
    // width and the outlet (-1) at 1.0.
    if (GetDevice() != nullptr && GetDevice()->GetConnPointsCount() == 0) {
        AddPortWithConnPoint(this, 0.0, 0.5, 0.5, 1);
        AddPortWithConnPoint(this, 1.0, 0.5, 0.5, -1);
    }
    BindPortsInOrder(this, GetDevice());
    return created;
}

void CPMDTestDeviceShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    CPMDDeviceShape::Serialize(ar);
    // Binding waits until both bases have read their parts, because it needs the ports and the
    // device together.
    if (!ar.IsStoring())
        RebindPorts(this, GetDevice());
}

void CPMDTestDeviceShape::RebuildPorts()
{
    RebuildPortsFromConnPoints(this);
}

CBaseSimuObject* CPMDTestDeviceShape::CreateSimuObject()
{
    CBaseQuorvel* engine = GetSimuEngine();
    return engine ? engine->CreateSimuDeviceByTypeID(m_deviceType) : nullptr;
}

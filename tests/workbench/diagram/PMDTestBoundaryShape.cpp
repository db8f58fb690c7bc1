/*
 * Draws a box and then has its engine object initialised; the device asked for is the engine's for
 * the type given at construction, or null when there is no engine.
 */
#include "tests/workbench/diagram/PMDTestBoundaryShape.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"

CPMDTestBoundaryShape::CPMDTestBoundaryShape(SIMUOBJECT_TYPE type) : m_type(type)
{
    MakeOwnDevice();
}

BOOL CPMDTestBoundaryShape::Create(CRect& rect, const CString& caption)
{
    const BOOL created = CFODrawPortsShape::Create(rect, caption);
    InitSimuObject();
    return created;
}

void CPMDTestBoundaryShape::RebuildPorts()
{
    RebuildPortsFromConnPoints(this);
}

CBaseSimuObject* CPMDTestBoundaryShape::CreateSimuObject()
{
    CBaseQuorvel* engine = GetSimuEngine();
    return engine ? engine->CreateSimuDeviceByTypeID(m_type) : nullptr;
}

#pragma once

// A source or sink for the tests, drawn as a plain box with the device's one
// connection point as its port.

#include "engine/core/SimuObjectType.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "workbench/diagram/PMDDeviceShape.h"

class CPMDTestBoundaryShape : public CFODrawPortsShape, public CPMDDeviceShape {
public:
    // SIMUOBJECT_SOURCE or SIMUOBJECT_SINK.
    explicit CPMDTestBoundaryShape(SIMUOBJECT_TYPE type);

    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    void RebuildPorts() override;
    CBaseSimuObject* CreateSimuObject() override;

private:
    SIMUOBJECT_TYPE m_type;
};

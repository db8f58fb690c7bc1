#pragma once

// A small device shape for the tests: a plain box bound to a device of the
// given engine type (a valve unless told), with a port per connection point
// (a device without points gets an inlet on the left edge and an outlet on
// the right), made the way the equipment shapes make theirs.

#include "platform/diagramkit/FODrawPortsShape.h"
#include "engine/core/SimuObjectType.h"
#include "workbench/diagram/PMDDeviceShape.h"

class CPMDTestDeviceShape : public CFODrawPortsShape, public CPMDDeviceShape {
    DECLARE_SERIAL(CPMDTestDeviceShape)

public:
    static constexpr UINT kKitType = 9001;

    explicit CPMDTestDeviceShape(SIMUOBJECT_TYPE deviceType = SIMUOBJECT_VALVE);

    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    void Serialize(CArchive& ar) override;
    void RebuildPorts() override;
    CBaseSimuObject* CreateSimuObject() override;

private:
    SIMUOBJECT_TYPE m_deviceType;
};

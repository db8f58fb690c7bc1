#pragma once

// A small device shape for the tests: a valve drawn as a plain box with an
// inlet on its left edge and an outlet on its right edge, made the way the
// equipment shapes make theirs.

#include "platform/diagramkit/FODrawPortsShape.h"
#include "workbench/diagram/PMDDeviceShape.h"

class CPMDTestDeviceShape : public CFODrawPortsShape, public CPMDDeviceShape {
    DECLARE_SERIAL(CPMDTestDeviceShape)

public:
    static constexpr UINT kKitType = 9001;

    CPMDTestDeviceShape();

    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    void Serialize(CArchive& ar) override;
    void RebuildPorts() override;
    CBaseSimuObject* CreateSimuObject() override;
};

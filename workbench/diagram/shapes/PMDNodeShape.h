#pragma once

// CPMDNodeShape: what the three node shapes of a flow network share (the
// feed, the product and the tee): a filled vector outline computed from the
// box the shape is created in, one engine device made with the shape and
// registered when the shape is placed, and exactly one port per connection
// point of that device. Each class gives its kit type, its engine type id,
// its outline and what a double-click opens.

#include "engine/core/SimuObjectType.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "workbench/diagram/PMDDeviceShape.h"

#include <vector>

class CPMDNodeShape : public CFODrawPortsShape, public CPMDDeviceShape {
    DECLARE_DYNAMIC(CPMDNodeShape)

public:
    // Outline, kit creation, the device registered with its ports bound in
    // order (the device part's InitSimuObject and BindPortsInOrder).
    BOOL Create(CRect& rect, const CString& caption) override;
    // Kit part, device part, int32 0; loading rebinds the ports to the
    // points of the stored device by their IDs.
    void Serialize(CArchive& ar) override;

    // The outline filled with the shape's brush, flat or raised alike: the
    // kit's box edges and centred caption would stick out of an outline
    // that is not a rectangle. The kit draws the ports.
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawShadow(CDC* dc) override;
    // The device's settings, whatever keys are held.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    // A new, unlisted device of the class's engine type; null without an
    // engine.
    CBaseSimuObject* CreateSimuObject() override;
    using CBaseProcessModelDiagramShape::CreateSimuObject;
    void RebuildPorts() override;

protected:
    // The default constructor of each class: the device is made at once.
    CPMDNodeShape(UINT kitType, SIMUOBJECT_TYPE engineType);
    // A copy takes the kit part (outline, look, unbound ports) and a
    // detached device with the source device's settings (KeepSettingsOf).
    CPMDNodeShape(const CPMDNodeShape& source);

    // The outline for a box.
    virtual std::vector<CPoint> MakeOutline(const CRect& rect) const = 0;
    // The device's settings dialog; nothing without a device.
    void ConfigureDevice();

private:
    void FillOutline(CDC* dc);

    SIMUOBJECT_TYPE m_engineType;
};

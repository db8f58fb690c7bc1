#pragma once

// CPMDEquipmentShape: an equipment picture bound to its engine device. The
// constructor makes the device through the current engine (none without an
// engine); Create registers it and offers its connection points as ports;
// reading a stored diagram binds the engine's device with the stored ID
// instead. A double-click opens the device's configuration, parameters,
// testing or connection points, chosen by the class's scheme and the keys.

#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/shapes/PMDPictureShape.h"

// What a double-click does.
enum class PMDDblClickAction {
    Nothing,
    Configure,
    Parameters,
    Testing,
    ConnPoints,       // the connection-point dialog, adding and deleting as it decides
    ConnPointsFixed,  // the connection-point dialog without adding and deleting
};

// The action of a scheme for the Shift and Ctrl bits of the mouse flags.
PMDDblClickAction DblClickActionOf(PMDDblClickScheme scheme, UINT flags);

class CPMDEquipmentShape : public CPMDPictureShape, public CPMDDeviceShape {
public:
    // The outline and the kit's creation, then the device registered with
    // the engine and one port per connection point, bound in order.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;

    // The kit's record, the binding (int32 0, ID, int32 0), then int32 0;
    // loading rebinds the ports to the stored device's points.
    void Serialize(CArchive& ar) override;
    // Reads only into a shape that is not yet in a diagram: a shape whose
    // device the engine holds, or that a diagram lists, is left as it is
    // (FALSE).
    BOOL OpenDocument(const CString& path) override;

    // Without a device nothing happens.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    CBaseSimuObject* CreateSimuObject() override;
    using CBaseProcessModelDiagramShape::CreateSimuObject;
    void RebuildPorts() override;

protected:
    explicit CPMDEquipmentShape(const PMDPictureTraits& traits);
    // The kit part and a detached device with the source device's settings
    // (KeepSettingsOf); ID 0, in no list.
    CPMDEquipmentShape(const CPMDEquipmentShape& source);

private:
    bool IsPlacedInDiagram() const;
};

template <class Derived, const PMDPictureTraits& Traits>
using TPMDEquipmentClass = TPMDPictureClass<Derived, Traits, CPMDEquipmentShape>;

#pragma once

// Editing the connection points of a device shape (Ctrl + double-click on a
// tee or an equipment picture). Points can only be edited while no pipe is
// attached to any of them; afterwards the device adapts itself to its new
// points, whatever the editor answered.

#include "platform/afx/AfxTypes.h"

class CFODrawPortsShape;
class CPMDDeviceShape;

// Refuses with a message while a pipe is attached; otherwise opens the
// connection-point editor on the shape (adding and deleting points when
// allowed) and then lets the device adapt (DoAfterModifyConnPoint).
// Nothing without a device.
void EditConnPoints(CFODrawPortsShape& shape, CPMDDeviceShape& deviceShape, BOOL addRemoveEnabled);

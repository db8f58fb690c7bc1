#pragma once

// The settings a pasted shape of a process diagram takes from the copy of
// the shape (CPMDDataModel::DoCreatePastedShape), which holds them as they
// were when it was copied. One case per kind of shape.

class CFODrawShape;

// Instruments and switch lamps: the new engine object copies the old one's
// settings. Device shapes: CopyDeviceParameters by kit type, compositions
// by component name (CPMDDeviceShape::GiveSettingsTo). Shapes of
// another kind, or of two different kinds, take nothing.
void CopyPastedShapeSettings(const CFODrawShape& copied, CFODrawShape& pasted);

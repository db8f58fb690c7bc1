#pragma once

// The settings a pasted shape of a process diagram takes from the shape it
// was copied from (CPMDDataModel::DoCreatePastedShape). One case per kind of shape.

class CFODrawShape;

// Instruments and switch lamps: the new engine object copies the old one's
// settings. Device shapes: CopyDeviceParameters by kit type. Shapes of
// another kind, or of two different kinds, take nothing.
void CopyPastedShapeSettings(const CFODrawShape& copied, CFODrawShape& pasted);

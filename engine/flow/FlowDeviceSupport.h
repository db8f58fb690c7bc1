#pragma once

// Small pieces every flow element shares: its default ports, its settings
// dialog, the caption of a pasted copy, its fault texts, and what it reads
// of the line it sits on.

#include "platform/afx/String.h"

#include <vector>

class CBaseSimuObject;
class CSimuConnDevice;
class CSimuConnPoint;
class CSimuMixPhaseMaterialHolder;
class CSimuStreamLine;

namespace flow {

// A new point of the device at (x, 0, z) with that stream direction (+1 in,
// -1 out); null while no engine is published.
CSimuConnPoint* AddDefaultPort(CSimuConnDevice& device, double x, double z, int direction);

// The engine's property editor on the object (and its contents when it has
// any); nothing while no dialogs are installed.
void OpenPropertyEditor(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents);

// The caption of a copy pasted from that object.
CString CopiedCaption(CBaseSimuObject& source);

// The text at that index, "" outside the list.
CString FaultText(const std::vector<CString>& faults, int index);

// The line of the stream drawn at that point; null without either.
CSimuStreamLine* LineAt(CSimuConnPoint* point);

// The pressure the device at the from end of that line reports for its from
// point; the fallback without a line or a from point.
double LineFromEndPressure(CSimuStreamLine* line, double fallback);

} // namespace flow

#pragma once

// How a PID controller shape stores its record: version 1, the tag, SP, PV,
// OP, the PV range, the output limits, PVUnit, mode, action sign, gain, TI,
// TD, the SP-linked byte, the change flag, then the display unit (absent in
// version 0, where it is PVUnit).

#include "dcs/PIDModuleParameters.h"
#include "platform/afx/String.h"

class CArchive;

struct StoredPIDRecord {
    PIDModuleParameters record;
    CString displayUnit;
};

void WritePIDRecord(CArchive& ar, const PIDModuleParameters& record, const CString& displayUnit);
// Raises the archive exception when the record is cut short or damaged.
StoredPIDRecord ReadPIDRecord(CArchive& ar);

#pragma once

// The process data center that the blocks read and write (the project's,
// handed over by the control-logic module) and the step of the block
// diagram. The data center is not owned.

class CProcessDataItem;
class CProcessHoldane;

// Null until the control-logic module is given one.
CProcessHoldane* GetWendrelHoldane();
void SetWendrelHoldane(CProcessHoldane* holdane);
// The data center's item of that ID, or null (no data center, a negative
// ID, no such item).
CProcessDataItem* FindWendrelItem(int itemID);

// The step h of the block diagram in seconds: one workbench tick.
constexpr double kWendrelStepH = 1.0;

#pragma once

// The reference exercise's control-logic diagram: one PID loop per plant
// loop (data source -> PID -> control output) stacked on the left of an A3
// landscape page, and beside them a chain of computing blocks of every
// group.

class CCorvane;
struct ReferencePlant;

void BuildExerciseControlLogic(CCorvane& controlLogic, const ReferencePlant& plant);

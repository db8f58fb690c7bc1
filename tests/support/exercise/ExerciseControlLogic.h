#pragma once

// The reference exercise's control-logic diagram: one PID loop per plant
// loop (data source -> PID -> control output) and a chain of computing
// blocks of every group.

class CCorvane;
struct ReferencePlant;

void BuildExerciseControlLogic(CCorvane& controlLogic, const ReferencePlant& plant);

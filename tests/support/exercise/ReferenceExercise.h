#pragma once

// The reference exercise: one complete training exercise that uses every
// module of the workbench, built through the project's public classes and
// saved through the workbench's own save path. tests/data holds the file it
// writes; a test builds it again and compares the bytes, so any change of
// the project file shows.

#include "platform/afx/String.h"

class CVelmoraApp;
class COperationRule;
class CVelmoraProject;

// Builds the exercise as a new project of the started application (after
// InitInstance) whose file is path, in the state a new run starts from,
// saves it there and leaves it open and stopped. Throws std::logic_error
// when a part cannot be built. With more than one copy of the plant (a
// larger plant for the benchmarks), the further copies stand beside the
// first on the process diagram, four to a row, run by their own valves
// (the control logic, trends, DCS pages, scoring and PLC link use the
// first copy only).
CVelmoraProject& BuildReferenceExercise(CVelmoraApp& app, const CString& path, int plantCopies = 1);

// The state a new run starts from: the engine initialised as Run does, every
// model returned to its initial (cold) state as "模型回冷态" does, the
// valves, pumps and switches left where the operator set them.
void ResetToNewRunState(CVelmoraProject& project);

// The committed file, tests/data/reference-exercise.vrex of the source tree.
CString ReferenceExerciseFile();

// The trainee's part of the exercise's operation steps, done at once: every
// action that names a value sets its object there, as from the DCS.
void DoTheStepActions(CVelmoraProject& project);
// The same for one step only.
void DoTheStepActions(CVelmoraProject& project, const COperationRule& step);

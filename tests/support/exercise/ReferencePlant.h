#pragma once

// The reference exercise's plant on its process diagram, and what the
// modules around it need to know of it: the control loops (measured
// property, valve opening, range, set point and tuning), the instruments
// the DCS pages and trends show, the valves an operator moves on the DCS
// and the switches.

#include "platform/afx/String.h"

#include <vector>

class CExerciseDiagram;
class CSimuIndicator;
class CSimuProperty;

struct ExerciseLoop {
    CString tag;
    // The process value the block reads and the opening it writes.
    CSimuProperty* measured;
    CSimuProperty* opening;
    CString unit;
    double low;
    double high;
    double setPoint;
    // SL_ACTION_REVERSE or SL_ACTION_DIRECT.
    int action;
    double kc;
    double ti;
    // The opening the block starts from.
    double output;
};

struct ExerciseInstrument {
    CSimuIndicator* indicator;
    // What the instrument reads, in the instrument's unit.
    CSimuProperty* target;
    CString tag;
    CString unit;
    double low;
    double high;
    // A level, shown by a level instrument on the DCS pages.
    bool level;
};

// An opening the trainee moves in an operation step: the exercise lines it
// up away from the step's target.
struct ExerciseMove {
    CSimuProperty* opening;
    double target;
};

struct ReferencePlant {
    std::vector<ExerciseLoop> loops;
    std::vector<ExerciseInstrument> instruments;
    // Openings written from the DCS pages.
    std::vector<CSimuProperty*> operatedOpenings;
    // The openings the operation steps move, in step order: the first two
    // feed valves, then the second tank's outlet.
    std::vector<ExerciseMove> stepMoves;
    // The pumps' run switches, worked from the DCS pages.
    std::vector<CSimuProperty*> pumpSwitches;
    // The switch lamps' states, worked from the DCS pages.
    std::vector<CSimuProperty*> switchStates;
    // The interlock lamp's state, written by the PLC link.
    CSimuProperty* plcCommand = nullptr;
    // The lamp the control logic's computing chain switches.
    CSimuProperty* computedLamp = nullptr;
};

ReferencePlant BuildReferencePlant(CExerciseDiagram& diagram);

// The valve's tag, its opening's caption before "-阀门开度".
CString ValveTagOf(CSimuProperty& opening);

#pragma once

// The control loops of a soak plant, set up as a trainee sets them up in
// the control logic: a data source reading the measured value, a PID block
// in AUTO, and a data output writing the opening of the valve it moves.
// They step after the engine, as the workbench steps them, and are saved
// and reopened with the plant: their record is each block's own, in order.

#include "platform/afx/AfxTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class CArchive;
class CMarvoltSimuEngine;
class CSimuProperty;
class CSimuValve;
class CSLPIDCtrlModule;
class CSLPlugInPortModule;
class CSLPlugOutPortModule;
class TestDiagram;

// A loop as the trainee tunes it: the measuring range, the set point in its
// unit, SL_ACTION_DIRECT (opening as the value rises) or SL_ACTION_REVERSE,
// gain and integral time (s). The block starts from the valve's opening.
struct SoakLoop {
    const char* tag;
    CSimuProperty* measured;
    CSimuValve* valve;
    double low;
    double high;
    double setPoint;
    int action;
    double kc;
    double ti;
};

class CSoakControls {
public:
    CSoakControls();
    ~CSoakControls();
    CSoakControls(const CSoakControls&) = delete;
    CSoakControls& operator=(const CSoakControls&) = delete;

    void AddLoop(const SoakLoop& loop);
    // One tick of the control logic on the engine's values, after its step.
    void Step(CMarvoltSimuEngine& engine);
    // Whether a loop writes the valve's opening.
    bool Moves(const CSimuValve& valve) const;
    std::size_t Count() const { return m_loops.size(); }
    CSLPIDCtrlModule& Controller(std::size_t loop) const { return *m_loops.at(loop).pid; }
    // The number of loops, then each loop's data source, PID block and data
    // output. Loading builds the loops anew from the record.
    void Serialize(CArchive& ar);

private:
    struct Loop {
        CSLPlugInPortModule* source;
        CSLPIDCtrlModule* pid;
        CSLPlugOutPortModule* output;
    };
    // The three blocks of a new loop, linked.
    Loop AddBlocks();

    std::unique_ptr<TestDiagram> m_diagram;
    std::vector<Loop> m_loops;
    bool m_ordered = false;
};

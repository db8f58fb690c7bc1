#pragma once

// Builds the engine's stream lines from the diagram's topology. Every outlet
// of a source or fork starts a line, which is walked through pipes and
// pass-through devices until it reaches a sink or a fork. A point its device
// binds to nothing (CSimuConnDevice::BindsConnPoint) is both: an outlet
// there starts a line, a walk that reaches one ends there.
//
// Each update rebuilds the whole set from the devices listed now: the line
// an outlet had is reused (it keeps its flows and contents), outlets without
// one get a new line, and every other line is deleted, so a device that left
// the model never feeds the network again. Old lines are not computed or
// reset before they are rebuilt: the objects on them may be gone.

#include "engine/core/SimuStreamLine.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class CSimuConnDevice;
class CSimuConnPoint;
class CSimuStream;

using StreamLineList = std::vector<std::unique_ptr<CSimuStreamLine>>;

// A flow path that runs back into itself (a pipe loop through pass-through
// devices): the outlet it started from and the device where it closed.
struct StreamLineLoop {
    CSimuConnDevice* start = nullptr;
    CSimuConnDevice* closing = nullptr;
};

class CStreamLineBuilder {
public:
    explicit CStreamLineBuilder(StreamLineList& lines) : m_lines(lines) {}

    // Rebuilds the lines from the listed devices and streams; a walk that
    // runs into a loop yields no line. Answers the first loop found.
    std::optional<StreamLineLoop> Update(const std::deque<CSimuConnDevice*>& devices,
                                         const std::deque<CSimuStream*>& streams);

private:
    enum class WalkResult { Built, Broken, Loop };

    // The outlets lines start from: those of sources (where the device is a
    // source), those of forks and those their devices bind to nothing, in
    // device and point order.
    static std::vector<CSimuConnPoint*> LineStarts(const std::deque<CSimuConnDevice*>& devices);
    // Walks the line from its start; on success its to point is set and
    // links back to it.
    WalkResult Walk(CSimuStreamLine& line, CSimuConnPoint* start);
    // Marks a point as reached by the current walk; false when the walk had
    // already reached it.
    bool Reach(CSimuConnPoint* point);

    StreamLineList& m_lines;
    std::vector<CSimuConnPoint*> m_walked;
    CSimuConnDevice* m_loopClosing = nullptr;
};

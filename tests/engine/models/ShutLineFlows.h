#pragma once

// A valve at 0 passes nothing, whatever pushes at it: behind a shut valve a
// line keeps only what the damping lets die away, each tick at most two
// thirds of what it carried the tick before, and so nothing once that has
// died (or where it carried nothing). On a line its ends' pressures drive
// that is its volume flow (its moles follow what it holds, which its ends
// may change); on a line switched off, whose flow a device sets (a
// boil-up, a flash section's gas or liquid, a condenser's draw-off, a
// steam coil), its moles. A valve counts as shut through a tick when it
// stood at 0, with no fault on it (a fault moves what the valve lets
// through), when the tick before ended and when this one ended: the
// operator moves a valve as a tick starts, a control loop as it ends. A
// line is held to it over two such ticks in a row, so that what it carried
// the tick before had died away under the same valve.

#include <string>
#include <vector>

// What the damping leaves of a line's flow each tick its target is 0.
inline constexpr double kDieAwayShare = 2.0 / 3.0;

class CMarvoltSimuEngine;
class CSimuStreamLine;
class CSimuValve;

class CShutLineFlows {
public:
    // The plant must be initialised; its lines through valves are read here.
    explicit CShutLineFlows(CMarvoltSimuEngine& engine);

    // Every line that carried more behind a shut valve in the tick just
    // stepped than its flow dying away, described. Call it after every tick.
    std::vector<std::string> FlowsPastShutValves();

private:
    struct Line {
        CSimuStreamLine* line = nullptr;
        std::vector<CSimuValve*> valves;
        // How many checks in a row found one of its valves shut, and what
        // it carried at the last one.
        int shutChecks = 0;
        double volumeFlow = 0.0;
        double moleFlow = 0.0;
    };
    // One of the line's valves stands at 0 with no fault on it.
    static bool ShutNow(const Line& line);

    std::vector<Line> m_lines;
};

// Asserts that no line carried more behind a shut valve than its flow dying
// away.
void ExpectNoFlowPastShutValves(CShutLineFlows& lines, int tick);

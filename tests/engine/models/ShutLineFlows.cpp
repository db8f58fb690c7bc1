/*
 * Judges after each tick whether a line with a shut valve still carries more than a decaying
 * remainder of its earlier flow. The constructor picks out the lines that have valves, and each
 * check then updates a line's run of shut checks and its stored flows before comparing new with
 * old. Since every call moves that state on by one tick, a skipped or doubled call would spoil
 * both the count and the comparison.
 */
#include "tests/engine/models/ShutLineFlows.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuValve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

// The rounding a die-away may show.
constexpr double kDieAwayRounding = 1e-9;
// Checks in a row at which a valve stood shut: it was shut through the
// last two ticks.
constexpr int kShutThroughTwoTicks = 3;

bool DiesAway(double now, double before)
{
    return std::fabs(now) <= kDieAwayShare * std::fabs(before) * (1.0 + kDieAwayRounding);
}

std::string CaptionOf(CSimuConnDevice* device)
{
    return device ? std::string(device->GetCaption().GetString()) + " (" + std::to_string(device->GetID()) + ")"
                  : std::string("-");
}

} // namespace

CShutLineFlows::CShutLineFlows(CMarvoltSimuEngine& engine)
{
    for (const auto& owned : engine.GetStreamLines()) {
        Line line;
        line.line = owned.get();
        for (CSimuStreamObject* object : owned->GetStreamObjects())
            if (auto* valve = dynamic_cast<CSimuValve*>(object))
                line.valves.push_back(valve);
        if (!line.valves.empty())
            m_lines.push_back(std::move(line));
    }
}

bool CShutLineFlows::ShutNow(const Line& line)
{
    // One shut valve is enough, since the valves sit one behind another on the same line.
    return std::ranges::any_of(line.valves, [](const CSimuValve* valve) {
        return valve->GetFaultIndex() < 0 && std::fabs(valve->GetOpening()) < flow::kZero;
    });
}

std::vector<std::string> CShutLineFlows::FlowsPastShutValves()
{
    std::vector<std::string> passed;
    for (Line& watched : m_lines) {
        CSimuStreamLine& line = *watched.line;
        watched.shutChecks = ShutNow(watched) ? watched.shutChecks + 1 : 0;
        // The stored flows are renewed before the early exit below, so the first tick judged
        // already has the flow of the tick before it.
        const double volumeBefore = std::exchange(watched.volumeFlow, line.VolFlow());
        const double molesBefore = std::exchange(watched.moleFlow, line.MoleFlow());
        if (watched.shutChecks < kShutThroughTwoTicks)
            continue;
        const bool switchedOff = IsDrivenLine(line);
        if (switchedOff ? DiesAway(line.MoleFlow(), molesBefore) : DiesAway(line.VolFlow(), volumeBefore))
            continue;
        std::ostringstream text;
        // Checks stand at tick ends, so three in a row span two ticks, hence the count less one.
        text << "the line from " << CaptionOf(line.GetFromDevice()) << " to " << CaptionOf(line.GetToDevice())
             << (switchedOff ? ", which a device drives," : "") << " carried " << line.MoleFlow() << " mol/s ("
             << line.VolFlow() << " m3/h) behind a valve shut for " << watched.shutChecks - 1 << " ticks, "
             << molesBefore << " mol/s (" << volumeBefore << " m3/h) the tick before";
        passed.push_back(text.str());
    }
    return passed;
}

void ExpectNoFlowPastShutValves(CShutLineFlows& lines, int tick)
{
    const std::vector<std::string> passed = lines.FlowsPastShutValves();
    // The message is only evaluated when the assertion fails, so front() is reached only with an
    // entry present. A failure returns from this function alone; the caller runs on unless it
    // checks for it.
    ASSERT_TRUE(passed.empty()) << passed.front() << " at tick " << tick << " (and " << passed.size() - 1
                                << " more)";
}

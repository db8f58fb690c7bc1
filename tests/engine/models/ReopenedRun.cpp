#include "tests/engine/models/ReopenedRun.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, int ticks)
{
    const auto saved = [](CMarvoltSimuEngine& run) { return StoreBytes([&](CArchive& ar) { run.Serialize(ar); }); };
    const std::vector<BYTE> halfWay = saved(engine);
    std::vector<std::vector<BYTE>> wentOn;
    for (int tick = 0; tick < ticks; ++tick) {
        engine.DoSimulationOnce(1.0);
        wentOn.push_back(saved(engine));
    }
    // The reopened run is published while it steps; the run published
    // before is again afterwards, so that it can go on.
    struct Republished {
        CBaseQuorvel* engine = GetSimuEngine();
        ~Republished() { SetSimuEngine(engine); }
    } republished;
    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(halfWay, [&](CArchive& ar) { reopened->Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    for (std::size_t tick = 0; tick < wentOn.size(); ++tick) {
        reopened->DoSimulationOnce(1.0);
        ASSERT_TRUE(saved(*reopened) == wentOn[tick]) << "tick " << tick;
    }
}

#include "tests/engine/models/ReopenedRun.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

void CheckReopened(const std::vector<BYTE>& saved, const std::function<void(CMarvoltSimuEngine& reopened)>& check)
{
    struct Republished {
        CBaseQuorvel* engine = GetSimuEngine();
        ~Republished() { SetSimuEngine(engine); }
    } republished;
    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(saved, [&](CArchive& ar) { reopened->Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    check(*reopened);
}

void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, int ticks)
{
    const auto saved = [](CMarvoltSimuEngine& run) { return StoreBytes([&](CArchive& ar) { run.Serialize(ar); }); };
    const std::vector<BYTE> halfWay = saved(engine);
    std::vector<std::vector<BYTE>> wentOn;
    for (int tick = 0; tick < ticks; ++tick) {
        engine.DoSimulationOnce(1.0);
        wentOn.push_back(saved(engine));
    }
    CheckReopened(halfWay, [&](CMarvoltSimuEngine& reopened) {
        for (std::size_t tick = 0; tick < wentOn.size(); ++tick) {
            reopened.DoSimulationOnce(1.0);
            ASSERT_TRUE(saved(reopened) == wentOn[tick]) << "tick " << tick;
        }
    });
}

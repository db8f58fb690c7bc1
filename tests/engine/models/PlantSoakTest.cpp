// Whole plants of the engine's models run for an hour of ticks (a day or any
// other span with VELMORA_SOAK_TICKS, another seed with VELMORA_SOAK_SEED)
// with an operator turning valves at random every tick, switching pumps and
// one valve stuck for a while: every value of every device keeps the bounds
// the plant gives it (CPlantValueBounds), every component's material
// account closes, no reboiler takes more heat from its steam than boils
// away the liquid it holds (CReboilerHeatAccount), and a run saved and
// reopened half way ends where the uninterrupted run ends, as one saved
// and reopened at moments all through the span steps on. The workbench's
// soak runs the reference exercise with every module; this one is the
// engine's alone, small enough for the checked build. The first plant holds the model
// families of the reference exercise, the second every other model that
// holds material.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReboilerHeatAccount.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/PlantAccountText.h"
#include "tests/support/SoakSpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTopLevel = 0xFFFFFFFF;

std::vector<CSimuValve*> ValvesOf(CMarvoltSimuEngine& engine)
{
    std::vector<CSimuValve*> valves;
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (auto* valve = dynamic_cast<CSimuValve*>(device))
            valves.push_back(valve);
    std::sort(valves.begin(), valves.end(), [](auto* a, auto* b) { return a->GetID() < b->GetID(); });
    return valves;
}

// Seeded operator actions: each tick one valve to a random opening, every
// 50th tick a pump switched; one valve stuck from tick 900 to tick 1500.
class CSoakOperator {
public:
    explicit CSoakOperator(unsigned seed) : m_random(seed) {}

    void Act(CMarvoltSimuEngine& engine, int tick)
    {
        const std::vector<CSimuValve*> valves = ValvesOf(engine);
        std::uniform_int_distribution<std::size_t> pick(0, valves.size() - 1);
        std::uniform_real_distribution<double> opening(0.0, 100.0);
        CSimuValve* valve = valves[pick(m_random)];
        valve->SetOpening(opening(m_random));
        if (tick % 50 == 49)
            for (CSimuConnDevice* device : engine.GetSimuDeviceList())
                if (auto* pump = dynamic_cast<CSimuPump*>(device))
                    pump->SetRunning(!pump->IsRunning());
        if (tick == 900)
            engine.SetFaultByIDandIndex(valves.front()->GetID(), kTopLevel, CSimuValve::Stuck);
        if (tick == 1500)
            engine.ClearFaultState();
    }

private:
    std::mt19937 m_random;
};

std::vector<BYTE> Saved(CMarvoltSimuEngine& engine)
{
    return StoreBytes([&](CArchive& ar) { engine.Serialize(ar); });
}

// A plant the soak runs: its name and how it is built.
struct SoakPlant {
    const char* name;
    void (*build)(CMarvoltSimuEngine&);
};

void PrintTo(const SoakPlant& plant, std::ostream* out)
{
    *out << plant.name;
}

class PlantSoakTest : public ::testing::TestWithParam<SoakPlant> {
protected:
    static void Build(CMarvoltSimuEngine& engine) { GetParam().build(engine); }
    // Runs ticks [from, to) with the operator's actions before each.
    static void Run(CMarvoltSimuEngine& engine, CSoakOperator& soakOperator, int from, int to)
    {
        for (int tick = from; tick < to; ++tick) {
            soakOperator.Act(engine, tick);
            engine.DoSimulationOnce(1.0);
        }
    }
};

TEST_P(PlantSoakTest, AnHourOfRandomOperationKeepsEveryValueSoundAndEveryComponentBalanced)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    Build(*engine);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    CPlantValueBounds bounds(*engine);
    CReboilerHeatAccount reboilers(*engine);
    CSoakOperator soakOperator(SoakSeed(20261215));
    const int ticks = SoakTicks();
    for (int tick = 0; tick < ticks; ++tick) {
        Run(*engine, soakOperator, tick, tick + 1);
        balance.CountStep(1.0);
        ExpectEveryValueSound(bounds, tick);
        ExpectEveryReboilerHeatHeld(reboilers, 1.0, tick);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        if (HasFatalFailure())
            return;
    }
    double fed = 0.0;
    double converted = 0.0;
    for (const CPlantMaterialBalance::Account& account : balance.Accounts()) {
        fed += account.fed;
        converted += std::abs(account.converted);
    }
    EXPECT_GT(fed, 0.0);
    EXPECT_GT(converted, 0.0);
}

TEST_P(PlantSoakTest, ARunSavedAndReopenedHalfWayEndsWhereTheUninterruptedRunEnds)
{
    std::vector<BYTE> uninterrupted;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        Build(*engine);
        ASSERT_TRUE(engine->DoInitialize());
        CSoakOperator soakOperator(SoakSeed(7));
        Run(*engine, soakOperator, 0, kSoakHour);
        uninterrupted = Saved(*engine);
    }
    CSoakOperator soakOperator(SoakSeed(7));
    std::vector<BYTE> halfWay;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        Build(*engine);
        ASSERT_TRUE(engine->DoInitialize());
        Run(*engine, soakOperator, 0, kSoakHour / 2);
        halfWay = Saved(*engine);
    }
    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(halfWay, [&](CArchive& ar) { reopened->Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    Run(*reopened, soakOperator, kSoakHour / 2, kSoakHour);
    EXPECT_TRUE(Saved(*reopened) == uninterrupted);
}

// Saved and reopened every 97th tick of the span, so that the saves fall
// on every phase of the operator's cycles, the run steps on in the bytes of
// the run that went on.
TEST_P(PlantSoakTest, ARunSavedAndReopenedAtAnyMomentStepsOnAsTheRunThatWentOn)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    Build(*engine);
    ASSERT_TRUE(engine->DoInitialize());
    CSoakOperator soakOperator(SoakSeed(7));
    const int ticks = SoakTicks();
    for (int tick = 0; tick < ticks; ++tick) {
        Run(*engine, soakOperator, tick, tick + 1);
        if (tick % 97 != 96)
            continue;
        SCOPED_TRACE("saved after tick " + std::to_string(tick));
        ExpectReopenedRunStepsOnAsTheRunThatWentOn(*engine, 2);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantSoakTest,
                         ::testing::Values(SoakPlant{"ReferenceFamilies", &BuildReferenceFamiliesPlant},
                                           SoakPlant{"HoldupModels", &BuildHoldupModelsPlant}),
                         [](const ::testing::TestParamInfo<SoakPlant>& info) { return info.param.name; });

} // namespace

// The steam drum and the steam generator saved while they boil, vent, cool,
// stand full or nearly empty, fed water alone or with nitrogen gas, and
// reopened into a fresh engine: the reopened run steps on in the very bytes
// of the run that went on, the steam held, with the gas the water does not
// take, following from what the record keeps.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/support/ArchiveBytes.h"

#include <array>
#include <ostream>
#include <vector>

namespace {

// The openings (%) of the plant's four valves.
using ValveOpenings = std::array<double, 4>;

// The openings change after this many ticks.
constexpr int kFirstTicks = 300;

// A state to save the drum in: which drum, the openings it runs with for
// its first ticks and then, the ticks it runs before it is saved, and the
// share of nitrogen gas its (hot) feed brings, which the water does not take.
struct SavedDrumState {
    const char* name;
    bool generator;
    ValveOpenings first;
    ValveOpenings then;
    int ticks;
    double nitrogen = 0.0;
};
void PrintTo(const SavedDrumState& state, std::ostream* out)
{
    *out << state.name;
}

class ReopenedBoilingDrumTest : public EquipmentTest, public ::testing::WithParamInterface<SavedDrumState> {
protected:
    // The steam drum: water at 160 degrees C into port 2 and at 20 into
    // port 3, the water outlet (port 4) and the steam port each to a sink
    // at 1 atm; each through a valve.
    void BuildDrum()
    {
        auto* drum = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
        const std::vector<SourceEntry> water{{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}};
        valves = {ThroughValve(Out(AddSourceOf(3e5, 160.0, HotFeed())), drum->GetConnPointByIndex(2), 0.0),
                  ThroughValve(Out(AddSourceOf(3e5, 20.0, water)), drum->GetConnPointByIndex(3), 0.0),
                  ThroughValve(drum->GetConnPointByIndex(4), In(AddSink(101325.0)), 0.0),
                  ThroughValve(drum->GetConnPointByIndex(6), In(AddSink(101325.0)), 0.0)};
        boiling = drum;
    }
    // The steam generator: steam at 150 degrees C through its bundle, feed
    // water at 90 into port 2, the steam port to a sink at 1 atm; the
    // medium's inlet and outlet, the feed and the steam each through a
    // valve.
    void BuildGenerator()
    {
        auto* generator = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
        generator->GetSurface().area = 300.0;
        valves = {ThroughValve(Out(AddSourceOf(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}})),
                               generator->GetConnPointByIndex(0), 0.0),
                  ThroughValve(generator->GetConnPointByIndex(1), In(AddSink(101325.0)), 0.0),
                  ThroughValve(Out(AddSourceOf(3e5, 90.0, HotFeed())), generator->GetConnPointByIndex(2), 0.0),
                  ThroughValve(generator->GetConnPointByIndex(3), In(AddSink(101325.0)), 0.0)};
        boiling = generator;
    }
    // Water with the state's share of nitrogen gas.
    static std::vector<SourceEntry> HotFeed()
    {
        const double nitrogen = GetParam().nitrogen;
        if (nitrogen == 0.0)
            return {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}};
        return {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0 - nitrogen}, {MATERIAL_PHASE_GAS, NITROGEN, nitrogen}};
    }
    void Open(const ValveOpenings& openings)
    {
        for (std::size_t i = 0; i < valves.size(); ++i)
            valves[i]->SetOpening(openings[i]);
    }

    std::vector<CSimuValve*> valves;
    CSimuBoilingDrum* boiling = nullptr;
};

// Saved and reopened, the drum holds the steam the running one holds and
// the run steps on to the very bytes of the run that went on.
TEST_P(ReopenedBoilingDrumTest, ItStepsOnExactlyAsTheRunThatWentOn)
{
    constexpr int kSteppedOn = 60;
    const SavedDrumState& state = GetParam();
    if (state.generator)
        BuildGenerator();
    else
        BuildDrum();
    ASSERT_TRUE(Engine().DoInitialize());
    for (int tick = 0; tick < state.ticks; ++tick) {
        Open(tick < kFirstTicks ? state.first : state.then);
        Step(1);
    }
    const double held = boiling->Steam().Moles();
    const std::vector<BYTE> saved = SerializedBytes(Engine());
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), kSteppedOn);

    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(saved, [&](CArchive& ar) { reopened->Serialize(ar); });
    auto* again = static_cast<CSimuBoilingDrum*>(reopened->GetSimuDeviceByID(boiling->GetID()));
    EXPECT_EQ(again->Steam().Moles(), held) << "level " << again->GetState().level << " %, "
                                            << again->GetState().pressure << " Pa";
}

// Drum: hot feed, cold feed, water outlet, steam.
constexpr ValveOpenings kDrumBoiling{0.3, 0.0, 0.1, 1.0};
constexpr ValveOpenings kDrumFilling{5.0, 0.0, 0.0, 1.0};
// Generator: medium in, medium out, feed, steam.
constexpr ValveOpenings kGeneratorBoiling{50.0, 100.0, 0.05, 0.5};
INSTANTIATE_TEST_SUITE_P(
    SavedStates, ReopenedBoilingDrumTest,
    ::testing::Values(
        SavedDrumState{"DrumBoiling", false, kDrumBoiling, kDrumBoiling, 500},
        SavedDrumState{"DrumSteamLineOpened", false, kDrumBoiling, {0.3, 0.0, 0.1, 100.0}, kFirstTicks + 2},
        SavedDrumState{"DrumHeatedHard", false, kDrumBoiling, {3.0, 0.0, 0.1, 1.0}, kFirstTicks + 5},
        SavedDrumState{"DrumCooledAfterBoiling", false, kDrumBoiling, {0.0, 3.0, 0.1, 1.0}, kFirstTicks + 20},
        SavedDrumState{"DrumFull", false, kDrumBoiling, kDrumFilling, 700},
        SavedDrumState{"DrumNearlyEmpty", false, kDrumBoiling, {0.0, 0.0, 100.0, 1.0}, kFirstTicks + 40},
        SavedDrumState{"GeneratorBoiling", true, kGeneratorBoiling, kGeneratorBoiling, 500},
        SavedDrumState{"GeneratorSteamLineOpened", true, kGeneratorBoiling, {50.0, 100.0, 0.05, 100.0},
                       kFirstTicks + 2},
        SavedDrumState{"GeneratorHeatedHard", true, kGeneratorBoiling, {100.0, 100.0, 0.05, 0.5}, kFirstTicks + 5},
        SavedDrumState{"GeneratorCooledAfterBoiling", true, kGeneratorBoiling, {0.0, 100.0, 0.05, 0.5},
                       kFirstTicks + 20},
        SavedDrumState{"GeneratorFull", true, kGeneratorBoiling, {50.0, 100.0, 100.0, 0.5}, 700},
        SavedDrumState{"GeneratorNearlyEmpty", true, kGeneratorBoiling, {100.0, 100.0, 0.0, 100.0}, 900},
        SavedDrumState{"DrumFedNitrogen", false, kDrumBoiling, kDrumBoiling, 500, 0.02},
        SavedDrumState{"DrumFedNitrogenNearlyEmpty", false, kDrumBoiling, {0.0, 0.0, 100.0, 1.0}, kFirstTicks + 40, 0.02},
        SavedDrumState{"DrumFedNitrogenFull", false, kDrumBoiling, kDrumFilling, 700, 0.02},
        SavedDrumState{"GeneratorFedNitrogen", true, kGeneratorBoiling, kGeneratorBoiling, 500, 0.02},
        SavedDrumState{"GeneratorFedNitrogenNearlyEmpty", true, kGeneratorBoiling, {100.0, 100.0, 0.0, 100.0}, 900, 0.02}),
    [](const ::testing::TestParamInfo<SavedDrumState>& info) { return info.param.name; });

} // namespace

// A device that holds gas takes in what a feed brings up to the pressure
// that drives the feed. Behind a tee that drive is the pressure of the lines
// flowing into the tee: the tee's own pressure, settled between them and a
// holder that takes in little, follows the holder's, and a holder that
// judged its feed by it took in nothing. Every model that limits its feed
// to its drive, fed hot gas through a tee from two sources at 3 bar, its
// outlets drawing through valves a little open, fills above the
// atmosphere and keeps its material account.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct FedHolder {
    const char* name;
    std::function<CSimuConnDevice*(CEnginePlantBuilder&)> add;
    std::size_t feed;
    std::vector<std::size_t> outlets;
    // What the holder shows as its gas pressure.
    const char* pressure;
    // Cooling water's inlet and outlet, where it has them.
    std::vector<std::size_t> coolant = {};
};

void PrintTo(const FedHolder& holder, std::ostream* out)
{
    *out << holder.name;
}

const auto kOfType = [](SIMUOBJECT_TYPE type) {
    return [type](CEnginePlantBuilder& plant) { return plant.AddDevice(type); };
};

class FeedThroughATeeTest : public ::testing::TestWithParam<FedHolder> {};

TEST_P(FeedThroughATeeTest, TheHolderFillsAboveTheAtmosphereAndKeepsItsAccount)
{
    const FedHolder& row = GetParam();
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* holder = row.add(plant);
    CSimuConnDevice* tee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    for (std::size_t inlet : {0, 1})
        plant.ThroughValve(Port(plant.AddSource(3e5, 250.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8},
                                                           {MATERIAL_PHASE_GAS, HYDROGEN, 0.2}}),
                                0),
                           Port(tee, inlet), 20.0);
    plant.Pipe(Port(tee, 2), Port(holder, row.feed));
    for (std::size_t outlet : row.outlets)
        plant.ThroughValve(Port(holder, outlet), SinkPoint(plant, kSinkPressure), 1.0);
    if (!row.coolant.empty()) {
        plant.ThroughValve(Port(plant.AddSource(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                           Port(holder, row.coolant[0]), 10.0);
        plant.Pipe(Port(holder, row.coolant[1]), SinkPoint(plant, kSinkPressure));
    }
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    for (int tick = 0; tick < 60; ++tick) {
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
    }
    EXPECT_GT(PropertyCalled(*holder, row.pressure)->GetData(), 1.1e5);
}

const FedHolder kHolders[] = {
    {"VerticalTank", kOfType(SIMUOBJECT_TANK_VERTICAL), 0, {1}, "压力"},
    {"FlashTank", kOfType(SIMUOBJECT_FLASH_TANK), 0, {1, 2}, "压力"},
    {"HorizontalFlashTank", kOfType(SIMUOBJECT_FLASH_TANK_HORIZONTAL), 0, {1, 2}, "压力"},
    {"MixTankAsFlashTank", [](CEnginePlantBuilder& plant) { return AddMixTank(plant, "闪蒸罐"); }, 0, {1, 2}, "压力"},
    {"SteamDrum", kOfType(SIMUOBJECT_STREAM_DRUM), 2, {4, 6}, "压力"},
    {"ShiftConverter", &AddShiftConverter, 0, {1}, "压力"},
    {"MethanolReactor", &AddMethanolSynthesisReactor, 0, {1}, "压力", {2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Holders, FeedThroughATeeTest, ::testing::ValuesIn(kHolders),
                         [](const ::testing::TestParamInfo<FedHolder>& info) { return std::string(info.param.name); });

} // namespace

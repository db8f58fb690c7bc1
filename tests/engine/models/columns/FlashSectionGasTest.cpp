// Every tower with a flash section, fed a gas alone, a gas carried with a
// liquid, or switching between the two, runs several hundred ticks: every
// component's account closes and every value keeps its bounds every tick,
// and a flash section holds gas as dissolved only while it has liquid to
// dissolve it in (gas without liquid takes room of its own, so it holds no
// more than its volume holds at its pressure); saved at the end, the run
// steps on as the one that went on.

#include "engine/core/HolderScale.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/columns/SimuFlashTower.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/ModelGauntlet.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kFlashSectionTicks = 400;
// Ticks the feed keeps one contents while it switches, the gas in a liquid
// first.
constexpr int kTicksPerFeed = 50;
constexpr double kFlashSectionValveOpening = 20.0;

using FedContents = std::vector<CEnginePlantBuilder::SourceEntry>;

// A tower and its points: the flash section's feed, the tower's other feeds
// and its products, each through a valve to the atmosphere.
struct TowerWithAFlashSection {
    const char* name;
    SIMUOBJECT_TYPE type;
    std::size_t flashFeed;
    std::vector<GauntletInlet> otherFeeds;
    std::vector<std::size_t> products;
};

const GauntletStream kFlashSectionLeanMethanol{3e5, 20.0, {AsLiquid(METHANOL, 1.0)}};

const TowerWithAFlashSection kTowersWithAFlashSection[] = {
    {"FlashTower", SIMUOBJECT_FLASH_TOWER, 0,
     {{3, kFlashSectionLeanMethanol}, {5, {1.5e5, 20.0, {AsGas(NITROGEN, 0.7), AsGas(CARBON_DIOXIDE, 0.3)}}}}, {1, 2, 4, 7}},
    {"DesorptionTower", SIMUOBJECT_ANALYTICAL_TOWER, 0,
     {{11, kFlashSectionLeanMethanol}, {12, {1.5e5, 20.0, {AsGas(NITROGEN, 1.0)}}}}, {3, 4, 5, 8, 10, 14}},
};

// A gas the section is fed: alone, and carried with a liquid (a fifth of
// the feed), at the feed's temperature.
struct FedGas {
    const char* name;
    double temperature;
    FedContents alone;
    FedContents inALiquid;
};

const FedGas kFedGases[] = {
    {"H2", 40.0, {AsGas(HYDROGEN, 1.0)}, {AsLiquid(METHANOL, 0.8), AsGas(HYDROGEN, 0.2)}},
    {"N2", 40.0, {AsGas(NITROGEN, 1.0)}, {AsLiquid(METHANOL, 0.8), AsGas(NITROGEN, 0.2)}},
    {"CO", 40.0, {AsGas(CARBON_MONOXIDE, 1.0)}, {AsLiquid(METHANOL, 0.8), AsGas(CARBON_MONOXIDE, 0.2)}},
    // Methanol well above its dew point at the feed's pressure.
    {"MethanolVapour", 120.0, {AsGas(METHANOL, 1.0)}, {AsLiquid(WATER, 0.8), AsGas(METHANOL, 0.2)}},
};

enum class FlashFeeding { GasAlone, GasInALiquid, Switching };

void PrintTo(FlashFeeding feeding, std::ostream* out)
{
    static const char* const kNames[] = {"GasAlone", "GasInALiquid", "Switching"};
    *out << kNames[static_cast<int>(feeding)];
}

// What the feed brings at that tick.
const FedContents& FedAt(const FedGas& gas, FlashFeeding feeding, int tick)
{
    switch (feeding) {
    case FlashFeeding::GasAlone: return gas.alone;
    case FlashFeeding::GasInALiquid: return gas.inALiquid;
    case FlashFeeding::Switching: break;
    }
    return tick / kTicksPerFeed % 2 == 0 ? gas.inALiquid : gas.alone;
}

double PropertyOf(CSimuConnDevice& device, const char* name)
{
    for (CSimuProperty* property : device.GetPropertySet())
        if (property->GetName() == name)
            return property->GetData();
    ADD_FAILURE() << "no property " << name;
    return 0.0;
}

// A flash tower's flash section holds gas as dissolved only in liquid: with
// none, its gas takes room and fits its volume at its pressure.
void ExpectNoGasHeldWithoutLiquid(CSimuFlashTower& tower, int tick)
{
    const CHoldupFlashSection& flash = tower.FlashSection();
    const double radius = PropertyOf(tower, "塔半径");
    const double height = PropertyOf(tower, "闪蒸段高度");
    if (CHolderScale::Cylinder(radius, height).Holds(flash.GetLiquidMoles()))
        return;
    const double volume = std::numbers::pi * radius * radius * height;
    const double room = equipment::GasMolesAbove(flash.GetPressure(), 0.0, volume, flash.GetTemperature());
    ASSERT_LE(flash.GetGasMoles(), room * (1.0 + 1e-9))
        << "gas held without liquid at tick " << tick << " (liquid " << flash.GetLiquidMoles() << " mol, "
        << flash.GetPressure() << " Pa, " << flash.GetTemperature() << " C)";
}

using FlashSectionCase = std::tuple<TowerWithAFlashSection, FedGas, FlashFeeding>;

class FlashSectionGasTest : public ::testing::TestWithParam<FlashSectionCase> {};

TEST_P(FlashSectionGasTest, GasWithoutLiquidLeavesAndEveryAccountCloses)
{
    const auto& [towerRow, gas, feeding] = GetParam();
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* tower = plant.AddDevice(towerRow.type);
    CSimuSource* feed = plant.AddSource(2e5, gas.temperature, FedAt(gas, feeding, 0));
    plant.ThroughValve(Port(feed, 0), Port(tower, towerRow.flashFeed), kFlashSectionValveOpening);
    for (const GauntletInlet& inlet : towerRow.otherFeeds) {
        CSimuSource* source = plant.AddSource(inlet.stream.pressure, inlet.stream.temperature, inlet.stream.contents);
        plant.ThroughValve(Port(source, 0), Port(tower, inlet.point), kFlashSectionValveOpening);
    }
    for (std::size_t product : towerRow.products)
        plant.ThroughValve(Port(tower, product), SinkPoint(plant, kSinkPressure), kFlashSectionValveOpening);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    CPlantValueBounds bounds(*engine);
    auto* flashTower = dynamic_cast<CSimuFlashTower*>(tower);
    for (int tick = 0; tick < kFlashSectionTicks; ++tick) {
        plant.SetContents(*feed, FedAt(gas, feeding, tick));
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        ExpectEveryValueSound(bounds, tick);
        if (flashTower)
            ExpectNoGasHeldWithoutLiquid(*flashTower, tick);
        if (HasFailure())
            return;
    }
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(*engine, 3);
}

std::string FlashSectionCaseName(const ::testing::TestParamInfo<FlashSectionCase>& info)
{
    const auto& [tower, gas, feeding] = info.param;
    return std::string(tower.name) + "_" + gas.name + "_" + ::testing::PrintToString(feeding);
}

void PrintTo(const TowerWithAFlashSection& tower, std::ostream* out)
{
    *out << tower.name;
}

void PrintTo(const FedGas& gas, std::ostream* out)
{
    *out << gas.name;
}

INSTANTIATE_TEST_SUITE_P(EveryTowerWithAFlashSection, FlashSectionGasTest,
                         ::testing::Combine(::testing::ValuesIn(kTowersWithAFlashSection),
                                            ::testing::ValuesIn(kFedGases),
                                            ::testing::Values(FlashFeeding::GasAlone, FlashFeeding::GasInALiquid,
                                                              FlashFeeding::Switching)),
                         FlashSectionCaseName);

} // namespace

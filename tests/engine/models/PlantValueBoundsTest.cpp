// The soaks' value bounds reach every device's own values (plain
// properties, a column's measuring points, compositions) and hold each to
// the bound the plant gives it.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/CondensateFlash.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Water at 80 degrees C and 3 bar into a tank drained to the atmosphere; an
// absorption tower washing nitrogen with water; a stirred reactor fed with
// the same water, drained to a sink; apart from them, water at 20 degrees C
// and 1.5 bar through a tank and through an exchanger heated by 150 degree
// steam; run for 20 ticks.
struct BoundedPlant {
    BoundedPlant()
    {
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        CEnginePlantBuilder plant(*engine);
        const auto water = [&] {
            return Port(plant.AddSource(3e5, 80.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
        };
        tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
        plant.ThroughValve(water(), Port(tank, 0), 20.0);
        plant.ThroughValve(Port(tank, 1), SinkPoint(plant, 101325.0), 5.0);
        tower = plant.AddDevice(SIMUOBJECT_ABSORPTION_TOWER);
        plant.ThroughValve(water(), Port(tower, 0), 1.0);
        plant.ThroughValve(Port(plant.AddSource(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}), 0),
                           Port(tower, 1), 10.0);
        plant.ThroughValve(Port(tower, 2), SinkPoint(plant, 101325.0), 10.0);
        plant.ThroughValve(Port(tower, 3), SinkPoint(plant, 101325.0), 10.0);
        reactor = plant.AddDevice(SIMUOBJECT_REACTOR);
        plant.ThroughValve(water(), Port(reactor, 0), 5.0);
        reactorSink = plant.AddSink(101325.0);
        plant.ThroughValve(Port(reactor, 1), Port(reactorSink, 0), 5.0);
        const auto coldWater = [&] {
            return Port(plant.AddSource(1.5e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
        };
        coldTank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
        plant.ThroughValve(coldWater(), Port(coldTank, 0), 20.0);
        plant.ThroughValve(Port(coldTank, 1), SinkPoint(plant, 101325.0), 5.0);
        CSimuConnDevice* exchanger = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER);
        plant.ThroughValve(coldWater(), Port(exchanger, 0), 20.0);
        heatedSink = plant.AddSink(101325.0);
        plant.Pipe(Port(exchanger, 1), Port(heatedSink, 0));
        plant.ThroughValve(SteamPoint(plant), Port(exchanger, 2), 5.0);
        plant.Pipe(Port(exchanger, 3), SinkPoint(plant, 101325.0));
        EXPECT_TRUE(engine->DoInitialize());
        for (int tick = 0; tick < 20; ++tick)
            engine->DoSimulationOnce(1.0);
        bounds.emplace(*engine);
    }
    static CSimuProperty* Named(CBaseSimuObject* object, const char* name)
    {
        for (CSimuProperty* property : object->GetPropertySet())
            if (property->GetName() == name)
                return property;
        ADD_FAILURE() << "no property " << name;
        return nullptr;
    }
    // The named measuring point of a column's set.
    static double& Point(CBaseSimuObject* column, const char* set, const char* point)
    {
        return *dynamic_cast<CSimuPropertyDoubleSet*>(Named(column, set))->GetOwnerValues()->at(point);
    }

    PublishedEngine<CMarvoltSimuEngine> engine;
    CSimuConnDevice* tank = nullptr;
    CSimuConnDevice* tower = nullptr;
    CSimuConnDevice* reactor = nullptr;
    CSimuConnDevice* reactorSink = nullptr;
    CSimuConnDevice* coldTank = nullptr;
    CSimuConnDevice* heatedSink = nullptr;
    std::optional<CPlantValueBounds> bounds;
};

// One value of the plant put out of its bound, and the name it is reported by.
struct SpoiledValue {
    const char* what;
    void (*spoil)(BoundedPlant&);
    const char* named;
};

void PrintTo(const SpoiledValue& value, std::ostream* out)
{
    *out << value.what;
}

class SpoiledValueTest : public ::testing::TestWithParam<SpoiledValue> {};

TEST_P(SpoiledValueTest, IsNamedAndNothingElse)
{
    BoundedPlant plant;
    // The tank's level stood below 99 % so far: it may not pass the brim
    // unless it fills in this tick.
    BoundedPlant::Named(plant.tank, "液位")->SetData(99.5);
    const std::vector<std::string> sound = plant.bounds->UnsoundValues();
    ASSERT_TRUE(sound.empty()) << sound.front();
    GetParam().spoil(plant);
    const std::vector<std::string> unsound = plant.bounds->UnsoundValues();
    ASSERT_EQ(unsound.size(), 1u) << (unsound.empty() ? "" : unsound.front());
    EXPECT_NE(unsound.front().find(GetParam().named), std::string::npos) << unsound.front();
}

INSTANTIATE_TEST_SUITE_P(
    Values, SpoiledValueTest,
    ::testing::Values(
        SpoiledValue{"TankHotterThanWhatReachesIt",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.tank, "液体温度")->SetData(81.0); }, "液体温度"},
        // The plant's steam is far hotter, but only 20 degree water reaches
        // this tank.
        SpoiledValue{"ColdTankHotterThanItsWater",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.coldTank, "液体温度")->SetData(21.0); }, "液体温度"},
        // Nothing colder than 20 degrees C reaches the tank.
        SpoiledValue{"TankColderThanWhatReachesIt",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.tank, "液体温度")->SetData(10.0); }, "液体温度"},
        SpoiledValue{"BelowAbsoluteZero",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.tank, "气体温度")->SetData(-300.0); }, "气体温度"},
        SpoiledValue{"AboveTheBrimWithoutFilling",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.tank, "液位")->SetData(120.0); }, "液位"},
        // Filling, it may pass the brim by no more than a tick's feed.
        SpoiledValue{"PastTheBrimByMoreThanATicksFeed",
                     [](BoundedPlant& p) {
                         CSimuProperty* level = BoundedPlant::Named(p.tank, "液位");
                         level->SetData(98.0);
                         p.bounds->UnsoundValues();
                         level->SetData(100.0 + CPlantValueBounds::kOverfillPerTick + 0.5);
                     },
                     "液位"},
        SpoiledValue{"NegativeLevel", [](BoundedPlant& p) { BoundedPlant::Named(p.tank, "液位")->SetData(-1.0); },
                     "液位"},
        // Above the push (3 bar), water's vapour pressure at 80 degrees C
        // and the head of 4 m of water (the tank's diameter).
        SpoiledValue{"PressureBeyondPushVapourAndHead",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.tank, "压力")->SetData(4.0e5); }, "压力"},
        // Beyond its own 1.5 bar feed, water's vapour pressure at 20
        // degrees C and its head, within the plant's strongest push.
        SpoiledValue{"ColdTankPressureBeyondItsFeed",
                     [](BoundedPlant& p) { BoundedPlant::Named(p.coldTank, "压力")->SetData(2.0e5); }, "压力"},
        SpoiledValue{"TowerTrayHotterThanTheHottestSource",
                     [](BoundedPlant& p) { BoundedPlant::Point(p.tower, "温度", "03st Tray") = 90.0; },
                     "温度/03st Tray"},
        SpoiledValue{"TowerBottomAboveTheTower",
                     [](BoundedPlant& p) {
                         double& bottom = BoundedPlant::Point(p.tower, "液位", "01section Bottom");
                         bottom = 100.0;
                         p.bounds->UnsoundValues();
                         bottom = 1000.0;
                     },
                     "液位/01section Bottom"},
        SpoiledValue{"ComponentNoNumber",
                     [](BoundedPlant& p) {
                         auto* gas = dynamic_cast<CSimuPropertyComposition*>(BoundedPlant::Named(p.tank, "顶部气体组分"));
                         (*gas->GetMaterialSet())[p.engine->GetSimuMaterial(NITROGEN)] =
                             std::numeric_limits<double>::quiet_NaN();
                     },
                     "顶部气体组分/"}),
    [](const ::testing::TestParamInfo<SpoiledValue>& info) { return std::string(info.param.what); });

TEST(PlantValueBoundsTest, EachObjectIsBoundedByWhatReachesItThroughLinesAndHeatExchange)
{
    BoundedPlant plant;
    EXPECT_EQ(plant.bounds->MediumOf(*plant.tank), 80.0);
    EXPECT_EQ(plant.bounds->PushOf(*plant.tank), 3e5);
    EXPECT_EQ(plant.bounds->MediumOf(*plant.coldTank), 20.0);
    EXPECT_EQ(plant.bounds->PushOf(*plant.coldTank), 1.5e5);
    // The steam reaches the water it heats and where that water goes.
    EXPECT_EQ(plant.bounds->MediumOf(*plant.heatedSink), 150.0);
    EXPECT_EQ(plant.bounds->PushOf(*plant.heatedSink), 4.8e5);
}

// Past its brim, the water the tank filled with may grow as far as water
// does from the coldest the plant gives (20 degrees C) to its hottest medium
// (80 degrees C), in one tick or many, and no further.
TEST(PlantValueBoundsTest, AVesselMayPassTheBrimOnlyInTheTickItFillsAndThenOnlyExpand)
{
    BoundedPlant plant;
    CSimuMaterial* water = plant.engine->GetSimuMaterial(WATER);
    const auto density = [&](double t) { return water->GetDensity(t, 101325.0, MATERIAL_PHASE_LIQUID); };
    const double expansion = density(20.0) / density(80.0);
    ASSERT_GT(expansion, 1.01);
    CSimuProperty* level = BoundedPlant::Named(plant.tank, "液位");
    const auto unsoundAt = [&](double percent) {
        level->SetData(percent);
        return plant.bounds->UnsoundValues().size();
    };
    EXPECT_EQ(unsoundAt(98.0), 0u);
    EXPECT_EQ(unsoundAt(102.0), 0u); // filled in this tick
    EXPECT_EQ(unsoundAt(102.0 * (1.0 + (expansion - 1.0) / 2.0)), 0u); // its warming water expands
    EXPECT_EQ(unsoundAt(102.0 * expansion), 0u); // as hot as its feed at once
    EXPECT_EQ(unsoundAt(100.0), 0u);
    EXPECT_EQ(unsoundAt(102.0 * expansion + 0.1), 1u); // fed while full
    // Filled below the brim, it may still be fed up to it, and expand.
    EXPECT_EQ(unsoundAt(98.0), 0u);
    EXPECT_EQ(unsoundAt(99.5), 0u);
    EXPECT_EQ(unsoundAt(100.0 * expansion), 0u);
    EXPECT_EQ(unsoundAt(100.0 * expansion + 0.1), 1u);
}

TEST(PlantValueBoundsTest, AReactorAndWhatItsOutletReachesMayBeAsHotAsItsReaction)
{
    BoundedPlant plant;
    BoundedPlant::Named(plant.reactor, "温度")->SetData(300.0);
    BoundedPlant::Named(plant.reactorSink, "温度")->SetData(290.0);
    const std::vector<std::string> sound = plant.bounds->UnsoundValues();
    EXPECT_TRUE(sound.empty()) << sound.front();
    // Beyond the hottest the reactor reached, its sink is too hot.
    BoundedPlant::Named(plant.reactorSink, "温度")->SetData(301.0);
    EXPECT_EQ(plant.bounds->UnsoundValues().size(), 1u);
    // The tank, which no reactor reaches, keeps the hottest source's bound.
    BoundedPlant::Named(plant.tank, "液体温度")->SetData(120.0);
    EXPECT_EQ(plant.bounds->UnsoundValues().size(), 2u);
}

TEST(PlantValueBoundsTest, ALiquidLetDownToTheLowestSinkMayBoilAsColdAsItsBoilingPointThere)
{
    // Liquid ammonia at -30 degrees C and 6 bar into a tank drained to the
    // atmosphere, where it boils at about -33 degrees C.
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    plant.ThroughValve(Port(plant.AddSource(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}}), 0), Port(tank, 0),
                       5.0);
    plant.ThroughValve(Port(tank, 1), SinkPoint(plant, 101325.0), 5.0);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantValueBounds bounds(*engine);
    const MaterialSet ammonia{{engine->GetSimuMaterial(AMMONIA), 1.0}};
    MaterialSet vapour;
    const double boiling = CalBubblePointT(&ammonia, &vapour, 101325.0, -30.0);
    ASSERT_LT(boiling, -33.0);
    CSimuProperty* temperature = BoundedPlant::Named(tank, "液体温度");
    temperature->SetData(boiling - CPlantValueBounds::kTemperatureTolerance / 2.0);
    const std::vector<std::string> sound = bounds.UnsoundValues();
    EXPECT_TRUE(sound.empty()) << sound.front();
    temperature->SetData(boiling - 2.0 * CPlantValueBounds::kTemperatureTolerance);
    EXPECT_EQ(bounds.UnsoundValues().size(), 1u);
}

// Methanol under carbon dioxide at 20 degrees C and 6 bar let down into a
// flash tank vented to the atmosphere: nothing the plant is fed is colder
// than 20 degrees C, but the methanol may hold the carbon dioxide the 6 bar
// dissolve in it, which boils off and cools it as far as the flash takes it.
TEST(PlantValueBoundsTest, ALiquidThePlantCondensesMayFlashAsColdAsTheGasItDissolvesBoilingOff)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
    plant.ThroughValve(Port(plant.AddSource(6e5, 20.0,
                                            {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9},
                                             {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.1}}),
                            0),
                       Port(drum, 0), 5.0);
    plant.ThroughValve(Port(drum, 1), SinkPoint(plant, 101325.0), 5.0);
    plant.ThroughValve(Port(drum, 2), SinkPoint(plant, 101325.0), 5.0);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantValueBounds bounds(*engine);
    const double flashed = CondensateFlashTemperature(*engine->GetSimuMaterial(METHANOL),
                                                      *engine->GetSimuMaterial(CARBON_DIOXIDE), 20.0, 6e5, 101325.0);
    ASSERT_LT(flashed, 10.0);
    CSimuProperty* temperature = BoundedPlant::Named(drum, "温度");
    temperature->SetData(flashed - CPlantValueBounds::kTemperatureTolerance / 2.0);
    const std::vector<std::string> sound = bounds.UnsoundValues();
    EXPECT_TRUE(sound.empty()) << sound.front();
    temperature->SetData(flashed - 2.0 * CPlantValueBounds::kTemperatureTolerance);
    EXPECT_EQ(bounds.UnsoundValues().size(), 1u);
}

// Methanol vapour with nitrogen at 70 degrees C into a condenser with level
// cooled by 25 degree water: the 100 degrees C its duty brings its contents
// to is the modeller's, held only to be finite.
TEST(PlantValueBoundsTest, ACondensersSettingIsOnlyHeldToBeFinite)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_WITH_LEVEL);
    plant.ThroughValve(Port(plant.AddSource(2e5, 70.0,
                                            {{MATERIAL_PHASE_GAS, METHANOL, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.3}}),
                            0),
                       Port(condenser, 0), 20.0);
    plant.ThroughValve(Port(condenser, 1), SinkPoint(plant, 101325.0), 5.0);
    plant.ThroughValve(Port(plant.AddSource(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0), Port(condenser, 2),
                       30.0);
    plant.Pipe(Port(condenser, 3), SinkPoint(plant, 101325.0));
    ASSERT_TRUE(engine->DoInitialize());
    CPlantValueBounds bounds(*engine);
    CSimuProperty* condensed = BoundedPlant::Named(condenser, "冷凝后温度");
    ASSERT_EQ(condensed->GetData(), 100.0);
    for (int tick = 0; tick < 20; ++tick) {
        engine->DoSimulationOnce(1.0);
        const std::vector<std::string> sound = bounds.UnsoundValues();
        ASSERT_TRUE(sound.empty()) << sound.front() << " at tick " << tick;
    }
    condensed->SetData(std::numeric_limits<double>::infinity());
    EXPECT_EQ(bounds.UnsoundValues().size(), 1u);
}

// Nitrogen and carbon monoxide at 20 degrees C and exactly 3 bar into a
// separator whose gas outlet is shut: neither condenses at 3 bar, but the
// separator sends the carbon monoxide to its liquid, whose head stands on its
// liquid outlet's line above the gas space's 3 bar.
TEST(PlantValueBoundsTest, ALiquidAModelHoldsThoughItWouldNotCondenseStandsOnItsOutlets)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* separator = AddNitrogenSeparator(plant);
    plant.ThroughValve(Port(plant.AddSource(3e5, 20.0,
                                            {{MATERIAL_PHASE_GAS, NITROGEN, 0.5},
                                             {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.5}}),
                            0),
                       Port(separator, 0), 20.0);
    plant.ThroughValve(Port(separator, 1), SinkPoint(plant, 101325.0), 0.0);
    plant.ThroughValve(Port(separator, 2), SinkPoint(plant, 101325.0), 0.0);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantValueBounds bounds(*engine);
    for (int tick = 0; tick < 300; ++tick) {
        engine->DoSimulationOnce(1.0);
        for (const std::string& unsound : bounds.UnsoundValues())
            ASSERT_EQ(unsound.find("压力"), std::string::npos) << unsound << " at tick " << tick;
    }
    EXPECT_GT(separator->Pressure(separator->GetConnPointByIndex(1)), 3e5);
}

} // namespace

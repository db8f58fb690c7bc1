#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// A heating medium (hot water) through a valve into port 0 and on to a sink,
// feed water at 20 degrees C through a valve into port 2, the steam port
// through a valve to a sink at 1 atm; 10 m2 of surface.
class SimuStreamConverterTest : public EquipmentTest {
protected:
    void Build(double mediumTemperature)
    {
        generator = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
        medium = AddSourceOf(3e5, mediumTemperature, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
        ThroughValve(Out(medium), Point(0), 1.0);
        Pipe(Point(1), In(AddSink(101325.0)));
        feedValve = ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(2),
                                 0.015);
        steamValve = ThroughValve(Point(3), In(AddSink(101325.0)), 10.0);
        // Enough surface to boil what the feed brings.
        generator->GetSurface().area = 10.0;
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(int n) const { return generator->GetConnPointByIndex(n); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }

    CSimuStreamConverter* generator = nullptr;
    CSimuSource* medium = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuValve* steamValve = nullptr;
};

// The steam line carries off only steam the generator made, in the tick it
// gives it out, and water beyond the drum's capacity overflows: boiling with
// its steam valve shut and opened again, then fed until it is full, every
// component's account closes at every tick.
TEST_F(SimuStreamConverterTest, TheAccountClosesWhileItBoilsVentsAndFillsUp)
{
    Build(220.0);
    double vented = 0.0;
    StepKeepingTheAccount(
        500,
        [&](int tick) {
            steamValve->SetOpening(tick % 40 < 20 ? 0.0 : 100.0);
            if (tick == 300)
                feedValve->SetOpening(100.0);
        },
        [&] { vented += StreamAt(3)->MoleFlow(); });
    EXPECT_GT(vented, 0.0);
    EXPECT_GE(generator->GetState().level, 99.0);
}

TEST_F(SimuStreamConverterTest, WaterAtTwentyDegreesWithAMediumAtItsTemperatureNeverBoils)
{
    Build(20.0);
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        ASSERT_EQ(generator->GetState().vapour, 0.0) << tick;
        ASSERT_EQ(generator->GetState().pressure, 101325.0) << tick;
        ASSERT_NEAR(generator->HeatingDuty(), 0.0, 1e-6) << tick;
    }
    EXPECT_GT(generator->GetState().level, 0.0);
    ExpectFiniteProperties(*generator);
}

TEST_F(SimuStreamConverterTest, HeatedByItsMediumItBoilsAndItsPressureFollowsTheVapourPressureOfWater)
{
    Build(220.0);
    double fed = 0.0;
    double vented = 0.0;
    bool boiled = false;
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        fed += StreamAt(2)->MoleFlow();
        vented += StreamAt(3)->MoleFlow();
        const auto& state = generator->GetState();
        // The vapour the tick made is in the water and the steam held until
        // the next takes it out.
        ASSERT_NEAR(state.liquidMoles - state.vapour + generator->Steam().Moles(), fed - vented,
                    1e-9 * std::max(1.0, fed))
            << tick;
        ASSERT_GT(state.liquidMoles, 0.0) << tick;
        if (state.vapour > 0.0) {
            boiled = true;
            ASSERT_NEAR(state.pressure,
                        GetMaterialSetEquilP(generator->GetPhaseComposition(MATERIAL_PHASE_LIQUID), state.temperature),
                        1e-6 * state.pressure)
                << tick;
        }
    }
    ASSERT_TRUE(boiled);
    const auto& state = generator->GetState();
    EXPECT_GT(state.temperature, 99.0);
    // Steam tables: 110 C 143.4 kPa.
    const MaterialSet water{{Material(kWaterId), 1.0}};
    EXPECT_NEAR(GetMaterialSetEquilP(&water, 110.0), 143400.0, 0.03 * 143400.0);
    EXPECT_EQ(generator->Pressure(Point(3)), state.vapourPressure);
    ExpectFiniteProperties(*generator);
}

TEST_F(SimuStreamConverterTest, PortsPassTheMediumAndAPointAtNoPortPassesNothing)
{
    Build(120.0);
    Step(10);
    EXPECT_EQ(generator->GetThroughConnPoint(Point(0)), Point(1));
    EXPECT_EQ(generator->GetThroughConnPoint(Point(1)), Point(0));
    EXPECT_EQ(generator->GetThroughConnPoint(Point(2)), nullptr);
    EXPECT_TRUE(generator->isSink(Point(2)));
    EXPECT_FALSE(generator->isSink(Point(0)));
    EXPECT_TRUE(generator->isSource(Point(3)));
    EXPECT_FALSE(generator->isSource(Point(1)));
    EXPECT_TRUE(generator->isHeatExchangeEquipment(Point(1)));
    EXPECT_FALSE(generator->isHeatExchangeEquipment(Point(3)));
    EXPECT_TRUE(generator->hasMaterial(Point(3)));
    EXPECT_EQ(generator->GetMaterialSet(Point(2)), nullptr);
    generator->GetState().level = 99.5;
    EXPECT_EQ(generator->Pressure(Point(2)), generator->GetDesign().maximumPressure);

    Point(0)->SetXYZPosition(0.5, 0.0, 0.5);
    EXPECT_EQ(generator->GetThroughConnPoint(Point(0)), nullptr);
    EXPECT_FALSE(generator->isSink(Point(0)));
    EXPECT_FALSE(generator->isSource(Point(0)));
}

TEST_F(SimuStreamConverterTest, NoSurfaceGivesNoHeatAndACopyTakesTheDesign)
{
    Build(200.0);
    generator->GetSurface().u = 0.0;
    Step(5);
    EXPECT_EQ(generator->HeatingDuty(), 0.0);
    EXPECT_EQ(StreamAt(1)->Temperature(), StreamAt(0)->Temperature());

    generator->GetDesign() = {2.0, 5.0, 1.0, 3e5, 2e5, 60.0};
    auto* copy = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
    copy->CopyDeviceParameters(*generator);
    EXPECT_EQ(copy->GetCaption(), generator->GetCaption() + "新的复制");
    EXPECT_EQ(copy->GetDesign().length, 5.0);
    EXPECT_EQ(copy->GetDesign().initialPressure, 2e5);
    EXPECT_EQ(copy->GetSurface().u, 1000.0);
}

// A few hundred moles of water heated hard: the medium's heat must not make
// the water, the steam or the medium's outlet hotter than the medium, nor
// the steam port press above what water at the medium's temperature does.
struct HardHeating {
    const char* name;
    double mediumPressure;    // Pa
    double mediumTemperature; // C
    MaterialPhaseState mediumPhase;
    double area;       // m2
    double waterMoles; // mol fed before the feed shuts
    double steamOpening; // %
};

void PrintTo(const HardHeating& heating, std::ostream* out) { *out << heating.name; }

class SimuStreamConverterHardHeatingTest : public SimuStreamConverterTest,
                                           public ::testing::WithParamInterface<HardHeating> {};

TEST_P(SimuStreamConverterHardHeatingTest, NothingPassesTheMediumsTemperature)
{
    const HardHeating& heating = GetParam();
    generator = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
    medium = AddSourceOf(heating.mediumPressure, heating.mediumTemperature, {{heating.mediumPhase, kWaterId, 1.0}});
    ThroughValve(Out(medium), Point(0), 100.0);
    Pipe(Point(1), In(AddSink(101325.0)));
    feedValve = ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(2), 0.015);
    steamValve = ThroughValve(Point(3), In(AddSink(101325.0)), heating.steamOpening);
    generator->GetSurface().area = heating.area;
    ASSERT_TRUE(Engine().DoInitialize());

    const MaterialSet water{{Material(kWaterId), 1.0}};
    const double hottest = heating.mediumTemperature;
    // What water at the medium's temperature presses, valve dynamics allowed.
    const double pressureBound = 1.02 * std::max(GetMaterialSetEquilP(&water, hottest), 101325.0);
    double fed = 0.0;
    double peak = 0.0;
    StepKeepingTheAccount(
        400,
        [&](int) {
            if (fed >= heating.waterMoles)
                feedValve->SetOpening(0.0);
        },
        [&] {
            fed += StreamAt(2)->MoleFlow();
            const auto& state = generator->GetState();
            peak = std::max(peak, state.temperature);
            ASSERT_LE(state.temperature, hottest + 1e-6) << "water";
            ASSERT_LE(StreamAt(3)->Temperature(), hottest + 1e-6) << "steam";
            ASSERT_LE(StreamAt(1)->Temperature(), hottest + 1e-6) << "medium's outlet";
            ASSERT_LE(state.pressure, pressureBound) << "drum";
            ASSERT_LE(generator->Pressure(Point(3)), pressureBound) << "steam port";
        });
    EXPECT_GT(peak, 99.0);
    ExpectFiniteProperties(*generator);
}

INSTANTIATE_TEST_SUITE_P(
    FewMoles, SimuStreamConverterHardHeatingTest,
    ::testing::Values(HardHeating{"steam200At16barOn300mol", 16e5, 200.0, MATERIAL_PHASE_GAS, 3000.0, 300.0, 10.0},
                      HardHeating{"steam200At16barOn100molShutIn", 16e5, 200.0, MATERIAL_PHASE_GAS, 3000.0, 100.0, 0.0},
                      HardHeating{"steam250At40barOn500molWide", 40e5, 250.0, MATERIAL_PHASE_GAS, 500.0, 500.0, 100.0},
                      HardHeating{"water180At20barOn200mol", 20e5, 180.0, MATERIAL_PHASE_LIQUID, 3000.0, 200.0, 10.0},
                      HardHeating{"steam150At5barOn50molSmallArea", 5e5, 150.0, MATERIAL_PHASE_GAS, 50.0, 50.0, 10.0},
                      HardHeating{"water220At30barFedWhileItBoilsDry", 30e5, 220.0, MATERIAL_PHASE_LIQUID, 30.0, 1e9, 10.0}),
    [](const ::testing::TestParamInfo<HardHeating>& info) { return std::string(info.param.name); });

} // namespace

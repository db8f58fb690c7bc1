#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>

namespace {

// Water through a valve into a bottom inlet, a liquid outlet through a valve
// to a sink, the steam port through a valve to a sink at 1 atm.
class SimuStreamDrumTest : public EquipmentTest {
protected:
    void Build(double feedTemperature, double steamOpening = 10.0)
    {
        drum = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
        feed = AddSourceOf(3e5, feedTemperature, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
        feedValve = ThroughValve(Out(feed), Point(2), 5.0);
        waterValve = ThroughValve(Point(4), In(AddSink(101325.0)), 1.0);
        steamValve = ThroughValve(Point(6), In(AddSink(101325.0)), steamOpening);
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(int n) const { return drum->GetConnPointByIndex(n); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }

    CSimuStreamDrum* drum = nullptr;
    CSimuSource* feed = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuValve* waterValve = nullptr;
    CSimuValve* steamValve = nullptr;
};

// The steam line carries off only steam the drum made, in the tick it gives
// it out; the water outlets no more water than the drum holds; water beyond
// the drum's capacity overflows, and an emptied drum gives out no gas it
// does not hold. Fed water with some methanol until it overflows, boiling
// with its steam valve shut and opened again, then drained empty: every
// component's account closes at every tick.
TEST_F(SimuStreamDrumTest, TheAccountClosesWhileItFillsUpBoilsVentsAndDrains)
{
    Build(160.0);
    SetContents(*feed, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.9}, {MATERIAL_PHASE_LIQUID, kMethanolId, 0.1}});
    double vented = 0.0;
    bool emptied = false;
    StepKeepingTheAccount(
        400,
        [&](int tick) {
            steamValve->SetOpening(tick % 40 < 20 ? 0.0 : 100.0);
            if (tick == 200) {
                feedValve->SetOpening(0.0);
                waterValve->SetOpening(100.0);
            }
        },
        [&] {
            vented += StreamAt(6)->MoleFlow();
            emptied = emptied || drum->GetState().liquidMoles < 1.0;
        });
    EXPECT_GT(vented, 0.0);
    EXPECT_GT(drum->GetDroppedMoles().at(Material(kWaterId)), 0.0);
    EXPECT_TRUE(emptied);
}

// Gas a feed brings stays in the steam held on top of what the pressure
// says: it never goes into the water, which warms and boils as without it,
// and it leaves by the steam line; every component's account closes.
TEST_F(SimuStreamDrumTest, GasAFeedBringsStaysOutOfTheWaterAndLeavesByTheSteamLine)
{
    Build(160.0, 100.0);
    SetContents(*feed, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.98}, {MATERIAL_PHASE_GAS, NITROGEN, 0.02}});
    double nitrogenVented = 0.0;
    bool boiled = false;
    StepKeepingTheAccount(
        300, [](int) {},
        [&] {
            nitrogenVented += MolesCarried(*StreamAt(6), StreamAt(6)->MoleFlow())[Material(NITROGEN)];
            boiled = boiled || drum->GetState().vapour > 0.0;
            ASSERT_FALSE(drum->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->count(Material(NITROGEN)));
        });
    EXPECT_TRUE(boiled);
    EXPECT_GT(drum->GetState().temperature, 100.0);
    EXPECT_GT(nitrogenVented, 0.0);
}

TEST_F(SimuStreamDrumTest, WaterAtTwentyDegreesNeverBoils)
{
    Build(20.0);
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        ASSERT_EQ(drum->GetState().vapour, 0.0) << tick;
        ASSERT_EQ(drum->GetState().pressure, 101325.0) << tick;
    }
    EXPECT_GT(drum->GetState().level, 0.0);
    EXPECT_NEAR(drum->GetState().temperature, 20.0, 1e-6);
    ExpectFiniteProperties(*drum);
}

TEST_F(SimuStreamDrumTest, FedHotWaterItBoilsAndItsPressureFollowsTheVapourPressureOfWater)
{
    Build(160.0);
    double fed = 0.0;
    double drawn = 0.0;
    double vented = 0.0;
    bool boiled = false;
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        fed += StreamAt(2)->MoleFlow();
        drawn += StreamAt(4)->MoleFlow();
        vented += StreamAt(6)->MoleFlow();
        const auto& state = drum->GetState();
        // Less what overflowed once it stood full; the vapour the tick made
        // is in the water and the steam held until the next takes it out.
        const auto overflow = drum->GetDroppedMoles().find(Material(kWaterId));
        const double dropped = overflow == drum->GetDroppedMoles().end() ? 0.0 : overflow->second;
        ASSERT_NEAR(state.liquidMoles - state.vapour + drum->Steam().Moles(), fed - drawn - vented - dropped,
                    1e-9 * std::max(1.0, fed))
            << tick;
        if (state.vapour > 0.0) {
            boiled = true;
            ASSERT_NEAR(state.pressure,
                        GetMaterialSetEquilP(drum->GetPhaseComposition(MATERIAL_PHASE_LIQUID), state.temperature),
                        1e-6 * state.pressure)
                << tick;
        }
    }
    ASSERT_TRUE(boiled);
    const auto& state = drum->GetState();
    // Steam tables: 100 C 101.3 kPa, 120 C 198.5 kPa, 140 C 361.5 kPa.
    struct SteamTableRow {
        double t;
        double p;
    };
    const SteamTableRow table[] = {{100.0, 101325.0}, {120.0, 198500.0}, {140.0, 361500.0}};
    const MaterialSet water{{Material(kWaterId), 1.0}};
    for (const SteamTableRow& row : table)
        EXPECT_NEAR(GetMaterialSetEquilP(&water, row.t), row.p, 0.03 * row.p) << row.t;
    EXPECT_GT(state.temperature, 100.0);
    EXPECT_GT(state.pressure, 101325.0);
    EXPECT_EQ(drum->Pressure(Point(6)), state.vapourPressure);
    // The steam line carries the vapour's composition as gas.
    CSimuStreamLine* steamLine = StreamAt(6)->GetOwner();
    EXPECT_EQ(steamLine->GetPhaseState(), MATERIAL_PHASE_GAS);
    EXPECT_GT(steamLine->MoleFlow(), 0.0);
    ExpectFiniteProperties(*drum);
}

TEST_F(SimuStreamDrumTest, PortsAnswerByTheirPlaceAndAMovedPointAnswersAsPortZero)
{
    Build(20.0);
    Step(20);
    auto& state = drum->GetState();
    EXPECT_TRUE(drum->isSink(Point(0)));
    EXPECT_FALSE(drum->isSink(Point(4)));
    EXPECT_TRUE(drum->isSource(Point(6)));
    EXPECT_TRUE(drum->isSource(nullptr));
    EXPECT_TRUE(drum->isSink(nullptr));
    EXPECT_EQ(drum->GetMaterialSet(Point(0)), nullptr);
    EXPECT_EQ(drum->PhaseState(Point(6)), MATERIAL_PHASE_GAS);
    EXPECT_TRUE(drum->hasMaterial(Point(4)));
    EXPECT_FALSE(drum->hasMaterial(Point(2)));
    EXPECT_NEAR(drum->Pressure(Point(4)),
                state.pressure + 2.0 * drum->GetDesign().radius * state.level / 100.0 * state.liquidDensity * 9.8, 1e-6);
    state.level = 99.5;
    EXPECT_EQ(drum->Pressure(Point(3)), drum->GetDesign().maximumPressure);
    EXPECT_EQ(drum->Pressure(Point(0)), state.pressure);
    Point(5)->SetXYZPosition(0.123, 0.0, 0.5);
    EXPECT_EQ(drum->Pressure(Point(5)), state.pressure);
    EXPECT_TRUE(drum->isSink(Point(5)));
}

TEST_F(SimuStreamDrumTest, WithoutASteamLineAStartedDrumResetsOnceAndACopyTakesTheDesign)
{
    auto* alone = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
    ASSERT_TRUE(Engine().DoInitialize());
    alone->GetState().initialised = true;
    alone->GetState().temperature = 80.0;
    Step(1);
    EXPECT_FALSE(alone->GetState().initialised);
    EXPECT_EQ(alone->GetState().temperature, 20.0);

    alone->GetDesign() = {2.0, 5.0, 1.0, 3e5, 2e5, 60.0};
    auto* copy = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
    copy->CopyDeviceParameters(*alone);
    EXPECT_EQ(copy->GetCaption(), alone->GetCaption() + "新的复制");
    EXPECT_EQ(copy->GetDesign().radius, 2.0);
    EXPECT_EQ(copy->GetDesign().maximumPressure, 3e5);
    EXPECT_EQ(copy->GetDesign().initialTemperature, 60.0);
}

} // namespace

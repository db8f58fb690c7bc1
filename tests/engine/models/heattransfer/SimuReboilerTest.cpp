#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"
#include "tests/engine/models/heattransfer/BoilUpPath.h"

#include <cmath>

namespace {

// Steam at 150 degrees C from a source through the steam side, the outlet
// point's line to a sink, and an empty feed line: the reboiler as the column
// leaves it between two of its pool's calls.
class SimuReboilerTest : public EquipmentTest {
protected:
    void SetUp() override
    {
        EquipmentTest::SetUp();
        reboiler = Add<CSimuReboiler>(SIMUOBJECT_REBOILER);
        Pipe(Out(AddSource(101325.0, 20.0)), Point(0));
        CSimuConnPoint* vapourTo = In(AddSink(101325.0));
        if (const BoilUpPath path = Path(); path != BoilUpPath::ToASink) {
            // Below the pool's pressure, so that the tee's outlets have a
            // drop to carry the vapour off.
            tee = AddTeeBefore(In(AddSink(1e5)), path == BoilUpPath::ThroughATeeToTwoSinks ? 100.0 : 0.0, 1e5);
            vapourTo = tee->GetConnPointByIndex(0);
        }
        Pipe(Point(1), vapourTo);
        steamSource = AddSourceOf(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
        steamValve = ThroughValve(Out(steamSource), Point(2), 20.0);
        Pipe(Point(3), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
        Step(20);
        steam = Point(2)->GetLinkStream();
        ASSERT_GT(steam->MoleFlow(), 0.0);
    }
    virtual BoilUpPath Path() const { return BoilUpPath::ToASink; }
    CSimuConnPoint* Point(int n) const { return reboiler->GetConnPointByIndex(n); }
    CSimuStreamLine* OutletLine() const { return Point(1)->GetLinkStream()->GetOwner(); }
    // What the column's pool does each tick, with water at that temperature.
    double DriveAsPool(double poolTemperature = 95.0, double poolHeight = 1.5, double poolPressure = 101325.0)
    {
        reboiler->SetPressure(poolPressure);
        reboiler->SetLiquidMaterialSet(water, poolTemperature);
        reboiler->SetLiquidVolume(poolHeight);
        reboiler->CalBoilingState();
        const double heat = reboiler->CalVaporFlowByHeat();
        if (heat == 0.0)
            reboiler->CoolDownWithoutSteam(poolTemperature);
        return heat;
    }
    double SteamLiquidEnthalpy(double T) const { return GetMaterialSetLiquidEnthalpy(&GasOf(*steam), T); }
    static const MaterialSet& GasOf(CSimuStream& stream) { return *stream.GetPhaseComposition(MATERIAL_PHASE_GAS); }

    CSimuReboiler* reboiler = nullptr;
    CSimuTriplet* tee = nullptr;
    CSimuStream* steam = nullptr;
    CSimuSource* steamSource = nullptr;
    CSimuValve* steamValve = nullptr;
    MaterialSet water{{Material(kWaterId), 1.0}};
};

// Q1 condenses at the steam's temperature, Q2 also cools the condensate
// down to the condensate temperature; the surface limits Q2 alone.
TEST_F(SimuReboilerTest, TheSteamDutyIsTheCondensationHeatOrWhatTheSurfacePassesOfTheCooledCondensate)
{
    const double F = steam->MoleFlow();
    const double Tin = steam->Temperature();
    const double H = steam->Enthalpy();
    const double condensing = F * (H - SteamLiquidEnthalpy(Tin));
    const double cooledTo40 = F * (H - SteamLiquidEnthalpy(40.0));
    const double cooledToTin = F * (H - SteamLiquidEnthalpy(Tin));
    struct Case {
        double u;
        double area;
        double condensate;
        double duty;
    };
    // A cold liquid, ample enough to take all of it.
    DriveAsPool(20.0);
    const double c = cooledTo40 / (Tin - 40.0);
    const double r = 1000.0 * 1.0 / c;
    const Case cases[] = {
        {1000.0, 100.0, Tin, cooledToTin},                                         // nothing to cool
        {0.0, 100.0, 40.0, condensing},                                            // no surface
        {1e12, 1e12, 40.0, cooledTo40},                                            // unlimited surface
        {1000.0, 1.0, 40.0, std::max(condensing, r / (1.0 + r) * cooledTo40)},     // in between
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.area);
        reboiler->GetDesign().u = each.u;
        reboiler->GetDesign().area = each.area;
        reboiler->GetDesign().condensate = each.condensate;
        EXPECT_NEAR(reboiler->CalSteamHeatDuty(), each.duty, 1e-9 * std::fabs(each.duty));
    }
    EXPECT_GT(condensing, 0.0);
}

// The steam gives a liquid no heat once it is as hot as the steam, and a
// cooler one no more than brings the condensate down to the liquid's
// temperature; below that the surface's law stands.
TEST_F(SimuReboilerTest, TheSteamHeatsNoLiquidAsHotAsItselfAndCoolsToNoLessThanTheLiquid)
{
    const double F = steam->MoleFlow();
    const double H = steam->Enthalpy();
    const double Tin = steam->Temperature();
    struct Case {
        double liquid;
        double u;
        double duty;
    };
    const Case cases[] = {
        {Tin, 1e12, 0.0},                                         // as hot as the steam
        {Tin + 10.0, 1e12, 0.0},                                  // hotter
        {120.0, 1e12, F * (H - SteamLiquidEnthalpy(120.0))},      // the surface would cool it to 40 C
        {120.0, 0.0, F * (H - SteamLiquidEnthalpy(Tin))},         // condensing only: the law stands
    };
    reboiler->GetDesign().condensate = 40.0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.liquid);
        reboiler->ResetSystemCoolCondition();
        DriveAsPool(each.liquid);
        ASSERT_EQ(reboiler->GetState().temperature, each.liquid);
        reboiler->GetDesign().u = each.u;
        EXPECT_NEAR(reboiler->CalSteamHeatDuty(), each.duty, 1e-9 * F * H);
    }

    // Through the step: the steam passes a liquid as hot as itself as it came.
    reboiler->ResetSystemCoolCondition();
    DriveAsPool(Tin + 10.0);
    Step(1);
    CSimuStream* condensate = Point(3)->GetLinkStream();
    EXPECT_EQ(reboiler->GetState().steamDuty, 0.0);
    EXPECT_EQ(condensate->Temperature(), Tin);
    EXPECT_EQ(condensate->PhaseState(), MATERIAL_PHASE_GAS);
    EXPECT_EQ(condensate->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0);
    EXPECT_EQ(condensate->GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.0);
}

// A film of liquid takes from the steam no more than boils all of it; the
// rest of the steam passes on uncondensed at its own temperature.
TEST_F(SimuReboilerTest, ALittleLiquidTakesNoMoreHeatThanBoilsItAll)
{
    const double film = 1e-4; // m
    DriveAsPool(95.0, film);
    const double Tin = steam->Temperature();
    const double condensing = steam->MoleFlow() * (steam->Enthalpy() - SteamLiquidEnthalpy(Tin));
    const double density = GetMaterialSetDensity(&water, MATERIAL_PHASE_LIQUID, 95.0, 101325.0);
    const double held = density * 3.14159265358979 * film * 1000.0 / GetMaterialSetMolecularWeight(&water);
    const double boilAway = held * (GetMaterialSetGasEnthalpy(&water, 100.0) - GetMaterialSetLiquidEnthalpy(&water, 95.0));
    EXPECT_NEAR(reboiler->CalSteamHeatDuty(), boilAway, 1e-3 * boilAway);
    ASSERT_LT(boilAway, condensing / 2.0);

    Step(1);
    const double duty = reboiler->GetState().steamDuty;
    const double flow = steam->MoleFlow();
    const double condensingNow = flow * (steam->Enthalpy() - SteamLiquidEnthalpy(Tin));
    CSimuStream* condensate = Point(3)->GetLinkStream();
    EXPECT_EQ(condensate->Temperature(), Tin);
    EXPECT_EQ(condensate->PhaseState(), MATERIAL_PHASE_LIQUID_GAS);
    EXPECT_NEAR(condensate->GetPhaseFraction(MATERIAL_PHASE_LIQUID), duty / condensingNow, 1e-12);
    EXPECT_NEAR(flow * (steam->Enthalpy() - condensate->Enthalpy()), duty, 1e-9 * condensingNow);
}

// Dry, wet or superheated, the steam gives what the liquid takes: its
// enthalpy drops by the duty, and its condensate is the liquid it brought
// and what the duty condensed of its vapour, whether a film boils away with
// part of the condensation heat, a pool takes all of it, an unlimited
// surface cools the condensate down to the pool through the lag, or a pool
// hotter than the steam takes nothing at first and the steam passes as it
// came.
TEST_F(SimuReboilerTest, TheSteamGivesWhatTheLiquidTakesDryWetOrSuperheated)
{
    struct Pool {
        const char* name;
        double height;
        double temperature;
        double u;
    };
    const Pool pools[] = {{"film", 1e-4, 95.0, 1000.0},
                          {"pool", 1.5, 95.0, 1000.0},
                          {"unlimited surface", 1.5, 95.0, 1e12},
                          {"hot pool", 1.5, 220.0, 1000.0}};
    for (const HeatingSteam& kind : kHeatingSteams) {
        for (const Pool& pool : pools) {
            SCOPED_TRACE(testing::Message() << kind.name << " steam, " << pool.name);
            SetSteam(*steamSource, kind);
            reboiler->ResetSystemCoolCondition();
            reboiler->GetDesign().u = pool.u;
            double firstDuty = 0.0;
            for (int tick = 0; tick < 30; ++tick) {
                DriveAsPool(pool.temperature, pool.height);
                const double contents = reboiler->GetState().temperature;
                Step(1);
                const double duty = reboiler->GetState().steamDuty;
                if (tick == 0)
                    firstDuty = duty;
                CSimuStream* condensate = Point(3)->GetLinkStream();
                const double given = steam->MoleFlow() * (steam->Enthalpy() - condensate->Enthalpy());
                ASSERT_GE(duty, 0.0) << "tick " << tick;
                ASSERT_NEAR(given, duty, 1e-9 * steam->MoleFlow() * std::fabs(steam->Enthalpy())) << "tick " << tick;
                ASSERT_GE(condensate->GetPhaseFraction(MATERIAL_PHASE_LIQUID), kind.wetness - 1e-12) << "tick " << tick;
                if (duty > 0.0) {
                    ASSERT_GE(condensate->Temperature(), contents - 1e-6) << "tick " << tick;
                } else {
                    ASSERT_EQ(condensate->Temperature(), kind.temperature) << "tick " << tick;
                    ASSERT_NEAR(condensate->GetPhaseFraction(MATERIAL_PHASE_LIQUID), kind.wetness, 1e-12);
                }
            }
            EXPECT_EQ(firstDuty > 0.0, pool.temperature < kind.temperature);
        }
    }
}

TEST_F(SimuReboilerTest, DrivenByThePoolItBoilsTheLiquidAndWritesTheVapourIntoItsSwitchedOffLine)
{
    for (int tick = 0; tick < 200; ++tick) {
        Step(1);
        DriveAsPool();
    }
    const CSimuReboiler::State& state = reboiler->GetState();
    EXPECT_NEAR(state.temperature, 100.0, 1.0);
    EXPECT_GT(state.boilingHeat, 0.0);
    EXPECT_NEAR(state.boilingHeat, state.steamDuty, 1e-9 * state.steamDuty); // efficiency 100 %
    const double gasEnthalpy = GetMaterialSetGasEnthalpy(&reboiler->Vapour(), state.temperature);
    EXPECT_NEAR(state.vapourFlow, state.boilingHeat / gasEnthalpy, 1e-3 * state.vapourFlow);
    EXPECT_NEAR(state.level, 50.0, 1e-12);

    CSimuStreamLine* line = OutletLine();
    EXPECT_FALSE(line->Enabled());
    EXPECT_DOUBLE_EQ(line->MoleFlow(), state.vapourFlow);
    EXPECT_EQ(line->GetPhaseState(), MATERIAL_PHASE_GAS);
    CSimuStream* vapour = Point(1)->GetLinkStream();
    EXPECT_DOUBLE_EQ(vapour->MoleFlow(), state.vapourFlow);
    EXPECT_NEAR(GasOf(*vapour).at(Material(kWaterId)), 1.0, 1e-12);

    // The steam side passes the steam on condensed: the surface passes less
    // than the condensation heat, so the condensate leaves at the steam's
    // temperature.
    CSimuStream* condensate = Point(3)->GetLinkStream();
    EXPECT_DOUBLE_EQ(condensate->MoleFlow(), steam->MoleFlow());
    EXPECT_EQ(condensate->PhaseState(), MATERIAL_PHASE_LIQUID);
    EXPECT_NEAR(condensate->Temperature(), steam->Temperature(), 1e-6);
    EXPECT_EQ(*condensate->GetPhaseComposition(MATERIAL_PHASE_LIQUID), GasOf(*steam));

    // The feed point answers the liquid column's head.
    const double density = GetMaterialSetDensity(&water, MATERIAL_PHASE_LIQUID, state.temperature, 101325.0);
    EXPECT_NEAR(reboiler->Pressure(Point(0)), 101325.0 + density * 9.8 * 1.5, 1e-6);
    EXPECT_EQ(reboiler->Pressure(Point(1)), 101325.0);
}

TEST_F(SimuReboilerTest, WithoutHeatTheBoilingStopsTheVapourDecaysAndThePoolCoolsItDown)
{
    for (int tick = 0; tick < 100; ++tick) {
        Step(1);
        DriveAsPool();
    }
    const double flowBefore = reboiler->GetState().vapourFlow;
    ASSERT_GT(flowBefore, 0.0);
    reboiler->GetDesign().u = 0.0; // the steam still condenses: efficiency keeps the heat out
    reboiler->Efficiency() = 0.0;
    Step(1);
    EXPECT_EQ(reboiler->GetState().boilingHeat, 0.0);
    EXPECT_NEAR(reboiler->GetState().vapourFlow, flowBefore * 2.0 / 3.0, 1e-9 * flowBefore);
    EXPECT_GT(reboiler->GetState().steamDuty, 0.0);

    // No steam at all: the pool's calls cool the liquid towards its own temperature.
    steamValve->SetOpening(0.0);
    for (int tick = 0; tick < 150; ++tick) {
        Step(1);
        DriveAsPool(60.0);
    }
    EXPECT_EQ(reboiler->GetState().steamDuty, 0.0);
    EXPECT_NEAR(reboiler->GetState().temperature, 60.0, 0.5);
}

// The column's pressure lifting the bubble point past the steam's 150 C
// takes the liquid no further than the steam: it cannot boil there.
TEST_F(SimuReboilerTest, APressureThatLiftsTheBubblePointPastTheSteamHeatsNothingPastIt)
{
    for (int tick = 0; tick < 100; ++tick) {
        Step(1);
        DriveAsPool();
    }
    ASSERT_GT(reboiler->GetState().boilingHeat, 0.0);
    double hottest = 0.0;
    for (int tick = 0; tick < 600; ++tick) {
        DriveAsPool(95.0, 1.5, 6.0e5); // water boils at 159 C there
        hottest = std::max(hottest, reboiler->GetState().temperature);
        Step(1);
        hottest = std::max(hottest, reboiler->GetState().temperature);
    }
    EXPECT_LE(hottest, steam->Temperature());
    EXPECT_EQ(reboiler->GetState().boilingHeat, 0.0);
    EXPECT_LT(reboiler->GetState().vapourFlow, 1e-9);
}

// A boiling liquid whose bubble point the column's pressure lifts past the
// steam stops boiling where it is: the pressure takes it no nearer the
// steam, and the steam's heat boils none of it nor sends vapour that could
// carry that heat past the steam into the column.
TEST_F(SimuReboilerTest, APressureThatLiftsTheBubblePointPastTheSteamStopsTheBoilingWhereTheLiquidIs)
{
    for (int tick = 0; tick < 100; ++tick) {
        Step(1);
        DriveAsPool();
    }
    ASSERT_GT(reboiler->GetState().boilingHeat, 0.0);
    const double boiling = reboiler->GetState().temperature;
    ASSERT_NEAR(boiling, 100.0, 0.5);

    DriveAsPool(95.0, 1.5, 6.0e5); // water boils at 159 C there
    EXPECT_EQ(reboiler->GetState().temperature, boiling);
    EXPECT_EQ(reboiler->GetState().boilingHeat, 0.0);
    for (int tick = 0; tick < 20; ++tick) {
        const double vapour = reboiler->GetState().vapourFlow;
        Step(1);
        ASSERT_GT(reboiler->GetState().steamDuty, 0.0);
        EXPECT_EQ(reboiler->GetState().boilingHeat, 0.0) << "tick " << tick;
        EXPECT_LT(reboiler->GetState().vapourFlow, vapour) << "tick " << tick;
        DriveAsPool(95.0, 1.5, 6.0e5);
    }
}

// A nearly drained liquid under a pressure that lifts its bubble point past
// the steam: the heat would take it far past the steam, which it reaches and
// no more. What its temperature's lag remembers goes no further, so once
// the pool has drained and the steam stopped it cools from there towards
// the pool, never warming past the steam it had.
TEST_F(SimuReboilerTest, ANearlyDrainedLiquidHeatedPastTheSteamCoolsFromTheSteamOnceItStops)
{
    for (int tick = 0; tick < 100; ++tick) {
        Step(1);
        DriveAsPool();
    }
    double hottest = 0.0;
    for (int tick = 0; tick < 5; ++tick) {
        DriveAsPool(95.0, 0.0005, 6.0e5); // water boils at 159 C there
        Step(1);
        hottest = std::max(hottest, reboiler->GetState().temperature);
    }
    ASSERT_EQ(hottest, steam->Temperature());
    DriveAsPool(140.0, 0.0, 6.0e5);
    steamValve->SetOpening(0.0);
    for (int tick = 0; tick < 30; ++tick) {
        Step(1);
        DriveAsPool(140.0, 0.0, 6.0e5);
        ASSERT_LE(reboiler->GetState().temperature, steam->Temperature()) << "tick " << tick;
    }
    EXPECT_NEAR(reboiler->GetState().temperature, 140.0, 0.5);
}

// The switched-off line (and the pipe showing it) carries the pressure of
// this tick, not one it took before the reboiler switched it off at the
// start of the run, which a reopened project makes again half way.
TEST_F(SimuReboilerTest, ItsSwitchedOffLineCarriesThePressureThePoolHandsOver)
{
    struct Case {
        double poolHeight;
        double poolPressure;
    };
    for (const Case& c : {Case{1.5, 1.2e5}, Case{1.5, 0.95e5}, Case{0.0, 1.1e5}}) {
        for (int tick = 0; tick < 3; ++tick) {
            Step(1);
            DriveAsPool(95.0, c.poolHeight, c.poolPressure);
        }
        EXPECT_FALSE(OutletLine()->Enabled());
        EXPECT_EQ(OutletLine()->GetPressure(), c.poolPressure) << "pool height " << c.poolHeight;
    }
}

TEST_F(SimuReboilerTest, WithoutLiquidTheOutletLineCarriesNothing)
{
    Step(5);
    EXPECT_FALSE(OutletLine()->Enabled());
    EXPECT_EQ(OutletLine()->MoleFlow(), 0.0);
    EXPECT_EQ(reboiler->GetState().boilingHeat, 0.0);
    EXPECT_EQ(reboiler->Pressure(Point(0)), 101325.0);
}

TEST_F(SimuReboilerTest, ThePoolOperationsKeepHeightAndTemperatureWithinTheirRules)
{
    reboiler->SetLiquidVolume(7.0);
    EXPECT_EQ(reboiler->GetState().level, 100.0);
    EXPECT_EQ(reboiler->GetState().liquidHeight, 3.0);
    reboiler->SetLiquidVolume(-1.0);
    EXPECT_EQ(reboiler->GetState().level, 0.0);
    reboiler->GetDesign().height = 0.0;
    reboiler->SetLiquidVolume(1.0);
    EXPECT_EQ(reboiler->GetState().level, 0.0);

    reboiler->SetLiquidMaterialSet(water, 80.0);
    reboiler->SetLiquidMaterialSet({{Material(kMethanolId), 1.0}}, 30.0);
    EXPECT_EQ(reboiler->GetState().temperature, 80.0);
    EXPECT_EQ(reboiler->GetDesign().initialTemperature, 80.0);
    EXPECT_EQ(reboiler->Liquid().begin()->first->GetID(), kMethanolId);
}

TEST_F(SimuReboilerTest, TheResetKeepsTheCondensateTemperatureAndDesign)
{
    for (int tick = 0; tick < 30; ++tick) {
        Step(1);
        DriveAsPool(70.0);
    }
    reboiler->GetDesign().condensate = 45.0;
    reboiler->ResetSystemCoolCondition();
    const CSimuReboiler::State& state = reboiler->GetState();
    EXPECT_EQ(reboiler->GetDesign().condensate, 45.0);
    EXPECT_EQ(state.temperature, 70.0); // the pool's first temperature became the initial one
    EXPECT_EQ(state.level, 0.0);
    EXPECT_EQ(state.vapourFlow, 0.0);
    EXPECT_TRUE(reboiler->Liquid().empty());
    EXPECT_TRUE(reboiler->Vapour().empty());
}

TEST_F(SimuReboilerTest, OnlyTheSteamPointsPassThroughAndExchangeHeat)
{
    EXPECT_EQ(reboiler->GetThroughConnPoint(Point(2)), Point(3));
    EXPECT_EQ(reboiler->GetThroughConnPoint(Point(3)), Point(2));
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(reboiler->GetThroughConnPoint(Point(n)), nullptr);
        EXPECT_FALSE(reboiler->isHeatExchangeEquipment(Point(n)));
        EXPECT_TRUE(reboiler->isSink(Point(n)));
        EXPECT_TRUE(reboiler->isSource(Point(n)));
    }
    EXPECT_TRUE(reboiler->isHeatExchangeEquipment(Point(2)));
    EXPECT_FALSE(reboiler->isSink(Point(2)));
    EXPECT_TRUE(reboiler->isSink(nullptr));
    EXPECT_EQ(reboiler->GetThroughConnPoint(nullptr), nullptr);
}

// The record holds the liquid, the vapour and the column's coefficients.
TEST_F(SimuReboilerTest, ABoilingReboilerWithCoefficientsStoresTheSameBytesAfterLoading)
{
    Activityies activity;
    activity.a = {1, 2, 3, 4, 5, 6, 7};
    reboiler->SetActivitySet({{Material(kMethanolId), activity}});
    reboiler->SetOldEquilPFacSet({{Material(kWaterId), EquilPFacs{1.0, 2.0, 3.0, 4.0, 5.0}}});
    for (int tick = 0; tick < 20; ++tick) {
        Step(1);
        DriveAsPool();
    }
    const std::vector<BYTE> bytes = Stored(*reboiler);
    const std::unique_ptr<CSimuReboiler> loaded = Loaded<CSimuReboiler>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Liquid(), water);
    EXPECT_EQ(loaded->Vapour(), reboiler->Vapour());
    EXPECT_EQ(loaded->GetState().vapourFlow, reboiler->GetState().vapourFlow);
    EXPECT_EQ(Stored(*loaded), bytes);
}

TEST_F(SimuReboilerTest, ACopyTakesTheGeometryAndInitialTemperatureOnly)
{
    reboiler->GetDesign() = {2.0, 5.0, 1.5, 10.0, 20.0, 60.0, 85.0, 2e5};
    auto* copy = Add<CSimuReboiler>(SIMUOBJECT_REBOILER);
    copy->CopyDeviceParameters(*reboiler);
    const CSimuReboiler::Design& design = copy->GetDesign();
    EXPECT_EQ(copy->GetCaption(), reboiler->GetCaption() + "新的复制");
    EXPECT_EQ(design.radius, 2.0);
    EXPECT_EQ(design.height, 5.0);
    EXPECT_EQ(design.elevation, 1.5);
    EXPECT_EQ(design.initialTemperature, 85.0);
    EXPECT_EQ(design.u, 1000.0);
    EXPECT_EQ(design.condensate, 20.0);
    EXPECT_EQ(design.initialPressure, 101325.0);
}

class ReboilerBoilUpPathTest : public SimuReboilerTest, public ::testing::WithParamInterface<BoilUpPath> {
protected:
    BoilUpPath Path() const override { return GetParam(); }
};

// The reboiler writes its outlet line itself; a tee after it (its other
// branch shut or open to a second sink) hands on in a tick the moles and
// the enthalpy the reboiler sent in it, from the first boiling tick on, and
// the line carries no more than the reboiler boiled up for the tick.
TEST_P(ReboilerBoilUpPathTest, WhatItBoilsUpIsTakenInTheSameTick)
{
    double passed = 0.0;
    for (int tick = 0; tick < 200; ++tick) {
        const double boiledUp = reboiler->GetState().vapourFlow;
        Step(1);
        const double carried = OutletLine()->MoleFlow();
        EXPECT_LE(carried, boiledUp) << "tick " << tick;
        if (tee)
            ExpectForkPassesOnWhatItTakesIn(*tee, tick);
        passed += carried;
        DriveAsPool();
    }
    EXPECT_GT(passed, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReboilerBoilUpPathTest, kBoilUpPaths, BoilUpPathName);

} // namespace

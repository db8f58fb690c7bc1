#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuReboilerwithWater.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"
#include "tests/engine/models/HeatingOutletEnds.h"
#include "tests/engine/models/heattransfer/BoilUpPath.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

// Hot water fed through a valve, the bottom drawn through a valve, the
// vapour line to a sink (or a tee), and steam at 150 degrees C through a
// valve (and steamForks tees, each with its other branch to a sink through
// a valve at steamBranchOpening) through the steam side to a sink (or where
// LeadCondensate leads it).
class SimuReboilerwithWaterTest : public EquipmentTest {
protected:
    void Build(double feedOpening = 1.0, double bottomOpening = 0.5, SourceEntry steam = {MATERIAL_PHASE_GAS, kWaterId, 1.0},
               double steamTemperature = 150.0, BoilUpPath path = BoilUpPath::ToASink)
    {
        reboiler = Add<CSimuReboilerwithWater>(SIMUOBJECT_REBOILER_WITH_WATER);
        feedSource = AddSourceOf(feedPressure, 95.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.9},
                                                      {MATERIAL_PHASE_LIQUID, kMethanolId, 0.1}});
        ThroughValve(Out(feedSource), Point(0), feedOpening);
        ThroughValve(Point(2), In(AddSink(101325.0)), bottomOpening);
        CSimuConnPoint* vapourTo = In(AddSink(vapourPressure));
        if (path != BoilUpPath::ToASink) {
            tee = AddTeeBefore(vapourTo, path == BoilUpPath::ThroughATeeToTwoSinks ? 100.0 : 0.0, 101325.0);
            vapourTo = tee->GetConnPointByIndex(0);
        }
        Pipe(Point(1), vapourTo);
        steamSource = AddSourceOf(4.8e5, steamTemperature, {steam});
        CSimuConnPoint* steamTo = Point(3);
        for (int fork = 0; fork < steamForks; ++fork) {
            steamTees.push_back(AddTeeBefore(steamTo, steamBranchOpening, 101325.0));
            steamTo = steamTees.back()->GetConnPointByIndex(0);
        }
        steamValve = ThroughValve(Out(steamSource), steamTo, 20.0);
        LeadCondensate(Point(4));
        ASSERT_TRUE(Engine().DoInitialize());
    }
    virtual void LeadCondensate(CSimuConnPoint* outlet)
    {
        condensateSink = AddSink(101325.0);
        Pipe(outlet, In(condensateSink));
    }
    CSimuConnPoint* Point(int n) const { return reboiler->GetConnPointByIndex(n); }
    // The valve next to that point.
    CSimuValve* ValveAt(int n) const
    {
        for (CSimuConnPoint* end : {StreamAt(n)->GetFromConnPoint(), StreamAt(n)->GetToConnPoint()})
            if (auto* valve = dynamic_cast<CSimuValve*>(end->GetOwner()))
                return valve;
        return nullptr;
    }
    CSimuValve* FeedValve() const { return ValveAt(0); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }
    static double LiquidFlow(CSimuStream* stream)
    {
        const MaterialSet* liquid = stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        return liquid && !liquid->empty() ? stream->MoleFlow() : 0.0;
    }

    // The feed's source and the vapour line's sink (Pa).
    double feedPressure = 3e5;
    double vapourPressure = 101325.0;
    int steamForks = 0;
    double steamBranchOpening = 0.0; // %
    std::vector<CSimuTriplet*> steamTees;
    CSimuReboilerwithWater* reboiler = nullptr;
    CSimuSource* feedSource = nullptr;
    CSimuTriplet* tee = nullptr;
    CSimuSource* steamSource = nullptr;
    CSimuValve* steamValve = nullptr;
    CSimuSink* condensateSink = nullptr;
};

TEST_F(SimuReboilerwithWaterTest, EveryTickTheInventoryIsWhatItHeldPlusFeedLessBottomAndVapour)
{
    Build();
    bool boiled = false;
    for (int tick = 0; tick < 600; ++tick) {
        const double before = reboiler->GetState().moles;
        Step(1);
        const double fed = LiquidFlow(StreamAt(0));
        const double drawn = LiquidFlow(StreamAt(2));
        const double vapour = reboiler->GetState().vapourFlow;
        const double expected = before + fed - drawn - vapour;
        ASSERT_NEAR(reboiler->GetState().moles, expected, 1e-9 * std::max(1.0, expected)) << "tick " << tick;
        boiled = boiled || vapour > 0.0;
    }
    EXPECT_TRUE(boiled);
    // The vapour line is the reboiler's: switched off, carrying the vapour.
    CSimuStreamLine* top = StreamAt(1)->GetOwner();
    EXPECT_FALSE(top->Enabled());
    EXPECT_DOUBLE_EQ(top->MoleFlow(), reboiler->GetState().vapourFlow);
    EXPECT_EQ(top->GetPhaseState(), MATERIAL_PHASE_GAS);
    // Methanol boils off first.
    EXPECT_GT(reboiler->Vapour().at(Material(kMethanolId)), reboiler->Liquid().at(Material(kMethanolId)));
    ExpectFiniteProperties(*reboiler);
}

// Boiled down with its feed shut, the vapour takes no component faster than
// the liquid holds it: once the methanol is gone the water boils off alone,
// every component's account closes each tick, down to a dry reboiler.
TEST_F(SimuReboilerwithWaterTest, BoiledDryEveryComponentLeavesAsFastAsTheLiquidHoldsItAndNoFaster)
{
    Build(2.0, 0.0);
    CSimuValve* feed = FeedValve();
    ASSERT_NE(feed, nullptr);
    Step(300);
    ASSERT_GT(reboiler->GetState().vapourFlow, 0.0);
    feed->SetOpening(0.0);
    const auto held = [this] {
        MaterialSet moles;
        TallyMoles(moles, reboiler->Liquid(), reboiler->GetState().moles);
        return moles;
    };
    for (int tick = 0; tick < 3000 && reboiler->GetState().moles > 0.0; ++tick) {
        const MaterialSet before = held();
        Step(1);
        MaterialSet change = held();
        TallyMoles(change, *StreamAt(0)->GetPhaseList(), -StreamAt(0)->MoleFlow());
        TallyMoles(change, *StreamAt(1)->GetPhaseList(), StreamAt(1)->MoleFlow());
        for (const auto& [material, moles] : before)
            ASSERT_NEAR(change[material], moles, 1e-9 * std::max(1.0, moles))
                << material->GetCaption().GetString() << " at tick " << tick;
        ASSERT_GE(reboiler->GetState().moles, 0.0) << "tick " << tick;
    }
    EXPECT_LT(reboiler->GetState().moles, 0.01);
}

TEST_F(SimuReboilerwithWaterTest, TheSteamGivesUpItsEnthalpyDownToTheCondensateSide)
{
    Build();
    Step(10);
    CSimuStream* steam = StreamAt(3);
    CSimuStream* condensate = StreamAt(4);
    const double liquid = reboiler->GetState().temperature;
    const double duty = reboiler->CalSteamHeatDuty();
    EXPECT_EQ(steam->Temperature(), 150.0);
    // The condensate takes the state beyond the steam side, but leaves no
    // cooler than the liquid it heated.
    EXPECT_EQ(condensate->Temperature(), std::max(condensateSink->Temperature(nullptr), liquid));
    EXPECT_GT(duty, 0.0);
    EXPECT_NEAR(duty, steam->MoleFlow() * (steam->Enthalpy() - condensate->Enthalpy()), 1e-9 * duty);

    // A liquid as hot as the steam takes nothing: the steam leaves as it came.
    reboiler->GetState().temperature = 150.0;
    EXPECT_EQ(reboiler->CalSteamHeatDuty(), 0.0);
    EXPECT_EQ(condensate->Temperature(), 150.0);
    EXPECT_EQ(condensate->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0);
}

// Dry, wet or superheated, the steam gives up what its condensate side
// leaves it, and its condensate carries no less liquid than it brought.
// Steam that its line's device holds in two phases passes them on as they
// are: wet steam gives its sensible heat only.
TEST_F(SimuReboilerwithWaterTest, TheSteamGivesWhatTheLiquidTakesDryWetOrSuperheated)
{
    Build();
    CSimuStream* steam = StreamAt(3);
    CSimuStream* condensate = StreamAt(4);
    for (const HeatingSteam& kind : kHeatingSteams) {
        SCOPED_TRACE(kind.name);
        SetSteam(*steamSource, kind);
        Step(30);
        const double duty = reboiler->CalSteamHeatDuty();
        const double given = steam->MoleFlow() * (steam->Enthalpy() - condensate->Enthalpy());
        EXPECT_GT(duty, 0.0);
        EXPECT_NEAR(given, duty, 1e-9 * steam->MoleFlow() * std::fabs(steam->Enthalpy()));
        const double liquid = condensate->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        EXPECT_GE(liquid, kind.wetness - 1e-12);
        if (kind.wetness > 0.0) {
            EXPECT_NEAR(liquid, kind.wetness, 1e-12);
        }
    }
}

TEST_F(SimuReboilerwithWaterTest, AHeatingSideColderThanItsCondensateSideGivesNoHeat)
{
    Build(1.0, 0.5, {MATERIAL_PHASE_LIQUID, kWaterId, 1.0}, 20.0);
    condensateSink->SetTemperature(90.0);
    Step(10);
    ASSERT_GT(StreamAt(3)->MoleFlow(), 0.0);
    EXPECT_EQ(reboiler->CalSteamHeatDuty(), 0.0);
}

TEST_F(SimuReboilerwithWaterTest, PointsAnswerByTheirRoles)
{
    Build(2.0, 0.0);
    Step(300);
    const CSimuReboilerwithWater::State& state = reboiler->GetState();
    ASSERT_GT(state.liquidHeight, 0.0);
    // The bottom pressure stands on the initial pressure, not on the pressure.
    reboiler->GetState().pressure = 3e5;
    EXPECT_NEAR(reboiler->Pressure(Point(2)), 101325.0 + state.density * 9.8 * state.liquidHeight,
                1e-6 * state.density * state.liquidHeight);
    EXPECT_EQ(reboiler->Pressure(Point(0)), 3e5);
    EXPECT_TRUE(reboiler->hasMaterial(Point(1)));
    reboiler->GetState().pressure = 101325.0;
    EXPECT_FALSE(reboiler->hasMaterial(Point(1)));
    EXPECT_TRUE(reboiler->hasMaterial(Point(2)));
    EXPECT_EQ(reboiler->PhaseState(Point(1)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(reboiler->GetMaterialSet(Point(1)), &reboiler->Vapour());
    EXPECT_EQ(reboiler->GetMaterialSet(Point(2)), &reboiler->Liquid());
    EXPECT_EQ(reboiler->GetThroughConnPoint(Point(3)), Point(4));
    EXPECT_EQ(reboiler->GetThroughConnPoint(Point(0)), nullptr);
    EXPECT_TRUE(reboiler->isSink(Point(0)));
    EXPECT_FALSE(reboiler->isSink(Point(3)));
    EXPECT_TRUE(reboiler->isSource(Point(1)));
    EXPECT_FALSE(reboiler->isSource(Point(4)));

    // The level is not held at 100 %.
    reboiler->GetDesign().height = 0.01;
    Step(1);
    EXPECT_GT(reboiler->GetState().level, 100.0);
}

TEST_F(SimuReboilerwithWaterTest, AFullReboilerTakesNoMoreFeed)
{
    Build(20.0, 0.0);
    for (int tick = 0; tick < 600 && reboiler->GetState().level <= 99.0; ++tick)
        Step(1);
    ASSERT_GT(reboiler->GetState().level, 99.0);
    EXPECT_FALSE(reboiler->hasStorageSpace(Point(0)));
    EXPECT_TRUE(reboiler->hasStorageSpace(Point(3)));
    const double held = reboiler->GetState().moles;
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        ASSERT_EQ(StreamAt(0)->MoleFlow(), 0.0) << "tick " << tick;
        ASSERT_LE(reboiler->GetState().moles, held) << "tick " << tick;
    }
}

// A quarter of the default section fed through a wide open valve, a tick's
// feed lifting its level by tens of points, and drained at the bottom, so
// that it fills again each time it has drained below 99 %: the feed is cut
// to the room above the liquid, so it fills to its brim and no further.
TEST_F(SimuReboilerwithWaterTest, FilledFromAStrongFeedItStopsAtItsBrim)
{
    Build(100.0, 5.0);
    reboiler->GetDesign().radius = 0.5;
    double highest = 0.0;
    double steepest = 0.0;
    for (int tick = 0; tick < 600; ++tick) {
        const double before = reboiler->GetState().level;
        Step(1);
        const double level = reboiler->GetState().level;
        highest = std::max(highest, level);
        if (level < 99.0)
            steepest = std::max(steepest, level - before);
    }
    ASSERT_GT(steepest, 5.0);
    EXPECT_GT(highest, 99.0);
    EXPECT_LE(highest, 100.0 + CPlantValueBounds::kOverfillPerTick);
}

TEST_F(SimuReboilerwithWaterTest, WithoutAVapourLineItStaysColdAndACopyTakesTheDesign)
{
    auto* alone = Add<CSimuReboilerwithWater>(SIMUOBJECT_REBOILER_WITH_WATER);
    alone->GetDesign() = {2.0, 5.0, 1.5, 3e5, 2e5, 80.0};
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    EXPECT_EQ(alone->GetState().temperature, 80.0);
    EXPECT_EQ(alone->GetState().pressure, 2e5);

    auto* copy = Add<CSimuReboilerwithWater>(SIMUOBJECT_REBOILER_WITH_WATER);
    copy->CopyDeviceParameters(*alone);
    EXPECT_EQ(copy->GetCaption(), alone->GetCaption() + "新的复制");
    EXPECT_EQ(copy->GetDesign().radius, 2.0);
    EXPECT_EQ(copy->GetDesign().maximumPressure, 3e5);
    EXPECT_EQ(copy->GetDesign().initialTemperature, 80.0);
    EXPECT_EQ(copy->Efficiency(), 100.0);
}

// The steam reaches the reboiler through a tee, or a chain of two, whose
// other branches are shut or draw steam off as well.
struct SteamThroughForks {
    int forks;
    double branchOpening; // %
    HeatingSteam steam;
};

void PrintTo(const SteamThroughForks& c, std::ostream* out)
{
    *out << c.forks << " tees, branches at " << c.branchOpening << " %, " << c.steam.name << " steam";
}

std::vector<SteamThroughForks> SteamThroughForksCases()
{
    std::vector<SteamThroughForks> cases;
    for (int forks : {1, 2})
        for (double opening : {0.0, 20.0})
            for (const HeatingSteam& steam : kHeatingSteams)
                cases.push_back({forks, opening, steam});
    return cases;
}

class ReboilerwithWaterSteamForksTest : public SimuReboilerwithWaterTest,
                                        public ::testing::WithParamInterface<SteamThroughForks> {};

// What the steam's line carries through the tees is what the steam side
// takes and passes on: its condensate carries every mole of the steam's
// water on, every component's account closes every tick, every tee hands on
// what it takes in, and no value passes what reaches it.
TEST_P(ReboilerwithWaterSteamForksTest, TheCondensateCarriesOnTheSteamTheForksBrought)
{
    steamForks = GetParam().forks;
    steamBranchOpening = GetParam().branchOpening;
    Build(2.0, 0.5);
    SetSteam(*steamSource, GetParam().steam);
    CPlantValueBounds bounds(Engine());
    CSimuStream& steam = *StreamAt(3);
    CSimuStream& condensate = *StreamAt(4);
    double heat = 0.0;
    int tick = 0;
    StepKeepingTheAccount(
        600, [&](int each) { tick = each; },
        [&] {
            for (CSimuTriplet* fork : steamTees)
                ExpectForkPassesOnWhatItTakesIn(*fork, tick);
            ExpectEveryValueSound(bounds, tick);
            const MaterialSet brought = MolesCarried(steam, steam.MoleFlow());
            const MaterialSet carried = MolesCarried(condensate, condensate.MoleFlow());
            for (const auto& [material, moles] : brought)
                ASSERT_NEAR(carried.count(material) ? carried.at(material) : 0.0, moles, 1e-9 * std::max(1.0, moles))
                    << material->GetCaption().GetString() << " at tick " << tick;
            heat += steam.MoleFlow() * (steam.Enthalpy() - condensate.Enthalpy());
        });
    EXPECT_GT(steam.MoleFlow(), 0.0);
    EXPECT_GT(heat, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Chains, ReboilerwithWaterSteamForksTest, ::testing::ValuesIn(SteamThroughForksCases()));

// A shell of that radius boiled dry on that steam.
struct BoiledDry {
    double radius; // m
    HeatingSteam steam;
};

void PrintTo(const BoiledDry& c, std::ostream* out)
{
    *out << c.radius << " m, " << c.steam.name << " steam";
}

// Dry and superheated steam boil every shell dry within the test's ticks,
// wet steam (its sensible heat only) the smallest.
std::vector<BoiledDry> BoiledDryCases()
{
    std::vector<BoiledDry> cases;
    for (double radius : {0.2, 0.35, 0.5, 1.0})
        for (const HeatingSteam& steam : kHeatingSteams)
            if (steam.wetness == 0.0 || (radius == 0.2 && steam.wetness < 0.2))
                cases.push_back({radius, steam});
    return cases;
}

class ReboilerwithWaterBoiledDryTest : public SimuReboilerwithWaterTest,
                                       public ::testing::WithParamInterface<BoiledDry> {};

// Filled (its feed valve opened by its section), then its feed shut, the
// shell boils dry and stays so: neither its liquid nor what leaves it
// (vapour, condensate) passes the steam's temperature in any tick, the last
// nearly empty ones and those after included, and every component's
// account closes.
TEST_P(ReboilerwithWaterBoiledDryTest, NeitherTheShellNorItsOutletsPassTheSteam)
{
    const double radius = GetParam().radius;
    Build(2.0 * radius * radius, 0.0);
    reboiler->GetDesign().radius = radius;
    SetSteam(*steamSource, GetParam().steam);
    const double steamTemperature = GetParam().steam.temperature;
    CPlantValueBounds bounds(Engine());
    int tick = 0;
    int dryTicks = 0;
    StepKeepingTheAccount(
        5000,
        [&](int each) {
            tick = each;
            if (tick == 300)
                FeedValve()->SetOpening(0.0);
        },
        [&] {
            const std::pair<const char*, double> temperatures[] = {
                {"liquid", reboiler->GetState().temperature},
                {"vapour", StreamAt(1)->Temperature()},
                {"condensate", StreamAt(4)->Temperature()}};
            for (const auto& [name, temperature] : temperatures)
                ASSERT_LE(temperature, steamTemperature + CPlantValueBounds::kTemperatureTolerance)
                    << name << " at tick " << tick;
            ExpectEveryValueSound(bounds, tick);
            dryTicks += tick > 300 && reboiler->GetState().moles <= 0.0;
        });
    EXPECT_GT(dryTicks, 100);
}

INSTANTIATE_TEST_SUITE_P(ShellsAndSteams, ReboilerwithWaterBoiledDryTest, ::testing::ValuesIn(BoiledDryCases()));

// A shell of that radius filled with water through a valve at that
// opening, heated through the steam valve at that opening, its vapour let
// down to that pressure (above the steam's bubble pressure the water never
// boils).
struct FilledHeatedDrained {
    double radius;         // m
    double feedOpening;    // %
    double steamOpening;   // %
    double vapourPressure; // Pa
};

void PrintTo(const FilledHeatedDrained& c, std::ostream* out)
{
    *out << c.radius << " m, feed " << c.feedOpening << " %, steam " << c.steamOpening << " %, vapour to "
         << c.vapourPressure << " Pa";
}

std::vector<FilledHeatedDrained> FilledHeatedDrainedCases()
{
    std::vector<FilledHeatedDrained> cases;
    for (double vapourPressure : {101325.0, 20e5})
        for (double radius : {0.2, 0.5})
            for (double feedOpening : {2.0, 100.0})
                for (double steamOpening : {20.0, 100.0})
                    cases.push_back({radius, feedOpening, steamOpening, vapourPressure});
    return cases;
}

class ReboilerwithWaterFilledHeatedDrainedTest : public SimuReboilerwithWaterTest,
                                                 public ::testing::WithParamInterface<FilledHeatedDrained> {};

// Filled until its feed is refused and heated hard, the water expands past
// the brim, more than a tenth of a point in a tick where the steam is
// strong, but no further than water grows up to the steam's temperature;
// then drained down to a few moles with the steam still on: neither the
// shell nor its outlets pass the steam's temperature, every value keeps
// its bounds and every component's account closes in every tick.
TEST_P(ReboilerwithWaterFilledHeatedDrainedTest, TheWaterExpandsAsItWarmsAndNothingPassesTheSteam)
{
    const FilledHeatedDrained& c = GetParam();
    feedPressure = c.vapourPressure + 2e5;
    vapourPressure = c.vapourPressure;
    Build(c.feedOpening, 0.0);
    SetContents(*feedSource, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    reboiler->GetDesign().radius = c.radius;
    steamValve->SetOpening(c.steamOpening);
    CSimuValve* bottomValve = ValveAt(2);
    ASSERT_NE(bottomValve, nullptr);
    CPlantValueBounds bounds(Engine());
    int tick = 0;
    double highest = 0.0;
    double fewest = 1e30;
    StepKeepingTheAccount(
        900,
        [&](int each) {
            tick = each;
            if (tick == 300) {
                FeedValve()->SetOpening(0.0);
                bottomValve->SetOpening(100.0);
            }
        },
        [&] {
            ExpectEveryValueSound(bounds, tick);
            const double steamTemperature = StreamAt(3)->Temperature();
            for (const double temperature : {reboiler->GetState().temperature, StreamAt(2)->Temperature(),
                                             StreamAt(4)->Temperature()})
                ASSERT_LE(temperature, steamTemperature + CPlantValueBounds::kTemperatureTolerance) << "tick " << tick;
            highest = std::max(highest, reboiler->GetState().level);
            if (tick > 300)
                fewest = std::min(fewest, reboiler->GetState().moles);
        });
    if (HasFatalFailure())
        return;
    EXPECT_GT(highest, 100.0);
    EXPECT_LT(fewest, 10.0);
}

INSTANTIATE_TEST_SUITE_P(ShellsAndValves, ReboilerwithWaterFilledHeatedDrainedTest,
                         ::testing::ValuesIn(FilledHeatedDrainedCases()));

class ReboilerwithWaterBoilUpPathTest : public SimuReboilerwithWaterTest,
                                        public ::testing::WithParamInterface<BoilUpPath> {
protected:
    void Build() { SimuReboilerwithWaterTest::Build(2.0, 0.5, {MATERIAL_PHASE_GAS, kWaterId, 1.0}, 150.0, GetParam()); }
    // What the vapour line carried in the tick is what left the liquid, and
    // a tee after it handed all of it on.
    void ExpectTheBoilUpPassedOn(int tick)
    {
        EXPECT_EQ(StreamAt(1)->MoleFlow(), reboiler->GetState().vapourFlow) << "tick " << tick;
        if (tee)
            ExpectForkPassesOnWhatItTakesIn(*tee, tick);
    }
};

// The reboiler writes its vapour line itself; whatever reads the line (a
// tee with its other branch shut or open to a second sink) takes in a tick
// what the reboiler boiled off in it, from the first tick on: every mole
// fed is accounted for, and the tee hands on the moles and the enthalpy the
// line brings. (A tee at the sinks' pressure stops the vapour: the vapour
// point gives only above the initial pressure, and the reboiler's pressure
// is the tee's own. What it stops stays in the liquid.)
TEST_P(ReboilerwithWaterBoilUpPathTest, WhatItBoilsOffIsTakenInTheSameTick)
{
    Build();
    double passed = 0.0;
    int tick = 0;
    StepKeepingTheAccount(
        900, [&](int each) { tick = each; }, [&] {
            ExpectTheBoilUpPassedOn(tick);
            passed += StreamAt(1)->MoleFlow();
        });
    EXPECT_GT(reboiler->GetState().moles, 0.0);
    if (GetParam() == BoilUpPath::ToASink) {
        EXPECT_GT(passed, 0.0);
    }
}

// Saved while boiling and reopened, the run steps on to the bytes of the
// run that went on, its first tick included.
TEST_P(ReboilerwithWaterBoilUpPathTest, ReopenedWhileBoilingItStepsOnAsTheRunThatWentOn)
{
    Build();
    Step(600);
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReboilerwithWaterBoilUpPathTest, kBoilUpPaths, BoilUpPathName);

class ReboilerwithWaterOutletTest : public HeatingOutletTest<SimuReboilerwithWaterTest> {
protected:
    void LeadCondensate(CSimuConnPoint* outlet) override { passedOn = LeadOutlet(outlet); }
    // What the device behind the steam side sends on (none for a sink).
    CSimuStream* passedOn = nullptr;
};

// Held under 20 bar, a small reboiler's liquid grows as hot as the steam,
// which then passes as it came; let down to 1 atm, the liquid boils and the
// dry steam heats it once more. Condensed, passing as it came or wet, the
// condensate states the phases it carries, and the device behind it passes
// them on.
TEST_P(ReboilerwithWaterOutletTest, TheCondensateStatesThePhasesItCarriesAndTheDeviceBehindPassesThemOn)
{
    feedPressure = 25e5;
    vapourPressure = 20e5;
    Build();
    reboiler->GetDesign().radius = 0.25;
    SetSteam(*steamSource, GetParam().steam);
    auto* vapourSink = dynamic_cast<CSimuSink*>(StreamAt(1)->GetOwner()->GetToDevice());
    ASSERT_NE(vapourSink, nullptr);
    CSimuStream& condensate = *StreamAt(4);
    int steamLeft = 0;
    StepKeepingTheAccount(
        600,
        [&](int tick) {
            if (tick == 400)
                vapourSink->SetPressure(101325.0);
        },
        [&] {
            steamLeft += condensate.GetPhaseFraction(MATERIAL_PHASE_GAS) > 0.0;
            ExpectOutletStatesWhatItCarries(condensate, passedOn);
        });
    EXPECT_GT(condensate.MoleFlow(), 0.0);
    EXPECT_GT(steamLeft, 0);
    EXPECT_LT(reboiler->GetState().temperature, GetParam().steam.temperature);
    // Dry steam condenses again (wet steam passes in its own phases, giving
    // its sensible heat only).
    if (GetParam().steam.wetness == 0.0) {
        EXPECT_GT(reboiler->CalSteamHeatDuty(), 0.0);
        EXPECT_EQ(condensate.PhaseState(), MATERIAL_PHASE_LIQUID);
    }
}

INSTANTIATE_TEST_SUITE_P(SteamsAndEnds, ReboilerwithWaterOutletTest, ::testing::ValuesIn(HeatingOutletCases()),
                         HeatingOutletName);

} // namespace

// The steam drum and the steam generator boiled down to a few moles of
// water and shut in, or left venting, or drained while their feed trickles
// with the steam valve shut, trickling or wide open: the steam port stays
// within the drum's pressure, the steam line and its pipes and valves stand
// at the port's, the lines behind it (through a tee with a drain on each
// branch) no higher, the steam line carries no more than the steam the drum
// holds, and every component's account closes, at every tick. Heated with
// its feed shut, the generator boils all its water off. Quenched with cold
// feed, the steam port answers the drum's pressure while the water makes no
// vapour. Fed past its brim, either goes on warming and boiling.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ReopenedRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The steam port answers the water's vapour pressure at its temperature
// before the lag, the drum's pressure follows it through the lag: while a
// few moles warm fast, or take in a hotter feed or methanol, the port leads
// the drum by up to 10 %.
constexpr double kPortLead = 1.15;
// Where a tee behind may stand above the steam port (the valves' dynamics).
constexpr double kPressureAllowance = 1.05;

// The highest pressure the line and the objects it hands its pressure to
// read (their "压力"): every pipe and valve while it carries a flow, else
// those before the first shut one.
double HighestPressureOn(CSimuStreamLine& line)
{
    double highest = line.GetPressure();
    for (CSimuStreamObject* object : line.GetStreamObjects()) {
        if (std::fabs(line.MassFlow()) < 1e-10 && object->IsBlocked())
            break;
        if (auto* shown = dynamic_cast<CBaseSimuObject*>(object))
            for (CSimuProperty* property : shown->GetPropertySet())
                if (property->GetName() == "压力")
                    highest = std::max(highest, property->GetData());
    }
    return highest;
}

// Liquid fed through a valve at that opening (%): its source's pressure
// (Pa) and temperature (degrees C), and its share of methanol in water.
struct FeedWater {
    double pressure;
    double temperature;
    double methanol;
    double opening;
};

// A steam drum or a steam generator fed through a valve, its steam port
// through a valve into a tee with a drain to 1 atm on each branch.
class BoilingDrumPlant : public EquipmentTest {
protected:
    // The steam drum: the feed into a bottom inlet, a water outlet through
    // a valve at that opening to a sink.
    void BuildDrum(const FeedWater& water, double drainOpening)
    {
        auto* drum = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
        feedValve = ThroughValve(Out(AddFeed(water)), drum->GetConnPointByIndex(2), water.opening);
        drainValve = ThroughValve(drum->GetConnPointByIndex(4), In(AddSink(101325.0)), drainOpening);
        boiling = drum;
        steamPoint = drum->GetConnPointByIndex(CSimuStreamDrum::kSteamPort);
    }
    // The steam generator: steam at that temperature (degrees C) through its
    // bundle, the feed into port 2; 3000 m2 of surface.
    void BuildGenerator(const FeedWater& water, double medium = 150.0)
    {
        auto* generator = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
        generator->GetSurface().area = 3000.0;
        mediumValve = ThroughValve(Out(AddSourceOf(4.8e5, medium, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}})),
                                   generator->GetConnPointByIndex(0), 50.0);
        ThroughValve(generator->GetConnPointByIndex(1), In(AddSink(101325.0)), 30.0);
        feedValve = ThroughValve(Out(AddFeed(water)), generator->GetConnPointByIndex(2), water.opening);
        boiling = generator;
        steamPoint = generator->GetConnPointByIndex(3);
    }
    void PipeSteamThroughTee(double opening)
    {
        tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        steamValve = ThroughValve(steamPoint, tee->GetConnPointByIndex(0), opening);
        ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), 20.0);
        ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), 5.0);
    }
    // Steps that many ticks keeping the account, operate(tick) before each;
    // after each in which watching() answers true: the steam port reads no
    // more than the drum's pressure before or after the tick (with its
    // lead), the steam line and everything it hands its pressure to stand
    // at the port's pressure, the tee and the lines behind it at no more than the port's
    // before or after the tick (with the allowance), and the steam line
    // carried off no more than the steam held before it. True when the
    // water boiled in any tick.
    bool StepWatchingTheSteamSide(int ticks, const std::function<void(int tick)>& operate,
                                  const std::function<bool()>& watching)
    {
        int tick = 0;
        double heldBefore = 0.0;
        double pressureBefore = 0.0;
        double portBefore = 0.0;
        bool boiled = false;
        StepKeepingTheAccount(
            ticks,
            [&](int next) {
                operate(next);
                tick = next;
                heldBefore = boiling->Steam().Moles();
                pressureBefore = boiling->GetState().pressure;
                portBefore = boiling->Pressure(steamPoint);
            },
            [&] {
                const double pressure = boiling->GetState().pressure;
                const double port = boiling->Pressure(steamPoint);
                boiled = boiled || boiling->GetState().vapour > 0.0;
                if (!watching())
                    return;
                const auto where = [&] {
                    return ::testing::Message() << "tick " << tick << ", drum at " << pressure << " Pa, port at "
                                                << port << " Pa";
                };
                CSimuStream* steam = steamPoint->GetLinkStream();
                ASSERT_LE(port, kPortLead * std::max(pressure, pressureBefore)) << where();
                ASSERT_LE(HighestPressureOn(*steam->GetOwner()), port) << where();
                const double behind = kPressureAllowance * std::max(port, portBefore);
                ASSERT_LE(tee->Pressure(tee->GetConnPointByIndex(0)), behind) << where();
                for (std::size_t branch : {1u, 2u})
                    ASSERT_LE(HighestPressureOn(*tee->GetConnPointByIndex(branch)->GetLinkStream()->GetOwner()),
                              behind)
                        << where();
                ASSERT_LE(steam->MoleFlow(), heldBefore + 1e-9) << where();
            });
        return boiled;
    }

    CSimuBoilingDrum* boiling = nullptr;
    CSimuConnPoint* steamPoint = nullptr;
    CSimuTriplet* tee = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuValve* drainValve = nullptr;
    CSimuValve* mediumValve = nullptr;
    CSimuValve* steamValve = nullptr;
    CSimuSource* feedSource = nullptr;

private:
    CSimuSource* AddFeed(const FeedWater& water)
    {
        feedSource = AddSourceOf(water.pressure, water.temperature,
                                 {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0 - water.methanol},
                                  {MATERIAL_PHASE_LIQUID, kMethanolId, water.methanol}});
        return feedSource;
    }
};

// Which drum, its radius (m), and the steam valve's opening (%) once it is
// nearly drained (0: shut in, the generator's heating shut as well; else
// still heated).
struct DrainedDrum {
    const char* name;
    bool generator;
    double radius;
    double steamOpening;
};

void PrintTo(const DrainedDrum& drum, std::ostream* out)
{
    *out << drum.name;
}

class DrainedBoilingDrumTest : public BoilingDrumPlant, public ::testing::WithParamInterface<DrainedDrum> {
protected:
    // The drum drains until a few moles of water are left (the drum through
    // its water outlet, the generator by boiling off through its steam
    // line).
    bool NearlyDrained() const
    {
        const auto& state = boiling->GetState();
        return GetParam().generator ? state.liquidMoles < 50.0 : state.level < 3.0;
    }
};

TEST_P(DrainedBoilingDrumTest, SteamSideStaysWithinTheDrumWhileItRunsDry)
{
    const DrainedDrum& drum = GetParam();
    if (drum.generator)
        BuildGenerator({3e5, 90.0, 0.0, 0.05});
    else
        BuildDrum({8e5, 180.0, 0.0, 5.0}, 0.0);
    boiling->GetDesign().radius = drum.radius;
    PipeSteamThroughTee(drum.generator ? 0.5 : 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const int boilingTicks = drum.generator ? 60 : 900;
    int drainedAt = -1;
    double fewest = std::numeric_limits<double>::infinity();
    const bool boiled = StepWatchingTheSteamSide(
        drum.generator ? 2400 : 1000,
        [&](int tick) {
            if (tick == boilingTicks) {
                feedValve->SetOpening(0.0);
                if (drainValve)
                    drainValve->SetOpening(20.0);
                else
                    steamValve->SetOpening(100.0);
            }
            if (tick > boilingTicks && drainedAt < 0 && NearlyDrained()) {
                drainedAt = tick;
                if (drainValve)
                    drainValve->SetOpening(0.0);
                steamValve->SetOpening(drum.steamOpening);
                // Shut in, the generator's heating is shut too.
                if (mediumValve && drum.steamOpening == 0.0)
                    mediumValve->SetOpening(0.0);
            }
        },
        [&] {
            if (drainedAt >= 0)
                fewest = std::min(fewest, boiling->GetState().liquidMoles);
            return drainedAt >= 0;
        });
    ASSERT_TRUE(boiled);
    ASSERT_GE(drainedAt, 0);
    // Shut in, some of the steam it holds may condense again.
    EXPECT_LT(fewest, 50.0);
    ExpectFiniteProperties(*boiling);
}

INSTANTIATE_TEST_SUITE_P(
    Drums, DrainedBoilingDrumTest,
    ::testing::Values(DrainedDrum{"DrumShutIn", false, 1.0, 0.0}, DrainedDrum{"DrumVenting", false, 1.0, 10.0},
                      DrainedDrum{"DrumVentingWideOpen", false, 1.0, 100.0},
                      DrainedDrum{"SmallDrumVenting", false, 0.5, 10.0}, DrainedDrum{"GeneratorShutIn", true, 1.0, 0.0},
                      DrainedDrum{"GeneratorVenting", true, 1.0, 10.0},
                      DrainedDrum{"SmallGeneratorVenting", true, 0.5, 10.0}),
    [](const ::testing::TestParamInfo<DrainedDrum>& info) { return info.param.name; });

// Which drum and its radius (m), its feed's share of methanol, the steam
// valve's opening (%) once the feed trickles through a valve at that
// opening (%): shut, trickling or wide open.
struct StarvedDrum {
    bool generator;
    double radius;
    double methanol;
    double steamOpening;
    double trickle;
};

class StarvedBoilingDrumTest : public BoilingDrumPlant, public ::testing::WithParamInterface<StarvedDrum> {};

// Boiling on 125 degrees C feed at 3 bar, the drum is drained wide open
// while its feed is cut to a trickle and its steam valve set. The generator,
// which has no drain, boils off with its feed shut and its steam valve wide
// open until a few moles are left; then its feed trickles and its steam valve
// is set.
TEST_P(StarvedBoilingDrumTest, SteamSideStaysWithinTheDrumWhileItDrainsOnATrickle)
{
    const StarvedDrum& drum = GetParam();
    const FeedWater feed{3e5, 125.0, drum.methanol, drum.generator ? 0.05 : 10.0};
    if (drum.generator)
        BuildGenerator(feed);
    else
        BuildDrum(feed, 2.0);
    boiling->GetDesign().radius = drum.radius;
    PipeSteamThroughTee(10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const int boilingTicks = drum.generator ? 60 : 900;
    int starvedAt = -1;
    const auto starve = [&](int tick) {
        starvedAt = tick;
        feedValve->SetOpening(drum.trickle);
        steamValve->SetOpening(drum.steamOpening);
    };
    const bool boiled = StepWatchingTheSteamSide(
        drum.generator ? 2400 : 1500,
        [&](int tick) {
            if (tick == boilingTicks && drainValve) {
                drainValve->SetOpening(100.0);
                starve(tick);
            } else if (tick == boilingTicks) {
                feedValve->SetOpening(0.0);
                steamValve->SetOpening(100.0);
            } else if (tick > boilingTicks && starvedAt < 0 && boiling->GetState().liquidMoles < 50.0) {
                starve(tick);
            }
        },
        [&] { return starvedAt >= 0; });
    ASSERT_TRUE(boiled);
    ASSERT_GE(starvedAt, 0);
    ExpectFiniteProperties(*boiling);
}

// Both drums, two sizes, water with none, some or more methanol, the steam
// valve shut, trickling or wide open, on two trickles.
std::vector<StarvedDrum> StarvedDrums()
{
    std::vector<StarvedDrum> drums;
    for (bool generator : {false, true})
        for (double radius : {0.5, 1.0})
            for (double methanol : {0.0, 0.05, 0.2})
                for (double steamOpening : {0.0, 0.01, 100.0})
                    for (double trickle : {0.01, 0.09})
                        drums.push_back({generator, radius, methanol, steamOpening, trickle});
    return drums;
}

// A value a hundred times over, rounded, for a test's name.
std::string Hundredths(double value)
{
    return std::to_string(std::lround(value * 100.0));
}

std::string NameOf(const StarvedDrum& drum)
{
    return std::string(drum.generator ? "Generator" : "Drum") + "Radius" + Hundredths(drum.radius) + "cmMethanol" +
           Hundredths(drum.methanol) + "PercentSteamValve" + Hundredths(drum.steamOpening) + "Trickle" +
           Hundredths(drum.trickle);
}

void PrintTo(const StarvedDrum& drum, std::ostream* out)
{
    *out << NameOf(drum);
}

INSTANTIATE_TEST_SUITE_P(Drums, StarvedBoilingDrumTest, ::testing::ValuesIn(StarvedDrums()),
                         [](const ::testing::TestParamInfo<StarvedDrum>& info) { return NameOf(info.param); });

// The generator's radius (m) and its feed's share of methanol.
struct BoiledDryGenerator {
    double radius;
    double methanol;
};

class BoiledDryGeneratorTest : public BoilingDrumPlant, public ::testing::WithParamInterface<BoiledDryGenerator> {};

// Fed a while and then heated with its feed shut and its steam valve wide
// open, the generator boils all its water off, however few moles are left
// under however large a gas space; every component's account closes.
TEST_P(BoiledDryGeneratorTest, HeatedWithItsFeedShutItBoilsDry)
{
    BuildGenerator({3e5, 125.0, GetParam().methanol, 0.05});
    boiling->GetDesign().radius = GetParam().radius;
    PipeSteamThroughTee(10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    StepKeepingTheAccount(
        2400,
        [&](int tick) {
            if (tick == 60) {
                feedValve->SetOpening(0.0);
                steamValve->SetOpening(100.0);
            }
        },
        [] {});
    EXPECT_LT(boiling->GetState().liquidMoles, 1e-3);
}

std::string NameOf(const BoiledDryGenerator& generator)
{
    return "Radius" + Hundredths(generator.radius) + "cmMethanol" + Hundredths(generator.methanol) + "Percent";
}

void PrintTo(const BoiledDryGenerator& generator, std::ostream* out)
{
    *out << NameOf(generator);
}

INSTANTIATE_TEST_SUITE_P(Generators, BoiledDryGeneratorTest,
                         ::testing::Values(BoiledDryGenerator{0.5, 0.0}, BoiledDryGenerator{0.5, 0.05},
                                           BoiledDryGenerator{0.5, 0.2}, BoiledDryGenerator{1.0, 0.0},
                                           BoiledDryGenerator{1.0, 0.05}, BoiledDryGenerator{1.0, 0.2}),
                         [](const ::testing::TestParamInfo<BoiledDryGenerator>& info) { return NameOf(info.param); });

// The drum's radius (m), its feed's share of methanol and the opening (%) at
// which the feed refills it.
struct RefilledDrum {
    double radius;
    double methanol;
    double feedOpening;
};

class RefilledBoilingDrumTest : public BoilingDrumPlant, public ::testing::WithParamInterface<RefilledDrum> {
protected:
    void BuildAndInitialise()
    {
        BuildDrum({3e5, 125.0, GetParam().methanol, 10.0}, 2.0);
        boiling->GetDesign().radius = GetParam().radius;
        PipeSteamThroughTee(10.0);
        ASSERT_TRUE(Engine().DoInitialize());
    }
    // Boiling on 125 degrees C feed at 3 bar, from tick 900 the drum drains
    // wide open with its feed shut; at a level of 0.5 % its drain shuts,
    // its feed opens and its steam valve opens wide.
    void Operate(int tick)
    {
        if (tick == 900) {
            drainValve->SetOpening(100.0);
            feedValve->SetOpening(0.0);
        }
        if (tick > 900 && refilledFrom < 0 && boiling->GetState().level < 0.5) {
            refilledFrom = tick;
            drainValve->SetOpening(0.0);
            feedValve->SetOpening(GetParam().feedOpening);
            steamValve->SetOpening(100.0);
        }
    }

    int refilledFrom = -1;
};

// Drained to a few moles and refilled: however little water lies under
// however much steam, the steam it holds is vapour at the drum's pressure
// and temperature (no colder than its dew point), and every component's
// account closes.
TEST_P(RefilledBoilingDrumTest, TheSteamItHoldsStaysVapourWhileItRefills)
{
    // The drum's temperature may lag its steam's dew point this far.
    constexpr double kDewPointLag = 1.0;
    BuildAndInitialise();
    StepKeepingTheAccount(
        2000, [&](int tick) { Operate(tick); },
        [&] {
            const auto& state = boiling->GetState();
            if (refilledFrom < 0 || !(boiling->Steam().Moles() > 0.0))
                return;
            MaterialSet condensate;
            const double dewPoint =
                CalDewPointT(&boiling->Steam().Composition(), &condensate, state.pressure, state.temperature);
            ASSERT_LE(dewPoint, state.temperature + kDewPointLag)
                << "drum at " << state.pressure << " Pa, " << state.temperature << " C, " << state.liquidMoles
                << " mol of water, " << boiling->Steam().Moles() << " mol of steam";
        });
    ASSERT_GE(refilledFrom, 0);
}

// Saved twenty ticks into the refill, while the steam it holds is not the
// vapour its water makes, and reopened: the run steps on in the very bytes
// of the run that went on.
TEST_P(RefilledBoilingDrumTest, ReopenedWhileItRefillsItStepsOnAsTheRunThatWentOn)
{
    BuildAndInitialise();
    for (int tick = 0; refilledFrom < 0 || tick <= refilledFrom + 20; ++tick) {
        ASSERT_LT(tick, 2000);
        Operate(tick);
        Step(1);
    }
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 60);
}

std::string NameOf(const RefilledDrum& drum)
{
    return "Radius" + Hundredths(drum.radius) + "cmMethanol" + Hundredths(drum.methanol) + "PercentFeedValve" +
           Hundredths(drum.feedOpening);
}

void PrintTo(const RefilledDrum& drum, std::ostream* out)
{
    *out << NameOf(drum);
}

// Two sizes, some or more methanol, refilled on two trickles and on a flow.
std::vector<RefilledDrum> RefilledDrums()
{
    std::vector<RefilledDrum> drums;
    for (double radius : {0.5, 1.0})
        for (double methanol : {0.05, 0.2})
            for (double feedOpening : {0.01, 0.09, 1.0})
                drums.push_back({radius, methanol, feedOpening});
    return drums;
}

INSTANTIATE_TEST_SUITE_P(Drums, RefilledBoilingDrumTest, ::testing::ValuesIn(RefilledDrums()),
                         [](const ::testing::TestParamInfo<RefilledDrum>& info) { return NameOf(info.param); });

// Which drum is quenched.
struct QuenchedDrum {
    const char* name;
    bool generator;
};

void PrintTo(const QuenchedDrum& drum, std::ostream* out)
{
    *out << drum.name;
}

class QuenchedBoilingDrumTest : public BoilingDrumPlant, public ::testing::WithParamInterface<QuenchedDrum> {};

// Boiling on hot feed, the drum is quenched: its feed turns to water at 20
// degrees C, wide open. While the cold water makes no vapour, its own
// vapour pressure is far below the drum's, and the steam port answers the
// drum's pressure, not the water's.
TEST_P(QuenchedBoilingDrumTest, WhileTheQuenchedWaterMakesNoVapourTheSteamPortAnswersTheDrumsPressure)
{
    constexpr int kQuenchedAt = 600;
    if (GetParam().generator)
        BuildGenerator({3e5, 90.0, 0.0, 0.05});
    else
        BuildDrum({8e5, 180.0, 0.0, 5.0}, 2.0);
    PipeSteamThroughTee(10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    int quenched = -1;
    int quiet = 0;
    StepKeepingTheAccount(
        kQuenchedAt + 300,
        [&](int tick) {
            if (tick != kQuenchedAt)
                return;
            quenched = tick;
            feedSource->SetTemperature(20.0);
            feedSource->SetPressure(10e5);
            feedValve->SetOpening(100.0);
        },
        [&] {
            const auto& state = boiling->GetState();
            if (quenched < 0 || state.vapour > 0.0 || state.liquidMoles < 1.0)
                return;
            ++quiet;
            const double port = boiling->Pressure(steamPoint);
            ASSERT_EQ(port, state.pressure) << "water at " << state.temperature << " C";
        });
    EXPECT_GT(quiet, 0);
}

INSTANTIATE_TEST_SUITE_P(Drums, QuenchedBoilingDrumTest,
                         ::testing::Values(QuenchedDrum{"Drum", false}, QuenchedDrum{"Generator", true}),
                         [](const ::testing::TestParamInfo<QuenchedDrum>& info) { return info.param.name; });

// Which drum, what feeds it through a wide-open valve at 17 bar, so that it
// fills past its brim, and what heats it: the generator's medium (degrees
// C); the drum only its feed.
struct BrimFullDrum {
    const char* name;
    bool generator;
    FeedWater feed;
    double medium;
};

void PrintTo(const BrimFullDrum& drum, std::ostream* out)
{
    *out << drum.name;
}

// The ticks the feed overflows wide open once the drum stands full.
constexpr int kBrimFullTicks = 20;

class BrimFullBoilingDrumTest : public BoilingDrumPlant, public ::testing::WithParamInterface<BrimFullDrum> {};

// Full to its brim, with no gas space left and its feed overflowing, then
// fed a trickle, the drum still warms and boils: it makes steam and grows
// warmer than it stood when it filled up, never hotter than what heats it
// (the overflow takes its share of the heat along), and every component's
// account closes.
TEST_P(BrimFullBoilingDrumTest, FilledPastItsBrimItStillWarmsAndMakesSteam)
{
    const BrimFullDrum& drum = GetParam();
    if (drum.generator) {
        BuildGenerator(drum.feed, drum.medium);
        mediumValve->SetOpening(100.0);
    } else {
        BuildDrum(drum.feed, 0.0);
    }
    boiling->GetDesign().radius = 0.3;
    PipeSteamThroughTee(10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    int fullAt = -1;
    int tick = 0;
    double temperatureWhenFull = 0.0;
    double hottest = 0.0;
    bool steamedOnceFull = false;
    StepKeepingTheAccount(
        1200,
        [&](int now) {
            tick = now;
            if (fullAt >= 0 && now == fullAt + kBrimFullTicks)
                feedValve->SetOpening(0.0);
        },
        [&] {
            const auto& state = boiling->GetState();
            if (fullAt < 0 && state.level >= 100.0) {
                fullAt = tick;
                temperatureWhenFull = state.temperature;
            }
            steamedOnceFull = steamedOnceFull || (fullAt >= 0 && state.vapour > 0.0);
            hottest = std::max(hottest, state.temperature);
        });
    ASSERT_GE(fullAt, 0);
    EXPECT_TRUE(steamedOnceFull) << "full from tick " << fullAt;
    EXPECT_GT(boiling->GetState().temperature, temperatureWhenFull + 1.0) << "full from tick " << fullAt;
    EXPECT_LE(hottest, std::max(drum.feed.temperature, drum.medium) + 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Drums, BrimFullBoilingDrumTest,
    ::testing::Values(BrimFullDrum{"Generator", true, {17e5, 90.0, 0.0, 100.0}, 200.0},
                      BrimFullDrum{"GeneratorOnMethanolWater", true, {17e5, 90.0, 0.05, 100.0}, 200.0},
                      BrimFullDrum{"Drum", false, {17e5, 200.0, 0.0, 100.0}, 0.0}),
    [](const ::testing::TestParamInfo<BrimFullDrum>& info) { return info.param.name; });

} // namespace

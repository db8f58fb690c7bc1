#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

// How the steam reaches the feed.
enum class FeedPath {
    Direct,
    BehindATee,
    BehindATeeWithAnOpenBranch,
    BehindAChainOfTees,
    BehindAMixingTee,
    BehindACompressor
};

// Where the bottom valve leads: to a sink, or into a tee whose one branch
// runs through a valve to a sink and whose other joins a second tee that
// mixes in water from a source and leads to a sink.
enum class DrawPath { ToASink, ThroughForks };

// Steam at 3 bar through a valve into the feed (straight, or through that
// path: every other branch of a tee ends at a valve to a sink, shut but for
// the open branch; the mixing tee also takes steam at 2 bar through a
// valve), the bottom drawn through a valve along its path, cooling water
// through a valve into the coolant side and on to a sink.
class SimuCondenserwithLevelTest : public EquipmentTest {
protected:
    void Build(double bottomOpening = 0.002, double coolantOpening = 0.01, FeedPath path = FeedPath::Direct,
               DrawPath draw = DrawPath::ToASink)
    {
        condenser = Add<CSimuCondenserwithLevel>(SIMUOBJECT_CONDENSER_WITH_LEVEL);
        steamSource = AddSourceOf(3e5, 140.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
        CSimuConnPoint* steam = Out(steamSource);
        feedDrive = 3e5;
        switch (path) {
        case FeedPath::Direct:
            feedValve = ThroughValve(steam, Point(0), 5.0);
            break;
        case FeedPath::BehindATee:
            ThroughValve(steam, TeeBefore(Point(0))->GetConnPointByIndex(0), 5.0);
            break;
        case FeedPath::BehindATeeWithAnOpenBranch:
            ThroughValve(steam, TeeBefore(Point(0), 1.0)->GetConnPointByIndex(0), 5.0);
            break;
        case FeedPath::BehindAChainOfTees:
            ThroughValve(steam, TeeBefore(TeeBefore(Point(0))->GetConnPointByIndex(0))->GetConnPointByIndex(0), 5.0);
            break;
        case FeedPath::BehindAMixingTee: {
            CSimuTriplet* tee = TeeBefore(Point(0));
            tee->GetConnPointByIndex(2)->SetStreamDirection(1);
            ThroughValve(steam, tee->GetConnPointByIndex(0), 5.0);
            ThroughValve(Out(AddSourceOf(2e5, 130.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}})),
                         tee->GetConnPointByIndex(2), 5.0);
            break;
        }
        case FeedPath::BehindACompressor: {
            auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
            compressor->Parameters().running = true;
            ThroughValve(steam, compressor->GetConnPointByIndex(0), 5.0);
            Pipe(compressor->GetConnPointByIndex(2), Point(0));
            feedDrive += compressor->Parameters().PressureIncrease(3e5, compressor->Parameters().stages);
            break;
        }
        }
        bottomValve = ThroughValve(Point(1), draw == DrawPath::ToASink ? In(AddSink(101325.0)) : ForksToSinks(),
                                   bottomOpening);
        coolantSource = AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
        coolantValve = ThroughValve(Out(coolantSource), Point(2), coolantOpening);
        Pipe(Point(3), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
    }
    // A tee whose first outlet feeds that point and whose second ends at a
    // valve to a sink, open that much (%).
    CSimuTriplet* TeeBefore(CSimuConnPoint* point, double otherOpening = 0.0)
    {
        auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        Pipe(tee->GetConnPointByIndex(1), point);
        ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), otherOpening);
        return tee;
    }
    // The inlet of the forks the bottom may be drawn through.
    CSimuConnPoint* ForksToSinks()
    {
        auto* mixer = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        mixer->GetConnPointByIndex(2)->SetStreamDirection(1);
        ThroughValve(Out(AddSourceOf(2e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})),
                     mixer->GetConnPointByIndex(2), 1.0);
        Pipe(mixer->GetConnPointByIndex(1), In(AddSink(101325.0)));
        auto* splitter = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        Pipe(splitter->GetConnPointByIndex(1), mixer->GetConnPointByIndex(0));
        ThroughValve(splitter->GetConnPointByIndex(2), In(AddSink(101325.0)), 100.0);
        return splitter->GetConnPointByIndex(0);
    }
    // Steps that many ticks keeping the account, the pressure never above
    // the feed's drive; the highest pressure it reached.
    double HighestPressureWithinTheDrive(int ticks)
    {
        double highest = 0.0;
        StepKeepingTheAccount(
            ticks, [](int) {},
            [&] {
                highest = std::max(highest, condenser->GetState().pressure);
                ASSERT_LE(condenser->GetState().pressure, feedDrive * (1.0 + 1e-5));
            });
        return highest;
    }
    CSimuConnPoint* Point(int n) const { return condenser->GetConnPointByIndex(n); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }
    MaterialSet Held() const
    {
        MaterialSet held;
        const auto& state = condenser->GetState();
        for (const auto& [material, x] : condenser->Liquid())
            held[material] += state.liquidMoles * x;
        for (const auto& [material, x] : condenser->Gas())
            held[material] += state.gasMoles * x;
        return held;
    }

    CSimuCondenserwithLevel* condenser = nullptr;
    CSimuSource* steamSource = nullptr;
    // On the direct path only.
    CSimuValve* feedValve = nullptr;
    CSimuValve* bottomValve = nullptr;
    CSimuSource* coolantSource = nullptr;
    CSimuValve* coolantValve = nullptr;
    // The highest pressure that drives the feed: the steam's, raised by
    // the compressor on its path.
    double feedDrive = 0.0;
};

TEST_F(SimuCondenserwithLevelTest, ItFillsHoldsItsGasPressureAndKeepsWhatWasFedLessWhatWasDrawn)
{
    Build();
    MaterialSet balance; // fed - drawn, per component
    std::vector<double> pressures;
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        for (const auto& [material, n] : MolesCarried(*StreamAt(0), StreamAt(0)->MoleFlow()))
            balance[material] += n;
        for (const auto& [material, n] : MolesCarried(*StreamAt(1), StreamAt(1)->MoleFlow()))
            balance[material] -= n;
        const MaterialSet held = Held();
        for (const auto& [material, n] : balance)
            ASSERT_NEAR(held.count(material) ? held.at(material) : 0.0, n, 1e-9 * std::max(1.0, std::fabs(n)))
                << "tick " << tick;
        pressures.push_back(condenser->GetState().pressure);
    }
    const auto& state = condenser->GetState();
    EXPECT_GT(state.level, 0.0);
    EXPECT_GT(state.levelHeight, 0.0);
    EXPECT_GT(state.gasMoles, 0.0);
    // The nitrogen gathers in the gas space and holds a pressure above the
    // empty condenser's.
    EXPECT_GT(state.pressure, 101325.0);
    EXPECT_NEAR(pressures.back(), pressures[pressures.size() - 50], 0.01 * pressures.back());
    const double volume = 3.14159265358979 * 1.0 * 2.0;
    EXPECT_NEAR(state.pressure, 101325.0 + state.gasMoles * 8.314 * (state.gasTemperature + 273.15) / volume, 1e-6);
    EXPECT_NEAR(condenser->Pressure(Point(1)), state.pressure + state.liquidDensity * 9.8 * state.levelHeight, 1e-6);
    EXPECT_TRUE(condenser->hasMaterial(Point(1)));
    ExpectFiniteProperties(*condenser);
}

TEST_F(SimuCondenserwithLevelTest, TheCoolingWaterGainsTheFullDutyAndTheHoldupLosesItsEfficiencyShare)
{
    Build();
    Step(50);
    CSimuStream* inlet = StreamAt(2);
    const double capacity = inlet->MoleFlow() * inlet->Cp();
    condenser->Efficiency() = 50.0;
    const double duty = condenser->CalCoolingDuty();
    ASSERT_GT(duty, 0.0);
    Step(1);
    EXPECT_NEAR(StreamAt(3)->Temperature(), inlet->Temperature() + condenser->CalCoolingDuty() / (capacity + 1e-5),
                0.05);
    EXPECT_EQ(StreamAt(3)->PhaseState(), inlet->PhaseState());
}

TEST_F(SimuCondenserwithLevelTest, OnlyGasFedTheLiquidTemperatureFollowsTheGasThroughTheLagAndTheLevelStaysZero)
{
    Build(2.0, 0.0);
    condenser->GetDesign().initialTemperature = 20.0;
    Step(1);
    const auto& state = condenser->GetState();
    EXPECT_EQ(state.liquidMoles, 0.0);
    EXPECT_EQ(state.level, 0.0);
    EXPECT_GT(state.gasTemperature, 100.0);
    EXPECT_GT(state.temperature, 20.0);
    EXPECT_LT(state.temperature, state.gasTemperature);
    EXPECT_FALSE(condenser->hasMaterial(Point(1)));
    // No cooling water: no duty.
    EXPECT_EQ(condenser->CalCoolingDuty(), 0.0);
}

TEST_F(SimuCondenserwithLevelTest, TheLevelStopsAtAHundredAndTheFeedRefusesAboveNinetyNine)
{
    Build(0.0, 20.0);
    condenser->GetDesign().height = 0.0005;
    Step(300);
    EXPECT_EQ(condenser->GetState().level, 100.0);
    EXPECT_GT(condenser->GetState().levelHeight, 0.0005);
    EXPECT_FALSE(condenser->hasStorageSpace(Point(0)));
    EXPECT_TRUE(condenser->hasStorageSpace(Point(1)));
    EXPECT_EQ(condenser->Pressure(Point(2)), 101325.0);
    EXPECT_EQ(condenser->GetThroughConnPoint(Point(3)), Point(2));
    EXPECT_EQ(condenser->GetThroughConnPoint(Point(1)), nullptr);
    EXPECT_TRUE(condenser->isSink(Point(0)));
    EXPECT_TRUE(condenser->isSource(Point(1)));
    EXPECT_FALSE(condenser->isSource(Point(3)));
}

struct FeedPathCase {
    const char* name;
    FeedPath path;
    // The pressure the condenser reaches at least, Pa (an open branch draws
    // the tee's pressure down).
    double fillsTo;
};

void PrintTo(const FeedPathCase& c, std::ostream* out)
{
    *out << c.name;
}

class CondenserFeedPathTest : public SimuCondenserwithLevelTest, public ::testing::WithParamInterface<FeedPathCase> {};

// A small condenser fed with more steam than its coolant condenses: the
// feed brings no more than fills its space up to the strongest pressure
// that drives it, where a whole tick's flow would press it far beyond. The
// limit holds through every fork before the feed: a fork passes on only
// what the feed takes and refuses the rest where it flows in, so every mole
// is accounted for.
TEST_P(CondenserFeedPathTest, TheFeedFillsItNoHigherThanTheStrongestPressureThatDrivesIt)
{
    Build(0.0, 0.001, GetParam().path);
    condenser->GetDesign().radius = 0.1;
    condenser->GetDesign().height = 0.2;
    EXPECT_GT(HighestPressureWithinTheDrive(300), GetParam().fillsTo);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CondenserFeedPathTest,
    ::testing::Values(FeedPathCase{"Direct", FeedPath::Direct, 2.9e5},
                      FeedPathCase{"BehindATee", FeedPath::BehindATee, 2.9e5},
                      FeedPathCase{"BehindATeeWithAnOpenBranch", FeedPath::BehindATeeWithAnOpenBranch, 2.5e5},
                      FeedPathCase{"BehindAChainOfTees", FeedPath::BehindAChainOfTees, 2.9e5},
                      FeedPathCase{"BehindAMixingTee", FeedPath::BehindAMixingTee, 2.9e5},
                      FeedPathCase{"BehindACompressor", FeedPath::BehindACompressor, 6.5e5}),
    [](const ::testing::TestParamInfo<FeedPathCase>& info) { return info.param.name; });

struct UncondensedCase {
    const char* name;
    std::vector<SourceEntry> feed;
    double feedTemperature;
    double condensedTemperature;
};

void PrintTo(const UncondensedCase& c, std::ostream* out)
{
    *out << c.name;
}

class CondenserUncondensedShareTest : public SimuCondenserwithLevelTest,
                                      public ::testing::WithParamInterface<UncondensedCase> {};

// Vapour colder than the condensed temperature, under a coolant that could
// take far more heat: the duty stops at what brings the holdup to liquid at
// the condensed temperature, so a share of each tick's vapour stays gas.
// The feed brings no more than the step leaves in the space at the pressure
// that drives it, however much the coolant alone could condense.
TEST_P(CondenserUncondensedShareTest, TheFeedFillsItNoHigherThanTheDrive)
{
    const UncondensedCase& c = GetParam();
    Build(1.0, 20.0);
    condenser->GetDesign().radius = 0.1;
    condenser->GetDesign().height = 0.2;
    condenser->GetDesign().condensed = c.condensedTemperature;
    SetContents(*steamSource, c.feed);
    steamSource->SetTemperature(c.feedTemperature);
    feedValve->SetOpening(100.0);
    EXPECT_GT(HighestPressureWithinTheDrive(300), 2.9e5);
}

INSTANTIATE_TEST_SUITE_P(
    Vapours, CondenserUncondensedShareTest,
    ::testing::Values(
        UncondensedCase{"MethanolBelowTheDefault", {{MATERIAL_PHASE_GAS, kMethanolId, 1.0}}, 80.0, 100.0},
        UncondensedCase{"MethanolAndWaterBelowTheDefault",
                        {{MATERIAL_PHASE_GAS, kMethanolId, 0.7}, {MATERIAL_PHASE_GAS, kWaterId, 0.3}}, 85.0, 100.0},
        UncondensedCase{"SteamBelowARaisedOne", {{MATERIAL_PHASE_GAS, kWaterId, 1.0}}, 140.0, 160.0},
        UncondensedCase{"WetSteamBelowARaisedOne",
                        {{MATERIAL_PHASE_GAS, kWaterId, 0.7}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.3}}, 140.0, 160.0}),
    [](const ::testing::TestParamInfo<UncondensedCase>& info) { return info.param.name; });

TEST_F(SimuCondenserwithLevelTest, ResetEmptiesItAndACopyTakesTheDesignButNotTheSurface)
{
    Build();
    Step(30);
    auto& design = condenser->GetDesign();
    design = {2.0, 4.0, 1.0, 30.0, 2e5, 5e5, 500.0, 50.0, 80.0};
    condenser->Efficiency() = 70.0;
    condenser->ResetSystemCoolCondition();
    const auto& state = condenser->GetState();
    EXPECT_EQ(state.liquidMoles, 0.0);
    EXPECT_EQ(state.gasMoles, 0.0);
    EXPECT_EQ(state.pressure, 2e5);
    EXPECT_EQ(state.temperature, 30.0);
    EXPECT_EQ(state.gasTemperature, 30.0);
    EXPECT_TRUE(condenser->Liquid().empty());

    auto* copy = Add<CSimuCondenserwithLevel>(SIMUOBJECT_CONDENSER_WITH_LEVEL);
    copy->CopyDeviceParameters(*condenser);
    EXPECT_EQ(copy->GetCaption(), condenser->GetCaption() + "新的复制");
    EXPECT_EQ(copy->GetDesign().radius, 2.0);
    EXPECT_EQ(copy->GetDesign().initialPressure, 2e5);
    EXPECT_EQ(copy->GetDesign().maximumPressure, 5e5);
    EXPECT_EQ(copy->GetDesign().condensed, 80.0);
    EXPECT_EQ(copy->GetDesign().u, 1000.0);
    EXPECT_EQ(copy->GetDesign().initialTemperature, 20.0);
    EXPECT_EQ(copy->Efficiency(), 100.0);
}

class BottomDrawPathTest : public SimuCondenserwithLevelTest, public ::testing::WithParamInterface<DrawPath> {};

// Its bottom valve opened and shut on a small condenser: the outlet line
// carries off no more than the condenser holds, also through a chain of
// forks that splits and mixes, so what reaches the sinks is what left the
// condenser.
TEST_P(BottomDrawPathTest, TheBottomOutletCarriesOffNoMoreThanIsHeld)
{
    Build(100.0, 1.0, FeedPath::Direct, GetParam());
    condenser->GetDesign().radius = 0.1;
    condenser->GetDesign().height = 0.3;
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    for (int tick = 0; tick < 200; ++tick) {
        bottomValve->SetOpening(tick % 20 < 10 ? 100.0 : 0.0);
        Step(1);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
}

// The bottom line still carries the liquid's temperature of an earlier
// tick when it draws off nearly all of it (drawn to a rounding's worth, the
// soak's condenser on 12 bar steam left the rest at 217 C): what stays keeps
// the liquid's temperature, so the cooling water it heats leaves no warmer
// than the steam.
TEST_F(SimuCondenserwithLevelTest, WhatTheBottomLeavesKeepsTheLiquidsTemperature)
{
    Build(100.0, 0.01);
    condenser->GetDesign().radius = 0.1;
    condenser->GetDesign().height = 0.3;
    Step(30);
    for (const double share : {0.9, 0.999, 1.0 - 1e-9}) {
        Step(1);
        const double held = condenser->GetState().liquidMoles;
        ASSERT_GT(held, 0.0);
        StreamAt(1)->SetMoleFlow(share * held);
        StreamAt(1)->SetTemperature(condenser->GetState().temperature - 5.0);
        condenser->DoSimulationOnce(1.0);
        EXPECT_LE(StreamAt(3)->Temperature(), 140.0 + 1e-6) << share << " of it drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BottomDrawPathTest, ::testing::Values(DrawPath::ToASink, DrawPath::ThroughForks),
                         [](const ::testing::TestParamInfo<DrawPath>& info) {
                             return info.param == DrawPath::ToASink ? "ToASink" : "ThroughForks";
                         });

// Little cooling water leaves gas over the liquid whose pressure presses the
// whole liquid out through a wide bottom valve every tick, down to a
// rounding of it. Dry, wet or superheated steam; the cooling water
// flowing, then shut, then the steam shut: the liquid, however little is
// left, and the cooling water it heats stay within the steam and the water.
class CondenserDrawnDryTest : public SimuCondenserwithLevelTest,
                              public ::testing::WithParamInterface<HeatingSteam> {};

TEST_P(CondenserDrawnDryTest, NeitherTheLiquidNorTheCoolingWaterPassesTheSteam)
{
    const HeatingSteam& kind = GetParam();
    Build(100.0, 0.01);
    SetSteam(*steamSource, kind);
    bottomValve->SetKv(1e4);
    const auto within = [&](double temperature) {
        return 20.0 - 0.5 <= temperature && temperature <= kind.temperature + 0.5;
    };
    StepKeepingTheAccount(
        450,
        [&](int tick) {
            if (tick == 150)
                coolantValve->SetOpening(0.0);
            if (tick == 300) {
                coolantValve->SetOpening(0.01);
                feedValve->SetOpening(0.0);
            }
        },
        [&] {
            ASSERT_PRED1(within, condenser->GetState().temperature);
            ASSERT_PRED1(within, condenser->GetState().gasTemperature);
            ASSERT_PRED1(within, StreamAt(3)->Temperature());
        });
}

INSTANTIATE_TEST_SUITE_P(Steams, CondenserDrawnDryTest, ::testing::ValuesIn(kHeatingSteams),
                         [](const ::testing::TestParamInfo<HeatingSteam>& info) {
                             std::string name = info.param.name;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

} // namespace

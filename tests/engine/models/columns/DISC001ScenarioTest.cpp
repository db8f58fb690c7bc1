// The distillation column running in a plant: methanol and water onto tray
// 8, a steam-heated reboiler on pool 1, the top gas and the bottom liquid to
// sinks.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/columns/SimuDISC001Tray.h"
#include "engine/thermo/ThermoLookup.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/columns/DistillationPlant.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class DISC001ScenarioTest : public DistillationPlantTest {
protected:
    DISC001ScenarioTest()
    {
        MakeMethanolWaterIdeal();
        PropertyNamed(*column, "塔半径")->SetData(0.3);
        PropertyNamed(*column, "塔釜高度")->SetData(2.0);
        // Standing 1 m above the reboiler, the column sends it liquid.
        PropertyNamed(*column, "离地高度")->SetData(1.0);
        column->DoConfigure();
        feed = ThroughValve(Out(AddFeed(2.0e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3},
                                                       {MATERIAL_PHASE_LIQUID, WATER, 0.7}})),
                            PortOf(column, kTray8In), 0.01)
                   .second;
        reflux = ThroughValve(Out(AddFeed(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.1}})),
                              PortOf(column, kTray15In), 0.004)
                     .second;
        reboiler = HangReboiler(1.0);
        top = TopToSink(101325.0);
        bottom = ThroughValve(PortOf(column, kBottomOut), In(AddSink(bottomSinkPressure)), 0.05).first;
        tally->Watch(feed, 1.0);
        tally->Watch(reflux, 1.0);
        tally->Watch(bottom, -1.0);
    }

    // Moles held per component: pools, top gas space, and the liquid on its
    // way down between trays.
    std::map<UINT, double> Holdup() const
    {
        std::map<UINT, double> held;
        for (const auto& [material, fraction] : Pool(1)->Liquid())
            held[material->GetID()] += fraction * Pool(1)->GetLiquidMoles();
        for (const auto& [material, fraction] : column->GetTopComposition())
            held[material->GetID()] += fraction * column->GetTopGasMoles();
        for (const auto& tray : column->Trays()) {
            for (const auto& [id, moles] : MolesOf(*tray->LiquidDownStream()))
                held[id] += moles;
        }
        return held;
    }
    // Boiling for ten minutes, the pool filled to half its height, then
    // everything into and out of the column shut but the steam.
    void ShutInHalfFull()
    {
        ASSERT_TRUE(Engine().DoInitialize());
        Step(600);
        ASSERT_GT(reboiler->GetState().vapourFlow, 0.0);
        SetOpening(bottom, 0.0);
        SetOpening(feed, 0.3);
        while (Pool(1)->GetLevel() < 50.0)
            Step();
        for (CSimuStream* stream : {feed, reflux, top})
            SetOpening(stream, 0.0);
    }
    // The valve the stream passes through set to that opening (%).
    static void SetOpening(CSimuStream* stream, double opening)
    {
        for (CSimuConnPoint* end : {stream->GetFromConnPoint(), stream->GetToConnPoint()})
            if (auto* valve = dynamic_cast<CSimuValve*>(end->GetOwner()))
                valve->SetOpening(opening);
    }
    // What the bank's own components hold: their Antoine and activity
    // coefficients.
    static std::vector<double> BankCoefficients()
    {
        std::vector<double> values;
        for (UINT id : {METHANOL, WATER}) {
            EquilPFacs law;
            LookupSimuMaterial(id)->GetEquilPFunctor()->GetCoefficients(law);
            Activityies activity;
            LookupSimuMaterial(id)->GetActivityFunctor()->GetCoefficients(activity);
            values.insert(values.end(), {law.A, law.B, law.C, law.Tmin, law.Tmax});
            values.insert(values.end(), activity.a.begin(), activity.a.end());
        }
        return values;
    }

    CSimuReboiler* reboiler = nullptr;
    static constexpr double bottomSinkPressure = 1.45e5;
    CSimuStream* feed = nullptr;
    CSimuStream* reflux = nullptr;
    CSimuStream* top = nullptr;
    CSimuStream* bottom = nullptr;
};

TEST_F(DISC001ScenarioTest, BoilsUpSettlesWithAFallingProfileAndBalancesEveryComponent)
{
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // the first step after the reset only resets the column
    tally->Restart();
    const std::vector<double> bank = BankCoefficients();
    std::map<UINT, double> topDrawn;
    std::vector<double> topTemperatures;
    for (int tick = 1; tick < 2000; ++tick) {
        Step();
        ASSERT_EQ(BankCoefficients(), bank) << "tick " << tick;
        // What the top line carried: the gas it took at the start of the
        // step.
        for (const auto& [id, moles] : MolesOf(*top))
            topDrawn[id] += moles;
        topTemperatures.push_back(Tray(15)->GetTemperature());
    }

    EXPECT_GT(column->GetBoilUp(), 0.0);
    EXPECT_GT(top->MoleFlow(), 0.0);
    EXPECT_GT(bottom->MoleFlow(), 0.0);
    EXPECT_GT(reboiler->GetState().vapourFlow, 0.0);
    // Hotter below: the pool above the bottom tray, each tray above the one
    // over it.
    EXPECT_GT(Pool(1)->GetTemperature(), Tray(1)->GetTemperature());
    for (int t = 1; t < 15; ++t)
        EXPECT_GE(Tray(t)->GetTemperature(), Tray(t + 1)->GetTemperature()) << "tray " << t;
    EXPECT_NEAR(topTemperatures.back(), topTemperatures[topTemperatures.size() - 100], 0.01);
    // Tray pressures settled to the tray drop below the top.
    EXPECT_NEAR(Tray(15)->GetPressure(), column->GetTopPressure(), 1e-6);
    for (int t = 1; t < 15; ++t)
        EXPECT_NEAR(Tray(t)->GetPressure() - Tray(t + 1)->GetPressure(), 600.0, 0.5) << "tray " << t;

    // fed - drawn - holdup, per component; the reboiler's lines move nothing.
    const std::map<UINT, double> held = Holdup();
    for (UINT id : {METHANOL, WATER}) {
        const double fed = tally->Moles().count(id) ? tally->Moles().at(id) : 0.0;
        const double throughput = std::fabs(fed) + topDrawn[id];
        const double imbalance = fed - topDrawn[id] - (held.count(id) ? held.at(id) : 0.0);
        EXPECT_LE(std::fabs(imbalance), 1e-6 * throughput) << "component " << id;
    }
    // The feed line into the reboiler carried liquid all along.
    EXPECT_GT(PortOf(column, kReboilerOut)->GetLinkStream()->MoleFlow(), 0.0);
}

// Everything into and out of the column shut with its pool half full: the
// reboiler boils on while its liquid's bubble point at the rising pressure
// is below the steam's 150 C, and there it levels off: the steam gives no
// heat to a liquid as hot as itself.
TEST_F(DISC001ScenarioTest, ShutInTheReboilerLevelsOffWhereItsBubblePointMeetsTheSteam)
{
    ShutInHalfFull();
    if (HasFatalFailure())
        return;
    const double openDuty = reboiler->GetState().steamDuty;
    double hottest = 0.0;
    double pressureAtHalfTime = 0.0;
    for (int tick = 0; tick < 3600; ++tick) {
        Step();
        hottest = std::max(hottest, reboiler->GetState().temperature);
        if (tick == 1800)
            pressureAtHalfTime = reboiler->GetState().pressure;
    }
    const CSimuReboiler::State& state = reboiler->GetState();
    // The steam gives next to nothing: the pool comes up to boiling at the
    // steam's temperature from below.
    EXPECT_LT(state.steamDuty, 1e-4 * openDuty);
    EXPECT_NEAR(state.temperature, 150.0, 0.5);
    EXPECT_LE(hottest, 150.5);
    // The pressure, at which the pool's liquid boils at the steam's
    // temperature, stands.
    EXPECT_NEAR(Pool(1)->GetBubbleTemperature(), 150.0, 0.5);
    EXPECT_NEAR(state.pressure, pressureAtHalfTime, 1e-3 * pressureAtHalfTime);
}

// As above, but once shut in the steam valve opens wide on a large line
// (the reference exercise's TV109): a tick's boiling raises the small
// column's pressure by several kPa, and the vapour the reboiler still sends
// carries heat given at the lower pressure. Neither the pool nor anything
// else in the column may stand above the steam's 150 C.
TEST_F(DISC001ScenarioTest, ShutInUnderALargeSteamDutyThePoolStaysAtTheSteam)
{
    ShutInHalfFull();
    if (HasFatalFailure())
        return;
    CSimuStream* steam = reboiler->GetConnPointByIndex(2)->GetLinkStream();
    auto* steamValve = static_cast<CSimuValve*>(steam->GetFromConnPoint()->GetOwner());
    steamValve->SetKv(300.0);
    for (double opening : {10.0, 90.0}) {
        steamValve->SetOpening(opening);
        double hottest = 0.0;
        for (int tick = 0; tick < 600; ++tick) {
            Step();
            hottest = std::max({hottest, Pool(1)->GetTemperature(), Pool(1)->GetBubbleTemperature()});
        }
        EXPECT_LE(hottest, 150.5) << "steam valve at " << opening << " %";
    }
}

// The pool drawn down to a few moles while the steam keeps heating it, then
// cold reflux poured in at full opening: the column boils up no more than
// the steam's heat gives, so nothing in it gets hotter than the steam, and
// its pressure stays below the vapour pressure of methanol, its lightest
// part, at the steam's temperature.
TEST_F(DISC001ScenarioTest, ColdRefluxOntoAPoolBoiledNearlyDryHeatsNothingPastTheSteam)
{
    ASSERT_TRUE(Engine().DoInitialize());
    Step(600);
    ASSERT_GT(reboiler->GetState().vapourFlow, 0.0);
    SetOpening(feed, 0.0);
    SetOpening(reflux, 0.0);
    SetOpening(bottom, 100.0);
    while (Pool(1)->GetLevel() > 0.2)
        Step();
    SetOpening(bottom, 0.0);
    Step(20);

    double hottest = 0.0;
    double highest = 0.0;
    for (int tick = 0; tick < 600; ++tick) {
        SetOpening(reflux, tick < 30 ? 100.0 : 0.004);
        Step();
        hottest = std::max({hottest, Pool(1)->GetTemperature(), reboiler->GetState().temperature,
                            column->GetTopTemperature()});
        for (const auto& tray : column->Trays())
            hottest = std::max(hottest, tray->GetTemperature());
        highest = std::max(highest, Pool(1)->GetPressure());
    }
    EXPECT_LE(hottest, 150.5);
    EXPECT_LT(highest, AntoinePressure(kMethanolAntoine, 150.0));
}

// Feed and reflux wide open, the bottom shut: many ticks of liquid are on
// their way down the trays before the first of it reaches the pool, and the
// pool counts them as its own before it takes more.
TEST_F(DISC001ScenarioTest, AFullBottomCountsTheLiquidStillComingDownTheTrays)
{
    ASSERT_TRUE(Engine().DoInitialize());
    SetOpening(feed, 100.0);
    SetOpening(reflux, 100.0);
    SetOpening(bottom, 0.0);
    double steepestRise = 0.0;
    for (int tick = 0; tick < 900; ++tick) {
        const double before = Pool(1)->GetLevel();
        Step();
        steepestRise = std::max(steepestRise, Pool(1)->GetLevel() - before);
    }
    EXPECT_EQ(feed->MoleFlow(), 0.0);
    EXPECT_EQ(reflux->MoleFlow(), 0.0);
    // Once all of it has come down, the bottom is over full by no more than
    // what came down in one tick.
    EXPECT_GT(Pool(1)->GetLevel(), 99.0);
    EXPECT_LE(Pool(1)->GetLevel(), 100.0 + steepestRise);
}

// A run reopened from a file initialises again: its first ticks still leave
// the reboiler's feed to the reboiler when the pool holds little liquid,
// and end in the bytes of the run that went on.
TEST_F(DISC001ScenarioTest, ReopenedWithItsPoolNearlyDryItStepsOnAsTheRunThatWentOn)
{
    ASSERT_TRUE(Engine().DoInitialize());
    Step(600);
    SetOpening(feed, 0.0);
    SetOpening(bottom, 100.0);
    while (Pool(1)->GetLevel() > 0.2)
        Step();
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

class DISC001SavedDryTest : public DISC001ScenarioTest, public testing::WithParamInterface<double> {};

// The pool drained dry under its steam and saved while it holds nothing, the
// reflux shut or pouring in again (% opening): the reopened run's reboiler
// boils by the liquid the pool last held, and every tick ends in the bytes
// of the run that went on.
TEST_P(DISC001SavedDryTest, ReopenedDryItStepsOnAsTheRunThatWentOn)
{
    ASSERT_TRUE(Engine().DoInitialize());
    Step(600);
    SetOpening(feed, 0.0);
    SetOpening(reflux, 0.0);
    SetOpening(bottom, 100.0);
    while (Pool(1)->GetLiquidMoles() > 0.0)
        Step();
    Step(5);
    ASSERT_EQ(Pool(1)->GetLiquidMoles(), 0.0);
    SetOpening(reflux, GetParam());
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 30);
}

INSTANTIATE_TEST_SUITE_P(Reflux, DISC001SavedDryTest, testing::Values(0.0, 100.0));

class DISC001SavedWithSolidsTest : public DISC001ScenarioTest {
protected:
    // Saves the run, steps it on that many ticks and reopens the save: the
    // reopened pool 1 holds the solids the saved one held and, tick by
    // tick, the solids and liquid the run that went on holds, to the last
    // digits the record's shares keep.
    void ExpectReopenedPoolKeepsItsSolids(int ticks)
    {
        const std::vector<BYTE> saved = StoreBytes([&](CArchive& ar) { Engine().Serialize(ar); });
        const double solids = Pool(1)->GetSolidMoles();
        ASSERT_GT(solids, 0.0);
        std::vector<std::pair<double, double>> wentOn;
        for (int tick = 0; tick < ticks; ++tick) {
            Step();
            wentOn.emplace_back(Pool(1)->GetSolidMoles(), Pool(1)->GetLiquidMoles());
        }
        CheckReopened(saved, [&](CMarvoltSimuEngine& reopened) {
            const CSimuDISC001Pool& pool =
                *static_cast<CSimuDISC001*>(reopened.GetSimuDeviceByID(column->GetID()))->Pool(0);
            ASSERT_NEAR(pool.GetSolidMoles(), solids, 1e-12 * solids);
            for (const auto& [solid, liquid] : wentOn) {
                reopened.DoSimulationOnce(1.0);
                ASSERT_NEAR(pool.GetSolidMoles(), solid, 1e-9 * solid);
                ASSERT_NEAR(pool.GetLiquidMoles(), liquid, 1e-9 * liquid);
            }
        });
    }
};

// A slurry onto tray 6 leaves its carbon in pool 1 beside the liquid. The
// record keeps the pool's contents by their shares and its liquid by its
// moles: reopened while it fills, drained hard, or boiled down until the
// solids dwarf the liquid, the run keeps the solids.
TEST_F(DISC001SavedWithSolidsTest, ReopenedItKeepsTheSolidsPool1Holds)
{
    CSimuStream* slurry = ThroughValve(Out(AddFeed(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.95},
                                                                 {MATERIAL_PHASE_SOLID, CARBON, 0.05}})),
                                       PortOf(column, kTray6In), 0.01)
                              .second;
    ASSERT_TRUE(Engine().DoInitialize());
    Step(600);
    ASSERT_NO_FATAL_FAILURE(ExpectReopenedPoolKeepsItsSolids(30));
    SetOpening(bottom, 100.0);
    Step(30);
    ASSERT_NO_FATAL_FAILURE(ExpectReopenedPoolKeepsItsSolids(30));
    SetOpening(bottom, 0.0);
    Step(600);
    for (CSimuStream* stream : {slurry, feed, reflux})
        SetOpening(stream, 0.0);
    Step(1500);
    ASSERT_GT(Pool(1)->GetSolidMoles(), 1e3 * Pool(1)->GetLiquidMoles());
    ASSERT_NO_FATAL_FAILURE(ExpectReopenedPoolKeepsItsSolids(30));
}

} // namespace

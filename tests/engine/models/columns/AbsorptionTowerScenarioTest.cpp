// An absorption tower running in a plant: CO2 and N2 into pool 1, methanol
// onto the top tray, CO2's Henry data in methanol set for the section, both
// outlets to sinks.

#include "engine/core/SimuConnPoint.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AbsorptionTowerScenarioTest : public ColumnPlantTest {
protected:
    AbsorptionTowerScenarioTest()
    {
        tally = AddTally();
        tower = AddTower();
        ScriptedEngineDialogs dialogs;
        dialogs.settingsScript = [](CSimuDeviceSettings& settings) {
            settings.henrySections = {{{CARBON_DIOXIDE, {{METHANOL, {4.0e6, 0.0, 0.0, 0.0, 0.0, 100.0}}}}}};
            return true;
        };
        tower->DoParameterConfigure();
        // A slimmer column, so the bottom fills to a steady level soon.
        PropertyNamed(*tower, "塔半径")->SetData(0.5);
        tower->DoConfigure();

        gasFeed = Pipe(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3},
                                                 {MATERIAL_PHASE_GAS, NITROGEN, 0.7}})),
                       PortOf(tower, kGasIn));
        solventFeed = ThroughValve(Out(AddFeed(3.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}})),
                                   PortOf(tower, kSolventIn), 0.2)
                          .second;
        topOut = Pipe(PortOf(tower, kTopOut), In(AddSink(101325.0)));
        bottomOut = ThroughValve(PortOf(tower, kBottomOut), In(AddSink(1.25e5)), 10.0).first;
        tally->Watch(gasFeed, 1.0);
        tally->Watch(solventFeed, 1.0);
        tally->Watch(bottomOut, -1.0);
    }

    // Moles held per component: pools, top gas space, and the liquid on its
    // way down between trays.
    std::map<UINT, double> Holdup() const
    {
        std::map<UINT, double> held;
        auto add = [&held](const std::map<UINT, double>& amounts) {
            for (const auto& [id, moles] : amounts)
                held[id] += moles;
        };
        for (const auto& pool : tower->Pools())
            add(MolesOf(*pool->GetPhaseList(), static_cast<CSimuAbsorptionTowerPool&>(*pool).GetAmount()));
        for (const auto& [material, fraction] : tower->GetTopComposition())
            held[material->GetID()] += fraction * tower->GetTopGasMoles();
        for (const auto& tray : tower->Trays())
            add(MolesOf(*tray->LiquidDownStream()));
        return held;
    }

    CStreamTally* tally = nullptr;
    CSimuAbsorptionTower* tower = nullptr;
    CSimuStream* gasFeed = nullptr;
    CSimuStream* solventFeed = nullptr;
    CSimuStream* topOut = nullptr;
    CSimuStream* bottomOut = nullptr;
};

TEST_F(AbsorptionTowerScenarioTest, SettlesAbsorbsCarbonDioxideAndBalancesEveryComponent)
{
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // the first step after the reset only resets the tower
    tally->Restart();
    std::map<UINT, double> topDrawn;
    std::vector<double> topPressures;
    std::vector<double> levels;
    for (int tick = 1; tick < 1000; ++tick) {
        Step();
        // What the top line carried: the gas it took at the start of the
        // step.
        for (const auto& [id, moles] : MolesOf(*topOut))
            topDrawn[id] += moles;
        topPressures.push_back(tower->GetTopPressure());
        levels.push_back(tower->Pools().front()->GetLevel());
    }

    // Flowing: gas in and out at the top, solvent in, liquid out below.
    EXPECT_GT(gasFeed->MoleFlow(), 0.0);
    EXPECT_GT(solventFeed->MoleFlow(), 0.0);
    EXPECT_GT(topOut->MoleFlow(), 0.0);
    EXPECT_GT(bottomOut->MoleFlow(), 0.0);

    // Tray pressures settled to the per-tray drop below the top.
    const auto trays = tower->Trays();
    EXPECT_NEAR(trays.back()->GetPressure(), tower->GetTopPressure(), 1e-6);
    for (std::size_t j = 0; j + 1 < trays.size(); ++j)
        EXPECT_NEAR(trays[j]->GetPressure() - trays[j + 1]->GetPressure(), 50.0, 0.5) << "tray " << j + 1;
    // Level and top pressure steady over the last ticks.
    EXPECT_NEAR(topPressures.back(), topPressures[899], 1.0);
    EXPECT_NEAR(levels.back(), levels[899], 0.01 * std::max(levels.back(), 1.0));

    // The top gas is leaner in CO2 than the feed; N2 leaves with the gas.
    const MaterialSet& top = tower->GetTopComposition();
    EXPECT_LT(top.at(Material(CARBON_DIOXIDE)), 0.3);
    EXPECT_GT(top.at(Material(NITROGEN)), 0.7);
    EXPECT_GT(topDrawn[NITROGEN], 0.0);

    // fed - drawn - holdup, per component.
    const std::map<UINT, double> held = Holdup();
    for (UINT id : {CARBON_DIOXIDE, NITROGEN, METHANOL}) {
        const double fed = tally->Moles().count(id) ? tally->Moles().at(id) : 0.0;
        const double throughput = std::fabs(fed) + topDrawn[id];
        const double imbalance = fed - topDrawn[id] - (held.count(id) ? held.at(id) : 0.0);
        EXPECT_TRUE(std::isfinite(imbalance));
        EXPECT_LE(std::fabs(imbalance), 1e-6 * throughput) << "component " << id << " fed+in " << fed;
    }
}

TEST_F(AbsorptionTowerScenarioTest, AFullBottomTakesNoMoreFeed)
{
    // More solvent, the bottom shut: the column fills.
    static_cast<CSimuValve*>(solventFeed->GetFromConnPoint()->GetOwner())->SetOpening(20.0);
    static_cast<CSimuValve*>(bottomOut->GetToConnPoint()->GetOwner())->SetOpening(0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const CSimuColumnPool& pool = *tower->Pools().front();
    for (int tick = 0; tick < 3000 && pool.GetLevel() <= 99.0; ++tick)
        Step();
    ASSERT_GT(pool.GetLevel(), 99.0);
    EXPECT_FALSE(tower->hasStorageSpace(PortOf(tower, kSolventIn)));
    // Pure gas bubbles through.
    EXPECT_TRUE(tower->hasStorageSpace(PortOf(tower, kGasIn)));
    EXPECT_TRUE(tower->hasStorageSpace(PortOf(tower, kBottomOut)));
    // What is on its way down still reaches the bottom; nothing more comes in.
    const double held = Holdup().at(METHANOL);
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        ASSERT_EQ(solventFeed->MoleFlow(), 0.0) << "tick " << tick;
        ASSERT_LE(Holdup().at(METHANOL), held * (1.0 + 1e-12)) << "tick " << tick;
    }
    // The gas inlet's source turns to liquid: the full bottom refuses it from
    // the first tick it would bring it, whatever gas the stream carried last.
    FillContents(*static_cast<CSimuSource*>(gasFeed->GetFromConnPoint()->GetOwner()),
                 {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    EXPECT_FALSE(tower->hasStorageSpace(PortOf(tower, kGasIn)));
}

TEST_F(AbsorptionTowerScenarioTest, AFullBottomCountsTheLiquidStillComingDownTheTrays)
{
    // Much solvent onto the top tray, the bottom shut: many ticks of feed are
    // on their way down the trays before the first of it reaches the bottom.
    static_cast<CSimuValve*>(solventFeed->GetFromConnPoint()->GetOwner())->SetOpening(100.0);
    static_cast<CSimuValve*>(bottomOut->GetToConnPoint()->GetOwner())->SetOpening(0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const CSimuColumnPool& pool = *tower->Pools().front();
    double steepestRise = 0.0;
    for (int tick = 0; tick < 600; ++tick) {
        const double before = pool.GetLevel();
        Step();
        steepestRise = std::max(steepestRise, pool.GetLevel() - before);
    }
    EXPECT_FALSE(tower->hasStorageSpace(PortOf(tower, kSolventIn)));
    EXPECT_EQ(solventFeed->MoleFlow(), 0.0);
    // The feed stopped in time: once all of it has come down, the bottom is
    // over full by no more than what came down in one tick.
    EXPECT_GT(pool.GetLevel(), 99.0);
    EXPECT_LE(pool.GetLevel(), 100.0 + steepestRise);
}

// Gas fed with some liquid into pool 1 stays in it with the liquid: saved
// while its pool holds both, the reopened run's bottom line takes the two
// phases as the run that went on does, and steps on in its very bytes.
TEST_F(AbsorptionTowerScenarioTest, ReopenedWithGasInItsPoolItStepsOnAsTheRunThatWentOn)
{
    // A new point is an inlet at the bottom of section 1.
    CSimuConnPoint* wetGasIn = flow::AddDefaultPort(*tower, 0.0, 0.2, 1);
    tower->DoAfterModifyConnPoint();
    ThroughValve(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2},
                                           {MATERIAL_PHASE_GAS, NITROGEN, 0.6},
                                           {MATERIAL_PHASE_LIQUID, METHANOL, 0.2}})),
                 wetGasIn, 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(300);
    ASSERT_GT(tower->Pools().front()->GetPhaseFraction(MATERIAL_PHASE_GAS), 0.0);
    ASSERT_GT(bottomOut->MoleFlow(), 0.0);
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

} // namespace

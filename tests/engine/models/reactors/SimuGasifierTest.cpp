#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuGasifier.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/support/PlantAccountText.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr UINT kCarbonId = 7;
constexpr UINT kDieselId = 18;
constexpr double kBathWaterTemperature = 30.0;

// Every port linked: ignition gas, diesel, oxygen and coal-water slurry into
// the furnace, two cooling-water circuits, bath water into the lower
// chamber, the chamber's two outlets and the syngas to sinks.
class SimuGasifierTest : public EquipmentTest {
protected:
    void Build()
    {
        gasifier = Add<CSimuGasifier>(SIMUOBJECT_GASIFIER);
        ignitionValve = ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_GAS, OXYGEN, 1.0}})), Point(0), 0.0);
        ThroughValve(Out(AddSourceOf(3e5, 80.0, {{MATERIAL_PHASE_LIQUID, kDieselId, 1.0}})), Point(1), 0.05);
        ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_GAS, OXYGEN, 1.0}})), Point(2), 10.0);
        slurryValve = ThroughValve(Out(AddSourceOf(3e5, 200.0, {{MATERIAL_PHASE_SOLID, kCarbonId, 0.5},
                                                                 {MATERIAL_PHASE_GAS, kWaterId, 0.5}})),
                                   Point(3), 0.5);
        for (const auto& [in, out] : {std::pair{4, 6}, std::pair{5, 7}}) {
            CSimuSource* coolant = AddSourceOf(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
            if (in == CSimuGasifier::kFurnaceCoolantIn)
                furnaceCoolant = coolant;
            Pipe(Out(coolant), Point(in));
            Pipe(Point(out), In(AddSink(101325.0)));
        }
        bathValve = ThroughValve(Out(AddSourceOf(4e5, kBathWaterTemperature, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(8), 10.0);
        for (int port : {9, 10})
            lowerValves.push_back(ThroughValve(Point(port), In(AddSink(101325.0)), 0.5));
        syngasValve = ThroughValve(Point(11), In(AddSink(101325.0)), 20.0);
        for (UINT id : {8u, 3u, 16u}) {
            CSimuReaction reaction(*Engine().GetEquationBank()->GetReactionByID(id));
            if (id == 8) {
                reaction.SetForwardKinetics(0.0, 2.0e3);
                reaction.SetReactionHeat(2.0e8);
            } else {
                reaction.SetForwardKinetics(0.0, 1.0e-2);
                reaction.SetReactionHeat(-1.0e5);
            }
            gasifier->AddReaction(reaction);
        }
        gasifier->RebuildSpeciesMap();
        gasifier->RebuildSpeciesPhaseMap();
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(int n) const { return gasifier->GetConnPointByIndex(n); }
    CSimuReaction& Reaction(std::size_t n) const { return *gasifier->GetReactionList()[n]; }
    void ExpectFiniteState() const
    {
        const auto& st = gasifier->GetState();
        for (double value : {st.furnaceTemperature, st.pressure, st.furnaceGas, st.furnaceLiquid, st.furnaceSolid,
                             st.level, st.lowerLiquid, st.lowerSolid, st.lowerGas, st.syngasTemperature})
            ASSERT_TRUE(std::isfinite(value));
    }
    double SyngasWater() const
    {
        const MaterialSet& gas = *gasifier->Syngas().GetPhaseComposition(MATERIAL_PHASE_GAS);
        const auto found = gas.find(Material(kWaterId));
        return found == gas.end() ? 0.0 : found->second;
    }

    CSimuGasifier* gasifier = nullptr;
    CSimuValve* ignitionValve = nullptr;
    CSimuValve* bathValve = nullptr;
    CSimuValve* slurryValve = nullptr;
    CSimuValve* syngasValve = nullptr;
    CSimuSource* furnaceCoolant = nullptr;
    std::vector<CSimuValve*> lowerValves;
};

} // namespace

// The combustion starts only with the switch on and gas at port 0, and
// burns on when both are gone; the furnace heats, the gasification runs
// while it is hot, and the syngas leaves humidified to the target from the
// bath; the lower chamber fills and its outlets carry its contents.
TEST_F(SimuGasifierTest, IgnitionHumidificationAndTheLowerChamberOverFiveHundredTicks)
{
    Build();
    auto& st = gasifier->GetState();
    // The switch without gas at port 0, then gas without the switch.
    for (int tick = 0; tick < 40; ++tick) {
        st.ignition = tick < 20;
        ignitionValve->SetOpening(tick < 20 ? 0.0 : 50.0);
        Step(1);
        ASSERT_FALSE(Reaction(0).IsEnabled()) << tick;
        ASSERT_EQ(Reaction(0).GetRate(), 0.0) << tick;
        ExpectFiniteState();
    }
    ASSERT_GT(Point(0)->GetLinkStream()->MoleFlow(), 0.0);
    st.ignition = true;
    Step(1);
    EXPECT_TRUE(Reaction(0).IsEnabled());
    ignitionValve->SetOpening(0.0);
    st.ignition = false;

    // The bath has filled the lower chamber's share of the vessel.
    EXPECT_GT(st.level, 50.0);
    bool humidified = false;
    double hottest = st.furnaceTemperature;
    double lowerWhenTheStepBegan = st.lowerTemperature;
    for (int tick = 0; tick < 440; ++tick) {
        // The gasification runs while the furnace was hot when the step
        // began.
        const bool hot = st.furnaceTemperature >= 600.0 && st.pressure >= 600.0;
        lowerWhenTheStepBegan = st.lowerTemperature;
        Step(1);
        ASSERT_TRUE(Reaction(0).IsEnabled()) << tick;
        ASSERT_EQ(Reaction(1).IsEnabled(), hot) << tick;
        ASSERT_TRUE(Reaction(2).IsEnabled()) << tick;
        if (st.humidification > 0.0) {
            humidified = true;
            ASSERT_NEAR(SyngasWater(), CSimuGasifier::kTargetWaterFraction, 1e-9) << tick;
        }
        hottest = std::max(hottest, st.furnaceTemperature);
        ASSERT_GE(st.level, 0.0) << tick;
        ASSERT_LE(st.level, 100.0) << tick;
        ExpectFiniteState();
    }
    EXPECT_GT(hottest, 600.0);
    EXPECT_TRUE(humidified);
    EXPECT_GT(st.level, 0.0);
    // The lower chamber's lines carried what they took when the step began.
    for (int port : {9, 10}) {
        CSimuStreamLine* line = LineAt(Point(port));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetTemperature(), lowerWhenTheStepBegan);
    }
    ExpectFiniteProperties(*gasifier);

    gasifier->ResetSystemCoolCondition();
    EXPECT_FALSE(Reaction(0).IsEnabled());
    EXPECT_FALSE(st.ignition);
}

TEST_F(SimuGasifierTest, PortsAnswerTheirRoles)
{
    Build();
    auto& st = gasifier->GetState();
    EXPECT_FALSE(gasifier->hasMaterial(Point(9)));
    st.level = 100.0;
    st.lowerDensity = 1000.0;
    EXPECT_EQ(gasifier->Pressure(Point(8)), 303975.0);
    EXPECT_NEAR(gasifier->Pressure(Point(10)), st.pressure + 9.8 * 1000.0 * 0.3 * 14.5, 1e-6);
    EXPECT_TRUE(gasifier->hasMaterial(Point(9)));
    st.pressure = 0.0;
    EXPECT_FALSE(gasifier->hasMaterial(Point(11)));
    EXPECT_EQ(gasifier->GetThroughConnPoint(Point(5)), Point(7));
    EXPECT_EQ(gasifier->GetThroughConnPoint(Point(6)), Point(4));
    EXPECT_TRUE(gasifier->isHeatExchangeEquipment(Point(7)));
    EXPECT_FALSE(gasifier->isSource(Point(6)));
    EXPECT_TRUE(gasifier->isSource(Point(11)));
    EXPECT_FALSE(gasifier->isSink(Point(4)));
    EXPECT_TRUE(gasifier->isSink(Point(0)));
    EXPECT_EQ(gasifier->GetMixPMaterialSet(Point(11)), gasifier->Syngas().GetPhaseList());
    EXPECT_EQ(gasifier->GetMixPMaterialSet(Point(9)), gasifier->LowerChamber().GetPhaseList());
}

// A port without a stream stops the whole step.
TEST_F(SimuGasifierTest, AMissingPortStreamChangesNothing)
{
    gasifier = Add<CSimuGasifier>(SIMUOBJECT_GASIFIER);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    EXPECT_FALSE(gasifier->GetState().started);
    EXPECT_TRUE(gasifier->GetPhaseList()->empty());
}

namespace {

// The furnace's coolant and the share of the furnace's change in a step by
// which the middle and the upper temperatures follow it.
struct FurnaceCooling {
    const char* name;
    // Pa; at the sinks' pressure the coolant stands still.
    double coolantPressure;
    double middleShare;
    double upperShare;
};

void PrintTo(const FurnaceCooling& cooling, std::ostream* out)
{
    *out << cooling.name;
}

class SimuGasifierCoolingTest : public SimuGasifierTest, public ::testing::WithParamInterface<FurnaceCooling> {};

} // namespace

// Lit, the furnace heats and cools as the slurry comes and goes: in every
// step the middle and the upper temperatures move by their shares of the
// furnace's move, the furnace's own while its coolant takes no heat, less
// while it does (the coolant at 30 degrees C under a furnace above 100).
TEST_P(SimuGasifierCoolingTest, TheMiddleAndUpperTemperaturesFollowTheFurnaceByTheirShares)
{
    const FurnaceCooling& cooling = GetParam();
    Build();
    furnaceCoolant->SetPressure(cooling.coolantPressure);
    auto& st = gasifier->GetState();
    st.ignition = true;
    ignitionValve->SetOpening(50.0);
    int followed = 0;
    double hottest = st.furnaceTemperature;
    for (int tick = 0; tick < 400; ++tick) {
        slurryValve->SetOpening(tick % 60 < 30 ? 0.5 : 0.0);
        const double furnace = st.furnaceTemperature;
        const double middle = st.middleTemperature;
        const double upper = st.upperTemperature;
        Step(1);
        const double change = st.furnaceTemperature - furnace;
        hottest = std::max(hottest, st.furnaceTemperature);
        if (furnace < 100.0 || std::fabs(change) < 1e-3)
            continue;
        ++followed;
        ASSERT_NEAR(st.middleTemperature - middle, cooling.middleShare * change, 1e-9 * std::fabs(change))
            << "tick " << tick << ", furnace " << furnace << " -> " << st.furnaceTemperature << " C";
        ASSERT_NEAR(st.upperTemperature - upper, cooling.upperShare * change, 1e-9 * std::fabs(change))
            << "tick " << tick << ", furnace " << furnace << " -> " << st.furnaceTemperature << " C";
    }
    EXPECT_GT(followed, 100);
    EXPECT_GT(hottest, 600.0);
}

INSTANTIATE_TEST_SUITE_P(Coolants, SimuGasifierCoolingTest,
                         ::testing::Values(FurnaceCooling{"Flowing", 3e5, 0.8, 0.64},
                                           FurnaceCooling{"StandingStill", 101325.0, 1.0, 1.0}),
                         [](const ::testing::TestParamInfo<FurnaceCooling>& info) { return info.param.name; });

// Lit, humidifying and fed with slurry on and off, the bath drained while
// the syngas takes up its water and then refilled, the syngas valve moved:
// the plant's account, read at the end of each step, closes, and the bath
// stays at the temperature of its water (the solid that falls in carries a
// heat that does not vary with its temperature, and the syngas takes the
// water as the bath holds it). The ignition gas lights the furnace without
// entering it: it counts as dropped.
TEST_F(SimuGasifierTest, ItsAccountClosesWhateverTheOperatorDoes)
{
    Build();
    auto& st = gasifier->GetState();
    st.ignition = true;
    ignitionValve->SetOpening(50.0);
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    bool humidifiedFromADryBath = false;
    for (int tick = 0; tick < 400; ++tick) {
        slurryValve->SetOpening(tick % 60 < 30 ? 0.5 : 0.0);
        const bool draining = tick >= 20 && tick < 80;
        bathValve->SetOpening(draining ? 0.0 : 10.0);
        for (CSimuValve* valve : lowerValves)
            valve->SetOpening(draining ? 50.0 : 0.5);
        syngasValve->SetOpening(tick % 45 < 30 ? 20.0 : 60.0);
        const bool dry = st.lowerLiquid < st.vapourFlow;
        Step(1);
        humidifiedFromADryBath = humidifiedFromADryBath || (dry && st.vapourFlow > 0.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick << "\n" << DescribedAccounts(balance);
        ASSERT_NEAR(st.lowerTemperature, kBathWaterTemperature, 1e-6) << "tick " << tick;
    }
    EXPECT_TRUE(humidifiedFromADryBath);
    const std::vector<CPlantMaterialBalance::Account> accounts = balance.Accounts();
    const auto oxygen = std::find_if(accounts.begin(), accounts.end(),
                                     [](const auto& account) { return account.material->GetID() == OXYGEN; });
    ASSERT_NE(oxygen, accounts.end());
    EXPECT_GT(oxygen->dropped, 0.0);
}

// Lit and humidifying, the bath shut while its outlets drain it and let in
// again: saved at any moment, the reopened run judges the bath by its line,
// as the run that went on does, not by its level, and steps on in its very
// bytes.
TEST_F(SimuGasifierTest, ReopenedItStepsOnAsTheRunThatWentOn)
{
    Build();
    gasifier->GetState().ignition = true;
    ignitionValve->SetOpening(50.0);
    for (int tick = 0; tick < 240; ++tick) {
        const bool draining = tick >= 60 && tick < 120;
        bathValve->SetOpening(draining ? 0.0 : 10.0);
        for (CSimuValve* valve : lowerValves)
            valve->SetOpening(draining ? 50.0 : 0.5);
        Step(1);
        if (tick % 10 != 9)
            continue;
        SCOPED_TRACE("saved after tick " + std::to_string(tick));
        ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 2);
        if (HasFatalFailure())
            return;
    }
}

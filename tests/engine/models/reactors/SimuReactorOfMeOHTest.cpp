#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuReaction.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/reactors/ReactorTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Synthesis gas through a valve into the feed, the product through a valve
// to a sink, cooling water from port 2 to port 3.
class SimuReactorOfMeOHTest : public EquipmentTest {
protected:
    void Build(double feedTemperature = 220.0)
    {
        reactor = Add<CSimuReactorOfMeOH>(SIMUOBJECT_REACTOR_OF_MEOH);
        reactor->GetSettings().radius = 1.0;
        reactor->GetSettings().height = 3.0;
        feed = AddSourceOf(5e5, feedTemperature,
                           {{MATERIAL_PHASE_GAS, HYDROGEN, 0.6}, {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3},
                            {MATERIAL_PHASE_GAS, NITROGEN, 0.1}});
        ThroughValve(Out(feed), Point(0), 20.0);
        ThroughValve(Point(1), In(AddSink(101325.0)), 20.0);
        Pipe(Out(AddSourceOf(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(2));
        Pipe(Point(3), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(int n) const { return reactor->GetConnPointByIndex(n); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }
    MaterialSet HeldNow() const
    {
        return Held(*reactor->GetPhaseComposition(MATERIAL_PHASE_GAS), reactor->GetState().gasMoles);
    }
    // One tick, its port flows entered in the ledger; the coolant's most
    // possible duty at the holdup's temperature before the tick.
    double Tick(ComponentLedger& ledger)
    {
        const double T = reactor->GetState().temperature;
        // The product line carries what the holdup held when the tick began.
        const MaterialSet drawn = *reactor->GetPhaseComposition(MATERIAL_PHASE_GAS);
        Step(1);
        ComponentLedger::Add(ledger.fed, *StreamAt(0)->GetPhaseComposition(MATERIAL_PHASE_GAS),
                             StreamAt(0)->MoleFlow());
        ComponentLedger::Add(ledger.drawn, drawn, StreamAt(1)->MoleFlow());
        CSimuStream& coolant = *StreamAt(2);
        return coolant.MoleFlow() *
               (GetMaterialSetLiquidEnthalpy(coolant.GetPhaseComposition(MATERIAL_PHASE_LIQUID), T) -
                coolant.InEnthalpy());
    }

    CSimuReactorOfMeOH* reactor = nullptr;
    CSimuSource* feed = nullptr;
};

} // namespace

// The first tick with a feed starts from nitrogen at the initial state, and
// the catalyst is copper while the copper-oxide content is 0.
TEST_F(SimuReactorOfMeOHTest, TheFirstTickStartsFromNitrogenOnCopper)
{
    auto* fresh = Add<CSimuReactorOfMeOH>(SIMUOBJECT_REACTOR_OF_MEOH);
    EXPECT_EQ(fresh->GetCatalystMaterialSet().at(Material(22)), 1.0);
    EXPECT_EQ(fresh->GetCatalystMaterialSet().at(Material(23)), 0.0);
    fresh->CopperOxideContent() = 5.0;
    fresh->ResetSystemCoolCondition();
    EXPECT_EQ(fresh->GetCatalystMaterialSet().at(Material(23)), 1.0);
    EXPECT_EQ(fresh->GetCatalystAmount(), 5.0);
    EXPECT_NEAR(fresh->GetState().gasMoles,
                std::numbers::pi * 16.0 * 6.995 * 101325.0 / (293.15 * 8.314), 1e-9);
    EXPECT_EQ(fresh->GetPhaseComposition(MATERIAL_PHASE_GAS)->at(Material(NITROGEN)), 1.0);
}

// Without reactions every component that came in is held or went out, the
// coolant takes heat from the hot gas and never more than it could.
TEST_F(SimuReactorOfMeOHTest, WithoutReactionsEveryComponentBalancesAndTheCoolantStaysWithinItsMost)
{
    Build();
    Step(1);
    const MaterialSet atStart = HeldNow();
    ComponentLedger ledger;
    double cooled = 0.0;
    for (int tick = 0; tick < 500; ++tick) {
        const double most = Tick(ledger);
        // Between 0 and the most, whichever way the heat flows.
        const double duty = reactor->GetState().coolantDuty;
        ASSERT_GE(duty, std::min(0.0, most) * (1.0 + 1e-12)) << tick;
        ASSERT_LE(duty, std::max(0.0, most) * (1.0 + 1e-12)) << tick;
        cooled += duty;
    }
    EXPECT_GT(cooled, 0.0);
    EXPECT_GT(StreamAt(3)->Temperature(), 30.0);
    ExpectImbalances(ledger.Imbalance(atStart, HeldNow()), {}, 0.0, ledger.fed.at(Material(HYDROGEN)));
    ExpectFiniteProperties(*reactor);
}

// With the synthesis on, each component's imbalance is its coefficient
// times the extent, and mass is kept.
TEST_F(SimuReactorOfMeOHTest, TheSynthesisMovesEachComponentByItsCoefficientTimesTheExtent)
{
    Build();
    CSimuReaction synthesis(*Engine().GetEquationBank()->GetReactionByID(9)); // 2 H2 + CO --> CH4O
    synthesis.SetForwardKinetics(2.0e4, 50.0);
    synthesis.SetReactionHeat(9.0e4);
    reactor->AddReaction(synthesis);
    reactor->RebuildSpeciesMap();
    Step(1);
    const MaterialSet atStart = HeldNow();
    ComponentLedger ledger;
    double extent = 0.0;
    for (int tick = 0; tick < 500; ++tick) {
        Tick(ledger);
        extent += reactor->GetReactionList()[0]->GetRate();
    }
    ASSERT_GT(extent, 0.0);
    const MaterialSet imbalance = ledger.Imbalance(atStart, HeldNow());
    ExpectImbalances(imbalance, {{Material(HYDROGEN), -2.0}, {Material(CARBON_MONOXIDE), -1.0},
                                 {Material(kMethanolId), 1.0}},
                     extent, ledger.fed.at(Material(HYDROGEN)));
    double mass = 0.0;
    for (const auto& [material, moles] : imbalance)
        mass += moles * material->GetMolecularWeight();
    EXPECT_NEAR(mass, 0.0, 1e-9 * extent * 32.0);
}

TEST_F(SimuReactorOfMeOHTest, TheCoolantPassesThroughAndThePortsAnswerTheirRoles)
{
    Build();
    EXPECT_EQ(reactor->GetThroughConnPoint(Point(2)), Point(3));
    EXPECT_EQ(reactor->GetThroughConnPoint(Point(3)), Point(2));
    EXPECT_EQ(reactor->GetThroughConnPoint(Point(0)), nullptr);
    EXPECT_TRUE(reactor->isSink(Point(0)));
    EXPECT_FALSE(reactor->isSink(Point(2)));
    EXPECT_TRUE(reactor->isSource(Point(1)));
    EXPECT_FALSE(reactor->isSource(Point(3)));
    EXPECT_TRUE(reactor->isHeatExchangeEquipment(Point(3)));
    EXPECT_EQ(reactor->GetMaterialSet(Point(1)), reactor->GetPhaseComposition(MATERIAL_PHASE_GAS));
    EXPECT_EQ(reactor->GetMaterialSet(Point(0)), nullptr);
    reactor->SetVaporPressure(2e5);
    EXPECT_EQ(reactor->Pressure(Point(1)), 2e5);
    EXPECT_EQ(reactor->Pressure(Point(0)), reactor->GetState().pressure);
}

// A coolant at the holdup's temperature, or not flowing, takes nothing.
TEST_F(SimuReactorOfMeOHTest, ACoolantAtTheHoldupsTemperatureOrStillTakesNothing)
{
    Build(30.0);
    reactor->GetSettings().initialTemperature = 30.0;
    Step(3);
    EXPECT_EQ(reactor->GetState().coolantDuty, 0.0);
}

// On OK the species of the new reactions (not the catalyst's) join the gas
// at 0 and the composition shows them; Cancel changes nothing.
TEST_F(SimuReactorOfMeOHTest, TheReactionDialogsSpeciesJoinTheGas)
{
    Build();
    Step(1);
    ScriptedReactionDialogs dialogs;
    reactor->DoParameterConfigure();
    EXPECT_EQ(reactor->GetReactionCount(), 0u);
    dialogs.reactionsScript = [&](const std::vector<CSimuReaction*>&) {
        ScriptedReactionDialogs::ReactionRows rows;
        rows.push_back(std::make_unique<CSimuReaction>(*Engine().GetEquationBank()->GetReactionByID(16)));
        return std::optional(std::move(rows));
    };
    reactor->DoParameterConfigure();
    const MaterialSet& gas = *reactor->GetPhaseComposition(MATERIAL_PHASE_GAS);
    EXPECT_GT(gas.at(Material(HYDROGEN)), 0.0);
    EXPECT_EQ(gas.at(Material(kWaterId)), 0.0);
    EXPECT_FALSE(gas.contains(Material(22)));
    EXPECT_FALSE(gas.contains(Material(23)));
    EXPECT_EQ(reactor->GetSpeciesPhaseMap().at(Material(23)), MATERIAL_PHASE_SOLID);
    reactor->DoConfigure();
    EXPECT_EQ(dialogs.editedContents, reactor);
}

// Reacting while its valves are worked hard: the product line carries the
// gas it took when the tick began (the outlet-pressure solve's trial flows
// do not hand the new holdup on), never more than the reactor holds, and
// the nitrogen of the start is counted as made on purpose; so the plant's
// account closes every tick.
TEST_F(SimuReactorOfMeOHTest, ThePlantsAccountClosesEveryTick)
{
    Build();
    CSimuReaction synthesis(*Engine().GetEquationBank()->GetReactionByID(9));
    synthesis.SetForwardKinetics(2.0e4, 50.0);
    reactor->AddReaction(synthesis);
    reactor->RebuildSpeciesMap();
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    auto* productValve = static_cast<CSimuValve*>(StreamAt(1)->GetToDevice());
    for (int tick = 0; tick < 300; ++tick) {
        productValve->SetOpening(tick % 30 < 15 ? 100.0 : 5.0);
        Step(1);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
    double converted = 0.0;
    for (const CPlantMaterialBalance::Account& account : balance.Accounts())
        converted += std::abs(account.converted);
    EXPECT_GT(converted, 0.0);
}

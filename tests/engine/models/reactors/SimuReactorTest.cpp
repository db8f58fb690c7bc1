#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuReactor.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/reactors/ReactorTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kActivationEnergy = 4.0e4;

// A reactor whose feed and outlet streams the test drives itself: the
// engine's lines are built, but the reactor steps alone.
class SimuReactorTest : public EquipmentTest {
protected:
    void Build()
    {
        reactor = Add<CSimuReactor>(SIMUOBJECT_REACTOR);
        feed = Pipe(Out(AddSource(2e5)), reactor->GetConnPointByIndex(0));
        outlet = Pipe(reactor->GetConnPointByIndex(1), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
    }
    // The holdup at rest: those moles of that composition at 20 C.
    void Hold(double moles, const MaterialSet& composition)
    {
        auto& state = reactor->GetState();
        reactor->SetPhaseMaterialSet(&composition, 1.0, MATERIAL_PHASE_LIQUID);
        state.firstRun = false;
        state.moles = moles;
        state.mass = moles * GetMaterialSetMolecularWeight(&composition) / 1000.0;
        const MaterialSet water{{Material(kWaterId), 1.0}};
        feed->SetPhaseMaterialSet(&water, 1.0, MATERIAL_PHASE_LIQUID);
    }
    // methanol --> oxygen, first order in methanol, with a rate constant
    // of k per second at 20 C.
    CSimuReaction Conversion(double k) const
    {
        CSimuReaction reaction(100);
        reaction.AddReactant(Material(kMethanolId), 1);
        reaction.AddProduct(Material(OXYGEN), 1);
        reaction.SetKeyMaterial(Material(kMethanolId), 1);
        reaction.SetForwardKinetics(kActivationEnergy, k * std::exp(kActivationEnergy / (8.314 * 293.15)));
        reaction.SetReactionHeat(-5.0e4);
        return reaction;
    }
    double Fraction(UINT id) const
    {
        const MaterialSet& holdup = *reactor->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        const auto found = holdup.find(Material(id));
        return found == holdup.end() ? 0.0 : found->second;
    }

    CSimuReactor* reactor = nullptr;
    CSimuStream* feed = nullptr;
    CSimuStream* outlet = nullptr;
};

} // namespace

// With no flows the reactant falls each tick by the share k(T) the rate law
// gives (rate = k c V, c V = the reactant's moles); the product takes it,
// water stays.
TEST_F(SimuReactorTest, TheReactantFallsEachTickByTheArrheniusShare)
{
    Build();
    Hold(1000.0, {{Material(kWaterId), 0.9}, {Material(kMethanolId), 0.1}});
    reactor->AddReaction(Conversion(0.05));
    reactor->RebuildSpeciesMap();
    double methanol = 100.0;
    double oxygen = 0.0;
    for (int tick = 0; tick < 3; ++tick) {
        reactor->DoSimulationOnce(1.0);
        // The rate's temperature is the lagged mixing temperature.
        const double t = reactor->GetLag()[1].output;
        const double k = 5.0e-2 * std::exp(kActivationEnergy / 8.314 * (1.0 / 293.15 - 1.0 / (t + 273.15)));
        const double converted = k * methanol;
        methanol -= converted;
        oxygen += converted;
        EXPECT_NEAR(Fraction(kMethanolId) * 1000.0, methanol, 1e-9) << tick;
        EXPECT_NEAR(Fraction(OXYGEN) * 1000.0, oxygen, 1e-9) << tick;
        EXPECT_NEAR(Fraction(kWaterId) * 1000.0, 900.0, 1e-9) << tick;
        EXPECT_NEAR(reactor->GetState().moles, 1000.0, 1e-9) << tick;
    }
}

// A rate that would take more than is there ends the reactant at exactly 0;
// the product and the step's heat are scaled by the same factor.
TEST_F(SimuReactorTest, AnOverdrawingRateEndsTheReactantAtZeroAndScalesEverything)
{
    Build();
    Hold(1000.0, {{Material(kWaterId), 0.9}, {Material(kMethanolId), 0.1}});
    reactor->AddReaction(Conversion(3.0));
    reactor->RebuildSpeciesMap();
    reactor->DoSimulationOnce(1.0);
    CSimuReaction& reaction = *reactor->GetReactionList()[0];
    const double scale = 100.0 / reaction.GetRate();
    ASSERT_LT(scale, 0.5);
    EXPECT_EQ(Fraction(kMethanolId), 0.0);
    EXPECT_NEAR(Fraction(OXYGEN) * 1000.0, 100.0, 1e-9);
    const double t = reactor->GetLag()[1].output;
    MixPMaterialSet phases = *reactor->GetPhaseList();
    EXPECT_NEAR(reactor->GetStepReactionHeat(),
                scale * reaction.CalReactionHeat(&phases, MATERIAL_PHASE_LIQUID, t, 101325.0),
                1e-9 * std::fabs(reactor->GetStepReactionHeat()));
}

// A reaction switched off has no rate and changes nothing, but stays listed
// and stored.
TEST_F(SimuReactorTest, AReactionSwitchedOffChangesNothingButIsKept)
{
    Build();
    Hold(1000.0, {{Material(kWaterId), 0.9}, {Material(kMethanolId), 0.1}});
    CSimuReaction off = Conversion(0.5);
    off.SetMode(CSimuReaction::MODE_OFF);
    reactor->AddReaction(off);
    reactor->RebuildSpeciesMap();
    for (int tick = 0; tick < 5; ++tick)
        reactor->DoSimulationOnce(1.0);
    EXPECT_DOUBLE_EQ(Fraction(kMethanolId), 0.1);
    EXPECT_EQ(Fraction(OXYGEN), 0.0);
    EXPECT_EQ(reactor->GetStepReactionHeat(), 0.0);
    const std::unique_ptr<CSimuReactor> loaded = Loaded<CSimuReactor>(Stored(*reactor));
    ASSERT_EQ(loaded->GetReactionCount(), 1u);
    EXPECT_EQ(loaded->GetReactionList()[0]->GetMode(), CSimuReaction::MODE_OFF);
    EXPECT_TRUE(loaded->GetSpeciesMap().empty());
}

// An empty reactor takes the feed's fractions in its first tick; a
// component it held before keeps its entry at 0.
TEST_F(SimuReactorTest, AnEmptyReactorTakesTheFeedsFractions)
{
    Build();
    Hold(0.0, {{Material(kMethanolId), 1.0}});
    const MaterialSet fed{{Material(kWaterId), 0.7}, {Material(ACRYLIC_ACID), 0.3}};
    feed->SetPhaseMaterialSet(&fed, 1.0, MATERIAL_PHASE_LIQUID);
    feed->SetMoleFlow(10.0);
    feed->SetMassFlow(10.0 * GetMaterialSetMolecularWeight(&fed) / 1000.0);
    reactor->DoSimulationOnce(1.0);
    EXPECT_DOUBLE_EQ(Fraction(kWaterId), 0.7);
    EXPECT_DOUBLE_EQ(Fraction(ACRYLIC_ACID), 0.3);
    EXPECT_EQ(Fraction(kMethanolId), 0.0);
    EXPECT_NEAR(reactor->GetState().moles, 10.0, 1e-9);
}

TEST_F(SimuReactorTest, PointsAnswerTheLevelTheFullFeedAndTheHydrostaticOutlet)
{
    Build();
    CSimuConnPoint* feedPoint = reactor->GetConnPointByIndex(0);
    CSimuConnPoint* outletPoint = reactor->GetConnPointByIndex(1);
    EXPECT_FALSE(reactor->hasMaterial(outletPoint));
    EXPECT_EQ(reactor->Pressure(feedPoint), 101325.0);

    // Half the default vessel (r 1 m, h 3 m) of water at 20 C.
    const MaterialSet water{{Material(kWaterId), 1.0}};
    const double density = GetMaterialSetDensity(&water, MATERIAL_PHASE_LIQUID, 20.0, 101325.0);
    const double mass = 0.5 * std::numbers::pi * 3.0 * density;
    Hold(mass * 1000.0 / 18.0, water);
    reactor->DoSimulationOnce(1.0);
    EXPECT_NEAR(reactor->GetState().level, 50.0, 1e-9);
    EXPECT_TRUE(reactor->hasMaterial(outletPoint));
    EXPECT_FALSE(reactor->hasMaterial(feedPoint));
    EXPECT_NEAR(LineAt(outletPoint)->GetPressure(), 101325.0 + 9.8 * density * 1.5, 1e-6);
    EXPECT_EQ(LineAt(outletPoint)->GetPhaseState(), MATERIAL_PHASE_LIQUID);

    reactor->GetState().level = 99.5;
    EXPECT_EQ(reactor->Pressure(feedPoint), 303975.0);
}

// Fed through a valve, the reactor fills until it holds what the vessel
// holds at the density of 20 C, never more; an unconnected one resets once.
TEST_F(SimuReactorTest, FedThroughAValveTheMassStopsAtTheCapacity)
{
    reactor = Add<CSimuReactor>(SIMUOBJECT_REACTOR);
    reactor->GetSettings().radius = 0.3;
    reactor->GetSettings().height = 1.0;
    ThroughValve(Out(AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), reactor->GetConnPointByIndex(0),
                 50.0);
    ThroughValve(reactor->GetConnPointByIndex(1), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const MaterialSet water{{Material(kWaterId), 1.0}};
    const double capacity = std::numbers::pi * 0.09 * GetMaterialSetDensity(&water, MATERIAL_PHASE_LIQUID, 20.0, 101325.0);
    for (int tick = 0; tick < 500; ++tick) {
        Step(1);
        ASSERT_LE(reactor->GetState().mass, capacity) << tick;
    }
    EXPECT_DOUBLE_EQ(reactor->GetState().mass, capacity);
    EXPECT_DOUBLE_EQ(reactor->GetState().level, 100.0);
    EXPECT_GT(reactor->GetState().temperature, 20.0);
    ExpectFiniteProperties(*reactor);

    CSimuConnPoint* feedPoint = reactor->GetConnPointByIndex(0);
    feedPoint->RemoveLinkStream(feedPoint->GetLinkStream());
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    EXPECT_EQ(reactor->GetState().mass, 0.0);
    EXPECT_TRUE(reactor->GetState().firstRun);
}

// A small reactor filling, overflowing and drained hard while it reacts:
// what its outlet line carries is what it gave (no more than it held, of
// the contents it held), and what a full reactor cannot hold is counted as
// dropped, so the plant's account closes every tick.
TEST_F(SimuReactorTest, ItsOutletCarriesWhatItGaveAndAnOverflowIsCounted)
{
    reactor = Add<CSimuReactor>(SIMUOBJECT_REACTOR);
    reactor->GetSettings().radius = 0.2;
    reactor->GetSettings().height = 0.5;
    reactor->AddReaction(Conversion(0.05));
    reactor->RebuildSpeciesMap();
    CSimuValve* in = ThroughValve(Out(AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.7},
                                                            {MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}})),
                                  reactor->GetConnPointByIndex(0), 100.0);
    CSimuValve* out = ThroughValve(reactor->GetConnPointByIndex(1), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    for (int tick = 0; tick < 400; ++tick) {
        in->SetOpening(tick < 200 || tick % 40 < 10 ? 100.0 : 0.0);
        out->SetOpening(tick < 100 ? 0.0 : 100.0);
        Step(1);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
    double converted = 0.0;
    double dropped = 0.0;
    for (const CPlantMaterialBalance::Account& account : balance.Accounts()) {
        converted += std::abs(account.converted);
        dropped += account.dropped;
    }
    EXPECT_GT(converted, 0.0);
    EXPECT_GT(dropped, 0.0);
}

// A copy takes the geometry and the initial values, starts at 20 C and
// 1 atm whatever they are, and takes them only after a reset.
TEST_F(SimuReactorTest, ACopyStartsColdUntilItIsReset)
{
    Build();
    auto& settings = reactor->GetSettings();
    settings = {2.0, 1.5, 4.0, 5e5, 60.0, 2e5};
    auto* copy = Add<CSimuReactor>(SIMUOBJECT_REACTOR);
    copy->CopyDeviceParameters(*reactor);
    EXPECT_EQ(copy->GetCaption(), reactor->GetCaption() + "新的复制");
    EXPECT_EQ(copy->GetSettings().radius, 1.5);
    EXPECT_EQ(copy->GetSettings().initialTemperature, 60.0);
    EXPECT_EQ(copy->GetReactionCount(), 0u);
    EXPECT_FALSE(copy->GetState().firstRun);
    EXPECT_EQ(copy->GetState().temperature, 20.0);
    EXPECT_EQ(copy->GetState().pressure, 101325.0);
    copy->ResetSystemCoolCondition();
    EXPECT_TRUE(copy->GetState().firstRun);
}

// The record restores the holdup, the lag, the flag and the reactions, and
// rebuilds the species map; stored again it gives the same bytes.
TEST_F(SimuReactorTest, ARecordRestoresHoldupLagAndReactions)
{
    Build();
    Hold(1000.0, {{Material(kWaterId), 0.9}, {Material(kMethanolId), 0.1}});
    reactor->AddReaction(Conversion(0.05));
    reactor->AddReaction(*Engine().GetEquationBank()->GetReactionByID(15));
    reactor->RebuildSpeciesMap();
    for (int tick = 0; tick < 4; ++tick)
        reactor->DoSimulationOnce(1.0);
    const std::vector<BYTE> bytes = Stored(*reactor);
    const std::unique_ptr<CSimuReactor> loaded = Loaded<CSimuReactor>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Stored(*loaded), bytes);
    EXPECT_EQ(loaded->GetReactionCount(), 2u);
    EXPECT_EQ(loaded->GetSpeciesMap().size(), reactor->GetSpeciesMap().size());
    EXPECT_EQ(loaded->GetState().moles, reactor->GetState().moles);
    EXPECT_FALSE(loaded->GetState().firstRun);
    EXPECT_EQ(loaded->GetLag()[2].output, reactor->GetLag()[2].output);
    EXPECT_EQ(*loaded->GetPhaseComposition(MATERIAL_PHASE_LIQUID), *reactor->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
}

// The reaction dialog's list replaces the reactor's and the species map
// follows; the property editor shows the reactor with its holdup.
TEST_F(SimuReactorTest, TheParameterCommandOpensTheReactionDialog)
{
    Build();
    ScriptedReactionDialogs dialogs;
    dialogs.reactionsScript = [&](const std::vector<CSimuReaction*>&) {
        std::vector<std::unique_ptr<CSimuReaction>> rows;
        rows.push_back(std::make_unique<CSimuReaction>(Conversion(0.1)));
        return std::optional(std::move(rows));
    };
    reactor->DoParameterConfigure();
    ASSERT_EQ(reactor->GetReactionCount(), 1u);
    EXPECT_EQ(reactor->GetSpeciesMap().size(), 2u);
    EXPECT_TRUE(reactor->GetSpeciesPhaseMap().empty());

    reactor->DoConfigure();
    EXPECT_EQ(dialogs.edited, reactor);
    EXPECT_EQ(dialogs.editedContents, reactor);
}

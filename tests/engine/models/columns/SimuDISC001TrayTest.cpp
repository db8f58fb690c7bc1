/*
 * Steps a single distillation tray by hand, without an engine run around it, and checks its
 * balance, bubble point, efficiency, pressure drop and record. A test makes feed streams, hands
 * them to the tray through Step, and reads the liquid sent down and the gas sent up.
 * SetTrayPressure comes after a step, because the drop builds or fades by whether vapour passed in
 * it. Where one test runs through several cases, the tray is reset between them so that nothing
 * carries over.
 */
#include "engine/models/columns/SimuDISC001Tray.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "tests/engine/models/columns/DistillationTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DistillationTrayTest : public DistillationPartTest {
protected:
    // Nitrogen is the one gas these tests treat as unable to condense. The cases with nitrogen
    // rising from cold liquid depend on this set.
    DistillationTrayTest() { tray.SetNonCondenMaterialSet({Material(NITROGEN)}); }

    void Step(std::initializer_list<CSimuStream*> feeds)
    {
        // The list is replaced and not added to, so each step sees just the feeds named in its
        // call.
        tray.Feeds().assign(feeds.begin(), feeds.end());
        tray.DoSimulationOnce(1.0);
    }
    // Per component: what left (down + up) less what came.
    std::map<UINT, double> Imbalance(std::initializer_list<CSimuStream*> feeds) const
    {
        // Subscripting adds a component that is missing so far. One that came in but left nowhere
        // therefore shows up as a negative amount instead of being passed over.
        std::map<UINT, double> amounts = MolesOf(*tray.LiquidDownStream());
        for (const auto& [id, moles] : MolesOf(*tray.GasUpStream()))
            amounts[id] += moles;
        for (CSimuStream* feed : feeds) {
            // The feeds are read after the step, so the caller must name the same ones it stepped
            // with.
            for (const auto& [id, moles] : MolesOf(*feed))
                amounts[id] -= moles;
        }
        return amounts;
    }
    double Down() const { return tray.LiquidDownStream()->MoleFlow(); }
    double Up() const { return tray.GasUpStream()->MoleFlow(); }
    double UpFraction(UINT id) const
    {
        // Needs a step that sent gas up, since the composition is dereferenced unchecked. A
        // component absent from the gas counts as 0.
        const MaterialSet& gas = *tray.GasUpStream()->GetPhaseComposition(MATERIAL_PHASE_GAS);
        const auto found = gas.find(Material(id));
        return found == gas.end() ? 0.0 : found->second;
    }

    CSimuDISC001Tray tray;
};

// Every branch of a step: what goes down and up, the temperature, whether
// vapour passed (which lets the tray's pressure drop build), and that the
// moles of every component come out as they went in.
TEST_F(DistillationTrayTest, EveryBranchSendsDownAndUpWhatCameInPerComponent)
{
    const auto hotLiquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto coldLiquid = Feed(40.0, 10.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto vapour = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}});
    const auto nitrogen = Feed(1.5, 60.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    const auto wetNitrogen = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.25}, {MATERIAL_PHASE_GAS, WATER, 0.75}});
    // A liquid with no vapour pressure has no bubble point.
    if (CEquilPFunctor* law = Material(DIESEL)->GetEquilPFunctor())
        law->SetCoefficients({-1000.0, 0.0, 0.0, -50.0, 250.0});
    const auto heavy = Feed(4.0, 50.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}});
    const auto heavyVapour = Feed(2.0, 300.0, {{MATERIAL_PHASE_GAS, DIESEL, 1.0}});

    struct Case {
        const char* name;
        // The pointers live in an array that lasts as long as cases itself. A Case that outlived
        // cases would refer to an array that is gone.
        std::initializer_list<CSimuStream*> feeds;
        double down;
        double up;
        bool vapourPassed;
    };
    // The amounts follow from the feeds. Of 2 mol wet nitrogen, 0.25 x 2 = 0.5 mol rises and 1.5
    // mol of water joins the 40 mol of liquid, giving 41.5 down. Without nitrogen all 2 mol
    // condense, giving 42. Gas rising through a dry tray, or nitrogen alone over liquid, does not
    // count as vapour passing.
    const Case cases[] = {
        {"no liquid: the gas rises as it came", {vapour.get()}, 0.0, 2.0, false},
        {"only non-condensable gas: both pass", {hotLiquid.get(), nitrogen.get()}, 10.0, 1.5, false},
        {"sub-cooled: the vapour condenses, nitrogen rises", {coldLiquid.get(), wetNitrogen.get()}, 41.5, 0.5, true},
        {"sub-cooled without nitrogen: nothing rises", {coldLiquid.get(), vapour.get()}, 42.0, 0.0, false},
        {"no bubble point: both pass", {heavy.get(), heavyVapour.get()}, 4.0, 2.0, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Clears what the case before left behind, so the order of the cases does not matter.
        tray.ResetSystemCoolCondition();
        Step(each.feeds);
        EXPECT_NEAR(Down(), each.down, 1e-12);
        EXPECT_NEAR(Up(), each.up, 1e-12);
        EXPECT_EQ(tray.HasVapourPassed(), each.vapourPassed);
        for (const auto& [id, moles] : Imbalance(each.feeds))
            EXPECT_NEAR(moles, 0.0, 1e-12) << "component " << id;
    }

    // Boiling: the surplus leaves as vapour at the bubble point.
    tray.ResetSystemCoolCondition();
    // In all 10 + 2 + 1.5 = 13.5 mol come in. More than 1.5 mol going up means that methanol or
    // water rises along with the nitrogen.
    Step({hotLiquid.get(), vapour.get(), nitrogen.get()});
    EXPECT_GT(Up(), 1.5);
    EXPECT_NEAR(Down() + Up(), 13.5, 1e-12);
    EXPECT_TRUE(tray.HasVapourPassed());
    for (const auto& [id, moles] : Imbalance({hotLiquid.get(), vapour.get(), nitrogen.get()}))
        EXPECT_NEAR(moles, 0.0, 1e-12) << "component " << id;
}

TEST_F(DistillationTrayTest, BoilingTrayStandsAtTheIdealBubblePointOfItsMixedLiquid)
{
    const auto liquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto gas = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}});
    Step({liquid.get(), gas.get()});
    // The liquid the tray keeps is the mixed feed, 4 mol methanol in 12.
    const double mixed = 4.0 / 12.0;
    // The liquid is mixed from both feeds: 10 x 0.3 + 2 x 0.5 = 4 mol methanol. The gas is counted
    // in before any vapour leaves.
    EXPECT_NEAR(tray.Liquid().at(Material(METHANOL)), mixed, 1e-12);
    EXPECT_NEAR(tray.GetTemperature(), IdealBubblePoint(mixed, tray.GetPressure()), 0.01);
    // Exact, because a boiling tray takes its temperature from the bubble point itself, and the
    // gas it sends up leaves at that temperature.
    EXPECT_EQ(tray.GetTemperature(), tray.GetBubbleTemperature());
    EXPECT_EQ(tray.GasUpStream()->Temperature(), tray.GetTemperature());
    // The liquid sent down is stripped of the lighter methanol.
    const MaterialSet& down = *tray.LiquidDownStream()->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    EXPECT_LT(down.at(Material(METHANOL)), mixed);
}

TEST_F(DistillationTrayTest, EfficiencyMovesTheVapourFromTheFeedGasToEquilibrium)
{
    const auto liquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto gas = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.1}, {MATERIAL_PHASE_GAS, WATER, 0.9}});
    // Two values inside the range and one beyond each end: 1.5 must give the same vapour as 1.0,
    // and -0.5 the same as 0.0.
    for (const double efficiency : {0.0, 1.0, 1.5, -0.5}) {
        SCOPED_TRACE(efficiency);
        tray.ResetSystemCoolCondition();
        tray.SetEfficiency(efficiency);
        Step({liquid.get(), gas.get()});
        const double t = tray.GetTemperature();
        // 10 x 0.3 + 2 x 0.1 = 3.2 mol methanol in 12 mol. The gas now holds only 0.1 methanol, so
        // the feed gas and the equilibrium vapour are easy to tell apart.
        const double x = 3.2 / 12.0; // methanol in the mixed liquid
        // Raoult's law for an ideal liquid: the share in the vapour is the share in the liquid
        // times the pure vapour pressure, over the tray's pressure.
        const double equilibrium = x * AntoinePressure(kMethanolAntoine, t) / tray.GetPressure();
        // Efficiencies beyond [0, 1] count as the nearer end.
        const double expected = efficiency <= 0.0 ? 0.1 : equilibrium;
        EXPECT_NEAR(UpFraction(METHANOL), expected, 1e-4);
        // The efficiency shifts components between liquid and gas but must not change the total of
        // 10 + 2 mol.
        EXPECT_NEAR(Down() + Up(), 12.0, 1e-12);
    }
}

TEST_F(DistillationTrayTest, NoComponentBoilsOffMoreThanTheLiquidHolds)
{
    // Little methanol in a lot of heat: the vapour would take more methanol
    // than there is.
    const auto liquid = Feed(1.0, 99.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.01}, {MATERIAL_PHASE_LIQUID, WATER, 0.99}});
    const auto steam = Feed(50.0, 180.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}});
    // At full efficiency the vapour goes all the way to equilibrium, which asks for the most
    // methanol.
    tray.SetEfficiency(1.0);
    Step({liquid.get(), steam.get()});
    // The liquid brings 1.0 x 0.01 = 0.01 mol methanol and the steam none, so that is the most
    // that can rise. The margin is for rounding only.
    EXPECT_LE(MolesOf(*tray.GasUpStream())[METHANOL], 0.01 + 1e-15);
    EXPECT_GE(MolesOf(*tray.LiquidDownStream())[METHANOL], 0.0);
    for (const auto& [id, moles] : Imbalance({liquid.get(), steam.get()}))
        EXPECT_NEAR(moles, 0.0, 1e-10) << "component " << id;
}

TEST_F(DistillationTrayTest, PressureDropBuildsWhileVapourRisesAndFadesOtherwise)
{
    const auto liquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto gas = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}});
    // The drop approaches its value over many ticks, so the run is long enough to come within 1 Pa
    // of it. The step goes first in each tick, as it decides whether the drop builds or fades.
    for (int tick = 0; tick < 600; ++tick) {
        Step({liquid.get(), gas.get()});
        tray.SetTrayPressure(101325.0, 600.0);
    }
    // The base pressure plus the full drop: 101325 + 600 = 101925 Pa.
    EXPECT_NEAR(tray.GetPressure(), 101925.0, 1.0);
    // The bubble point follows the raised pressure.
    EXPECT_NEAR(tray.GetTemperature(), IdealBubblePoint(4.0 / 12.0, tray.GetPressure()), 0.01);
    for (int tick = 0; tick < 600; ++tick) {
        // With the gas feed gone no vapour passes, and the same call with the same 600 Pa now lets
        // the drop fade back to nothing.
        Step({liquid.get()});
        tray.SetTrayPressure(101325.0, 600.0);
    }
    EXPECT_NEAR(tray.GetPressure(), 101325.0, 1.0);
}

// The pressure set over a boiling tray takes its temperature to the bubble
// point there at once, up or down: the tray holds nothing between steps and
// rebuilds its state from its feeds in the next, so this makes no heat.
TEST_F(DistillationTrayTest, ABoilingTrayStandsAtTheBubblePointOfThePressureSetOverIt)
{
    const auto liquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto gas = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}});
    Step({liquid.get(), gas.get()});
    const double boiling = tray.GetTemperature();
    // The rest of the test holds only for a boiling tray, so this is made sure of first.
    ASSERT_EQ(boiling, tray.GetBubbleTemperature());
    // Goes up and then down with no step between, so the temperature must follow the pressure call
    // alone. The expected point is taken at the tray's own pressure, not at base.
    for (const double base : {3e5, 0.5e5}) {
        SCOPED_TRACE(base);
        tray.SetTrayPressure(base, 0.0);
        EXPECT_NEAR(tray.GetTemperature(), IdealBubblePoint(4.0 / 12.0, tray.GetPressure()), 0.01);
        EXPECT_EQ(tray.GetTemperature(), tray.GetBubbleTemperature());
    }
    // The checks in the loop compare the tray with its own pressure. This one demands that the
    // temperature really moved, by more than 20 degrees.
    tray.SetTrayPressure(3e5, 0.0);
    EXPECT_GT(tray.GetTemperature(), boiling + 20.0);
}

TEST_F(DistillationTrayTest, RecordRoundTripsToTheSameBytesAndACutRecordFails)
{
    const auto liquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto gas = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}});
    tray.SetEfficiency(0.55);
    Step({liquid.get(), gas.get()});
    // Gives the tray a pressure of its own before saving, so that the record is tested on more
    // than the starting value.
    tray.SetTrayPressure(1.2e5, 600.0);

    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tray.Serialize(ar); });
    const auto loaded = LoadNew<CSimuDISC001Tray>(bytes);
    EXPECT_EQ(loaded->GetPressure(), tray.GetPressure());
    EXPECT_EQ(loaded->GetEfficiency(), 0.55);
    EXPECT_TRUE(loaded->HasVapourPassed());
    // The gas on its way up is part of the record, so a tray above could go on from it after
    // loading.
    EXPECT_EQ(MolesOf(*loaded->GasUpStream()), MolesOf(*tray.GasUpStream()));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuDISC001Tray>(bytes);
}

// Whatever the last step did, a tray read back from its record steps on in
// the very bytes of the one it was saved from: the bubble point is sought
// from what the record keeps.
TEST_F(DistillationTrayTest, ATrayReadBackStepsOnExactlyAsTheOneItWasSavedFrom)
{
    const auto liquid = Feed(10.0, 95.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto vapour = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}});
    const auto coldLiquid = Feed(40.0, 10.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
    const auto wetNitrogen = Feed(2.0, 100.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.25}, {MATERIAL_PHASE_GAS, WATER, 0.75}});
    // Richer in methanol than the liquid saved with, so the bubble point moves after loading and
    // must be sought anew from where the record left off.
    const auto richLiquid = Feed(12.0, 90.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.6}, {MATERIAL_PHASE_LIQUID, WATER, 0.4}});
    struct Case {
        const char* name;
        std::initializer_list<CSimuStream*> lastFeeds;
    };
    const Case cases[] = {
        {"saved boiling", {liquid.get(), vapour.get()}},
        {"saved sub-cooled", {coldLiquid.get(), wetNitrogen.get()}},
        {"saved passing gas only", {vapour.get()}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        tray.ResetSystemCoolCondition();
        // Each case first boils once, so the tray has a bubble point behind it even where the last
        // step is sub-cooled or passes gas only.
        Step({liquid.get(), vapour.get()});
        tray.SetTrayPressure(1.2e5, 600.0);
        Step(each.lastFeeds);
        tray.SetTrayPressure(1.2e5, 600.0);
        const auto loaded = LoadNew<CSimuDISC001Tray>(SerializedBytes(tray));
        // Handed over by hand, so the comparison does not depend on the record carrying this set.
        loaded->SetNonCondenMaterialSet(tray.GetNonCondenMaterialSet());
        for (int tick = 0; tick < 3; ++tick) {
            // Both trays get the same feeds, step and pressure in the same order within each tick,
            // so any difference must come from the state that was loaded.
            for (CSimuDISC001Tray* stepped : {&tray, loaded.get()}) {
                stepped->Feeds().assign({richLiquid.get(), vapour.get()});
                stepped->DoSimulationOnce(1.0);
                stepped->SetTrayPressure(1.2e5, 600.0);
            }
            EXPECT_EQ(loaded->GetTemperature(), tray.GetTemperature()) << "tick " << tick;
            EXPECT_EQ(loaded->GasUpStream()->MoleFlow(), Up()) << "tick " << tick;
        }
        // Equal bytes after three ticks also cover state that the temperature and the gas flow do
        // not show.
        EXPECT_EQ(SerializedBytes(*loaded), SerializedBytes(tray));
    }
}

} // namespace

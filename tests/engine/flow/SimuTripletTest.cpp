/*
 * Checks how a three-way node settles its pressure and passes material on. NodePressure is tried
 * first on bare branch lists, against the flow balance it has to solve. Tees piped from a source
 * to two sinks then show which lines take part in that balance and what the outlets receive. For
 * mixing, a venturi scrubber gets its inlet flows and contents set by hand, so TransferMaterial
 * works on known numbers without a simulation tick. The last test covers copying, cold reset and
 * the archive.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/NodePressure.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/flow/SimuVenturiScrubber.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using flow::NodeBranch;

// The volume that flows into the node: Σ (P_i - P) / R_i.
double NetInflow(const std::vector<NodeBranch>& branches, double node)
{
    double net = 0.0;
    for (const NodeBranch& branch : branches)
        net += (branch.farPressure - node) / branch.resistance;
    return net;
}

TEST(NodePressure, SettlesWhereTheVolumeFlowsBalance)
{
    const std::vector<std::vector<NodeBranch>> cases = {
        {{300000.0, 1.0}, {100000.0, 1.0}, {200000.0, 1.0}},
        {{300000.0, 0.02}, {101325.0, 1.2e-4}, {101325.0, 3.0e-4}},
        {{5e5, 1e-4}, {1e5, 1e-4}, {2e5, 1e-4}, {3e5, 1e-4}}, // four light pipes: no spurious 0
        {{4e5, 1e20}, {1e5, 1e20}, {2e5, 5e19}},              // nearly shut lines: no overflow
    };
    for (const auto& branches : cases) {
        // The residual is divided by the sum of |P| / R, because flows through 1e-4 and 1e20
        // differ too much for one fixed tolerance. In the first case the scale is 600000 and the
        // fixed flow 6000, which lifts the node from 200000 to 202000: 98000 - 102000 - 2000 +
        // 6000 = 0.
        double scale = 0.0;
        for (const NodeBranch& branch : branches)
            scale += std::fabs(branch.farPressure) / branch.resistance;
        // A line bringing a fixed flow in: the branches carry it off.
        for (const double fixed : {0.0, 0.01 * scale}) {
            const double node = flow::NodePressure(branches, fixed);
            ASSERT_TRUE(std::isfinite(node));
            EXPECT_GT(node, 0.0);
            EXPECT_NEAR((NetInflow(branches, node) + fixed) / scale, 0.0, 1e-12) << node;
        }
    }
    EXPECT_DOUBLE_EQ(flow::NodePressure({{300000.0, 1.0}, {100000.0, 1.0}, {200000.0, 1.0}}), 200000.0);
    EXPECT_EQ(flow::NodePressure({{123456.0, 5.0}}), 123456.0);
    EXPECT_EQ(flow::NodePressure({{123456.0, 5.0}}, 2.0), 123466.0);
    EXPECT_EQ(flow::NodePressure({{3e5, 0.0}, {1e5, 1.0}}), 3e5); // a free line fixes the node
    EXPECT_EQ(flow::NodePressure({{3e5, 0.0}, {1e5, 1.0}}, 7.0), 3e5);
    // Two free lines at different pressures would each fix the node, so 0.0 is returned as a mark
    // and not as a pressure.
    EXPECT_EQ(flow::NodePressure({{3e5, 0.0}, {1e5, 0.0}}), 0.0);  // two free lines: no answer
}

class SimuTripletTest : public FlowElementTest {
protected:
    // source -> tee -> two sinks.
    CSimuTriplet* TeeBetween(double sourcePressure, double firstSink, double secondSink)
    {
        // Point 0 is the inlet, points 1 and 2 the outlets. No tick has run on return, so the
        // outlet lines stay empty until the caller steps.
        auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        Pipe(Out(AddSource(sourcePressure)), tee->GetConnPointByIndex(0));
        Pipe(tee->GetConnPointByIndex(1), In(AddSink(firstSink)));
        Pipe(tee->GetConnPointByIndex(2), In(AddSink(secondSink)));
        EXPECT_TRUE(Engine().DoInitialize());
        return tee;
    }
    static CSimuStreamLine* LineOf(CSimuConnPoint* point) { return point->GetLinkStreamLine(); }
};

TEST_F(SimuTripletTest, NodePressureDropsLinesThatWouldFlowTheWrongWay)
{
    struct Case {
        double secondSink;
        double node;
    };
    // With the second sink at 200000 the node is the mean of the three, 200000. With it at 400000
    // that mean would be about 266667, below the sink, and the outlet would run backwards; it is
    // left out and (300000 + 100000) / 2 gives 200000 again.
    for (const Case& c : {Case{200000.0, 200000.0}, Case{400000.0, 200000.0}}) {
        SCOPED_TRACE(c.secondSink);
        CSimuTriplet* tee = TeeBetween(300000.0, 100000.0, c.secondSink);
        Step(2); // the source's water reaches the tee and its outlet lines
        tee->DeterminePressure();
        EXPECT_NEAR(tee->Pressure(nullptr), c.node, 1.0);
    }
}

TEST_F(SimuTripletTest, KeepsItsPressureWithoutUsableLines)
{
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    // A tee without pipes has no branch to balance, so the stored pressure has to stay instead of
    // becoming 0.
    tee->SetPressure(150000.0);
    tee->DeterminePressure();
    EXPECT_EQ(tee->Pressure(nullptr), 150000.0);

    // Outlet lines still empty (density below 1e-5) take no part: the node
    // follows the inlet alone.
    CSimuTriplet* fed = TeeBetween(300000.0, 100000.0, 100000.0);
    fed->DeterminePressure();
    EXPECT_DOUBLE_EQ(fed->Pressure(nullptr), 300000.0);
}

TEST_F(SimuTripletTest, FlowingTeeHandsTheInletStateToBothOutlets)
{
    CSimuTriplet* tee = TeeBetween(300000.0, 101325.0, 101325.0);
    Step(20);
    CSimuStreamLine* in = LineOf(tee->GetConnPointByIndex(0));
    CSimuStreamLine* out1 = LineOf(tee->GetConnPointByIndex(1));
    CSimuStreamLine* out2 = LineOf(tee->GetConnPointByIndex(2));
    ASSERT_GT(in->MoleFlow(), 0.0);
    EXPECT_NEAR(tee->Temperature(nullptr), 20.0, 1e-6);
    for (CSimuStreamLine* out : {out1, out2}) {
        EXPECT_NEAR(out->GetTemperature(), 20.0, 1e-6);
        EXPECT_DOUBLE_EQ(out->GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
        EXPECT_DOUBLE_EQ(out->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(Material(kWaterId)), 1.0);
    }
    EXPECT_DOUBLE_EQ(out1->MoleFlow(), out2->MoleFlow());
    EXPECT_LT(tee->Pressure(nullptr), 300000.0);
    EXPECT_GT(tee->Pressure(nullptr), 101325.0);
}

// A venturi scrubber (two inlets, one outlet) with both inlets fed and the
// flows and contents of its inlet lines set by the test.
class VenturiMixingTest : public SimuTripletTest {
protected:
    // The lines are looked up after piping and filled after DoInitialize. No tick runs here, so
    // the tests mix what was written by hand.
    void SetUp() override
    {
        scrubber = Add<CSimuVenturiScrubber>(SIMUOBJECT_VENTURI_SCRUBBER);
        valve = Add<CSimuValve>(SIMUOBJECT_VALVE);
        CSimuSource* first = AddSource(200000.0, 20.0);
        CSimuSource* second = AddSource(200000.0, 60.0);
        // Removes what AddSource filled in, so this feed is methanol alone and can be told from
        // the first feed's water.
        second->ClearMixPMaterialSet();
        second->SetPhaseMaterialFraction(Material(kMethanolId), MATERIAL_PHASE_LIQUID, 1.0);
        Pipe(Out(first), In(valve));
        Pipe(Out(valve), scrubber->GetConnPointByIndex(0));
        Pipe(Out(second), scrubber->GetConnPointByIndex(1));
        Pipe(scrubber->GetConnPointByIndex(2), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
        valve->SetOpening(1.0);
        for (int n = 0; n < 2; ++n)
            inlets[n] = LineOf(scrubber->GetConnPointByIndex(n));
        outlet = LineOf(scrubber->GetConnPointByIndex(2));
        Contents(inlets[0], first);
        Contents(inlets[1], second);
    }
    // The line and its stream at the scrubber carry the source's contents
    // at its temperature.
    static void Contents(CSimuStreamLine* line, CSimuSource* source)
    {
        line->SetMixPMaterialSet(source->GetPhaseList());
        line->SetTemperature(source->Temperature(nullptr));
        CSimuStream* stream = line->GetToConnPoint()->GetLinkStream();
        stream->SetMixPhaseMaterialSet(*source->GetPhaseList());
        stream->SetTemperature(source->Temperature(nullptr));
    }
    static void Flow(CSimuStreamLine* line, double moleFlow)
    {
        // Line and stream each hold a flow, so both are set and agree whichever one the mixing
        // reads.
        line->SetMoleFlow(moleFlow);
        line->GetToConnPoint()->GetLinkStream()->SetMoleFlow(moleFlow);
    }
    double Liquid(CSimuMixPhaseMaterialHolder& holder, UINT material)
    {
        const MaterialSet* liquid = holder.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        const auto found = liquid->find(Material(material));
        return found == liquid->end() ? 0.0 : found->second;
    }

    CSimuVenturiScrubber* scrubber = nullptr;
    CSimuValve* valve = nullptr;
    // Index n is the scrubber's point n: 0 brings water at 20 degrees through the valve, 1
    // methanol at 60 degrees.
    CSimuStreamLine* inlets[2] = {};
    CSimuStreamLine* outlet = nullptr;
};

TEST_F(VenturiMixingTest, MixesByMoleFlowAtTheEnthalpyBalanceTemperature)
{
    Flow(inlets[0], 1.0);
    Flow(inlets[1], 3.0);
    inlets[1]->SetIsDissolveState(1);
    // Differs from the sources' 200000 and the sink's 101325, so the outlet can have it from the
    // scrubber alone.
    scrubber->SetPressure(180000.0);
    scrubber->TransferMaterial();

    EXPECT_NEAR(Liquid(*scrubber, kWaterId), 0.25, 1e-12);
    EXPECT_NEAR(Liquid(*scrubber, kMethanolId), 0.75, 1e-12);
    // Water and methanol have different heat capacities, so the mole-weighted mean of 50 degrees
    // need not be right. The check goes through enthalpy instead: one mole of mixture must hold
    // (water + 3 * methanol) / 4.
    const double water = GetMixPMaterialSetEnthalpy(20.0, inlets[0]->GetPhaseList());
    const double methanol = GetMixPMaterialSetEnthalpy(60.0, inlets[1]->GetPhaseList());
    const double mixedTemperature = scrubber->Temperature(nullptr);
    EXPECT_GT(mixedTemperature, 20.0);
    EXPECT_LT(mixedTemperature, 60.0);
    EXPECT_NEAR(GetMixPMaterialSetEnthalpy(mixedTemperature, scrubber->GetPhaseList()), (water + 3.0 * methanol) / 4.0,
                1e-3 * std::fabs(water + 3.0 * methanol));

    EXPECT_NEAR(Liquid(*outlet, kMethanolId), 0.75, 1e-12);
    EXPECT_EQ(outlet->GetTemperature(), mixedTemperature);
    EXPECT_EQ(outlet->GetPressure(), 180000.0);
    EXPECT_EQ(outlet->IsDissolveState(), 1);
    EXPECT_EQ(outlet->GetPhaseState(), MATERIAL_PHASE_LIQUID);
}

// Flows dying away behind shut valves still mix: the mixture's enthalpy is
// what they brought, the same at any scale of the two flows.
TEST_F(VenturiMixingTest, VanishingFlowsMixAtTheTemperatureTheirEnthalpyGives)
{
    Flow(inlets[0], 1.0);
    Flow(inlets[1], 3.0);
    scrubber->TransferMaterial();
    const double mixedAtFullFlow = scrubber->Temperature(nullptr);
    for (double scale : {1e-9, 1e-12, 1e-15}) {
        Flow(inlets[0], scale);
        Flow(inlets[1], 3.0 * scale);
        scrubber->TransferMaterial();
        EXPECT_NEAR(Liquid(*scrubber, kMethanolId), 0.75, 1e-12) << scale;
        EXPECT_NEAR(scrubber->Temperature(nullptr), mixedAtFullFlow, 1e-4) << scale;
    }
}

// A trickle joining a flow, however small its share, adds its own moles
// and no more: the mixture carries per mole of the two flows just what
// they brought.
TEST_F(VenturiMixingTest, ATrickleJoiningAFlowAddsItsOwnMolesAndNoMore)
{
    for (double trickle : {1e-6, 5e-6, 1e-3}) {
        Flow(inlets[0], 1.0);
        Flow(inlets[1], trickle);
        scrubber->TransferMaterial();
        MaterialSet mixed;
        // Fractions times the total flow give moles again: at a trickle of 1e-3 methanol is 1e-3 /
        // 1.001 of the mixture, and times 1.001 that is 1e-3.
        TallyMoles(mixed, *scrubber->GetPhaseList(), 1.0 + trickle);
        EXPECT_NEAR(mixed[Material(kWaterId)], 1.0, 1e-12) << trickle;
        // The tolerance shrinks with the trickle; a fixed 1e-12 would let 1e-6 be wrong by one
        // part in a million.
        EXPECT_NEAR(mixed[Material(kMethanolId)], trickle, 1e-12 * trickle) << trickle;
    }
}

TEST_F(VenturiMixingTest, WithoutInflowTakesARestingLinePreferringAnOpenOne)
{
    valve->SetOpening(0.0); // the water line is blocked
    // Without flow there is nothing to weigh the inlets by, so one line's contents are taken
    // whole. The second inlet wins over the first because its way is open.
    scrubber->TransferMaterial();
    EXPECT_NEAR(Liquid(*scrubber, kMethanolId), 1.0, 1e-12);
    EXPECT_EQ(scrubber->Temperature(nullptr), 60.0);

    inlets[1]->ClearMixPMaterialSet(); // only the blocked line holds material
    inlets[1]->GetToConnPoint()->GetLinkStream()->ClearMixPMaterialSet();
    scrubber->TransferMaterial();
    EXPECT_NEAR(Liquid(*scrubber, kWaterId), 1.0, 1e-12);
    EXPECT_EQ(scrubber->Temperature(nullptr), 20.0);

    inlets[0]->ClearMixPMaterialSet();
    // Earlier transfers filled the outlet, so it is emptied first to show that nothing new
    // arrives.
    outlet->ClearMixPMaterialSet();
    scrubber->TransferMaterial();
    EXPECT_TRUE(scrubber->GetPhaseList()->empty());
    EXPECT_TRUE(outlet->GetPhaseList()->empty()); // nothing handed on
}

TEST_F(SimuTripletTest, ColdResetCopyAndArchive)
{
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    tee->SetPressure(250000.0);
    tee->SetTemperature(45.0);
    tee->SetPhaseMaterialFraction(Material(kWaterId), MATERIAL_PHASE_LIQUID, 1.0);
    auto* copy = Add<CSimuVenturiScrubber>(SIMUOBJECT_VENTURI_SCRUBBER);
    // Copying works from a tee to a scrubber; the caption comes from the tee with a suffix added.
    copy->CopyParameters(*tee);
    EXPECT_EQ(copy->Pressure(nullptr), 250000.0);
    EXPECT_EQ(std::string(copy->GetCaption()), "三通新的复制");
    EXPECT_EQ(PropertyOf(*tee, CSimuTriplet::kPressureBindIndex)->GetData(), 250000.0);

    // Stored before the reset, so the archive keeps 250000 and 45 while the original returns to 1
    // atm, 20 degrees and no contents.
    const auto teeBytes = Stored(*tee);
    const auto scrubberBytes = Stored(*copy);
    tee->ResetSystemCoolCondition();
    EXPECT_EQ(tee->Pressure(nullptr), 101325.0);
    EXPECT_EQ(tee->Temperature(nullptr), 20.0);
    EXPECT_TRUE(tee->GetPhaseList()->empty());

    PublishedEngine<CMarvoltSimuEngine> other;
    const auto loadedTee = Loaded<CSimuTriplet>(teeBytes);
    EXPECT_EQ(loadedTee->Pressure(nullptr), 250000.0);
    EXPECT_EQ(loadedTee->Temperature(nullptr), 45.0);
    EXPECT_EQ(loadedTee->GetConnPointsCount(), 3u);
    const auto loadedScrubber = Loaded<CSimuVenturiScrubber>(scrubberBytes);
    EXPECT_EQ(loadedScrubber->Pressure(nullptr), 250000.0);
    // Direction 1 is an inlet. Point 1 is an outlet on a tee, so the scrubber kept its own layout
    // through copying and loading.
    EXPECT_EQ(loadedScrubber->GetConnPointByIndex(1)->GetStreamDirection(), 1);
}

} // namespace

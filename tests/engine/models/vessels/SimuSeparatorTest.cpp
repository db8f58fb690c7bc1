/*
 * Checks the separator model by building small plants around it with the engine. Feed runs from a
 * source through a valve to an inlet, and the outlets run to sinks. Tests set efficiencies,
 * non-condensable materials and design values, initialise the engine, step it, then read the
 * separator's state and the flows of the linked streams. A step after a reset takes nothing in, so
 * tests that count moles spend one step before they start. The material balances compare what was
 * fed with what is held plus what has been drawn off.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class SimuSeparatorTest : public EquipmentTest {
protected:
    // Each test gets a new separator with no pipes; the test connects the points it needs before
    // it calls DoInitialize.
    void SetUp() override { separator = Add<CSimuSeparator>(SIMUOBJECT_SEPARATOR); }
    CSimuConnPoint* Point(std::size_t n) { return separator->GetConnPointByIndex(n); }
    // The moles per component the separator holds, in both holdups.
    MaterialSet HeldMoles()
    {
        MaterialSet moles;
        const CSimuSeparator::State& state = separator->GetState();
        // The phase list describes liquid, carried gas and solid together, so its phase fractions
        // are shares of this sum. With a body of 10 mol, a phase fraction of 0.2 and a component
        // fraction of 0.5, that entry adds 1 mol. A material found in several phases is added up
        // across them.
        const double body = state.liquidMoles + state.carriedGasMoles + state.solidMoles;
        for (const PhaseMaterialSet& entry : *separator->GetPhaseList())
            for (const auto& [material, fraction] : *entry.composition)
                moles[material] += body * entry.fraction * fraction;
        // The gas space is a separate holdup with its own composition, and it is added to the same
        // map so that a material present in both is counted once in full.
        for (const auto& [material, fraction] : separator->GasComposition())
            moles[material] += state.gasMoles * fraction;
        return moles;
    }

    CSimuSeparator* separator = nullptr;
};

// No engine step runs here: the state is written by hand, so the answers depend on nothing but
// that state and the point asked.
TEST_F(SimuSeparatorTest, TheFactoryMakesFourPointsAndTheyAnswerByTheirRoles)
{
    EXPECT_EQ(separator->GetCaption(), CString("分离器"));
    EXPECT_EQ(separator->GetPropertySet().size(), 14u);
    ASSERT_EQ(separator->GetConnPointsCount(), 4u);
    // Indexed by connection point: 0 and 3 are both feeds, 1 is the liquid outlet and 2 the gas
    // outlet. The other tests rely on this order.
    const char* names[] = {"进料点", "液体出料点", "气体出料点", "进料点"};
    for (std::size_t n = 0; n < 4; ++n)
        EXPECT_EQ(separator->Positions().at(Point(n)), CString(names[n]));

    CSimuSeparator::State& state = separator->GetState();
    state.liquidDensity = 1000.0;
    state.level = 50.0;
    // The liquid outlet adds the head of the liquid to the gas pressure: level 50 gives a 1.5 m
    // column, so 101325 + 14700 = 116025 Pa. A feed point sees no head.
    EXPECT_DOUBLE_EQ(separator->Pressure(Point(1)), 101325.0 + 1000.0 * 9.8 * 1.5);
    EXPECT_EQ(separator->Pressure(Point(0)), 101325.0);
    state.level = 99.5;
    // At level 99.5 a feed point answers 1e20 instead of the vessel pressure, far above what the
    // sources in these tests supply.
    EXPECT_EQ(separator->Pressure(Point(3)), 1e20);
    EXPECT_TRUE(separator->hasMaterial(Point(2))); // even with an empty gas space
    EXPECT_FALSE(separator->hasMaterial(Point(0)));
    // The addresses are compared, so the point must hand out the separator's own composition and
    // not a copy of it.
    EXPECT_EQ(separator->GetMaterialSet(Point(2)), &separator->GasComposition());
    EXPECT_EQ(separator->GetMixPMaterialSet(Point(1)), separator->GetPhaseList());
    EXPECT_EQ(separator->GetMixPMaterialSet(Point(0)), nullptr);
    EXPECT_TRUE(separator->isSource(Point(1)) && !separator->isSource(Point(0)));
    EXPECT_TRUE(separator->isSink(Point(3)) && !separator->isSink(Point(2)));
    // A null point counts as both source and sink, unlike the real points, which are checked above
    // for one role each.
    EXPECT_TRUE(separator->isSource(nullptr) && separator->isSink(nullptr));
}

TEST_F(SimuSeparatorTest, WithoutAGasOutletItResetsEveryStepAndTheFirstStepWithOneOnlyResets)
{
    ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})), Point(0), 50.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    // Gas was offered in all three steps, yet none is held and the reset is still pending, because
    // it cannot finish while point 2 has no pipe.
    EXPECT_EQ(separator->GetState().gasMoles, 0.0);
    EXPECT_TRUE(separator->GetState().resetPending);

    // The plant has changed, so the engine is initialised again before the next step.
    Pipe(Point(2), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    Step();
    EXPECT_FALSE(separator->GetState().resetPending);
    EXPECT_EQ(separator->GetState().liquidMoles + separator->GetState().carriedGasMoles, 0.0);
    EXPECT_EQ(separator->GetState().pressure, 101325.0);
}

// One step of pure nitrogen feed gas split by its efficiency: the
// separated share to the gas space, the rest to the liquid holdup, as liquid
// or, when listed non-condensable, as carried gas; an efficiency out of
// range counts as its bound, a missing one as 0.
TEST_F(SimuSeparatorTest, FeedGasIsSplitByItsEfficiency)
{
    ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})), Point(0), 50.0);
    // The gas outlet's valve shut: nothing leaves in the step looked at.
    ThroughValve(Point(2), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    struct Case {
        // No value means that the material gets no entry in the efficiency map, which is different
        // from an entry of 0.
        std::optional<double> efficiency;
        bool nonCondensable;
        // Expected shares of the moles fed; they add up to 1 in each row.
        double toGas, toCarried, toLiquid;
    };
    // With 4 mol fed, the 0.25 rows put 1 mol in the gas space and 3 mol in the liquid holdup, as
    // liquid or as carried gas. 1.7 counts as 1 and leaves nothing to carry; -0.5 counts as 0, so
    // everything is carried.
    const Case cases[] = {{1.0, false, 1.0, 0.0, 0.0},  {0.25, false, 0.25, 0.0, 0.75},
                          {0.25, true, 0.25, 0.75, 0.0}, {std::nullopt, false, 0.0, 0.0, 1.0},
                          {1.7, true, 1.0, 0.0, 0.0},    {-0.5, true, 0.0, 1.0, 0.0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.efficiency.value_or(-1.0));
        // The separator is shared by all rows. A leftover entry would give the row without an
        // efficiency the 0.25 of the row before it.
        separator->Efficiencies().clear();
        if (each.efficiency)
            separator->Efficiencies()[Material(NITROGEN)] = *each.efficiency;
        separator->NonCondensable().clear();
        if (each.nonCondensable)
            separator->NonCondensable().push_back(Material(NITROGEN));
        // Returns the separator to its pending reset. Otherwise the holdups of the previous row
        // would add to this one, and the comparison with a single step's feed would fail.
        separator->ResetSystemCoolCondition();
        Step(2); // the first only resets
        const double fed = Point(0)->GetLinkStream()->MoleFlow();
        // With no feed, every expected value and tolerance below would be zero and the checks
        // would pass without testing the split.
        ASSERT_GT(fed, 0.0);
        const CSimuSeparator::State& state = separator->GetState();
        EXPECT_NEAR(state.gasMoles, each.toGas * fed, 1e-9 * fed);
        EXPECT_NEAR(state.carriedGasMoles, each.toCarried * fed, 1e-9 * fed);
        EXPECT_NEAR(state.liquidMoles, each.toLiquid * fed, 1e-9 * fed);
    }
}

// Water and a nitrogen-methanol gas fed, methanol partly separated,
// liquid and gas drawn off: 600 ticks, every component accounted for.
TEST_F(SimuSeparatorTest, ASeparatorSplittingByAPartialEfficiencyAccountsForEveryComponent)
{
    separator->Efficiencies()[Material(NITROGEN)] = 1.0;
    separator->Efficiencies()[Material(kMethanolId)] = 0.6;
    CSimuSource* source = AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.7},
                                                  {MATERIAL_PHASE_GAS, NITROGEN, 0.2},
                                                  {MATERIAL_PHASE_GAS, kMethanolId, 0.1}});
    ThroughValve(Out(source), Point(0), 2.0);
    ThroughValve(Point(1), In(AddSink(1.5e5)), 0.1);
    ThroughValve(Point(2), In(AddSink(101325.0)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // Left out of the sums below because the separator takes nothing up in this step, whatever the
    // feed stream shows.
    Step(); // only resets
    MaterialSet fed;
    MaterialSet drawn;
    // A stream shows the flow of the latest step only, so feed and draw-off have to be added up
    // after every step.
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        CSimuStream* in = Point(0)->GetLinkStream();
        for (const auto& [material, moles] : MolesCarried(*in, in->MoleFlow()))
            fed[material] += moles;
        for (std::size_t outlet : {1u, 2u}) {
            CSimuStream* out = Point(outlet)->GetLinkStream();
            for (const auto& [material, moles] : MolesCarried(*out, out->MoleFlow()))
                drawn[material] += moles;
        }
    }
    const CSimuSeparator::State& state = separator->GetState();
    // Both holdups must contain something, or the balance would not exercise both parts of
    // HeldMoles.
    ASSERT_GT(state.gasMoles, 0.0);
    ASSERT_GT(state.liquidMoles, 0.0);
    EXPECT_GT(state.pressure, 101325.0);
    EXPECT_GT(state.level, 0.0);
    EXPECT_EQ(Point(1)->GetLinkStream()->GetOwner()->IsDissolveState(), 1);
    // The gas space holds methanol and nitrogen, the liquid water and the
    // methanol not separated.
    EXPECT_GT(separator->GasComposition().at(Material(kMethanolId)), 0.0);
    // Water must be missing from the gas composition altogether; an entry with a fraction of zero
    // would fail too.
    EXPECT_EQ(separator->GasComposition().count(Material(kWaterId)), 0u);
    const MaterialSet held = HeldMoles();
    for (const auto& [material, moles] : fed) {
        SCOPED_TRACE(material->GetID());
        const auto there = held.find(material);
        // Held plus drawn, divided by fed: 30 mol held and 70 mol drawn of 100 mol fed gives 1. A
        // material no longer held counts as 0, and the tolerance is relative to the amount fed.
        EXPECT_NEAR(((there == held.end() ? 0.0 : there->second) + drawn[material]) / moles, 1.0, 1e-9);
    }
}

// A trickle into an empty separator (its feed valve at 10 % and 1 %, the
// source 0.5 Pa above the sinks), part of whose gas goes to the liquid
// holdup: while that holds less than 1e-5 mol the holder takes its phase
// shares as they are written. Written as moles, the holdup counted that
// share of itself only: the plant's account was out by 10 % to 99.9999 % in
// the first tick. Each tick: every component's account closes and every
// value keeps its bounds.
struct SeparatorTrickle {
    // Also becomes the test's name suffix, so it must be unique and use only characters GoogleTest
    // accepts in names.
    const char* name;
    std::vector<SourceEntry> feed;
    // Applied to methanol and nitrogen alike; water gets no entry.
    double efficiency;
    bool nitrogenNonCondensable;
};

// GoogleTest finds this overload through the parameter's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const SeparatorTrickle& trickle, std::ostream* out)
{
    *out << trickle.name;
}

class SeparatorTrickleTest : public SimuSeparatorTest, public ::testing::WithParamInterface<SeparatorTrickle> {};

TEST_P(SeparatorTrickleTest, EveryComponentKeepsItsAccountAndEveryValueItsBounds)
{
    const SeparatorTrickle& trickle = GetParam();
    separator->Efficiencies()[Material(kMethanolId)] = trickle.efficiency;
    separator->Efficiencies()[Material(NITROGEN)] = trickle.efficiency;
    if (trickle.nitrogenNonCondensable)
        separator->NonCondensable().push_back(Material(NITROGEN));
    // Equal to the sinks' pressure, so that at the start only the source's extra 0.5 Pa drives
    // flow.
    separator->GetDesign().initialPressure = 1e5;
    CSimuValve* in = ThroughValve(Out(AddSourceOf(1e5 + 0.5, 80.0, trickle.feed)), Point(0), 10.0);
    ThroughValve(Point(1), In(AddSink(1e5)), 100.0);
    ThroughValve(Point(2), In(AddSink(1e5)), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    // Starts far above the limit tested at the end. Empty holdups are skipped below, since a body
    // of 0 would meet that limit without any trickle having been held.
    double least = 1.0;
    StepThroughOpenings(*in, {10.0, 1.0, 0.0}, 10, [&](int tick) {
        ExpectEveryValueSound(bounds, tick);
        const CSimuSeparator::State& state = separator->GetState();
        if (const double body = state.liquidMoles + state.carriedGasMoles + state.solidMoles; body > 0.0)
            least = std::min(least, body);
    });
    // Proves that the run really passed through the tiny holdups this test is about; without it, a
    // larger feed could pass the bounds and miss the case.
    EXPECT_LT(least, 1e-5);
}

// An efficiency of 0.9 leaves a tenth of both gases to the liquid. 0.5 sends half the methanol to
// the liquid and half the nitrogen to the carried gas. 1.0 leaves only the water for the liquid
// holdup, so the non-condensable entry has no remainder to act on.
const SeparatorTrickle kSeparatorTrickles[] = {
    {"MethanolCondensed", {{MATERIAL_PHASE_GAS, NITROGEN, 0.5}, {MATERIAL_PHASE_GAS, kMethanolId, 0.5}}, 0.9, false},
    {"NitrogenCarried", {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, kMethanolId, 0.2}}, 0.5, true},
    {"WetFeed",
     {{MATERIAL_PHASE_GAS, NITROGEN, 0.6}, {MATERIAL_PHASE_GAS, kMethanolId, 0.3}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.1}},
     1.0, true},
};

INSTANTIATE_TEST_SUITE_P(Feeds, SeparatorTrickleTest, ::testing::ValuesIn(kSeparatorTrickles),
                         [](const ::testing::TestParamInfo<SeparatorTrickle>& info) { return std::string(info.param.name); });

TEST_F(SimuSeparatorTest, TheSettingsDialogCarriesTheEfficienciesAndTheCopyTakesTheGeometry)
{
    separator->Efficiencies()[Material(NITROGEN)] = 0.5;
    ScriptedEngineDialogs dialogs;
    // Plays the user: it edits the settings handed to it and returns true, after which the edits
    // are expected in the separator.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[Material(kMethanolId)] = 0.9;
        settings.nonCondenMaterials = {Material(NITROGEN)};
        return true;
    };
    separator->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& shown = dialogs.settingsShown[0];
    EXPECT_TRUE(shown.m_bEvaporationPara && shown.m_bSeparation && shown.m_bNonCondenMaterial &&
                shown.m_bConnPointPosition);
    // The efficiency set before the dialog opened must appear in it, so the dialog starts from the
    // separator's current values.
    EXPECT_EQ(shown.separatorEfficiencies.at(Material(NITROGEN)), 0.5);
    EXPECT_EQ(separator->Efficiencies().at(Material(kMethanolId)), 0.9);
    EXPECT_EQ(separator->NonCondensable(), MaterialList{Material(NITROGEN)});

    // Filled in the order the members are declared, so reordering Design would silently change
    // what these numbers mean.
    separator->GetDesign() = {2.0, 5.0, 2e5, 50.0, 80.0, 3e5, 1.5};
    auto* copy = Add<CSimuSeparator>(SIMUOBJECT_SEPARATOR);
    copy->CopyDeviceParameters(*separator);
    const CSimuSeparator::Design& design = copy->GetDesign();
    EXPECT_EQ(copy->GetCaption(), separator->GetCaption() + "新的复制");
    EXPECT_EQ(design.radius, 2.0);
    EXPECT_EQ(design.height, 5.0);
    EXPECT_EQ(design.initialPressure, 2e5);
    EXPECT_EQ(design.initialTemperature, 50.0);
    // The original has 80 here, but the copy is expected to show 20: the design temperature is the
    // one value set above that does not come over.
    EXPECT_EQ(design.designTemperature, 20.0);
    EXPECT_EQ(design.designPressure, 3e5);
    EXPECT_EQ(design.aboveGround, 1.5);
    // The original holds two efficiencies by now; the copy takes geometry and design values but no
    // separation settings.
    EXPECT_TRUE(copy->Efficiencies().empty());
}

} // namespace

/*
 * Builds small flow networks around the single-stage and multistage compressors, steps the engine
 * and checks pressures, temperatures, blocking, labels, archives and material accounts. Most tests
 * wire sources, valves, tees and sinks to numbered connection points, set the shared parameters
 * struct directly, initialize the engine and then step it. In the multistage machine as wired
 * here, points 0 and 1 are inlets and point 2 is the outlet, and an inlet's stage comes from its
 * text label. Two expectations recur: the rise multiplies the gauge pressure by the ratio for each
 * stage passed, and the discharge temperature is a power of the ratio times the inlet's Celsius
 * temperature, held to a maximum.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuCompressor.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuAmmoniaCooler.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/flow/FlowElementTestSupport.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <string>

namespace {

// Fixture for the tests that build their own small networks. The two helpers add the machine to
// the engine under test with default parameters, so a test sets just the values it depends on.
class SimuCompressorTest : public FlowElementTest {
protected:
    CSimuCompressor* NewCompressor() { return Add<CSimuCompressor>(SIMUOBJECT_COMPRESSOR); }
    CSimuCompressorOfMultistage* NewMultistage()
    {
        return Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    }
};

// The switch is thrown through its bound property, as a panel would do it, and the effect is read
// from the stream line: it must unblock and carry the rise as added pressure.
TEST_F(SimuCompressorTest, RisesTheGaugePressureOfItsLineWithinTheMaximum)
{
    struct Case {
        double inlet, stages, maxIncrease, rise;
    };
    // With a ratio of 3 and one stage, 201325 Pa is 100000 Pa gauge, which triples, so the rise is
    // 200000. At atmospheric inlet the gauge pressure is zero and nothing is gained. Three stages
    // would give 100000 · (27 - 1) = 2.6e6, which is cut to the maximum of 1013250. A negative
    // maximum counts as zero.
    const Case cases[] = {
        {201325.0, 1.0, 1013250.0, 200000.0},
        {101325.0, 1.0, 1013250.0, 0.0},
        {201325.0, 3.0, 1013250.0, 1013250.0},
        {201325.0, 1.0, -5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inlet) + " Pa, " + std::to_string(c.stages) + " stages");
        CSimuCompressor* compressor = NewCompressor();
        CSimuStreamLine* line = BetweenSourceAndSink(compressor, c.inlet, 101325.0);
        ASSERT_NE(line, nullptr);
        // A compressor that is switched off blocks its line, so the later check that the line is
        // open proves that the switch did it.
        EXPECT_TRUE(line->isBlocked());
        compressor->Parameters().stages = c.stages;
        compressor->Parameters().maxPressureIncrease = c.maxIncrease;
        PropertyOf(*compressor, CSimuCompressor::kSwitchBindIndex)->SetData(1.0);
        EXPECT_FALSE(line->isBlocked());
        EXPECT_DOUBLE_EQ(line->AdditionPressure(), c.rise);
        EXPECT_DOUBLE_EQ(compressor->Parameters().outletPressure, c.inlet + c.rise);
        // Matters for the last case: the -5 written above must read back as no less than zero once
        // the switch has been thrown, so the limit itself is corrected and not just the rise.
        EXPECT_GE(compressor->Parameters().maxPressureIncrease, 0.0);
    }
}

// The fault outranks the running flag. The flag stays true throughout, so blocking, the blocked
// resistance and the missing added pressure must all come from the fault index.
TEST_F(SimuCompressorTest, FaultCannotStartBlocksEvenWhenSwitchedOn)
{
    CSimuCompressor* compressor = NewCompressor();
    compressor->Parameters().running = true;
    // Baseline before the fault: a running compressor adds no resistance of its own.
    EXPECT_EQ(compressor->Resistance(), 0.0);
    compressor->SetFaultIndex(CSimuCompressor::CannotStart);
    EXPECT_TRUE(compressor->IsBlocked());
    EXPECT_EQ(compressor->Resistance(), flow::kBlockedResistance);
    EXPECT_EQ(compressor->GetAdditionPressure(), 0.0);
}

// The law multiplies the Celsius value itself, not an absolute temperature. The maximum limits the
// result, but an inlet already hotter than the maximum lifts that maximum to its own temperature.
TEST_F(SimuCompressorTest, DischargeTemperatureInCelsiusWithinItsMaximum)
{
    struct Case {
        double inletTemperature, maxTemperature, discharge, maxAfter;
    };
    // The ratio 3 and exponent 1.3 give a factor of about 1.289, so 30 ℃ becomes about 38.7 ℃.
    const double compressed = std::pow(3.0, 1.0 - 1.0 / 1.3) * 30.0;
    // The first case lies under its maximum and passes unchanged. The second would reach 38.7 and
    // is held at 35. The third enters at 120 above a maximum of 100, so the maximum becomes 120
    // and the discharge, which the law would put near 155, is held there.
    const Case cases[] = {
        {30.0, 100.0, compressed, 100.0},
        {30.0, 35.0, 35.0, 35.0},
        {120.0, 100.0, 120.0, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inletTemperature);
        CSimuCompressor* compressor = NewCompressor();
        CSimuSource* source = AddSource(201325.0, c.inletTemperature);
        Pipe(Out(source), In(compressor));
        compressor->Parameters().running = true;
        compressor->Parameters().maxDischargeTemperature = c.maxTemperature;
        // Asking for the temperature is also what updates the maximum, so this call has to come
        // before the two property checks below.
        EXPECT_DOUBLE_EQ(compressor->Temperature(), c.discharge);
        EXPECT_DOUBLE_EQ(PropertyOf(*compressor, CSimuCompressor::kMaxTemperatureBindIndex)->GetData(), c.maxAfter);
        EXPECT_DOUBLE_EQ(PropertyOf(*compressor, 2)->GetData(), c.discharge);
    }
    // Without an inlet there is nothing to compress, and the discharge falls back to 20 ℃.
    CSimuCompressor* stopped = NewCompressor();
    EXPECT_EQ(stopped->Temperature(), 20.0); // no inlet stream
}

// Within a tick a compressor meets trial inlets (the forks' passes, a
// recycle loop's rounds and the jumps to where they lead) of which the tick
// keeps the last: a trial hotter than the maximum discharge temperature
// raises the maximum no further than the inlet the tick ends with, while a
// feed that stays hot raises it for good.
TEST_F(SimuCompressorTest, AnInletTheTickLeavesBehindRaisesNoMaximum)
{
    // Trial is the inlet temperature tried first, settled the one that replaces it within the same
    // tick, and maxAfter the limit expected once both have been seen, starting from 100.
    struct Case {
        const char* name;
        double trial, settled, maxAfter; // ℃
    };
    const Case cases[] = {
        {"a trial at 250 ℃, settled at 40 ℃", 250.0, 40.0, 100.0},
        {"a trial at 250 ℃, settled at 150 ℃", 250.0, 150.0, 150.0},
        {"a trial at 40 ℃, settled at 250 ℃", 40.0, 250.0, 250.0},
    };
    // Both machines must follow the same rule, so each case runs on each of them with a fresh
    // source, sink and compressor.
    for (bool multistage : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(multistage ? "multistage compressor, " : "compressor, ") + c.name);
            // Fed straight from a source; the tick's discharge again takes
            // what the source's line brings.
            CSimuSource* source = AddSource(3e5, 40.0);
            CSimuSink* sink = AddSink(101325.0);
            CompressorParameters* parameters = nullptr;
            // Hides how each machine is made to work out its discharge again without stepping the
            // engine, so that the trial and the settled inlet below fall within one tick.
            std::function<void()> discharge;
            if (multistage) {
                CSimuCompressorOfMultistage* compressor = NewMultistage();
                CSimuStream* inlet = Pipe(Out(source), compressor->GetConnPointByIndex(0));
                Pipe(compressor->GetConnPointByIndex(2), In(sink));
                parameters = &compressor->Parameters();
                // The multistage machine reads its inlet stream, which would otherwise keep the
                // old temperature until the next step. The source's new temperature is therefore
                // written onto the stream first, and then the device alone is simulated.
                discharge = [compressor, inlet, source] {
                    inlet->SetTemperature(source->Temperature(nullptr));
                    compressor->DoSimulationOnce(1.0);
                };
            } else {
                CSimuCompressor* compressor = NewCompressor();
                Pipe(Out(source), In(compressor));
                Pipe(Out(compressor), In(sink));
                parameters = &compressor->Parameters();
                // For the single stage, asking for its temperature is enough, since that evaluates
                // the discharge from the inlet. The returned value is not needed.
                discharge = [compressor] { compressor->Temperature(); };
            }
            parameters->running = true;
            ASSERT_TRUE(Engine().DoInitialize());
            Step(3);
            // Guards the starting point: the 40 ℃ feed discharges at about 51.5 ℃, so the ordinary
            // steps must have left the default maximum of 100 alone.
            ASSERT_EQ(parameters->maxDischargeTemperature, 100.0);
            // No engine step separates the two passes. In the second case 250 would lift the
            // maximum to 250, and the settled 150 must bring it back down to 150, not to the
            // original 100.
            for (double inletTemperature : {c.trial, c.settled}) {
                source->SetTemperature(inletTemperature);
                discharge();
            }
            // Checked before and after a further step: the limit must already be right when the
            // last inlet has been evaluated, and the following tick, which sees the settled feed,
            // must not move it.
            EXPECT_EQ(parameters->maxDischargeTemperature, c.maxAfter);
            Step(1);
            EXPECT_EQ(parameters->maxDischargeTemperature, c.maxAfter);
        }
}

// Checks that the discharge temperature appears on the downstream stream while the upstream one
// keeps the feed's 30 ℃, although both belong to the path through the same compressor.
TEST_F(SimuCompressorTest, LineCarriesTheDischargeStateDownstream)
{
    CSimuCompressor* compressor = NewCompressor();
    CSimuSource* source = AddSource(201325.0, 30.0);
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* upstream = Pipe(Out(source), In(compressor));
    CSimuStream* downstream = Pipe(Out(compressor), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    compressor->Parameters().running = true;
    Step(5);
    // Asserted first because the temperature downstream says little unless something actually
    // flows there.
    ASSERT_GT(downstream->MoleFlow(), 0.0);
    EXPECT_EQ(upstream->Temperature(), 30.0);
    EXPECT_NEAR(downstream->Temperature(), std::pow(3.0, 1.0 - 1.0 / 1.3) * 30.0, 1e-9);
    EXPECT_EQ(downstream->PhaseState(), 1);
    EXPECT_DOUBLE_EQ(compressor->GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
    EXPECT_TRUE(PropertyOf(*compressor, CSimuCompressor::kCompositionBindIndex)->hasChildProperty());

    // A cold reset must stop the machine and return its discharge temperature to 20 ℃, even though
    // it was running hot just before.
    Engine().ResetSystemCoolCondition();
    EXPECT_FALSE(compressor->Parameters().running);
    EXPECT_EQ(compressor->Parameters().dischargeTemperature, 20.0);
}

// Covers two ways of duplicating a compressor that differ on purpose: copying parameters takes the
// settings but leaves the copy switched off, while storing and loading also restores the running
// state, the pressures and the composition.
TEST_F(SimuCompressorTest, ArchivesKeepSettingsCompositionAndLabels)
{
    CSimuCompressor* compressor = NewCompressor();
    // The order is discharge temperature, stages, ratio, exponent, running, outlet pressure,
    // maximum discharge temperature and maximum pressure increase, then an optional left empty.
    // The values differ from one another, so fields swapped in the archive would show up below.
    compressor->Parameters() = {55.0, 2.0, 2.5, 1.4, true, 3e5, 150.0, 5e5, std::nullopt};
    compressor->SetPhaseMaterialFraction(Material(kWaterId), MATERIAL_PHASE_GAS, 1.0);
    auto* copy = NewCompressor();
    copy->CopyParameters(*compressor);
    EXPECT_EQ(copy->Parameters().stages, 2.0);
    EXPECT_EQ(copy->Parameters().ratio, 2.5);
    EXPECT_EQ(copy->Parameters().exponent, 1.4);
    EXPECT_FALSE(copy->Parameters().running);

    CSimuCompressorOfMultistage* multistage = NewMultistage();
    multistage->Parameters().stages = 3.0;
    // The label is stored with the point it belongs to, and its number is the stage the inlet
    // feeds: here the second inlet enters at stage 3, which needs the three stages set above.
    multistage->PointLabels()[multistage->GetConnPointByIndex(1)] = "第3级输入点";
    const auto singleBytes = Stored(*compressor);
    const auto multiBytes = Stored(*multistage);

    // The bytes are read back under a second engine, so nothing can be picked up from the objects
    // that were stored. Its material and equation banks are filled first, because the loaded
    // composition refers to materials.
    PublishedEngine<CMarvoltSimuEngine> other;
    EnsureBuiltInContents(other->GetSimuMaterialBank(), other->GetEquationBank());
    const auto single = Loaded<CSimuCompressor>(singleBytes);
    EXPECT_EQ(single->Parameters().dischargeTemperature, 55.0);
    EXPECT_EQ(single->Parameters().ratio, 2.5);
    EXPECT_TRUE(single->Parameters().running);
    EXPECT_EQ(single->Parameters().outletPressure, 3e5);
    EXPECT_EQ(single->Parameters().maxDischargeTemperature, 150.0);
    EXPECT_EQ(single->Parameters().maxPressureIncrease, 5e5);
    EXPECT_DOUBLE_EQ(single->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0);

    const auto multi = Loaded<CSimuCompressorOfMultistage>(multiBytes);
    EXPECT_EQ(multi->Parameters().stages, 3.0);
    ASSERT_EQ(multi->GetConnPointsCount(), 3u);
    EXPECT_EQ(std::string(multi->PointLabels()[multi->GetConnPointByIndex(1)]), "第3级输入点");
    EXPECT_EQ(std::string(multi->PointLabels()[multi->GetConnPointByIndex(2)]), "输出点");
    // The loaded label is just text until initialization turns it into a stage number, so this
    // call must precede the stage check.
    multi->DoInitialize();
    EXPECT_EQ(multi->InletStage(1), 3);
}

// Labels are held per connection point. After one point is removed and another moved, the removed
// one's label must be gone, and the two that remain must still be found under their own points.
TEST_F(SimuCompressorTest, MultistageLabelsFollowPointsRemovedAndMovedOnTheDiagram)
{
    CSimuCompressorOfMultistage* multistage = NewMultistage();
    ASSERT_EQ(multistage->GetConnPointsCount(), 3u);
    CSimuConnPoint* sideFeed = multistage->GetConnPointByIndex(0);
    CSimuConnPoint* outlet = multistage->GetConnPointByIndex(2);
    multistage->PointLabels()[sideFeed] = "第2级输入点";
    multistage->RemoveConnPoint(multistage->GetConnPointByIndex(1));
    // The side feed moves from below the outlet to above it.
    sideFeed->SetXYZPosition(0.9, 0.0, 1.0);
    // Has to follow both edits: it brings the label set into line with the points as they now
    // stand. The moved side feed is then expected first in the set.
    multistage->DoAfterModifyConnPoint();

    const ConnPointPositionSet& labels = multistage->PointLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.begin()->first, sideFeed);
    EXPECT_EQ(std::string(labels.at(sideFeed)), "第2级输入点");
    EXPECT_EQ(std::string(labels.at(outlet)), "输出点");
    // The stored form must hold the same two labels, so the removed point may not come back on
    // loading.
    const auto reloaded = Loaded<CSimuCompressorOfMultistage>(Stored(*multistage));
    EXPECT_EQ(reloaded->PointLabels().size(), 2u);
}

// Two sources feeding a multistage compressor, which delivers to a sink.
class MultistageNetworkTest : public SimuCompressorTest {
protected:
    // A second pressure of zero or less leaves the second inlet unconnected. The engine is not
    // initialized here, so that a test can still change labels or parameters before doing so.
    void Build(double firstPressure, double secondPressure)
    {
        compressor = NewMultistage();
        compressor->Parameters().stages = 3.0;
        compressor->Parameters().running = true;
        Pipe(Out(AddSource(firstPressure, 30.0)), compressor->GetConnPointByIndex(0));
        if (secondPressure > 0.0)
            Pipe(Out(AddSource(secondPressure, 30.0)), compressor->GetConnPointByIndex(1));
        outlet = Pipe(compressor->GetConnPointByIndex(2), In(AddSink(101325.0)));
    }
    // Valid after Build, which sets the outlet stream. The line is asked of the stream each time
    // and not kept.
    CSimuStreamLine* OutletLine() const { return outlet->GetOwner(); }

    CSimuCompressorOfMultistage* compressor = nullptr;
    CSimuStream* outlet = nullptr;
};

// Labels set before initialization decide the stages. The machine has three stages, so a label
// naming a ninth is not accepted and that inlet keeps stage 1.
TEST_F(MultistageNetworkTest, InletsTakeTheStageOfTheirLabel)
{
    Build(201325.0, 0.0);
    compressor->PointLabels()[compressor->GetConnPointByIndex(0)] = "第2级输入点";
    compressor->PointLabels()[compressor->GetConnPointByIndex(1)] = "第9级输入点";
    ASSERT_TRUE(Engine().DoInitialize());
    EXPECT_EQ(compressor->InletStage(0), 2);
    EXPECT_EQ(compressor->InletStage(1), 1); // no such stage: unchanged

    // The suction stands the rise of its stages below the outlet: ratio² on
    // the gauge pressure, (9 - 1) · 1e5.
    compressor->Parameters().outletPressure = 900000.0;
    compressor->DeterminePressure();
    EXPECT_DOUBLE_EQ(compressor->InletPressure(0), 100000.0);
    // As the one connected feed, this inlet bears the outlet line's resistance undivided; with two
    // equal feeds the share changes, as a later test shows.
    EXPECT_EQ(compressor->InletAddedResistance(0), OutletLine()->ResistanceWithFlowDirection(FLOWDIRECTION_LINE));
}

// The outlet less the rise, but a suction neither pushes back out past its
// feed's pressure (the other stage pressing the outlet up) nor stands below a
// vacuum (the outlet low).
TEST_F(MultistageNetworkTest, SuctionStandsBetweenAVacuumAndItsFeed)
{
    Build(201325.0, 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // The feed enters at stage 1, where three stages would raise it by 2.6e6 uncapped, so the
    // maximum increase must apply: 2.0e6 less the capped rise still exceeds the feed and is cut to
    // 201325. An outlet of 1.5e5 less the same rise is negative and is cut to zero. The outlet
    // pressure is set afresh for each pair.
    for (const auto& [outletPressure, suction] : {std::pair{2.0e6, 201325.0}, std::pair{1.5e5, 0.0}}) {
        compressor->Parameters().outletPressure = outletPressure;
        compressor->DeterminePressure();
        EXPECT_DOUBLE_EQ(compressor->InletPressure(0), suction) << "outlet at " << outletPressure << " Pa";
    }
}

// Two equal feeds each carry half the outlet flow. Giving each path twice the outlet's resistance
// makes the pair in parallel equal to the one real line: two paths of 2R pass what a single R
// would.
TEST_F(MultistageNetworkTest, EqualDrivesShareTheOutletResistanceEqually)
{
    Build(201325.0, 201325.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1); // the sources fill their lines
    compressor->DeterminePressure();
    const double resistance = OutletLine()->ResistanceWithFlowDirection(FLOWDIRECTION_LINE);
    EXPECT_DOUBLE_EQ(compressor->InletAddedResistance(0), 2.0 * resistance);
    EXPECT_DOUBLE_EQ(compressor->InletAddedResistance(1), 2.0 * resistance);
}

// After enough steps for the flow to build up, the outlet must carry exactly what the inlet
// brings. The expected temperature uses the ratio once although three stages are set, so the stage
// count does not enter the heating.
TEST_F(MultistageNetworkTest, DeliversWhatFlowsInHeatedByItsLaw)
{
    Build(201325.0, 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(30);
    CSimuStreamLine* inlet = LineAt(compressor->GetConnPointByIndex(0));
    ASSERT_NE(inlet, nullptr);
    ASSERT_GT(inlet->MoleFlow(), 0.0);
    EXPECT_DOUBLE_EQ(OutletLine()->MoleFlow(), inlet->MoleFlow());
    EXPECT_NEAR(compressor->Temperature(compressor->GetConnPointByIndex(2)),
                std::pow(3.0, 1.0 - 1.0 / 1.3) * 30.0, 1e-9);
    EXPECT_TRUE(std::isfinite(compressor->Parameters().outletPressure));
    // Seen from its connection points, the machine offers material at its outlet and none at an
    // inlet, so an inlet cannot act as a supply to the line feeding it.
    EXPECT_TRUE(compressor->hasMaterial(compressor->GetConnPointByIndex(2)));
    EXPECT_FALSE(compressor->hasMaterial(compressor->GetConnPointByIndex(0)));
}

// Gas fed at the first and the second stage through valves, the discharge
// through a valve into a tee with a drain on each branch: the valves'
// openings (%).
struct TwoFeedOpenings {
    double first, second, discharge, drain;
};

void PrintTo(const TwoFeedOpenings& o, std::ostream* out)
{
    *out << o.first << " % and " << o.second << " % in, " << o.discharge << " % out, drain " << o.drain << " %";
}

class MultistageTwoFeedsTest : public EquipmentTest, public ::testing::WithParamInterface<TwoFeedOpenings> {};

// Two feeds press on one outlet, and their effects must not add up. The outlet pressure may reach
// what the better placed feed could achieve alone, and no more, however the valves are set.
TEST_P(MultistageTwoFeedsTest, PressNoHarderThanTheStrongerFeedAndItsRise)
{
    const TwoFeedOpenings openings = GetParam();
    auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    CompressorParameters& parameters = compressor->Parameters();
    parameters.stages = 3.0;
    parameters.running = true;
    compressor->PointLabels()[compressor->GetConnPointByIndex(1)] = "第2级输入点";
    ThroughValve(Out(AddSourceOf(1.5e5, 30.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                 compressor->GetConnPointByIndex(0), openings.first);
    ThroughValve(Out(AddSourceOf(2.5e5, 30.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2}})),
                 compressor->GetConnPointByIndex(1), openings.second);
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    ThroughValve(compressor->GetConnPointByIndex(2), tee->GetConnPointByIndex(0), openings.discharge);
    ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), openings.drain);
    ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // The first feed passes three stages and the second, labelled stage 2, passes two. Both rises
    // come from the compressor's own law, with its maximum increase, so the bound follows the
    // parameters and does not repeat their numbers.
    const double strongest = std::max(1.5e5 + parameters.PressureIncrease(1.5e5, 3.0),
                                      2.5e5 + parameters.PressureIncrease(2.5e5, 2.0));
    // Checked after each tick and not just at the end, because an overshoot while the network
    // settles would otherwise go unseen.
    for (int tick = 0; tick < 30; ++tick) {
        Step(1);
        ASSERT_LE(parameters.outletPressure, strongest) << "tick " << tick;
    }
}

// The openings range from balanced feeds to one nearly shut beside a wide one, and from a free
// discharge to one throttled to 2 %. With the first drain at 0 the tee still empties through its
// other branch, which stays at 10 %.
INSTANTIATE_TEST_SUITE_P(Openings, MultistageTwoFeedsTest,
                         ::testing::Values(TwoFeedOpenings{30, 30, 30, 20}, TwoFeedOpenings{30, 30, 100, 100},
                                           TwoFeedOpenings{100, 5, 100, 100}, TwoFeedOpenings{5, 100, 100, 100},
                                           TwoFeedOpenings{100, 100, 2, 2}, TwoFeedOpenings{100, 100, 100, 0},
                                           TwoFeedOpenings{70, 30, 30, 80}, TwoFeedOpenings{30, 70, 60, 5},
                                           TwoFeedOpenings{50, 50, 50, 50}, TwoFeedOpenings{90, 10, 30, 20}));

// Hot gas into the multistage compressor at its first stage and, when
// given, a second gas there too, through valves; the discharge through a
// valve into a tee with a drain on each branch.
struct HotFeeds {
    const char* name;
    double ratio;
    double maximum; // "最大排气温度", ℃
    double firstTemperature;
    double secondTemperature; // no second feed when negative
    double heldMaximum;       // the maximum the compressor ends up holding
};

void PrintTo(const HotFeeds& feeds, std::ostream* out)
{
    *out << feeds.name;
}

class MultistageDischargeLimitTest : public EquipmentTest, public ::testing::WithParamInterface<HotFeeds> {};

// The discharge and every line behind it stay at or below the maximum
// discharge temperature, which a feed hotter than it raises to that feed's
// temperature, as the single stage holds it; pressed hard enough, the
// discharge reaches it.
TEST_P(MultistageDischargeLimitTest, DischargeStaysWithinTheMaximumAFeedHotterThanItRaises)
{
    const HotFeeds feeds = GetParam();
    auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    CompressorParameters& parameters = compressor->Parameters();
    parameters.stages = 3.0;
    parameters.ratio = feeds.ratio;
    parameters.maxDischargeTemperature = feeds.maximum;
    parameters.running = true;
    ThroughValve(Out(AddSourceOf(1.5e5, feeds.firstTemperature, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                 compressor->GetConnPointByIndex(0), 50.0);
    if (feeds.secondTemperature >= 0.0)
        ThroughValve(Out(AddSourceOf(1.5e5, feeds.secondTemperature,
                                     {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2}})),
                     compressor->GetConnPointByIndex(1), 50.0);
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    ThroughValve(compressor->GetConnPointByIndex(2), tee->GetConnPointByIndex(0), 50.0);
    ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), 30.0);
    ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // The discharge line and both branches behind the tee, since a temperature above the limit
    // could appear in a line even when the compressor's own parameter is within it.
    CSimuStreamLine* const behind[] = {LineAt(compressor->GetConnPointByIndex(2)), LineAt(tee->GetConnPointByIndex(1)),
                                       LineAt(tee->GetConnPointByIndex(2))};
    for (int tick = 0; tick < 60; ++tick) {
        Step(1);
        // The small allowance is for rounding. The bound is the maximum finally held, so it
        // applies from the first tick, also in the cases where the feed raises the limit.
        ASSERT_LE(parameters.dischargeTemperature, feeds.heldMaximum + 1e-9) << "tick " << tick;
        for (CSimuStreamLine* line : behind)
            ASSERT_LE(line->GetTemperature(), feeds.heldMaximum + 1e-9) << "tick " << tick;
    }
    // Without flow the limits above could hold for no good reason, so the run must have delivered
    // gas.
    ASSERT_GT(behind[0]->MoleFlow(), 0.0);
    EXPECT_NEAR(PropertyOf(*compressor, CSimuCompressorOfMultistage::kMaxTemperatureBindIndex)->GetData(),
                feeds.heldMaximum, 1e-9);
    // Equality, not just a bound: each feed is hot enough to push the discharge up to its limit,
    // so a result below it would mean the heating was lost.
    EXPECT_NEAR(parameters.dischargeTemperature, feeds.heldMaximum, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, MultistageDischargeLimitTest,
    ::testing::Values(HotFeeds{"nitrogen at 90 ℃, ratio 2", 2.0, 100.0, 90.0, -1.0, 100.0},
                      HotFeeds{"nitrogen at 150 ℃, ratio 3", 3.0, 100.0, 150.0, -1.0, 150.0},
                      HotFeeds{"two gases at 95 and 100 ℃, ratio 3", 3.0, 100.0, 95.0, 100.0, 100.0},
                      HotFeeds{"two gases at 30 ℃ against a maximum of 35", 3.0, 35.0, 30.0, 30.0, 35.0},
                      HotFeeds{"two gases at 160 ℃ against a maximum of 100", 3.0, 100.0, 160.0, 160.0, 160.0}));

// Editing properties can change the number of stages, which must rebuild the list of stage labels.
// The settings dialog then offers that list, and its choice may take effect just when the dialog
// is accepted.
TEST_F(SimuCompressorTest, MultistageDialogsRelabelPointsAndStages)
{
    // Stands in for the user: after the base class has recorded the call, it sets the stage count
    // to 2 through the property.
    struct StageDialogs : ScriptedEngineDialogs {
        void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
        {
            ScriptedEngineDialogs::EditProperties(object, contents);
            PropertyOf(object, 4)->SetData(2.0); // "级数"
        }
    } dialogs;
    // Captured by reference in the script below, so changing it later turns the same scripted
    // dialog from a cancel into an acceptance.
    bool accept = false;

    CSimuCompressorOfMultistage* compressor = NewMultistage();
    // Picks the second offered name for the first inlet in the dialog's own settings. The
    // compressor's label must stay as it was until the dialog returns true.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.connPointPositions[compressor->GetConnPointByIndex(0)] = settings.connPointPositionNames[1];
        return accept;
    };
    compressor->DoConfigure();
    EXPECT_EQ(dialogs.editedContents, compressor);
    // Two stages give two inlet names plus the outlet's, hence three entries, with the outlet
    // last.
    ASSERT_EQ(compressor->StageLabels().size(), 3u);
    EXPECT_EQ(std::string(compressor->StageLabels()[1]), "第2级输入点");
    EXPECT_EQ(std::string(compressor->StageLabels()[2]), "输出点");

    // The cancelled round: the dialog has been shown with the right names and the choice has been
    // made in it, yet the inlet keeps its stage 1 label.
    compressor->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_TRUE(dialogs.settingsShown[0].m_bConnPointPosition);
    EXPECT_EQ(dialogs.settingsShown[0].connPointPositionNames.size(), 3u);
    EXPECT_EQ(std::string(compressor->PointLabels()[compressor->GetConnPointByIndex(0)]), "第1级输入点");
    accept = true;
    compressor->DoParameterConfigure();
    EXPECT_EQ(std::string(compressor->PointLabels()[compressor->GetConnPointByIndex(0)]), "第2级输入点");
}

// Gas trickling into both inlets of the multistage compressor: nitrogen
// into the first stage and nitrogen with carbon dioxide into the second
// feed's stage from two sources, or one source's nitrogen split by a tee
// between the two, through valves from sources that far above the sinks
// the discharge runs to (Pa), all at the feed pressure.
struct TrickledMultistage {
    // The sinks stand at the feed pressure itself, so the few pascals in the field above are the
    // sources' whole lead over them apart from the compressor's rise. That keeps the flows tiny.
    double stages, ratio;
    int secondStage;
    bool forked;
    double feedPressure; // Pa
    double feedTemperature; // ℃
    double above;
    int tees; // each with a drain on its side, after the discharge
    // Whether the trickle flows on: else only the compressor's pressure
    // sweep sees it, in the flows it tries.
    bool flows;
};

void PrintTo(const TrickledMultistage& c, std::ostream* out)
{
    *out << c.stages << " stages, ratio " << c.ratio << ", second feed at stage " << c.secondStage
         << (c.forked ? ", one feed split by a tee" : ", two feeds") << " at " << c.feedPressure << " Pa and "
         << c.feedTemperature << " ℃, " << c.above << " Pa above, " << c.tees << " tee(s) after it"
         << (c.flows ? "" : ", tried only");
}

constexpr double kTrickleOpening = 3.0; // %, the feed valves'

// Works at flows where rounding in a balance or a division by a small flow could show as a lost
// component or an absurd temperature.
class MultistageTrickleTest : public EquipmentTest, public ::testing::WithParamInterface<TrickledMultistage> {};

// However small the flows, every component's account closes, no value
// passes what reaches it and the compressor's maximum discharge
// temperature stays where it was set.
TEST_P(MultistageTrickleTest, ATrickleKeepsEveryAccountAndTheMaximumDischargeTemperature)
{
    const TrickledMultistage& c = GetParam();
    auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    CompressorParameters& parameters = compressor->Parameters();
    parameters.stages = c.stages;
    parameters.ratio = c.ratio;
    // A feed hotter than the maximum raises it by rule. Starting at no less than the feed
    // temperature rules that out, so in the 200 ℃ case the limit starts at 200 and any later rise
    // is an error of the trickle.
    parameters.maxDischargeTemperature = std::max(100.0, c.feedTemperature);
    parameters.running = true;
    const std::string stage = "第" + std::to_string(c.secondStage) + "级输入点";
    compressor->PointLabels()[compressor->GetConnPointByIndex(1)] = stage.c_str();
    CSimuConnPoint* const inlets[] = {compressor->GetConnPointByIndex(0), compressor->GetConnPointByIndex(1)};
    const double feedPressure = c.feedPressure + c.above;
    // Forked, one valve limits both inlets together and the tee is piped to them directly.
    // Otherwise each inlet has its own valve, and the second feed is 20 ℃ cooler with another
    // composition, so that mixing has something to get wrong.
    if (c.forked) {
        auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        ThroughValve(Out(AddSourceOf(feedPressure, c.feedTemperature, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                     tee->GetConnPointByIndex(0), kTrickleOpening);
        Pipe(tee->GetConnPointByIndex(1), inlets[0]);
        Pipe(tee->GetConnPointByIndex(2), inlets[1]);
    } else {
        ThroughValve(Out(AddSourceOf(feedPressure, c.feedTemperature, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                     inlets[0], kTrickleOpening);
        ThroughValve(Out(AddSourceOf(feedPressure, c.feedTemperature - 20.0,
                                     {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2}})),
                     inlets[1], kTrickleOpening);
    }
    CSimuConnPoint* discharge = compressor->GetConnPointByIndex(2);
    // Each tee drains on one branch and hands its other branch on as the next discharge, so the
    // tees form a chain. With none, the compressor's outlet runs straight to the last valve and
    // sink.
    for (int k = 0; k < c.tees; ++k) {
        auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        ThroughValve(discharge, tee->GetConnPointByIndex(0), 10.0);
        ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(c.feedPressure)), 10.0);
        discharge = tee->GetConnPointByIndex(1);
    }
    ThroughValve(discharge, In(AddSink(c.feedPressure)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // Created after initialization and before the first step, to judge later values against the
    // plant as it starts.
    CPlantValueBounds bounds(Engine());
    const double maximum = parameters.maxDischargeTemperature;
    // Starts well above a trickle on purpose: if nothing ever flows it stays at 1 and the final
    // check fails.
    double least = 1.0;
    int tick = 0;
    // The first callback just notes the tick, so that the checks in the second can name it when
    // they fail.
    StepKeepingTheAccount(
        60, [&](int each) { tick = each; },
        [&] {
            double inflow = 0.0;
            for (CSimuConnPoint* inlet : inlets)
                inflow += inlet->GetLinkStream()->MoleFlow();
            // A tick without inflow is left out. Counting it would make the least flow zero, and
            // the final check would pass without any trickle having been seen.
            if (inflow > 0.0)
                least = std::min(least, inflow);
            ASSERT_LE(parameters.maxDischargeTemperature, maximum + CPlantValueBounds::kTemperatureTolerance)
                << "tick " << tick;
            ExpectEveryValueSound(bounds, tick);
        });
    // Proves that the case really reached flows under 1e-5. The cases marked as tried only are
    // exempt, since there the small flows may occur just inside the pressure sweep and not on the
    // inlets.
    if (c.flows) {
        EXPECT_LT(least, 1e-5);
    }
}

// The cases vary the stages, the ratio, the second feed's stage and the number of tees. Both cases
// that do not expect a lasting flow have a lead of 0.1 Pa or less, one with separate feeds and one
// with a split feed.
INSTANTIATE_TEST_SUITE_P(
    Trickles, MultistageTrickleTest,
    ::testing::Values(TrickledMultistage{1, 3, 1, false, 3e4, 60, 1, 0, true},
                      TrickledMultistage{3, 2, 2, false, 2e4, 60, 2, 1, true},
                      TrickledMultistage{3, 1.5, 1, false, 3e4, 40, 1, 2, true},
                      TrickledMultistage{1, 3, 1, true, 3e4, 60, 1, 0, true},
                      TrickledMultistage{1, 3, 1, false, 3e4, 60, 0.05, 0, false},
                      TrickledMultistage{2, 3, 2, true, 101325, 200, 0.1, 1, false}));

// A two-stage compressor on two nitrogen feeds through valves, its
// discharge straight into a tee or through the ammonia cooler's bundle (the
// cooler boiling ammonia) into it, the tee draining on both branches; and
// which feeds are shut before it is saved.
struct ReopenedMultistage {
    // The flags name what is shut just before saving; the networks are otherwise alike except for
    // the cooler between the compressor and the tee.
    const char* name;
    bool throughCooler;
    bool firstShut;
    bool secondShut;
};

void PrintTo(const ReopenedMultistage& c, std::ostream* out)
{
    *out << c.name;
}

// Guards what an archive must hold for a multistage compressor: any state the next tick depends on
// but the archive leaves out makes the two runs part.
class MultistageReopenedTest : public EquipmentTest, public ::testing::WithParamInterface<ReopenedMultistage> {};

// Run a minute, its feeds shut as the case says for a few ticks, saved and
// reopened: the reopened run steps on in the very bytes of the run that went
// on, its discharge line undamped as the compressor left it, though no
// inlet passes anything.
TEST_P(MultistageReopenedTest, ReopenedItStepsOnAsTheRunThatWentOn)
{
    const ReopenedMultistage& c = GetParam();
    auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    compressor->Parameters().stages = 2.0;
    compressor->Parameters().running = true;
    compressor->PointLabels()[compressor->GetConnPointByIndex(1)] = "第2级输入点";
    CSimuValve* feeds[2] = {};
    // The loop value is the inlet's index, not its stage number: index 0 is fed at 1.5e5 Pa and
    // index 1, labelled stage 2, at 3e5 Pa.
    for (int stage : {0, 1})
        feeds[stage] = ThroughValve(Out(AddSourceOf(1.5e5 * (stage + 1), 90.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                                    compressor->GetConnPointByIndex(stage), 20.0);
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    // The compressed gas passes the cooler from point 0 to point 1. The ammonia enters at point 2
    // and leaves through points 3 and 4, each to its own sink, so the two sides stay separate
    // circuits.
    if (c.throughCooler) {
        auto* cooler = Add<CSimuAmmoniaCooler>(SIMUOBJECT_AMMONIA_COOLER);
        ThroughValve(compressor->GetConnPointByIndex(2), cooler->GetConnPointByIndex(0), 20.0);
        Pipe(cooler->GetConnPointByIndex(1), tee->GetConnPointByIndex(0));
        ThroughValve(Out(AddSourceOf(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}})),
                     cooler->GetConnPointByIndex(2), 5.0);
        ThroughValve(cooler->GetConnPointByIndex(3), In(AddSink(101325.0)), 2.0);
        ThroughValve(cooler->GetConnPointByIndex(4), In(AddSink(101325.0)), 20.0);
    } else {
        ThroughValve(compressor->GetConnPointByIndex(2), tee->GetConnPointByIndex(0), 20.0);
    }
    ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), 20.0);
    ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // The network runs with both feeds open first, so that the shut cases begin from a compressor
    // that has built up pressure and flow.
    Step(60);
    if (c.firstShut)
        feeds[0]->SetOpening(0.0);
    if (c.secondShut)
        feeds[1]->SetOpening(0.0);
    // A few ticks with the valves shut bring the run to the state to be saved, in which the inlets
    // have stopped but the discharge side still holds what the compressor left.
    Step(3);
    // Compares the two runs over 30 further ticks, since a difference in the restored state may
    // take some steps to show.
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 30);
}

// Both layouts run with the feeds open and with both shut; the cooler adds the case where the
// first stage alone is cut off and the second keeps feeding.
INSTANTIATE_TEST_SUITE_P(Chains, MultistageReopenedTest,
                         ::testing::Values(ReopenedMultistage{"IntoATee", false, false, false},
                                           ReopenedMultistage{"IntoATeeBothFeedsShut", false, true, true},
                                           ReopenedMultistage{"ThroughTheAmmoniaCooler", true, false, false},
                                           ReopenedMultistage{"ThroughTheAmmoniaCoolerFirstFeedShut", true, true, false},
                                           ReopenedMultistage{"ThroughTheAmmoniaCoolerBothFeedsShut", true, true, true}),
                         [](const ::testing::TestParamInfo<ReopenedMultistage>& info) { return info.param.name; });

} // namespace

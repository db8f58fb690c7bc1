#include "engine/core/DeviceSettings.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Where the low draw-off leads: to its sink, through one tee or a chain of
// two to it (each tee's other outlet to a sink at 1 bar), into a tee whose
// outlets are both shut by valves, or into a tank made before the condenser
// (so stepped before it) whose bottom drains through a valve to its sink.
enum class DrawOffPath { ToASink, ThroughATee, ThroughAChainOfTees, IntoAShutTee, IntoATankSteppedFirst };

// Steam with some nitrogen through a valve into the feed, cooling water
// through a valve into the coolant side and on to a sink, and two draw-off
// lines of equal pipes to sinks at 1 bar and 2 bar.
class SimuCondenserBTest : public EquipmentTest {
protected:
    void Build(double coolantOpening = 0.02, DrawOffPath path = DrawOffPath::ToASink)
    {
        CSimuTank* tank = path == DrawOffPath::IntoATankSteppedFirst ? Add<CSimuTank>(SIMUOBJECT_TANK_VERTICAL) : nullptr;
        condenser = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
        flow::AddDefaultPort(*condenser, 0.7, 0.0, -1);
        condenser->DoAfterModifyConnPoint();
        feedSource = AddSourceOf(3e5, 130.0, {{MATERIAL_PHASE_GAS, kWaterId, 0.9}, {MATERIAL_PHASE_GAS, NITROGEN, 0.1}});
        feedValve = ThroughValve(Out(feedSource), Point(0), 10.0);
        ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(2), coolantOpening);
        Pipe(Point(3), In(AddSink(101325.0)));
        lowSink = AddSink(1e5);
        highSink = AddSink(2e5);
        CSimuConnPoint* low = In(lowSink);
        if (tank) {
            ThroughValve(tank->GetConnPointByIndex(1), low, 5.0);
            low = tank->GetConnPointByIndex(0);
        }
        const int tees = path == DrawOffPath::ThroughAChainOfTees ? 2
                         : path == DrawOffPath::ThroughATee || path == DrawOffPath::IntoAShutTee ? 1
                                                                                                  : 0;
        const auto teeOutlet = [&](CSimuConnPoint* from, CSimuConnPoint* to) {
            if (path == DrawOffPath::IntoAShutTee)
                ThroughValve(from, to, 0.0);
            else
                Pipe(from, to);
        };
        for (int n = 0; n < tees; ++n) {
            auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
            teeOutlet(tee->GetConnPointByIndex(1), low);
            teeOutlet(tee->GetConnPointByIndex(2), In(AddSink(1e5)));
            low = tee->GetConnPointByIndex(0);
        }
        Pipe(Point(1), low);
        Pipe(Point(4), In(highSink));
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(int n) const { return condenser->GetConnPointByIndex(n); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }
    CSimuStreamLine* LineAtPoint(int n) const { return StreamAt(n)->GetOwner(); }
    static MaterialSet LineMoles(CSimuStreamLine& line)
    {
        MaterialSet moles;
        for (const PhaseMaterialSet& entry : *line.GetPhaseList())
            for (const auto& [material, fraction] : *entry.composition)
                moles[material] += line.MoleFlow() * entry.fraction * fraction;
        return moles;
    }

    CSimuCondenserB* condenser = nullptr;
    CSimuSource* feedSource = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuSink* lowSink = nullptr;
    CSimuSink* highSink = nullptr;
};

TEST_F(SimuCondenserBTest, EveryTickWhatIsFedLeavesByTheDrawOffLinesAndTheCoolingWaterTakesTheDuty)
{
    Build();
    condenser->NonCondensable() = {Material(NITROGEN)};
    CSimuMaterial* water = Material(kWaterId);
    bool condensed = false;
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        CSimuStream* feed = StreamAt(0);
        const MaterialSet fed = MolesCarried(*feed, feed->MoleFlow());
        CSimuStreamLine* low = LineAtPoint(1);
        CSimuStreamLine* high = LineAtPoint(4);
        ASSERT_FALSE(low->Enabled());
        ASSERT_FALSE(high->Enabled());
        ASSERT_NEAR(low->MoleFlow() + high->MoleFlow(), feed->MoleFlow(), 1e-9 * feed->MoleFlow()) << tick;
        MaterialSet drawn = LineMoles(*low);
        for (const auto& [material, n] : LineMoles(*high))
            drawn[material] += n;
        for (const auto& [material, n] : fed)
            ASSERT_NEAR(drawn[material], n, 1e-9 * feed->MoleFlow()) << tick;
        // Equal pipes: the flows go inversely to the end pressures.
        ASSERT_NEAR(low->MoleFlow() * 1e5, high->MoleFlow() * 2e5, 1e-9 * feed->MoleFlow() * 2e5) << tick;

        const CSimuCondenserB::State& state = condenser->GetState();
        CSimuStream* coolant = StreamAt(2);
        const MixPMaterialSet* coolantPhases = coolant->GetPhaseList();
        const double taken = coolant->MoleFlow() * (GetMixPMaterialSetEnthalpy(StreamAt(3)->Temperature(), coolantPhases) -
                                                    GetMixPMaterialSetEnthalpy(coolant->Temperature(), coolantPhases));
        ASSERT_NEAR(taken, state.duty, 1e-9 * std::fabs(state.duty) + 1e-9) << tick;
        if (state.condensedMoles > 0.0 && state.condensedMoles < 0.89 * feed->MoleFlow()) {
            // One feed: the mixture is at the feed's temperature.
            const MaterialSet pure{{water, 1.0}};
            const double latent = GetMaterialSetGasEnthalpy(&pure, feed->Temperature()) -
                                  GetMaterialSetLiquidEnthalpy(&pure, feed->Temperature());
            ASSERT_NEAR(state.condensedMoles, state.duty / latent, 1e-6 * state.condensedMoles) << tick;
            condensed = true;
        }
    }
    EXPECT_TRUE(condensed);
    // Water condensed, the listed nitrogen did not.
    const MaterialSet* liquid = condenser->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(liquid->at(water), 1.0);
    EXPECT_FALSE(liquid->contains(Material(NITROGEN)));
    ExpectFiniteProperties(*condenser);
}

TEST_F(SimuCondenserBTest, ALargeDutyCondensesOnlyTheCondensablePartAndCoolsToTheCondensedTemperature)
{
    Build(100.0);
    condenser->GetDesign().area = 1e6;
    condenser->GetDesign().condensed = 60.0;
    condenser->NonCondensable() = {Material(NITROGEN)};
    Step(30);
    const double fedGas = StreamAt(0)->MoleFlow() * StreamAt(0)->GetPhaseFraction(MATERIAL_PHASE_GAS);
    const auto& state = condenser->GetState();
    EXPECT_NEAR(state.condensedMoles, 0.9 * fedGas, 1e-9 * fedGas);
    const MaterialSet* gas = condenser->GetPhaseComposition(MATERIAL_PHASE_GAS);
    ASSERT_NE(gas, nullptr);
    EXPECT_NEAR(gas->at(Material(NITROGEN)), 1.0, 1e-12);
    EXPECT_LE(state.temperature, 130.0);
    EXPECT_GE(state.temperature, StreamAt(2)->Temperature());

    // Every gas component listed: nothing condenses.
    condenser->NonCondensable() = {Material(NITROGEN), Material(kWaterId)};
    Step(1);
    EXPECT_EQ(condenser->GetState().condensedMoles, 0.0);
    EXPECT_GT(condenser->GetState().duty, 0.0);
}

TEST_F(SimuCondenserBTest, DrawOffLinesWithoutAWeightOrClosedCarryNothing)
{
    Build();
    // A sink at 0 Pa gives its line no weight: the other takes the feed.
    highSink->SetPressure(0.0);
    Step(5);
    EXPECT_EQ(LineAtPoint(4)->MoleFlow(), 0.0);
    EXPECT_NEAR(LineAtPoint(1)->MoleFlow(), StreamAt(0)->MoleFlow(), 1e-9);
    // Both without weight: nothing distributed, no NaN.
    lowSink->SetPressure(0.0);
    Step(2);
    EXPECT_EQ(LineAtPoint(1)->MoleFlow(), 0.0);
    EXPECT_EQ(LineAtPoint(4)->MoleFlow(), 0.0);
    ExpectFiniteProperties(*condenser);
}

TEST_F(SimuCondenserBTest, TheFeedAnswersThePressureAndResistanceOfTheDrawOffSide)
{
    Build();
    Step(5);
    const double feedPressure = flow::LineFromEndPressure(LineAtPoint(0), 0.0);
    const double rLow = LineAtPoint(1)->Resistance();
    const double rHigh = LineAtPoint(4)->Resistance();
    ASSERT_GT(rLow, 0.0);
    // Both draw-off ends lie below the feed: resistance-weighted.
    ASSERT_GT(feedPressure, 2e5);
    EXPECT_NEAR(condenser->Pressure(Point(0)), (rLow * 1e5 + rHigh * 2e5) / (rLow + rHigh), 1e-6);
    // An end not below the highest feed pressure is left out; none left: the
    // feed pressure itself.
    highSink->SetPressure(feedPressure + 1.0);
    EXPECT_NEAR(condenser->Pressure(Point(0)), 1e5, 1e-6);
    lowSink->SetPressure(feedPressure + 1.0);
    EXPECT_NEAR(condenser->Pressure(Point(0)), feedPressure, 1e-6);
    EXPECT_EQ(condenser->Pressure(Point(1)), 101325.0);
    EXPECT_EQ(condenser->Pressure(nullptr), condenser->GetState().pressure);

    lowSink->SetPressure(1e5);
    highSink->SetPressure(2e5);
    // One feed: it takes the whole draw-off side's resistance (the two in
    // parallel), times the density ratio.
    const double added = condenser->additionResistance(Point(0));
    EXPECT_GT(added, 0.0);
    EXPECT_EQ(condenser->additionResistance(Point(1)), 0.0);
    EXPECT_TRUE(condenser->hasStorageSpace(Point(0)));
    EXPECT_TRUE(condenser->isSink(Point(0)));
    EXPECT_FALSE(condenser->isSink(Point(2)));
    EXPECT_TRUE(condenser->isSource(Point(4)));
    EXPECT_TRUE(condenser->isHeatExchangeEquipment(Point(3)));
    EXPECT_FALSE(condenser->isHeatExchangeEquipment(Point(0)));
    EXPECT_EQ(condenser->GetThroughConnPoint(Point(2)), Point(3));
    EXPECT_EQ(condenser->GetThroughConnPoint(Point(0)), nullptr);
}

TEST_F(SimuCondenserBTest, TheSettingsDialogEditsTheNonCondensableListAndThePositionsOnlyOnOK)
{
    Build();
    ScriptedEngineDialogs dialogs;
    condenser->NonCondensable() = {Material(NITROGEN)};
    condenser->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_TRUE(dialogs.settingsShown[0].m_bNonCondenMaterial);
    EXPECT_TRUE(dialogs.settingsShown[0].m_bConnPointPosition);
    EXPECT_EQ(dialogs.settingsShown[0].nonCondenMaterials, MaterialList{Material(NITROGEN)});
    EXPECT_EQ(dialogs.settingsShown[0].connPointPositionNames.size(), 4u);
    EXPECT_FALSE(dialogs.settingsShown[0].connPointRoles.IsEmpty());

    // Left without its coolant outlet: nothing is taken.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.nonCondenMaterials = {Material(kWaterId)};
        settings.connPointPositions[Point(3)] = "采出点";
        return true;
    };
    condenser->DoParameterConfigure();
    EXPECT_EQ(condenser->NonCondensable(), MaterialList{Material(NITROGEN)});
    EXPECT_EQ(condenser->GetThroughConnPoint(Point(2)), Point(3));
    // The added draw-off and the coolant outlet trade their names.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.nonCondenMaterials = {Material(kWaterId)};
        settings.connPointPositions[Point(3)] = "采出点";
        settings.connPointPositions[Point(4)] = "冷却水出口点";
        return true;
    };
    condenser->DoParameterConfigure();
    EXPECT_EQ(condenser->NonCondensable(), MaterialList{Material(kWaterId)});
    EXPECT_TRUE(condenser->isSource(Point(3)));
    EXPECT_EQ(condenser->GetThroughConnPoint(Point(2)), Point(4));
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.nonCondenMaterials.clear();
        return false;
    };
    condenser->DoParameterConfigure();
    EXPECT_EQ(condenser->NonCondensable(), MaterialList{Material(kWaterId)});
}

TEST_F(SimuCondenserBTest, WithoutFeedItResetsAndACopyTakesTheGeometry)
{
    auto* alone = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
    alone->GetState().temperature = 80.0;
    alone->GetDesign() = {2.0, 5.0, 1.5, 40.0, 2e5, 300.0, 10.0};
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    EXPECT_EQ(alone->GetState().temperature, 20.0);

    auto* copy = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
    copy->CopyDeviceParameters(*alone);
    EXPECT_EQ(copy->GetCaption(), alone->GetCaption() + "新的复制");
    EXPECT_EQ(copy->GetDesign().radius, 2.0);
    EXPECT_EQ(copy->GetDesign().height, 5.0);
    EXPECT_EQ(copy->GetDesign().elevation, 1.5);
    EXPECT_EQ(copy->GetDesign().condensed, 20.0);
    EXPECT_EQ(copy->GetDesign().u, 200.0);
}

class CondenserBDrawOffPathTest : public SimuCondenserBTest, public ::testing::WithParamInterface<DrawOffPath> {};

// The condenser writes its draw-off lines itself; whatever reads the low
// draw-off (a tee, a chain of tees, a tank stepped before the condenser)
// takes in a tick what the condenser sent in it, so every mole fed is
// accounted for. A tee that passes nothing on refuses the draw-off, and the
// condenser takes no more feed than its other draw-off carries off. A run
// reopened from its file drives the draw-offs from its first tick, as the
// run that went on does, and steps on in its very bytes.
TEST_P(CondenserBDrawOffPathTest, WhatItWritesIntoItsDrawOffIsTakenInTheSameTick)
{
    Build(0.02, GetParam());
    condenser->NonCondensable() = {Material(NITROGEN)};
    StepKeepingTheAccount(
        60, [&](int tick) { feedValve->SetOpening(tick % 20 < 10 ? 10.0 : 3.0); }, [] {});
    const double low = Point(1)->GetLinkStream()->MoleFlow();
    const double high = Point(4)->GetLinkStream()->MoleFlow();
    EXPECT_GT(high, 0.0);
    if (GetParam() == DrawOffPath::IntoAShutTee) {
        EXPECT_EQ(low, 0.0);
        EXPECT_NEAR(condenser->GetState().fed, high, 1e-9 * high);
    } else {
        EXPECT_GT(low, 0.0);
    }
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

// A trickle of feed (its source a fraction of a pascal above the low
// draw-off's sink, below 1e-5 mol/s): the cooling water leaves no hotter
// than the hottest feed and the mixture no hotter than it either, and every
// component's account closes, tick by tick.
TEST_F(SimuCondenserBTest, OnATrickleTheCoolantLeavesNoHotterThanTheHottestFeed)
{
    Build();
    condenser->NonCondensable() = {Material(NITROGEN)};
    double least = 1.0;
    for (double above : {0.5, 0.2, 0.1, 0.05, 0.03}) {
        SCOPED_TRACE(above);
        feedSource->SetPressure(1e5 + above);
        int tick = 0;
        StepKeepingTheAccount(
            30, [&](int each) { tick = each; },
            [&] {
                if (const double fed = StreamAt(0)->MoleFlow(); fed > 0.0)
                    least = std::min(least, fed);
                ASSERT_LE(StreamAt(3)->Temperature(), 130.0 + CPlantValueBounds::kTemperatureTolerance)
                    << "tick " << tick;
                ASSERT_LE(condenser->GetState().temperature, 130.0 + CPlantValueBounds::kTemperatureTolerance)
                    << "tick " << tick;
            });
    }
    EXPECT_LT(least, 1e-5);
}

std::string DrawOffPathName(const ::testing::TestParamInfo<DrawOffPath>& info)
{
    const char* names[] = {"ToASink", "ThroughATee", "ThroughAChainOfTees", "IntoAShutTee", "IntoATankSteppedFirst"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, CondenserBDrawOffPathTest,
                         ::testing::Values(DrawOffPath::ToASink, DrawOffPath::ThroughATee,
                                           DrawOffPath::ThroughAChainOfTees, DrawOffPath::IntoAShutTee,
                                           DrawOffPath::IntoATankSteppedFirst),
                         DrawOffPathName);

} // namespace

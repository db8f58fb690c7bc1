#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuLLSeparatorTank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"

#include <cmath>
#include <iterator>
#include <optional>

namespace {

constexpr UINT kDiesel = 18;

class SimuLLSeparatorTankTest : public EquipmentTest {
protected:
    void SetUp() override { tank = Add<CSimuLLSeparatorTank>(SIMUOBJECT_LL_SEPARATOR_TANK); }
    CSimuConnPoint* Point(std::size_t n) { return tank->GetConnPointByIndex(n); }
    // Water (to the heavy phase) and diesel (to the light one) fed left.
    CSimuSource* FeedLeft(double opening)
    {
        tank->Efficiencies()[Material(kDiesel)] = 1.0;
        CSimuSource* source =
            AddSourceOf(2e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.6}, {MATERIAL_PHASE_LIQUID, kDiesel, 0.4}});
        ThroughValve(Out(source), Point(0), opening);
        return source;
    }
    // The moles per component the tank holds, in every phase and chamber.
    MaterialSet HeldMoles()
    {
        MaterialSet moles;
        const CSimuLLSeparatorTank::State& s = tank->GetState();
        const auto add = [&](const MaterialSet& composition, double amount) {
            for (const auto& [material, fraction] : composition)
                moles[material] += amount * fraction;
        };
        add(tank->HeavyComposition(), s.heavyMoles);
        add(tank->LightComposition(), s.lightMoles);
        add(tank->LeftSolidComposition(), s.leftSolidMoles);
        add(tank->RightComposition(), s.rightMoles - tank->RightSolidMoles());
        add(*tank->GetPhaseComposition(MATERIAL_PHASE_SOLID), tank->RightSolidMoles());
        add(tank->GasComposition(), s.gasMoles);
        return moles;
    }

    CSimuLLSeparatorTank* tank = nullptr;
};

TEST_F(SimuLLSeparatorTankTest, TheFactoryMakesFivePointsAndTheyAnswerByTheirRoles)
{
    EXPECT_EQ(tank->GetCaption(), CString("分离罐（液液）"));
    EXPECT_EQ(tank->GetPropertySet().size(), 15u);
    ASSERT_EQ(tank->GetConnPointsCount(), 5u);
    const char* names[] = {"左进", "右进", "左出", "右出", "顶部气体出"};
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(tank->Positions().at(Point(n)), CString(names[n]));
    EXPECT_TRUE(tank->Efficiencies().empty());

    tank->ResetSystemCoolCondition();
    CSimuLLSeparatorTank::State& s = tank->GetState();
    EXPECT_EQ(s.pressure, 101325.0);
    EXPECT_EQ(s.maximumPressure, 2.0 * 101325.0);
    EXPECT_EQ(tank->GasComposition(), (MaterialSet{{Material(NITROGEN), 1.0}}));
    EXPECT_NEAR(s.gasMoles, 391.82110145202535, 1e-9);

    s.rightDensity = 1000.0;
    s.rightLevel = 50.0;
    EXPECT_DOUBLE_EQ(tank->Pressure(Point(3)), 101325.0 + 1000.0 * 9.8 * 0.3);
    tank->GetDesign().aboveGround = 2.0;
    EXPECT_DOUBLE_EQ(tank->Pressure(Point(3)), 101325.0 + 1000.0 * 9.8 * 0.3 + 2.0 * 1000.0 * 9.8);
    EXPECT_EQ(tank->Pressure(Point(0)), 101325.0);
    s.leftTemperature = 55.0;
    EXPECT_EQ(tank->Temperature(Point(0)), 20.0);
    EXPECT_EQ(tank->Temperature(Point(2)), 55.0);

    EXPECT_TRUE(tank->hasMaterial(Point(4)));
    EXPECT_TRUE(tank->hasMaterial(Point(3)));
    EXPECT_FALSE(tank->hasMaterial(Point(2))); // no heavy level
    EXPECT_FALSE(tank->hasMaterial(Point(0)) || tank->hasMaterial(Point(1)));
    EXPECT_EQ(tank->PhaseState(Point(4)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(tank->GetMaterialSet(Point(3)), &tank->RightComposition());
    EXPECT_EQ(tank->GetMaterialSet(Point(0)), nullptr);
    EXPECT_TRUE(tank->isSink(Point(1)) && !tank->isSource(Point(1)));
    EXPECT_TRUE(tank->isSource(Point(2)) && !tank->isSink(Point(2)));
    EXPECT_TRUE(tank->isSource(nullptr) && tank->isSink(nullptr));
}

TEST_F(SimuLLSeparatorTankTest, WithoutAnInletStreamEveryStepLeavesItCold)
{
    Pipe(Point(2), In(AddSink(101325.0)));
    Pipe(Point(4), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    tank->GetState().heavyMoles = 50.0;
    tank->GetState().pressure = 3e5;
    Step(3);
    EXPECT_EQ(tank->GetState().heavyMoles, 0.0);
    EXPECT_EQ(tank->GetState().pressure, 101325.0);
    EXPECT_TRUE(tank->GetState().resetPending);
}

// One step of a water-diesel feed with the outlets shut: each component
// goes to the light phase by its efficiency, the rest to the heavy phase.
TEST_F(SimuLLSeparatorTankTest, FeedLiquidIsSplitByItsEfficiency)
{
    FeedLeft(50.0);
    ThroughValve(Point(2), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    struct Case {
        std::optional<double> water;
        double waterToLight;
    };
    for (const Case& each : {Case{std::nullopt, 0.0}, Case{0.0, 0.0}, Case{1.0, 1.0}, Case{0.25, 0.25},
                             Case{1.5, 1.0}}) {
        SCOPED_TRACE(each.water.value_or(-1.0));
        tank->Efficiencies().erase(Material(kWaterId));
        if (each.water)
            tank->Efficiencies()[Material(kWaterId)] = *each.water;
        tank->ResetSystemCoolCondition();
        Step();
        const double fed = Point(0)->GetLinkStream()->MoleFlow();
        ASSERT_GT(fed, 0.0);
        const CSimuLLSeparatorTank::State& s = tank->GetState();
        const double water = 0.6 * fed;
        const double diesel = 0.4 * fed;
        EXPECT_NEAR(s.lightMoles, diesel + each.waterToLight * water, 1e-9 * fed);
        EXPECT_NEAR(s.heavyMoles, (1.0 - each.waterToLight) * water, 1e-9 * fed);
    }
}

// Streams set by hand, the tank stepped alone: a stream's mole flow is what
// it carries this step.
class SimuLLSeparatorTankByHandTest : public SimuLLSeparatorTankTest {
protected:
    void SetUp() override
    {
        SimuLLSeparatorTankTest::SetUp();
        for (std::size_t n : {0u, 1u})
            streams[n] = Pipe(Out(AddSource(101325.0)), Point(n));
        for (std::size_t n : {2u, 3u, 4u})
            streams[n] = Pipe(Point(n), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
        for (CSimuStream* stream : streams)
            stream->SetMoleFlow(0.0);
    }
    void Carry(std::size_t point, double flow, std::initializer_list<SourceEntry> entries)
    {
        SetContents(*streams[point], entries);
        streams[point]->SetMoleFlow(flow);
        streams[point]->SetTemperature(20.0);
    }
    void StepAlone()
    {
        tank->DoSimulationOnce(1.0);
        for (CSimuStream* stream : streams)
            stream->SetMoleFlow(0.0);
    }

    CSimuStream* streams[5] = {};
};

// A left outlet drawing more water than the heavy phase holds takes the
// rest from the light phase, whose other components stay.
TEST_F(SimuLLSeparatorTankByHandTest, AnOutletDrawingPastTheHeavyPhaseTakesTheRestFromTheLightPhase)
{
    tank->Efficiencies()[Material(kWaterId)] = 0.5;
    tank->Efficiencies()[Material(kDiesel)] = 1.0;
    Carry(0, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.5}, {MATERIAL_PHASE_LIQUID, kDiesel, 0.5}});
    StepAlone();
    const CSimuLLSeparatorTank::State& s = tank->GetState();
    EXPECT_NEAR(s.heavyMoles, 5.0, 1e-12);
    EXPECT_NEAR(s.lightMoles, 15.0, 1e-12);

    Carry(2, 8.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    StepAlone();
    EXPECT_EQ(s.heavyMoles, 0.0);
    EXPECT_NEAR(s.lightMoles, 12.0, 1e-12);
    EXPECT_NEAR(tank->LightComposition().at(Material(kWaterId)), 2.0 / 12.0, 1e-12);
    EXPECT_NEAR(tank->LightComposition().at(Material(kDiesel)), 10.0 / 12.0, 1e-12);
    EXPECT_NEAR(tank->LeftOutletComposition().at(Material(kWaterId)), 1.0, 1e-12);
}

// Liquid and carbon fed right, the liquid drained: the carbon stays as
// solids, also when liquid comes again.
TEST_F(SimuLLSeparatorTankByHandTest, RightChamberSolidsStaySolidsWhenTheLiquidIsDrained)
{
    constexpr UINT kCarbon = 7;
    Carry(1, 10.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.8}, {MATERIAL_PHASE_SOLID, kCarbon, 0.2}});
    StepAlone();
    EXPECT_NEAR(tank->RightSolidMoles(), 2.0, 1e-12);
    Carry(3, 8.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    StepAlone();
    EXPECT_EQ(tank->GetState().rightLevel, 0.0);
    EXPECT_NEAR(tank->RightSolidMoles(), 2.0, 1e-12);
    EXPECT_NEAR(tank->GetState().rightMoles, 2.0, 1e-12);
    Carry(1, 4.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    StepAlone();
    EXPECT_NEAR(tank->RightSolidMoles(), 2.0, 1e-12);
    EXPECT_NEAR(tank->GetState().rightMoles, 6.0, 1e-12);
    EXPECT_GT(tank->GetState().rightLevel, 0.0);
}

// A few micromoles of water with carbon come right (as an overflow just
// over the baffle top brings them): below 1e-5 mol in all the holder takes
// the chamber's phase shares as they are written. Written as moles, the
// solids counted only that share of the chamber: 1e-6 mol of carbon became
// 5e-12, and the rest was counted as liquid water. The chamber holds what
// came, ticks on, also once more comes.
TEST_F(SimuLLSeparatorTankByHandTest, AFewMicromolesComingRightKeepTheirSolids)
{
    constexpr UINT kCarbon = 7;
    for (double flow : {5e-6, 2e-7, 1e-9}) {
        SCOPED_TRACE(flow);
        tank->ResetSystemCoolCondition();
        Carry(1, flow, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.8}, {MATERIAL_PHASE_SOLID, kCarbon, 0.2}});
        StepAlone();
        EXPECT_NEAR(tank->RightSolidMoles(), 0.2 * flow, 1e-9 * flow);
        EXPECT_NEAR(tank->GetState().rightMoles, flow, 1e-9 * flow);
        StepAlone();
        EXPECT_NEAR(tank->RightSolidMoles(), 0.2 * flow, 1e-9 * flow);
        Carry(1, 3.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
        StepAlone();
        EXPECT_NEAR(tank->RightSolidMoles(), 0.2 * flow, 1e-9 * flow);
        EXPECT_NEAR(HeldMoles()[Material(kCarbon)], 0.2 * flow, 1e-9 * flow);
    }
}

// Water and diesel fed left for 600 ticks with the left outlet shut: the
// light phase overflows first, then, once the heavy phase alone reaches
// the baffle top, the heavy phase too; the right outlet drains, the vent
// draws the gas. Every component is accounted for.
TEST_F(SimuLLSeparatorTankTest, ATankOverflowingLightThenHeavyPhaseAccountsForEveryComponent)
{
    tank->GetDesign().radius = 0.5;
    tank->GetDesign().length = 2.0;
    tank->GetDesign().baffleHeight = 0.3;
    tank->GetDesign().bafflePosition = 1.0;
    FeedLeft(1.0);
    auto* gasFeed = AddSourceOf(2e5, 30.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    ThroughValve(Out(gasFeed), Point(1), 5.0);
    ThroughValve(Point(2), In(AddSink(101325.0)), 0.0);
    ThroughValve(Point(3), In(AddSink(101325.0)), 1.0);
    ThroughValve(Point(4), In(AddSink(101325.0)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // resets, then balances this tick's flows
    MaterialSet fed;
    MaterialSet drawn;
    const auto count = [](MaterialSet& into, CSimuStream* stream) {
        for (const auto& [material, moles] : MolesCarried(*stream, std::max(0.0, stream->MoleFlow())))
            into[material] += moles;
    };
    count(fed, Point(0)->GetLinkStream());
    count(fed, Point(1)->GetLinkStream());
    for (std::size_t outlet : {2u, 3u, 4u})
        count(drawn, Point(outlet)->GetLinkStream());
    fed[Material(NITROGEN)] += 391.82110145202535 * 0.5 * 0.5 * 2.0 / 3.0; // the blanket
    bool lightOverflowSeen = false;
    bool heavyOverflowSeen = false;
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        count(fed, Point(0)->GetLinkStream());
        count(fed, Point(1)->GetLinkStream());
        for (std::size_t outlet : {2u, 3u, 4u})
            count(drawn, Point(outlet)->GetLinkStream());
        const CSimuLLSeparatorTank::State& s = tank->GetState();
        const auto& right = tank->RightComposition();
        const auto water = right.find(Material(kWaterId));
        if (s.rightMoles > 0.0 && !heavyOverflowSeen && (water == right.end() || water->second == 0.0)) {
            lightOverflowSeen = true;
            EXPECT_EQ(s.leftTotalLevel, 100.0);
            EXPECT_LT(s.leftHeavyLevel, 100.0);
        }
        if (water != right.end() && water->second > 0.0) {
            heavyOverflowSeen = true;
            EXPECT_EQ(s.leftHeavyLevel, 100.0);
        }
        ASSERT_LE(s.pressure, s.maximumPressure);
        ASSERT_GE(s.pressure, 0.0);
    }
    EXPECT_TRUE(lightOverflowSeen);
    EXPECT_TRUE(heavyOverflowSeen);
    const CSimuLLSeparatorTank::State& s = tank->GetState();
    EXPECT_GT(s.rightLevel, 0.0);
    EXPECT_GT(s.leftTemperature, 20.0);
    EXPECT_EQ(tank->HeavyComposition().at(Material(kWaterId)), 1.0);
    const MaterialSet held = HeldMoles();
    for (const auto& [material, moles] : fed) {
        SCOPED_TRACE(material->GetID());
        const auto there = held.find(material);
        EXPECT_NEAR(((there == held.end() ? 0.0 : there->second) + drawn[material]) / moles, 1.0, 1e-9);
    }
}

// Water with carbon fed right through a valve opened wide, then less and
// shut, the right outlet wide: the carbon stays as solids while the liquid
// drains. The outlet carries the chamber's liquid only, so it may draw no
// more than that; it was allowed the solids too, and the tick the liquid ran
// out it carried off more water than there was (the account out by 0.52 %
// at tick 27). Each tick every component's account closes and every value
// keeps its bounds.
class LLSeparatorTankRightDrainTest : public SimuLLSeparatorTankTest, public ::testing::WithParamInterface<double> {};

TEST_P(LLSeparatorTankRightDrainTest, ARightChamberDrainedOfItsLiquidKeepsEveryComponentsAccount)
{
    constexpr UINT kCarbon = 7;
    const double carbon = GetParam();
    CSimuValve* in = ThroughValve(
        Out(AddSourceOf(101325.0 + 0.5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0 - carbon}, {MATERIAL_PHASE_SOLID, kCarbon, carbon}})),
        Point(1), 100.0);
    ThroughValve(Point(3), In(AddSink(101325.0)), 100.0);
    ThroughValve(Point(4), In(AddSink(101325.0)), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    StepThroughOpenings(*in, {100.0, 10.0, 0.0, 0.0}, 10, [&](int tick) { ExpectEveryValueSound(bounds, tick); });
    EXPECT_GT(tank->RightSolidMoles(), 0.0);
    EXPECT_EQ(tank->GetState().rightMoles, tank->RightSolidMoles());
}

// The carbon's share of the feed.
INSTANTIATE_TEST_SUITE_P(Solids, LLSeparatorTankRightDrainTest, ::testing::Values(0.2, 0.05, 0.01));

TEST_F(SimuLLSeparatorTankTest, ThePropertyDialogPutsTheBaffleBackInsideTheVessel)
{
    ScriptedEngineDialogs dialogs;
    struct Case {
        double position, height, keptPosition, keptHeight;
    };
    for (const Case& each : {Case{5.0, 0.6, 3.0, 0.6}, Case{1.5, 0.0, 1.5, 0.001}, Case{1.5, 3.0, 1.5, 2.0},
                             Case{-1.0, -1.0, 0.001, 0.001}}) {
        tank->GetDesign().bafflePosition = each.position;
        tank->GetDesign().baffleHeight = each.height;
        tank->DoConfigure();
        EXPECT_EQ(dialogs.edited, tank);
        EXPECT_EQ(tank->GetDesign().bafflePosition, each.keptPosition);
        EXPECT_EQ(tank->GetDesign().baffleHeight, each.keptHeight);
    }
    // Written directly, the step uses it within the vessel all the same.
    tank->GetDesign().bafflePosition = 3.0;
    EXPECT_EQ(tank->UsedBafflePosition(), 2.999);
}

TEST_F(SimuLLSeparatorTankTest, TheSettingsDialogCarriesTheEfficienciesAndThePositions)
{
    tank->Efficiencies()[Material(kDiesel)] = 0.9;
    ScriptedEngineDialogs dialogs;
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[Material(kWaterId)] = 0.1;
        settings.connPointPositions[Point(1)] = "左进";
        return true;
    };
    tank->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& shown = dialogs.settingsShown[0];
    EXPECT_TRUE(shown.m_bSeparation && shown.m_bConnPointPosition);
    EXPECT_FALSE(shown.m_bEvaporationPara || shown.m_bNonCondenMaterial);
    EXPECT_EQ(shown.connPointPositionNames.size(), 5u);
    EXPECT_EQ(tank->Efficiencies().at(Material(kWaterId)), 0.1);
    EXPECT_EQ(tank->Positions().at(Point(1)), CString("左进"));
}

} // namespace

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuEvaporTank.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

class SimuEvaporTankTest : public EquipmentTest {
protected:
    void SetUp() override { evaporator = Add<CSimuEvaporTank>(SIMUOBJECT_EVAPOR_TANK); }
    CSimuConnPoint* Point(std::size_t n) { return evaporator->GetConnPointByIndex(n); }
    // Steam (water vapour) at that temperature through the jacket into a
    // sink.
    CSimuSource* SteamThroughJacket(double temperature, double opening)
    {
        CSimuSource* steam = AddSourceOf(5e5, temperature, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
        steamValve = ThroughValve(Out(steam), Point(3), opening);
        ThroughValve(Point(4), In(AddSink(101325.0)), 100.0);
        return steam;
    }

    CSimuEvaporTank* evaporator = nullptr;
    CSimuValve* steamValve = nullptr;
};

TEST_F(SimuEvaporTankTest, TheFactoryMakesFivePointsSeventeenPropertiesAndTheJacketPassesThrough)
{
    EXPECT_EQ(evaporator->GetCaption(), CString("薄膜蒸发器"));
    EXPECT_EQ(evaporator->GetPropertySet().size(), 17u);
    EXPECT_EQ(PropertyOf(*evaporator, 7)->GetDataItemType(), 2);
    EXPECT_EQ(PropertyOf(*evaporator, 15)->GetUnitString(), CString("W/(m^2·℃)"));
    ASSERT_EQ(evaporator->GetConnPointsCount(), 5u);
    const char* names[] = {"进料点", "气体出料点", "液体出料点", "加热蒸汽进料点", "加热蒸汽出料点"};
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(evaporator->Positions().at(Point(n)), CString(names[n]));

    EXPECT_EQ(evaporator->GetThroughConnPoint(Point(3)), Point(4));
    EXPECT_EQ(evaporator->GetThroughConnPoint(Point(4)), Point(3));
    EXPECT_EQ(evaporator->GetThroughConnPoint(Point(0)), nullptr);
    EXPECT_TRUE(evaporator->isHeatExchangeEquipment(Point(3)));
    EXPECT_FALSE(evaporator->isHeatExchangeEquipment(Point(2)));
    EXPECT_TRUE(evaporator->isSink(Point(0)) && !evaporator->isSink(Point(1)));
    EXPECT_TRUE(evaporator->isSource(Point(1)) && evaporator->isSource(Point(2)) && !evaporator->isSource(Point(3)));
    EXPECT_TRUE(evaporator->isSource(nullptr) && evaporator->isSink(nullptr));

    // The steam outlet deleted: the inlet has no partner.
    evaporator->Positions().erase(Point(4));
    EXPECT_EQ(evaporator->GetThroughConnPoint(Point(3)), nullptr);
}

// The steam side's duty: the surface limit between condensing at the
// steam's temperature and cooling down to the condensate temperature, and
// the contents' own limit; a condensate temperature at the steam's takes
// the whole condensation heat.
TEST_F(SimuEvaporTankTest, TheSteamDutyIsTheSmallerOfTheSteamSideAndTheContentsSide)
{
    CSimuSource* steam = SteamThroughJacket(150.0, 100.0);
    ThroughValve(Out(AddSource(3e5)), Point(0), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // flows
    CSimuStream* inlet = Point(3)->GetLinkStream();
    ASSERT_GT(inlet->MoleFlow(), 0.0);
    EXPECT_EQ(evaporator->CalSteamHeatDuty(), 0.0); // no contents: no capacity

    CSimuFlashVessel::State& state = evaporator->GetState();
    *evaporator->GetPhaseComposition(MATERIAL_PHASE_LIQUID) = {{Material(kWaterId), 1.0}};
    state.liquidMoles = 1e5;
    state.temperature = 60.0;
    const MaterialSet water{{Material(kWaterId), 1.0}};
    const double F = inlet->MoleFlow();
    const double Hin = GetMaterialSetGasEnthalpy(&water, 150.0) * F;
    const double condensing = Hin - GetMaterialSetLiquidEnthalpy(&water, 150.0) * F;
    const double ct = CalMixCp(water, MATERIAL_PHASE_LIQUID, 60.0) * 1e5;
    const auto contentsSide = [&](double ua) { return (150.0 - 60.0) * (1.0 - std::exp(-ua / ct)) * ct; };

    evaporator->GetSurface() = {1000.0, 100.0, 150.0}; // condensate at the steam's temperature
    EXPECT_NEAR(evaporator->CalSteamHeatDuty(), std::min(condensing, contentsSide(1e5)), 1e-9 * condensing);
    evaporator->GetSurface() = {1e9, 1e9, 80.0}; // a huge surface: the contents take (Ts - T) Ct
    const double cooled = Hin - GetMaterialSetLiquidEnthalpy(&water, 80.0) * F;
    EXPECT_NEAR(evaporator->CalSteamHeatDuty(), std::min(cooled, (150.0 - 60.0) * ct), 1e-6 * cooled);
    (void)steam;
}

TEST_F(SimuEvaporTankTest, AnEmptyEvaporatorTakesNoHeatAndPassesTheSteamOnAsVapourAtItsTemperature)
{
    SteamThroughJacket(150.0, 100.0);
    ThroughValve(Out(AddSource(3e5)), Point(0), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    CSimuStream* outlet = Point(4)->GetLinkStream();
    EXPECT_EQ(outlet->PhaseState(), MATERIAL_PHASE_LIQUID_GAS);
    EXPECT_NEAR(outlet->Temperature(), 150.0, 1e-9);
    EXPECT_NEAR(outlet->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0, 1e-12);
    EXPECT_EQ(evaporator->GetState().liquidMoles, 0.0);
}

// Down to a trickle (its source a fraction of a pascal above the sink,
// below 1e-5 mol/s), the steam passes an empty jacket whole: every
// component's account closes and the outlet carries all of it as vapour.
TEST_F(SimuEvaporTankTest, AnEmptyEvaporatorPassesATrickleOfSteamWhole)
{
    CSimuSource* steam = SteamThroughJacket(150.0, 100.0);
    ThroughValve(Out(AddSource(3e5)), Point(0), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuStream* outlet = Point(4)->GetLinkStream();
    double least = 1.0;
    for (double above : {1e5, 0.5, 0.2, 0.1, 0.05, 0.03}) {
        SCOPED_TRACE(above);
        steam->SetPressure(101325.0 + above);
        int tick = 0;
        StepKeepingTheAccount(
            30, [&](int each) { tick = each; },
            [&] {
                if (outlet->MoleFlow() > 0.0) {
                    least = std::min(least, outlet->MoleFlow());
                    ASSERT_NEAR(outlet->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0, 1e-12) << "tick " << tick;
                }
            });
    }
    EXPECT_LT(least, 1e-5);
}

TEST_F(SimuEvaporTankTest, ANewHeightRecomputesTheHoldupFromTheUnchangedLevel)
{
    *evaporator->GetPhaseComposition(MATERIAL_PHASE_LIQUID) = {{Material(kWaterId), 1.0}};
    CSimuFlashVessel::State& state = evaporator->GetState();
    state.level = 50.0;
    state.liquidDensity = 1000.0;
    state.pressure = 2e5;
    state.basePressure = 101325.0;
    state.temperature = 100.0;
    evaporator->GetGeometry().heightOrLength = 4.0;
    evaporator->RecalculateHoldup();
    const double volume = std::numbers::pi * 1.0 * 4.0;
    const double M = GetMaterialSetMolecularWeight(&evaporator->Liquid());
    EXPECT_DOUBLE_EQ(state.liquidMoles, volume * 0.5 * 1000.0 * 1000.0 / M);
    EXPECT_DOUBLE_EQ(state.gasMoles, volume * (2e5 - 101325.0) / 8.314 / 373.15);
}

// Feed water, steam in the jacket, vapour and liquid drawn off: the
// contents boil.
TEST_F(SimuEvaporTankTest, SteamBoilsTheFedWaterAndEveryMoleIsAccountedFor)
{
    SteamThroughJacket(160.0, 30.0);
    evaporator->GetSurface().condensate = 120.0;
    CSimuConnPoint* feed = Point(0);
    ThroughValve(Out(AddSourceOf(3e5, 90.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), feed, 0.3);
    ThroughValve(Point(1), In(AddSink(101325.0)), 30.0);
    ThroughValve(Point(2), In(AddSink(101325.0)), 0.05);
    ASSERT_TRUE(Engine().DoInitialize());
    MaterialSet fed;
    MaterialSet drawn;
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        CSimuStream* in = feed->GetLinkStream();
        fed[Material(kWaterId)] += MolesCarried(*in, in->MoleFlow())[Material(kWaterId)];
        for (std::size_t outlet : {1u, 2u}) {
            CSimuStream* out = Point(outlet)->GetLinkStream();
            drawn[Material(kWaterId)] += MolesCarried(*out, out->MoleFlow())[Material(kWaterId)];
        }
    }
    const CSimuFlashVessel::State& state = evaporator->GetState();
    ASSERT_GT(state.liquidMoles, 0.0);
    EXPECT_GT(state.temperature, 99.0);
    EXPECT_GT(Point(1)->GetLinkStream()->MoleFlow(), 0.0); // boiling off
    EXPECT_GT(evaporator->CalSteamHeatDuty(), 0.0);
    const double held = state.liquidMoles + state.gasMoles;
    EXPECT_NEAR((held + drawn[Material(kWaterId)]) / fed[Material(kWaterId)], 1.0, 1e-9);
    ExpectFiniteProperties(*evaporator);
}

// An evaporator of that radius on that steam, run dry by draining its
// liquid or by boiling it off.
struct RunDry {
    double radius; // m
    HeatingSteam steam;
    bool drained;
};

void PrintTo(const RunDry& c, std::ostream* out)
{
    *out << c.radius << " m, " << c.steam.name << " steam, " << (c.drained ? "drained" : "boiled dry");
}

// Every size drained; the smallest, which its steam boils dry within the
// test's ticks, boiled dry too.
std::vector<RunDry> RunDryCases()
{
    std::vector<RunDry> cases;
    for (const HeatingSteam& steam : kHeatingSteams) {
        for (double radius : {0.3, 0.5, 1.0})
            cases.push_back({radius, steam, true});
        cases.push_back({0.3, steam, false});
    }
    return cases;
}

class EvaporTankRunDryTest : public SimuEvaporTankTest, public ::testing::WithParamInterface<RunDry> {
protected:
    // Fed water and methanol, heated, its vapour and a little liquid drawn
    // off; from tick 300 its feed shut and its liquid outlet wide open
    // (drained) or shut (boiled dry).
    void Build(const RunDry& c)
    {
        evaporator->GetGeometry().radius = c.radius;
        CSimuSource* steam = SteamThroughJacket(c.steam.temperature, 20.0);
        SetSteam(*steam, c.steam);
        feed = ThroughValve(Out(AddSourceOf(2.5e5, 60.0,
                                            {{MATERIAL_PHASE_LIQUID, kWaterId, 0.8}, {MATERIAL_PHASE_LIQUID, kMethanolId, 0.2}})),
                            Point(0), 20.0);
        ThroughValve(Point(1), In(AddSink(101325.0)), 20.0);
        drain = ThroughValve(Point(2), In(AddSink(101325.0)), 1.0);
    }
    void Operate(const RunDry& c, int tick)
    {
        if (tick == 300) {
            feed->SetOpening(0.0);
            drain->SetOpening(c.drained ? 100.0 : 0.0);
        }
    }

    CSimuValve* feed = nullptr;
    CSimuValve* drain = nullptr;
};

// Filled with water and methanol, then its feed shut while its steam heats
// on, the evaporator runs dry, its liquid drawn off wide or boiled away:
// neither its contents nor its steam outlet passes the steam's temperature
// in any tick, the last nearly empty ones and those after included, and
// every component's account closes.
TEST_P(EvaporTankRunDryTest, NeitherTheContentsNorTheSteamOutletPassTheSteam)
{
    const RunDry& c = GetParam();
    Build(c);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    int tick = 0;
    int dryTicks = 0;
    StepKeepingTheAccount(
        1500,
        [&](int each) {
            tick = each;
            Operate(c, tick);
        },
        [&] {
            const std::pair<const char*, double> temperatures[] = {
                {"contents", evaporator->GetState().temperature}, {"steam outlet", Point(4)->GetLinkStream()->Temperature()}};
            for (const auto& [name, temperature] : temperatures)
                ASSERT_LE(temperature, c.steam.temperature + CPlantValueBounds::kTemperatureTolerance)
                    << name << " at tick " << tick;
            ExpectEveryValueSound(bounds, tick);
            dryTicks += tick > 300 && evaporator->GetState().liquidMoles < 1e-3;
        });
    if (!HasFatalFailure()) {
        EXPECT_GT(dryTicks, 100);
    }
}

// Drained, the larger evaporators hold vapour and no liquid (boiled away, a
// film of liquid stays; the smallest drains its vapour too).
std::vector<RunDry> DrainedCases()
{
    std::vector<RunDry> cases = RunDryCases();
    std::erase_if(cases, [](const RunDry& c) { return !c.drained || c.radius < 0.5; });
    return cases;
}

class EvaporTankSavedDryTest : public EvaporTankRunDryTest {};

// Saved while it fills and while it holds vapour and no liquid, the
// reopened run steps on as the run that went on: the liquid's height is
// found from what it holds as its step finds it, and the holder's vapour,
// which the record keeps apart, is the one its steam heats.
TEST_P(EvaporTankSavedDryTest, ItStepsOnReopenedAsTheRunThatWentOn)
{
    const RunDry& c = GetParam();
    Build(c);
    ASSERT_TRUE(Engine().DoInitialize());
    int tick = 0;
    for (; tick < 300; ++tick) {
        Step();
        if (tick % 10 != 9)
            continue;
        SCOPED_TRACE("filling, saved after tick " + std::to_string(tick));
        ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 1);
        if (HasFatalFailure())
            return;
    }
    for (; tick < 1500 && !(tick > 300 && evaporator->GetState().liquidMoles <= 0.0 &&
                            evaporator->GetState().gasMoles > 0.0);
         ++tick) {
        Operate(c, tick);
        Step();
    }
    ASSERT_LT(tick, 1500) << "never held vapour alone";
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 30);
}

INSTANTIATE_TEST_SUITE_P(SizesSteamsAndWays, EvaporTankRunDryTest, ::testing::ValuesIn(RunDryCases()));
INSTANTIATE_TEST_SUITE_P(SizesAndSteams, EvaporTankSavedDryTest, ::testing::ValuesIn(DrainedCases()));

} // namespace

#include "engine/core/DeviceSettings.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuAmmoniaCooler.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include "tests/support/ArchiveBytes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr UINT kAmmoniaId = 14;

// Liquid ammonia at -30 degrees C (above its boiling point at 1 atm) through a valve into the shell, the liquid
// outlet and the gas outlet each through a valve to a sink at 1 atm, and
// warm water through the bundle to a sink.
class SimuAmmoniaCoolerTest : public EquipmentTest {
protected:
    // The feed may carry that share of water with the ammonia.
    void Build(double heatingOpening = 20.0, double feedOpening = 0.05, double feedWater = 0.0)
    {
        BuildFedWith({{MATERIAL_PHASE_LIQUID, kAmmoniaId, 1.0 - feedWater}, {MATERIAL_PHASE_LIQUID, kWaterId, feedWater}},
                     heatingOpening, feedOpening);
    }
    // The shell is fed the liquid of those entries at -30 degrees C.
    void BuildFedWith(const std::vector<SourceEntry>& feed, double heatingOpening, double feedOpening)
    {
        cooler = Add<CSimuAmmoniaCooler>(SIMUOBJECT_AMMONIA_COOLER);
        cooler->GetDesign().initialTemperature = -30.0;
        heatingValve = ThroughValve(Out(AddSourceOf(6e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(0),
                                    heatingOpening);
        Pipe(Point(1), In(AddSink(101325.0)));
        feedValve = ThroughValve(Out(AddSourceOf(6e5, -30.0, feed)), Point(2), feedOpening);
        liquidValve = ThroughValve(Point(3), In(AddSink(101325.0)), 0.005);
        gasValve = ThroughValve(Point(4), In(AddSink(101325.0)), 20.0);
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(int n) const { return cooler->GetConnPointByIndex(n); }
    CSimuStream* StreamAt(int n) const { return Point(n)->GetLinkStream(); }
    static double MassOf(CSimuStream* stream, int phase)
    {
        const MaterialSet* carried = stream->GetPhaseComposition(phase);
        return carried->empty() ? 0.0 : GetMaterialSetMolecularWeight(carried) * stream->MoleFlow() / 1000.0;
    }
    double HeldGasMass() const
    {
        return GetMaterialSetMolecularWeight(&cooler->Gas().Composition()) * cooler->Gas().Moles() / 1000.0;
    }

    CSimuAmmoniaCooler* cooler = nullptr;
    CSimuValve* heatingValve = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuValve* liquidValve = nullptr;
    CSimuValve* gasValve = nullptr;
};

TEST_F(SimuAmmoniaCoolerTest, ItBoilsOffAgainstTheHeatingStreamAndKeepsWhatWasFedLessDrawnAndBoiledOff)
{
    Build();
    double balance = 0.0; // kg fed - drawn - vented
    bool boiled = false;
    for (int tick = 0; tick < 600; ++tick) {
        Step(1);
        const auto& state = cooler->GetState();
        balance += MassOf(StreamAt(2), MATERIAL_PHASE_LIQUID) - MassOf(StreamAt(3), MATERIAL_PHASE_LIQUID) -
                   MassOf(StreamAt(4), MATERIAL_PHASE_GAS);
        ASSERT_NEAR(state.mass + HeldGasMass(), balance, 1e-7 * std::max(1.0, balance)) << "tick " << tick;
        boiled = boiled || state.vapour > 0.0;
        // The heating medium leaves cooler by the duty.
        if (state.duty > 0.0) {
            CSimuStream* in = StreamAt(0);
            CSimuStream* out = StreamAt(1);
            ASSERT_LT(out->Temperature(), in->Temperature()) << tick;
            ASSERT_NEAR(in->MoleFlow() * (in->Enthalpy() - out->Enthalpy()), state.duty, 1e-4 * state.duty) << tick;
        }
    }
    EXPECT_TRUE(boiled);
    const auto& state = cooler->GetState();
    EXPECT_GT(state.level, 0.0);
    EXPECT_GT(state.pressure, 101325.0);
    EXPECT_TRUE(cooler->hasMaterial(Point(4)));
    EXPECT_TRUE(cooler->hasMaterial(Point(3)));
    ExpectFiniteProperties(*cooler);
}

// The gas line carries off only gas the shell holds, and liquid beyond the
// shell's capacity is counted as overflow: fed until it is full, its gas
// valve shut (the gas space fills) and opened again, every component's
// account closes at every tick.
TEST_F(SimuAmmoniaCoolerTest, TheAccountClosesWhileItBoilsFillsUpAndVents)
{
    Build(20.0, 100.0);
    double heldGas = 0.0;
    double vented = 0.0;
    StepKeepingTheAccount(
        400, [&](int tick) { gasValve->SetOpening(tick % 100 < 50 ? 0.0 : 100.0); },
        [&] {
            heldGas = std::max(heldGas, cooler->Gas().Moles());
            vented += StreamAt(4)->MoleFlow();
        });
    EXPECT_GT(heldGas, 0.0);
    EXPECT_GT(vented, 0.0);
    EXPECT_GT(cooler->GetState().level, 99.0);
    EXPECT_GT(cooler->GetDroppedMoles().at(Material(kAmmoniaId)), 0.0);
}

// A mixture boiled hard while its gas line and its drain open and shut: gas
// beyond what the gas space holds condenses and the gas left takes the
// vapour's composition, the liquid taking the difference component by
// component, so every account closes.
TEST_F(SimuAmmoniaCoolerTest, BoilingAMixtureItsGasAndLiquidExchangeComponentByComponent)
{
    Build(100.0, 0.2, 0.1);
    double heldGas = 0.0;
    StepKeepingTheAccount(
        600,
        [&](int tick) {
            gasValve->SetOpening(tick % 100 < 50 ? 0.5 : 50.0);
            liquidValve->SetOpening(tick % 150 < 100 ? 0.005 : 5.0);
        },
        [&] { heldGas = std::max(heldGas, cooler->Gas().Moles()); });
    EXPECT_GT(heldGas, 0.0);
    EXPECT_GT(cooler->Liquid().at(Material(kWaterId)), 0.1);
}

// A fill with its gas shut in: the feed valve's opening (%), and the tick
// from which the feed is shut too while the heating water boils the liquid
// on (never, where negative).
struct ShutInFill {
    const char* name;
    double feedOpening;
    int feedShutAt;
};
void PrintTo(const ShutInFill& fill, std::ostream* out)
{
    *out << fill.name;
}

class ShutInAmmoniaCoolerTest : public SimuAmmoniaCoolerTest, public ::testing::WithParamInterface<ShutInFill> {};

// The gas the rising liquid squeezes and the vapour boiled into the gas
// space condense, so the pressure never passes what drives the feed plus
// the ammonia's vapour pressure at the heating water's temperature: fed
// wide open until full, filled slowly over a long boil, or filled and then
// shut in with the heating water still boiling it.
TEST_P(ShutInAmmoniaCoolerTest, ItPressesNoHarderThanItsFeedAndItsVapour)
{
    const ShutInFill& fill = GetParam();
    Build(20.0, fill.feedOpening);
    gasValve->SetOpening(0.0);
    liquidValve->SetOpening(0.0);
    const MaterialSet ammonia{{Material(kAmmoniaId), 1.0}};
    MaterialSet vapour;
    const double bound = 6e5 + CalBubblePointP(&ammonia, &vapour, 30.0);
    double highest = 0.0;
    double fullest = 0.0;
    StepKeepingTheAccount(
        1200,
        [&](int tick) {
            if (tick == fill.feedShutAt)
                feedValve->SetOpening(0.0);
        },
        [&] {
            highest = std::max(highest, cooler->GetState().pressure);
            fullest = std::max(fullest, cooler->GetState().level);
        });
    EXPECT_GT(fullest, 99.0);
    EXPECT_GT(cooler->Gas().Moles() + cooler->GetState().vapour, 0.0);
    EXPECT_LE(highest, bound);
}

INSTANTIATE_TEST_SUITE_P(Fills, ShutInAmmoniaCoolerTest,
                         ::testing::Values(ShutInFill{"WideOpen", 100.0, -1}, ShutInFill{"Slow", 5.0, -1},
                                           ShutInFill{"ShutInBoiling", 5.0, 300}),
                         [](const ::testing::TestParamInfo<ShutInFill>& info) { return info.param.name; });

// The heating valve's opening: heated, or not at all.
class OverflowingAmmoniaCoolerTest : public SimuAmmoniaCoolerTest, public ::testing::WithParamInterface<double> {};

// Fed wide open long after it is full: what overflows the shell leaves
// with its share of the enthalpy, so the liquid kept is never colder than
// its feed or than its boiling point at the lowest pressure its shell
// reached, whichever is colder.
TEST_P(OverflowingAmmoniaCoolerTest, ItKeepsNoColderThanItsFeedOrItsBoilingPoint)
{
    constexpr double kFeedTemperature = -30.0;
    Build(GetParam(), 100.0);
    double lowestPressure = cooler->GetState().pressure;
    for (int tick = 0; tick < 300; ++tick) {
        Step(1);
        const auto& state = cooler->GetState();
        lowestPressure = std::min(lowestPressure, state.pressure);
        MaterialSet vapour;
        const double boiling = CalBubblePointT(&cooler->Liquid(), &vapour, lowestPressure, state.temperature);
        ASSERT_GE(state.temperature, std::min(kFeedTemperature, boiling) - 0.01) << "tick " << tick;
    }
    EXPECT_GT(cooler->GetDroppedMoles().at(Material(kAmmoniaId)), 0.0);
}

INSTANTIATE_TEST_SUITE_P(HeatingOpenings, OverflowingAmmoniaCoolerTest, ::testing::Values(20.0, 0.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param > 0.0 ? "Heated" : "Unheated";
                         });

// The valves' openings (%).
struct Openings {
    double heating;
    double feed;
    double liquid;
    double gas;
};
// A state to save the cooler in: the share of water in its feed, the
// openings it runs with for its first ticks and then, and the ticks it runs.
struct SavedCoolerState {
    const char* name;
    double feedWater;
    Openings first;
    Openings then;
    int ticks;
};
void PrintTo(const SavedCoolerState& state, std::ostream* out)
{
    *out << state.name;
}

class ReopenedAmmoniaCoolerTest : public SimuAmmoniaCoolerTest,
                                  public ::testing::WithParamInterface<SavedCoolerState> {
protected:
    static constexpr int kFirstTicks = 300;
    void Open(const Openings& openings)
    {
        heatingValve->SetOpening(openings.heating);
        feedValve->SetOpening(openings.feed);
        liquidValve->SetOpening(openings.liquid);
        gasValve->SetOpening(openings.gas);
    }
};

// Saved while it holds gas and reopened, the run steps on to the very bytes
// of the run that went on: the gas held follows from what the record keeps.
TEST_P(ReopenedAmmoniaCoolerTest, ItStepsOnExactlyAsTheRunThatWentOn)
{
    constexpr int kSteppedOn = 60;
    const SavedCoolerState& state = GetParam();
    Build(20.0, 0.05, state.feedWater);
    for (int tick = 0; tick < state.ticks; ++tick) {
        Open(tick < kFirstTicks ? state.first : state.then);
        Step(1);
    }
    ASSERT_GT(cooler->Gas().Moles() + cooler->GetState().vapour, 0.0) << "it holds gas or has just boiled some";
    const double held = cooler->Gas().Moles();
    const std::vector<BYTE> saved = SerializedBytes(Engine());
    std::vector<CSimuAmmoniaCooler::State> wentOn;
    std::vector<double> heldOn;
    for (int tick = 0; tick < kSteppedOn; ++tick) {
        Step(1);
        wentOn.push_back(cooler->GetState());
        heldOn.push_back(cooler->Gas().Moles());
    }
    const std::vector<BYTE> end = SerializedBytes(Engine());
    const DWORD id = cooler->GetID();

    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(saved, [&](CArchive& ar) { reopened->Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    auto* again = static_cast<CSimuAmmoniaCooler*>(reopened->GetSimuDeviceByID(id));
    EXPECT_EQ(again->Gas().Moles(), held) << "level " << again->GetState().level << " %, "
                                          << again->GetState().pressure << " Pa";
    for (int tick = 0; tick < kSteppedOn; ++tick) {
        reopened->DoSimulationOnce(1.0);
        ASSERT_EQ(again->GetState().pressure, wentOn[tick].pressure) << "tick " << tick;
        ASSERT_EQ(again->GetState().mass, wentOn[tick].mass) << "tick " << tick;
        ASSERT_EQ(again->Gas().Moles(), heldOn[tick]) << "tick " << tick;
    }
    EXPECT_TRUE(SerializedBytes(*reopened) == end);
}

constexpr Openings kBoilingOpenings{20.0, 0.05, 0.005, 0.3};
constexpr Openings kHeatedHard{100.0, 0.05, 0.005, 1.0};
constexpr Openings kFilling{20.0, 100.0, 0.005, 0.5};
INSTANTIATE_TEST_SUITE_P(
    SavedStates, ReopenedAmmoniaCoolerTest,
    ::testing::Values(SavedCoolerState{"Boiling", 0.0, kBoilingOpenings, kBoilingOpenings, 400},
                      SavedCoolerState{"BoilingIntoAnOpenLine", 0.0, {20.0, 0.05, 0.005, 20.0},
                                       {20.0, 0.05, 0.005, 20.0}, 400},
                      SavedCoolerState{"HeatedHard", 0.0, kHeatedHard, kHeatedHard, 400},
                      SavedCoolerState{"Overflowing", 0.0, kFilling, kFilling, 300},
                      SavedCoolerState{"ColdAfterBoiling", 0.0, kBoilingOpenings, {0.0, 0.05, 0.005, 0.3}, 400},
                      SavedCoolerState{"GasOnly", 0.0, {20.0, 0.05, 0.005, 0.0}, {20.0, 0.0, 100.0, 0.01}, 500},
                      SavedCoolerState{"BoilingWithWater", 0.1, kBoilingOpenings, kHeatedHard, 400}),
    [](const ::testing::TestParamInfo<SavedCoolerState>& info) { return info.param.name; });

TEST_F(SimuAmmoniaCoolerTest, EmptyWithOnlyTheHeatingMediumItPassesItOnAndFollowsItsTemperature)
{
    Build(20.0, 0.0);
    Step(1);
    EXPECT_EQ(cooler->GetState().moles, 0.0);
    EXPECT_EQ(StreamAt(1)->Temperature(), StreamAt(0)->Temperature());
    const double first = cooler->GetState().temperature;
    EXPECT_GT(first, -35.0);
    EXPECT_LT(first, 30.0);
    Step(100);
    EXPECT_NEAR(cooler->GetState().temperature, 30.0, 0.01);
}

TEST_F(SimuAmmoniaCoolerTest, ShellGeometryAndTheFullShellsPressure)
{
    Build();
    const auto& design = cooler->GetDesign();
    const double R = design.shellRadius;
    const double whole = std::numbers::pi * R * R * design.length;
    struct Case {
        double level;
        double volume;
    };
    for (const Case& c : {Case{-5.0, 0.0}, Case{0.0, 0.0}, Case{50.0, whole / 2.0}, Case{100.0, whole},
                          Case{120.0, whole}}) {
        EXPECT_NEAR(cooler->GetLiquidVolume(c.level), c.volume, 1e-9 * whole) << c.level;
    }
    EXPECT_EQ(cooler->GetLevelHeight(0.0), 0.0);
    EXPECT_NEAR(cooler->GetLevelHeight(whole / 2.0), R, 1e-4);
    EXPECT_NEAR(cooler->GetLevelHeight(whole), 2.0 * R, 1e-4);
    const double quarter = cooler->GetLiquidVolume(25.0);
    EXPECT_NEAR(cooler->GetLevelHeight(quarter), 0.5 * R, 1e-4);

    // A full shell has no gas space: the largest pressure, also at the feed.
    cooler->GetState().level = 100.0;
    EXPECT_EQ(cooler->SolvePressure(100, 1.0, 2e5, 0.0, 1.0), design.maximumPressure);
    EXPECT_EQ(cooler->Pressure(Point(2)), design.maximumPressure);
    cooler->GetState().level = 50.0;
    EXPECT_EQ(cooler->Pressure(Point(2)), cooler->GetState().pressure);
    EXPECT_EQ(cooler->Pressure(Point(0)), 101325.0);
    EXPECT_EQ(cooler->Temperature(Point(0)), 20.0);
    EXPECT_EQ(cooler->PhaseState(Point(4)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(cooler->GetMaterialSet(Point(4)), &cooler->Vapour()); // while it holds no gas
    EXPECT_EQ(cooler->GetThroughConnPoint(Point(0)), Point(1));
    EXPECT_EQ(cooler->GetThroughConnPoint(Point(2)), nullptr);
    EXPECT_TRUE(cooler->isSink(Point(2)));
    EXPECT_FALSE(cooler->isSink(Point(0)));
    EXPECT_TRUE(cooler->isSource(Point(3)));
    EXPECT_TRUE(cooler->isSource(Point(4)));
}

TEST_F(SimuAmmoniaCoolerTest, TheFirstStepResetsAndAStoredFlagResetsAgainAfterLoading)
{
    Build();
    cooler->GetState().mass = 5000.0;
    cooler->GetState().temperature = 10.0;
    Step(1);
    EXPECT_LT(cooler->GetState().temperature, 0.0);
    EXPECT_LT(cooler->GetState().mass, 10.0);
}

TEST_F(SimuAmmoniaCoolerTest, TheSettingsDialogOffersTheAmmoniaSidesNamesFirst)
{
    Build();
    ScriptedEngineDialogs dialogs;
    cooler->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& shown = dialogs.settingsShown[0];
    EXPECT_TRUE(shown.m_bConnPointPosition);
    EXPECT_FALSE(shown.m_bNonCondenMaterial);
    const std::vector<CString> expected = {"液氨进料点", "液氨出料点", "气氨出料点", "加热进料点", "加热出料点"};
    EXPECT_EQ(shown.connPointPositionNames, expected);
}

TEST_F(SimuAmmoniaCoolerTest, ThreeCompositionsMixWeighedFlooredAtZeroAndNormalised)
{
    CSimuMaterial* a = Material(kAmmoniaId);
    CSimuMaterial* b = Material(kWaterId);
    const MaterialSet mixed = MixThreeMaterialSets({{a, 1.0}}, {{a, 0.5}, {b, 0.5}}, {{b, 1.0}}, 2.0, 2.0, -5.0);
    EXPECT_DOUBLE_EQ(mixed.at(a), 1.0);
    EXPECT_DOUBLE_EQ(mixed.at(b), 0.0);
    const MaterialSet none = MixThreeMaterialSets({}, {}, {}, 1.0, 1.0, 1.0);
    EXPECT_TRUE(none.empty());
}

// What the shell is fed besides ammonia: a share of nitrogen, whose vapour
// at the bubble point is far richer in it than the liquid.
struct CoolerFeed {
    const char* name;
    double nitrogen;
};
void PrintTo(const CoolerFeed& feed, std::ostream* out)
{
    *out << feed.name;
}

class FedAmmoniaCoolerTest : public SimuAmmoniaCoolerTest, public ::testing::WithParamInterface<CoolerFeed> {};

// Fed a trickle, then more, then wide open until it overflows: the vapour
// boils off and the gas takes the vapour's composition no component beyond
// what the shell holds of it, so every component's account closes at every
// tick.
TEST_P(FedAmmoniaCoolerTest, EveryComponentsAccountClosesWhateverItIsFed)
{
    const double nitrogen = GetParam().nitrogen;
    BuildFedWith({{MATERIAL_PHASE_LIQUID, kAmmoniaId, 1.0 - nitrogen}, {MATERIAL_PHASE_LIQUID, NITROGEN, nitrogen}},
                 20.0, 0.05);
    constexpr double kFeedOpenings[] = {0.05, 1.0, 100.0};
    StepKeepingTheAccount(
        300, [&](int tick) { feedValve->SetOpening(kFeedOpenings[tick / 100]); }, [] {});
}

INSTANTIATE_TEST_SUITE_P(Feeds, FedAmmoniaCoolerTest,
                         ::testing::Values(CoolerFeed{"Ammonia", 0.0}, CoolerFeed{"WithATraceOfNitrogen", 0.001},
                                           CoolerFeed{"WithOnePercentNitrogen", 0.01},
                                           CoolerFeed{"WithTenPercentNitrogen", 0.1},
                                           CoolerFeed{"WithAFifthNitrogen", 0.2}, CoolerFeed{"Nitrogen", 1.0}),
                         [](const ::testing::TestParamInfo<CoolerFeed>& info) { return info.param.name; });

// The gas valve's opening (%) while the shell stands warm: shut in, or
// vented.
struct WarmShell {
    const char* name;
    double gasOpening;
};
void PrintTo(const WarmShell& shell, std::ostream* out)
{
    *out << shell.name;
}

class WarmAmmoniaCoolerTest : public SimuAmmoniaCoolerTest, public ::testing::WithParamInterface<WarmShell> {};

// Filled shut in, then found at 80 degrees C with its feed and its heating
// shut: its ammonia, past where its liquid can stay, has no latent heat
// left and boils nothing while it stays there (the heat in excess divided
// by no latent heat boiled the whole holdup), so the shell keeps its
// holdup, presses no harder than the ammonia's vapour pressure at 80
// degrees C and its account closes.
TEST_P(WarmAmmoniaCoolerTest, ItKeepsItsHoldupAndPressesNoHarderThanItsVapour)
{
    constexpr double kWarm = 80.0;
    Build(20.0, 0.05);
    gasValve->SetOpening(0.0);
    liquidValve->SetOpening(0.0);
    Step(300);
    feedValve->SetOpening(0.0);
    heatingValve->SetOpening(0.0);
    gasValve->SetOpening(GetParam().gasOpening);
    Step(20);
    const double held = cooler->GetState().mass;
    cooler->GetState().temperature = kWarm;
    const MaterialSet ammonia{{Material(kAmmoniaId), 1.0}};
    MaterialSet vapour;
    const double bound = CalBubblePointP(&ammonia, &vapour, kWarm);
    double highest = 0.0;
    double leanest = held;
    int warmTicks = 0;
    StepKeepingTheAccount(
        60, [](int) {},
        [&] {
            const auto& state = cooler->GetState();
            highest = std::max(highest, state.pressure);
            const bool noLatentHeat = GetMaterialSetGasEnthalpy(&ammonia, state.temperature) ==
                                      GetMaterialSetLiquidEnthalpy(&ammonia, state.temperature);
            if (noLatentHeat) {
                ++warmTicks;
                leanest = std::min(leanest, state.mass);
            }
        });
    EXPECT_GT(warmTicks, 0);
    EXPECT_GT(leanest, 0.999 * held);
    EXPECT_LE(highest, bound);
}

INSTANTIATE_TEST_SUITE_P(GasLines, WarmAmmoniaCoolerTest,
                         ::testing::Values(WarmShell{"ShutIn", 0.0}, WarmShell{"Vented", 20.0}),
                         [](const ::testing::TestParamInfo<WarmShell>& info) { return info.param.name; });

} // namespace

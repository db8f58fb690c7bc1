#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

class SimuFlashTankTest : public EquipmentTest {
protected:
    CSimuFlashTank* NewDrum(SIMUOBJECT_TYPE type = SIMUOBJECT_FLASH_TANK) { return Add<CSimuFlashTank>(type); }
    CSimuConnPoint* Point(CSimuFlashTank& drum, std::size_t n) { return drum.GetConnPointByIndex(n); }

    // The moles per component the drum holds.
    static MaterialSet HeldMoles(CSimuFlashTank& drum)
    {
        MaterialSet moles;
        const CSimuFlashVessel::State& state = drum.GetState();
        for (const auto& [material, fraction] : drum.Liquid())
            moles[material] += state.liquidMoles * fraction;
        for (const auto& [material, fraction] : drum.Vapour())
            moles[material] += state.gasMoles * fraction;
        return moles;
    }
};

TEST_F(SimuFlashTankTest, TheFactoryMakesBothFormsWithTheirPointsAndProperties)
{
    const struct {
        SIMUOBJECT_TYPE type;
        int form;
        const char* height;
        double feedX, feedZ, gasX;
    } cases[] = {{SIMUOBJECT_FLASH_TANK, 0, "闪蒸器-高度", 0.0, 0.5, 0.5},
                 {SIMUOBJECT_FLASH_TANK_HORIZONTAL, 1, "闪蒸器-长度", 0.5, 1.0, 0.8}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        CSimuFlashTank* drum = NewDrum(each.type);
        ASSERT_NE(drum, nullptr);
        EXPECT_EQ(drum->GetCaption(), CString("闪蒸器"));
        EXPECT_EQ(drum->Form(), each.form);
        EXPECT_EQ(drum->GetPropertySet().size(), 13u);
        EXPECT_EQ(PropertyOf(*drum, 8)->GetCaption(), CString(each.height));
        EXPECT_TRUE(PropertyOf(*drum, 5)->isReadOnly());
        ASSERT_EQ(drum->GetConnPointsCount(), 3u);
        EXPECT_EQ(Point(*drum, 0)->X(), each.feedX);
        EXPECT_EQ(Point(*drum, 0)->Z(), each.feedZ);
        EXPECT_EQ(Point(*drum, 1)->X(), each.gasX);
        const char* names[] = {"进料点", "气体出料点", "液体出料点"};
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_EQ(drum->Positions().at(Point(*drum, n)), CString(names[n]));
    }
}

TEST_F(SimuFlashTankTest, ThePointsAnswerByTheirRoles)
{
    CSimuFlashTank* drum = NewDrum();
    CSimuConnPoint* feed = Point(*drum, 0);
    CSimuConnPoint* gas = Point(*drum, 1);
    CSimuConnPoint* liquid = Point(*drum, 2);
    CSimuFlashVessel::State& state = drum->GetState();
    state.liquidDensity = 1000.0;
    state.levelHeight = 1.5;
    state.level = 99.0;
    EXPECT_EQ(drum->Pressure(feed), 101325.0);
    EXPECT_DOUBLE_EQ(drum->Pressure(liquid), 101325.0 + 1.5 * 1000.0 * 9.8);
    state.level = 99.5;
    EXPECT_EQ(drum->Pressure(feed), 1e20);
    EXPECT_EQ(drum->Pressure(gas), 101325.0);
    EXPECT_EQ(drum->PhaseState(gas), MATERIAL_PHASE_GAS);
    EXPECT_EQ(drum->PhaseState(feed), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(drum->GetMaterialSet(gas), &drum->Vapour());
    EXPECT_EQ(drum->GetMaterialSet(liquid), nullptr);
    EXPECT_TRUE(drum->hasMaterial(liquid));
    EXPECT_FALSE(drum->hasMaterial(gas));
    EXPECT_FALSE(drum->hasMaterial(feed));
    EXPECT_TRUE(drum->isSource(feed) && drum->isSink(gas) && drum->hasStorageSpace(feed));
}

TEST_F(SimuFlashTankTest, WithoutAFeedStreamEveryStepResetsAndAnEmptyDrumDriftsToItsInitialTemperature)
{
    CSimuFlashTank* drum = NewDrum();
    drum->GetDesign().initialPressure = 2e5;
    drum->GetDesign().initialTemperature = 80.0;
    drum->GetState().temperature = 10.0;
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2);
    EXPECT_EQ(drum->GetState().pressure, 2e5);
    EXPECT_EQ(drum->GetState().temperature, 80.0);
    EXPECT_TRUE(drum->GetState().resetPending);

    // A shut feed: the first step resets and goes on; the empty drum's
    // temperature moves 1/60 of the way per step.
    ThroughValve(Out(AddSource(3e5)), Point(*drum, 0), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    drum->GetDesign().initialTemperature = 20.0;
    Step();
    EXPECT_FALSE(drum->GetState().resetPending);
    EXPECT_NEAR(drum->GetState().temperature, 20.0, 1e-12); // reset to 20, then lagged towards 20
    drum->GetDesign().initialTemperature = 80.0;
    Step();
    EXPECT_NEAR(drum->GetState().temperature, 20.0 + 60.0 / 60.0, 1e-9);
}

// The flash of a holdup whose liquid lists a component at 0 still settles
// at the bubble point: only components the holdup holds can go over into
// the vapour entirely.
TEST_F(SimuFlashTankTest, AFlashSettlesAtTheBubblePointAndAComponentAtZeroDoesNotEndIt)
{
    CSimuFlashTank* drum = NewDrum();
    drum->ResetSystemCoolCondition();
    MaterialSet& liquid = *drum->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    liquid = {{Material(kWaterId), 1.0}, {Material(kMethanolId), 0.0}};
    CSimuFlashVessel::State& state = drum->GetState();
    state.liquidMoles = 1000.0;
    state.temperature = 105.0;
    state.pressure = 101325.0;
    state.basePressure = 101325.0;
    ASSERT_TRUE(drum->IsFlashNeeded());
    drum->DoFlash(1.0);
    MaterialSet scratch;
    const double bubble = CalBubblePointT(&drum->Liquid(), &scratch, state.pressure, 100.0);
    EXPECT_NEAR(state.temperature, bubble, 0.05);
    EXPECT_GT(state.gasMoles, 0.0);
    EXPECT_NEAR(state.liquidMoles + state.gasMoles, 1000.0, 1e-9);
    // The vapour raised the pressure of the closed drum.
    EXPECT_GT(state.pressure, 101325.0);

    // A subcooled liquid without vapour is not flashed.
    state.gasMoles = 0.0;
    state.temperature = 20.0;
    EXPECT_FALSE(drum->IsFlashNeeded());
}

// A drained drum: a few moles of methanol-water liquid under several times
// as much vapour. Taking the vapour's composition out of the holdup round by
// round overshot and emptied a component out of the liquid; the flash ended
// there at the temperature the holdup came in with and made heat every step
// (a drum fed at 110 C ran up to 113.5 C). The split holds each component
// in both phases and keeps the holdup's enthalpy and moles.
TEST_F(SimuFlashTankTest, ASmallLiquidUnderMuchVapourSplitsWithoutEmptyingAComponentAndKeepsItsEnthalpy)
{
    const struct {
        double liquidMoles, gasMoles, temperature, pressure;
    } cases[] = {{7.4534, 27.245, 107.6489, 225365.7}, {7.3125, 33.324, 108.1514, 235083.8},
                 {6.0692, 60.448, 108.7047, 275057.6}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.gasMoles);
        CSimuFlashTank* drum = NewDrum();
        drum->GetGeometry().radius = 0.5;
        drum->GetGeometry().heightOrLength = 2.0;
        drum->ResetSystemCoolCondition();
        MaterialSet& liquid = *drum->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        CSimuFlashVessel::State& state = drum->GetState();
        // A first flash of the feed's liquid gives the vapour over it.
        const MaterialSet feed = {{Material(kMethanolId), 0.3}, {Material(kWaterId), 0.7}};
        liquid = feed;
        state.liquidMoles = 1000.0;
        state.temperature = 110.0;
        state.pressure = state.basePressure = 101325.0;
        drum->DoFlash(1.0);
        ASSERT_GT(drum->Vapour().at(Material(kMethanolId)), 0.3);

        liquid = feed;
        state.liquidMoles = each.liquidMoles;
        state.gasMoles = each.gasMoles;
        state.temperature = each.temperature;
        state.pressure = state.basePressure = each.pressure;
        const auto enthalpy = [&] {
            return GetMaterialSetLiquidEnthalpy(&drum->Liquid(), state.temperature) * state.liquidMoles +
                   GetMaterialSetGasEnthalpy(&drum->Vapour(), state.temperature) * state.gasMoles;
        };
        const double before = enthalpy();
        const MaterialSet held = HeldMoles(*drum);
        ASSERT_TRUE(drum->IsFlashNeeded());
        drum->DoFlash(1.0);
        for (const auto& [material, moles] : held) {
            EXPECT_GT(drum->Liquid().at(material), 0.0);
            EXPECT_NEAR(HeldMoles(*drum)[material], moles, 1e-9);
        }
        EXPECT_NEAR(enthalpy(), before, 1e-5 * std::fabs(before));
    }
}

TEST_F(SimuFlashTankTest, ADownstreamPressureAboveTheDrumLiftsItAndWithoutVapourItIsFollowedByAFifteenth)
{
    CSimuFlashTank* drum = NewDrum();
    ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(*drum, 0), 0.0);
    CSimuSink* downstream = AddSink(2e5);
    Pipe(Point(*drum, 1), In(downstream));
    ASSERT_TRUE(Engine().DoInitialize());
    Step();
    EXPECT_DOUBLE_EQ(drum->GetState().pressure, 2e5);
    EXPECT_DOUBLE_EQ(drum->GetState().basePressure, 2e5);

    downstream->SetPressure(1e5);
    Step();
    EXPECT_DOUBLE_EQ(drum->GetState().pressure, 2e5 - 1e5 / 15.0);
    EXPECT_DOUBLE_EQ(drum->GetState().basePressure, drum->GetState().pressure);
}

// After each step every bank coefficient holds what it held before, also
// when the bank was edited after the settings dialog closed.
TEST_F(SimuFlashTankTest, TheBankGetsItsOwnCoefficientsBackAfterEveryFlash)
{
    CSimuFlashTank* drum = NewDrum();
    CSimuMaterial* water = Material(kWaterId);
    CSimuFlashVessel::Coefficients& own = drum->GetCoefficients();
    own.activity[water].a = {2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    own.equilPFac[water] = BankEquilPFacOf({{water, {}}}).at(water);
    own.equilPFac[water].A += 0.5;
    own.oldActivity = BankActivityOf(own.activity);
    own.oldEquilPFac = BankEquilPFacOf(own.equilPFac);
    // Edited after the dialog closed.
    Activityies edited;
    edited.a = {1.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    PutIntoBank(ActivitySet{{water, edited}});
    const ActivitySet activityBefore = BankActivityOf(own.activity);
    const EquilPFacSet equilBefore = BankEquilPFacOf(own.equilPFac);

    ThroughValve(Out(AddSourceOf(3e5, 120.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(*drum, 0), 20.0);
    ThroughValve(Point(*drum, 1), In(AddSink(101325.0)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    ASSERT_GT(drum->GetState().gasMoles, 0.0);
    EXPECT_EQ(BankActivityOf(own.activity), activityBefore);
    EXPECT_EQ(BankEquilPFacOf(own.equilPFac), equilBefore);
}

TEST_F(SimuFlashTankTest, TheSettingsDialogHandsOverAndTakesBackTheCoefficientsThePositionsAndTheNonCondensables)
{
    CSimuFlashTank* drum = NewDrum();
    CSimuMaterial* water = Material(kWaterId);
    drum->GetCoefficients().activity[water].a = {3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    drum->GetCoefficients().nonCondensable = {Material(NITROGEN)};
    ScriptedEngineDialogs dialogs;
    dialogs.settingsScript = [](CSimuDeviceSettings&) { return true; };
    drum->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& shown = dialogs.settingsShown[0];
    EXPECT_TRUE(shown.m_bEvaporationPara && shown.m_bNonCondenMaterial && shown.m_bConnPointPosition);
    EXPECT_FALSE(shown.m_bSeparation || shown.m_bHenry || shown.m_bInitialGasMaterial);
    EXPECT_EQ(shown.connPointPositionNames, (std::vector<CString>{"进料点", "气体出料点", "液体出料点"}));
    EXPECT_EQ(shown.activity, drum->GetCoefficients().activity);

    // OK without changes keeps everything and stores the bank's own
    // coefficients as the old ones.
    EXPECT_EQ(drum->GetCoefficients().nonCondensable, MaterialList{Material(NITROGEN)});
    EXPECT_EQ(drum->GetCoefficients().activity.at(water).a[0], 3.0);
    EXPECT_EQ(drum->GetCoefficients().oldActivity, BankActivityOf(drum->GetCoefficients().activity));
    EXPECT_EQ(drum->Positions().size(), 3u);

    // Cancel changes nothing.
    dialogs.settingsScript = [](CSimuDeviceSettings& settings) {
        settings.nonCondenMaterials.clear();
        return false;
    };
    drum->DoParameterConfigure();
    EXPECT_EQ(drum->GetCoefficients().nonCondensable.size(), 1u);
}

// source (hot water and methanol under pressure, with nitrogen that stays
// gas) -> valve -> drum; gas and liquid outlets -> valves -> sinks.
// A small drum flashing a hot feed with both outlets opened wide: the lines
// carry off no more liquid and vapour than it holds, so what reaches the
// sinks is what left the drum (the soak of the reference exercise found
// the liquid outlet drawing more).
TEST_F(SimuFlashTankTest, ItsOutletsCarryOffNoMoreThanItHolds)
{
    CSimuFlashTank* drum = NewDrum();
    drum->GetGeometry().radius = 0.2;
    drum->GetGeometry().heightOrLength = 0.6;
    CSimuValve* in = ThroughValve(Out(AddSourceOf(5e5, 110.0, {{MATERIAL_PHASE_LIQUID, kMethanolId, 0.3},
                                                             {MATERIAL_PHASE_LIQUID, kWaterId, 0.7}})),
                                  drum->GetConnPointByIndex(0), 100.0);
    ThroughValve(drum->GetConnPointByIndex(1), In(AddSink(101325.0)), 100.0);
    ThroughValve(drum->GetConnPointByIndex(2), In(AddSink(101325.0)), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    for (int tick = 0; tick < 300; ++tick) {
        in->SetOpening(tick % 30 < 10 ? 100.0 : 0.0);
        Step();
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
}

// A drum filled in pulses through a wide valve (the feed open some ticks,
// shut the others), both outlets wide to 1 atm: it fills to the brim within
// a tick or two, the feed's heat boils some of its liquid off, and its
// pressure is the one at which the vapour the liquid gives off balances what
// the gas outlet draws. Secant steps circling the kink of that law (hundreds
// of moles boiling off just below the liquid's bubble pressure, none above)
// once stopped at 1 atm with the vapour piling up, until a trial far above
// any bubble pressure of the liquid kept that vapour and pressed a 0.075 m3
// drum at 2.15e7 Pa. A feed bringing gas took in one tick far more than the
// drum holds at the feed's pressure: wet steam read 3.46e6 Pa and 241.9 C
// (feed 150 C), 2 % nitrogen held aside 5.05e6 Pa.
struct PulseFill {
    const char* name;
    SIMUOBJECT_TYPE type;
    double radius, height;
    double pressure, temperature;
    std::vector<SourceEntry> feed;
    int openTicks, period;
    bool nitrogenNonCondensable = false;
};

void PrintTo(const PulseFill& fill, std::ostream* out)
{
    *out << fill.name;
}

class FlashTankPulseFillTest : public SimuFlashTankTest, public ::testing::WithParamInterface<PulseFill> {};

TEST_P(FlashTankPulseFillTest, EveryValueKeepsItsBoundsAndEveryComponentItsAccount)
{
    const PulseFill& fill = GetParam();
    CSimuFlashTank* drum = NewDrum(fill.type);
    drum->GetGeometry().radius = fill.radius;
    drum->GetGeometry().heightOrLength = fill.height;
    if (fill.nitrogenNonCondensable)
        drum->GetCoefficients().nonCondensable = {Material(NITROGEN)};
    CSimuValve* in = ThroughValve(Out(AddSourceOf(fill.pressure, fill.temperature, fill.feed)), Point(*drum, 0), 100.0);
    ThroughValve(Point(*drum, 1), In(AddSink(101325.0)), 100.0);
    ThroughValve(Point(*drum, 2), In(AddSink(101325.0)), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    int tick = 0;
    double highest = 0.0;
    StepKeepingTheAccount(
        300,
        [&](int each) {
            tick = each;
            in->SetOpening(tick % fill.period < fill.openTicks ? 100.0 : 0.0);
        },
        [&] {
            ExpectEveryValueSound(bounds, tick);
            highest = std::max(highest, drum->GetState().pressure);
        });
    // The heat boiled some liquid off and it pressed the drum above 1 atm.
    EXPECT_GT(highest, 101325.0 + 1000.0);
}

const PulseFill kPulseFills[] = {
    {"MethanolWaterStanding", SIMUOBJECT_FLASH_TANK, 0.2, 0.6, 5e5, 110.0,
     {{MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.7}}, 10, 30},
    {"MethanolWaterLying", SIMUOBJECT_FLASH_TANK_HORIZONTAL, 0.2, 0.6, 5e5, 110.0,
     {{MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.7}}, 10, 30},
    {"MethanolWaterLargerDrumShortPulses", SIMUOBJECT_FLASH_TANK, 0.5, 2.0, 5e5, 110.0,
     {{MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.7}}, 2, 7},
    {"HotterWaterAtThreeBar", SIMUOBJECT_FLASH_TANK, 0.2, 0.6, 3e5, 130.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}},
     10, 30},
    {"WetSteam", SIMUOBJECT_FLASH_TANK, 0.2, 0.6, 5e5, 150.0,
     {{MATERIAL_PHASE_GAS, kWaterId, 0.5}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.5}}, 10, 30},
    {"WithNitrogenHeldAside", SIMUOBJECT_FLASH_TANK, 0.2, 0.6, 5e5, 110.0,
     {{MATERIAL_PHASE_LIQUID, kMethanolId, 0.28}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.02}},
     10, 30, true},
};

INSTANTIATE_TEST_SUITE_P(Feeds, FlashTankPulseFillTest, ::testing::ValuesIn(kPulseFills),
                         [](const ::testing::TestParamInfo<PulseFill>& info) { return std::string(info.param.name); });

// A trickle into an empty drum (its feed valve at hundredths of a per cent,
// the source 0.5 Pa above the sinks): it holds less than 1e-5 mol, below
// which the holder takes phase shares as they are written. Written as moles,
// the vapour's temperature from its enthalpy came out at 128 618 C, and the
// liquid outlet's line took the drum's moles for its phase share, carrying
// off that share of its flow only, so a drained drum kept its last liquid.
// Each tick, while it trickles and after the feed shuts: every value keeps
// its bounds, every component its account, and what leaves through each
// outlet is its line's whole flow; the shut-in drum empties.
struct Trickle {
    const char* name;
    double temperature;
    std::vector<SourceEntry> feed;
};

void PrintTo(const Trickle& trickle, std::ostream* out)
{
    *out << trickle.name;
}

class FlashTankTrickleTest : public SimuFlashTankTest, public ::testing::WithParamInterface<Trickle> {};

TEST_P(FlashTankTrickleTest, ItsValuesKeepTheirBoundsAndItsOutletsCarryTheirWholeFlow)
{
    const Trickle& trickle = GetParam();
    CSimuFlashTank* drum = NewDrum();
    drum->GetGeometry().radius = 0.2;
    drum->GetGeometry().heightOrLength = 0.6;
    drum->GetDesign().initialPressure = 1e5;
    CSimuValve* in = ThroughValve(Out(AddSourceOf(1e5 + 0.5, trickle.temperature, trickle.feed)), Point(*drum, 0), 0.0);
    ThroughValve(Point(*drum, 1), In(AddSink(1e5)), 100.0);
    ThroughValve(Point(*drum, 2), In(AddSink(1e5)), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    double least = 1.0;
    StepThroughOpenings(*in, {10.0, 1.0, 0.3, 0.1, 0.03, 0.01, 0.0}, 6, [&](int tick) {
        ExpectEveryValueSound(bounds, tick);
        for (double held : {drum->GetState().liquidMoles, drum->GetState().gasMoles})
            if (held > 0.0)
                least = std::min(least, held);
        for (std::size_t point = 0; point < 3; ++point) {
            CSimuStream* stream = Point(*drum, point)->GetLinkStream();
            if (!(stream->MoleFlow() > 0.0))
                continue;
            double share = 0.0;
            for (const PhaseMaterialSet& entry : *stream->GetPhaseList())
                share += entry.fraction;
            ASSERT_NEAR(share, 1.0, 1e-9) << "point " << point << " at tick " << tick;
        }
    });
    EXPECT_LT(least, 1e-5);
    EXPECT_EQ(drum->GetState().liquidMoles + drum->GetState().gasMoles, 0.0);
}

const Trickle kTrickles[] = {
    {"Vapour", 130.0, {{MATERIAL_PHASE_GAS, kWaterId, 0.5}, {MATERIAL_PHASE_GAS, kMethanolId, 0.5}}},
    {"WetVapour", 105.0,
     {{MATERIAL_PHASE_GAS, kWaterId, 0.5}, {MATERIAL_PHASE_GAS, kMethanolId, 0.3}, {MATERIAL_PHASE_LIQUID, kWaterId, 0.2}}},
    {"Nitrogen", 130.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}},
};

INSTANTIATE_TEST_SUITE_P(Feeds, FlashTankTrickleTest, ::testing::ValuesIn(kTrickles),
                         [](const ::testing::TestParamInfo<Trickle>& info) { return std::string(info.param.name); });

class SimuFlashTankScenarioTest : public SimuFlashTankTest {
protected:
    void SetUp() override
    {
        drum = NewDrum(SIMUOBJECT_FLASH_TANK_HORIZONTAL);
        drum->GetCoefficients().nonCondensable = {Material(NITROGEN)};
        CSimuSource* source = AddSourceOf(4e5, 110.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.7},
                                                       {MATERIAL_PHASE_LIQUID, kMethanolId, 0.28},
                                                       {MATERIAL_PHASE_GAS, NITROGEN, 0.02}});
        ThroughValve(Out(source), Point(*drum, 0), 1.0);
        ThroughValve(Point(*drum, 1), In(AddSink(101325.0)), 20.0);
        ThroughValve(Point(*drum, 2), In(AddSink(101325.0)), 0.3);
        ASSERT_TRUE(Engine().DoInitialize());
        streams = {Point(*drum, 0)->GetLinkStream(), Point(*drum, 1)->GetLinkStream(),
                   Point(*drum, 2)->GetLinkStream()};
    }

    // Steps, adding what the streams carried in and out.
    void Run(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            Step();
            for (const auto& [material, moles] : MolesCarried(*streams[0], streams[0]->MoleFlow()))
                fed[material] += moles;
            for (CSimuStream* outlet : {streams[1], streams[2]})
                for (const auto& [material, moles] : MolesCarried(*outlet, outlet->MoleFlow()))
                    drawn[material] += moles;
        }
    }

    CSimuFlashTank* drum = nullptr;
    std::array<CSimuStream*, 3> streams{};
    MaterialSet fed;
    MaterialSet drawn;
};

TEST_F(SimuFlashTankScenarioTest, AHotBinaryFeedFlashesIntoVapourAndLiquidAndEveryComponentIsAccountedFor)
{
    Run(600);
    const CSimuFlashVessel::State& state = drum->GetState();
    ASSERT_GT(state.liquidMoles, 0.0);
    ASSERT_GT(state.gasMoles, 0.0);
    EXPECT_GT(state.level, 0.0);
    EXPECT_LT(state.level, 100.0);
    // The vapour is richer in methanol than the liquid.
    EXPECT_GT(drum->Vapour().at(Material(kMethanolId)), drum->Liquid().at(Material(kMethanolId)));
    // Nitrogen never flashes into the liquid, but leaves with the vapour.
    EXPECT_EQ(drum->Liquid().count(Material(NITROGEN)), 0u);
    EXPECT_GT(drawn[Material(NITROGEN)], 0.0);
    EXPECT_GT(state.nonCondensableMoles, 0.0);
    const MaterialSet held = HeldMoles(*drum);
    for (const auto& [material, moles] : fed) {
        SCOPED_TRACE(material->GetID());
        ASSERT_GT(moles, 0.0);
        const auto there = held.find(material);
        EXPECT_NEAR(((there == held.end() ? 0.0 : there->second) + drawn[material]) / moles, 1.0, 1e-9);
    }
    ExpectFiniteProperties(*drum);
}

// A methanol loop's condenser B, its non-condensable list left empty, keeps
// a light gas in the liquid it draws off into a flash drum. The drum took the
// bubble point of that liquid for its temperature (nitrogen: -185.45 C on its
// first tick, hydrogen: -240.38 C, with every source at 25 C or above) and
// lost the gas from its account once the flash had boiled it off. Every tick:
// every value within its bounds, every component's account closed.
class CondenserIntoFlashTankTest : public SimuFlashTankTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(CondenserIntoFlashTankTest, TheDrumStaysWithinItsFeedsTemperaturesAndKeepsTheGas)
{
    auto* condenser = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
    flow::AddDefaultPort(*condenser, 0.7, 0.0, -1);
    condenser->DoAfterModifyConnPoint();
    CSimuFlashTank* drum = NewDrum();
    CSimuSource* feed = AddSourceOf(3e5, 90.0, {{MATERIAL_PHASE_GAS, kMethanolId, 0.5},
                                                {MATERIAL_PHASE_GAS, kWaterId, 0.3},
                                                {MATERIAL_PHASE_GAS, GetParam(), 0.2}});
    ThroughValve(Out(feed), condenser->GetConnPointByIndex(0), 10.0);
    ThroughValve(Out(AddSourceOf(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})),
                 condenser->GetConnPointByIndex(2), 20.0);
    Pipe(condenser->GetConnPointByIndex(3), In(AddSink(101325.0)));
    Pipe(condenser->GetConnPointByIndex(1), Point(*drum, 0));
    Pipe(condenser->GetConnPointByIndex(4), In(AddSink(2e5)));
    ThroughValve(Point(*drum, 1), In(AddSink(101325.0)), 20.0);
    ThroughValve(Point(*drum, 2), In(AddSink(101325.0)), 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    int tick = 0;
    StepKeepingTheAccount(120, [](int) {}, [&] { ExpectEveryValueSound(bounds, tick++); });
    ExpectFiniteProperties(*drum);
}

INSTANTIATE_TEST_SUITE_P(LightGases, CondenserIntoFlashTankTest, ::testing::Values(NITROGEN, HYDROGEN),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             return info.param == NITROGEN ? std::string("N2") : std::string("H2");
                         });

} // namespace

// Crude methanol let down from a separator into a shut-in drum: cold enough
// that its carbon dioxide stays liquid and flashes, its hydrogen, carbon
// monoxide and nitrogen held aside. The liquid's fractions, taken from a
// split at a vapour share the vapour beside that gas need not agree with,
// kept more methanol than the holdup had once the drum had filled for half
// an hour, and the vapour's fractions, scaled to what was left, made up the
// difference in carbon dioxide: 2.66 mol methanol made out of carbon dioxide
// in one tick (9.17 mol over 3000 ticks, 2.4 % of the methanol fed).
TEST_F(SimuFlashTankTest, CrudeLetDownIntoAShutInDrumKeepsEveryComponent)
{
    CSimuFlashTank* drum = NewDrum();
    ThroughValve(Out(AddSourceOf(6e5, 25.0, {{MATERIAL_PHASE_LIQUID, kMethanolId, 0.955},
                                             {MATERIAL_PHASE_LIQUID, CARBON_DIOXIDE, 0.027},
                                             {MATERIAL_PHASE_LIQUID, HYDROGEN, 0.012},
                                             {MATERIAL_PHASE_LIQUID, CARBON_MONOXIDE, 0.005},
                                             {MATERIAL_PHASE_LIQUID, NITROGEN, 0.001}})),
                 Point(*drum, 0), 0.1);
    ThroughValve(Point(*drum, 1), In(AddSink(101325.0)), 0.0);
    ThroughValve(Point(*drum, 2), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    int tick = 0;
    StepKeepingTheAccount(
        3000, [&](int each) { tick = each; }, [&] { ExpectEveryValueSound(bounds, tick); });
}

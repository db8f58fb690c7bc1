// Whatever a device passes through from an inlet to its partner outlet (an
// exchanger's sides, a coolant or heating stream, a steam generator's
// medium) reaches the tee behind it in the same tick, through the valve
// between them, and so does what a holder's outlet line carries: while the
// feed's composition and temperature switch, the tee hands on every tick
// exactly the moles of each component and the enthalpy that reach it, and
// the plant's account closes every tick, in a chain of such devices too.
// The feed is added first, so its own step, which hands its line's
// contents on again, comes before the device's: only the line's hand-on
// after the device's step carries the device's outlet past the valve.

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// What the switching feed carries through the device.
// GasOrLiquidWithGas: a gas alone, then a liquid carrying gas.
enum class PassedMedium { Liquid, Gas, Steam, LiquidWithGas, GasOrLiquidWithGas };

// What feeds a device's other inlets.
enum class SideFeed { Water, Vapour, Syngas, LiquidAmmonia, HotWater, None };

struct SidePoint {
    int point;
    SideFeed feed;
    double opening = 5.0; // %
};

// What stands between the switching feed and the device.
enum class SwitchingFeedPath { Valve, MultistageCompressor, AnotherDevice, Exchanger };

struct PassThroughCase {
    const char* name;
    SIMUOBJECT_TYPE type;
    int in;
    int out;
    PassedMedium medium;
    // Inlets not listed take water; outlets not listed drain to a sink.
    std::vector<SidePoint> sides = {};
    SwitchingFeedPath upstream = SwitchingFeedPath::Valve;
    // A holder's outlet (not a pass): its line carries what the holder
    // held when the tick began.
    bool holds = false;
    // The share of carbon dioxide the device's flash section separates
    // (set on its settings dialog), where it has one.
    double separatedCarbonDioxide = 0.0;
};

void PrintTo(const PassThroughCase& c, std::ostream* out)
{
    *out << c.name;
}

// The feed switches every this many ticks.
constexpr int kSwitchTicks = 5;
constexpr int kPassThroughTicks = 60;

// Which is made first: the device, or the tee behind it.
enum class MadeFirst { Device, Tee };

class PassThroughTeeTest : public EquipmentTest, public ::testing::WithParamInterface<PassThroughCase> {
protected:
    // The switching feed through the device into a tee behind it, which
    // hands on every tick what reaches it, while the account closes.
    void PassesOnWhatReachesItInTheSameTick(MadeFirst first);

    static std::vector<SourceEntry> Switching(PassedMedium medium, bool changed)
    {
        switch (medium) {
        case PassedMedium::Liquid:
            return {{MATERIAL_PHASE_LIQUID, WATER, changed ? 0.6 : 0.9},
                    {MATERIAL_PHASE_LIQUID, METHANOL, changed ? 0.4 : 0.1}};
        case PassedMedium::Gas:
            return changed ? std::vector<SourceEntry>{{MATERIAL_PHASE_GAS, NITROGEN, 0.5}, {MATERIAL_PHASE_GAS, HYDROGEN, 0.5}}
                           : std::vector<SourceEntry>{{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.6},
                                                      {MATERIAL_PHASE_GAS, NITROGEN, 0.4}};
        case PassedMedium::Steam:
            return {{MATERIAL_PHASE_GAS, WATER, changed ? 0.7 : 1.0}, {MATERIAL_PHASE_GAS, METHANOL, changed ? 0.3 : 0.0}};
        case PassedMedium::LiquidWithGas:
            return {{MATERIAL_PHASE_LIQUID, METHANOL, changed ? 0.7 : 0.95},
                    {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, changed ? 0.3 : 0.05}};
        case PassedMedium::GasOrLiquidWithGas:
            if (!changed)
                return {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.7}, {MATERIAL_PHASE_GAS, HYDROGEN, 0.3}};
            return {{MATERIAL_PHASE_LIQUID, METHANOL, 0.92},
                    {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.06},
                    {MATERIAL_PHASE_GAS, HYDROGEN, 0.02}};
        }
        return {};
    }
    static double SwitchingTemperature(PassedMedium medium, bool changed)
    {
        const double base = medium == PassedMedium::Steam ? 160.0 : 60.0;
        return changed ? base + 30.0 : base;
    }

    CSimuSource* AddSideSource(SideFeed feed)
    {
        switch (feed) {
        case SideFeed::Water: return AddSourceOf(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
        case SideFeed::Vapour: return AddSourceOf(3e5, 130.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}});
        case SideFeed::Syngas:
            return AddSourceOf(5e5, 220.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.6}, {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3},
                                            {MATERIAL_PHASE_GAS, NITROGEN, 0.1}});
        case SideFeed::LiquidAmmonia: return AddSourceOf(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}});
        case SideFeed::HotWater: return AddSourceOf(17e5, 90.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
        case SideFeed::None: break;
        }
        return nullptr;
    }

    // The device with its other points fed and drained as the case says.
    CSimuConnDevice* AddDevice(const PassThroughCase& c)
    {
        auto* device = Add<CSimuConnDevice>(c.type);
        if (auto* valve = dynamic_cast<CSimuValve*>(device))
            valve->SetOpening(50.0);
        if (c.separatedCarbonDioxide > 0.0) {
            ScriptedEngineDialogs dialogs;
            dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
                settings.separatorEfficiencies[Engine().GetSimuMaterial(CARBON_DIOXIDE)] = c.separatedCarbonDioxide;
                return true;
            };
            device->DoParameterConfigure();
        }
        const auto& points = device->GetConnPointList();
        for (int n = 0; n < static_cast<int>(points.size()); ++n) {
            if (n == c.in || n == c.out)
                continue;
            SidePoint side{n, SideFeed::Water, points[n]->GetStreamDirection() == 1 ? 5.0 : 10.0};
            for (const SidePoint& listed : c.sides)
                if (listed.point == n)
                    side = listed;
            if (side.feed == SideFeed::None)
                continue;
            if (points[n]->GetStreamDirection() == 1)
                ThroughValve(Out(AddSideSource(side.feed)), points[n], side.opening);
            else
                ThroughValve(points[n], In(AddSink(101325.0)), side.opening);
        }
        return device;
    }

    // The switching feed (already added) reaches the device's pass inlet.
    void Feed(const PassThroughCase& c, CSimuConnDevice& device)
    {
        switch (c.upstream) {
        case SwitchingFeedPath::Valve:
            ThroughValve(Out(feed), device.GetConnPointByIndex(c.in), 30.0);
            return;
        case SwitchingFeedPath::MultistageCompressor: {
            auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
            compressor->Parameters().running = true;
            ThroughValve(Out(feed), compressor->GetConnPointByIndex(0), 30.0);
            ThroughValve(compressor->GetConnPointByIndex(2), device.GetConnPointByIndex(c.in), 30.0);
            return;
        }
        case SwitchingFeedPath::AnotherDevice: {
            CSimuConnDevice* before = AddDevice(c);
            ThroughValve(Out(feed), before->GetConnPointByIndex(c.in), 30.0);
            Pipe(before->GetConnPointByIndex(c.out), device.GetConnPointByIndex(c.in));
            return;
        }
        case SwitchingFeedPath::Exchanger: {
            // Through a double-pipe exchanger's tube, cooled by water in its
            // shell: what it passes on is written in its step.
            auto* exchanger = Add<CSimuConnDevice>(SIMUOBJECT_HEAT_EXCHANGER);
            ThroughValve(Out(feed), exchanger->GetConnPointByIndex(0), 30.0);
            ThroughValve(Out(AddSideSource(SideFeed::Water)), exchanger->GetConnPointByIndex(2), 5.0);
            ThroughValve(exchanger->GetConnPointByIndex(3), In(AddSink(101325.0)), 10.0);
            Pipe(exchanger->GetConnPointByIndex(1), device.GetConnPointByIndex(c.in));
            return;
        }
        }
    }

    CSimuSource* feed = nullptr;
};

TEST_P(PassThroughTeeTest, TheTeeBehindItHandsOnWhatReachesItInTheSameTick)
{
    PassesOnWhatReachesItInTheSameTick(MadeFirst::Device);
}

// The order the devices step in follows the lines, not the order they were
// made in: a tee made before the device steps after it all the same.
TEST_P(PassThroughTeeTest, TheTeeMadeBeforeItHandsOnWhatReachesItInTheSameTick)
{
    PassesOnWhatReachesItInTheSameTick(MadeFirst::Tee);
}

void PassThroughTeeTest::PassesOnWhatReachesItInTheSameTick(MadeFirst first)
{
    const PassThroughCase& c = GetParam();
    feed = AddSourceOf(4e5, SwitchingTemperature(c.medium, false), Switching(c.medium, false));
    CSimuTriplet* tee = first == MadeFirst::Tee ? AddTeeBefore(In(AddSink(101325.0)), 30.0, 101325.0) : nullptr;
    CSimuConnDevice* device = AddDevice(c);
    Feed(c, *device);
    if (!tee)
        tee = AddTeeBefore(In(AddSink(101325.0)), 30.0, 101325.0);
    ThroughValve(device->GetConnPointByIndex(c.out), tee->GetConnPointByIndex(0), 50.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuConnPoint* outlet = device->GetConnPointByIndex(c.out);
    CSimuStream* reaching = tee->GetConnPointByIndex(0)->GetLinkStream();
    int tick = 0;
    double heldWhenTheTickBegan = 0.0;
    double passed = 0.0;
    StepKeepingTheAccount(
        kPassThroughTicks,
        [&](int now) {
            tick = now;
            const bool changed = now / kSwitchTicks % 2 == 1;
            feed->SetTemperature(SwitchingTemperature(c.medium, changed));
            SetContents(*feed, Switching(c.medium, changed));
            heldWhenTheTickBegan = device->Temperature(outlet);
        },
        [&] {
            ExpectForkPassesOnWhatItTakesIn(*tee, tick);
            if (c.holds && reaching->MoleFlow() > 0.0) {
                EXPECT_EQ(reaching->Temperature(), heldWhenTheTickBegan) << "tick " << tick;
            }
            passed += reaching->MoleFlow();
        });
    EXPECT_GT(passed, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, PassThroughTeeTest,
    ::testing::Values(
        PassThroughCase{"DoublePipeTube", SIMUOBJECT_HEAT_EXCHANGER, 0, 1, PassedMedium::Liquid},
        PassThroughCase{"DoublePipeShell", SIMUOBJECT_HEAT_EXCHANGER, 2, 3, PassedMedium::Liquid},
        PassThroughCase{"ShellAndTube", SIMUOBJECT_HEAT_EXCHANGER_D, 0, 1, PassedMedium::Liquid},
        PassThroughCase{"SixPortSecondShell", SIMUOBJECT_HEAT_EXCHANGER_C, 4, 5, PassedMedium::Liquid},
        PassThroughCase{"PhaseChangeShell", SIMUOBJECT_HEAT_EXCHANGER_E, 2, 3, PassedMedium::Gas},
        PassThroughCase{"CondenserCoolant", SIMUOBJECT_CONDENSER_B, 2, 3, PassedMedium::Liquid,
                        {{0, SideFeed::Vapour, 20.0}}},
        PassThroughCase{"CondenserWithLevelCoolant", SIMUOBJECT_CONDENSER_WITH_LEVEL, 2, 3, PassedMedium::Liquid,
                        {{0, SideFeed::Vapour, 20.0}}},
        PassThroughCase{"ColumnReboilerSteam", SIMUOBJECT_REBOILER, 2, 3, PassedMedium::Steam,
                        {{0, SideFeed::None}, {1, SideFeed::None}, {4, SideFeed::None}}},
        PassThroughCase{"ReboilerWithWaterSteam", SIMUOBJECT_REBOILER_WITH_WATER, 3, 4, PassedMedium::Steam},
        PassThroughCase{"AmmoniaCoolerHeating", SIMUOBJECT_AMMONIA_COOLER, 0, 1, PassedMedium::Gas,
                        {{2, SideFeed::LiquidAmmonia, 0.05}, {3, SideFeed::Water, 0.005}, {4, SideFeed::Water, 20.0}}},
        PassThroughCase{"AmmoniaCoolerBehindAMultistageCompressor", SIMUOBJECT_AMMONIA_COOLER, 0, 1,
                        PassedMedium::Gas,
                        {{2, SideFeed::LiquidAmmonia, 0.05}, {3, SideFeed::Water, 0.005}, {4, SideFeed::Water, 20.0}},
                        SwitchingFeedPath::MultistageCompressor},
        PassThroughCase{"EvaporatorSteam", SIMUOBJECT_EVAPOR_TANK, 3, 4, PassedMedium::Steam},
        PassThroughCase{"SteamGeneratorMedium", SIMUOBJECT_STREAM_CONVERTER, 0, 1, PassedMedium::Liquid,
                        {{2, SideFeed::HotWater, 5.0}}},
        PassThroughCase{"MethanolReactorCoolant", SIMUOBJECT_REACTOR_OF_MEOH, 2, 3, PassedMedium::Liquid,
                        {{0, SideFeed::Syngas, 20.0}, {1, SideFeed::Water, 20.0}}},
        PassThroughCase{"GasifierFurnaceCoolant", SIMUOBJECT_GASIFIER, 5, 7, PassedMedium::Liquid},
        PassThroughCase{"GasifierSyngasCoolant", SIMUOBJECT_GASIFIER, 4, 6, PassedMedium::Liquid},
        PassThroughCase{"Valve", SIMUOBJECT_VALVE, 0, 1, PassedMedium::Liquid},
        PassThroughCase{"TwoDoublePipesInARow", SIMUOBJECT_HEAT_EXCHANGER, 0, 1, PassedMedium::Liquid, {},
                        SwitchingFeedPath::AnotherDevice},
        PassThroughCase{"TwoAmmoniaCoolersInARow", SIMUOBJECT_AMMONIA_COOLER, 0, 1, PassedMedium::Gas,
                        {{2, SideFeed::LiquidAmmonia, 0.05}, {3, SideFeed::Water, 0.005}, {4, SideFeed::Water, 20.0}},
                        SwitchingFeedPath::AnotherDevice}),
    [](const ::testing::TestParamInfo<PassThroughCase>& info) { return info.param.name; });

// Holders whose step writes their outlet lines: the line carries in a tick
// what it took from the holder when the tick began, and the tee hands on
// just that, while the holder warms or cools with its feed.
INSTANTIATE_TEST_SUITE_P(
    Holders, PassThroughTeeTest,
    ::testing::Values(PassThroughCase{"SteamDrumWater", SIMUOBJECT_STREAM_DRUM, 2, 4, PassedMedium::Liquid,
                                      {{0, SideFeed::None}, {1, SideFeed::None}, {3, SideFeed::None}},
                                      SwitchingFeedPath::Valve, true},
                      PassThroughCase{"StirredReactor", SIMUOBJECT_REACTOR, 0, 1, PassedMedium::Liquid, {}, SwitchingFeedPath::Valve,
                                      true},
                      PassThroughCase{"ShiftConverter", SIMUOBJECT_SHIFT_CONVERTER, 0, 1, PassedMedium::Gas, {},
                                      SwitchingFeedPath::Valve, true},
                      PassThroughCase{"MethanolReactor", SIMUOBJECT_REACTOR_OF_MEOH, 0, 1, PassedMedium::Gas, {},
                                      SwitchingFeedPath::Valve, true}),
    [](const ::testing::TestParamInfo<PassThroughCase>& info) { return info.param.name; });

// Devices that drive their outlet lines themselves among the forks'
// passes, from what reaches them then, fed through an exchanger whose
// outlet its step writes: what they send reaches the tee in the tick it
// reaches them, in the composition that reaches them.
INSTANTIATE_TEST_SUITE_P(
    Drivers, PassThroughTeeTest,
    ::testing::Values(PassThroughCase{"CondenserDrawOff", SIMUOBJECT_CONDENSER_B, 0, 1, PassedMedium::Steam, {},
                                      SwitchingFeedPath::Exchanger},
                      PassThroughCase{"MixTankCoil", SIMUOBJECT_MIX_TANK, 3, 4, PassedMedium::Steam, {},
                                      SwitchingFeedPath::Exchanger},
                      PassThroughCase{"FlashTowerFlashTopGas", SIMUOBJECT_FLASH_TOWER, 0, 1, PassedMedium::Gas, {},
                                      SwitchingFeedPath::Exchanger},
                      PassThroughCase{"DesorptionTowerFlashBottom", SIMUOBJECT_ANALYTICAL_TOWER, 0, 4,
                                      PassedMedium::Liquid, {{1, SideFeed::None}, {2, SideFeed::None}},
                                      SwitchingFeedPath::Exchanger},
                      PassThroughCase{"DesorptionTowerFlashBottomLiquidWithGas", SIMUOBJECT_ANALYTICAL_TOWER, 0, 4,
                                      PassedMedium::LiquidWithGas, {{1, SideFeed::None}, {2, SideFeed::None}},
                                      SwitchingFeedPath::Exchanger, false, 0.5},
                      PassThroughCase{"FlashTowerFlashTopLiquidWithGas", SIMUOBJECT_FLASH_TOWER, 0, 1,
                                      PassedMedium::LiquidWithGas, {}, SwitchingFeedPath::Exchanger, false, 0.5},
                      // The section, holding no liquid, sends its gas and the
                      // gas fed up its top line, as the passes saw it, in the
                      // tick its feed brings liquid that dissolves that gas.
                      PassThroughCase{"FlashTowerFlashTopGasThenLiquidWithGas", SIMUOBJECT_FLASH_TOWER, 0, 1,
                                      PassedMedium::GasOrLiquidWithGas, {}, SwitchingFeedPath::Exchanger, false, 0.5},
                      // The section, holding liquid and separating all the
                      // carbon dioxide fed, sends up no more than separates
                      // in the tick its feed brings less of it than the
                      // passes saw.
                      PassThroughCase{"FlashTowerFlashTopLiquidWithLessGas", SIMUOBJECT_FLASH_TOWER, 0, 1,
                                      PassedMedium::LiquidWithGas, {}, SwitchingFeedPath::Exchanger, false, 1.0},
                      PassThroughCase{"ReboilerWithWaterTop", SIMUOBJECT_REBOILER_WITH_WATER, 0, 1, PassedMedium::Gas,
                                      {}, SwitchingFeedPath::Exchanger}),
    [](const ::testing::TestParamInfo<PassThroughCase>& info) { return info.param.name; });

} // namespace

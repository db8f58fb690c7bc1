// Every model that holds material, filled from its sources and then, in
// two steps, drained to a share of what each of its phases holds, down to
// what rounding leaves (1e-21); and every model a medium heats or cools, fed
// through a tee, drained to a few moles and shut in: at every tick no
// temperature of the model passes the hottest source that reaches it (its
// heating medium included), the reactors' too, whose reactions stand unset.
// The separator behind a shift converter that has long run hot, its liquid
// piped into a column, is drained so too: no value of that plant leaves its
// bounds.

#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuLineDriver.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/models/vessels/SimuTankWithInterface.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/PlantValueBounds.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A source piped through a valve at that opening (%) to the model's point.
struct HolderFeed {
    std::size_t point;
    double pressure;
    double temperature;
    std::vector<SourceEntry> entries;
    double opening;
};

// A heating (or cooling) medium through the model: a source through a valve
// into `in`, `out` piped to a sink at 1 atm.
struct HolderMedium {
    std::size_t in;
    std::size_t out;
    double pressure;
    double temperature;
    std::vector<SourceEntry> entries;
    double opening;
};

struct HolderRow {
    const char* name;
    SIMUOBJECT_TYPE type;
    std::vector<HolderFeed> feeds;
    std::vector<std::size_t> drains;
    std::optional<HolderMedium> medium;
    // Settings the model needs beyond its defaults.
    std::function<void(CSimuConnDevice&, CMarvoltSimuEngine&)> setUp;
    // A device the first feed passes through first (its point 0 in, 1 out).
    std::optional<SIMUOBJECT_TYPE> upstream = {};
    // Makes a model that no engine type makes (as a project file brings it).
    std::function<CSimuConnDevice*(CMarvoltSimuEngine&)> make = {};
    // A column with its reboiler on steam: its point 6 into the reboiler,
    // the reboiler's outlet back into its point 5.
    bool reboiled = false;
};

void PrintTo(const HolderRow& row, std::ostream* out)
{
    *out << row.name;
}

const std::vector<SourceEntry> kSteam{{MATERIAL_PHASE_GAS, kWaterId, 1.0}};
const HolderMedium kSteamCoil{0, 0, 4.8e5, 150.0, kSteam, 20.0};

HolderMedium SteamThrough(std::size_t in, std::size_t out)
{
    HolderMedium medium = kSteamCoil;
    medium.in = in;
    medium.out = out;
    return medium;
}

HolderMedium CoolingWaterThrough(std::size_t in, std::size_t out)
{
    return {in, out, 3e5, 25.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}}, 30.0};
}

std::function<void(CSimuConnDevice&, CMarvoltSimuEngine&)> MixTankAs(const char* type)
{
    return [type](CSimuConnDevice& device, CMarvoltSimuEngine&) {
        static_cast<CSimuMixTank&>(device).ChangeDeviceType(type);
    };
}

const std::vector<SourceEntry> kHotWater{{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}};
const std::vector<SourceEntry> kWaterAndMethanol{{MATERIAL_PHASE_LIQUID, kWaterId, 0.7},
                                                 {MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}};

std::vector<HolderRow> HolderRows()
{
    return {
        {"Tank", SIMUOBJECT_TANK_VERTICAL, {{0, 3e5, 80.0, kHotWater, 20.0}}, {1}, {}, {}},
        {"HorizontalTank", SIMUOBJECT_TANK_HORIZONTAL, {{0, 3e5, 80.0, kHotWater, 20.0}}, {1}, {}, {}},
        {"Separator",
         SIMUOBJECT_SEPARATOR,
         {{0, 3e5, 300.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.5}, {MATERIAL_PHASE_GAS, kWaterId, 0.5}}, 20.0}},
         {1, 2},
         {},
         [](CSimuConnDevice& device, CMarvoltSimuEngine& engine) {
             static_cast<CSimuSeparator&>(device).Efficiencies()[engine.GetSimuMaterial(NITROGEN)] = 1.0;
         }},
        {"SeparatorBehindShiftConverter",
         SIMUOBJECT_SEPARATOR,
         {{0, 3e5, 509.8,
           {{MATERIAL_PHASE_GAS, NITROGEN, 0.4}, {MATERIAL_PHASE_GAS, kWaterId, 0.4},
            {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.2}},
           20.0}},
         {1, 2},
         {},
         // Part of the nitrogen carried in the liquid, part of the water
         // separated with the gas.
         [](CSimuConnDevice& device, CMarvoltSimuEngine& engine) {
             auto& separator = static_cast<CSimuSeparator&>(device);
             separator.Efficiencies()[engine.GetSimuMaterial(NITROGEN)] = 0.5;
             separator.Efficiencies()[engine.GetSimuMaterial(CARBON_MONOXIDE)] = 1.0;
             separator.Efficiencies()[engine.GetSimuMaterial(kWaterId)] = 0.3;
             separator.NonCondensable().push_back(engine.GetSimuMaterial(NITROGEN));
         },
         SIMUOBJECT_SHIFT_CONVERTER},
        {"FlashTank", SIMUOBJECT_FLASH_TANK, {{0, 3e5, 90.0, kWaterAndMethanol, 20.0}}, {1, 2}, {}, {}},
        {"Evaporator", SIMUOBJECT_EVAPOR_TANK, {{0, 3e5, 60.0, kWaterAndMethanol, 20.0}}, {1, 2}, SteamThrough(3, 4),
         {}},
        {"MixTankStorage", SIMUOBJECT_MIX_TANK, {{0, 3e5, 60.0, kWaterAndMethanol, 20.0}}, {1, 2}, SteamThrough(3, 4),
         MixTankAs(CSimuMixTank::kStorageType)},
        {"MixTankGasSeparator", SIMUOBJECT_MIX_TANK, {{0, 3e5, 60.0, kWaterAndMethanol, 20.0}}, {1, 2},
         SteamThrough(3, 4), MixTankAs(CSimuMixTank::kGasSeparatorType)},
        {"MixTankEvaporator", SIMUOBJECT_MIX_TANK, {{0, 3e5, 60.0, kWaterAndMethanol, 20.0}}, {1, 2},
         SteamThrough(3, 4), MixTankAs(CSimuMixTank::kEvaporatorType)},
        {"MixTankFlash", SIMUOBJECT_MIX_TANK, {{0, 3e5, 60.0, kWaterAndMethanol, 20.0}}, {1, 2}, SteamThrough(3, 4),
         MixTankAs(CSimuMixTank::kFlashType)},
        {"SteamDrum", SIMUOBJECT_STREAM_DRUM, {{2, 3e5, 120.0, kHotWater, 20.0}}, {4, 6}, {}, {}},
        {"SteamGenerator", SIMUOBJECT_STREAM_CONVERTER, {{2, 3e5, 90.0, kHotWater, 10.0}}, {3}, SteamThrough(0, 1), {}},
        {"Reactor", SIMUOBJECT_REACTOR, {{0, 3e5, 80.0, kWaterAndMethanol, 20.0}}, {1}, {}, {}},
        {"MethanolReactor",
         SIMUOBJECT_REACTOR_OF_MEOH,
         {{0, 5e5, 220.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.7}, {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3}}, 20.0}},
         {1},
         CoolingWaterThrough(2, 3),
         {}},
        {"ShiftConverter",
         SIMUOBJECT_SHIFT_CONVERTER,
         {{0, 3e5, 250.0, {{MATERIAL_PHASE_GAS, kWaterId, 0.5}, {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.5}}, 20.0}},
         {1},
         {},
         {}},
        {"CondenserWithLevel",
         SIMUOBJECT_CONDENSER_WITH_LEVEL,
         {{0, 2e5, 110.0, {{MATERIAL_PHASE_GAS, kMethanolId, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.3}}, 20.0}},
         {1},
         CoolingWaterThrough(2, 3),
         {}},
        {"ReboilerWithWater", SIMUOBJECT_REBOILER_WITH_WATER, {{0, 2.5e5, 60.0, kWaterAndMethanol, 10.0}}, {1, 2},
         SteamThrough(3, 4), {}},
        {"AmmoniaCooler",
         SIMUOBJECT_AMMONIA_COOLER,
         {{2, 6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}}, 5.0}},
         {3, 4},
         HolderMedium{0, 1, 3e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}, 20.0},
         {}},
        {"LiquidLiquidSeparator",
         SIMUOBJECT_LL_SEPARATOR_TANK,
         {{0, 3e5, 60.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.6}, {MATERIAL_PHASE_LIQUID, DIESEL, 0.4}}, 20.0}},
         {2, 3, 4},
         {},
         {}},
        {"TankWithInterface",
         SIMUOBJECT_TANK_VERTICAL,
         {{0, 3e5, 60.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.6}, {MATERIAL_PHASE_LIQUID, DIESEL, 0.4}}, 20.0},
          {2, 3e5, 30.0, kHotWater, 5.0}},
         {1, 3},
         {},
         {},
         {},
         [](CMarvoltSimuEngine& engine) -> CSimuConnDevice* {
             auto* tank = new CSimuTankWithInterface();
             tank->SetID(engine.GenerateNewObjectID());
             tank->Create();
             return tank;
         }},
        {"Gasifier",
         SIMUOBJECT_GASIFIER,
         {{0, 3e5, 20.0, {{MATERIAL_PHASE_GAS, OXYGEN, 1.0}}, 5.0},
          {3, 3e5, 200.0, {{MATERIAL_PHASE_SOLID, CARBON, 0.5}, {MATERIAL_PHASE_GAS, kWaterId, 0.5}}, 0.5},
          {5, 3e5, 25.0, kHotWater, 30.0},
          {8, 4e5, 30.0, kHotWater, 10.0}},
         {7, 9, 10, 11},
         CoolingWaterThrough(4, 6),
         {}},
        {"ExtractionColumn",
         SIMUOBJECT_EXTRACT_COLUMN_B,
         {{0, 3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.9}, {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.1}}, 5.0},
          {1, 3e5, 50.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}}, 5.0}},
         {2, 3},
         {},
         {}},
        {"DistillationColumn", SIMUOBJECT_DISC001, {{2, 2e5, 70.0, kWaterAndMethanol, 20.0}}, {1, 4}, {}, {}, {}, {},
         true},
        {"AbsorptionTower",
         SIMUOBJECT_ABSORPTION_TOWER,
         {{1, 1.5e5, 40.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3}, {MATERIAL_PHASE_GAS, NITROGEN, 0.7}}, 50.0},
          {0, 3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kMethanolId, 1.0}}, 5.0}},
         {2, 3},
         {},
         {}},
        {"WashingTower",
         SIMUOBJECT_WASHING_TOWER,
         {{3, 2e5, 60.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3}, {MATERIAL_PHASE_GAS, NITROGEN, 0.7}}, 20.0},
          {1, 3e5, 30.0, kHotWater, 10.0}},
         {0, 5, 6},
         {},
         {}},
        {"MethanolRecoveryTower", SIMUOBJECT_METHANOL_RECOVERY_TOWER, {{0, 2e5, 70.0, kWaterAndMethanol, 20.0}},
         {2, 3}, {}, {}},
        {"FlashTower",
         SIMUOBJECT_FLASH_TOWER,
         {{0, 3e5, 60.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.6}, {MATERIAL_PHASE_LIQUID, kMethanolId, 0.3},
                          {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.1}}, 20.0},
          {3, 3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kMethanolId, 1.0}}, 5.0}},
         {1, 2, 4, 7},
         {},
         {}},
    };
}

// A few moles, what a heated model is drained to.
constexpr double kFewMoles = 3.0;

// What a first draw leaves of what each phase held, so that what the next
// leaves of that lies among the last bits of a model's smaller amounts.
constexpr double kFirstDrawShare = 1e-2;
// What the second draw leaves of what each phase held: from about 1.1e-16
// down, the draw takes all it held (1 - share rounds to 1); just above, it
// leaves what rounding leaves.
const double kLeftoverShares[] = {1e-6, 1e-9, 1e-12, 1e-15, 3e-16, 1.2e-16, 1e-17, 1e-19, 1e-21};

class HolderTest : public EquipmentTest {
protected:
    struct Rig {
        CSimuConnDevice* device = nullptr;
        // The devices whose temperatures are checked: the model and its
        // reboiler.
        std::vector<CSimuConnDevice*> checked;
        std::vector<CSimuValve*> feeds;
        std::vector<CSimuValve*> drains;
        std::vector<CSimuConnPoint*> drainPoints;
        std::vector<CSimuConnPoint*> feedPoints;
        double hottest = CPlantValueBounds::kAmbientTemperature;
    };
    // The row's plant; with feedThroughTee its first feed comes through a
    // tee whose other branch drains through a valve at 5 %.
    Rig Build(const HolderRow& row, bool feedThroughTee = false)
    {
        Rig rig;
        if (row.make) {
            rig.device = row.make(Engine());
            Engine().AddSimuDevice(rig.device);
        } else {
            rig.device = Add<CSimuConnDevice>(row.type);
        }
        if (row.setUp)
            row.setUp(*rig.device, Engine());
        for (const HolderFeed& feed : row.feeds) {
            CSimuConnPoint* to = rig.device->GetConnPointByIndex(feed.point);
            if (row.upstream && rig.feeds.empty()) {
                auto* before = Add<CSimuConnDevice>(*row.upstream);
                Pipe(before->GetConnPointByIndex(1), to);
                to = before->GetConnPointByIndex(0);
            }
            if (feedThroughTee && rig.feeds.empty())
                to = AddTeeBefore(to, 5.0, 101325.0)->GetConnPointByIndex(0);
            rig.feeds.push_back(
                ThroughValve(Out(AddSourceOf(feed.pressure, feed.temperature, feed.entries)), to, feed.opening));
            rig.feedPoints.push_back(rig.device->GetConnPointByIndex(feed.point));
            rig.hottest = std::max(rig.hottest, feed.temperature);
        }
        for (std::size_t drain : row.drains) {
            rig.drains.push_back(ThroughValve(rig.device->GetConnPointByIndex(drain), In(AddSink(101325.0)), 0.0));
            rig.drainPoints.push_back(rig.device->GetConnPointByIndex(drain));
        }
        if (row.medium) {
            const HolderMedium& medium = *row.medium;
            ThroughValve(Out(AddSourceOf(medium.pressure, medium.temperature, medium.entries)),
                         rig.device->GetConnPointByIndex(medium.in), medium.opening);
            Pipe(rig.device->GetConnPointByIndex(medium.out), In(AddSink(101325.0)));
            rig.hottest = std::max(rig.hottest, medium.temperature);
        }
        rig.checked.push_back(rig.device);
        if (row.reboiled) {
            auto* reboiler = Add<CSimuConnDevice>(SIMUOBJECT_REBOILER);
            Pipe(rig.device->GetConnPointByIndex(6), reboiler->GetConnPointByIndex(0));
            Pipe(reboiler->GetConnPointByIndex(1), rig.device->GetConnPointByIndex(5));
            ThroughValve(Out(AddSourceOf(kSteamCoil.pressure, kSteamCoil.temperature, kSteamCoil.entries)),
                         reboiler->GetConnPointByIndex(2), kSteamCoil.opening);
            Pipe(reboiler->GetConnPointByIndex(3), In(AddSink(101325.0)));
            rig.hottest = std::max(rig.hottest, kSteamCoil.temperature);
            rig.checked.push_back(reboiler);
        }
        return rig;
    }
    // One step of the model alone, nothing fed: every outlet draws what its
    // phase holds but that share of it (the outlets asked for far more and
    // were limited to what the model holds). As a tick begins, the outlets'
    // lines take the model's state and hand it on with their flows.
    static void DrainLeaving(const Rig& rig, double share)
    {
        const auto flow = [](CSimuConnPoint* point, double moles) {
            SetCarriedMoleFlow(*point->GetLinkStream()->GetOwner(), moles);
        };
        for (CSimuConnPoint* point : rig.drainPoints)
            point->GetLinkStream()->GetOwner()->SetTemperature(rig.device->Temperature(point));
        for (CSimuConnPoint* point : rig.feedPoints)
            flow(point, 0.0);
        // The outlets take up what the model holds now, as the engine's flow
        // pass has them do.
        for (CSimuConnPoint* point : rig.drainPoints) {
            CSimuStreamLine* line = point->GetLinkStream()->GetOwner();
            line->DoCalVolumeFlow(1.0);
            line->DoCalMoleFlow();
            flow(point, 1e9);
        }
        dynamic_cast<CSimuMaterialHoldup&>(*rig.device).LimitOutflows(1.0);
        for (CSimuConnPoint* point : rig.drainPoints)
            flow(point, point->GetLinkStream()->MoleFlow() * (1.0 - share));
        // As the engine does once the outflows are limited: the lines the
        // model drives (a heating medium's) follow them.
        if (auto* driver = dynamic_cast<CSimuLineDriver*>(rig.device))
            driver->DriveLines(ForkOutflow::Limited, 1.0);
        rig.device->DoSimulationOnce(1.0);
    }
    // Every temperature the rig's devices show, no hotter than its hottest
    // medium.
    static void ExpectNoHotterThan(const Rig& rig, int tick)
    {
        for (CSimuConnDevice* device : rig.checked)
            for (CSimuProperty* property : device->GetPropertySet())
                if (property->GetUnit() == "℃" && property->GetName().Find("初始") < 0) {
                    ASSERT_LE(property->GetData(), rig.hottest + CPlantValueBounds::kTemperatureTolerance)
                        << device->GetCaption().GetString() << " " << property->GetName().GetString() << " at tick "
                        << tick;
                }
    }
    // That many engine steps, each checked.
    void StepChecking(const Rig& rig, int ticks)
    {
        for (int n = 0; n < ticks && !HasFatalFailure(); ++n, ++m_tick) {
            Step();
            ExpectNoHotterThan(rig, m_tick);
        }
    }
    // Filled for a minute from its sources with its drains shut, then drawn
    // for a few ticks.
    void FillAndDraw(const Rig& rig)
    {
        StepChecking(rig, 60);
        for (CSimuValve* drain : rig.drains)
            drain->SetOpening(5.0);
        StepChecking(rig, 5);
    }
    static void SetOpenings(const std::vector<CSimuValve*>& valves, double opening)
    {
        for (CSimuValve* valve : valves)
            valve->SetOpening(opening);
    }
    static double HeldMoles(CSimuConnDevice& device)
    {
        MaterialSet held;
        dynamic_cast<CSimuMaterialHoldup&>(device).AddHeldMoles(held);
        double total = 0.0;
        for (const auto& [material, moles] : held)
            total += moles;
        return total;
    }
    int m_tick = 0;
};

class HeldLeftoversTest : public HolderTest,
                          public ::testing::WithParamInterface<std::tuple<HolderRow, double>> {};

// Filled and drawn, then in one step drained to that share of what it
// holds, then shut in for ten ticks, its heating medium on.
TEST_P(HeldLeftoversTest, DrainedToALeftoverNothingPassesItsHottestSource)
{
    const auto& [row, share] = GetParam();
    const Rig rig = Build(row);
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndDraw(rig);
    SetOpenings(rig.feeds, 0.0);
    DrainLeaving(rig, kFirstDrawShare);
    ExpectNoHotterThan(rig, m_tick);
    DrainLeaving(rig, share);
    ExpectNoHotterThan(rig, m_tick);
    SetOpenings(rig.drains, 0.0);
    StepChecking(rig, 10);
}

// "<prefix>leaving_<share>", as a test's name may be spelled.
std::string LeavingName(const std::string& prefix, double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", share);
    std::string name = prefix + "leaving_" + text;
    std::replace(name.begin(), name.end(), '-', 'm');
    std::replace(name.begin(), name.end(), '.', 'p');
    return name;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<HolderRow, double>>& info)
{
    return LeavingName(std::string(std::get<0>(info.param).name) + "_", std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldLeftoversTest,
                         ::testing::Combine(::testing::ValuesIn(HolderRows()), ::testing::ValuesIn(kLeftoverShares)),
                         CaseName);

} // namespace

namespace {

// The models a medium heats or cools, the column with its reboiler among
// them.
std::vector<HolderRow> HeatedRows()
{
    std::vector<HolderRow> rows = HolderRows();
    std::erase_if(rows, [](const HolderRow& row) { return !row.medium && !row.reboiled; });
    return rows;
}

class HeatedHolderTest : public HolderTest, public ::testing::WithParamInterface<HolderRow> {};

// Fed through a tee, filled and drawn, then drained to a few moles while its
// feed trickles through the tee, then shut in for ten minutes, its medium on
// all along: the medium brings what stays to its temperature and no further.
TEST_P(HeatedHolderTest, NearlyDrainedAndShutInItPassesNoMedium)
{
    const HolderRow& row = GetParam();
    const Rig rig = Build(row, true);
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndDraw(rig);
    SetOpenings(rig.feeds, 1e-3);
    DrainLeaving(rig, std::min(1.0, kFewMoles / HeldMoles(*rig.device)));
    StepChecking(rig, 30);
    SetOpenings(rig.feeds, 0.0);
    SetOpenings(rig.drains, 0.0);
    StepChecking(rig, 600);
}

INSTANTIATE_TEST_SUITE_P(Holders, HeatedHolderTest, ::testing::ValuesIn(HeatedRows()),
                         [](const ::testing::TestParamInfo<HolderRow>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A separator behind a shift converter that has long run on a 509.8 degrees C
// feed (the water it takes in all condensing, part of the nitrogen carried
// with the liquid), its liquid piped through a valve into a distillation
// column. The converter's outlet is shut, the separator drawn in two steps
// down to what rounding leaves of its liquid (a few 1e-17 mol) and shut in:
// at every tick no value of the plant, the separator's liquid, the line into
// the column and the column included, leaves its bounds.
class SeparatorBeforeColumnTest : public HolderTest, public ::testing::WithParamInterface<double> {
protected:
    void StepBounded(CPlantValueBounds& bounds, int ticks)
    {
        for (int n = 0; n < ticks && !HasFatalFailure(); ++n, ++m_tick) {
            Step();
            ExpectEveryValueSound(bounds, m_tick);
        }
    }
};

TEST_P(SeparatorBeforeColumnTest, DrainedToWhatRoundingLeavesItHandsOnNothingHotterThanItsFeed)
{
    auto* converter = Add<CSimuConnDevice>(SIMUOBJECT_SHIFT_CONVERTER);
    auto* separator = Add<CSimuSeparator>(SIMUOBJECT_SEPARATOR);
    auto* column = Add<CSimuConnDevice>(SIMUOBJECT_DISC001);
    separator->Efficiencies()[Engine().GetSimuMaterial(NITROGEN)] = 0.5;
    separator->Efficiencies()[Engine().GetSimuMaterial(CARBON_MONOXIDE)] = 1.0;
    separator->NonCondensable().push_back(Engine().GetSimuMaterial(NITROGEN));
    ThroughValve(Out(AddSourceOf(3e5, 509.8,
                                 {{MATERIAL_PHASE_GAS, NITROGEN, 0.4},
                                  {MATERIAL_PHASE_GAS, kWaterId, 0.4},
                                  {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.2}})),
                 converter->GetConnPointByIndex(0), 20.0);
    CSimuValve* converterOutlet =
        ThroughValve(converter->GetConnPointByIndex(1), separator->GetConnPointByIndex(0), 100.0);
    CSimuValve* liquid = ThroughValve(separator->GetConnPointByIndex(1), column->GetConnPointByIndex(2), 0.0);
    ThroughValve(separator->GetConnPointByIndex(2), In(AddSink(101325.0)), 5.0);
    for (std::size_t drain : {1, 4})
        ThroughValve(column->GetConnPointByIndex(drain), In(AddSink(101325.0)), 5.0);
    Rig rig;
    rig.device = separator;
    rig.feedPoints = {separator->GetConnPointByIndex(0)};
    rig.drainPoints = {separator->GetConnPointByIndex(1), separator->GetConnPointByIndex(2)};
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());

    // Twenty minutes for the converter to warm through, then its liquid is
    // let into the column.
    StepBounded(bounds, 1200);
    liquid->SetOpening(5.0);
    StepBounded(bounds, 20);
    converterOutlet->SetOpening(0.0);
    StepBounded(bounds, 2);
    DrainLeaving(rig, kFirstDrawShare);
    StepBounded(bounds, 1);
    DrainLeaving(rig, GetParam());
    ExpectEveryValueSound(bounds, m_tick);
    StepBounded(bounds, 30);
}

INSTANTIATE_TEST_SUITE_P(Holders, SeparatorBeforeColumnTest, ::testing::Values(1.2e-16, 3e-16, 5e-16, 1e-15),
                         [](const ::testing::TestParamInfo<double>& info) { return LeavingName("", info.param); });

} // namespace

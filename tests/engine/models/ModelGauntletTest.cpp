// Every holding and pass-through model of the engine, on its own and
// between tees, runs in after it is built and is then driven into each
// extreme state (CModelGauntlet): every tick every component's account of
// the plant closes, every tee (the venturi scrubber among them) hands on
// what it takes in, every value keeps the bounds what reaches it gives it
// (CPlantValueBounds: finite, within its media's temperatures, its
// pressures and its brim) and every column reboiler its heat; at the
// state's end the plant is saved, reopened and must step on in the very
// bytes of the run that goes on.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/SimuCompressor.h"
#include "engine/flow/SimuPumpLeft.h"
#include "engine/flow/SimuPumpOfVacuum.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/models/vessels/SimuTank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"
#include "tests/engine/models/ModelGauntlet.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReboilerHeatAccount.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Ticks of normal running before the state, and in it: a vessel drains
// to a leftover far slower than it fills.
constexpr int kGauntletRunIn = 20;
int GauntletStateTicks(GauntletState state)
{
    switch (state) {
    case GauntletState::DrainedToALeftover: return 300;
    case GauntletState::EmptiedAndRefilled: return 240;
    default: return 40;
    }
}
// Ticks the reopened run steps on.
constexpr int kGauntletReopenedTicks = 3;

using GauntletContents = std::vector<CEnginePlantBuilder::SourceEntry>;

const GauntletContents kWaterMethanolLiquid{AsLiquid(WATER, 0.7), AsLiquid(METHANOL, 0.3)};
// A feed switched to it brings a component it lacked and drops one.
const GauntletContents kMethanolAcidLiquid{AsLiquid(METHANOL, 0.8), AsLiquid(ACRYLIC_ACID, 0.2)};
const GauntletContents kNitrogenHydrogenGas{AsGas(NITROGEN, 0.8), AsGas(HYDROGEN, 0.2)};
const GauntletContents kNitrogenCarbonDioxideGas{AsGas(NITROGEN, 0.7), AsGas(CARBON_DIOXIDE, 0.3)};
const GauntletContents kMethanolCarbonDioxideVapour{AsGas(METHANOL, 0.6), AsGas(CARBON_DIOXIDE, 0.4)};
const GauntletContents kWaterWithMethanol{AsLiquid(WATER, 0.95), AsLiquid(METHANOL, 0.05)};

const GauntletStream kGauntletSteam{4.8e5, 150.0, {AsGas(WATER, 1.0)}};
const GauntletStream kGauntletWetSteam{4.8e5, 150.0, {AsGas(WATER, 0.8), AsLiquid(WATER, 0.2)}};
const GauntletStream kGauntletCoolingWater{3e5, 25.0, {AsLiquid(WATER, 1.0)}};
const GauntletStream kMethanolNitrogenVapour{2e5, 110.0, {AsGas(METHANOL, 0.7), AsGas(NITROGEN, 0.3)}};
const GauntletStream kSuctionGas{1.5e5, 30.0, kNitrogenHydrogenGas};
const GauntletStream kGasToWash{1.5e5, 20.0, kNitrogenCarbonDioxideGas};
// Methanol with carbon dioxide dissolved, and without.
const GauntletStream kRichMethanol{3e5, 40.0, {AsLiquid(METHANOL, 0.95), AsGas(CARBON_DIOXIDE, 0.05)}};
const GauntletStream kLeanMethanol{3e5, 20.0, {AsLiquid(METHANOL, 1.0)}};

// A liquid feed of water and methanol at that temperature (degrees C).
GauntletInlet WaterMethanolFeed(std::size_t point, double temperature)
{
    return {point, {2.5e5, temperature, kWaterMethanolLiquid}};
}

template <SIMUOBJECT_TYPE type>
CSimuConnDevice* PlainModel(CEnginePlantBuilder& plant)
{
    return plant.AddDevice(type);
}

// A vessel of that type half a metre in radius, which fills within a state.
template <SIMUOBJECT_TYPE type>
CSimuConnDevice* SmallVessel(CEnginePlantBuilder& plant)
{
    CSimuConnDevice* vessel = plant.AddDevice(type);
    for (CSimuProperty* property : vessel->GetPropertySet())
        if (property->GetName() == "半径")
            property->SetData(0.5);
    return vessel;
}

CSimuConnDevice* StorageMixTank(CEnginePlantBuilder& plant)
{
    return AddMixTank(plant, CSimuMixTank::kStorageType);
}

CSimuConnDevice* EvaporatorMixTank(CEnginePlantBuilder& plant)
{
    return AddMixTank(plant, CSimuMixTank::kEvaporatorType);
}

CSimuConnDevice* FlashMixTank(CEnginePlantBuilder& plant)
{
    return AddMixTank(plant, CSimuMixTank::kFlashType);
}

CSimuConnDevice* RunningSingleStageCompressor(CEnginePlantBuilder& plant)
{
    auto* compressor = static_cast<CSimuCompressor*>(plant.AddDevice(SIMUOBJECT_COMPRESSOR));
    compressor->Parameters().running = true;
    return compressor;
}

CSimuConnDevice* RunningTwoStageCompressor(CEnginePlantBuilder& plant)
{
    return AddMultistageCompressor(plant, 2);
}

CSimuConnDevice* RunningThreeStageCompressor(CEnginePlantBuilder& plant)
{
    return AddMultistageCompressor(plant, 3);
}

CSimuConnDevice* RunningPumpModel(CEnginePlantBuilder& plant)
{
    return RunningPump(plant);
}

CSimuConnDevice* RunningLeftPump(CEnginePlantBuilder& plant)
{
    auto* pump = static_cast<CSimuPumpLeft*>(plant.AddDevice(SIMUOBJECT_PUMP_LEFT));
    pump->SetHead(10.0);
    pump->SetRunning(true);
    return pump;
}

// A vacuum pump of that type running at its rated speed.
template <SIMUOBJECT_TYPE type>
CSimuConnDevice* RunningVacuumPump(CEnginePlantBuilder& plant)
{
    auto* pump = static_cast<CSimuPumpOfVacuum*>(plant.AddDevice(type));
    pump->SetFrequency(50.0);
    pump->SetRunning(true);
    return pump;
}

CSimuConnDevice* GasSeparatorMixTank(CEnginePlantBuilder& plant)
{
    return AddMixTank(plant, CSimuMixTank::kGasSeparatorType);
}

// A distillation column whose reboiler, on the pool's feed and return
// points, is heated by steam.
CSimuConnDevice* DistillationColumnWithReboiler(CEnginePlantBuilder& plant)
{
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(Port(column, 6), Port(reboiler, 0));
    plant.Pipe(Port(reboiler, 1), Port(column, 5));
    plant.ThroughValve(SteamPoint(plant), Port(reboiler, 2), 20.0);
    plant.Pipe(Port(reboiler, 3), SinkPoint(plant, kSinkPressure));
    return column;
}

// Each row: name, how it is made, the feed that switches, what it switches
// to, other feeds, heating or cooling media (in, out, medium), products,
// and the valves' opening where it is not 20 %.
std::vector<GauntletModel> GauntletModels()
{
    return {
        // Vessels.
        {"TankVertical", &SmallVessel<SIMUOBJECT_TANK_VERTICAL>, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid,
         {}, {}, {1}},
        {"TankHorizontal", &SmallVessel<SIMUOBJECT_TANK_HORIZONTAL>, WaterMethanolFeed(0, 40.0),
         kMethanolAcidLiquid, {}, {}, {1}},
        {"FlashTank", &PlainModel<SIMUOBJECT_FLASH_TANK>, WaterMethanolFeed(0, 110.0), kMethanolAcidLiquid, {}, {},
         {1, 2}},
        {"FlashTankHorizontal", &PlainModel<SIMUOBJECT_FLASH_TANK_HORIZONTAL>, WaterMethanolFeed(0, 110.0),
         kMethanolAcidLiquid, {}, {}, {1, 2}},
        {"Evaporator", &PlainModel<SIMUOBJECT_EVAPOR_TANK>, WaterMethanolFeed(0, 60.0), kMethanolAcidLiquid, {},
         {{3, 4, kGauntletSteam}}, {1, 2}},
        {"ReboilerWithWater", &PlainModel<SIMUOBJECT_REBOILER_WITH_WATER>, WaterMethanolFeed(0, 60.0),
         kMethanolAcidLiquid, {}, {{3, 4, kGauntletSteam}}, {1, 2}},
        {"Separator", &AddNitrogenSeparator,
         {0, {2.5e5, 60.0, {AsGas(NITROGEN, 0.5), AsGas(WATER, 0.1), AsLiquid(WATER, 0.4)}}},
         {AsGas(NITROGEN, 0.3), AsGas(CARBON_DIOXIDE, 0.2), AsLiquid(WATER, 0.5)}, {}, {}, {1, 2}},
        {"LiquidLiquidSeparator", &AddDieselSettler,
         {0, {3e5, 40.0, {AsLiquid(WATER, 0.6), AsLiquid(DIESEL, 0.3), AsGas(NITROGEN, 0.1)}}},
         {AsLiquid(WATER, 0.4), AsLiquid(DIESEL, 0.4), AsLiquid(ACRYLIC_ACID, 0.2)}, {{1, kGauntletCoolingWater}},
         {}, {2, 3, 4}},
        {"TankWithInterface", &AddTankWithInterface,
         {0, {3e5, 30.0, {AsLiquid(WATER, 0.5), AsLiquid(DIESEL, 0.3), AsLiquid(ACRYLIC_ACID, 0.2)}}},
         {AsLiquid(WATER, 0.7), AsLiquid(DIESEL, 0.3)}, {{2, kGauntletCoolingWater}}, {}, {1, 3}},
        {"SteamDrum", &PlainModel<SIMUOBJECT_STREAM_DRUM>, {2, {8e5, 160.0, {AsLiquid(WATER, 1.0)}}},
         kWaterWithMethanol, {}, {}, {6, 4}, 10.0},
        {"SteamGenerator", &PlainModel<SIMUOBJECT_STREAM_CONVERTER>, {2, {3e5, 90.0, {AsLiquid(WATER, 1.0)}}},
         kWaterWithMethanol, {}, {{0, 1, kGauntletSteam}}, {3}},
        {"MixTankStorage", &StorageMixTank, WaterMethanolFeed(0, 30.0), kMethanolAcidLiquid, {},
         {{3, 4, kGauntletSteam}}, {1, 2}},
        {"MixTankEvaporator", &EvaporatorMixTank, WaterMethanolFeed(0, 30.0), kMethanolAcidLiquid, {},
         {{3, 4, kGauntletWetSteam}}, {1, 2}},
        {"MixTankFlash", &FlashMixTank, WaterMethanolFeed(0, 30.0), kMethanolAcidLiquid, {},
         {{3, 4, kGauntletSteam}}, {1, 2}},
        {"MixTankGasSeparator", &GasSeparatorMixTank,
         {0, {2.5e5, 40.0, {AsGas(NITROGEN, 0.4), AsLiquid(WATER, 0.4), AsLiquid(METHANOL, 0.2)}}},
         {AsGas(CARBON_DIOXIDE, 0.3), AsLiquid(WATER, 0.5), AsLiquid(ACRYLIC_ACID, 0.2)}, {},
         {{3, 4, kGauntletSteam}}, {1, 2}},
        // Heat transfer.
        {"CondenserWithLevel", &PlainModel<SIMUOBJECT_CONDENSER_WITH_LEVEL>, {0, kMethanolNitrogenVapour},
         kMethanolCarbonDioxideVapour, {}, {{2, 3, kGauntletCoolingWater}}, {1}},
        {"CondenserB", &PlainModel<SIMUOBJECT_CONDENSER_B>, {0, kMethanolNitrogenVapour},
         kMethanolCarbonDioxideVapour, {}, {{2, 3, kGauntletCoolingWater}}, {1}},
        // A column's reboiler fed and drained on its own, no pool driving it.
        {"ColumnReboilerAlone", &PlainModel<SIMUOBJECT_REBOILER>, WaterMethanolFeed(0, 60.0), kMethanolAcidLiquid,
         {}, {{2, 3, kGauntletSteam}}, {1}},
        {"AmmoniaCooler", &PlainModel<SIMUOBJECT_AMMONIA_COOLER>, {0, {3e5, 40.0, kNitrogenHydrogenGas}},
         kNitrogenCarbonDioxideGas, {{2, {6e5, -30.0, {AsLiquid(AMMONIA, 1.0)}}}}, {}, {1, 3, 4}},
        {"DoublePipeExchanger", &PlainModel<SIMUOBJECT_HEAT_EXCHANGER>, WaterMethanolFeed(0, 40.0),
         kMethanolAcidLiquid, {}, {{2, 3, kGauntletSteam}}, {1}},
        {"ShellAndTubeExchanger", &PlainModel<SIMUOBJECT_HEAT_EXCHANGER_D>, WaterMethanolFeed(0, 60.0),
         kMethanolAcidLiquid, {}, {{2, 3, kGauntletCoolingWater}}, {1}},
        {"TwoShellExchanger", &PlainModel<SIMUOBJECT_HEAT_EXCHANGER_C>, WaterMethanolFeed(0, 40.0),
         kMethanolAcidLiquid, {}, {{2, 3, kGauntletSteam}, {4, 5, kGauntletCoolingWater}}, {1}},
        {"ExchangerE", &PlainModel<SIMUOBJECT_HEAT_EXCHANGER_E>, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid,
         {}, {{2, 3, kGauntletSteam}}, {1}},
        // Reactors.
        {"StirredReactor", &AddDehydrationReactor, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid, {}, {}, {1}},
        {"MethanolReactor", &AddMethanolSynthesisReactor,
         {0, {5e5, 220.0, {AsGas(HYDROGEN, 0.6), AsGas(CARBON_MONOXIDE, 0.3), AsGas(NITROGEN, 0.1)}}},
         {AsGas(HYDROGEN, 0.5), AsGas(CARBON_MONOXIDE, 0.2), AsGas(CARBON_DIOXIDE, 0.2), AsGas(NITROGEN, 0.1)}, {},
         {{2, 3, kGauntletCoolingWater}}, {1}},
        {"ShiftConverter", &AddShiftConverter,
         {0, {3e5, 250.0, {AsGas(WATER, 0.4), AsGas(CARBON_MONOXIDE, 0.4), AsGas(NITROGEN, 0.2)}}},
         {AsGas(WATER, 0.5), AsGas(CARBON_MONOXIDE, 0.3), AsGas(CARBON_DIOXIDE, 0.2)}, {}, {}, {1}},
        {"Gasifier", &AddGasifier,
         {3, {3e5, 200.0, {{MATERIAL_PHASE_SOLID, CARBON, 0.5}, AsGas(WATER, 0.5)}}},
         {{MATERIAL_PHASE_SOLID, CARBON, 0.3}, AsGas(WATER, 0.5), AsGas(CARBON_DIOXIDE, 0.2)},
         {{0, {3e5, 20.0, {AsGas(OXYGEN, 1.0)}}},
          {1, {3e5, 80.0, {AsLiquid(DIESEL, 1.0)}}},
          {2, {3e5, 20.0, {AsGas(OXYGEN, 1.0)}}},
          {8, {4e5, 30.0, {AsLiquid(WATER, 1.0)}}}},
         {{4, 6, kGauntletCoolingWater}, {5, 7, kGauntletCoolingWater}}, {11, 9, 10}, 1.0},
        // Columns.
        {"DistillationColumn", &DistillationColumnWithReboiler, WaterMethanolFeed(2, 70.0), kMethanolAcidLiquid,
         {{3, {2e5, 60.0, {AsLiquid(METHANOL, 0.9), AsLiquid(WATER, 0.1)}}}}, {}, {4, 1}},
        {"AbsorptionTower", &PlainModel<SIMUOBJECT_ABSORPTION_TOWER>, {1, kGasToWash}, kNitrogenHydrogenGas,
         {{0, kLeanMethanol}}, {}, {2, 3}},
        // The same with the liquid its bottom pool gives out leaving first.
        {"AbsorptionTowerBottomFirst", &PlainModel<SIMUOBJECT_ABSORPTION_TOWER>, {1, kGasToWash},
         kNitrogenHydrogenGas, {{0, kLeanMethanol}}, {}, {3, 2}},
        {"FlashTower", &PlainModel<SIMUOBJECT_FLASH_TOWER>, {0, kRichMethanol}, kWaterMethanolLiquid,
         {{3, kLeanMethanol}, {5, kGasToWash}}, {}, {1, 2, 4, 7}},
        {"WashingTower", &PlainModel<SIMUOBJECT_WASHING_TOWER>, {3, kGasToWash}, kNitrogenHydrogenGas,
         {{1, kGauntletCoolingWater}}, {}, {0, 5}},
        {"RegenerationTower", &PlainModel<SIMUOBJECT_THERMAL_REGENERATE_TOWER>, WaterMethanolFeed(1, 60.0),
         kMethanolAcidLiquid, {{8, kGauntletSteam}}, {}, {0, 9}},
        {"DesorptionTower", &PlainModel<SIMUOBJECT_ANALYTICAL_TOWER>, {0, kRichMethanol}, kWaterMethanolLiquid,
         {{11, kLeanMethanol}, {12, {1.5e5, 20.0, {AsGas(NITROGEN, 1.0)}}}}, {}, {3, 4, 5, 8, 10, 14}},
        {"MethanolRecoveryTower", &PlainModel<SIMUOBJECT_METHANOL_RECOVERY_TOWER>, WaterMethanolFeed(1, 70.0),
         kMethanolAcidLiquid, {{0, kGauntletSteam}}, {}, {3, 2}},
        {"ExtractionColumn", &PlainModel<SIMUOBJECT_EXTRACT_COLUMN_B>,
         {0, {3e5, 30.0, {AsLiquid(WATER, 0.9), AsLiquid(ACRYLIC_ACID, 0.1)}}}, kWaterMethanolLiquid,
         {{1, {3e5, 30.0, {AsLiquid(DIESEL, 1.0)}}}}, {}, {2, 3}, 5.0},
        {"GeneralColumn", &PlainModel<SIMUOBJECT_MIX_TOWER>, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid, {}, {},
         {1, 2}},
        // Flow elements.
        {"Tee", &PlainModel<SIMUOBJECT_TRIPLET>, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid, {}, {}, {1, 2}},
        {"VenturiScrubber", &PlainModel<SIMUOBJECT_VENTURI_SCRUBBER>, {0, {2e5, 40.0, kNitrogenCarbonDioxideGas}},
         kNitrogenHydrogenGas, {{1, kGauntletCoolingWater}}, {}, {2}},
        {"Compressor", &RunningSingleStageCompressor, {0, kSuctionGas}, kNitrogenCarbonDioxideGas, {}, {}, {1}},
        {"TwoStageCompressor", &RunningTwoStageCompressor, {0, kSuctionGas}, kNitrogenCarbonDioxideGas,
         {{1, {3e5, 90.0, {AsGas(NITROGEN, 1.0)}}}}, {}, {2}},
        {"ThreeStageCompressor", &RunningThreeStageCompressor, {0, kSuctionGas}, kNitrogenCarbonDioxideGas,
         {{1, {3e5, 90.0, {AsGas(NITROGEN, 1.0)}}}}, {}, {2}},
        {"Pump", &RunningPumpModel, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid, {}, {}, {1}},
        {"LeftPump", &RunningLeftPump, WaterMethanolFeed(0, 40.0), kMethanolAcidLiquid, {}, {}, {1}},
        // The vacuum pumps' outlet is their first point.
        {"VacuumPump", &RunningVacuumPump<SIMUOBJECT_PUMP_OF_VACUUM>, {1, kSuctionGas}, kNitrogenCarbonDioxideGas, {},
         {}, {0}},
        {"VacuumPumpLeft", &RunningVacuumPump<SIMUOBJECT_PUMP_OF_VACUUM_LEFT>, {1, kSuctionGas},
         kNitrogenCarbonDioxideGas, {}, {}, {0}},

    };
}

// The gases a liquid holds far above its liquid's range.
constexpr std::pair<UINT, const char*> kLightGases[] = {
    {HYDROGEN, "H2"}, {NITROGEN, "N2"}, {CARBON_MONOXIDE, "CO"}};

// Every model fed one light gas alone, then either switching to its own
// feed with a fifth of that gas (carried as that phase) or fed the gas
// alone through its widened feed valves with its products shut (a closed
// gas space presses no higher than its feed), each with the settings it is
// made with (the separators keep all their feed's gas in their liquid).
std::vector<GauntletModel> LightGasModels(MaterialPhaseState carried)
{
    std::vector<GauntletModel> made;
    for (GauntletModel& model : GauntletModels()) {
        if (std::string(model.name) == "Separator")
            model.add = &PlainModel<SIMUOBJECT_SEPARATOR>;
        if (std::string(model.name) == "LiquidLiquidSeparator")
            model.add = &PlainModel<SIMUOBJECT_LL_SEPARATOR_TANK>;
        made.push_back(std::move(model));
    }
    static std::deque<std::string> names;
    std::vector<GauntletModel> models;
    for (const auto& [gas, formula] : kLightGases) {
        for (GauntletModel model : made) {
            const std::string name = std::string(model.name) + "_" + formula;
            names.push_back(name);
            model.name = names.back().c_str();
            model.switched = model.feed.stream.contents;
            for (CEnginePlantBuilder::SourceEntry& entry : model.switched)
                entry.fraction *= 0.8;
            model.switched.push_back({carried, gas, 0.2});
            model.feed.stream.contents = {AsGas(gas, 1.0)};
            models.push_back(std::move(model));
        }
    }
    return models;
}

// The liquid holders that take a light gas through every state and
// placement: the four that take their feed's liquid alone (the gas a feed
// brings goes to their gas space, their gas outlet or their vent), and the
// flash-type multi-purpose tank, whose heating bound splits a leftover
// holding the gas, and the flash tower, whose flash section keeps gas only
// in its liquid and sends the rest up its top line (into a tee between
// tees).
const std::set<std::string> kLightGasHoldersInEveryState{"TankWithInterface",     "StirredReactor", "ReboilerWithWater",
                                                        "MethanolRecoveryTower", "MixTankFlash",   "FlashTower"};

std::vector<GauntletModel> LightGasHoldersInEveryState()
{
    std::vector<GauntletModel> models;
    for (GauntletModel& model : LightGasModels(MATERIAL_PHASE_GAS)) {
        const std::string name(model.name);
        if (kLightGasHoldersInEveryState.contains(name.substr(0, name.rfind('_'))))
            models.push_back(std::move(model));
    }
    return models;
}

// The reactors whose contents are one gas holdup take in a light gas
// carried in their feed's liquid, and a feed switching to liquid alone,
// through every state and placement: what a feed's liquid brings joins the
// gas, never counted by the gas's share of the feed nor left out.
const std::set<std::string> kGasHoldupReactors{"MethanolReactor", "ShiftConverter"};

std::vector<GauntletModel> GasHoldupReactorsFedLiquid()
{
    static std::deque<std::string> names;
    std::vector<GauntletModel> models;
    for (GauntletModel& model : LightGasModels(MATERIAL_PHASE_LIQUID)) {
        const std::string name(model.name);
        if (!kGasHoldupReactors.contains(name.substr(0, name.rfind('_'))))
            continue;
        GauntletModel allLiquid = model;
        names.push_back(name + "_AllLiquid");
        allLiquid.name = names.back().c_str();
        for (CEnginePlantBuilder::SourceEntry& entry : allLiquid.switched)
            entry.phase = MATERIAL_PHASE_LIQUID;
        models.push_back(std::move(model));
        models.push_back(std::move(allLiquid));
    }
    return models;
}

// The models that take a temperature from a liquid's enthalpy: the liquid
// holders, the flash vessels, the trays and pools of the columns, the
// condensers, the exchangers and the tee.
const std::set<std::string> kLiquidEnthalpyModels{
    "TankVertical", "TankHorizontal", "FlashTank", "FlashTankHorizontal", "Evaporator", "ReboilerWithWater",
    "Separator", "LiquidLiquidSeparator", "TankWithInterface", "SteamDrum", "SteamGenerator", "MixTankStorage",
    "MixTankEvaporator", "MixTankFlash", "MixTankGasSeparator", "CondenserWithLevel", "CondenserB",
    "ColumnReboilerAlone", "DoublePipeExchanger", "ShellAndTubeExchanger", "TwoShellExchanger", "ExchangerE",
    "DistillationColumn", "RegenerationTower", "MethanolRecoveryTower", "ExtractionColumn", "GeneralColumn", "Tee"};

// Each of them fed, at the ambient temperature at which it rests, its own
// feed as a liquid carrying a fifth of a permanent gas, its other liquid
// feeds as cold, with nothing heating or cooling it (the distillation
// column without its steam-heated reboiler). The flash-type multi-purpose
// tank lets its gas out saturated with its liquid's vapour, which cools the
// liquid (water and methanol by 2 K): it is fed acrylic acid, whose vapour
// the gas carries off cools it by a tenth of a kelvin.
std::vector<GauntletModel> LiquidsCarryingAPermanentGas()
{
    std::vector<GauntletModel> models;
    for (GauntletModel& model : LightGasModels(MATERIAL_PHASE_LIQUID)) {
        const std::string name(model.name);
        if (!kLiquidEnthalpyModels.contains(name.substr(0, name.rfind('_'))))
            continue;
        if (name.starts_with("DistillationColumn_"))
            model.add = &PlainModel<SIMUOBJECT_DISC001>;
        model.feed.stream.contents = model.switched;
        if (name.starts_with("MixTankFlash_"))
            model.feed.stream.contents = {AsLiquid(ACRYLIC_ACID, 0.8), AsLiquid(model.switched.back().material, 0.2)};
        for (CEnginePlantBuilder::SourceEntry& entry : model.feed.stream.contents)
            entry.phase = MATERIAL_PHASE_LIQUID;
        model.feed.stream.temperature = CPlantValueBounds::kAmbientTemperature;
        std::erase_if(model.otherFeeds, [](const GauntletInlet& inlet) {
            return std::ranges::any_of(inlet.stream.contents, [](const CEnginePlantBuilder::SourceEntry& entry) {
                return entry.phase != MATERIAL_PHASE_LIQUID;
            });
        });
        for (GauntletInlet& inlet : model.otherFeeds)
            inlet.stream.temperature = CPlantValueBounds::kAmbientTemperature;
        model.media.clear();
        models.push_back(std::move(model));
    }
    return models;
}

// The gases at ambient whose liquid laws reach into a process's
// temperatures, each with a feed temperature a few kelvin past its range.
struct GasWithALiquidRange {
    UINT gas;
    const char* formula;
    double feedTemperature;
};
constexpr GasWithALiquidRange kGasesWithALiquidRange[] = {{CARBON_DIOXIDE, "CO2", 35.0}, {AMMONIA, "NH3", 60.0}};

// Every model fed, from its first tick, its own feed as a liquid carrying
// a fifth of carbon dioxide or ammonia, just past that gas's liquid range
// (and switching between that and its feed): the gas cannot stay liquid
// there, and every model that flashes, condenses or takes a temperature
// from the liquid counts it so.
std::vector<GauntletModel> GasesPastTheirLiquidRange()
{
    static std::deque<std::string> names;
    std::vector<GauntletModel> models;
    for (const auto& [gas, formula, feedTemperature] : kGasesWithALiquidRange) {
        for (GauntletModel model : LightGasModels(MATERIAL_PHASE_LIQUID)) {
            const std::string name(model.name);
            if (!name.ends_with("_H2"))
                continue;
            names.push_back(name.substr(0, name.size() - 2) + formula);
            model.name = names.back().c_str();
            model.switched.back().material = gas;
            model.feed.stream.contents = model.switched;
            model.feed.stream.temperature = feedTemperature;
            models.push_back(std::move(model));
        }
    }
    return models;
}

using GauntletCase = std::tuple<GauntletModel, GauntletPlacement, GauntletState>;

class ModelGauntletTest : public ::testing::TestWithParam<GauntletCase> {};

TEST_P(ModelGauntletTest, KeepsEveryLawAndStepsOnExactlyWhenReopened)
{
    const auto& [model, placement, state] = GetParam();
    PublishedEngine<CMarvoltSimuEngine> engine;
    CModelGauntlet gauntlet(*engine, model, placement);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    CPlantValueBounds bounds = gauntlet.BoundsIn(state);
    CReboilerHeatAccount reboilers(*engine);
    std::vector<CSimuConnDevice*> forks;
    for (CSimuConnDevice* device : engine->GetSimuDeviceList())
        if (dynamic_cast<CSimuTriplet*>(device))
            forks.push_back(device);
    const int stateTicks = GauntletStateTicks(state);
    for (int tick = 0; tick < kGauntletRunIn + stateTicks; ++tick) {
        if (tick >= kGauntletRunIn && gauntlet.Act(state, tick - kGauntletRunIn))
            balance.CountColdReset();
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        ExpectEveryValueSound(bounds, tick);
        ExpectEveryReboilerHeatHeld(reboilers, 1.0, tick);
        for (CSimuConnDevice* fork : forks)
            ExpectForkPassesOnWhatItTakesIn(*fork, tick);
        if (HasFailure())
            return;
    }
    // Saved as the state's next tick begins, its valves just set.
    gauntlet.Act(state, stateTicks);
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(*engine, kGauntletReopenedTicks);
}

std::string GauntletCaseName(const ::testing::TestParamInfo<GauntletCase>& info)
{
    const auto& [model, placement, state] = info.param;
    return std::string(model.name) + "_" + ::testing::PrintToString(placement) + "_" +
           ::testing::PrintToString(state);
}

const auto kEveryGauntletPlacement = ::testing::Values(GauntletPlacement::Alone, GauntletPlacement::BetweenTees);
const auto kEveryGauntletState =
    ::testing::Values(GauntletState::DrainedToALeftover, GauntletState::FilledPastItsBrim, GauntletState::FedATrickle,
                      GauntletState::ShutInWhileHeated, GauntletState::ValvesSlammed, GauntletState::FeedSwitching,
                      GauntletState::FeedTemperatureSwinging, GauntletState::EmptiedAndRefilled,
                      GauntletState::ResetToTheColdState);

INSTANTIATE_TEST_SUITE_P(
    Gauntlet, ModelGauntletTest,
    ::testing::Combine(::testing::ValuesIn(GauntletModels()), kEveryGauntletPlacement, kEveryGauntletState),
    GauntletCaseName);

// Fed one light gas, each model keeps every law too.
INSTANTIATE_TEST_SUITE_P(LightGases, ModelGauntletTest,
                         ::testing::Combine(::testing::ValuesIn(LightGasModels(MATERIAL_PHASE_GAS)),
                                            ::testing::Values(GauntletPlacement::Alone),
                                            ::testing::Values(GauntletState::FeedSwitching,
                                                              GauntletState::FilledPastItsBrim)),
                         GauntletCaseName);

// Those liquid holders keep them with a light gas between tees and in
// every state as well: a line cut after the reboiler, a leftover, a reset.
INSTANTIATE_TEST_SUITE_P(
    LightGasesInEveryState, ModelGauntletTest,
    ::testing::Combine(::testing::ValuesIn(LightGasHoldersInEveryState()), kEveryGauntletPlacement,
                       kEveryGauntletState),
    GauntletCaseName);

// And with the gas carried in the liquid its feed switches to.
INSTANTIATE_TEST_SUITE_P(LightGasesInTheLiquid, ModelGauntletTest,
                         ::testing::Combine(::testing::ValuesIn(LightGasModels(MATERIAL_PHASE_LIQUID)),
                                            ::testing::Values(GauntletPlacement::Alone),
                                            ::testing::Values(GauntletState::FeedSwitching)),
                         GauntletCaseName);

INSTANTIATE_TEST_SUITE_P(GasesPastTheirLiquidRange, ModelGauntletTest,
                         ::testing::Combine(::testing::ValuesIn(GasesPastTheirLiquidRange()),
                                            ::testing::Values(GauntletPlacement::Alone),
                                            ::testing::Values(GauntletState::FeedSwitching)),
                         GauntletCaseName);

// The flash-type models, each started cold (20 C) and fed from its first
// tick a warm liquid carrying a gas that cannot stay liquid there: carbon
// dioxide and ammonia just past their liquid edges (the vessel holds them
// liquid until it warms across the edge, then sets them aside from the
// vapour they flashed into), and a permanent gas. Nothing heats them.
struct GasAsideFeed {
    const char* formula;
    GauntletStream stream;
};
const GasAsideFeed kGasAsideFeeds[] = {
    {"CO2", {3e5, 35.0, {AsLiquid(METHANOL, 0.94), AsLiquid(CARBON_DIOXIDE, 0.06)}}},
    {"NH3", {2.5e5, 60.0, {AsLiquid(WATER, 0.56), AsLiquid(METHANOL, 0.24), AsLiquid(AMMONIA, 0.2)}}},
    {"N2", {3e5, 35.0, {AsLiquid(METHANOL, 0.94), AsLiquid(NITROGEN, 0.06)}}}};
const std::set<std::string> kFlashTypeModels{"FlashTank", "FlashTankHorizontal", "Evaporator", "MixTankEvaporator",
                                             "MixTankFlash"};

std::vector<GauntletModel> FlashTypeModelsFedAGasAside()
{
    static std::deque<std::string> names;
    std::vector<GauntletModel> models;
    for (const GasAsideFeed& gas : kGasAsideFeeds) {
        for (GauntletModel model : GauntletModels()) {
            if (!kFlashTypeModels.contains(model.name))
                continue;
            names.push_back(std::string(model.name) + "_" + gas.formula);
            model.name = names.back().c_str();
            model.feed.stream = gas.stream;
            model.media.clear();
            models.push_back(std::move(model));
        }
    }
    return models;
}

// Every tick its contents stay within the temperatures of what reaches them
// and its accounts close: the vapour it held beside the gas it sets aside is
// not driven into its liquid, nor does its liquid jump to the bubble point
// of the pressure that gas presses (103 C fed carbon dioxide at 35 C, 112 C
// fed ammonia at 60 C, for a tick).
class FlashTypeModelFedAGasAsideTest : public ::testing::TestWithParam<GauntletModel> {};

TEST_P(FlashTypeModelFedAGasAsideTest, StaysWithinWhatReachesItAsItWarms)
{
    constexpr int kTicks = 60;
    PublishedEngine<CMarvoltSimuEngine> engine;
    CModelGauntlet gauntlet(*engine, GetParam(), GauntletPlacement::Alone);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    CPlantValueBounds bounds(*engine);
    for (int tick = 0; tick < kTicks; ++tick) {
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        ExpectEveryValueSound(bounds, tick);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(ColdStarted, FlashTypeModelFedAGasAsideTest,
                         ::testing::ValuesIn(FlashTypeModelsFedAGasAside()),
                         [](const ::testing::TestParamInfo<GauntletModel>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(GasHoldupReactorsFedLiquid, ModelGauntletTest,
                         ::testing::Combine(::testing::ValuesIn(GasHoldupReactorsFedLiquid()),
                                            kEveryGauntletPlacement, kEveryGauntletState),
                         GauntletCaseName);

// Whatever order its plant was made in, each model between tees has both
// tees hand on what they take in every tick (a device's step writes no
// line that a fork made before it already handed on), and saved halfway
// through the run and reopened, it steps on in the very bytes of the run
// that went on: a tick reads no state that the records neither hold nor
// give (a fork made before a device sweeps its pressures against what the
// device answered in the last tick, before the device sweeps again).
using ReopenOrderCase = std::tuple<GauntletModel, GauntletOrder>;

class ReopenInEveryOrderTest : public ::testing::TestWithParam<ReopenOrderCase> {};

TEST_P(ReopenInEveryOrderTest, EveryTeeHandsOnAndItStepsOnExactlyWhenReopened)
{
    const auto& [model, order] = GetParam();
    PublishedEngine<CMarvoltSimuEngine> engine;
    CModelGauntlet gauntlet(*engine, model, GauntletPlacement::BetweenTees, order);
    ASSERT_TRUE(engine->DoInitialize());
    std::vector<CSimuConnDevice*> tees;
    for (CSimuConnDevice* device : engine->GetSimuDeviceList())
        if (dynamic_cast<CSimuTriplet*>(device))
            tees.push_back(device);
    constexpr int kSwitchingTicks = 10;
    for (int tick = 0; tick < kGauntletRunIn + kSwitchingTicks; ++tick) {
        if (tick >= kGauntletRunIn)
            gauntlet.Act(GauntletState::FeedSwitching, tick - kGauntletRunIn);
        engine->DoSimulationOnce(1.0);
        for (CSimuConnDevice* tee : tees)
            ExpectForkPassesOnWhatItTakesIn(*tee, tick);
        if (HasFailure())
            return;
    }
    gauntlet.Act(GauntletState::FeedSwitching, kSwitchingTicks);
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(*engine, kGauntletReopenedTicks);
}

std::vector<GauntletOrder> EveryGauntletOrder()
{
    GauntletOrder order{GauntletPart::FeedTee, GauntletPart::Model, GauntletPart::ProductTee};
    std::vector<GauntletOrder> orders;
    do {
        orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

std::string ReopenOrderCaseName(const ::testing::TestParamInfo<ReopenOrderCase>& info)
{
    static const char* const kParts[] = {"FeedTee", "Model", "ProductTee"};
    std::string name = std::get<0>(info.param).name;
    for (GauntletPart part : std::get<1>(info.param))
        name += std::string("_") + kParts[static_cast<int>(part)];
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ReopenInEveryOrderTest,
                         ::testing::Combine(::testing::ValuesIn(GauntletModels()),
                                            ::testing::ValuesIn(EveryGauntletOrder())),
                         ReopenOrderCaseName);

// An inlet the model gives no part of itself (a point with no name, as a
// column reboiler's fifth, or one added on the diagram and never named) is
// fed: whatever the line brings there is taken in by the model's laws or
// not taken in at all, never swallowed.
class InletInNoRoleTest : public ::testing::TestWithParam<GauntletModel> {};

TEST_P(InletInNoRoleTest, TakesInNothingItDoesNotAccountFor)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    CModelGauntlet gauntlet(*engine, GetParam(), GauntletPlacement::Alone);
    CSimuConnDevice& model = *gauntlet.Model();
    CSimuConnPoint* inlet = nullptr;
    for (CSimuConnPoint* point : model.GetConnPointList())
        if (point->GetStreamDirection() == 1 && point->GetLinkStream() == nullptr && !inlet)
            inlet = point;
    if (!inlet) {
        inlet = flow::AddDefaultPort(model, 0.3, 0.3, 1);
        model.DoAfterModifyConnPoint();
    }
    CEnginePlantBuilder plant(*engine);
    plant.ThroughValve(Port(plant.AddSource(2.5e5, 40.0, {AsLiquid(METHANOL, 1.0)}), 0), inlet, 20.0);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    for (int tick = 0; tick < kGauntletRunIn; ++tick) {
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, InletInNoRoleTest, ::testing::ValuesIn(GauntletModels()),
                         [](const ::testing::TestParamInfo<GauntletModel>& info) { return std::string(info.param.name); });

// A permanent gas leaving the liquid that carried it takes with it the
// enthalpy it came with: no temperature of the plant, the model's nor its
// outlets', leaves the one temperature that reaches it.
class LiquidCarryingAPermanentGasTest : public ::testing::TestWithParam<GauntletModel> {};

TEST_P(LiquidCarryingAPermanentGasTest, NeitherCoolsNorWarmsWhatTheGasLeaves)
{
    const double tolerance = std::string(GetParam().name).starts_with("MixTankFlash_") ? 0.15 : 0.01;
    constexpr int kTicks = 60;
    PublishedEngine<CMarvoltSimuEngine> engine;
    CModelGauntlet gauntlet(*engine, GetParam(), GauntletPlacement::Alone);
    ASSERT_TRUE(engine->DoInitialize());
    const double fed = GetParam().feed.stream.temperature;
    for (int tick = 0; tick < kTicks; ++tick) {
        engine->DoSimulationOnce(1.0);
        for (CBaseSimuObject* object : engine->GetSimuObjectList()) {
            const CPlantValueBounds::Range shown = CPlantValueBounds::TemperaturesOf(*object);
            if (shown.low > shown.high)
                continue;
            EXPECT_NEAR(shown.low, fed, tolerance) << object->GetCaption().GetString() << " at tick " << tick;
            EXPECT_NEAR(shown.high, fed, tolerance) << object->GetCaption().GetString() << " at tick " << tick;
        }
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(PermanentGases, LiquidCarryingAPermanentGasTest,
                         ::testing::ValuesIn(LiquidsCarryingAPermanentGas()),
                         [](const ::testing::TestParamInfo<GauntletModel>& info) { return info.param.name; });

// A vessel asks its gas outlets' lines, within its own pressure solve, what
// they would carry at a trial pressure, and the multi-purpose tank's agent,
// the flash drums and the general column answer their neighbours the same
// question (GetGasOutFlowByP). Either trial leaves every line as it was:
// asked between ticks, the plant's record stays byte-identical and its next
// tick is the one of the run nobody asked; and a vessel stepping leaves the
// lines the engine computes as the flow pass left them.
// Left out: the storage and evaporator multi-purpose tanks, which hold no
// gas to let out in their rows, and the general column, which holds
// nothing; the distillation column, whose pool asks with its own density,
// which moves nothing; the washing tower, which hands its top pressure on to
// its top outlets' lines as it steps.
const std::set<std::string> kAnswerNeighboursForTheirGasOutlets{"FlashTank", "FlashTankHorizontal", "MixTankFlash",
                                                                "MixTankGasSeparator"};
const std::set<std::string> kAskTheirGasOutletsWhenTheyStep{
    "Separator",       "LiquidLiquidSeparator", "AmmoniaCooler",   "AbsorptionTower",
    "FlashTower",      "RegenerationTower",     "DesorptionTower", "MethanolRecoveryTower"};
// The tanks' fourth point, a top gas outlet.
constexpr std::size_t kTankTopGasOutlet = 3;

template <SIMUOBJECT_TYPE type>
CSimuConnDevice* SmallVesselWithTopGasOutlet(CEnginePlantBuilder& plant)
{
    auto* tank = static_cast<CSimuTank*>(SmallVessel<type>(plant));
    tank->Positions()[Port(tank, kTankTopGasOutlet)] = CSimuTank::kTopGasOutletName;
    return tank;
}

std::vector<GauntletModel> GasOutletAskingModels()
{
    std::vector<GauntletModel> models;
    for (GauntletModel& model : GauntletModels()) {
        const std::string name(model.name);
        if (name == "TankVertical" || name == "TankHorizontal") {
            model.add = name == "TankVertical" ? &SmallVesselWithTopGasOutlet<SIMUOBJECT_TANK_VERTICAL>
                                               : &SmallVesselWithTopGasOutlet<SIMUOBJECT_TANK_HORIZONTAL>;
            model.products.push_back(kTankTopGasOutlet);
            model.feed.stream.contents.push_back(AsGas(NITROGEN, 0.2));
        } else if (!kAnswerNeighboursForTheirGasOutlets.contains(name) &&
                   !kAskTheirGasOutletsWhenTheyStep.contains(name)) {
            continue;
        }
        models.push_back(std::move(model));
    }
    return models;
}

std::vector<BYTE> SavedEngine(CMarvoltSimuEngine& engine)
{
    return StoreBytes([&](CArchive& ar) { engine.Serialize(ar); });
}

// The records of the lines the engine computes itself (the driven ones left
// out), each named by the devices at its ends.
std::vector<std::pair<std::string, std::vector<BYTE>>> ComputedLineRecords(CMarvoltSimuEngine& engine)
{
    std::vector<std::pair<std::string, std::vector<BYTE>>> records;
    for (const auto& line : engine.GetStreamLines()) {
        if (!line->Enabled())
            continue;
        std::string ends;
        for (CSimuConnDevice* end : {line->GetFromDevice(), line->GetToDevice()})
            ends += std::string(ends.empty() ? "" : " -> ") + (end ? end->GetCaption().GetString() : "none");
        records.emplace_back(ends, SerializedBytes(*line));
    }
    return records;
}

class GasOutletTrialTest : public ::testing::TestWithParam<GauntletModel> {};

TEST_P(GasOutletTrialTest, LeavesTheOutletLinesAsTheyWere)
{
    const GauntletModel& model = GetParam();
    PublishedEngine<CMarvoltSimuEngine> engine;
    CModelGauntlet gauntlet(*engine, model, GauntletPlacement::Alone);
    ASSERT_TRUE(engine->DoInitialize());
    for (int tick = 0; tick < kGauntletRunIn; ++tick)
        engine->DoSimulationOnce(1.0);
    CSimuConnDevice& vessel = *gauntlet.Model();
    if (kAnswerNeighboursForTheirGasOutlets.contains(model.name)) {
        const std::vector<BYTE> unasked = SavedEngine(*engine);
        double carried = 0.0;
        for (double pressure : {1.5e5, 4e5, 1e6})
            carried = std::max(carried, vessel.GetGasOutFlowByP(pressure, 1.0));
        ASSERT_GT(carried, 0.0) << "no trial pressure drives gas out";
        const std::vector<BYTE> asked = SavedEngine(*engine);
        ASSERT_TRUE(asked == unasked) << FirstDifferingRecord(unasked, asked);
        engine->DoSimulationOnce(1.0);
        const std::vector<BYTE> afterAsked = SavedEngine(*engine);
        CheckReopened(unasked, [&](CMarvoltSimuEngine& nobodyAsked) {
            nobodyAsked.DoSimulationOnce(1.0);
            const std::vector<BYTE> afterUnasked = SavedEngine(nobodyAsked);
            EXPECT_TRUE(afterAsked == afterUnasked) << FirstDifferingRecord(afterUnasked, afterAsked);
        });
    }
    const auto computed = ComputedLineRecords(*engine);
    vessel.DoSimulationOnce(1.0);
    const auto stepped = ComputedLineRecords(*engine);
    for (std::size_t line = 0; line < computed.size(); ++line)
        EXPECT_TRUE(stepped[line] == computed[line]) << "the line " << computed[line].first;
}

INSTANTIATE_TEST_SUITE_P(EveryVesselAskingItsGasOutlets, GasOutletTrialTest,
                         ::testing::ValuesIn(GasOutletAskingModels()),
                         [](const ::testing::TestParamInfo<GauntletModel>& info) { return std::string(info.param.name); });

} // namespace

#include "engine/core/StreamDirection.h"
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"

#include <vector>

void BuildHoldupModelsPlant(CMarvoltSimuEngine& engine)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);
    // Through a valve at that opening to the atmosphere.
    const auto drain = [&](CSimuConnPoint* from, double opening, double kv = kHandValveKv) {
        plant.ThroughValve(from, SinkPoint(plant, kSinkPressure), opening, kv);
    };
    const auto water = [&](double pressure, double temperature) {
        return Port(plant.AddSource(pressure, temperature, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
    };
    const auto coolant = [&](CSimuConnDevice* device, std::size_t in, std::size_t out) {
        plant.ThroughValve(water(3e5, 25.0), Port(device, in), 0.3, kHandValveKv);
        plant.Pipe(Port(device, out), SinkPoint(plant, kSinkPressure));
    };

    // Water (heavy) down and diesel (light) up the extraction column.
    CSimuConnDevice* extractor = plant.AddDevice(SIMUOBJECT_EXTRACT_COLUMN_B);
    plant.ThroughValve(Port(plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9},
                                                       {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.1}}),
                            0),
                       Port(extractor, 0), 0.05, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}}), 0),
                       Port(extractor, 1), 0.05, kHandValveKv);
    drain(Port(extractor, 2), 0.1);
    drain(Port(extractor, 3), 0.1);

    // The general column: a boundary with no model inside.
    CSimuConnDevice* generalColumn = plant.AddDevice(SIMUOBJECT_MIX_TOWER);
    plant.ThroughValve(water(2e5, 40.0), Port(generalColumn, 0), 0.05, kHandValveKv);
    drain(Port(generalColumn, 1), 0.05);
    drain(Port(generalColumn, 2), 0.05);

    // Steam and carbon monoxide over the shift catalyst.
    CSimuConnDevice* shift = AddShiftConverter(plant);
    plant.ThroughValve(Port(plant.AddSource(3e5, 250.0, {{MATERIAL_PHASE_GAS, WATER, 0.4},
                                                       {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.4},
                                                       {MATERIAL_PHASE_GAS, NITROGEN, 0.2}}),
                            0),
                       Port(shift, 0), 0.2, kHandValveKv);
    drain(Port(shift, 1), 0.2);

    // Diesel lit with oxygen, carbon gasified with steam, the bath below.
    CSimuConnDevice* gasifier = AddGasifier(plant);
    FeedGasifier(plant, gasifier);
    coolant(gasifier, 4, 6);
    coolant(gasifier, 5, 7);
    plant.ThroughValve(water(4e5, 30.0), Port(gasifier, 8), 0.1, kHandValveKv);
    drain(Port(gasifier, 9), 0.5, kDefaultKv);
    drain(Port(gasifier, 10), 0.5, kDefaultKv);
    drain(Port(gasifier, 11), 0.2);

    // Nitrogen and water split in the gas-liquid separator.
    CSimuConnDevice* separator = AddNitrogenSeparator(plant);
    plant.ThroughValve(Port(plant.AddSource(2.5e5, 60.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.5},
                                                         {MATERIAL_PHASE_GAS, WATER, 0.1},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.4}}),
                            0),
                       Port(separator, 0), 0.2, kHandValveKv);
    drain(Port(separator, 1), 0.1);
    drain(Port(separator, 2), 0.2);

    // Water and diesel split in the liquid-liquid separator.
    CSimuConnDevice* settler = AddDieselSettler(plant);
    plant.ThroughValve(Port(plant.AddSource(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.6},
                                                       {MATERIAL_PHASE_LIQUID, DIESEL, 0.3},
                                                       {MATERIAL_PHASE_GAS, NITROGEN, 0.1}}),
                            0),
                       Port(settler, 0), 0.2, kHandValveKv);
    plant.ThroughValve(water(3e5, 40.0), Port(settler, 1), 0.05, kHandValveKv);
    drain(Port(settler, 2), 0.1);
    drain(Port(settler, 3), 0.1);
    drain(Port(settler, 4), 0.1);

    // The multi-purpose tank as storage fed by a pump, as evaporator and as
    // flash tank fed water and methanol, each with its coil on steam (the
    // evaporator's wet); the flash tank's coil leaves into a tee whose
    // branches drain to sinks at the atmosphere, as the coil's own outlet.
    const auto mixTank = [&](const char* type, CSimuConnPoint* charge, CSimuConnPoint* steam) {
        CSimuConnDevice* tank = AddMixTank(plant, type);
        plant.ThroughValve(charge, Port(tank, 0), 0.2, kHandValveKv);
        drain(Port(tank, 1), 0.1);
        drain(Port(tank, 2), 0.1);
        plant.ThroughValve(steam, Port(tank, 3), 0.05, kHandValveKv);
        if (type != CSimuMixTank::kFlashType) {
            plant.Pipe(Port(tank, 4), SinkPoint(plant, kSinkPressure));
            return;
        }
        CSimuConnDevice* coilTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
        plant.Pipe(Port(tank, 4), Port(coilTee, 0));
        drain(Port(coilTee, 1), 0.2);
        drain(Port(coilTee, 2), 0.2);
    };
    const auto waterAndMethanol = [&] {
        return Port(plant.AddSource(2.5e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.7},
                                                 {MATERIAL_PHASE_LIQUID, METHANOL, 0.3}}),
                    0);
    };
    CSimuPump* mixPump = RunningPump(plant);
    plant.Pipe(waterAndMethanol(), Port(mixPump, 0));
    mixTank(CSimuMixTank::kStorageType, Port(mixPump, 1), SteamPoint(plant));
    mixTank(CSimuMixTank::kEvaporatorType, waterAndMethanol(), WetSteamPoint(plant));
    mixTank(CSimuMixTank::kFlashType, waterAndMethanol(), SteamPoint(plant));

    // Two liquids settling in the tank with interface (no engine type
    // makes it: it is added as a project file brings it).
    CSimuConnDevice* layered = AddTankWithInterface(plant);
    plant.ThroughValve(Port(plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.5},
                                                       {MATERIAL_PHASE_LIQUID, DIESEL, 0.3},
                                                       {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.2}}),
                            0),
                       Port(layered, 0), 0.1, kHandValveKv);
    drain(Port(layered, 1), 0.1);
    plant.ThroughValve(water(3e5, 30.0), Port(layered, 2), 0.05, kHandValveKv);
    drain(Port(layered, 3), 0.1);

    // The steam drum fed with hot water by a pump.
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_STREAM_DRUM);
    CSimuPump* drumPump = RunningPump(plant);
    plant.Pipe(water(3e5, 95.0), Port(drumPump, 0));
    plant.ThroughValve(Port(drumPump, 1), Port(drum, 0), 0.2, kHandValveKv);
    plant.ThroughValve(water(3e5, 120.0), Port(drum, 2), 0.1, kHandValveKv);
    drain(Port(drum, 4), 0.05);
    drain(Port(drum, 6), 0.2);

    // The steam generator heated by steam.
    CSimuConnDevice* generator = plant.AddDevice(SIMUOBJECT_STREAM_CONVERTER);
    plant.ThroughValve(SteamPoint(plant), Port(generator, 0), 0.2, kHandValveKv);
    plant.Pipe(Port(generator, 1), SinkPoint(plant, kSinkPressure));
    plant.ThroughValve(water(3e5, 90.0), Port(generator, 2), 0.1, kHandValveKv);
    drain(Port(generator, 3), 0.2);

    // The reboiler boiling its own water and methanol on steam.
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER_WITH_WATER);
    plant.ThroughValve(Port(plant.AddSource(2.5e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.8},
                                                         {MATERIAL_PHASE_LIQUID, METHANOL, 0.2}}),
                            0),
                       Port(reboiler, 0), 0.1, kHandValveKv);
    drain(Port(reboiler, 1), 0.2);
    drain(Port(reboiler, 2), 0.05);
    plant.ThroughValve(SteamPoint(plant), Port(reboiler, 3), 0.05, kHandValveKv);
    plant.Pipe(Port(reboiler, 4), SinkPoint(plant, kSinkPressure));

    // Liquid ammonia boiled by warm process gas.
    CSimuConnDevice* ammoniaCooler = plant.AddDevice(SIMUOBJECT_AMMONIA_COOLER);
    plant.ThroughValve(Port(plant.AddSource(3e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8},
                                                       {MATERIAL_PHASE_GAS, HYDROGEN, 0.2}}),
                            0),
                       Port(ammoniaCooler, 0), 0.2, kHandValveKv);
    plant.Pipe(Port(ammoniaCooler, 1), SinkPoint(plant, kSinkPressure));
    plant.ThroughValve(Port(plant.AddSource(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}}), 0),
                       Port(ammoniaCooler, 2), 0.05, kHandValveKv);
    drain(Port(ammoniaCooler, 3), 0.02);
    drain(Port(ammoniaCooler, 4), 0.2);

    // Methanol vapour condensed without holdup, the nitrogen drawn off
    // dissolved in the liquid (none is named non-condensable) into a tee
    // whose two branches drain at the atmosphere.
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_B);
    plant.ThroughValve(Port(plant.AddSource(2e5, 90.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.7},
                                                       {MATERIAL_PHASE_GAS, NITROGEN, 0.3}}),
                            0),
                       Port(condenser, 0), 0.1, kHandValveKv);
    CSimuConnDevice* drawOffTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(condenser, 1), Port(drawOffTee, 0));
    drain(Port(drawOffTee, 1), 0.2);
    drain(Port(drawOffTee, 2), 0.2);
    coolant(condenser, 2, 3);

    // Superheated steam at 12 bar.
    const auto hotSteam = [&] { return Port(plant.AddSource(12e5, 200.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}}), 0); };

    // A lean distillation column: a thin feed, its bottom drawn hard, its
    // reboiler on hot steam over a large surface, so that the reboiler often
    // holds little liquid under a large duty.
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    plant.ThroughValve(Port(plant.AddSource(2.0e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.7}}),
                            0),
                       Port(column, 2), 0.2);
    drain(Port(column, 1), 0.2);
    drain(Port(column, 4), 0.2);
    auto* columnReboiler = static_cast<CSimuReboiler*>(plant.AddDevice(SIMUOBJECT_REBOILER));
    columnReboiler->GetDesign().area = 400.0;
    plant.Pipe(Port(column, 6), Port(columnReboiler, 0));
    plant.Pipe(Port(columnReboiler, 1), Port(column, 5));
    plant.ThroughValve(hotSteam(), Port(columnReboiler, 2), 0.2, kHandValveKv);
    plant.Pipe(Port(columnReboiler, 3), SinkPoint(plant, kSinkPressure));

    // Hot steam through a tee into a small condenser with level, its
    // cooling water throttled like any valve: with the water low or shut
    // the steam presses into it from 12 bar. The tee's other branch vents.
    auto* steamCondenser = static_cast<CSimuCondenserwithLevel*>(plant.AddDevice(SIMUOBJECT_CONDENSER_WITH_LEVEL));
    steamCondenser->GetDesign().radius = 0.3;
    steamCondenser->GetDesign().height = 1.0;
    CSimuConnDevice* steamTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.ThroughValve(hotSteam(), Port(steamTee, 0), 0.2, kHandValveKv);
    plant.Pipe(Port(steamTee, 1), Port(steamCondenser, 0));
    drain(Port(steamTee, 2), 0.05);
    drain(Port(steamCondenser, 1), 0.2);
    coolant(steamCondenser, 2, 3);

    // Rich methanol from the gas wash, carbon dioxide and hydrogen dissolved
    // in it, joined in a tee by the flash gas of a later stage at a higher
    // pressure, cooled in a double-pipe exchanger's tube and let down into
    // the flash tower's flash section, which separates half its carbon
    // dioxide; its top gas runs through a tee to two vents, its liquid
    // drains. With the gas valve well open and the methanol's nearly shut,
    // the tee's pressure holds the methanol back and the section, drained
    // dry, is fed gas alone. Lean methanol washes carbon dioxide out of
    // nitrogen in its absorption section.
    const auto richMethanol = [&](double carbonDioxide) {
        return Port(plant.AddSource(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.98 - carbonDioxide},
                                               {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, carbonDioxide},
                                               {MATERIAL_PHASE_GAS, HYDROGEN, 0.02}}),
                    0);
    };
    const auto leanMethanol = [&] {
        return Port(plant.AddSource(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}), 0);
    };
    // Two inflows through hand valves into a tee, whose outflow passes the
    // tube of a double-pipe exchanger with water at that temperature in its
    // shell to `to`.
    const auto mixedThroughExchanger = [&](CSimuConnPoint* first, CSimuConnPoint* second, double shellWater,
                                           CSimuConnPoint* to) {
        CSimuConnDevice* mixer = plant.AddDevice(SIMUOBJECT_TRIPLET);
        Port(mixer, 1)->SetStreamDirection(kStreamDirectionInlet);
        plant.ThroughValve(first, Port(mixer, 0), 0.1, kHandValveKv);
        plant.ThroughValve(second, Port(mixer, 1), 0.05, kHandValveKv);
        CSimuConnDevice* exchanger = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER);
        plant.Pipe(Port(mixer, 2), Port(exchanger, 0));
        plant.Pipe(Port(exchanger, 1), to);
        plant.ThroughValve(water(3e5, shellWater), Port(exchanger, 2), 0.1, kHandValveKv);
        drain(Port(exchanger, 3), 0.2);
    };
    CSimuConnDevice* flashTower = AddFlashSectionTower(plant, SIMUOBJECT_FLASH_TOWER, CARBON_DIOXIDE, 0.5);
    mixedThroughExchanger(richMethanol(0.06),
                          Port(plant.AddSource(5e5, 30.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.7},
                                                           {MATERIAL_PHASE_GAS, HYDROGEN, 0.3}}),
                               0),
                          25.0, Port(flashTower, 0));
    CSimuConnDevice* flashGasTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(flashTower, 1), Port(flashGasTee, 0));
    drain(Port(flashGasTee, 1), 0.2);
    drain(Port(flashGasTee, 2), 0.2);
    drain(Port(flashTower, 2), 0.1);
    plant.ThroughValve(leanMethanol(), Port(flashTower, 3), 0.05, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(2e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.7},
                                                       {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3}}),
                            0),
                       Port(flashTower, 5), 0.1, kHandValveKv);
    drain(Port(flashTower, 4), 0.2);
    drain(Port(flashTower, 7), 0.1);

    // Methanol carrying carbon dioxide, joined in a tee by carbon dioxide
    // gas, cooled in a double-pipe exchanger's tube and let down into a
    // second flash tower's flash section, which separates all of it: as the
    // valves move, less gas reaches the section, holding liquid, than the
    // passes saw a tick before behind the exchanger.
    CSimuConnDevice* allSeparated = AddFlashSectionTower(plant, SIMUOBJECT_FLASH_TOWER, CARBON_DIOXIDE, 1.0);
    mixedThroughExchanger(Port(plant.AddSource(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9},
                                                          {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.1}}),
                               0),
                          Port(plant.AddSource(5e5, 30.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 1.0}}), 0), 25.0,
                          Port(allSeparated, 0));
    drain(Port(allSeparated, 1), 0.2);
    drain(Port(allSeparated, 2), 0.1);

    // Rich and leaner methanol joined in a tee, warmed in a double-pipe
    // exchanger's tube and flashed in the desorption tower's flash section,
    // which separates half its carbon dioxide at the top; its liquid, with
    // the gas that stays in it, runs through a tee to two drains. Nitrogen
    // strips the bottom section.
    CSimuConnDevice* desorber = AddFlashSectionTower(plant, SIMUOBJECT_ANALYTICAL_TOWER, CARBON_DIOXIDE, 0.5);
    mixedThroughExchanger(richMethanol(0.06), richMethanol(0.01), 60.0, Port(desorber, 0));
    drain(Port(desorber, 3), 0.2);
    CSimuConnDevice* flashedLiquidTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(desorber, 4), Port(flashedLiquidTee, 0));
    drain(Port(flashedLiquidTee, 1), 0.2);
    drain(Port(flashedLiquidTee, 2), 0.1);
    drain(Port(desorber, 5), 0.2);
    plant.ThroughValve(Port(plant.AddSource(2e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}), 0),
                       Port(desorber, 12), 0.05, kHandValveKv);
    for (const std::size_t bottom : {8, 10, 14})
        drain(Port(desorber, bottom), 0.1);

    // Flash tanks started cold and fed a liquid carrying a gas past its
    // liquid edge: ammonia water at 60 C and methanol with 6 % carbon
    // dioxide at 35 C.
    const auto flashTank = [&](double pressure, double temperature,
                               const std::vector<CEnginePlantBuilder::SourceEntry>& contents) {
        CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
        plant.ThroughValve(Port(plant.AddSource(pressure, temperature, contents), 0), Port(tank, 0), 0.05,
                           kHandValveKv);
        drain(Port(tank, 1), 0.1);
        drain(Port(tank, 2), 0.1);
    };
    flashTank(3.5e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.8}, {MATERIAL_PHASE_LIQUID, AMMONIA, 0.2}});
    flashTank(3e5, 35.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.94}, {MATERIAL_PHASE_LIQUID, CARBON_DIOXIDE, 0.06}});
}

#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"

void BuildDeviceExtremesPlant(CMarvoltSimuEngine& engine)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);
    // Through a valve at that opening to the atmosphere.
    const auto drain = [&](CSimuConnPoint* from, double opening, double kv = kHandValveKv) {
        plant.ThroughValve(from, SinkPoint(plant, kSinkPressure), opening, kv);
    };
    const auto source = [&](double pressure, double temperature,
                            std::initializer_list<CEnginePlantBuilder::SourceEntry> entries) {
        return Port(plant.AddSource(pressure, temperature, entries), 0);
    };
    const auto coolant = [&](CSimuConnDevice* device, std::size_t in, std::size_t out) {
        plant.ThroughValve(source(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), Port(device, in), 0.3,
                           kHandValveKv);
        plant.Pipe(Port(device, out), SinkPoint(plant, kSinkPressure));
    };
    const auto waterAndMethanol = [&] {
        return source(2.5e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.8}, {MATERIAL_PHASE_LIQUID, METHANOL, 0.2}});
    };
    // A new tee fed from that point.
    const auto tee = [&](CSimuConnPoint* from) {
        CSimuConnDevice* fork = plant.AddDevice(SIMUOBJECT_TRIPLET);
        plant.Pipe(from, Port(fork, 0));
        return fork;
    };

    // Hot water under pressure flashes into the steam drum; its steam goes
    // through one tee to the condenser with level and through a second to
    // the reboiler with water and the evaporator, each behind a valve.
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_STREAM_DRUM);
    plant.ThroughValve(source(8e5, 160.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), Port(drum, 2), 0.1, kHandValveKv);
    drain(Port(drum, 4), 0.02);
    CSimuConnDevice* steamTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.ThroughValve(Port(drum, 6), Port(steamTee, 0), 0.2, kHandValveKv);
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_WITH_LEVEL);
    plant.ThroughValve(Port(steamTee, 1), Port(condenser, 0), 0.2, kHandValveKv);
    drain(Port(condenser, 1), 0.1);
    coolant(condenser, 2, 3);
    CSimuConnDevice* heatingTee = tee(Port(steamTee, 2));

    // The reboiler with water and the evaporator share their ports: feed,
    // two drains, steam in from the heating tee, condensate out.
    const auto steamHeated = [&](SIMUOBJECT_TYPE type, UINT teeOutlet) {
        CSimuConnDevice* pool = plant.AddDevice(type);
        plant.ThroughValve(waterAndMethanol(), Port(pool, 0), 0.05, kHandValveKv);
        drain(Port(pool, 1), 0.2);
        drain(Port(pool, 2), 0.02);
        plant.ThroughValve(Port(heatingTee, teeOutlet), Port(pool, 3), 0.2, kHandValveKv);
        plant.Pipe(Port(pool, 4), SinkPoint(plant, kSinkPressure));
    };
    steamHeated(SIMUOBJECT_REBOILER_WITH_WATER, 1);
    steamHeated(SIMUOBJECT_EVAPOR_TANK, 2);

    // A second, smaller drum's steam condensed without holdup, its draw-off
    // through two tees into the flash tank; each tee's other branch drains.
    // Drained or shut, the drum sends a trickle of steam just above the
    // condenser's pressure.
    CSimuConnDevice* lowDrum = plant.AddDevice(SIMUOBJECT_STREAM_DRUM);
    plant.ThroughValve(source(3e5, 125.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.95}, {MATERIAL_PHASE_LIQUID, METHANOL, 0.05}}),
                       Port(lowDrum, 2), 0.1, kHandValveKv);
    drain(Port(lowDrum, 4), 0.02);
    CSimuConnDevice* condenserB = plant.AddDevice(SIMUOBJECT_CONDENSER_B);
    plant.ThroughValve(Port(lowDrum, 6), Port(condenserB, 0), 0.1, kHandValveKv);
    coolant(condenserB, 2, 3);
    CSimuConnDevice* drawOffTee = tee(Port(condenserB, 1));
    drain(Port(drawOffTee, 2), 0.1);
    CSimuConnDevice* flashFeedTee = tee(Port(drawOffTee, 1));
    drain(Port(flashFeedTee, 2), 0.1);
    CSimuConnDevice* flashTank = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
    plant.ThroughValve(Port(flashFeedTee, 1), Port(flashTank, 0), 0.2, kHandValveKv);
    drain(Port(flashTank, 1), 0.1);
    drain(Port(flashTank, 2), 0.05);

    // Hot nitrogen on both inlets of a two-stage compressor, its discharge
    // pressed against its maximum temperature and boiling liquid ammonia
    // in the ammonia cooler.
    CSimuConnDevice* compressor = AddMultistageCompressor(plant, 2);
    for (std::size_t inlet : {0, 1})
        plant.ThroughValve(source(1.5e5 * static_cast<double>(inlet + 1), 90.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}),
                           Port(compressor, inlet), 0.2, kHandValveKv);
    CSimuConnDevice* ammoniaCooler = plant.AddDevice(SIMUOBJECT_AMMONIA_COOLER);
    plant.ThroughValve(Port(compressor, 2), Port(ammoniaCooler, 0), 0.2, kHandValveKv);
    plant.Pipe(Port(ammoniaCooler, 1), SinkPoint(plant, kSinkPressure));
    plant.ThroughValve(source(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}}), Port(ammoniaCooler, 2), 0.05,
                       kHandValveKv);
    drain(Port(ammoniaCooler, 3), 0.02);
    drain(Port(ammoniaCooler, 4), 0.2);

    // A distillation column on water and methanol, fed on tray 8 and
    // refluxed on tray 15, its reboiler on steam.
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    plant.ThroughValve(source(2e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}}),
                       Port(column, 2), 0.2, kHandValveKv);
    plant.ThroughValve(source(2e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9}, {MATERIAL_PHASE_LIQUID, WATER, 0.1}}),
                       Port(column, 3), 1.0);
    drain(Port(column, 1), 0.05);
    drain(Port(column, 4), 0.2);
    CSimuConnDevice* columnReboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(Port(column, 6), Port(columnReboiler, 0));
    plant.Pipe(Port(columnReboiler, 1), Port(column, 5));
    plant.ThroughValve(SteamPoint(plant), Port(columnReboiler, 2), 0.2, kHandValveKv);
    plant.Pipe(Port(columnReboiler, 3), SinkPoint(plant, kSinkPressure));
}

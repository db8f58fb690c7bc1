#include "engine/core/StreamDirection.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/EnginePlantBuilder.h"

#include <cstddef>

namespace {

// A recycle round a device, as a trainee pipes it: its feed through a hand
// valve into a mixer tee, the tee into the device, out of the device into a
// splitter tee, whose first branch goes back to the mixer through a hand
// valve (behind a pump, where one drives it); answers the splitter's second
// branch, the way out.
CSimuConnPoint* RecycleRound(CSoakPlantBuilder& plant, CSimuConnPoint* feed, CSimuConnPoint* into,
                             CSimuConnPoint* outOf, CSimuPump* pump)
{
    CSimuConnDevice* mixer = plant.AddDevice(SIMUOBJECT_TRIPLET);
    Port(mixer, 1)->SetStreamDirection(kStreamDirectionInlet);
    plant.ThroughValve(feed, Port(mixer, 0), 0.3, kHandValveKv);
    plant.Pipe(Port(mixer, 2), into);
    CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(outOf, Port(splitter, 0));
    CSimuConnPoint* back = Port(splitter, 1);
    if (pump) {
        plant.Pipe(back, Port(pump, 0));
        back = Port(pump, 1);
    }
    plant.ThroughValve(back, Port(mixer, 1), 0.3, kHandValveKv);
    return Port(splitter, 2);
}

} // namespace

// Water and methanol pumped into a feed tank, heated by steam in one
// exchanger and cooled by water in another, flashed in a drum whose liquid
// reacts in a stirred reactor; synthesis gas to methanol in a cooled
// reactor; an absorption tower washing carbon dioxide out of nitrogen with
// methanol; a distillation column with its steam reboiler and its condenser
// splitting water and methanol; a shell-and-tube exchanger with a recycle
// round each side, and process gas driven round an ammonia cooler.
void BuildReferenceFamiliesPlant(CMarvoltSimuEngine& engine)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);

    CSimuPump* pump = RunningPump(plant);
    plant.Pipe(Port(plant.AddSource(2.5e5, 40.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.6},
                                                 {MATERIAL_PHASE_LIQUID, METHANOL, 0.4}}),
                    0),
               Port(pump, 0));
    CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    plant.ThroughValve(Port(pump, 1), Port(tank, 0), 0.3, kHandValveKv);
    CSimuConnDevice* exchanger = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER);
    plant.ThroughValve(Port(tank, 1), Port(exchanger, 0), 0.2, kHandValveKv);
    plant.ThroughValve(SteamPoint(plant), Port(exchanger, 2), 0.05, kHandValveKv);
    plant.Pipe(Port(exchanger, 3), SinkPoint(plant, 101325.0));
    CSimuConnDevice* cooler = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER_D);
    plant.Pipe(Port(exchanger, 1), Port(cooler, 0));
    plant.ThroughValve(Port(plant.AddSource(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0), Port(cooler, 2), 0.1,
                       kHandValveKv);
    plant.Pipe(Port(cooler, 3), SinkPoint(plant, 101325.0));
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
    plant.Pipe(Port(cooler, 1), Port(drum, 0));
    plant.ThroughValve(Port(drum, 1), SinkPoint(plant, 101325.0), 0.2, kHandValveKv);
    CSimuConnDevice* reactor = AddDehydrationReactor(plant);
    plant.ThroughValve(Port(drum, 2), Port(reactor, 0), 0.2, kHandValveKv);
    plant.ThroughValve(Port(reactor, 1), SinkPoint(plant, 101325.0), 0.2, kHandValveKv);

    // Synthesis gas to methanol on the copper catalyst, cooled by water.
    CSimuConnDevice* synthesis = AddMethanolSynthesisReactor(plant);
    plant.ThroughValve(Port(plant.AddSource(5.0e5, 220.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.6},
                                                         {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3},
                                                         {MATERIAL_PHASE_GAS, NITROGEN, 0.1}}),
                            0),
                       Port(synthesis, 0), 0.2, kHandValveKv);
    plant.ThroughValve(Port(synthesis, 1), SinkPoint(plant, 101325.0), 0.2, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                       Port(synthesis, 2), 0.3, kHandValveKv);
    plant.Pipe(Port(synthesis, 3), SinkPoint(plant, 101325.0));

    // Solvent in, gas in, top gas out, bottom liquid out.
    CSimuConnDevice* tower = plant.AddDevice(SIMUOBJECT_ABSORPTION_TOWER);
    plant.ThroughValve(Port(plant.AddSource(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3},
                                                         {MATERIAL_PHASE_GAS, NITROGEN, 0.7}}),
                            0),
                       Port(tower, 1), 0.5, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}), 0),
                       Port(tower, 0), 0.2);
    plant.ThroughValve(Port(tower, 2), SinkPoint(plant, 101325.0), 0.5, kHandValveKv);
    plant.ThroughValve(Port(tower, 3), SinkPoint(plant, 1.25e5), 0.1, kHandValveKv);

    // Tray 8 fed, tray 15 refluxed, top and bottom drawn, the reboiler on
    // the pool's feed and return points.
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    plant.ThroughValve(Port(plant.AddSource(2.0e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.7}}),
                            0),
                       Port(column, 2), 0.01);
    plant.ThroughValve(Port(plant.AddSource(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.1}}),
                            0),
                       Port(column, 3), 0.004);
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(Port(column, 6), Port(reboiler, 0));
    plant.Pipe(Port(reboiler, 1), Port(column, 5));
    plant.ThroughValve(WetSteamPoint(plant), Port(reboiler, 2), 1.0);
    plant.Pipe(Port(reboiler, 3), SinkPoint(plant, 101325.0));
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_WITH_LEVEL);
    CSimuConnDevice* vent = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(column, 4), Port(vent, 0));
    plant.Pipe(Port(vent, 1), Port(condenser, 0));
    plant.ThroughValve(Port(vent, 2), SinkPoint(plant, 101325.0), 0.5);
    plant.ThroughValve(Port(condenser, 1), SinkPoint(plant, 101325.0), 0.2, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                       Port(condenser, 2), 0.5, kHandValveKv);
    plant.Pipe(Port(condenser, 3), SinkPoint(plant, 101325.0));
    plant.ThroughValve(Port(column, 1), SinkPoint(plant, 1.45e5), 0.05);

    // Water and methanol mixed in one tee, split in the next: to a tank and
    // to the drain.
    CSimuConnDevice* mixer = plant.AddDevice(SIMUOBJECT_TRIPLET);
    mixer->GetConnPointByIndex(1)->SetStreamDirection(kStreamDirectionInlet);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0), Port(mixer, 0), 0.2,
                       kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 40.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}), 0),
                       Port(mixer, 1), 0.2, kHandValveKv);
    CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(mixer, 2), Port(splitter, 0));
    CSimuConnDevice* mixedTank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    plant.ThroughValve(Port(splitter, 1), Port(mixedTank, 0), 0.3, kHandValveKv);
    plant.ThroughValve(Port(mixedTank, 1), SinkPoint(plant, 101325.0), 0.1, kHandValveKv);
    plant.ThroughValve(Port(splitter, 2), SinkPoint(plant, 101325.0), 0.1, kHandValveKv);

    // Nitrogen at the first stage and nitrogen with carbon dioxide at the
    // second of a three-stage compressor, its discharge split to two drains.
    CSimuConnDevice* compressor = AddMultistageCompressor(plant, 3);
    const auto stageFeed = [&](UINT point, double pressure, std::initializer_list<CEnginePlantBuilder::SourceEntry> gas) {
        plant.ThroughValve(Port(plant.AddSource(pressure, 30.0, gas), 0), Port(compressor, point), 0.3, kHandValveKv);
    };
    stageFeed(0, 1.5e5, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    stageFeed(1, 2.5e5, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2}});
    CSimuConnDevice* discharge = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.ThroughValve(Port(compressor, 2), Port(discharge, 0), 0.3, kHandValveKv);
    plant.ThroughValve(Port(discharge, 1), SinkPoint(plant, 101325.0), 0.2, kHandValveKv);
    plant.ThroughValve(Port(discharge, 2), SinkPoint(plant, 101325.0), 0.1, kHandValveKv);

    // Warm methanol water pumped round the tubes of a shell-and-tube
    // exchanger and pumped off into a rundown tank; cooling water pumped
    // round its shell and let off to the drain. The pumps stop together,
    // shutting the tube loop's way out beside the open shell loop.
    CSimuConnDevice* loopExchanger = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER_D);
    CSimuPump* tubesPump = RunningPump(plant);
    CSimuConnPoint* tubesOut = RecycleRound(plant,
                                            Port(plant.AddSource(3.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.5},
                                                                               {MATERIAL_PHASE_LIQUID, WATER, 0.5}}),
                                                 0),
                                            Port(loopExchanger, 0), Port(loopExchanger, 1), tubesPump);
    CSimuPump* rundownPump = RunningPump(plant);
    plant.Pipe(tubesOut, Port(rundownPump, 0));
    CSimuConnDevice* rundown = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    plant.ThroughValve(Port(rundownPump, 1), Port(rundown, 0), 0.3, kHandValveKv);
    plant.ThroughValve(Port(rundown, 1), SinkPoint(plant, kSinkPressure), 0.1, kHandValveKv);
    CSimuPump* shellPump = RunningPump(plant);
    CSimuConnPoint* shellOut =
        RecycleRound(plant, Port(plant.AddSource(3.0e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                     Port(loopExchanger, 2), Port(loopExchanger, 3), shellPump);
    plant.ThroughValve(shellOut, SinkPoint(plant, kSinkPressure), 0.3, kHandValveKv);

    // Process gas driven round the ammonia cooler's gas side by a
    // circulator in front of it, back to the circulator's suction through a
    // hand valve; the cooler's liquid ammonia fed into the shell it boils in.
    // Its make-up mixes two gases in a tee, each through a hand valve, so
    // what the loop takes in changes as the operator works them; its way
    // out is a purge through a valve of a hundredth the hand valve's Kv, so
    // that nearly all of it goes round again.
    CSimuConnDevice* makeUp = plant.AddDevice(SIMUOBJECT_TRIPLET);
    Port(makeUp, 1)->SetStreamDirection(kStreamDirectionInlet);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8},
                                                         {MATERIAL_PHASE_GAS, HYDROGEN, 0.2}}),
                            0),
                       Port(makeUp, 0), 0.3, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 15.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.7},
                                                         {MATERIAL_PHASE_GAS, METHANE, 0.3}}),
                            0),
                       Port(makeUp, 1), 0.3, kHandValveKv);
    CSimuConnDevice* circulator = AddMultistageCompressor(plant, 2);
    CSimuConnDevice* gasCooler = plant.AddDevice(SIMUOBJECT_AMMONIA_COOLER);
    plant.Pipe(Port(circulator, 2), Port(gasCooler, 0));
    CSimuConnPoint* gasOut =
        RecycleRound(plant, Port(makeUp, 2), Port(circulator, 0), Port(gasCooler, 1), nullptr);
    plant.ThroughValve(gasOut, SinkPoint(plant, kSinkPressure), 0.3);
    plant.ThroughValve(Port(plant.AddSource(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}}), 0),
                       Port(gasCooler, 2), 0.05, kHandValveKv);
    plant.ThroughValve(Port(gasCooler, 3), SinkPoint(plant, kSinkPressure), 0.02, kHandValveKv);
    plant.ThroughValve(Port(gasCooler, 4), SinkPoint(plant, kSinkPressure), 0.2, kHandValveKv);
}

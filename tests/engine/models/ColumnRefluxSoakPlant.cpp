#include "controllogic/SLPIDCtrlModule.h"
#include "engine/core/SimuStream.h"
#include "engine/core/StreamDirection.h"
#include "engine/flow/SimuPump.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakPlants.h"

void BuildColumnRefluxPlant(CMarvoltSimuEngine& engine, CSoakControls& controls)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);
    const auto water = [&](double temperature) {
        return Port(plant.AddSource(3e5, temperature, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
    };

    // Methanol water through a small valve and the tube side of the feed
    // preheater onto tray 8, the bottom drawn off.
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    CSimuConnDevice* preheater = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER);
    plant.ThroughValve(Port(plant.AddSource(2.5e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.7}}),
                            0),
                       Port(preheater, 0), 0.2);
    plant.Pipe(Port(preheater, 1), Port(column, 2));
    plant.ThroughValve(Port(column, 1), SinkPoint(plant, kSinkPressure), 0.1, 1200.0);

    // The reboiler on steam.
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(Port(column, 6), Port(reboiler, 0));
    plant.Pipe(Port(reboiler, 1), Port(column, 5));
    CSimuValve* steam = plant.ThroughValve(SteamPoint(plant), Port(reboiler, 2), 0.3);
    steam->SetKv(300.0);
    plant.Pipe(Port(reboiler, 3), SinkPoint(plant, kSinkPressure));

    // The top vapour warms the feed in the preheater's shell and is
    // condensed on cooling water; the condensate runs through a tee, from
    // which a hand valve lets some off to the slop, into the reflux drum, a
    // gas-liquid separator vented at its top. The tee is drawn before the
    // condenser that feeds it, so the engine must order the condenser as the
    // writer of its draw-off, not by the order they were drawn in.
    CSimuConnDevice* rundown = plant.AddDevice(SIMUOBJECT_TRIPLET);
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_B);
    plant.Pipe(Port(column, 4), Port(preheater, 2));
    plant.Pipe(Port(preheater, 3), Port(condenser, 0));
    plant.ThroughValve(water(25.0), Port(condenser, 2), 0.5, kHandValveKv);
    plant.Pipe(Port(condenser, 3), SinkPoint(plant, kSinkPressure));
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_SEPARATOR);
    plant.Pipe(Port(condenser, 1), Port(rundown, 0));
    plant.ThroughValve(Port(rundown, 1), SinkPoint(plant, kSinkPressure), 0.0);
    plant.Pipe(Port(rundown, 2), Port(drum, 0));
    CSimuValve* vent = plant.ThroughValve(Port(drum, 2), SinkPoint(plant, kSinkPressure), 0.2);

    // The drum's liquid parts at a tee into its drain and, through the
    // pump's suction valve, a tee where the pump's minimum flow joins it.
    // The pump sends it to a tee that parts off the minimum flow back to
    // the suction; the rest, through the discharge valve, reaches a tee
    // parting the reflux onto tray 15 from the distillate. So the minimum
    // flow goes round the pump through tees alone, taking in what the
    // suction valve lets through and letting out what the discharge valve
    // does: shut, or with the reflux and distillate valves shut behind it,
    // the pump turns its liquid over and the feed is cut where it enters.
    // The reflux and distillate valves are sized for the pump's 10 m head:
    // a new valve passed 18 mol/s at 2 % open, so the reflux swung between
    // shut and over twice its set point.
    CSimuConnDevice* drumOutlet = plant.AddDevice(SIMUOBJECT_TRIPLET);
    CSimuConnDevice* suction = plant.AddDevice(SIMUOBJECT_TRIPLET);
    CSimuPump* pump = RunningPump(plant);
    CSimuConnDevice* minimumFlowTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(drum, 1), Port(drumOutlet, 0));
    plant.ThroughValve(Port(drumOutlet, 1), SinkPoint(plant, kSinkPressure), 0.0);
    plant.ThroughValve(Port(drumOutlet, 2), Port(suction, 0), 1.0, kHandValveKv);
    Port(suction, 1)->SetStreamDirection(kStreamDirectionInlet);
    plant.Pipe(Port(suction, 2), Port(pump, 0));
    plant.Pipe(Port(pump, 1), Port(minimumFlowTee, 0));
    CSimuValve* minimumFlow = plant.ThroughValve(Port(minimumFlowTee, 1), Port(suction, 1), 0.1);
    CSimuConnDevice* refluxTee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.ThroughValve(Port(minimumFlowTee, 2), Port(refluxTee, 0), 1.0, kHandValveKv);
    CSimuValve* reflux = plant.ThroughValve(Port(refluxTee, 1), Port(column, 3), 0.2, 0.05 * kDefaultKv);
    CSimuValve* distillate =
        plant.ThroughValve(Port(refluxTee, 2), SinkPoint(plant, kSinkPressure), 0.1, 0.1 * kDefaultKv);

    // The trainee's loops (the bottom's draw-off is worked by hand): the
    // reboiler's temperature on the steam, the drum's level on the
    // distillate and its pressure on the vent, the reflux flow on its
    // valve, and the pump's flow kept up by the minimum-flow valve. The
    // drum fills from empty, so its level is set to 10 %, which it reaches
    // in the first hour (it stood at 19 % of 50 % at the hour's end). The
    // minimum-flow valve stays shut while the pump sends more than its
    // minimum, as it does, and the drum's pressure stays at the
    // atmosphere's: condenser B condenses the whole top vapour, so the
    // vent has nothing to let off.
    CSimuProperty* refluxFlow = PropertyCalled(*reflux->GetConnPointByIndex(1)->GetLinkStream(), "流量");
    CSimuProperty* pumpFlow = PropertyCalled(*pump->GetConnPointByIndex(1)->GetLinkStream(), "流量");
    controls.AddLoop({"TIC402", PropertyCalled(*reboiler, "温度"), steam, 80.0, 120.0, 100.0, SL_ACTION_REVERSE, 10.0,
                      30.0});
    controls.AddLoop({"LIC403", PropertyCalled(*drum, "液位"), distillate, 0.0, 100.0, 10.0, SL_ACTION_DIRECT, 5.0,
                      120.0});
    controls.AddLoop({"PIC406", PropertyCalled(*drum, "压力"), vent, 1.0e5, 1.4e5, 1.2e5, SL_ACTION_DIRECT, 1.0, 30.0});
    controls.AddLoop({"FIC404", refluxFlow, reflux, 0.0, 20.0, 10.0, SL_ACTION_REVERSE, 0.5, 20.0});
    controls.AddLoop({"FIC405", pumpFlow, minimumFlow, 0.0, 20.0, 5.0, SL_ACTION_REVERSE, 0.5, 20.0});
}

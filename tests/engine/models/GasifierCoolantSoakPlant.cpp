#include "controllogic/SLPIDCtrlModule.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuPump.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"

void BuildGasifierCoolantPlant(CMarvoltSimuEngine& engine, CSoakControls& controls)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);
    const auto drain = [&](CSimuConnPoint* from, double opening) {
        return plant.ThroughValve(from, SinkPoint(plant, kSinkPressure), opening);
    };
    const auto water = [&](double pressure, double temperature) {
        return Port(plant.AddSource(pressure, temperature, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
    };

    // Diesel lit with oxygen, carbon gasified with steam, the bath below
    // fed with water and drained, the syngas cooled by water once through.
    CSimuConnDevice* gasifier = AddGasifier(plant);
    FeedGasifier(plant, gasifier);
    plant.ThroughValve(water(3e5, 25.0), Port(gasifier, 4), 0.3, kHandValveKv);
    plant.Pipe(Port(gasifier, 6), SinkPoint(plant, kSinkPressure));
    // The bath's water valve is sized to keep up with its two drains: at
    // the default Kv it could not, even wide open, and the bath ran dry.
    CSimuValve* bath = plant.ThroughValve(water(4e5, 30.0), Port(gasifier, 8), 0.1, 10.0 * kDefaultKv);
    drain(Port(gasifier, 9), 0.5);
    drain(Port(gasifier, 10), 0.5);
    // The furnace's pressure follows its 3 bar feeds: wide open, the
    // syngas valve let it down to 2.89 bar at the default Kv, 2.55 bar at
    // ten times it. So the valve is sized up and its loop set to 2.7 bar.
    CSimuValve* syngas =
        plant.ThroughValve(Port(gasifier, 11), SinkPoint(plant, kSinkPressure), 0.2, 10.0 * kDefaultKv);

    // The furnace's coolant: the steam drum's water pumped through the
    // furnace and back into the drum, which raises steam; make-up water
    // and a blowdown. The coolant's valve is sized for the pump's 10 m
    // head: a new valve passed 80 mol/s at 13 % open, so the flow swung
    // between shut and eight times its set point.
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_STREAM_DRUM);
    CSimuPump* pump = RunningPump(plant);
    plant.Pipe(Port(drum, 4), Port(pump, 0));
    CSimuValve* circulation = plant.ThroughValve(Port(pump, 1), Port(gasifier, 5), 0.3, 0.03 * kDefaultKv);
    plant.Pipe(Port(gasifier, 7), Port(drum, 0));
    CSimuValve* makeUp = plant.ThroughValve(water(3e5, 95.0), Port(drum, 2), 0.1);
    drain(Port(drum, 5), 1.0);
    CSimuValve* steam = drain(Port(drum, 6), 0.1);

    // The trainee's loops: the furnace's pressure on the syngas valve, the
    // bath's level on its water, the coolant's flow on its valve, the
    // drum's level on the make-up and its pressure on the steam. The
    // drum's water, a large holdup heated by the coolant, warms about
    // half a degree a minute and has not yet boiled at the hour's end
    // (94 degrees C), so its pressure stays at the atmosphere's and the
    // steam valve shut.
    CSimuProperty* coolantFlow = PropertyCalled(*circulation->GetConnPointByIndex(1)->GetLinkStream(), "流量");
    controls.AddLoop({"PIC501", PropertyCalled(*gasifier, "压力"), syngas, 1e5, 3e5, 2.7e5, SL_ACTION_DIRECT, 1.0, 30.0});
    controls.AddLoop({"LIC502", PropertyCalled(*gasifier, "液位"), bath, 0.0, 100.0, 50.0, SL_ACTION_REVERSE, 5.0, 120.0});
    controls.AddLoop({"FIC503", coolantFlow, circulation, 0.0, 20.0, 10.0, SL_ACTION_REVERSE, 0.5, 20.0});
    controls.AddLoop({"LIC504", PropertyCalled(*drum, "液位"), makeUp, 0.0, 100.0, 50.0, SL_ACTION_REVERSE, 5.0, 120.0});
    controls.AddLoop({"PIC505", PropertyCalled(*drum, "压力"), steam, 1.1e5, 1.5e5, 1.3e5, SL_ACTION_DIRECT, 1.0, 30.0});
}

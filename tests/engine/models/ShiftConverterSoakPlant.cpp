#include "controllogic/SLPIDCtrlModule.h"
#include "engine/core/StreamDirection.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"

void BuildShiftConverterPlant(CMarvoltSimuEngine& engine, CSoakControls& controls)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);

    // Synthesis gas and steam meet in a tee in front of the converter, its
    // second point turned to an inlet.
    CSimuConnDevice* mixer = plant.AddDevice(SIMUOBJECT_TRIPLET);
    Port(mixer, 1)->SetStreamDirection(kStreamDirectionInlet);
    CSimuValve* gas = plant.ThroughValve(Port(plant.AddSource(3e5, 200.0, {{MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.45},
                                                                          {MATERIAL_PHASE_GAS, HYDROGEN, 0.35},
                                                                          {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.1},
                                                                          {MATERIAL_PHASE_GAS, NITROGEN, 0.1}}),
                                              0),
                                         Port(mixer, 0), 0.2);
    CSimuValve* steam = plant.ThroughValve(Port(plant.AddSource(3e5, 250.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}}), 0),
                                           Port(mixer, 1), 0.2);
    CSimuConnDevice* shift = AddShiftConverter(plant);
    plant.Pipe(Port(mixer, 2), Port(shift, 0));

    // The shifted gas cooled by boiling ammonia, through the cooler's
    // hand valve on its process side.
    CSimuConnDevice* cooler = plant.AddDevice(SIMUOBJECT_AMMONIA_COOLER);
    plant.ThroughValve(Port(shift, 1), Port(cooler, 0), 0.5, kHandValveKv);
    // The product valve lets the converter's gas out at its pressure set
    // point: a new valve, wide open, held the converter at 2.53 bar, and
    // its 3 bar feeds, in series with it, passed under 1 mol/s each.
    CSimuValve* product =
        plant.ThroughValve(Port(cooler, 1), SinkPoint(plant, kSinkPressure), 0.2, 50.0 * kDefaultKv);
    CSimuValve* ammonia = plant.ThroughValve(
        Port(plant.AddSource(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}}), 0), Port(cooler, 2), 0.05);
    plant.ThroughValve(Port(cooler, 3), SinkPoint(plant, kSinkPressure), 1.0);
    CSimuValve* vapour =
        plant.ThroughValve(Port(cooler, 4), SinkPoint(plant, kSinkPressure), 0.2, 10.0 * kDefaultKv);

    // The trainee's loops: the gas flow on its valve, the steam flow on
    // its, the converter's pressure on the product valve, the cooler's
    // level on the ammonia and its pressure on the ammonia vapour. Each
    // feed's flow is set to about half of what its valve passes wide open.
    // The ammonia boils at the pressure its temperature gives, about
    // 1.3 bar with the vapour valve shut, so the cooler's pressure is set
    // below it, at 1.25 bar, where letting vapour off holds it, and the
    // vapour valve sized for that.
    CSimuProperty* gasFlow = PropertyCalled(*gas->GetConnPointByIndex(1)->GetLinkStream(), "流量");
    CSimuProperty* steamFlow = PropertyCalled(*steam->GetConnPointByIndex(1)->GetLinkStream(), "流量");
    controls.AddLoop({"FIC601", gasFlow, gas, 0.0, 5.0, 1.5, SL_ACTION_REVERSE, 0.5, 20.0});
    controls.AddLoop({"FIC602", steamFlow, steam, 0.0, 5.0, 1.5, SL_ACTION_REVERSE, 0.5, 20.0});
    controls.AddLoop({"PIC603", PropertyCalled(*shift, "压力"), product, 1e5, 2e5, 1.5e5, SL_ACTION_DIRECT, 1.0, 30.0});
    controls.AddLoop({"LIC604", PropertyCalled(*cooler, "液位"), ammonia, 0.0, 100.0, 50.0, SL_ACTION_REVERSE, 5.0,
                      120.0});
    controls.AddLoop({"PIC605", PropertyCalled(*cooler, "压力"), vapour, 1.1e5, 1.5e5, 1.25e5, SL_ACTION_DIRECT, 1.0,
                      30.0});
}

/*
 * Sets up one distillation column in the engine and gives tests ways to edit its settings and pipe
 * equipment onto it. Settings go through the scripted dialog, as a user's edit would, while the
 * piping helpers pick ports by their default index.
 */
#include "tests/engine/models/columns/DistillationPlant.h"

#include "engine/core/SimuSink.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/columns/SimuDISC001Tray.h"
#include "engine/thermo/ThermoLookup.h"

DistillationPlantTest::DistillationPlantTest() : tally(AddTally())
{
    column = static_cast<CSimuDISC001*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_DISC001));
    Engine().AddSimuDevice(column);
}

void DistillationPlantTest::Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
{
    // The script holds edit by reference, so it may run only during this call; each Configure puts
    // in a fresh one before opening the dialog.
    dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
        edit(settings);
        return true;
    };
    column->DoParameterConfigure();
}

void DistillationPlantTest::MakeMethanolWaterIdeal()
{
    Configure([](CSimuDeviceSettings& settings) {
        for (auto [id, law] : {std::pair{METHANOL, kMethanolAntoine}, std::pair{WATER, kWaterAntoine}}) {
            settings.activity[LookupSimuMaterial(id)] = kIdeal;
            settings.equilPFac[LookupSimuMaterial(id)] = law;
        }
    });
}

CSimuReboiler* DistillationPlantTest::HangReboiler(double steamOpening, CSimuConnPoint* vapourTo)
{
    auto* reboiler = static_cast<CSimuReboiler*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_REBOILER));
    Engine().AddSimuDevice(reboiler);
    // Ports 0 and 1 carry the boiled side, liquid in and vapour out; 2 and 3 carry the heating
    // steam.
    Pipe(PortOf(column, kReboilerOut), PortOf(reboiler, 0));
    Pipe(PortOf(reboiler, 1), vapourTo != nullptr ? vapourTo : PortOf(column, kReturnIn));
    ThroughValve(Out(AddFeed(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}})), PortOf(reboiler, 2), steamOpening);
    Pipe(PortOf(reboiler, 3), In(AddSink(101325.0)));
    return reboiler;
}

CSimuStream* DistillationPlantTest::TopToSink(double pressure)
{
    return ThroughValve(PortOf(column, kTopOut), In(AddSink(pressure)), 50.0).first;
}

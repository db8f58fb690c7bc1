#include "controllogic/SLPIDCtrlModule.h"
#include "engine/core/StreamDirection.h"
#include "engine/flow/SimuPump.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakOperator.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"

#include <utility>

namespace {

// The make-up's and the recycle gas's hand valves, and the loop on the
// spill-back, which the compressor's trip to full recycle works.
constexpr const char* kMakeUpValve = "HV301";
constexpr const char* kRecycleGasValve = "HV302";
constexpr const char* kSpillBackLoop = "PIC301";

} // namespace

SoakTrip MethanolLoopFullRecycle()
{
    return {{kMakeUpValve, kRecycleGasValve}, kSpillBackLoop};
}

void BuildMethanolLoopPlant(CMarvoltSimuEngine& engine, CSoakControls& controls)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CSoakPlantBuilder plant(engine);
    const auto tee = [&] { return plant.AddDevice(SIMUOBJECT_TRIPLET); };
    // A tee that mixes: its second point turned to an inlet.
    const auto mixer = [&] {
        CSimuConnDevice* fork = tee();
        Port(fork, 1)->SetStreamDirection(kStreamDirectionInlet);
        return fork;
    };

    // Fresh synthesis gas, carrying the water vapour it was saturated with,
    // joins the spill-back in front of the two-stage compressor's first
    // stage; the recycle gas enters its second stage. The compressor is
    // drawn before the spill-back's mixer.
    CSimuSource* syngas = plant.AddSource(5e5, 40.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.675},
                                                     {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.27},
                                                     {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.03},
                                                     {MATERIAL_PHASE_GAS, NITROGEN, 0.02},
                                                     {MATERIAL_PHASE_GAS, WATER, 0.005}});
    CSimuConnDevice* compressor = AddMultistageCompressor(plant, 2);
    CSimuConnDevice* feedMixer = mixer();
    plant.ThroughValve(Port(syngas, 0), Port(feedMixer, 0), 0.3, kHandValveKv)->SetCaption(kMakeUpValve);
    plant.Pipe(Port(feedMixer, 2), Port(compressor, 0));

    // The discharge splits to the preheater and back round the compressor.
    CSimuConnDevice* discharge = tee();
    plant.Pipe(Port(compressor, 2), Port(discharge, 0));
    // The spill-back and the purge are sized to pass the loop's gas with
    // their controllers in mid-stroke: at the default Kv the purge could not
    // hold the separator even wide open while the loop filled with gas.
    constexpr double kLoopGasValveKv = 10.0 * kDefaultKv;
    // The spill-back is cooled on its way back in the shell of a
    // phase-change exchanger, cooling water in its tubes, so that gas
    // going round does not heat the compressor: the make-up's water vapour
    // condenses there and comes round as liquid.
    CSimuConnDevice* spillBackCooler = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER_E);
    CSimuValve* spillBack = plant.ThroughValve(Port(discharge, 2), Port(spillBackCooler, 2), 0.1, kLoopGasValveKv);
    plant.Pipe(Port(spillBackCooler, 3), Port(feedMixer, 1));
    plant.ThroughValve(Port(plant.AddSource(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                       Port(spillBackCooler, 0), 0.5, kHandValveKv);
    plant.Pipe(Port(spillBackCooler, 1), SinkPoint(plant, kSinkPressure));

    // Hot water under pressure heats the gas in the tube side of the
    // preheater.
    auto* preheater = static_cast<CSimuHeatExchanger*>(plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER));
    preheater->GetDesign().area = 200.0;
    preheater->GetDesign().tubeFilm = 1000.0;
    preheater->GetDesign().shellFilm = 500.0;
    preheater->GetDesign().fouling = 0.001;
    preheater->GetDesign().conduction = 0.0005;
    plant.Pipe(Port(discharge, 1), Port(preheater, 0));
    CSimuValve* hotWater = plant.ThroughValve(
        Port(plant.AddSource(40e5, 240.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0), Port(preheater, 2), 0.2);
    hotWater->SetKv(1.0);
    plant.ThroughValve(Port(preheater, 3), SinkPoint(plant, kSinkPressure), 0.2, kHandValveKv);

    // The reactor, cooled by water through its jacket.
    CSimuConnDevice* reactor = AddMethanolSynthesisReactor(plant);
    plant.Pipe(Port(preheater, 1), Port(reactor, 0));
    CSimuValve* jacket = plant.ThroughValve(
        Port(plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0), Port(reactor, 2), 0.3);
    plant.Pipe(Port(reactor, 3), SinkPoint(plant, kSinkPressure));

    // The product condensed without holdup into the separator, which sends
    // the gases up but for the share of each that stays dissolved in the
    // crude: most of all carbon dioxide, which dissolves well in methanol.
    // Boiling off in the flash tank, it cools the crude below anything the
    // plant is fed (19.49 C at seed 22), as far as a flash may.
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_B);
    plant.Pipe(Port(reactor, 1), Port(condenser, 0));
    plant.ThroughValve(Port(plant.AddSource(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                       Port(condenser, 2), 0.5, kHandValveKv);
    plant.Pipe(Port(condenser, 3), SinkPoint(plant, kSinkPressure));
    auto* separator = static_cast<CSimuSeparator*>(plant.AddDevice(SIMUOBJECT_SEPARATOR));
    for (const auto& [gas, efficiency] : {std::pair{HYDROGEN, 0.995}, std::pair{CARBON_MONOXIDE, 0.99},
                                          std::pair{CARBON_DIOXIDE, 0.9}, std::pair{NITROGEN, 0.995}})
        separator->Efficiencies()[engine.GetSimuMaterial(gas)] = efficiency;
    plant.Pipe(Port(condenser, 1), Port(separator, 0));

    // Its gas goes back to the compressor's second stage through a tee with
    // the purge.
    CSimuConnDevice* purgeTee = tee();
    plant.Pipe(Port(separator, 2), Port(purgeTee, 0));
    plant.ThroughValve(Port(purgeTee, 1), Port(compressor, 1), 0.5, kHandValveKv)->SetCaption(kRecycleGasValve);
    CSimuValve* purge = plant.ThroughValve(Port(purgeTee, 2), SinkPoint(plant, kSinkPressure), 0.05, kLoopGasValveKv);

    // Its crude methanol is let down into the flash tank. The crude valve
    // is sized for the methanol the reactor makes, which a new valve passes
    // at under 1 % open from 6 bar; the flash tank's liquid runs out by its
    // head alone, the tank standing at the atmosphere's pressure, and a
    // new valve, 94 % open at the hour's end, could not keep its level;
    // nor could a new gas valve, wide open, let off the gas the crude
    // brings dissolved (the tank stood at 1.7 bar and more against 1.4).
    CSimuConnDevice* flash = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
    CSimuValve* crude = plant.ThroughValve(Port(separator, 1), Port(flash, 0), 0.1, 0.1 * kDefaultKv);
    CSimuValve* flashGas = plant.ThroughValve(Port(flash, 1), SinkPoint(plant, kSinkPressure), 0.1, 10.0 * kDefaultKv);
    CSimuValve* flashLiquid =
        plant.ThroughValve(Port(flash, 2), SinkPoint(plant, kSinkPressure), 0.1, 10.0 * kDefaultKv);

    // The trainee's loops: the compressor's discharge pressure on the
    // spill-back, the reactor's inlet temperature on the hot water, its
    // temperature on the jacket water, the separator's pressure on the
    // purge and its level on the crude, the flash tank's pressure and
    // level on its outlets. The loop's gas stands above the 5 bar supply,
    // so both pressures are set above it: the discharge at 9 bar, the
    // separator at 6 bar. The spill-back returns to the first stage alone
    // while the recycle gas presses on through the second: at 8.5 bar the
    // discharge stood at 8.83 bar with the spill-back wide open. The levels are set low enough to be reached in
    // the first hour, the vessels filling from empty: the separator's at
    // 20 % (it reached 48 % of the hour's end set at 50 %), the flash
    // tank's at 10 %.
    controls.AddLoop({kSpillBackLoop, PropertyCalled(*discharge, "压力"), spillBack, 0.0, 10e5, 9e5, SL_ACTION_DIRECT, 2.0,
                      60.0});
    controls.AddLoop({"TIC302", PropertyCalled(*preheater, "管程出口温度"), hotWater, 100.0, 300.0, 210.0,
                      SL_ACTION_REVERSE, 1.0, 120.0});
    controls.AddLoop({"TIC303", PropertyCalled(*reactor, "温度"), jacket, 100.0, 340.0, 220.0, SL_ACTION_DIRECT, 8.0,
                      30.0});
    controls.AddLoop({"PIC304", PropertyCalled(*separator, "压力"), purge, 0.0, 10e5, 6e5, SL_ACTION_DIRECT, 2.0,
                      60.0});
    controls.AddLoop({"LIC305", PropertyCalled(*separator, "液位"), crude, 0.0, 100.0, 20.0, SL_ACTION_DIRECT, 5.0,
                      120.0});
    controls.AddLoop({"PIC306", PropertyCalled(*flash, "压力"), flashGas, 1.1e5, 1.7e5, 1.4e5, SL_ACTION_DIRECT, 2.0,
                      30.0});
    controls.AddLoop({"LIC307", PropertyCalled(*flash, "液位"), flashLiquid, 0.0, 100.0, 10.0, SL_ACTION_DIRECT, 5.0,
                      120.0});
}

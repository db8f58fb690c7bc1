// The step of one equipment model per tick (its DoSimulationOnce) inside a
// small running plant (EquipmentBenchPlant.h). Each model adds its case
// below: build the plant, then MeasureSteps.

#include "bench/EquipmentBenchPlant.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/heattransfer/SimuReboilerwithWater.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuLLSeparatorTank.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuReaction.h"

#include <vector>

namespace {

constexpr UINT kMethanol = 1;
constexpr UINT kWater = 3;
constexpr UINT kNitrogen = 12;
constexpr UINT kAmmonia = 14;
constexpr UINT kHydrogen = 8;
constexpr UINT kCarbonMonoxide = 9;
constexpr UINT kCarbon = 7;
constexpr UINT kOxygen = 16;
constexpr UINT kDiesel = 18;
constexpr UINT kAcrylicAcid = 2;
constexpr int kRunningSteps = 5000;

// A standing tank fed water, methanol and nitrogen through a valve, its
// bottom and a top gas outlet each through a valve to a sink.
void TankStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    auto* tank = static_cast<CSimuTank*>(plant.AddDevice(SIMUOBJECT_TANK_VERTICAL));
    CSimuConnPoint* top = tank->GetConnPointByIndex(3);
    tank->Positions()[top] = CSimuTank::kTopGasOutletName;
    CSimuSource* feed = plant.AddSource(3e5, 40.0,
                                        {{MATERIAL_PHASE_LIQUID, kWater, 0.6},
                                         {MATERIAL_PHASE_LIQUID, kMethanol, 0.3},
                                         {MATERIAL_PHASE_GAS, kNitrogen, 0.1}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), tank->GetConnPointByIndex(0), 30.0);
    plant.ThroughValve(tank->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 5.0);
    plant.ThroughValve(top, plant.AddSink(101325.0)->GetConnPointByIndex(0), 5.0);
    plant.MeasureSteps(state, *tank);
}

// Hot water through the tube side, cold water through the shell side (both
// shell passes of the six-port exchanger), each through a valve to a sink.
void ExchangerStep(benchmark::State& state, SIMUOBJECT_TYPE type, std::size_t tubeIn, std::vector<std::size_t> shellIns)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* exchanger = plant.AddDevice(type);
    const auto feedAndDrain = [&](std::size_t inlet, double temperature, MaterialPhaseState phase, UINT material) {
        CSimuSource* source = plant.AddSource(2e5, temperature, {{phase, material, 1.0}});
        plant.ThroughValve(source->GetConnPointByIndex(0), exchanger->GetConnPointByIndex(inlet), 20.0);
        plant.Pipe(exchanger->GetConnPointByIndex(inlet + 1), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    };
    feedAndDrain(tubeIn, 20.0, MATERIAL_PHASE_LIQUID, kWater);
    for (std::size_t shellIn : shellIns)
        feedAndDrain(shellIn, 90.0, type == SIMUOBJECT_HEAT_EXCHANGER_E ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID,
                     type == SIMUOBJECT_HEAT_EXCHANGER_E ? kMethanol : kWater);
    plant.MeasureSteps(state, *exchanger);
}

// Steam through the steam side to a sink, the vapour line to a sink, and
// boiling water handed over as the column's pool hands it.
void ReboilerStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    auto* reboiler = static_cast<CSimuReboiler*>(plant.AddDevice(SIMUOBJECT_REBOILER));
    plant.Pipe(plant.AddSource(101325.0, 95.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}})->GetConnPointByIndex(0),
               reboiler->GetConnPointByIndex(0));
    plant.Pipe(reboiler->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    CSimuSource* steam = plant.AddSource(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, kWater, 1.0}});
    plant.ThroughValve(steam->GetConnPointByIndex(0), reboiler->GetConnPointByIndex(2), 20.0);
    plant.Pipe(reboiler->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    reboiler->SetLiquidMaterialSet(*steam->GetPhaseComposition(MATERIAL_PHASE_GAS), 95.0);
    reboiler->SetLiquidVolume(1.5);
    plant.MeasureSteps(state, *reboiler);
}

// Hot water and methanol fed through a valve, the bottom drawn through a
// valve, the vapour line to a sink and steam through the steam side.
void ReboilerWithWaterStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER_WITH_WATER);
    CSimuSource* feed =
        plant.AddSource(3e5, 95.0, {{MATERIAL_PHASE_LIQUID, kWater, 0.9}, {MATERIAL_PHASE_LIQUID, kMethanol, 0.1}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), reboiler->GetConnPointByIndex(0), 30.0);
    plant.ThroughValve(reboiler->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0), 5.0);
    plant.Pipe(reboiler->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    CSimuSource* steam = plant.AddSource(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, kWater, 1.0}});
    plant.ThroughValve(steam->GetConnPointByIndex(0), reboiler->GetConnPointByIndex(3), 20.0);
    plant.Pipe(reboiler->GetConnPointByIndex(4), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    plant.MeasureSteps(state, *reboiler);
}

// Steam with some nitrogen through a valve into the feed, cooling water
// through a valve into the coolant side and on to a sink, the draw-off to a
// sink. The condenser with level draws its bottom through a valve.
void CondenserStep(benchmark::State& state, SIMUOBJECT_TYPE type)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* condenser = plant.AddDevice(type);
    CSimuSource* feed =
        plant.AddSource(3e5, 140.0, {{MATERIAL_PHASE_GAS, kWater, 0.95}, {MATERIAL_PHASE_GAS, kNitrogen, 0.05}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), condenser->GetConnPointByIndex(0), 5.0);
    plant.ThroughValve(condenser->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 2.0);
    CSimuSource* coolant = plant.AddSource(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    plant.ThroughValve(coolant->GetConnPointByIndex(0), condenser->GetConnPointByIndex(2), 20.0);
    plant.Pipe(condenser->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    plant.MeasureSteps(state, *condenser);
}

// Warm water through the bundle, liquid ammonia above its boiling point
// through a valve into the shell, the liquid and the gas outlets each
// through a valve to a sink; the lines draw on the gas the shell holds as
// it stands.
void AmmoniaCoolerStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* cooler = plant.AddDevice(SIMUOBJECT_AMMONIA_COOLER);
    CSimuSource* heating = plant.AddSource(6e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    plant.ThroughValve(heating->GetConnPointByIndex(0), cooler->GetConnPointByIndex(0), 20.0);
    plant.Pipe(cooler->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    CSimuSource* ammonia = plant.AddSource(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, kAmmonia, 1.0}});
    plant.ThroughValve(ammonia->GetConnPointByIndex(0), cooler->GetConnPointByIndex(2), 0.05);
    plant.ThroughValve(cooler->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0), 0.005);
    plant.ThroughValve(cooler->GetConnPointByIndex(4), plant.AddSink(101325.0)->GetConnPointByIndex(0), 20.0);
    plant.MeasureRunningSteps(state, *cooler);
}

// Hot water into a bottom inlet, a bottom outlet and the steam port each
// through a valve to a sink: the drum boils.
void StreamDrumStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_STREAM_DRUM);
    CSimuSource* feed = plant.AddSource(3e5, 160.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), drum->GetConnPointByIndex(2), 5.0);
    plant.ThroughValve(drum->GetConnPointByIndex(4), plant.AddSink(101325.0)->GetConnPointByIndex(0), 1.0);
    plant.ThroughValve(drum->GetConnPointByIndex(6), plant.AddSink(101325.0)->GetConnPointByIndex(0), 10.0);
    plant.MeasureSteps(state, *drum);
}

// Hot water through the heating side, feed water through a valve, the
// steam port through a valve to a sink: the generator boils.
void StreamConverterStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* generator = plant.AddDevice(SIMUOBJECT_STREAM_CONVERTER);
    CSimuSource* medium = plant.AddSource(3e5, 220.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    plant.ThroughValve(medium->GetConnPointByIndex(0), generator->GetConnPointByIndex(0), 1.0);
    plant.Pipe(generator->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    CSimuSource* feed = plant.AddSource(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), generator->GetConnPointByIndex(2), 0.015);
    plant.ThroughValve(generator->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0), 10.0);
    plant.MeasureSteps(state, *generator);
}

// Hot water and methanol under pressure (with nitrogen held back from the
// flash) through a valve into the drum, the gas and the liquid outlets each
// through a valve to a sink. The liquid valve is small enough that the drum
// keeps its liquid (a wider one drains it, and a drum holding only vapour
// does not flash): the binary boils at every step.
void FlashTankStep(benchmark::State& state, SIMUOBJECT_TYPE type)
{
    CEquipmentBenchPlant plant;
    auto* drum = static_cast<CSimuFlashTank*>(plant.AddDevice(type));
    drum->GetCoefficients().nonCondensable = {GetSimuEngine()->GetSimuMaterial(kNitrogen)};
    CSimuSource* feed = plant.AddSource(4e5, 110.0,
                                        {{MATERIAL_PHASE_LIQUID, kWater, 0.7},
                                         {MATERIAL_PHASE_LIQUID, kMethanol, 0.28},
                                         {MATERIAL_PHASE_GAS, kNitrogen, 0.02}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), drum->GetConnPointByIndex(0), 20.0);
    plant.ThroughValve(drum->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 20.0);
    plant.ThroughValve(drum->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0), 1.0);
    plant.MeasureRunningSteps(state, *drum);
}

// Water and methanol fed, steam through the jacket, vapour and liquid each
// through a valve to a sink: the contents boil.
void EvaporTankStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* evaporator = plant.AddDevice(SIMUOBJECT_EVAPOR_TANK);
    CSimuSource* feed = plant.AddSource(3e5, 90.0,
                                        {{MATERIAL_PHASE_LIQUID, kWater, 0.8}, {MATERIAL_PHASE_LIQUID, kMethanol, 0.2}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), evaporator->GetConnPointByIndex(0), 10.0);
    plant.ThroughValve(evaporator->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 30.0);
    plant.ThroughValve(evaporator->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0), 2.0);
    CSimuSource* steam = plant.AddSource(5e5, 160.0, {{MATERIAL_PHASE_GAS, kWater, 1.0}});
    plant.ThroughValve(steam->GetConnPointByIndex(0), evaporator->GetConnPointByIndex(3), 30.0);
    plant.Pipe(evaporator->GetConnPointByIndex(4), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    plant.MeasureSteps(state, *evaporator);
}

// Water with a nitrogen-methanol gas through a valve, nitrogen and part of
// the methanol separated, the liquid and the gas outlets each through a
// valve to a sink.
void SeparatorStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    auto* separator = static_cast<CSimuSeparator*>(plant.AddDevice(SIMUOBJECT_SEPARATOR));
    separator->Efficiencies() = {{GetSimuEngine()->GetSimuMaterial(kNitrogen), 1.0},
                                 {GetSimuEngine()->GetSimuMaterial(kMethanol), 0.6}};
    CSimuSource* feed = plant.AddSource(3e5, 40.0,
                                        {{MATERIAL_PHASE_LIQUID, kWater, 0.7},
                                         {MATERIAL_PHASE_GAS, kNitrogen, 0.2},
                                         {MATERIAL_PHASE_GAS, kMethanol, 0.1}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), separator->GetConnPointByIndex(0), 20.0);
    plant.ThroughValve(separator->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 3.0);
    plant.ThroughValve(separator->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0), 10.0);
    plant.MeasureSteps(state, *separator);
}

// Water and diesel fed left and nitrogen right, each through a valve; the
// diesel goes to the light phase, which overflows the baffle; both liquid
// outlets and the vent each through a valve to a sink.
void LLSeparatorTankStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    auto* tank = static_cast<CSimuLLSeparatorTank*>(plant.AddDevice(SIMUOBJECT_LL_SEPARATOR_TANK));
    tank->Efficiencies() = {{GetSimuEngine()->GetSimuMaterial(kDiesel), 1.0}};
    CSimuSource* feed = plant.AddSource(2e5, 30.0,
                                        {{MATERIAL_PHASE_LIQUID, kWater, 0.6}, {MATERIAL_PHASE_LIQUID, kDiesel, 0.4}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), tank->GetConnPointByIndex(0), 1.0);
    CSimuSource* blanket = plant.AddSource(2e5, 30.0, {{MATERIAL_PHASE_GAS, kNitrogen, 1.0}});
    plant.ThroughValve(blanket->GetConnPointByIndex(0), tank->GetConnPointByIndex(1), 5.0);
    for (std::size_t port : {2, 3, 4})
        plant.ThroughValve(tank->GetConnPointByIndex(port), plant.AddSink(101325.0)->GetConnPointByIndex(0), 1.0);
    plant.MeasureRunningSteps(state, *tank, 60);
}

// The multi-purpose tank as an evaporator: hot water and methanol fed
// through a valve, heating steam through the coil to a sink, the gas
// discharge through a valve to a sink: the contents boil at every step.
void MixTankStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    auto* tank = static_cast<CSimuMixTank*>(plant.AddDevice(SIMUOBJECT_MIX_TANK));
    tank->ChangeDeviceType(CSimuMixTank::kEvaporatorType);
    CSimuSource* feed = plant.AddSource(3e5, 60.0,
                                        {{MATERIAL_PHASE_LIQUID, kWater, 0.8}, {MATERIAL_PHASE_LIQUID, kMethanol, 0.2}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), tank->GetConnPointByIndex(0), 0.01);
    plant.ThroughValve(tank->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0), 20.0);
    CSimuSource* steam = plant.AddSource(6e5, 170.0, {{MATERIAL_PHASE_GAS, kWater, 1.0}});
    plant.ThroughValve(steam->GetConnPointByIndex(0), tank->GetConnPointByIndex(3), 2.0);
    plant.Pipe(tank->GetConnPointByIndex(4), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    plant.MeasureRunningSteps(state, *tank, 200);
}

// The built-in reactions of those IDs, each with kinetics that make it run.
void AddReactions(CSimuConnDevice& device, std::initializer_list<UINT> ids)
{
    auto& reactor = dynamic_cast<CSimuBaseReactor&>(device);
    for (UINT id : ids) {
        CSimuReaction reaction(*GetSimuEngine()->GetEquationBank()->GetReactionByID(id));
        reaction.SetForwardKinetics(1.0e4, 1.0e-2);
        reaction.SetReactionHeat(5.0e4);
        reactor.AddReaction(reaction);
    }
    reactor.RebuildSpeciesMap();
    reactor.RebuildSpeciesPhaseMap();
}

// Methanol and acrylic acid fed through a valve, drawn through a valve,
// three esterifications.
void ReactorStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* reactor = plant.AddDevice(SIMUOBJECT_REACTOR);
    CSimuSource* feed = plant.AddSource(
        3e5, 60.0, {{MATERIAL_PHASE_LIQUID, kMethanol, 0.5}, {MATERIAL_PHASE_LIQUID, kAcrylicAcid, 0.5}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), reactor->GetConnPointByIndex(0), 10.0);
    plant.ThroughValve(reactor->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 5.0);
    AddReactions(*reactor, {12, 13, 15});
    plant.MeasureSteps(state, *reactor);
}

// Synthesis gas fed through a valve and drawn through a valve, three
// reactions; the methanol reactor also cooled by water through ports 2 to 3.
void GasReactorStep(benchmark::State& state, SIMUOBJECT_TYPE type)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* reactor = plant.AddDevice(type);
    CSimuSource* feed = plant.AddSource(
        5e5, 220.0, {{MATERIAL_PHASE_GAS, kHydrogen, 0.5}, {MATERIAL_PHASE_GAS, kCarbonMonoxide, 0.3},
                     {MATERIAL_PHASE_GAS, kWater, 0.2}});
    plant.ThroughValve(feed->GetConnPointByIndex(0), reactor->GetConnPointByIndex(0), 20.0);
    plant.ThroughValve(reactor->GetConnPointByIndex(1), plant.AddSink(101325.0)->GetConnPointByIndex(0), 20.0);
    if (type == SIMUOBJECT_REACTOR_OF_MEOH) {
        CSimuSource* coolant = plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
        plant.Pipe(coolant->GetConnPointByIndex(0), reactor->GetConnPointByIndex(2));
        plant.Pipe(reactor->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    }
    AddReactions(*reactor, {9, 10, 5});
    plant.MeasureSteps(state, *reactor);
}

// Every port linked: diesel, oxygen and coal-water slurry into the furnace,
// both cooling circuits, bath water, the chamber outlets and the syngas to
// sinks; every built-in reaction.
void GasifierStep(benchmark::State& state)
{
    CEquipmentBenchPlant plant;
    CSimuConnDevice* gasifier = plant.AddDevice(SIMUOBJECT_GASIFIER);
    const auto feed = [&](std::size_t port, double opening, std::initializer_list<CEquipmentBenchPlant::SourceEntry> entries) {
        CSimuSource* source = plant.AddSource(3e5, 60.0, entries);
        plant.ThroughValve(source->GetConnPointByIndex(0), gasifier->GetConnPointByIndex(port), opening);
    };
    const auto drain = [&](std::size_t port, double opening) {
        plant.ThroughValve(gasifier->GetConnPointByIndex(port), plant.AddSink(101325.0)->GetConnPointByIndex(0),
                           opening);
    };
    feed(0, 10.0, {{MATERIAL_PHASE_GAS, kOxygen, 1.0}});
    feed(1, 2.0, {{MATERIAL_PHASE_LIQUID, kDiesel, 1.0}});
    feed(2, 10.0, {{MATERIAL_PHASE_GAS, kOxygen, 1.0}});
    feed(3, 5.0, {{MATERIAL_PHASE_SOLID, kCarbon, 0.4}, {MATERIAL_PHASE_LIQUID, kWater, 0.6}});
    feed(4, 20.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    feed(5, 20.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    feed(8, 10.0, {{MATERIAL_PHASE_LIQUID, kWater, 1.0}});
    for (std::size_t port : {6, 7})
        plant.Pipe(gasifier->GetConnPointByIndex(port), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    drain(9, 0.5);
    drain(10, 0.5);
    drain(11, 20.0);
    AddReactions(*gasifier, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    plant.MeasureSteps(state, *gasifier);
}

} // namespace

BENCHMARK(SeparatorStep)->Unit(benchmark::kMicrosecond);
// The running vessels take a fixed number of steps, which their holdups
// keep within the vessel.
BENCHMARK(LLSeparatorTankStep)->Unit(benchmark::kMicrosecond)->Iterations(kRunningSteps);
BENCHMARK(MixTankStep)->Unit(benchmark::kMicrosecond)->Iterations(kRunningSteps);
BENCHMARK_CAPTURE(FlashTankStep, Vertical, SIMUOBJECT_FLASH_TANK)->Unit(benchmark::kMicrosecond)->Iterations(kRunningSteps);
BENCHMARK_CAPTURE(FlashTankStep, Horizontal, SIMUOBJECT_FLASH_TANK_HORIZONTAL)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRunningSteps);
BENCHMARK(EvaporTankStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CondenserStep, Condenser, SIMUOBJECT_CONDENSER_B)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CondenserStep, CondenserWithLevel, SIMUOBJECT_CONDENSER_WITH_LEVEL)->Unit(benchmark::kMicrosecond);
// Its gas space is a running holdup too.
BENCHMARK(AmmoniaCoolerStep)->Unit(benchmark::kMicrosecond)->Iterations(kRunningSteps);
BENCHMARK(StreamDrumStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(StreamConverterStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReboilerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReboilerWithWaterStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(TankStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReactorStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GasReactorStep, MethanolReactor, SIMUOBJECT_REACTOR_OF_MEOH)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GasReactorStep, ShiftConverter, SIMUOBJECT_SHIFT_CONVERTER)->Unit(benchmark::kMicrosecond);
BENCHMARK(GasifierStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, DoublePipe, SIMUOBJECT_HEAT_EXCHANGER, 0, {2})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, ShellAndTube, SIMUOBJECT_HEAT_EXCHANGER_D, 0, {2})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, SixPort, SIMUOBJECT_HEAT_EXCHANGER_C, 0, {2, 4})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, PhaseChange, SIMUOBJECT_HEAT_EXCHANGER_E, 0, {2})->Unit(benchmark::kMicrosecond);

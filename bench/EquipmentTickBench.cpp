// The step of one equipment model per tick (its DoSimulationOnce) inside a
// small running plant: sources feed its inlets and sinks take its outlets,
// joined by pipes and valves, so the lines carry material and the device
// works as in a run. The plant first runs 30 whole ticks; then only the device's own
// step is timed, the lines keeping the flows of the last tick. Each model
// adds its case below: build the plant, then MeasureSteps.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr UINT kMethanol = 1;
constexpr UINT kWater = 3;
constexpr UINT kNitrogen = 12;

// A published engine with the built-in components; what is added joins its
// lists, as the diagram adds it.
class CEquipmentBenchPlant {
public:
    CEquipmentBenchPlant() : m_engine(std::make_unique<CMarvoltSimuEngine>())
    {
        SetSimuEngine(m_engine.get());
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
    }
    ~CEquipmentBenchPlant()
    {
        m_engine.reset();
        SetSimuEngine(nullptr);
    }
    CEquipmentBenchPlant(const CEquipmentBenchPlant&) = delete;
    CEquipmentBenchPlant& operator=(const CEquipmentBenchPlant&) = delete;

    CSimuConnDevice* AddDevice(SIMUOBJECT_TYPE type)
    {
        CSimuConnDevice* device = m_engine->CreateSimuDeviceByTypeID(type);
        m_engine->AddSimuDevice(device);
        return device;
    }
    // One entry of a source's contents: a component's mole fraction in a
    // phase.
    struct SourceEntry {
        MaterialPhaseState phase;
        UINT material;
        double fraction;
    };
    // The phase shares are the sums of their entries' fractions.
    CSimuSource* AddSource(double pressure, double temperature, std::initializer_list<SourceEntry> entries)
    {
        auto* source = static_cast<CSimuSource*>(AddDevice(SIMUOBJECT_SOURCE));
        source->SetPressure(pressure);
        source->SetTemperature(temperature);
        source->ClearMixPMaterialSet();
        double shares[3] = {0.0, 0.0, 0.0};
        for (const SourceEntry& entry : entries) {
            (*source->GetPhaseComposition(entry.phase))[m_engine->GetSimuMaterial(entry.material)] += entry.fraction;
            shares[entry.phase] += entry.fraction;
        }
        for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID})
            source->SetPhaseFraction(phase, shares[phase]);
        source->NormalizeMixPMaterialSet();
        return source;
    }
    CSimuSink* AddSink(double pressure)
    {
        auto* sink = static_cast<CSimuSink*>(AddDevice(SIMUOBJECT_SINK));
        sink->SetPressure(pressure);
        return sink;
    }
    void Pipe(CSimuConnPoint* from, CSimuConnPoint* to)
    {
        m_engine->LinkDeviceWithStream(from, to, m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM));
    }
    // from -> pipe -> valve at that opening (%) -> pipe -> to.
    void ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening)
    {
        auto* valve = static_cast<CSimuValve*>(AddDevice(SIMUOBJECT_VALVE));
        valve->SetOpening(opening);
        Pipe(from, valve->GetConnPointByIndex(0));
        Pipe(valve->GetConnPointByIndex(1), to);
    }

    // Initialises the run and lets it settle for 30 ticks; then times the
    // device's own step.
    void MeasureSteps(benchmark::State& state, CSimuConnDevice& device)
    {
        if (!m_engine->DoInitialize()) {
            state.SkipWithError("the plant does not initialise");
            return;
        }
        for (int tick = 0; tick < 30; ++tick)
            m_engine->DoSimulationOnce(1.0);
        for (auto _ : state)
            device.DoSimulationOnce(1.0);
    }

private:
    std::unique_ptr<CMarvoltSimuEngine> m_engine;
};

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

} // namespace

BENCHMARK(TankStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, DoublePipe, SIMUOBJECT_HEAT_EXCHANGER, 0, {2})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, ShellAndTube, SIMUOBJECT_HEAT_EXCHANGER_D, 0, {2})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, SixPort, SIMUOBJECT_HEAT_EXCHANGER_C, 0, {2, 4})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExchangerStep, PhaseChange, SIMUOBJECT_HEAT_EXCHANGER_E, 0, {2})->Unit(benchmark::kMicrosecond);

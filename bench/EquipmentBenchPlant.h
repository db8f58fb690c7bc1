#pragma once

// A small running plant around one equipment model, for the benchmarks of
// the models' steps: sources feed its inlets and sinks take its outlets,
// joined by pipes and valves, so the lines carry material and the device
// works as in a run. The plant first runs some whole ticks; then only the
// device's own step is timed, the lines keeping the flows of the last tick.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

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

    // Initialises the run and lets it settle for that many ticks; then
    // times the device's own step.
    void MeasureSteps(benchmark::State& state, CSimuConnDevice& device, int settlingTicks = 30)
    {
        if (!Settle(state, settlingTicks))
            return;
        for (auto _ : state)
            device.DoSimulationOnce(1.0);
    }
    // The same for a vessel whose holdup would drift away under the flows
    // of one tick repeated: before each timed step the lines compute that
    // tick's flows from the vessel as it stands (not timed).
    void MeasureRunningSteps(benchmark::State& state, CSimuConnDevice& device, int settlingTicks = 30)
    {
        if (!Settle(state, settlingTicks))
            return;
        for (auto _ : state) {
            state.PauseTiming();
            for (const auto& line : m_engine->GetStreamLines())
                line->DoCalVolumeFlow(1.0);
            for (const auto& line : m_engine->GetStreamLines())
                line->DoCalMoleFlow();
            state.ResumeTiming();
            device.DoSimulationOnce(1.0);
        }
    }

private:
    bool Settle(benchmark::State& state, int ticks)
    {
        if (!m_engine->DoInitialize()) {
            state.SkipWithError("the plant does not initialise");
            return false;
        }
        for (int tick = 0; tick < ticks; ++tick)
            m_engine->DoSimulationOnce(1.0);
        return true;
    }

    std::unique_ptr<CMarvoltSimuEngine> m_engine;
};

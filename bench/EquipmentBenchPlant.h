#pragma once

// A small running plant around one equipment model, for the benchmarks of
// the models' steps: sources feed its inlets and sinks take its outlets,
// joined by pipes and valves, so the lines carry material and the device
// works as in a run. The plant first runs some whole ticks; then only the
// device's own step is timed, the lines keeping the flows of the last tick.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "tests/support/EnginePlantBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

// The engine the plant is built on, published with the built-in
// components; a base of the plant, so that it exists before the builder.
class CPublishedBenchEngine {
protected:
    CPublishedBenchEngine() : m_engine(std::make_unique<CMarvoltSimuEngine>())
    {
        SetSimuEngine(m_engine.get());
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
    }
    ~CPublishedBenchEngine()
    {
        m_engine.reset();
        SetSimuEngine(nullptr);
    }
    CPublishedBenchEngine(const CPublishedBenchEngine&) = delete;
    CPublishedBenchEngine& operator=(const CPublishedBenchEngine&) = delete;

    CMarvoltSimuEngine& PublishedEngine() { return *m_engine; }

    std::unique_ptr<CMarvoltSimuEngine> m_engine;
};

// A published engine with the built-in components; what is added joins its
// lists, as the diagram adds it.
class CEquipmentBenchPlant : private CPublishedBenchEngine, public CEnginePlantBuilder {
public:
    CEquipmentBenchPlant() : CEnginePlantBuilder(PublishedEngine()) {}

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
};

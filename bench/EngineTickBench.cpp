// One engine step (DoSimulationOnce) over networks of independent stream
// lines, each a water source piped to a sink: the work per tick grows
// linearly with the number of lines. A tick reads about 2.5 KB of model per
// line (the line, its pipe, both end devices and points, their compositions),
// so the time per line stays flat while that fits the cache and rises where
// it no longer does; 2 000 and 4 000 lines show where that happens.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr UINT kWater = 3;

std::unique_ptr<CMarvoltSimuEngine> BuildNetwork(int lines)
{
    auto engine = std::make_unique<CMarvoltSimuEngine>();
    SetSimuEngine(engine.get());
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    for (int i = 0; i < lines; ++i) {
        auto* source = static_cast<CSimuSource*>(engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE));
        auto* sink = static_cast<CSimuSink*>(engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SINK));
        engine->AddSimuDevice(source);
        engine->AddSimuDevice(sink);
        source->SetPressure(101325.0 + 1000.0 * (1 + i % 50));
        source->SetPhaseMaterialFraction(engine->GetSimuMaterial(kWater), MATERIAL_PHASE_LIQUID, 1.0);
        CSimuStream* pipe = engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM);
        engine->LinkDeviceWithStream(source->GetConnPointByIndex(0), sink->GetConnPointByIndex(0), pipe);
    }
    engine->DoInitialize();
    return engine;
}

void EngineStep(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    std::unique_ptr<CMarvoltSimuEngine> engine = BuildNetwork(lines);
    for (int tick = 0; tick < 20; ++tick)
        engine->DoSimulationOnce(1.0);
    for (auto _ : state)
        engine->DoSimulationOnce(1.0);
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetComplexityN(lines);
    engine.reset();
    SetSimuEngine(nullptr);
}

} // namespace

BENCHMARK(EngineStep)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Per-call cost of the composition helpers that every device runs several
// times per tick, for compositions of 2, 10 and 23 built-in components.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <benchmark/benchmark.h>

namespace {

// An engine with the built-in bank, published for one benchmark run.
class BenchEngine {
public:
    BenchEngine()
    {
        SetSimuEngine(&m_engine);
        EnsureBuiltInContents(m_engine.GetSimuMaterialBank(), m_engine.GetEquationBank());
    }
    ~BenchEngine() { SetSimuEngine(nullptr); }

    // The first n built-in components in equal parts.
    MaterialSet Composition(int n) const
    {
        MaterialSet set;
        for (int id = 1; id <= n; ++id) {
            set[m_engine.GetSimuMaterial(static_cast<UINT>(id))] = 1.0 / n;
        }
        return set;
    }

    // A liquid whose bubble point the search finds: water and methanol
    // carry the composition, the other components are traces.
    MaterialSet Liquid(int n) const
    {
        MaterialSet set = Composition(n);
        for (auto& entry : set) {
            entry.second = 1e-4;
        }
        set[m_engine.GetSimuMaterial(1)] = 0.5;
        set[m_engine.GetSimuMaterial(3)] = 0.5;
        return set;
    }

private:
    CBaseQuorvel m_engine;
};

void BM_MixMaterialSet(benchmark::State& state)
{
    BenchEngine engine;
    const MaterialSet a = engine.Composition(static_cast<int>(state.range(0)));
    const MaterialSet b = engine.Composition(static_cast<int>(state.range(0)) / 2 + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MixMaterialSet(a, b, 3.0, -1.0));
    }
}

void BM_CalBubblePointT(benchmark::State& state)
{
    BenchEngine engine;
    const MaterialSet liquid = engine.Liquid(static_cast<int>(state.range(0)));
    MaterialSet vapour;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalBubblePointT(&liquid, &vapour, 101325, 60));
    }
}

void BM_CalMixPMaterialSetTbyH(benchmark::State& state)
{
    BenchEngine engine;
    MaterialSet liquid = engine.Composition(static_cast<int>(state.range(0)));
    MaterialSet gas = engine.Composition(static_cast<int>(state.range(0)));
    const MixPMaterialSet list{{0, &liquid, 0.7}, {1, &gas, 0.3}};
    const double h = GetMixPMaterialSetEnthalpy(85.0, &list);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalMixPMaterialSetTbyH(&list, h, 20));
    }
}

} // namespace

BENCHMARK(BM_MixMaterialSet)->Arg(2)->Arg(10)->Arg(23);
BENCHMARK(BM_CalBubblePointT)->Arg(2)->Arg(10)->Arg(23);
BENCHMARK(BM_CalMixPMaterialSetTbyH)->Arg(2)->Arg(10)->Arg(23);

// The whole tick of each plant a trainee builds (the engine soak's plants,
// tests/engine/models/SoakPlants.h) over an hour left to its control loops,
// as the trainee leaves it: the engine's step and then the loops', each tick
// timed on its own (processor time). Reported per plant: the median tick,
// the 99th percentile and the slowest (µs). The methanol loop reports too
// what its flash tank lets down from its liquid outlet over the hour: the
// methanol in it (kg) and methanol's share of that liquid's mass.

#include "bench/ProcessSeconds.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuStream.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakPlants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr int kHour = 3600;

using PlantBuild = void (*)(CMarvoltSimuEngine&, CSoakControls&);

// The methanol and the whole mass (kg) of what a line carried, tick by tick.
class CLetDown {
public:
    CLetDown(CSimuStream* line, CSimuMaterial* methanol) : m_line(line), m_methanol(methanol) {}
    void CountTick(double dt)
    {
        if (!m_line)
            return;
        MaterialSet moles;
        TallyMoles(moles, *m_line->GetPhaseList(), m_line->MoleFlow() * dt);
        for (const auto& [material, amount] : moles) {
            const double kg = amount * material->GetMolecularWeight() / 1000.0;
            m_kg += kg;
            if (material == m_methanol)
                m_methanolKg += kg;
        }
    }
    double MethanolKg() const { return m_methanolKg; }
    double Share() const { return m_kg > 0.0 ? m_methanolKg / m_kg : 0.0; }

private:
    CSimuStream* m_line;
    CSimuMaterial* m_methanol;
    double m_kg = 0.0;
    double m_methanolKg = 0.0;
};

// The line the plant's separator lets its liquid down by, if it has one.
CSimuStream* SeparatorLiquidLine(CMarvoltSimuEngine& engine)
{
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (dynamic_cast<CSimuSeparator*>(device))
            return device->GetConnPointByIndex(1)->GetLinkStream();
    return nullptr;
}

// What the plant's reactions made of the component (kg) since the account
// opened.
double MadeKg(const CPlantMaterialBalance& balance, CSimuMaterial* component)
{
    for (const CPlantMaterialBalance::Account& account : balance.Accounts())
        if (account.material == component)
            return -account.converted * component->GetMolecularWeight() / 1000.0;
    return 0.0;
}

void SoakPlantTick(benchmark::State& state, PlantBuild build)
{
    std::vector<double> ticks;
    double madeKg = 0.0;
    double crudeMethanolKg = 0.0;
    double share = 0.0;
    for (auto _ : state) {
        PublishedEngine<CMarvoltSimuEngine> engine;
        CSoakControls controls;
        build(*engine, controls);
        engine->DoInitialize();
        CSimuMaterial* methanol = engine->GetSimuMaterial(METHANOL);
        CLetDown crude(SeparatorLiquidLine(*engine), methanol);
        CPlantMaterialBalance balance(*engine);
        balance.Open();
        ticks.clear();
        for (int tick = 0; tick < kHour; ++tick) {
            const double start = ProcessSeconds();
            engine->DoSimulationOnce(1.0);
            controls.Step(*engine);
            ticks.push_back(ProcessSeconds() - start);
            crude.CountTick(1.0);
            balance.CountStep(1.0);
        }
        madeKg = MadeKg(balance, methanol);
        crudeMethanolKg = crude.MethanolKg();
        share = crude.Share();
    }
    std::ranges::sort(ticks);
    const auto at = [&](double fraction) {
        return 1e6 * ticks[static_cast<std::size_t>(fraction * static_cast<double>(ticks.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
    if (madeKg > 0.0) {
        state.counters["methanol_made_kg"] = madeKg;
        state.counters["crude_methanol_kg"] = crudeMethanolKg;
        state.counters["crude_methanol_mass_share"] = share;
    }
}

} // namespace

BENCHMARK_CAPTURE(SoakPlantTick, MethanolLoop, &BuildMethanolLoopPlant)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SoakPlantTick, ColumnReflux, &BuildColumnRefluxPlant)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SoakPlantTick, GasifierCoolant, &BuildGasifierCoolantPlant)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SoakPlantTick, ShiftConverter, &BuildShiftConverterPlant)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The whole tick of each plant a trainee builds (the engine soak's plants,
// tests/engine/models/SoakPlants.h) over an hour left to its control loops,
// as the trainee leaves it: the engine's step and then the loops', each tick
// timed on its own (processor time). Reported per plant: the median tick,
// the 99th percentile and the slowest (µs). The methanol loop reports too
// where the methanol its reactor made in the hour went, from the plant's
// material account (kg): what its separator let down from its liquid outlet
// as crude and methanol's share of that liquid's mass, what the separator,
// the flash tank and the reactor hold at the hour's end, what the plant's
// sinks drew (the purge and the flash tank's outlets) and what the account
// leaves unexplained.

#include "bench/ProcessSeconds.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuStream.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakPlants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr int kHour = 3600;

using PlantBuild = void (*)(CMarvoltSimuEngine&, CSoakControls&);

// Moles of the component as kg.
double Kg(double moles, const CSimuMaterial& component)
{
    return moles * component.GetMolecularWeight() / 1000.0;
}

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
            const double kg = Kg(amount, *material);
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

// The component's account in the plant's material balance.
CPlantMaterialBalance::Account AccountOf(const CPlantMaterialBalance& balance, CSimuMaterial* component)
{
    for (const CPlantMaterialBalance::Account& account : balance.Accounts())
        if (account.material == component)
            return account;
    return {component};
}

// What the plant's holders of that kind hold of the component (kg).
template <class Holder>
double HeldKg(CMarvoltSimuEngine& engine, CSimuMaterial* component)
{
    MaterialSet held;
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (dynamic_cast<Holder*>(device))
            dynamic_cast<CSimuMaterialHoldup&>(*device).AddHeldMoles(held);
    const auto found = held.find(component);
    return found == held.end() ? 0.0 : Kg(found->second, *component);
}

void SoakPlantTick(benchmark::State& state, PlantBuild build)
{
    std::vector<double> ticks;
    // Where the methanol went (kg), by counter name.
    std::vector<std::pair<const char*, double>> methanolCounters;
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
        methanolCounters.clear();
        const CPlantMaterialBalance::Account account = AccountOf(balance, methanol);
        if (account.converted < 0.0)
            methanolCounters = {
                {"methanol_made_kg", Kg(-account.converted, *methanol)},
                {"crude_methanol_kg", crude.MethanolKg()},
                {"crude_methanol_mass_share", crude.Share()},
                {"methanol_in_separator_kg", HeldKg<CSimuSeparator>(*engine, methanol)},
                {"methanol_in_flash_tank_kg", HeldKg<CSimuFlashTank>(*engine, methanol)},
                {"methanol_in_reactor_kg", HeldKg<CSimuReactorOfMeOH>(*engine, methanol)},
                {"methanol_drawn_kg", Kg(account.drawn, *methanol)},
                {"methanol_unaccounted_kg", Kg(account.Imbalance(), *methanol)},
            };
    }
    std::ranges::sort(ticks);
    const auto at = [&](double fraction) {
        return 1e6 * ticks[static_cast<std::size_t>(fraction * static_cast<double>(ticks.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
    for (const auto& [name, value] : methanolCounters)
        state.counters[name] = value;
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

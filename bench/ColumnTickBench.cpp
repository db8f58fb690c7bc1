// The step of an absorption tower per tick at 10 to 200 trays in one
// section and at its default of 85, with gas and solvent flowing: CO2 and N2
// into the bottom pool, methanol onto the top tray, the top gas and the
// bottom liquid to sinks. The plant settles long enough for the solvent to
// wet every tray before the tower's own step is timed; the counter
// "per_tray" is the time of one step divided by the trays.

#include "bench/EquipmentBenchPlant.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/models/columns/SimuAbsorptionTower.h"

#include <optional>
#include <vector>

namespace {

// Answers the tower's settings dialog with the tray counts; nothing else is
// asked in a benchmark.
class CTrayCountDialogs : public CSimuEngineDialogs {
public:
    explicit CTrayCountDialogs(SectionTrayCounts counts) : m_counts(std::move(counts)) { Install(this); }
    ~CTrayCountDialogs() override { Install(nullptr); }

    std::optional<DWORD> SelectDataItem(DataItemPickMode, bool, std::vector<CBaseSimuObject*>) override
    {
        return std::nullopt;
    }
    std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*>) override { return std::nullopt; }
    void EditProperties(CBaseSimuObject&, CSimuMixPhaseMaterialHolder*) override {}
    void ConfigureIndicator(CSimuIndicator&) override {}

protected:
    std::optional<CSimuDeviceSettings> ShowDeviceSettings(CSimuConnDevice&,
                                                          const CSimuDeviceSettings& settings) override
    {
        CSimuDeviceSettings edited = settings;
        edited.sectionTrayCounts = m_counts;
        return edited;
    }

private:
    SectionTrayCounts m_counts;
};

void BM_AbsorptionTowerStep(benchmark::State& state)
{
    const int trays = static_cast<int>(state.range(0));
    CEquipmentBenchPlant plant;
    auto* tower = static_cast<CSimuAbsorptionTower*>(plant.AddDevice(SIMUOBJECT_ABSORPTION_TOWER));
    {
        CTrayCountDialogs dialogs({trays});
        tower->DoParameterConfigure();
    }
    // The default points: solvent in, gas in, top gas out, bottom liquid out.
    plant.Pipe(plant.AddSource(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, 10, 0.3}, {MATERIAL_PHASE_GAS, 12, 0.7}})
                   ->GetConnPointByIndex(0),
               tower->GetConnPointByIndex(1));
    plant.ThroughValve(plant.AddSource(3.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, 1, 1.0}})->GetConnPointByIndex(0),
                       tower->GetConnPointByIndex(0), 0.2);
    plant.Pipe(tower->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    plant.ThroughValve(tower->GetConnPointByIndex(3), plant.AddSink(1.25e5)->GetConnPointByIndex(0), 10.0);
    plant.MeasureSteps(state, *tower, trays + 60);
    state.counters["per_tray"] =
        benchmark::Counter(static_cast<double>(trays), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

BENCHMARK(BM_AbsorptionTowerStep)->Arg(10)->Arg(20)->Arg(50)->Arg(85)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

// The step of a tray column per tick as its trays grow; the counter
// "per_tray" is the time of one step divided by the trays.
// - The absorption tower at 10 to 200 trays in one section and at its
//   default of 85, with gas and solvent flowing: CO2 and N2 into the bottom
//   pool, methanol onto the top tray, the top gas and the bottom liquid to
//   sinks. The plant settles long enough for the solvent to wet every tray.
// - The rotating-disc extraction column at 10 to 100 trays: water with
//   acrylic acid onto the top, diesel into the bottom, the acid going with
//   the diesel by the column's own constants; the raffinate over the top
//   (the level stands at 90 %) and the extract through a valve to sinks.
//   Every timed step sees its tick's line flows (recomputed untimed).
// - The distillation column DISC001 at 15 to 120 trays, boiling: methanol
//   and water (an ideal pair by the column's own coefficients) onto the
//   middle tray, a methanol-rich reflux onto the top tray, a steam-heated
//   reboiler on pool 1, the top gas and the bottom liquid to sinks. The
//   plant settles until vapour rises through every tray.

#include "bench/EquipmentBenchPlant.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuProperty.h"
#include "engine/models/columns/SimuAbsorptionTower.h"
#include "engine/models/columns/SimuDISC001.h"
#include "engine/models/columns/SimuExtractColumnB.h"
#include "engine/thermo/ThermoLookup.h"

#include <functional>

#include <optional>
#include <vector>

namespace {

// Answers the column's settings dialog with the edit, and its property
// editor with the property edit; nothing else is asked in a benchmark.
class CColumnSettingsDialogs : public CSimuEngineDialogs {
public:
    using Edit = std::function<void(CSimuDeviceSettings&)>;
    using PropertyEdit = std::function<void()>;
    explicit CColumnSettingsDialogs(Edit edit, PropertyEdit properties = {})
        : m_edit(std::move(edit)), m_properties(std::move(properties))
    {
        Install(this);
    }
    ~CColumnSettingsDialogs() override { Install(nullptr); }

    std::optional<DWORD> SelectDataItem(DataItemPickMode, bool, std::vector<CBaseSimuObject*>) override
    {
        return std::nullopt;
    }
    std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*>) override { return std::nullopt; }
    void EditProperties(CBaseSimuObject&, CSimuMixPhaseMaterialHolder*) override
    {
        if (m_properties)
            m_properties();
    }
    void ConfigureIndicator(CSimuIndicator&) override {}

protected:
    std::optional<CSimuDeviceSettings> ShowDeviceSettings(CSimuConnDevice&,
                                                          const CSimuDeviceSettings& settings) override
    {
        CSimuDeviceSettings edited = settings;
        m_edit(edited);
        return edited;
    }

private:
    Edit m_edit;
    PropertyEdit m_properties;
};

void ReportPerTray(benchmark::State& state, int trays)
{
    state.counters["per_tray"] =
        benchmark::Counter(static_cast<double>(trays), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_AbsorptionTowerStep(benchmark::State& state)
{
    const int trays = static_cast<int>(state.range(0));
    CEquipmentBenchPlant plant;
    auto* tower = static_cast<CSimuAbsorptionTower*>(plant.AddDevice(SIMUOBJECT_ABSORPTION_TOWER));
    {
        CColumnSettingsDialogs dialogs([trays](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = {trays}; });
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
    ReportPerTray(state, trays);
}

BENCHMARK(BM_AbsorptionTowerStep)->Arg(10)->Arg(20)->Arg(50)->Arg(85)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DISC001Step(benchmark::State& state)
{
    const int trays = static_cast<int>(state.range(0));
    CEquipmentBenchPlant plant;
    auto* column = static_cast<CSimuDISC001*>(plant.AddDevice(SIMUOBJECT_DISC001));
    // The default points: 0 tray 6, 1 bottom out, 2 tray 8, 3 tray 15, 4 top
    // out, 5 and 6 the reboiler's return and feed.
    {
        CColumnSettingsDialogs dialogs([&](CSimuDeviceSettings& settings) {
            settings.sectionTrayCounts = {trays};
            settings.connPointLocations[column->GetConnPointByIndex(0)] = {1, 0};
            settings.connPointLocations[column->GetConnPointByIndex(2)] = {trays / 2, 0};
            settings.connPointLocations[column->GetConnPointByIndex(3)] = {trays, 0};
            const EquilPFacs methanol{7.19736, 1574.99, -34.29, -50.0, 250.0};
            const EquilPFacs water{7.19621, 1730.63, -39.724, -50.0, 250.0};
            for (auto [id, law] : {std::pair{1u, methanol}, std::pair{3u, water}}) {
                settings.activity[LookupSimuMaterial(id)] = {{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
                settings.equilPFac[LookupSimuMaterial(id)] = law;
            }
        });
        column->DoParameterConfigure();
    }
    // A slim column standing 1 m above its reboiler, which it feeds.
    for (CSimuProperty* property : column->GetPropertySet()) {
        if (property->GetName() == "塔半径")
            property->SetData(0.3);
        else if (property->GetName() == "塔釜高度")
            property->SetData(2.0);
        else if (property->GetName() == "离地高度")
            property->SetData(1.0);
    }
    column->DoConfigure();
    plant.ThroughValve(plant.AddSource(2.0e5, 70.0, {{MATERIAL_PHASE_LIQUID, 1, 0.3}, {MATERIAL_PHASE_LIQUID, 3, 0.7}})
                           ->GetConnPointByIndex(0),
                       column->GetConnPointByIndex(2), 0.01);
    plant.ThroughValve(plant.AddSource(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, 1, 0.9}, {MATERIAL_PHASE_LIQUID, 3, 0.1}})
                           ->GetConnPointByIndex(0),
                       column->GetConnPointByIndex(3), 0.004);
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(column->GetConnPointByIndex(6), reboiler->GetConnPointByIndex(0));
    plant.Pipe(reboiler->GetConnPointByIndex(1), column->GetConnPointByIndex(5));
    plant.ThroughValve(plant.AddSource(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, 3, 1.0}})->GetConnPointByIndex(0),
                       reboiler->GetConnPointByIndex(2), 1.0);
    plant.Pipe(reboiler->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0));
    plant.ThroughValve(column->GetConnPointByIndex(4), plant.AddSink(101325.0)->GetConnPointByIndex(0), 50.0);
    plant.ThroughValve(column->GetConnPointByIndex(1), plant.AddSink(1.45e5)->GetConnPointByIndex(0), 0.05);
    plant.MeasureSteps(state, *column, 400 + 4 * trays);
    if (column->GetBoilUp() <= 0.0)
        state.SkipWithError("the column does not boil");
    ReportPerTray(state, trays);
}

BENCHMARK(BM_DISC001Step)->Arg(15)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_ExtractColumnStep(benchmark::State& state)
{
    const int trays = static_cast<int>(state.range(0));
    CEquipmentBenchPlant plant;
    auto* column = static_cast<CSimuExtractColumnB*>(plant.AddDevice(SIMUOBJECT_EXTRACT_COLUMN_B));
    {
        CColumnSettingsDialogs dialogs(
            [](CSimuDeviceSettings& settings) {
                settings.initialLiquid.phases[MATERIAL_PHASE_LIQUID].composition[LookupSimuMaterial(3)] = 1.0;
                settings.initialLiquid.phases[MATERIAL_PHASE_LIQUID].share = 1.0;
                settings.initialLiquid.level = 80.0;
                settings.phaseEquilFac[LookupSimuMaterial(3)] = {1.0, 50.0};
                settings.phaseEquilFac[LookupSimuMaterial(2)] = {4.0, 1.0};
                settings.phaseEquilFac[LookupSimuMaterial(18)] = {50.0, 1.0};
            },
            [&] {
                for (CSimuProperty* property : column->GetPropertySet()) {
                    if (property->GetName() == "塔板数")
                        property->SetData(trays);
                }
            });
        column->DoParameterConfigure();
        column->DoConfigure();
    }
    // The default points: heavy feed, light feed, top and bottom discharges.
    plant.ThroughValve(plant.AddSource(2.5e5, 20.0, {{MATERIAL_PHASE_LIQUID, 3, 0.9}, {MATERIAL_PHASE_LIQUID, 2, 0.1}})
                           ->GetConnPointByIndex(0),
                       column->GetConnPointByIndex(0), 1.0);
    plant.ThroughValve(plant.AddSource(3.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, 18, 1.0}})->GetConnPointByIndex(0),
                       column->GetConnPointByIndex(1), 10.0);
    plant.ThroughValve(column->GetConnPointByIndex(2), plant.AddSink(101325.0)->GetConnPointByIndex(0), 50.0);
    plant.ThroughValve(column->GetConnPointByIndex(3), plant.AddSink(101325.0)->GetConnPointByIndex(0), 3.0);
    plant.MeasureRunningSteps(state, *column, 600);
    if (column->GetState().raffinateMoles <= 0.0)
        state.SkipWithError("the column holds no raffinate");
    ReportPerTray(state, trays);
}

BENCHMARK(BM_ExtractColumnStep)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

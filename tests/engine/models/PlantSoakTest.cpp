// A whole plant of the engine's models run for an hour of ticks with an
// operator turning valves at random every tick and one valve stuck for a
// while: every property stays a finite number, every component's material
// account closes, and a run saved and reopened half way ends where the
// uninterrupted run ends. The workbench's soak runs the reference exercise
// with every module; this one is the engine's alone, small enough for the
// checked build.

#include "engine/core/SimuEngine.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuReactor.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuReaction.h"
#include "processdata/ProcessDataItem.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/EnginePlantBuilder.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr UINT kMethanolSynthesis = 9;
constexpr int kTicks = 3600;
constexpr DWORD kTopLevel = 0xFFFFFFFF;

CSimuConnPoint* Port(CSimuConnDevice* device, std::size_t n)
{
    return device->GetConnPointByIndex(n);
}

// 2 methanol --> dimethyl ether + water, first order in methanol.
CSimuReaction Dehydration(CMarvoltSimuEngine& engine)
{
    constexpr double kEa = 4.0e4;
    CSimuReaction reaction(100);
    reaction.AddReactant(engine.GetSimuMaterial(METHANOL), 2);
    reaction.AddProduct(engine.GetSimuMaterial(DIMETHYL_ETHER), 1);
    reaction.AddProduct(engine.GetSimuMaterial(WATER), 1);
    reaction.SetKeyMaterial(engine.GetSimuMaterial(METHANOL), 2);
    reaction.SetForwardKinetics(kEa, 0.01 * std::exp(kEa / (8.314 * 293.15)));
    reaction.SetReactionHeat(-2.3e4);
    return reaction;
}

// Water and methanol pumped into a feed tank, heated by steam in one
// exchanger and cooled by water in another, flashed in a drum whose liquid
// reacts in a stirred reactor; synthesis gas to methanol in a cooled
// reactor; an absorption tower washing carbon dioxide out of nitrogen with
// methanol; a distillation column with its steam reboiler and its condenser
// splitting water and methanol.
void BuildPlant(CMarvoltSimuEngine& engine)
{
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CEnginePlantBuilder plant(engine);
    const auto sink = [&](double pressure) { return Port(plant.AddSink(pressure), 0); };
    const auto steam = [&] { return Port(plant.AddSource(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}}), 0); };

    auto* pump = static_cast<CSimuPump*>(plant.AddDevice(SIMUOBJECT_PUMP));
    pump->SetHead(10.0);
    pump->SetRunning(true);
    plant.Pipe(Port(plant.AddSource(2.5e5, 40.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.6},
                                                 {MATERIAL_PHASE_LIQUID, METHANOL, 0.4}}),
                    0),
               Port(pump, 0));
    CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    plant.ThroughValve(Port(pump, 1), Port(tank, 0), 30.0);
    CSimuConnDevice* exchanger = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER);
    plant.ThroughValve(Port(tank, 1), Port(exchanger, 0), 20.0);
    plant.ThroughValve(steam(), Port(exchanger, 2), 5.0);
    plant.Pipe(Port(exchanger, 3), sink(101325.0));
    CSimuConnDevice* cooler = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER_D);
    plant.Pipe(Port(exchanger, 1), Port(cooler, 0));
    plant.ThroughValve(Port(plant.AddSource(3e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0), Port(cooler, 2),
                       10.0);
    plant.Pipe(Port(cooler, 3), sink(101325.0));
    CSimuConnDevice* drum = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
    plant.Pipe(Port(cooler, 1), Port(drum, 0));
    plant.ThroughValve(Port(drum, 1), sink(101325.0), 20.0);
    auto* reactor = static_cast<CSimuReactor*>(plant.AddDevice(SIMUOBJECT_REACTOR));
    reactor->AddReaction(Dehydration(engine));
    reactor->RebuildSpeciesMap();
    plant.ThroughValve(Port(drum, 2), Port(reactor, 0), 20.0);
    plant.ThroughValve(Port(reactor, 1), sink(101325.0), 20.0);

    // Synthesis gas to methanol on the copper catalyst, cooled by water.
    auto* synthesis = static_cast<CSimuReactorOfMeOH*>(plant.AddDevice(SIMUOBJECT_REACTOR_OF_MEOH));
    CSimuReaction methanol(*engine.GetEquationBank()->GetReactionByID(kMethanolSynthesis));
    methanol.SetForwardKinetics(2.0e4, 50.0);
    methanol.SetReactionHeat(9.0e4);
    synthesis->AddReaction(methanol);
    synthesis->RebuildSpeciesMap();
    plant.ThroughValve(Port(plant.AddSource(5.0e5, 220.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.6},
                                                         {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3},
                                                         {MATERIAL_PHASE_GAS, NITROGEN, 0.1}}),
                            0),
                       Port(synthesis, 0), 20.0);
    plant.ThroughValve(Port(synthesis, 1), sink(101325.0), 20.0);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                       Port(synthesis, 2), 30.0);
    plant.Pipe(Port(synthesis, 3), sink(101325.0));

    // Solvent in, gas in, top gas out, bottom liquid out.
    CSimuConnDevice* tower = plant.AddDevice(SIMUOBJECT_ABSORPTION_TOWER);
    plant.ThroughValve(Port(plant.AddSource(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3},
                                                         {MATERIAL_PHASE_GAS, NITROGEN, 0.7}}),
                            0),
                       Port(tower, 1), 50.0);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}), 0),
                       Port(tower, 0), 0.2);
    plant.ThroughValve(Port(tower, 2), sink(101325.0), 50.0);
    plant.ThroughValve(Port(tower, 3), sink(1.25e5), 10.0);

    // Tray 8 fed, tray 15 refluxed, top and bottom drawn, the reboiler on
    // the pool's feed and return points.
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    plant.ThroughValve(Port(plant.AddSource(2.0e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.7}}),
                            0),
                       Port(column, 2), 0.01);
    plant.ThroughValve(Port(plant.AddSource(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9},
                                                         {MATERIAL_PHASE_LIQUID, WATER, 0.1}}),
                            0),
                       Port(column, 3), 0.004);
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(Port(column, 6), Port(reboiler, 0));
    plant.Pipe(Port(reboiler, 1), Port(column, 5));
    plant.ThroughValve(steam(), Port(reboiler, 2), 1.0);
    plant.Pipe(Port(reboiler, 3), sink(101325.0));
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_WITH_LEVEL);
    plant.Pipe(Port(column, 4), Port(condenser, 0));
    plant.ThroughValve(Port(condenser, 1), sink(101325.0), 20.0);
    plant.ThroughValve(Port(plant.AddSource(3.0e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                       Port(condenser, 2), 50.0);
    plant.Pipe(Port(condenser, 3), sink(101325.0));
    plant.ThroughValve(Port(column, 1), sink(1.45e5), 0.05);
}

std::vector<CSimuValve*> ValvesOf(CMarvoltSimuEngine& engine)
{
    std::vector<CSimuValve*> valves;
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (auto* valve = dynamic_cast<CSimuValve*>(device))
            valves.push_back(valve);
    std::sort(valves.begin(), valves.end(), [](auto* a, auto* b) { return a->GetID() < b->GetID(); });
    return valves;
}

// Seeded operator actions: each tick one valve to a random opening, every
// 50th tick a pump switched; one valve stuck from tick 900 to tick 1500.
class CSoakOperator {
public:
    explicit CSoakOperator(unsigned seed) : m_random(seed) {}

    void Act(CMarvoltSimuEngine& engine, int tick)
    {
        const std::vector<CSimuValve*> valves = ValvesOf(engine);
        std::uniform_int_distribution<std::size_t> pick(0, valves.size() - 1);
        std::uniform_real_distribution<double> opening(0.0, 100.0);
        CSimuValve* valve = valves[pick(m_random)];
        valve->SetOpening(opening(m_random));
        if (tick % 50 == 49)
            for (CSimuConnDevice* device : engine.GetSimuDeviceList())
                if (auto* pump = dynamic_cast<CSimuPump*>(device))
                    pump->SetRunning(!pump->IsRunning());
        if (tick == 900)
            engine.SetFaultByIDandIndex(valves.front()->GetID(), kTopLevel, CSimuValve::Stuck);
        if (tick == 1500)
            engine.ClearFaultState();
    }

private:
    std::mt19937 m_random;
};

// Every property of every device, stream, indicator and switch.
void ExpectEveryPropertyFinite(CMarvoltSimuEngine& engine, int tick)
{
    std::vector<CProcessDataItem*> measured;
    std::vector<CProcessDataItem*> operated;
    engine.GetProcessDataItems(measured, operated);
    for (const auto* items : {&measured, &operated})
        for (CProcessDataItem* item : *items)
            ASSERT_TRUE(std::isfinite(item->GetData()))
                << item->GetCaption().GetString() << " (" << item->GetID() << ") at tick " << tick;
}

std::vector<BYTE> Saved(CMarvoltSimuEngine& engine)
{
    return StoreBytes([&](CArchive& ar) { engine.Serialize(ar); });
}

class PlantSoakTest : public ::testing::Test {
protected:
    // Runs ticks [from, to) with the operator's actions before each.
    static void Run(CMarvoltSimuEngine& engine, CSoakOperator& soakOperator, int from, int to)
    {
        for (int tick = from; tick < to; ++tick) {
            soakOperator.Act(engine, tick);
            engine.DoSimulationOnce(1.0);
        }
    }
};

TEST_F(PlantSoakTest, AnHourOfRandomOperationKeepsEveryValueFiniteAndEveryComponentBalanced)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    BuildPlant(*engine);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    CSoakOperator soakOperator(20261215);
    for (int tick = 0; tick < kTicks; ++tick) {
        Run(*engine, soakOperator, tick, tick + 1);
        balance.CountStep(1.0);
        ExpectEveryPropertyFinite(*engine, tick);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        if (HasFatalFailure())
            return;
    }
    double fed = 0.0;
    double converted = 0.0;
    for (const CPlantMaterialBalance::Account& account : balance.Accounts()) {
        fed += account.fed;
        converted += std::abs(account.converted);
    }
    EXPECT_GT(fed, 0.0);
    EXPECT_GT(converted, 0.0);
}

TEST_F(PlantSoakTest, ARunSavedAndReopenedHalfWayEndsWhereTheUninterruptedRunEnds)
{
    std::vector<BYTE> uninterrupted;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        BuildPlant(*engine);
        ASSERT_TRUE(engine->DoInitialize());
        CSoakOperator soakOperator(7);
        Run(*engine, soakOperator, 0, kTicks);
        uninterrupted = Saved(*engine);
    }
    CSoakOperator soakOperator(7);
    std::vector<BYTE> halfWay;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        BuildPlant(*engine);
        ASSERT_TRUE(engine->DoInitialize());
        Run(*engine, soakOperator, 0, kTicks / 2);
        halfWay = Saved(*engine);
    }
    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(halfWay, [&](CArchive& ar) { reopened->Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    Run(*reopened, soakOperator, kTicks / 2, kTicks);
    EXPECT_TRUE(Saved(*reopened) == uninterrupted);
}

} // namespace

// A valve at 0 passes nothing, whatever pushes at it. On a line whose flow
// its ends' pressures drive, shutting the valve leaves only the damping's
// die-away (each tick two thirds of the last, then nothing), whether a
// pump's head stands across the valve or the line brings a pump's minimum
// flow back round to its suction; a line a device drives itself (a boil-up,
// a flash section's gas or liquid, a condenser's draw-off, a tank's steam
// coil) carries nothing from the tick its valve shuts. What the device
// could not send stays where it came from: every component's account of
// the plant closes every tick.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/core/StreamDirection.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/ShutLineFlows.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Ticks the plant runs with the valve open (the reboilers boil within
// them), then with it shut.
constexpr int kOpenTicks = 900;
constexpr int kShutTicks = 60;
// Within this many ticks of shutting, the damping has let any flow die.
constexpr int kDieAwayTicks = 40;

// Who sets the flow on the line through the watched valve.
enum class Driven { ByPressure, ByDevice };

struct ShutValveCase {
    const char* name;
    Driven driven;
    // Builds the plant; answers the valve that is shut.
    CSimuValve* (*build)(CSoakPlantBuilder&);
};

void PrintTo(const ShutValveCase& shut, std::ostream* out)
{
    *out << shut.name;
}

CSimuConnPoint* WaterPoint(CSoakPlantBuilder& plant, double pressure, double temperature)
{
    return Port(plant.AddSource(pressure, temperature, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
}

CSimuConnPoint* MethanolWaterPoint(CSoakPlantBuilder& plant, double temperature)
{
    return Port(plant.AddSource(2.5e5, temperature,
                                {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}}),
                0);
}

// Through a valve at that opening to the atmosphere.
CSimuValve* Drain(CSoakPlantBuilder& plant, CSimuConnPoint* from, double opening)
{
    return plant.ThroughValve(from, SinkPoint(plant, kSinkPressure), opening, kHandValveKv);
}

// Water fed through a running pump and the watched valve to the atmosphere.
CSimuValve* PumpDischarge(CSoakPlantBuilder& plant)
{
    CSimuPump* pump = RunningPump(plant);
    plant.Pipe(WaterPoint(plant, 2e5, 25.0), Port(pump, 0));
    return plant.ThroughValve(Port(pump, 1), SinkPoint(plant, kSinkPressure), 0.5);
}

// Water fed through a suction tee to a running pump, whose discharge tee
// sends most of it away and its minimum flow, through the watched valve,
// back into the suction tee: a loop of forks with a pump's head in it.
CSimuValve* MinimumFlowBackToSuction(CSoakPlantBuilder& plant)
{
    CSimuConnDevice* suction = plant.AddDevice(SIMUOBJECT_TRIPLET);
    Port(suction, 2)->SetStreamDirection(kStreamDirectionInlet);
    plant.Pipe(WaterPoint(plant, 2e5, 25.0), Port(suction, 0));
    CSimuPump* pump = RunningPump(plant);
    plant.Pipe(Port(suction, 1), Port(pump, 0));
    CSimuConnDevice* discharge = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(pump, 1), Port(discharge, 0));
    plant.ThroughValve(Port(discharge, 1), SinkPoint(plant, kSinkPressure), 0.3);
    return plant.ThroughValve(Port(discharge, 2), Port(suction, 2), 0.3);
}

// Methanol water boiled on steam in the reboiler with water, its vapour
// through the watched valve.
CSimuValve* ReboilerWithWaterVapour(CSoakPlantBuilder& plant)
{
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER_WITH_WATER);
    plant.ThroughValve(MethanolWaterPoint(plant, 60.0), Port(reboiler, 0), 0.05, kHandValveKv);
    Drain(plant, Port(reboiler, 2), 0.02);
    plant.ThroughValve(SteamPoint(plant), Port(reboiler, 3), 0.2, kHandValveKv);
    plant.Pipe(Port(reboiler, 4), SinkPoint(plant, kSinkPressure));
    return Drain(plant, Port(reboiler, 1), 0.2);
}

// A distillation column whose reboiler's boil-up goes back through the
// watched valve.
CSimuValve* ColumnReboilerBoilUp(CSoakPlantBuilder& plant)
{
    CSimuConnDevice* column = plant.AddDevice(SIMUOBJECT_DISC001);
    plant.ThroughValve(MethanolWaterPoint(plant, 70.0), Port(column, 2), 0.2, kHandValveKv);
    Drain(plant, Port(column, 1), 0.05);
    Drain(plant, Port(column, 4), 0.2);
    CSimuConnDevice* reboiler = plant.AddDevice(SIMUOBJECT_REBOILER);
    plant.Pipe(Port(column, 6), Port(reboiler, 0));
    plant.ThroughValve(SteamPoint(plant), Port(reboiler, 2), 0.2, kHandValveKv);
    plant.Pipe(Port(reboiler, 3), SinkPoint(plant, kSinkPressure));
    return plant.ThroughValve(Port(reboiler, 1), Port(column, 5), 1.0, kHandValveKv);
}

// A tower fed at its first point from that feed, its flash section's
// outlet at `watched` through the watched valve, every other inlet fed
// water and every other outlet drained.
CSimuValve* TowerFlashSection(CSoakPlantBuilder& plant, SIMUOBJECT_TYPE type, CSimuConnPoint* feed,
                              std::size_t watched)
{
    CSimuConnDevice* tower = plant.AddDevice(type);
    plant.ThroughValve(feed, Port(tower, 0), 0.2);
    CSimuValve* valve = nullptr;
    for (std::size_t n = 1; n < tower->GetConnPointsCount(); ++n) {
        if (n == watched)
            valve = Drain(plant, Port(tower, n), 0.2);
        else if (Port(tower, n)->GetStreamDirection() == kStreamDirectionInlet)
            plant.ThroughValve(WaterPoint(plant, 3e5, 30.0), Port(tower, n), 0.05);
        else
            Drain(plant, Port(tower, n), 0.1);
    }
    return valve;
}

// Nitrogen into the flash section, its gas out at the top.
CSimuValve* FlashTowerTop(CSoakPlantBuilder& plant)
{
    CSimuConnPoint* nitrogen = Port(plant.AddSource(2.5e5, 60.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}), 0);
    return TowerFlashSection(plant, SIMUOBJECT_FLASH_TOWER, nitrogen, 1);
}

// Methanol water into the flash section, its liquid out at the bottom.
CSimuValve* DesorptionTowerFlashBottom(CSoakPlantBuilder& plant)
{
    return TowerFlashSection(plant, SIMUOBJECT_ANALYTICAL_TOWER, MethanolWaterPoint(plant, 60.0), 4);
}

// Steam condensed on cooling water in condenser B, its draw-off through the
// watched valve.
CSimuValve* CondenserBDrawOff(CSoakPlantBuilder& plant)
{
    CSimuConnDevice* condenser = plant.AddDevice(SIMUOBJECT_CONDENSER_B);
    plant.ThroughValve(SteamPoint(plant), Port(condenser, 0), 0.1, kHandValveKv);
    plant.ThroughValve(WaterPoint(plant, 3e5, 25.0), Port(condenser, 2), 0.3, kHandValveKv);
    plant.Pipe(Port(condenser, 3), SinkPoint(plant, kSinkPressure));
    return Drain(plant, Port(condenser, 1), 0.2);
}

// A storage tank heated by steam through its coil, the coil's outlet
// through the watched valve.
CSimuValve* MixTankCoil(CSoakPlantBuilder& plant)
{
    CSimuConnDevice* tank = AddMixTank(plant, CSimuMixTank::kStorageType);
    plant.ThroughValve(MethanolWaterPoint(plant, 30.0), Port(tank, 0), 0.2, kHandValveKv);
    Drain(plant, Port(tank, 1), 0.1);
    Drain(plant, Port(tank, 2), 0.1);
    plant.ThroughValve(SteamPoint(plant), Port(tank, 3), 0.05, kHandValveKv);
    return Drain(plant, Port(tank, 4), 0.2);
}

class ShutValveTest : public ::testing::TestWithParam<ShutValveCase> {};

TEST_P(ShutValveTest, AShutValvePassesNothingButTheDampedFlowDyingAway)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CSoakPlantBuilder plant(*engine);
    CSimuValve* valve = GetParam().build(plant);
    ASSERT_TRUE(engine->DoInitialize());
    CSimuStreamLine* line = valve->GetConnPointByIndex(0)->GetLinkStream()->GetOwner();
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    double carried = 0.0;
    for (int tick = 0; tick < kOpenTicks + kShutTicks; ++tick) {
        if (tick == kOpenTicks) {
            ASSERT_GT(carried, 0.0) << "the open valve passes nothing to shut off";
            valve->SetOpening(0.0);
        }
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        const double before = carried;
        carried = line->MoleFlow();
        if (tick < kOpenTicks)
            continue;
        const int shutFor = tick - kOpenTicks;
        SCOPED_TRACE("shut for " + std::to_string(shutFor) + " ticks, carrying " + std::to_string(before) +
                     " mol/s the tick before");
        if (GetParam().driven == Driven::ByDevice || shutFor >= kDieAwayTicks)
            ASSERT_EQ(carried, 0.0);
        else
            ASSERT_LE(carried, before * kDieAwayShare * (1.0 + 1e-9));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShutValveTest,
    ::testing::Values(ShutValveCase{"PumpDischarge", Driven::ByPressure, &PumpDischarge},
                      ShutValveCase{"MinimumFlowBackToSuction", Driven::ByPressure, &MinimumFlowBackToSuction},
                      ShutValveCase{"ReboilerWithWaterVapour", Driven::ByDevice, &ReboilerWithWaterVapour},
                      ShutValveCase{"ColumnReboilerBoilUp", Driven::ByDevice, &ColumnReboilerBoilUp},
                      ShutValveCase{"FlashTowerTop", Driven::ByDevice, &FlashTowerTop},
                      ShutValveCase{"DesorptionTowerFlashBottom", Driven::ByDevice, &DesorptionTowerFlashBottom},
                      ShutValveCase{"CondenserBDrawOff", Driven::ByDevice, &CondenserBDrawOff},
                      ShutValveCase{"MixTankCoil", Driven::ByDevice, &MixTankCoil}),
    [](const ::testing::TestParamInfo<ShutValveCase>& info) { return std::string(info.param.name); });

} // namespace

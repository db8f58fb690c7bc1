// A gas that cannot stay liquid, in the heat-transfer models: one rated by
// heat capacity gives what its other side takes, measured by the enthalpy
// both carry (a gas dissolved in a liquid has its gas law's enthalpy and
// that law's slope for heat capacity); the ammonia cooler never cools its
// process side below the ammonia boiling round it; and no condenser
// condenses a gas that cannot be liquid where its condensate forms.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuAmmoniaCooler.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/ModelGauntlet.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/engine/models/heattransfer/HeatPlant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = HeatPlant::Entries;

struct RatedExchanger {
    const char* name;
    SIMUOBJECT_TYPE type;
};

class HeatCapacityRatedExchangerTest
    : public ::testing::TestWithParam<std::tuple<RatedExchanger, std::pair<UINT, const char*>>> {};

// Water at 80 C carrying a fifth of a gas in its liquid through the tubes,
// cooling water through the shell, run until the lagged outlets settle:
// water's own heat capacity and enthalpy agree within half a percent, so
// what the tubes give and the shell takes do within one.
TEST_P(HeatCapacityRatedExchangerTest, WhatTheHotSideGivesTheColdSideTakes)
{
    const auto& [exchanger, gas] = GetParam();
    HeatPlant heat;
    CEnginePlantBuilder& plant = heat.Plant();
    CSimuConnDevice* device = plant.AddDevice(exchanger.type);
    for (CSimuProperty* property : device->GetPropertySet())
        if (property->GetName() == "换热面积")
            property->SetData(1e6);
    heat.Feed(Port(device, 0), 3e5, 80.0, {AsLiquid(WATER, 0.8), AsLiquid(gas.first, 0.2)}, 20.0);
    plant.ThroughValve(Port(device, 1), SinkPoint(plant, 101325.0), 20.0);
    heat.Feed(Port(device, 2), 3e5, 25.0, {AsLiquid(WATER, 1.0)}, 20.0);
    plant.Pipe(Port(device, 3), SinkPoint(plant, 101325.0));
    ASSERT_TRUE(heat.Engine().DoInitialize());
    for (int tick = 0; tick < 4000; ++tick)
        heat.Engine().DoSimulationOnce(1.0);
    const double given = EnthalpyFlow(Port(device, 0)) - EnthalpyFlow(Port(device, 1));
    const double taken = EnthalpyFlow(Port(device, 3)) - EnthalpyFlow(Port(device, 2));
    ASSERT_GT(given, 0.0);
    EXPECT_NEAR(taken / given, 1.0, 0.01) << "given " << given << " W, taken " << taken << " W";
}

INSTANTIATE_TEST_SUITE_P(
    EveryGasInTheLiquid, HeatCapacityRatedExchangerTest,
    ::testing::Combine(::testing::Values(RatedExchanger{"DoublePipe", SIMUOBJECT_HEAT_EXCHANGER},
                                         RatedExchanger{"ShellAndTube", SIMUOBJECT_HEAT_EXCHANGER_D}),
                       ::testing::Values(std::pair<UINT, const char*>{HYDROGEN, "H2"},
                                         std::pair<UINT, const char*>{CARBON_MONOXIDE, "CO"},
                                         std::pair<UINT, const char*>{METHANE, "CH4"},
                                         std::pair<UINT, const char*>{CARBON_DIOXIDE, "CO2"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).second;
    });

struct ProcessGas {
    const char* name;
    Entries contents;
};

class AmmoniaCoolerProcessTest : public ::testing::TestWithParam<ProcessGas> {};

// The process stream's valve closes after a run: while it still flows its
// outlet never falls below the ammonia's temperature (a stream whose heat
// capacity exceeds its enthalpy's slope, as ammonia's or methanol's vapour,
// rated by heat capacity alone left 20 K colder).
TEST_P(AmmoniaCoolerProcessTest, TheProcessSideIsNeverCooledBelowTheBoilingAmmonia)
{
    HeatPlant heat;
    CEnginePlantBuilder& plant = heat.Plant();
    auto* cooler = static_cast<CSimuAmmoniaCooler*>(plant.AddDevice(SIMUOBJECT_AMMONIA_COOLER));
    CSimuValve* process = heat.Feed(Port(cooler, 0), 3e5, 40.0, GetParam().contents, 20.0);
    plant.ThroughValve(Port(cooler, 1), SinkPoint(plant, 101325.0), 20.0);
    heat.Feed(Port(cooler, 2), 6e5, -30.0, {AsLiquid(AMMONIA, 1.0)}, 20.0);
    plant.ThroughValve(Port(cooler, 3), SinkPoint(plant, 101325.0), 1.0);
    plant.ThroughValve(Port(cooler, 4), SinkPoint(plant, 101325.0), 20.0);
    ASSERT_TRUE(heat.Engine().DoInitialize());
    for (int tick = 0; tick < 400; ++tick) {
        if (tick == 250)
            process->SetOpening(0.0);
        const double ammonia = cooler->GetState().temperature;
        heat.Engine().DoSimulationOnce(1.0);
        CSimuStream* out = Port(cooler, 1)->GetLinkStream();
        if (out->MoleFlow() > 0.0) {
            ASSERT_GE(out->Temperature(), std::min(ammonia, cooler->GetState().temperature) - 0.01)
                << "tick " << tick << ", flow " << out->MoleFlow();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProcessStream, AmmoniaCoolerProcessTest,
    ::testing::Values(ProcessGas{"AmmoniaVapour", {AsGas(NITROGEN, 0.5), AsGas(AMMONIA, 0.5)}},
                      ProcessGas{"MethanolVapour", {AsGas(NITROGEN, 0.2), AsGas(METHANOL, 0.8)}},
                      ProcessGas{"ShiftGasWithItsCondensate",
                                 {AsGas(HYDROGEN, 0.5), AsGas(CARBON_DIOXIDE, 0.2), AsLiquid(WATER, 0.2),
                                  AsLiquid(CARBON_MONOXIDE, 0.1)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Condenser {
    const char* name;
    SIMUOBJECT_TYPE type;
};

class CondenserOnASyngasTest : public ::testing::TestWithParam<Condenser> {};

// A methanol reactor's product at 5 bar through a condenser under its
// default settings into a flash tank: the condensate holds methanol and
// none of the gases (carbon dioxide condenses only above 64 bar at 25 C),
// and the flash tank behind it, where methanol evaporates into the gas that
// passes (by some 10 K), stays above freezing (with the gases condensed it
// fell to -49 C, and so stayed).
TEST_P(CondenserOnASyngasTest, CondensesOnlyWhatCanBeLiquidWhereItsCondensateForms)
{
    HeatPlant heat;
    CEnginePlantBuilder& plant = heat.Plant();
    CSimuConnDevice* condenser = plant.AddDevice(GetParam().type);
    heat.Feed(Port(condenser, 0), 5e5, 220.0,
              {AsGas(HYDROGEN, 0.5), AsGas(CARBON_MONOXIDE, 0.2), AsGas(CARBON_DIOXIDE, 0.1), AsGas(NITROGEN, 0.05),
               AsGas(METHANOL, 0.15)},
              20.0);
    heat.Feed(Port(condenser, 2), 3e5, 25.0, {AsLiquid(WATER, 1.0)}, 20.0);
    plant.Pipe(Port(condenser, 3), SinkPoint(plant, 101325.0));
    CSimuConnDevice* flash = plant.AddDevice(SIMUOBJECT_FLASH_TANK);
    plant.ThroughValve(Port(condenser, 1), Port(flash, 0), 20.0);
    plant.ThroughValve(Port(flash, 1), SinkPoint(plant, 101325.0), 20.0);
    plant.ThroughValve(Port(flash, 2), SinkPoint(plant, 101325.0), 20.0);
    ASSERT_TRUE(heat.Engine().DoInitialize());
    bool condensed = false;
    for (int tick = 0; tick < 200; ++tick) {
        heat.Engine().DoSimulationOnce(1.0);
        CSimuStream* condensate = Port(condenser, 1)->GetLinkStream();
        for (const auto& [component, fraction] : *condensate->GetPhaseComposition(MATERIAL_PHASE_LIQUID)) {
            condensed = condensed || fraction > 0.0;
            if (component->GetID() != METHANOL) {
                ASSERT_EQ(fraction, 0.0) << component->GetFormula().GetString() << " at tick " << tick;
            }
        }
        ASSERT_GE(flash->Temperature(nullptr), 0.0) << "tick " << tick;
    }
    EXPECT_TRUE(condensed);
}

INSTANTIATE_TEST_SUITE_P(EveryCondenser, CondenserOnASyngasTest,
                         ::testing::Values(Condenser{"CondenserB", SIMUOBJECT_CONDENSER_B},
                                           Condenser{"CondenserWithLevel", SIMUOBJECT_CONDENSER_WITH_LEVEL}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

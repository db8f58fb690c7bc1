// Every exchanger and condenser that passes both its sides through: once
// settled, the heat its hot side gives is the heat its cold side takes,
// each measured by the enthalpy its streams carry. Each row stands where a
// heat capacity other than its enthalpy's slope shows: water above 200 C
// (its heat-capacity law there 17 % above its enthalpy's slope), boiler
// feed water at 150 C (3 %), and a syngas whose condenser's rated duty
// exceeds what it can give before it stops cooling.

#include "engine/core/SimuProperty.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/heattransfer/HeatPlant.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A side's feed: its source's pressure (Pa), temperature (C) and contents,
// entering at one port and leaving at another.
struct PassingSide {
    std::size_t in;
    std::size_t out;
    double pressure;
    double temperature;
    HeatPlant::Entries contents;
};

struct BalancedExchanger {
    const char* name;
    SIMUOBJECT_TYPE type;
    // Areas (m2) set by property name, so that the exchange is a large part
    // of what either side can give.
    std::vector<std::pair<const char*, double>> areas;
    PassingSide hot;
    PassingSide cold;
};

void PrintTo(const BalancedExchanger& row, std::ostream* out)
{
    *out << row.name;
}

class ExchangerHeatBalanceTest : public ::testing::TestWithParam<BalancedExchanger> {};

const HeatPlant::Entries kWaterAlone = {AsLiquid(WATER, 1.0)};
const HeatPlant::Entries kPreheatedSyngas = {AsGas(HYDROGEN, 0.7), AsGas(CARBON_MONOXIDE, 0.2), AsGas(CARBON_DIOXIDE, 0.1)};
const HeatPlant::Entries kMethanolReactorProduct = {AsGas(HYDROGEN, 0.5), AsGas(CARBON_MONOXIDE, 0.2),
                                            AsGas(CARBON_DIOXIDE, 0.1), AsGas(NITROGEN, 0.05), AsGas(METHANOL, 0.15)};

TEST_P(ExchangerHeatBalanceTest, SettledTheHotSideGivesWhatTheColdSideTakes)
{
    const BalancedExchanger& row = GetParam();
    HeatPlant heat;
    CEnginePlantBuilder& plant = heat.Plant();
    CSimuConnDevice* device = plant.AddDevice(row.type);
    for (const auto& [name, area] : row.areas)
        for (CSimuProperty* property : device->GetPropertySet())
            if (property->GetName() == name)
                property->SetData(area);
    for (const PassingSide* side : {&row.hot, &row.cold}) {
        heat.Feed(Port(device, side->in), side->pressure, side->temperature, side->contents, 20.0);
        plant.ThroughValve(Port(device, side->out), SinkPoint(plant, 101325.0), 20.0);
    }
    ASSERT_TRUE(heat.Engine().DoInitialize());
    for (int tick = 0; tick < 2000; ++tick)
        heat.Engine().DoSimulationOnce(1.0);
    const double given = EnthalpyFlow(Port(device, row.hot.in)) - EnthalpyFlow(Port(device, row.hot.out));
    const double taken = EnthalpyFlow(Port(device, row.cold.out)) - EnthalpyFlow(Port(device, row.cold.in));
    ASSERT_GT(given, 0.0);
    // Within a part in a thousand: the six-port exchanger solves its
    // outlets' temperatures from their enthalpies to a hundredth of a
    // kelvin (2e-4 here); the others meet theirs within 1e-6.
    EXPECT_NEAR(taken / given, 1.0, 1e-3) << "given " << given << " W, taken " << taken << " W";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ExchangerHeatBalanceTest,
    ::testing::Values(
        // Hot water in the shell heating a syngas in the tubes, as a loop's
        // preheater.
        BalancedExchanger{"DoublePipe",
                          SIMUOBJECT_HEAT_EXCHANGER,
                          {{"换热面积", 50.0}},
                          {2, 3, 40e5, 240.0, kWaterAlone},
                          {0, 1, 40e5, 60.0, kPreheatedSyngas}},
        BalancedExchanger{"ShellAndTube",
                          SIMUOBJECT_HEAT_EXCHANGER_D,
                          {{"换热面积", 50.0}},
                          {2, 3, 40e5, 240.0, kWaterAlone},
                          {0, 1, 40e5, 60.0, kPreheatedSyngas}},
        // Hot water in the tubes heating a syngas in the upstream shell pass.
        BalancedExchanger{"SixPort",
                          SIMUOBJECT_HEAT_EXCHANGER_C,
                          {{"上游换热面积", 50.0}, {"下游换热面积", 50.0}},
                          {0, 1, 40e5, 240.0, kWaterAlone},
                          {2, 3, 40e5, 60.0, kPreheatedSyngas}},
        // A methanol reactor's product condensing on boiler feed water.
        BalancedExchanger{"PhaseChange",
                          SIMUOBJECT_HEAT_EXCHANGER_E,
                          {},
                          {2, 3, 5e5, 220.0, kMethanolReactorProduct},
                          {0, 1, 20e5, 150.0, kWaterAlone}},
        // The same product condensing on cooling water: the rated duty
        // exceeds what the product gives down to the water's temperature.
        BalancedExchanger{"CondenserB",
                          SIMUOBJECT_CONDENSER_B,
                          {},
                          {0, 1, 5e5, 220.0, kMethanolReactorProduct},
                          {2, 3, 3e5, 25.0, kWaterAlone}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A permanent gas (a component whose liquid law's range ends below 25 C)
// carried in a liquid above that range is a dissolved gas with its gas
// law's enthalpy, so that leaving the liquid it takes no heat from it; every
// other component goes on past its liquid range with its edge's heat
// capacity, and within its range every liquid law is its regression.

#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <initializer_list>
#include <utility>

namespace {

using DissolvedGasEnthalpyTest = BuiltInBankTest;

const CEnthalpyRegressionFunctor& LawOf(CSimuMaterial* material)
{
    return dynamic_cast<const CEnthalpyRegressionFunctor&>(*material->GetEnthalpyFunctor());
}

TEST_F(DissolvedGasEnthalpyTest, APermanentGasInALiquidHasItsGasEnthalpyAboveItsLiquidRange)
{
    for (UINT id : {HYDROGEN, NITROGEN, CARBON_MONOXIDE, OXYGEN}) {
        CSimuMaterial* gas = Material(id);
        const CEnthalpyRegressionFunctor& law = LawOf(gas);
        for (double t : {law.m_liquidTmax + 0.001, -20.0, 30.0, 250.0})
            EXPECT_DOUBLE_EQ(gas->GetEnthalpy(t, kStandardPressure, MATERIAL_PHASE_LIQUID),
                             gas->GetEnthalpy(t, kStandardPressure, MATERIAL_PHASE_GAS))
                << gas->GetFormula().GetString() << " at " << t;
        // At its range's edge the liquid's own regression still holds.
        const double edge = law.m_liquidTmax;
        EXPECT_DOUBLE_EQ(gas->GetEnthalpy(edge, kStandardPressure, MATERIAL_PHASE_LIQUID),
                         edge * (law.m_liquidA + law.m_liquidB * edge))
            << gas->GetFormula().GetString();
    }
}

TEST_F(DissolvedGasEnthalpyTest, OtherComponentsGoOnPastTheirLiquidRangeWithTheirEdgesHeatCapacity)
{
    for (UINT id : {CARBON_DIOXIDE, AMMONIA, WATER, METHANOL}) {
        CSimuMaterial* component = Material(id);
        const CEnthalpyRegressionFunctor& law = LawOf(component);
        const double edge = law.m_liquidTmax;
        const double slope = law.m_liquidA + 2.0 * law.m_liquidB * edge;
        const double past = edge + 30.0;
        EXPECT_NEAR(component->GetEnthalpy(past, kStandardPressure, MATERIAL_PHASE_LIQUID),
                    edge * (law.m_liquidA + law.m_liquidB * edge) + slope * 30.0, 1e-9)
            << component->GetFormula().GetString();
        EXPECT_NE(component->GetEnthalpy(past, kStandardPressure, MATERIAL_PHASE_LIQUID),
                  component->GetEnthalpy(past, kStandardPressure, MATERIAL_PHASE_GAS))
            << component->GetFormula().GetString();
    }
}

TEST(DissolvedGasLaw, AModellersComponentIsAPermanentGasByItsOwnLiquidRange)
{
    CEnthalpyRegressionFunctor law;
    law.m_gasTmin = -200.0;
    law.m_gasTmax = 500.0;
    for (const auto& [liquidTmax, permanent] : {std::pair{24.9, true}, std::pair{25.0, false}}) {
        law.m_liquidTmin = -100.0;
        law.m_liquidTmax = liquidTmax;
        EXPECT_EQ(law.IsPermanentGas(), permanent) << liquidTmax;
        EXPECT_EQ(law.Calculate(40.0, 0.0, MATERIAL_PHASE_LIQUID) == law.Calculate(40.0, 0.0, MATERIAL_PHASE_GAS), permanent) << liquidTmax;
    }
}

// Where the law jumps up at a permanent gas's liquid edge, every enthalpy
// the jump spans is that edge's temperature, found from any guess; on
// either side the law gives back its temperature. (Hydrogen's gas law lies
// below its liquid's at the edge: its law falls there and rises again
// within 60 K, every enthalpy of it a temperature of the law.)
TEST_F(DissolvedGasEnthalpyTest, EveryEnthalpyOfTheJumpAtTheLiquidEdgeIsTheEdgesTemperature)
{
    for (UINT id : {CARBON_MONOXIDE, NITROGEN, OXYGEN}) {
        CSimuMaterial* gas = Material(id);
        const double edge = LawOf(gas).m_liquidTmax;
        for (double share : {1.0, 0.2}) {
            MaterialSet liquid = Set({{METHANOL, 1.0 - share}});
            liquid[gas] = share;
            if (share == 1.0)
                liquid.erase(Material(METHANOL));
            const double below = GetMaterialSetLiquidEnthalpy(&liquid, edge);
            const double above = GetMaterialSetLiquidEnthalpy(&liquid, edge + 1e-9);
            ASSERT_GT(above - below, 1000.0 * share) << gas->GetFormula().GetString();
            for (double guess : {-250.0, edge - 20.0, 30.0, 600.0}) {
                for (double h : {below + 1.0, (below + above) / 2.0, below + 0.9 * (above - below)})
                    EXPECT_NEAR(CalLiquidTbyH(&liquid, h, guess), edge, 0.01)
                        << gas->GetFormula().GetString() << " share " << share << " guess " << guess << " h " << h;
                for (double t : {edge - 5.0, edge + 15.0, 30.0})
                    EXPECT_NEAR(CalLiquidTbyH(&liquid, GetMaterialSetLiquidEnthalpy(&liquid, t), guess), t, 0.01)
                        << gas->GetFormula().GetString() << " share " << share << " guess " << guess;
            }
        }
    }
}

} // namespace

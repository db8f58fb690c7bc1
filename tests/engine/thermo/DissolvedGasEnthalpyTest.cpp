// One rule decides whether a component can stay liquid: a gas at standard
// ambient conditions (its liquid law's range ends below 25 C, or its vapour
// pressure there is above 1 atm) cannot above its liquid law's range.
// Carried in a liquid there it is a dissolved gas with its gas law's
// enthalpy and that law's slope for heat capacity, so that leaving the
// liquid it takes no heat from it; every other component goes on past its
// liquid range with its edge's heat capacity, and within its range every
// liquid law is its regression.

#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/LiquidRange.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

using DissolvedGasEnthalpyTest = BuiltInBankTest;


CEnthalpyRegressionFunctor& LawOf(CSimuMaterial* material)
{
    return dynamic_cast<CEnthalpyRegressionFunctor&>(*material->GetEnthalpyFunctor());
}

double LiquidEnthalpy(CSimuMaterial* material, double t)
{
    return material->GetEnthalpy(t, kStandardPressure, MATERIAL_PHASE_LIQUID);
}

TEST_F(DissolvedGasEnthalpyTest, AGasAtAmbientInALiquidHasItsGasEnthalpyAndItsSlopeAboveItsLiquidRange)
{
    for (UINT id : {HYDROGEN, NITROGEN, CARBON_MONOXIDE, METHANE, OXYGEN, CARBON_DIOXIDE, AMMONIA}) {
        CSimuMaterial* gas = Material(id);
        const CEnthalpyRegressionFunctor& law = LawOf(gas);
        const char* formula = gas->GetFormula().GetString();
        EXPECT_TRUE(gas->IsGasAtStandardAmbient()) << formula;
        for (double t : {law.m_liquidTmax + 0.001, law.m_liquidTmax + 10.0, 60.0, 250.0}) {
            EXPECT_TRUE(gas->CannotStayLiquid(t)) << formula << " at " << t;
            EXPECT_DOUBLE_EQ(LiquidEnthalpy(gas, t), gas->GetEnthalpy(t, kStandardPressure, MATERIAL_PHASE_GAS))
                << formula << " at " << t;
            // The heat capacity is the slope of that enthalpy (where the gas
            // law holds: nitrogen's begins a kelvin above its liquid's end;
            // ammonia's falls above 70.8 C, where it gives none).
            if (t < law.m_gasTmin)
                continue;
            const double slope = (LiquidEnthalpy(gas, t + 1e-4) - LiquidEnthalpy(gas, t - 1e-4)) / 2e-4;
            EXPECT_NEAR(gas->GetCp(t, MATERIAL_PHASE_LIQUID), std::max(0.0, slope), 1e-5) << formula << " at " << t;
        }
        // At its range's edge the liquid's own regression still holds.
        const double edge = law.m_liquidTmax;
        EXPECT_FALSE(gas->CannotStayLiquid(edge)) << formula;
        EXPECT_DOUBLE_EQ(LiquidEnthalpy(gas, edge), edge * (law.m_liquidA + law.m_liquidB * edge)) << formula;
    }
}

TEST_F(DissolvedGasEnthalpyTest, ALiquidAtAmbientGoesOnPastItsLiquidRangeWithItsEdgesHeatCapacity)
{
    for (UINT id : {WATER, METHANOL, ACRYLIC_ACID, DIESEL}) {
        CSimuMaterial* component = Material(id);
        const CEnthalpyRegressionFunctor& law = LawOf(component);
        const char* formula = component->GetFormula().GetString();
        EXPECT_FALSE(component->IsGasAtStandardAmbient()) << formula;
        const double edge = law.m_liquidTmax;
        const double slope = law.m_liquidA + 2.0 * law.m_liquidB * edge;
        const double past = edge + 30.0;
        EXPECT_FALSE(component->CannotStayLiquid(past)) << formula;
        EXPECT_NEAR(LiquidEnthalpy(component, past), edge * (law.m_liquidA + law.m_liquidB * edge) + slope * 30.0,
                    1e-9)
            << formula;
        EXPECT_NE(LiquidEnthalpy(component, past), component->GetEnthalpy(past, kStandardPressure, MATERIAL_PHASE_GAS))
            << formula;
    }
}

// A modeller's own component by its own laws: its liquid range, and its
// vapour pressure at 25 C (10^A kPa with B = 0).
TEST(DissolvedGasRule, AModellersComponentIsAGasAtAmbientByItsLiquidRangeOrItsVapourPressure)
{
    for (const auto& [liquidTmax, a, gasAtAmbient] : {std::tuple{24.9, 1.0, true}, std::tuple{25.0, 1.0, false},
                                                       std::tuple{60.0, 2.0, false}, std::tuple{60.0, 2.1, true}}) {
        CSimuMaterial component;
        CEnthalpyRegressionFunctor& law = LawOf(&component);
        law.m_gasTmin = -200.0;
        law.m_gasTmax = 500.0;
        law.m_liquidTmin = -100.0;
        law.m_liquidTmax = liquidTmax;
        component.SetEquilPCoefficients(a, 0.0, 0.0, -100.0, 200.0);
        EXPECT_EQ(component.IsGasAtStandardAmbient(), gasAtAmbient) << liquidTmax << " " << a;
        EXPECT_EQ(component.CannotStayLiquid(liquidTmax + 1.0), gasAtAmbient) << liquidTmax << " " << a;
        EXPECT_EQ(LiquidEnthalpy(&component, 70.0) == component.GetEnthalpy(70.0, 0.0, MATERIAL_PHASE_GAS), gasAtAmbient)
            << liquidTmax << " " << a;
        const MaterialSet liquid{{&component, 1.0}};
        EXPECT_EQ(WhatCannotStayLiquid(liquid, 70.0).share, gasAtAmbient ? 1.0 : 0.0) << liquidTmax << " " << a;
    }
}

// Where the law jumps up at a gas's liquid edge, every enthalpy the jump
// spans is that edge's temperature, found from any guess; on either side
// the law gives back its temperature. (Hydrogen's gas law lies below its
// liquid's at the edge: its law falls there and rises again within 60 K,
// every enthalpy of it a temperature of the law. Ammonia's gas law falls
// above 70.8 C: alone, its enthalpies there name two temperatures.)
TEST_F(DissolvedGasEnthalpyTest, EveryEnthalpyOfTheJumpAtTheLiquidEdgeIsTheEdgesTemperature)
{
    for (UINT id : {CARBON_MONOXIDE, NITROGEN, OXYGEN, CARBON_DIOXIDE, AMMONIA}) {
        CSimuMaterial* gas = Material(id);
        const double edge = LawOf(gas).m_liquidTmax;
        for (double share : {1.0, 0.2}) {
            if (id == AMMONIA && share == 1.0)
                continue;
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
                for (double t : {edge - 5.0, edge + 15.0, edge + 25.0})
                    EXPECT_NEAR(CalLiquidTbyH(&liquid, GetMaterialSetLiquidEnthalpy(&liquid, t), guess), t, 0.01)
                        << gas->GetFormula().GetString() << " share " << share << " guess " << guess;
            }
        }
    }
}

} // namespace

// How cold a liquid carrying a dissolved gas gets let down, against the
// flash tank's own adiabatic flash of it.

#include "tests/engine/models/CondensateFlash.h"

#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The pressure the liquid is let down to, Pa: the atmosphere.
constexpr double kLetDownPressure = 101325.0;

class CondensateFlashTest : public EquipmentTest {
protected:
    CSimuMaterial& Methanol() const { return *Material(METHANOL); }
    CSimuMaterial& CarbonDioxide() const { return *Material(CARBON_DIOXIDE); }
    // What the solvent dissolves of the gas at t under that pressure.
    static double Dissolved(CSimuMaterial& solvent, CSimuMaterial& gas, double t, double held)
    {
        const double solventPressure = solvent.GetEquilP(t) * solvent.GetActivity(t);
        return (held - solventPressure) / (gas.GetEquilP(t) * gas.GetActivity(t) - solventPressure);
    }
};

// Methanol saturated with carbon dioxide at 20 degrees C and 6 bar let down
// into a flash tank: the first tick's flash of the fresh feed ends where the
// bound says at the drum's pressure, and no tick colder than it says at the
// lowest pressure the drum stood at.
TEST_F(CondensateFlashTest, AFlashTankFlashesTheSaturatedLiquidNoColderThanTheBound)
{
    const double held = 6e5;
    const double x = Dissolved(Methanol(), CarbonDioxide(), 20.0, held);
    ASSERT_GT(x, 0.01);
    auto* drum = Add<CSimuFlashTank>(SIMUOBJECT_FLASH_TANK);
    ThroughValve(Out(AddSourceOf(held, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0 - x},
                                              {MATERIAL_PHASE_LIQUID, CARBON_DIOXIDE, x}})),
                 drum->GetConnPointByIndex(0), 20.0);
    ThroughValve(drum->GetConnPointByIndex(1), In(AddSink(kLetDownPressure)), 100.0);
    ThroughValve(drum->GetConnPointByIndex(2), In(AddSink(kLetDownPressure)), 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // The liquid it holds was flashed at the pressures it stood at so far.
    double lowest = held;
    for (int tick = 0; tick < 300; ++tick) {
        Engine().DoSimulationOnce(1.0);
        const CSimuFlashVessel::State& state = drum->GetState();
        lowest = std::min(lowest, state.pressure);
        const double bound = CondensateFlashTemperature(Methanol(), CarbonDioxide(), 20.0, held, lowest);
        ASSERT_LT(bound, 19.0);
        ASSERT_GE(state.temperature, bound - 0.01) << "at tick " << tick << ", " << state.pressure << " Pa";
        if (tick == 0) {
            EXPECT_NEAR(state.temperature, bound, 0.1);
        }
    }
}

// A liquid of the gas alone boils at its boiling point; a solvent held under
// no more than its own vapour pressure dissolves none of it.
TEST_F(CondensateFlashTest, TheGasAloneBoilsAtItsBoilingPointAndASolventFreeOfItStaysAsItWas)
{
    const MaterialSet carbonDioxide{{&CarbonDioxide(), 1.0}};
    MaterialSet vapour;
    const double boiling = CalBubblePointT(&carbonDioxide, &vapour, kLetDownPressure, 20.0);
    ASSERT_LT(boiling, -50.0);
    EXPECT_NEAR(CondensateFlashTemperature(Methanol(), CarbonDioxide(), 20.0, 200e5, kLetDownPressure), boiling, 1e-6);
    EXPECT_EQ(CondensateFlashTemperature(Methanol(), CarbonDioxide(), 20.0, 5000.0, kLetDownPressure), 20.0);
}

} // namespace

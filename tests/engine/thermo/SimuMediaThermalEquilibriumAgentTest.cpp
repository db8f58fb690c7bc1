#include "engine/thermo/SimuMediaThermalEquilibriumAgent.h"

#include "engine/thermo/BubbleDewPoint.h"
#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using SimuMediaThermalEquilibriumAgentTest = OwnedAgentTest<CSimuMediaThermalEquilibriumAgent>;

TEST_F(SimuMediaThermalEquilibriumAgentTest, LiquidAboveItsBubblePointBoilsToIt)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 20, {}, 0, 105);
    const ComponentMoles before = Held(m_agent);

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    const double boiled = m_agent.VaporisedMole();
    EXPECT_GT(boiled, 0.0);
    EXPECT_NEAR(m_agent.GetGasMole(), boiled, 1e-9);
    EXPECT_NEAR(m_agent.EquilibriumGasMole(), boiled, 1e-9);
    const double T = m_agent.Temperature();
    const double P = m_vessel.pressure;
    EXPECT_EQ(T, m_agent.EquilibriumTemperature());
    MaterialSet vapour;
    EXPECT_NEAR(CalBubblePointT(m_agent.GetPhaseComposition(0), &vapour, P, T), T, 0.01);
    EXPECT_NEAR(P, boiled * R * (T + 273.15) / 0.1, 1e-4 * P);
    // The lag history jumped with the temperature: no lag pulls it back.
    m_agent.SetDynamicCompensate_OnOff(true);
    m_agent.DoDynamicCompensateTemperature();
    EXPECT_EQ(m_agent.Temperature(), T);
}

TEST_F(SimuMediaThermalEquilibriumAgentTest, GasThatCannotCoverTheHeatDemandCondensesCompletely)
{
    m_vessel.noGasPressure = 101325;
    Fill(m_agent, Set({{WATER, 1.0}}), 20, Set({{WATER, 1.0}}), 0.05, 20);
    const ComponentMoles before = Held(m_agent);

    m_agent.DoSimulationOnce(1.0);

    EXPECT_NEAR(m_agent.CondensedMole(), 0.05, 1e-12);
    EXPECT_EQ(m_agent.EquilibriumGasMole(), 0.0);
    EXPECT_EQ(m_agent.GetGasMole(), 0.0);
    EXPECT_NEAR(m_agent.GetLiqMole(), 20.05, 1e-9);
    ExpectSameMoles(before, Held(m_agent));
}

TEST_F(SimuMediaThermalEquilibriumAgentTest, LiquidBelowItsBubblePointWithoutGasLeavesThePressure)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 20, {}, 0, 40);
    m_vessel.pressure = 123456;
    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_vessel.pressure, 123456.0);
    EXPECT_EQ(m_agent.VaporisedMole(), 0.0);
    EXPECT_EQ(m_agent.GetGasMole(), 0.0);
}

TEST_F(SimuMediaThermalEquilibriumAgentTest, GasAboveItsDewPointCondensesNothingButSetsThePressure)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 20, Set({{NITROGEN, 0.95}, {WATER, 0.05}}), 2, 50);
    const ComponentMoles before = Held(m_agent);

    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_agent.CondensedMole(), 0.0);
    ExpectSameMoles(before, Held(m_agent));
    // The pressure of the gas at the dew temperature the search settled on.
    const double dew = m_agent.EquilibriumTemperature();
    EXPECT_LT(dew, 50.0);
    EXPECT_NEAR(m_vessel.pressure, 2 * R * (dew + 273.15) / 0.1, 1e-4 * m_vessel.pressure);
}

// A large pool of liquid just above its bubble point under a little gas:
// below the bubble pressure it would boil hundreds of moles, above it none,
// a kink the secant steps only circle. The pressure settles where the
// liquid boils at the agent's temperature and the gas held gives it.
TEST_F(SimuMediaThermalEquilibriumAgentTest, ALargeLiquidJustAboveItsBubblePointSettlesAtItsBubblePressure)
{
    m_vessel.noGasPressure = 101325;
    m_vessel.gasVolume = 3.0;
    m_vessel.outflowPerPa = 1.4e-4;
    m_vessel.pressure = 109000;
    const MaterialSet liquid = Set({{WATER, 0.8}, {METHANOL, 0.2}});
    MaterialSet vapour;
    const double bubble = CalBubblePointT(&liquid, &vapour, m_vessel.pressure, 90.0);
    Fill(m_agent, liquid, 270000, vapour, 7, bubble + 0.05);
    const double leftBefore = m_vessel.GetGasOutFlowByP(m_vessel.pressure, 1.0);

    m_agent.DoSimulationOnce(1.0);

    const double P = m_vessel.pressure;
    const double T = m_agent.Temperature();
    EXPECT_NEAR(CalBubblePointT(m_agent.GetPhaseComposition(0), &vapour, P, T), T, 0.01);
    const double gas = m_agent.GetGasMole() + leftBefore - m_vessel.GetGasOutFlowByP(P, 1.0);
    EXPECT_NEAR(P, 101325 + gas * R * (T + 273.15) / 3.0, 1.0);
}

TEST_F(SimuMediaThermalEquilibriumAgentTest, RecordKeepsTheFourAmountsAndColdResetClearsThem)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 20, {}, 0, 105);
    m_agent.DoSimulationOnce(1.0);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });
    CSimuMediaThermalEquilibriumAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    EXPECT_EQ(loaded.VaporisedMole(), m_agent.VaporisedMole());
    EXPECT_EQ(loaded.EquilibriumLiquidMole(), m_agent.EquilibriumLiquidMole());
    EXPECT_EQ(loaded.GetCaption(), CString("热相平衡介质"));

    loaded.ResetSystemCoolCondition();
    EXPECT_EQ(loaded.VaporisedMole(), 0.0);
    EXPECT_EQ(loaded.EquilibriumGasMole(), 0.0);
    EXPECT_EQ(loaded.GetTotalMole(), 0.0);
}

} // namespace

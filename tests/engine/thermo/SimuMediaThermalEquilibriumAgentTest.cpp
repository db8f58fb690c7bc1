#include "engine/thermo/SimuMediaThermalEquilibriumAgent.h"

#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    // The liquid is warmed by the heat the gas gave up, not to the dew point.
    EXPECT_LT(m_agent.Temperature(), m_agent.EquilibriumTemperature());
}

// A vessel so full that the little gas it holds presses the liquid far
// below its bubble point: nothing boils, and the liquid keeps its
// temperature instead of taking the bubble point of that pressure.
TEST_F(SimuMediaThermalEquilibriumAgentTest, LiquidTheGasHeldPressesBelowItsBubblePointBoilsNothingAndKeepsItsTemperature)
{
    m_vessel.noGasPressure = 101325;
    m_vessel.gasVolume = 0.001;
    Fill(m_agent, Set({{WATER, 1.0}}), 1000, Set({{WATER, 1.0}}), 0.2, 101);
    const double T = m_agent.Temperature();
    ASSERT_GT(T, 100.5);

    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_agent.VaporisedMole(), 0.0);
    EXPECT_EQ(m_agent.Temperature(), T);
    EXPECT_GT(m_agent.EquilibriumTemperature(), T);
    EXPECT_GT(m_vessel.pressure, 5e5);
}

// The gas that pressed the vessel has gone: the pressure it made goes
// with it (it shut out a feed of 3 bar at 3.9 bar, holding no gas).
TEST_F(SimuMediaThermalEquilibriumAgentTest, LiquidBelowItsBubblePointWithoutGasStandsAtThePressureWithoutGas)
{
    m_vessel.noGasPressure = 101325;
    Fill(m_agent, Set({{WATER, 1.0}}), 20, {}, 0, 40);
    m_vessel.pressure = 391123;
    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_vessel.pressure, 101325.0);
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

// The test vessel, keeping the lowest pressure its gas line was asked about.
class CPressureRecordingVessel : public CTestVessel {
public:
    double GetGasOutFlowByP(double P, double dt) override
    {
        lowestAsked = std::min(lowestAsked, P);
        return CTestVessel::GetGasOutFlowByP(P, dt);
    }

    double lowestAsked = std::numeric_limits<double>::infinity();
};

// A brimful evaporator: a litre of gas space over water 0.1 K below its
// bubble point at the 8 bar it stood at, whose gas line draws at 8 bar many
// times the 0.3 mol of vapour it holds. The line leaves the space less than
// the water's vapour pressure: the water boils to fill it, and the space
// stands where the water is at its bubble point, its line asked about no
// pressure below the one without gas on the way (it was asked about
// -239 bar, and the space settled at 1.31 bar over water at 170.26 C, whose
// bubble point there is 107.4 C).
TEST_F(MediaAgentTest, AnEvaporatorWhoseLineTakesMoreThanItsGasSpaceHoldsStandsAtItsLiquidsBubblePoint)
{
    CPressureRecordingVessel vessel;
    vessel.noGasPressure = 101325;
    vessel.gasVolume = 0.001;
    vessel.outflowPerPa = 1e-5;
    vessel.pressure = 8e5;
    CSimuMediaThermalEquilibriumAgent agent;
    agent.SetOwnerConnDevice(&vessel);
    const MaterialSet water = Set({{WATER, 1.0}});
    MaterialSet vapour;
    const double bubble = CalBubblePointT(&water, &vapour, vessel.pressure, 170.0);
    Fill(agent, water, 30, water, 0.3, bubble - 0.1);
    const ComponentMoles before = Held(agent);

    agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(agent));
    EXPECT_GE(vessel.lowestAsked, vessel.noGasPressure);
    const double P = vessel.pressure;
    const double T = agent.Temperature();
    ASSERT_GT(P, vessel.noGasPressure);
    EXPECT_NEAR(CalBubblePointT(agent.GetPhaseComposition(0), &vapour, P, T), T, 0.01);
}

// Gas without a vapour-pressure law over subcooled water: the condensing
// search finds no dew temperature, nothing changes phase, and the space
// stands at the pressure of the gas it holds, not at the 8 bar it stood at
// before (where it stayed).
TEST_F(SimuMediaThermalEquilibriumAgentTest, GasWithoutADewPointStandsAtThePressureOfWhatItHolds)
{
    m_vessel.noGasPressure = 101325;
    m_vessel.pressure = 8e5;
    Fill(m_agent, Set({{WATER, 1.0}}), 20, Set({{CARBON, 1.0}}), 0.5, 40);
    const ComponentMoles before = Held(m_agent);

    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_agent.EquilibriumTemperature(), -1000.0);
    ExpectSameMoles(before, Held(m_agent));
    EXPECT_NEAR(m_vessel.pressure, 101325 + 0.5 * R * (40 + 273.15) / 0.1, 1e-6 * m_vessel.pressure);
}

// Whether the phase change reaches the equilibrium or is cut to none or to
// all there is, the contents keep their heat: only the equilibration runs
// (no stream, no outflow, no external heat).
TEST_F(SimuMediaThermalEquilibriumAgentTest, EveryPhaseChangeKeepsTheContentsHeat)
{
    const MaterialSet water = Set({{WATER, 1.0}});
    struct Case {
        const char* name;
        double liquidMoles;
        MaterialSet gas;
        double gasMoles;
        double temperature;
    };
    const Case cases[] = {
        {"some liquid boils", 20, {}, 0, 105},
        {"all the liquid boils", 0.01, water, 5, 160},
        {"some gas condenses", 20, water, 5, 20},
        {"all the gas condenses", 20, water, 0.05, 20},
        {"nothing condenses", 20, Set({{NITROGEN, 0.95}, {WATER, 0.05}}), 2, 50},
    };
    m_vessel.noGasPressure = 101325;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_vessel.pressure = 101325;
        CSimuMediaThermalEquilibriumAgent agent;
        agent.SetOwnerConnDevice(&m_vessel);
        Fill(agent, water, c.liquidMoles, c.gas, c.gasMoles, c.temperature);
        const auto heat = [&] {
            return GetMixPMaterialSetEnthalpy(agent.Temperature(), agent.GetPhaseList()) * agent.GetTotalMole();
        };
        const double before = heat();
        const double T = agent.Temperature();

        agent.DoSimulationOnce(1.0);

        EXPECT_NEAR(heat(), before, 1e-6 * std::fabs(before) + 1e-6);
        if (agent.VaporisedMole() == 0.0 && agent.CondensedMole() == 0.0) {
            EXPECT_EQ(agent.Temperature(), T);
        }
    }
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

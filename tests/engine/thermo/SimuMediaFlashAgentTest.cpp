#include "engine/thermo/SimuMediaFlashAgent.h"

#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using SimuMediaFlashAgentTest = OwnedAgentTest<CSimuMediaFlashAgent>;

TEST_F(SimuMediaFlashAgentTest, HotTwoPhaseContentsSettleAtTheirBubblePoint)
{
    Fill(m_agent, Set({{WATER, 0.5}, {METHANOL, 0.5}}), 20, Set({{WATER, 0.3}, {METHANOL, 0.7}}),
         0.5, 85);
    const ComponentMoles before = Held(m_agent);
    // The vessel asks for a lag; the flash never lags.
    m_agent.SetDynamicCompensate_OnOff(true);

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    const double P = m_vessel.pressure;
    const double T = m_agent.Temperature();
    EXPECT_EQ(T, m_agent.FlashTemperature());
    MaterialSet vapour;
    EXPECT_NEAR(CalBubblePointT(m_agent.GetPhaseComposition(0), &vapour, P, T), T, 0.01);
    for (const auto& [material, fraction] : vapour)
        EXPECT_NEAR(m_agent.GetPhaseComposition(1)->at(material), fraction, 1e-4) << material->GetID();
    // The vapour that stays fills the gas space at the vessel pressure.
    EXPECT_NEAR(P, m_agent.GetGasMole() * R * (T + 273.15) / 0.1, 1e-4 * P);
    EXPECT_NEAR(m_agent.GetLiqMole(), m_agent.FlashLiquidMole(), 1e-9);
    EXPECT_LT(T, 85.0);
}

// Water and methanol with so hot a vapour over them that a little, most or
// nearly all of the liquid boils off, its methanol first: whatever the
// share, the flash leaves liquid and vapour in equilibrium at its
// temperature, with the contents' heat and every component's moles, the
// vapour standing at the pressure it gives in the gas space.
struct HotMixture {
    double liquid; // mol
    double gas;    // mol
    double temperature; // C
};

class SimuMediaFlashAgentSplitTest : public SimuMediaFlashAgentTest, public testing::WithParamInterface<HotMixture> {};

TEST_P(SimuMediaFlashAgentSplitTest, LeavesAnEquilibriumWithTheHeatAndMolesOfTheContents)
{
    const HotMixture& hot = GetParam();
    m_vessel.gasVolume = 1.0;
    m_vessel.noGasPressure = 101325.0;
    const MaterialSet mixture = Set({{WATER, 0.8}, {METHANOL, 0.2}});
    Fill(m_agent, mixture, hot.liquid, mixture, hot.gas, hot.temperature);
    const ComponentMoles before = Held(m_agent);
    const double heatBefore = HeldHeat(m_agent);

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    EXPECT_NEAR(HeldHeat(m_agent), heatBefore, 1e-9 * std::abs(heatBefore));
    const double T = m_agent.Temperature();
    const double P = m_vessel.pressure;
    ASSERT_GT(m_agent.GetGasMole(), 0.0);
    ASSERT_GT(m_agent.GetLiqMole(), 0.0);
    EXPECT_LT(T, hot.temperature);
    MaterialSet vapour;
    EXPECT_NEAR(CalBubblePointT(m_agent.GetPhaseComposition(0), &vapour, P, T), T, 0.01);
    for (const auto& [material, fraction] : vapour)
        EXPECT_NEAR(m_agent.GetPhaseComposition(1)->at(material), fraction, 1e-4) << material->GetID();
    EXPECT_NEAR(P, 101325.0 + m_agent.GetGasMole() * R * (T + 273.15) / 1.0, 1e-6 * P);
}

INSTANTIATE_TEST_SUITE_P(LittleToNearlyAllBoilingOff, SimuMediaFlashAgentSplitTest,
                         testing::Values(HotMixture{100, 0, 180}, HotMixture{20, 20, 190}, HotMixture{10, 25, 190},
                                         HotMixture{7, 25, 190}));

TEST_F(SimuMediaFlashAgentTest, SubcooledLiquidIsNotFlashedAndTheBankGetsBackWhatItHeld)
{
    CSimuMaterial* water = Material(WATER);
    const double bankVapourPressure = water->GetEquilP(50);
    m_agent.SetEquilPFac({{water, EquilPFacs{7.0, 1657.459, -46.13, 0, 370}}});
    // What the bank held when the dialog closed; the bank may have been
    // edited since, so this is not what goes back.
    m_agent.SetOldEquilPFac({{water, EquilPFacs{7.1, 1657.459, -46.13, 0, 370}}});
    Fill(m_agent, Set({{WATER, 0.5}, {METHANOL, 0.5}}), 10, {}, 0, 20);
    const ComponentMoles before = Held(m_agent);
    const double T = m_agent.Temperature();
    // Left by gas that has gone: without gas the vessel stands at its
    // pressure without gas.
    m_vessel.pressure = 3e5;
    m_vessel.noGasPressure = 101325.0;

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    EXPECT_EQ(m_agent.GetGasMole(), 0.0);
    EXPECT_NEAR(m_agent.Temperature(), T, 0.01);
    EXPECT_EQ(m_vessel.pressure, 101325.0);
    EXPECT_EQ(water->GetEquilP(50), bankVapourPressure);
}

// A liquid that a split left at its bubble point, the gas over it since let
// out: the bubble point search puts it within its resolution above the
// liquid. The liquid fills the gas space with its vapour and stands at its
// bubble point, never at the pressure without gas.
TEST_F(SimuMediaFlashAgentTest, LiquidAtItsBubblePointFillsTheGasSpaceWithItsVapour)
{
    const MaterialSet mixture = Set({{WATER, 0.8}, {METHANOL, 0.2}});
    MaterialSet vapour;
    const double stoodAt = 3e5;
    const double bubble = CalBubblePointT(&mixture, &vapour, stoodAt, 120);
    Fill(m_agent, mixture, 100, {}, 0, bubble - 0.5 * kBubbleDewPointResolution);
    m_vessel.gasVolume = 0.001;
    m_vessel.pressure = stoodAt;
    m_vessel.noGasPressure = 101325.0;
    const double below = CalBubblePointT(m_agent.GetPhaseComposition(0), &vapour, stoodAt, bubble)
        - m_agent.Temperature();
    ASSERT_GT(below, 0.0);
    ASSERT_LT(below, kBubbleDewPointResolution);
    const ComponentMoles before = Held(m_agent);

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    ASSERT_GT(m_agent.GetGasMole(), 0.0);
    const double T = m_agent.Temperature();
    const double P = m_vessel.pressure;
    EXPECT_NEAR(CalBubblePointT(m_agent.GetPhaseComposition(0), &vapour, P, T), T, 0.01);
    EXPECT_NEAR(P, 101325.0 + m_agent.GetGasMole() * R * (T + 273.15) / 0.001, 1e-6 * P);
    EXPECT_GT(P, 0.9 * stoodAt);
}

// The last liquid boils off with the heat of the contents: none is made, and
// the vapour stands at the pressure it gives in the gas space. Then, as
// superheated vapour, it is not flashed and still stands there.
TEST_F(SimuMediaFlashAgentTest, VapourBeyondTheContentsIsLimitedToThem)
{
    const MaterialSet mixture = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    Fill(m_agent, mixture, 0.1, mixture, 5, 150);
    const ComponentMoles before = Held(m_agent);
    const double heatBefore = HeldHeat(m_agent);

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    EXPECT_NEAR(m_agent.GetGasMole(), 5.1, 1e-9);
    EXPECT_EQ(m_agent.GetLiqMole(), 0.0);
    EXPECT_NEAR(m_agent.FlashVaporMole(), 5.1, 1e-9);
    EXPECT_NEAR(HeldHeat(m_agent), heatBefore, 1e-4 * std::abs(heatBefore));
    EXPECT_LT(m_agent.Temperature(), 150.0);
    const auto gasPressure = [&] { return 5.1 * R * (m_agent.Temperature() + 273.15) / 0.1; };
    EXPECT_NEAR(m_vessel.pressure, gasPressure(), 1e-6 * gasPressure());

    m_vessel.pressure = 3e5;
    m_agent.DoSimulationOnce(1.0);
    EXPECT_NEAR(m_vessel.pressure, gasPressure(), 1e-6 * gasPressure());
}

TEST_F(SimuMediaFlashAgentTest, RecordIsTheBaseRecord)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 3, {}, 0, 30);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });
    CSimuMediaFlashAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    ExpectSameMoles(Held(m_agent), Held(loaded));
    EXPECT_EQ(loaded.GetCaption(), CString("闪蒸介质"));
    // Nothing follows the base record.
    CSimuMediaAgent plain;
    LoadBytes(bytes, [&](CArchive& ar) { plain.Serialize(ar); });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { plain.Serialize(ar); }), bytes);
}

} // namespace

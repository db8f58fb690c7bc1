/*
 * Drives a tray agent that keeps nothing between steps: what a feed brings in must leave in the
 * same step through the vapour or the liquid outlet. The fixture ties one agent to a vessel and
 * two outlets that start at zero flow, and its step helper checks the mole balance of each feed.
 * The tests then look at how the feed is split, with the equilibrium on and off, and at the stored
 * record.
 */
#include "engine/thermo/SimuMediaTrayWithNoHoldupAgent.h"

#include "engine/thermo/BubbleDewPoint.h"
#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

class SimuMediaTrayWithNoHoldupAgentTest : public MediaAgentTest {
protected:
    SimuMediaTrayWithNoHoldupAgentTest()
        : m_vapourOut(Stream(0, 20, {})), m_liquidOut(Stream(0, 20, {}))
    {
        m_agent.SetOwnerConnDevice(&m_vessel);
        m_agent.SetVaporOutStream(m_vapourOut);
        m_agent.SetLiquidOutStream(m_liquidOut);
    }

    // Feeds the tray for one step and checks that everything left at once.
    void StepWith(CSimuStream* feed)
    {
        // Without this the feed of an earlier call would still be connected, and a second step
        // would carry both.
        m_agent.ClearIOStream();
        m_agent.AddInStream(feed);
        m_agent.DoSimulationOnce(1.0);
        EXPECT_EQ(m_agent.GetTotalMole(), 0.0);
        EXPECT_EQ(m_agent.Mass(), 0.0);
        // What left is summed over both outlets per component, so a component swapped for another
        // fails even when the total is right.
        ComponentMoles left = Carried(*m_vapourOut, 1.0);
        Accumulate(left, Carried(*m_liquidOut, 1.0), 1);
        ExpectSameMoles(Carried(*feed, 1.0), left);
    }

    CSimuMediaTrayWithNoHoldupAgent m_agent;
    CSimuStream* m_vapourOut;
    CSimuStream* m_liquidOut;
};

TEST_F(SimuMediaTrayWithNoHoldupAgentTest, NonCondensableGasLeavesAsVapour)
{
    StepWith(Stream(3, 50, {{MATERIAL_PHASE_GAS, 1.0, Set({{NITROGEN, 0.7}, {CARBON_MONOXIDE, 0.3}})}}));

    EXPECT_NEAR(m_vapourOut->MoleFlow(), 3.0, 1e-12);
    EXPECT_NEAR(m_vapourOut->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0, 1e-12);
    // Both gases weigh 28 g/mol, so 3 mol/s carry 3 * 28 / 1000 = 0.084 kg/s whatever the split
    // between them.
    EXPECT_NEAR(m_vapourOut->MassFlow(), 3 * (0.7 * 28 + 0.3 * 28) / 1000, 1e-12);
    EXPECT_EQ(m_liquidOut->MoleFlow(), 0.0);
}

TEST_F(SimuMediaTrayWithNoHoldupAgentTest, AHotCondensableMixtureLeavesAsLiquidAtItsBubblePoint)
{
    StepWith(Stream(5, 95,
                    {{MATERIAL_PHASE_LIQUID, 0.8, Set({{WATER, 0.5}, {METHANOL, 0.5}})},
                     {MATERIAL_PHASE_GAS, 0.2, Set({{NITROGEN, 0.5}, {WATER, 0.5}})}}));

    // The feed brings 5 * 0.8 = 4 mol/s of liquid and 5 * 0.2 * 0.5 = 0.5 mol/s each of nitrogen
    // and water vapour. The water vapour joins the liquid, giving 4.5, and the nitrogen alone
    // makes up the 0.5 of vapour.
    EXPECT_NEAR(m_liquidOut->MoleFlow(), 4.5, 1e-9);
    EXPECT_NEAR(m_vapourOut->MoleFlow(), 0.5, 1e-9);
    const double T = m_liquidOut->Temperature();
    MaterialSet vapour;
    EXPECT_NEAR(CalBubblePointT(m_liquidOut->GetPhaseComposition(MATERIAL_PHASE_LIQUID), &vapour, 101325, T), T,
                0.01);
    EXPECT_LT(T, 95.0);
    EXPECT_GT(m_agent.EnthalpySurplus(), 0.0);
}

TEST_F(SimuMediaTrayWithNoHoldupAgentTest, WithoutEquilibriumEachTickPassesItsOwnContentsOn)
{
    m_agent.SetEquilibriumOff(1);
    StepWith(Stream(3, 40,
                    {{MATERIAL_PHASE_LIQUID, 2.0 / 3, Set({{WATER, 1.0}})},
                     {MATERIAL_PHASE_GAS, 1.0 / 3, Set({{NITROGEN, 1.0}})}}));
    EXPECT_NEAR(m_liquidOut->MoleFlow(), 2.0, 1e-9);
    EXPECT_NEAR(m_vapourOut->MoleFlow(), 1.0, 1e-9);

    StepWith(Stream(1, 40, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{METHANOL, 1.0}})}}));
    // The second feed has no gas, so any vapour here, or more than 1 mol/s of liquid, would be
    // left over from the first step.
    EXPECT_NEAR(m_liquidOut->MoleFlow(), 1.0, 1e-9);
    EXPECT_NEAR(m_vapourOut->MoleFlow(), 0.0, 1e-9);
}

TEST_F(SimuMediaTrayWithNoHoldupAgentTest, RecordKeepsTheSwitchAndTheVapourPhase)
{
    m_agent.SetEquilibriumOff(1);
    m_agent.SetVaporOutPhase(MATERIAL_PHASE_LIQUID);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });
    CSimuMediaTrayWithNoHoldupAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 8, bytes.end()), (std::vector<BYTE>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(loaded.GetCaption(), CString("塔板介质类"));
}

} // namespace

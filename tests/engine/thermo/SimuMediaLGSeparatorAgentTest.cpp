/*
 * Checks how the separator agent moves part of the feed's gas into its liquid. Each component of
 * the feed gas is caught according to its efficiency, and the catch is taken from the gas left
 * after the ordinary stream balance. Efficiencies therefore have to be set before
 * DoSimulationOnce, and the separated amount is read after it. Catching only shifts moles between
 * phases, so the total per component still follows the streams.
 */
#include "engine/thermo/SimuMediaLGSeparatorAgent.h"

#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

class SimuMediaLGSeparatorAgentTest : public MediaAgentTest {
protected:
    SimuMediaLGSeparatorAgentTest()
    {
        m_agent.SetOwnerConnDevice(&m_vessel);
        m_agent.SetDynamicCompensate_OnOff(false);
        // The starting point for the sums in the step tests: 10 mol of water as liquid and 1 mol
        // of nitrogen as gas.
        Fill(m_agent, Set({{WATER, 1.0}}), 10, Set({{NITROGEN, 1.0}}), 1, 40);
    }

    // 4 mol/s of gas: nitrogen, water and carbon dioxide, with some liquid water.
    CSimuStream* Feed()
    {
        return Stream(5, 60,
                      {{MATERIAL_PHASE_LIQUID, 0.2, Set({{WATER, 1.0}})},
                       {MATERIAL_PHASE_GAS, 0.8,
                        Set({{NITROGEN, 0.5}, {WATER, 0.3}, {CARBON_DIOXIDE, 0.2}})}});
    }

    CSimuMediaLGSeparatorAgent m_agent;
};

TEST_F(SimuMediaLGSeparatorAgentTest, EfficienciesAreUsedWithinZeroAndOne)
{
    m_agent.SetMaterialSeparatorEffSet(
        {{Material(NITROGEN), -0.5}, {Material(WATER), 1.5}, {Material(CARBON_DIOXIDE), 0.25}});
    CSimuStream* feed = Feed();
    ComponentMoles expected = Held(m_agent);
    Accumulate(expected, Carried(*feed, 1.0), 1);
    const double liquidBefore = m_agent.GetLiqMole();
    m_agent.AddInStream(feed);

    m_agent.DoSimulationOnce(1.0);

    // Water 4 x 0.3 x 1, carbon dioxide 4 x 0.2 x 0.25, nitrogen none.
    EXPECT_NEAR(m_agent.SeparatedMole(), 1.2 + 0.2, 1e-12);
    EXPECT_NEAR(m_agent.SeparatedMaterialSet().at(Material(WATER)), 1.2 / 1.4, 1e-12);
    // A component with nothing caught still has an entry, with fraction 0; at() would throw if it
    // were left out.
    EXPECT_EQ(m_agent.SeparatedMaterialSet().at(Material(NITROGEN)), 0.0);
    // 10 held + 5 x 0.2 fed as liquid + 1.4 caught = 12.4 mol.
    EXPECT_NEAR(m_agent.GetLiqMole(), liquidBefore + 1.0 + 1.4, 1e-9);
    ExpectSameMoles(expected, Held(m_agent));
}

TEST_F(SimuMediaLGSeparatorAgentTest, AnEmptySetSeparatesNothingAndLearnsTheFeedComponents)
{
    m_agent.AddInStream(Feed());
    m_agent.DoSimulationOnce(1.0);

    // The feed's components are entered with efficiency 0, so they are there to be edited but
    // catch nothing. All 4 mol of feed gas join the 1 held.
    EXPECT_EQ(m_agent.SeparatedMole(), 0.0);
    EXPECT_EQ(m_agent.GetMaterialSeparatorEffSet(),
              (MaterialSet{{Material(WATER), 0.0}, {Material(CARBON_DIOXIDE), 0.0}, {Material(NITROGEN), 0.0}}));
    EXPECT_NEAR(m_agent.GetGasMole(), 5.0, 1e-9);
}

TEST_F(SimuMediaLGSeparatorAgentTest, FullEfficiencyCatchesAllFeedGasAndTheGasOnlyLosesTheVent)
{
    m_agent.SetMaterialSeparatorEffSet(
        {{Material(NITROGEN), 1.0}, {Material(WATER), 1.0}, {Material(CARBON_DIOXIDE), 1.0}});
    CSimuStream* feed = Feed();
    CSimuStream* vent = Stream(0.4, 40, {{MATERIAL_PHASE_GAS, 1.0, Set({{NITROGEN, 1.0}})}});
    ComponentMoles expected = Held(m_agent);
    Accumulate(expected, Carried(*feed, 1.0), 1);
    Accumulate(expected, Carried(*vent, 1.0), -1);
    m_agent.AddInStream(feed);
    m_agent.AddOutStream(vent);

    m_agent.DoSimulationOnce(1.0);

    // The 4 mol of feed gas pass straight to the liquid, nitrogen included, so the gas phase sees
    // only its own 1 mol and the vent's 0.4.
    EXPECT_NEAR(m_agent.GetGasMole(), 1.0 - 0.4, 1e-9);
    EXPECT_NEAR(m_agent.GetLiqMole(), 10 + 1 + 4, 1e-9);
    ExpectSameMoles(expected, Held(m_agent));
}

TEST_F(SimuMediaLGSeparatorAgentTest, ACatchBeyondTheGasLeftIsLimitedToIt)
{
    m_agent.SetMaterialSeparatorEffSet({{Material(NITROGEN), 1.0}});
    CSimuStream* feed = Stream(2, 40, {{MATERIAL_PHASE_GAS, 1.0, Set({{NITROGEN, 1.0}})}});
    CSimuStream* vent = Stream(2.5, 40, {{MATERIAL_PHASE_GAS, 1.0, Set({{NITROGEN, 1.0}})}});
    m_agent.AddInStream(feed);
    m_agent.AddOutStream(vent);

    m_agent.DoSimulationOnce(1.0);

    // 1 held + 2 in - 2.5 out leaves 0.5 to catch, not the 2 that came in.
    EXPECT_NEAR(m_agent.GetGasMole(), 0.0, 1e-12);
    // The 0.5 mol is not lost but now sits in the liquid. An unlimited catch would leave the gas
    // at -1.5 mol.
    EXPECT_NEAR(Held(m_agent)[NITROGEN], 0.5, 1e-9);
}

TEST_F(SimuMediaLGSeparatorAgentTest, RecordKeepsTheEfficiencies)
{
    m_agent.SetMaterialSeparatorEffSet({{Material(WATER), 0.75}, {Material(NITROGEN), 0.1}});
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });
    CSimuMediaLGSeparatorAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    // The efficiencies belong to the derived class, so this fails if only the base record is
    // stored.
    EXPECT_EQ(loaded.GetMaterialSeparatorEffSet(), m_agent.GetMaterialSeparatorEffSet());
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    EXPECT_EQ(loaded.GetCaption(), CString("气液分离"));
}

} // namespace

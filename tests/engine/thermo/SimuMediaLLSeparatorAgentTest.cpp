/*
 * Checks an agent that holds two liquids: the base contents as the first and a separate amount and
 * composition as the second. Feed is divided between them by a per-component efficiency, the share
 * that goes to the second liquid. Outlets draw on the first liquid until it is empty and only then
 * on the second. Since the base getters report the first liquid alone, balances here have to add
 * the second one explicitly.
 */
#include "engine/thermo/SimuMediaLLSeparatorAgent.h"

#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

class SimuMediaLLSeparatorAgentTest : public MediaAgentTest {
protected:
    SimuMediaLLSeparatorAgentTest()
    {
        m_agent.SetDynamicCompensate_OnOff(false);
        // Water stays in the first liquid, diesel goes to the second.
        m_agent.SetMaterialSeparatorEffSet({{Material(WATER), 0.0}, {Material(DIESEL), 1.0}});
    }

    // Feeds 6 mol of water and 4 of diesel at 30 and clears the streams.
    void FillBothLiquids()
    {
        // 10 mol/s over 1 s with efficiencies 0 and 1 leaves 6 mol of pure water in the first
        // liquid and 4 of pure diesel in the second.
        m_agent.AddInStream(Stream(10, 30, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{WATER, 0.6}, {DIESEL, 0.4}})}}));
        m_agent.DoSimulationOnce(1.0);
        // A stream left attached would feed again in the test's next step.
        m_agent.ClearIOStream();
    }

    ComponentMoles HeldInBoth()
    {
        // Held covers the first liquid only; without the loop, whatever went to the second would
        // look like a loss.
        ComponentMoles moles = Held(m_agent);
        for (const auto& [material, fraction] : m_agent.GetSecondMaterialSet())
            moles[material->GetID()] += fraction * m_agent.GetSecondMole();
        return moles;
    }

    CSimuMediaLLSeparatorAgent m_agent;
};

TEST_F(SimuMediaLLSeparatorAgentTest, TheFeedIsSplitByEfficienciesWithinZeroAndOne)
{
    // -0.2 counts as 0 and 1.2 as 1. Of 2 mol water, 1 diesel and 1 methanol, the second liquid
    // gets 1 + 0.4 and the first 2 + 0.6.
    m_agent.SetMaterialSeparatorEffSet({{Material(WATER), -0.2}, {Material(DIESEL), 1.2}, {Material(METHANOL), 0.4}});
    CSimuStream* feed =
        Stream(4, 50, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{WATER, 0.5}, {DIESEL, 0.25}, {METHANOL, 0.25}})}});
    m_agent.AddInStream(feed);

    m_agent.DoSimulationOnce(1.0);

    EXPECT_NEAR(m_agent.FirstFeedMole(), 2 + 0.6, 1e-12);
    EXPECT_NEAR(m_agent.SecondFeedMole(), 1 + 0.4, 1e-12);
    EXPECT_NEAR(m_agent.GetTotalMole(), 2.6, 1e-12);
    EXPECT_NEAR(m_agent.GetSecondMole(), 1.4, 1e-12);
    EXPECT_NEAR(m_agent.GetSecondMaterialSet().at(Material(DIESEL)), 1 / 1.4, 1e-12);
    ExpectSameMoles(Carried(*feed, 1.0), HeldInBoth());
    EXPECT_NEAR(m_agent.Temperature(), 50, 0.01);
}

TEST_F(SimuMediaLLSeparatorAgentTest, ComponentsWithoutAnEfficiencyStayInTheFirstLiquid)
{
    m_agent.SetMaterialSeparatorEffSet({});
    m_agent.AddInStream(Stream(2, 30, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{METHANOL, 1.0}})}}));
    m_agent.DoSimulationOnce(1.0);

    EXPECT_NEAR(m_agent.GetTotalMole(), 2.0, 1e-12);
    EXPECT_EQ(m_agent.GetSecondMole(), 0.0);
    // The unknown component is added to the set with efficiency 0, which is the value it was just
    // treated with.
    EXPECT_EQ(m_agent.GetMaterialSeparatorEffSet(), (MaterialSet{{Material(METHANOL), 0.0}}));
}

TEST_F(SimuMediaLLSeparatorAgentTest, OutletsDrawTheFirstLiquidBeforeTheSecond)
{
    FillBothLiquids();
    const MaterialSet water = Set({{WATER, 1.0}});
    const MaterialSet diesel = Set({{DIESEL, 1.0}});

    // Exactly the first liquid: the second keeps everything.
    m_agent.AddOutStream(Stream(6, 30, {{MATERIAL_PHASE_LIQUID, 1.0, water}}));
    m_agent.DoSimulationOnce(1.0);
    EXPECT_NEAR(m_agent.GetTotalMole(), 0.0, 1e-12);
    EXPECT_NEAR(m_agent.GetSecondMole(), 4.0, 1e-12);
    EXPECT_EQ(m_agent.GetSecondMaterialSet().at(Material(DIESEL)), 1.0);

    // Beyond the first liquid the rest comes from the second.
    m_agent.ClearIOStream();
    m_agent.AddInStream(Stream(1, 30, {{MATERIAL_PHASE_LIQUID, 1.0, water}}));
    // The first liquid gives the 1 mol just fed and the second the other 1.5, so 4 - 1.5 = 2.5
    // remain. The order goes by liquid, not by the stream's composition: it names diesel, yet the
    // water goes first.
    m_agent.AddOutStream(Stream(2.5, 30, {{MATERIAL_PHASE_LIQUID, 1.0, diesel}}));
    m_agent.DoSimulationOnce(1.0);
    EXPECT_NEAR(m_agent.GetTotalMole(), 0.0, 1e-12);
    EXPECT_NEAR(m_agent.GetSecondMole(), 2.5, 1e-12);
}

TEST_F(SimuMediaLLSeparatorAgentTest, AnOutflowBeyondBothLiquidsEmptiesThemAndKeepsTheirCompositions)
{
    FillBothLiquids();
    // Both compositions are copied because the step works on the agent's own sets.
    const MaterialSet first = *m_agent.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const MaterialSet second = m_agent.GetSecondMaterialSet();
    const double T = m_agent.Temperature();
    m_agent.AddOutStream(Stream(50, 30, {{MATERIAL_PHASE_LIQUID, 1.0, first}}));

    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_agent.GetTotalMole(), 0.0);
    EXPECT_EQ(m_agent.GetSecondMole(), 0.0);
    // Running empty clears the amounts but keeps compositions and temperature, unlike the cold
    // reset, which also clears the second composition.
    EXPECT_EQ(*m_agent.GetPhaseComposition(MATERIAL_PHASE_LIQUID), first);
    EXPECT_EQ(m_agent.GetSecondMaterialSet(), second);
    EXPECT_EQ(m_agent.Temperature(), T);
}

TEST_F(SimuMediaLLSeparatorAgentTest, RecordKeepsTheSecondLiquidAndColdResetEmptiesIt)
{
    FillBothLiquids();
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });
    CSimuMediaLLSeparatorAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    EXPECT_EQ(loaded.GetSecondMole(), m_agent.GetSecondMole());
    EXPECT_EQ(loaded.GetSecondMaterialSet(), m_agent.GetSecondMaterialSet());
    EXPECT_EQ(loaded.GetMaterialSeparatorEffSet(), m_agent.GetMaterialSeparatorEffSet());

    loaded.ResetSystemCoolCondition();
    EXPECT_EQ(loaded.GetSecondMole(), 0.0);
    EXPECT_TRUE(loaded.GetSecondMaterialSet().empty());
    // Efficiencies are settings, not contents, so the reset must leave them alone.
    EXPECT_EQ(loaded.GetMaterialSeparatorEffSet(), m_agent.GetMaterialSeparatorEffSet());
}

} // namespace

/*
 * Checks the liquid pool under a tower section on its own, without an engine plant around it.
 * Hand-made streams are hung on the pool, it is stepped one second at a time, and its holdup,
 * level, temperature and pressure are compared with balances worked out here. The pool keeps its
 * state between steps, so the order of steps within a test matters. The last test stores that
 * state and loads it again.
 */
#include "engine/models/columns/SimuAbsorptionTowerPool.h"

#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class AbsorptionPoolTest : public ColumnPartTest {
protected:
    // Replaces both stream lists on each call, so a stream left out of a call no longer feeds or
    // drains the pool. With a step of 1 s, a flow in mol/s equals the moles moved.
    void Step(std::initializer_list<CSimuStream*> inlets, std::initializer_list<CSimuStream*> outlets = {})
    {
        pool.Inlets().assign(inlets.begin(), inlets.end());
        pool.Outlets().assign(outlets.begin(), outlets.end());
        pool.DoSimulationOnce(1.0);
    }
    // Moles per component: the pool's composition scaled by its total amount.
    std::map<UINT, double> Held() { return MolesOf(*pool.GetPhaseList(), pool.GetAmount()); }

    CSimuAbsorptionTowerPool pool;
};

TEST_F(AbsorptionPoolTest, PureGasBubblesThroughWithinTheStep)
{
    // Half of 4 mol/s is nitrogen, hence the 2 mol expected in the gas going up. With no liquid to
    // stay in, none of the gas may count as holdup.
    const auto gas = Feed(4.0, 70.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.5}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.5}});
    Step({gas.get()});
    EXPECT_EQ(pool.GetAmount(), 0.0);
    EXPECT_EQ(pool.GetLevel(), 0.0);
    EXPECT_DOUBLE_EQ(pool.GasUpStream()->MoleFlow(), 4.0);
    EXPECT_NEAR(pool.GasUpStream()->Temperature(), 70.0, 1e-3);
    EXPECT_NEAR(MolesOf(*pool.GasUpStream())[NITROGEN], 2.0, 1e-12);
}

TEST_F(AbsorptionPoolTest, HoldsPerComponentWhatCameInLessWhatWentOutAndMarksNothingNegative)
{
    // Liquid with absorbed gas (a mixed stream): the gas stays with the liquid.
    const auto rich = Feed(10.0, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.1}});
    Step({rich.get()});
    const std::map<UINT, double> before = Held();
    EXPECT_NEAR(before.at(CARBON_DIOXIDE), 1.0, 1e-12);
    EXPECT_NEAR(before.at(METHANOL), 9.0, 1e-12);

    // Outlet takes 4 mol of what the pool holds; 2 mol of water come in.
    auto out = std::make_unique<CSimuStream>(0);
    // The outlet must carry the pool's composition before the step, since the step takes out what
    // the stream carries. Of the 10 mol held, drawing 4 takes 3.6 methanol and 0.4 carbon dioxide,
    // which leaves 5.4 and 0.6 beside the 2 mol of new water.
    out->SetMixPhaseMaterialSet(*pool.GetPhaseList());
    out->SetMoleFlow(4.0);
    const std::map<UINT, double> drawn = MolesOf(*out);
    const auto water = Feed(2.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    Step({water.get()}, {out.get()});
    const std::map<UINT, double> after = Held();
    EXPECT_NEAR(after.at(WATER), 2.0, 1e-12);
    for (UINT id : {METHANOL, CARBON_DIOXIDE})
        EXPECT_NEAR(after.at(id), before.at(id) - drawn.at(id), 1e-12) << id;
    // The step leaves the outlet carrying what it gave out, which a tee
    // behind it hands on; its line brings it the pool's new contents as the
    // next tick begins.
    EXPECT_EQ(MolesOf(*out), drawn);
    out->SetMixPhaseMaterialSet(*pool.GetPhaseList());

    // An outlet asking for more than is held takes what is there.
    out->SetMoleFlow(100.0);
    // By now 10 - 4 + 2 = 8 mol are held, so a draw of 100 must stop at 8.
    Step({}, {out.get()});
    EXPECT_NEAR(pool.GetAmount(), 0.0, 1e-12);
    for (const auto& [id, moles] : Held())
        EXPECT_GE(moles, 0.0) << id;
}

TEST_F(AbsorptionPoolTest, FullBottomShowsLevel100AndItsHeadAtTheBottom)
{
    const auto water = Feed(50000.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    Step({water.get()});
    // Turns the holdup into a depth: g/mol times mol over 1000 is kg, over density is m3, over the
    // area at radius 1 is metres. Here 50000 mol of water is about 900 kg, some 0.29 m deep.
    // Taking that depth as the bottom's height makes the pool exactly full.
    const double height = GetMixPMaterialSetMolecularWeight(pool.GetPhaseList()) * pool.GetAmount() / 1000.0 /
                          pool.GetDensity() / (std::numbers::pi * 1.0 * 1.0);
    pool.SetGeometry(1.0, height);
    // A step without streams keeps the holdup and works out the level for the new geometry.
    Step({});
    EXPECT_NEAR(pool.GetLevel(), 100.0, 1e-9);
    EXPECT_NEAR(pool.GetBottomPressure(), pool.GetPressure() + 9.8 * pool.GetDensity() * height, 1e-6);

    // No area or no bottom: level 0.
    for (auto [radius, bottom] : {std::pair{0.0, 6.0}, std::pair{1.0, 0.0}, std::pair{1.0, -2.0}}) {
        pool.SetGeometry(radius, bottom);
        Step({});
        EXPECT_EQ(pool.GetLevel(), 0.0) << radius << " " << bottom;
    }
}

TEST_F(AbsorptionPoolTest, TemperatureFollowsThroughTwoLagsFromTheInitialTemperature)
{
    pool.SetInitialState(10.0, 101325.0);
    pool.ResetSystemCoolCondition();
    const auto hot = Feed(10.0, 80.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    Step({hot.get()});
    const double first = pool.GetTemperature();
    EXPECT_GT(first, 10.0);
    // A single lag moving a third of the 70 degree gap would already reach 33.3, above this bound;
    // two in a row give about 17.8.
    EXPECT_LT(first, 30.0); // two stages of 3 steps from 10 towards 80
    double previous = first;
    for (int i = 0; i < 20; ++i) {
        Step({hot.get()});
        EXPECT_GT(pool.GetTemperature(), previous);
        EXPECT_LT(pool.GetTemperature(), 80.0);
        previous = pool.GetTemperature();
    }
}

TEST_F(AbsorptionPoolTest, PressureOffsetBuildsOnlyWhileGasBubblesThroughLiquid)
{
    const auto liquid = Feed(100.0, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    const auto gas = Feed(1.0, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    // The offset closes in on its 50 Pa step by step, so the run is long enough for it to settle
    // within 0.1 Pa.
    for (int i = 0; i < 800; ++i) {
        Step({liquid.get(), gas.get()});
        pool.SetPoolPressure(1000.0, 50.0);
    }
    EXPECT_NEAR(pool.GetPressure(), 1050.0, 0.1);
    // Nothing drains the pool, so the liquid is still there; only the gas has stopped, and that
    // alone must bring the offset back to 0.
    for (int i = 0; i < 800; ++i) {
        Step({});
        pool.SetPoolPressure(1000.0, 50.0);
    }
    EXPECT_NEAR(pool.GetPressure(), 1000.0, 0.1);
}

TEST_F(AbsorptionPoolTest, RecordRoundTripsToTheSameBytesAndACutRecordFails)
{
    const auto rich = Feed(10.0, 35.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.9}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.1}});
    const auto gas = Feed(1.0, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    Step({rich.get(), gas.get()});
    pool.SetPoolPressure(2000.0, 50.0);

    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { pool.Serialize(ar); });
    const auto loaded = LoadNew<CSimuAbsorptionTowerPool>(bytes);
    EXPECT_EQ(loaded->GetAmount(), pool.GetAmount());
    EXPECT_EQ(loaded->GetPressure(), pool.GetPressure());
    EXPECT_EQ(MolesOf(*loaded->GetPhaseList(), 1.0), MolesOf(*pool.GetPhaseList(), 1.0));
    // Storing the loaded pool again also compares the recorded fields that have no getter checked
    // above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);

    ExpectEveryCutFails<CSimuAbsorptionTowerPool>(bytes);
}

} // namespace

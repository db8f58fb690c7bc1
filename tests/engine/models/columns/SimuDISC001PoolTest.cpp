#include "engine/models/columns/SimuDISC001Pool.h"

#include "engine/core/SimuStream.h"
#include "engine/models/columns/InternalStream.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"
#include "tests/engine/models/columns/DistillationTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class DistillationPoolTest : public DistillationPartTest {
protected:
    DistillationPoolTest()
    {
        pool.SetNonCondenMaterialSet({Material(NITROGEN)});
        pool.ResetSystemCoolCondition();
    }

    void Step(std::initializer_list<CSimuStream*> inlets, std::initializer_list<CSimuStream*> outlets = {})
    {
        pool.Inlets().assign(inlets.begin(), inlets.end());
        pool.Outlets().assign(outlets.begin(), outlets.end());
        pool.DoSimulationOnce(1.0);
    }
    std::map<UINT, double> Held() const
    {
        std::map<UINT, double> held;
        for (const auto& [material, fraction] : pool.Liquid())
            held[material->GetID()] += fraction * pool.GetLiquidMoles();
        return held;
    }
    // A draw of the pool's liquid as it is now.
    std::unique_ptr<CSimuStream> Draw(double moles) const
    {
        auto stream = std::make_unique<CSimuStream>(0);
        MaterialSet liquid = pool.Liquid();
        stream->SetPhaseMaterialSet(&liquid, 1.0, MATERIAL_PHASE_LIQUID);
        stream->SetMoleFlow(moles);
        stream->SetTemperature(pool.GetTemperature());
        return stream;
    }

    CSimuDISC001Pool pool;
};

// Per component, every step: held after + sent up = held before + fed - drawn.
TEST_F(DistillationPoolTest, HoldsWhatCameInLessWhatWasDrawnAndBoiledOff)
{
    const auto liquid = Feed(6.0, 110.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.2}, {MATERIAL_PHASE_LIQUID, WATER, 0.8}});
    const auto gas = Feed(1.0, 105.0, {{MATERIAL_PHASE_GAS, WATER, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.3}});
    bool boiled = false;
    for (int tick = 0; tick < 40; ++tick) {
        const std::map<UINT, double> before = Held();
        const auto draw = Draw(tick < 5 ? 0.0 : 2.0);
        Step({liquid.get(), gas.get()}, {draw.get()});
        std::map<UINT, double> imbalance = Held();
        for (const auto& [id, moles] : MolesOf(*pool.GasUpStream()))
            imbalance[id] += moles;
        for (const auto& [id, moles] : before)
            imbalance[id] -= moles;
        for (CSimuStream* fed : {liquid.get(), gas.get()}) {
            for (const auto& [id, moles] : MolesOf(*fed))
                imbalance[id] -= moles;
        }
        for (const auto& [id, moles] : MolesOf(*draw))
            imbalance[id] += moles;
        for (const auto& [id, moles] : imbalance)
            EXPECT_NEAR(moles, 0.0, 1e-9) << "tick " << tick << " component " << id;
        boiled = boiled || pool.GasUpStream()->MoleFlow() > 0.3 + 1e-9;
    }
    EXPECT_TRUE(boiled);
    EXPECT_GT(pool.GetLevel(), 0.0);
    // Boiling, the pool stands at the bubble point it boiled at, just below
    // that of the liquid the vapour left behind.
    pool.SetPoolPressure(101325.0, 0.0);
    const double bubble = IdealBubblePoint(pool.Liquid().at(Material(METHANOL)), pool.GetPressure());
    EXPECT_LE(pool.GetTemperature(), bubble + 1e-6);
    EXPECT_NEAR(pool.GetTemperature(), bubble, 0.1);
}

TEST_F(DistillationPoolTest, BelowTheBubblePointTheGasCondensesAndOnlyNitrogenRises)
{
    const auto liquid = Feed(20.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    const auto gas = Feed(1.0, 100.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.6}, {MATERIAL_PHASE_GAS, NITROGEN, 0.4}});
    Step({liquid.get(), gas.get()});
    EXPECT_NEAR(pool.GetLiquidMoles(), 20.6, 1e-12);
    EXPECT_NEAR(pool.GasUpStream()->MoleFlow(), 0.4, 1e-12);
    EXPECT_EQ(GetNonZeroMaterialSet(*pool.GasUpStream()->GetPhaseComposition(MATERIAL_PHASE_GAS)),
              Set({{NITROGEN, 1.0}}));
    EXPECT_LT(pool.GetTemperature(), pool.GetBubbleTemperature());
    // The temperature lags behind the mixture's: two stages of 3 steps from 20.
    EXPECT_GT(pool.GetTemperature(), 20.0);
}

class DistillationPoolRunDryTest : public DistillationPoolTest, public ::testing::WithParamInterface<double> {};

// A draw beyond the inventory, or one of all of it but a residue the
// rounding of the draw leaves (the residue's heat names no temperature),
// runs the pool dry: the gas fed passes on as it came.
TEST_P(DistillationPoolRunDryTest, DrawnToNothingItRunsDryAndTheGasPassesOn)
{
    const auto liquid = Feed(5.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    Step({liquid.get()});
    const auto gas = Feed(1.0, 80.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    const auto draw = Draw(pool.GetLiquidMoles() * GetParam());
    Step({gas.get()}, {draw.get()});
    EXPECT_EQ(pool.GetLiquidMoles(), 0.0);
    EXPECT_EQ(pool.GetLevel(), 0.0);
    EXPECT_EQ(pool.GasUpStream()->MoleFlow(), 1.0);
    EXPECT_NEAR(pool.GasUpStream()->Temperature(), 80.0, 1e-3);
    EXPECT_EQ(pool.GetBubbleTemperature(), pool.GetTemperature() + 20.0);
}

INSTANTIATE_TEST_SUITE_P(Draws, DistillationPoolRunDryTest, ::testing::Values(20.0, 1.0 - 1e-15));

TEST_F(DistillationPoolTest, SolidsHeldGrowByTheFeedFallByTheDrawsAndShareTheBottomContents)
{
    const auto liquid = Feed(30.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    Step({liquid.get()});
    pool.AddSolidFeed(Set({{CARBON_DIOXIDE, 1.0}}), 10.0, 1.0);
    EXPECT_EQ(pool.GetSolidMoles(), 10.0);
    const auto draw = Feed(4.0, 20.0, {{MATERIAL_PHASE_SOLID, CARBON_DIOXIDE, 0.5}, {MATERIAL_PHASE_LIQUID, WATER, 0.5}});
    pool.Outlets().assign({draw.get()});
    pool.AddSolidFeed({}, 0.0, 1.0);
    EXPECT_NEAR(pool.GetSolidMoles(), 8.0, 1e-12);
    EXPECT_NEAR(pool.GetPhaseFraction(MATERIAL_PHASE_SOLID), 8.0 / 38.0, 1e-12);
    EXPECT_NEAR(pool.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 30.0 / 38.0, 1e-12);
    // A draw larger than the solids held takes them all, no more.
    const auto bigDraw = Feed(100.0, 20.0, {{MATERIAL_PHASE_SOLID, CARBON_DIOXIDE, 1.0}});
    pool.Outlets().assign({bigDraw.get()});
    pool.AddSolidFeed({}, 0.0, 1.0);
    EXPECT_EQ(pool.GetSolidMoles(), 0.0);
}

// A small pool boiling off all the steam brings keeps no heat that left
// with the vapour: ten times as much water poured in far below its bubble
// point boils nothing, and is warmed no further than that bubble point.
TEST_F(DistillationPoolTest, LiquidPouredInBelowItsBubblePointBoilsNothingWhateverBoiledBefore)
{
    const auto trickle = Feed(1.0, 90.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    const auto steam = Feed(50.0, 150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}});
    for (int tick = 0; tick < 10; ++tick)
        Step({trickle.get(), steam.get()});
    ASSERT_GT(pool.GasUpStream()->MoleFlow(), 50.0);
    const double held = pool.GetLiquidMoles();
    ASSERT_LT(held, 150.0);

    const auto cold = Feed(1500.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    Step({cold.get()});
    EXPECT_EQ(pool.GasUpStream()->MoleFlow(), 0.0);
    EXPECT_DOUBLE_EQ(pool.GetLiquidMoles(), held + 1500.0);
    EXPECT_LE(pool.GetTemperature(), IdealBubblePoint(0.0, pool.GetPressure()) + 0.01);
}

// What the temperature lag remembers of a pool boiling hard on hot steam
// (the heat that boiled off) warms none of the liquid once a rising
// pressure has stopped the boiling and no heat comes.
TEST_F(DistillationPoolTest, TheHeatThatBoiledOffWarmsNothingAfterThePressureStoppedTheBoiling)
{
    const auto trickle = Feed(1.0, 90.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    const auto steam = Feed(50.0, 150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}});
    for (int tick = 0; tick < 10; ++tick) {
        Step({trickle.get(), steam.get()});
        pool.SetPoolPressure(101325.0, 0.0);
    }
    const double boiling = pool.GetTemperature();
    ASSERT_NEAR(boiling, IdealBubblePoint(0.0, 101325.0), 0.01);

    pool.SetPoolPressure(3.0e5, 0.0); // boils at 133.5 C
    for (int tick = 0; tick < 5; ++tick) {
        Step({});
        EXPECT_LE(pool.GetTemperature(), boiling) << "tick " << tick;
    }
}

// The pressure raises a boiling pool's bubble point, not its temperature:
// it stops boiling until heat brings it there; a falling pressure takes the
// temperature down with the bubble point.
TEST_F(DistillationPoolTest, ARisingPressureStopsTheBoilingWithoutHeatingThePool)
{
    const auto water = Feed(5.0, 100.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    const auto steam = Feed(1.0, 120.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}});
    for (int tick = 0; tick < 40; ++tick) {
        Step({water.get(), steam.get()});
        pool.SetPoolPressure(101325.0, 0.0);
    }
    const double boiling = pool.GetTemperature();
    ASSERT_NEAR(boiling, IdealBubblePoint(0.0, 101325.0), 0.01);
    ASSERT_GE(boiling, pool.GetBubbleTemperature());

    pool.SetPoolPressure(3.0e5, 0.0);
    EXPECT_EQ(pool.GetTemperature(), boiling);
    EXPECT_NEAR(pool.GetBubbleTemperature(), IdealBubblePoint(0.0, 3.0e5), 0.01);
    pool.SetPoolPressure(0.8e5, 0.0); // not boiling now: the bubble point stays
    EXPECT_EQ(pool.GetTemperature(), boiling);

    pool.SetPoolPressure(101325.0, 0.0);
    Step({water.get(), steam.get()});
    pool.SetPoolPressure(101325.0, 0.0);
    ASSERT_GE(pool.GetTemperature(), pool.GetBubbleTemperature()); // boiling again
    pool.SetPoolPressure(0.8e5, 0.0);
    EXPECT_NEAR(pool.GetTemperature(), IdealBubblePoint(0.0, 0.8e5), 0.01);
}

TEST_F(DistillationPoolTest, PressureDropBuildsOnlyWhileThePoolBoils)
{
    const auto liquid = Feed(5.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    for (int tick = 0; tick < 600; ++tick) {
        Step({liquid.get()});
        pool.SetPoolPressure(1.2e5, 600.0);
    }
    EXPECT_EQ(pool.GetPressure(), 1.2e5);
}

class DistillationPoolRecordTest : public DistillationPoolTest {
protected:
    DistillationPoolRecordTest()
    {
        const auto liquid =
            Feed(6.0, 110.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.2}, {MATERIAL_PHASE_LIQUID, WATER, 0.8}});
        const auto gas = Feed(1.0, 105.0, {{MATERIAL_PHASE_GAS, WATER, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.3}});
        for (int tick = 0; tick < 40; ++tick) {
            Step({liquid.get(), gas.get()});
            pool.SetPoolPressure(1.1e5, 600.0);
        }
    }
    // The record as a version-0 pool wrote it: no spare lag.
    std::vector<BYTE> VersionZeroBytes()
    {
        return StoreBytes([&](CArchive& ar) {
            pool.CSimuConnDevice::Serialize(ar);
            ar << std::int32_t{0} << pool.GetRadius() << pool.GetBottomHeight() << 20.0 << 101325.0
               << pool.GetPressure() << pool.GetTemperature() << pool.GetBubbleTemperature() << pool.GetLiquidMoles()
               << pool.GetDensity() << pool.GetLevel();
            WriteInternalStream(ar, pool.GasUpStream());
            const CSimuDISC001Pool::LagHistory lag{};
            WriteCompensateHistory(ar, lag, CSimuDISC001Pool::kLagStages);
            WriteCompensateHistory(ar, lag, CSimuDISC001Pool::kLagStages);
            StoreMaterialSet(ar, &pool.Vapour());
            pool.SaveMixPMaterialSet(ar);
        });
    }
};

TEST_F(DistillationPoolRecordTest, RoundTripsToTheSameBytesAndACutRecordFails)
{
    ASSERT_GT(pool.GasUpStream()->MoleFlow(), 0.0);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { pool.Serialize(ar); });
    const auto loaded = LoadNew<CSimuDISC001Pool>(bytes);
    EXPECT_EQ(loaded->GetLiquidMoles(), pool.GetLiquidMoles());
    EXPECT_EQ(loaded->GetBubbleTemperature(), pool.GetBubbleTemperature());
    EXPECT_EQ(loaded->Vapour(), pool.Vapour());
    EXPECT_EQ(MolesOf(*loaded->GasUpStream()), MolesOf(*pool.GasUpStream()));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuDISC001Pool>(bytes);
}

TEST_F(DistillationPoolRecordTest, AVersionZeroRecordFillsTheSpareLagWithTheGasUpFlow)
{
    const auto loaded = LoadNew<CSimuDISC001Pool>(VersionZeroBytes());
    const double flow = pool.GasUpStream()->MoleFlow();
    ASSERT_GT(flow, 0.0);
    for (const CompensateStage& stage : loaded->SpareLag()) {
        EXPECT_EQ(stage.input, flow);
        EXPECT_EQ(stage.output, flow);
    }
    EXPECT_EQ(loaded->GetLiquidMoles(), pool.GetLiquidMoles());
    // Saved again, it is a version-1 record.
    const auto again = LoadNew<CSimuDISC001Pool>(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }));
    EXPECT_EQ(again->SpareLag().back().output, flow);
}

} // namespace

/*
 * Exercises the storage tank in both its forms: alone for construction, resets and settings, and
 * inside a stepped engine for flow. The engine tests wire sources, valves and sinks to the tank,
 * call DoInitialize, then spend one step on the reset a tank with a feed makes first, so amounts
 * move from the second step on. The scenario fixture keeps its own ledger beside the tank, fed and
 * drawn per component, and compares it with the moles held in the liquid body and the gas space.
 * Both fixtures read the live state by reference, so earlier references show later ticks.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

class SimuTankTest : public EquipmentTest {
protected:
    CSimuTank* NewTank(SIMUOBJECT_TYPE type = SIMUOBJECT_TANK_VERTICAL) { return Add<CSimuTank>(type); }

    // The body's moles per component, and the gas space's.
    static MaterialSet BodyMoles(CSimuTank& tank)
    {
        // A component can stand in more than one phase of the body, so the products of phase share
        // and composition are summed. With 100 moles, a phase share of 0.5 and a fraction of 0.2,
        // that phase adds 10 moles.
        MaterialSet moles;
        for (const PhaseMaterialSet& entry : *tank.GetPhaseList())
            for (const auto& [material, fraction] : *entry.composition)
                moles[material] += tank.GetState().liquidMoles * entry.fraction * fraction;
        return moles;
    }
    static MaterialSet GasMoles(CSimuTank& tank)
    {
        MaterialSet moles;
        for (const auto& [material, fraction] : tank.GetState().gasComposition)
            moles[material] += tank.GetState().gasMoles * fraction;
        return moles;
    }
    static void Accumulate(MaterialSet& into, const MaterialSet& moles)
    {
        for (const auto& [material, value] : moles)
            into[material] += value;
    }
    // The full cylinder, the same for an upright and a lying tank because only the meaning of the
    // last dimension changes. It takes no account of the liquid inside.
    static double Volume(const CSimuTank::Geometry& g)
    {
        return std::numbers::pi * g.radius * g.radius * g.heightOrLength;
    }
};

TEST_F(SimuTankTest, TheFactoryMakesBothFormsWithFourPointsAndNoGasOutlet)
{
    for (SIMUOBJECT_TYPE type : {SIMUOBJECT_TANK_VERTICAL, SIMUOBJECT_TANK_HORIZONTAL}) {
        SCOPED_TRACE(type);
        CSimuTank* tank = NewTank(type);
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->GetCaption(), CString("储罐"));
        EXPECT_EQ(tank->Form(), type == SIMUOBJECT_TANK_VERTICAL ? 0 : 1);
        // The form shows in the caption of this property alone here; the number of properties and
        // the four points are the same for both forms.
        EXPECT_EQ(PropertyOf(*tank, 9)->GetCaption(),
                  CString(type == SIMUOBJECT_TANK_VERTICAL ? "储罐-高度" : "储罐-长度"));
        EXPECT_EQ(tank->GetPropertySet().size(), 14u);
        ASSERT_EQ(tank->GetConnPointsCount(), 4u);
        // Points 0 and 2 enter at the top edge, points 1 and 3 leave at the bottom. None starts as
        // a gas outlet, so a test that wants one must rename a point in Positions() first.
        const struct {
            double x, z;
            int direction;
            const char* name;
        } expected[] = {{0.3, 1.0, 1, "进料点"}, {0.3, 0.0, -1, "底部液体出料点"}, {0.7, 1.0, 1, "进料点"},
                        {0.7, 0.0, -1, "底部液体出料点"}};
        for (std::size_t n = 0; n < 4; ++n) {
            CSimuConnPoint* point = tank->GetConnPointByIndex(n);
            EXPECT_EQ(point->X(), expected[n].x);
            EXPECT_EQ(point->Z(), expected[n].z);
            EXPECT_EQ(point->GetStreamDirection(), expected[n].direction);
            EXPECT_EQ(tank->Positions().at(point), CString(expected[n].name));
        }
    }
}

TEST_F(SimuTankTest, ResetStartsFromTheInitialGasAndLevel)
{
    CSimuTank* tank = NewTank();
    CSimuTank::InitialValues& initial = tank->Initial();
    initial.pressure = 2e5;
    initial.temperature = 30.0;
    tank->ResetSystemCoolCondition();
    // With no initial gas composition there is nothing to count as moles, so the reset carries the
    // whole initial pressure in basePressure.
    EXPECT_EQ(tank->GetState().gasMoles, 0.0);
    EXPECT_EQ(tank->GetState().basePressure, 2e5);
    EXPECT_EQ(tank->GetState().pressure, 2e5);
    EXPECT_TRUE(tank->GetState().resetPending);

    // Once a gas is named, the same pressure is turned into moles and the base drops to zero, so
    // it is not counted twice. At 2e5 Pa and 30 degrees C each cubic metre holds about 79 moles.
    initial.gas[Material(NITROGEN)] = 1.0;
    initial.phases[MATERIAL_PHASE_LIQUID][Material(kWaterId)] = 1.0;
    initial.shares[MATERIAL_PHASE_LIQUID] = 1.0;
    initial.level = 50.0;
    tank->ResetSystemCoolCondition();
    const CSimuTank::State& state = tank->GetState();
    EXPECT_DOUBLE_EQ(state.gasMoles, Volume(tank->GetGeometry()) * 2e5 / equipment::kGasConstant / 303.15);
    EXPECT_EQ(state.basePressure, 0.0);
    EXPECT_EQ(state.level, 50.0);
    EXPECT_EQ(state.levelHeight, 1.5);
    // 1000 x 0.5 x pi r^2 H x 1000 / 18 at the density of water then.
    EXPECT_DOUBLE_EQ(state.liquidMoles, state.liquidDensity * 0.5 * Volume(tank->GetGeometry()) * 1000.0 / 18.0);
}

TEST_F(SimuTankTest, AHorizontalTankHalfFullStandsAtItsRadius)
{
    CSimuTank* tank = NewTank(SIMUOBJECT_TANK_HORIZONTAL);
    tank->Initial().phases[MATERIAL_PHASE_LIQUID][Material(kWaterId)] = 1.0;
    tank->Initial().shares[MATERIAL_PHASE_LIQUID] = 1.0;
    tank->Initial().level = 50.0;
    // The shut valve gives the tank a feed stream without any flow. Without that stream each step
    // would reset the tank and the second step would never calculate the height.
    CSimuValve* feed = ThroughValve(Out(AddSource(3e5)), tank->GetConnPointByIndex(0), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // resets
    const double r = tank->GetGeometry().radius;
    // Half the volume of a lying cylinder reaches its axis, so the height equals the radius
    // exactly. The reset sets this value, while the later step has to recover it from the moles,
    // hence the tolerances there.
    EXPECT_EQ(tank->GetState().levelHeight, r);
    EXPECT_DOUBLE_EQ(tank->GetState().liquidMoles, tank->GetState().liquidDensity *
                                                       CalHorizontalLiquidVolume(r, r, 3.0) * 1000.0 / 18.0);
    // A step with the feed shut finds the height of that volume again.
    ASSERT_EQ(feed->GetOpening(), 0.0);
    Step();
    EXPECT_NEAR(tank->GetState().levelHeight, r, 1e-5);
    EXPECT_NEAR(tank->GetState().level, 50.0, 1e-3);
}

TEST_F(SimuTankTest, WithoutAFeedStreamEveryStepResetsAndTheFirstStepWithOneOnlyResets)
{
    CSimuTank* tank = NewTank();
    tank->Initial().level = 10.0;
    tank->Initial().phases[MATERIAL_PHASE_LIQUID][Material(kWaterId)] = 1.0;
    tank->Initial().shares[MATERIAL_PHASE_LIQUID] = 1.0;
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    // The flag stays set after three steps because no feed stream is connected, so the level is
    // still the initial one.
    EXPECT_TRUE(tank->GetState().resetPending);
    EXPECT_EQ(tank->GetState().level, 10.0);

    ThroughValve(Out(AddSource(3e5)), tank->GetConnPointByIndex(0), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // Taken after initialising and before stepping. The first step resets to the same initial
    // level and must give this very number; the second is the first to take in feed.
    const double moles = tank->GetState().liquidMoles;
    Step();
    EXPECT_FALSE(tank->GetState().resetPending);
    EXPECT_EQ(tank->GetState().liquidMoles, moles);
    Step();
    EXPECT_GT(tank->GetState().liquidMoles, moles);
}

TEST_F(SimuTankTest, PointsAnswerByTheirRole)
{
    CSimuTank* tank = NewTank();
    tank->GetGeometry().aboveGround = 2.0;
    tank->Initial().phases[MATERIAL_PHASE_LIQUID][Material(kWaterId)] = 1.0;
    tank->Initial().shares[MATERIAL_PHASE_LIQUID] = 1.0;
    // A third of the default height of 3 m puts the surface at 1 m, which makes the head below
    // easy to follow.
    tank->Initial().level = 100.0 / 3.0;
    tank->ResetSystemCoolCondition();
    CSimuConnPoint* feed = tank->GetConnPointByIndex(0);
    CSimuConnPoint* bottom = tank->GetConnPointByIndex(1);
    CSimuConnPoint* top = tank->GetConnPointByIndex(3);
    // The role comes from the name in Positions(), not from where the point sits: point 3 is still
    // at the bottom edge, yet it answers as the gas outlet from here on.
    tank->Positions()[top] = CSimuTank::kTopGasOutletName;
    const CSimuTank::State& state = tank->GetState();

    // Level height 1 m, 2 m above ground.
    EXPECT_NEAR(tank->Pressure(bottom) - state.pressure, 3.0 * state.liquidDensity * 9.8, 1e-9);
    // Feeds, the gas outlet and a null point all see the plain tank pressure; the liquid head is
    // added for the bottom outlet.
    for (CSimuConnPoint* point : {feed, top, static_cast<CSimuConnPoint*>(nullptr)})
        EXPECT_EQ(tank->Pressure(point), state.pressure);
    // Compares addresses: the gas outlet hands out the state's own composition, not a copy.
    EXPECT_EQ(tank->GetMaterialSet(top), &state.gasComposition);
    EXPECT_EQ(tank->GetMaterialSet(bottom), nullptr);
    EXPECT_EQ(tank->PhaseState(top), MATERIAL_PHASE_GAS);
    EXPECT_EQ(tank->PhaseState(bottom), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(tank->Temperature(top), state.gasTemperature);
    // The bottom outlet has liquid to give. The gas outlet has none because no initial gas was
    // set, and a feed point gives nothing.
    EXPECT_TRUE(tank->hasMaterial(bottom));
    EXPECT_FALSE(tank->hasMaterial(top));
    EXPECT_FALSE(tank->hasMaterial(feed));
    EXPECT_TRUE(tank->hasStorageSpace(feed));
    EXPECT_TRUE(tank->isSource(feed) && tank->isSink(feed));

    // Filled beyond its height: more than 100 %, the feeds refuse.
    tank->Initial().level = 150.0;
    tank->ResetSystemCoolCondition();
    // The level is not clamped to 100. Being full closes the feeds only, and the bottom outlet
    // goes on answering that it has space.
    EXPECT_EQ(tank->GetState().level, 150.0);
    EXPECT_FALSE(tank->hasStorageSpace(feed));
    EXPECT_TRUE(tank->hasStorageSpace(bottom));
}

// source -> valve -> tank; bottom and top gas outlets -> valves -> sinks;
// water and nitrogen fed, each tick's amounts followed per component.
class SimuTankScenarioTest : public SimuTankTest {
protected:
    void SetUp() override
    {
        tank = NewTank();
        tank->GetGeometry().radius = 1.0;
        tank->GetGeometry().heightOrLength = 4.0;
        CSimuConnPoint* top = tank->GetConnPointByIndex(3);
        // Named before the engine is initialised, so the valve on this point draws from the gas
        // space from the first tick.
        tank->Positions()[top] = CSimuTank::kTopGasOutletName;
        CSimuSource* source = AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.9},
                                                      {MATERIAL_PHASE_GAS, NITROGEN, 0.1}});
        feedValve = ThroughValve(Out(source), tank->GetConnPointByIndex(0), 30.0);
        bottomValve = ThroughValve(tank->GetConnPointByIndex(1), In(AddSink(101325.0)), 5.0);
        topValve = ThroughValve(top, In(AddSink(101325.0)), 5.0);
        ASSERT_TRUE(Engine().DoInitialize());
        feedStream = tank->GetConnPointByIndex(0)->GetLinkStream();
        bottomStream = tank->GetConnPointByIndex(1)->GetLinkStream();
        topStream = top->GetLinkStream();
        Step(); // the first step only resets
    }

    // Steps, adding what the streams carried in and out; what leaves is
    // limited to what the tank held, component by component.
    void Run(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            // Copies taken before the step, since stepping changes the amounts they are compared
            // with.
            MaterialSet bodyBefore = BodyMoles(*tank);
            MaterialSet gasBefore = GasMoles(*tank);
            Step();
            const MaterialSet in = MolesCarried(*feedStream, feedStream->MoleFlow());
            Accumulate(fed, in);
            for (const PhaseMaterialSet& entry : *feedStream->GetPhaseList()) {
                // What came in during the tick can also leave in it, so the feed joins the held
                // amounts before the limit is applied. Gas goes to the gas space and the rest to
                // the body, which fits a feed line that does not dissolve its gas.
                MaterialSet& to = entry.phase == MATERIAL_PHASE_GAS ? gasBefore : bodyBefore;
                for (const auto& [material, fraction] : *entry.composition)
                    to[material] += feedStream->MoleFlow() * entry.fraction * fraction;
            }
            Limit(MolesCarried(*bottomStream, bottomStream->MoleFlow()), bodyBefore);
            Limit(MolesCarried(*topStream, topStream->MoleFlow()), gasBefore);
        }
    }
    void Limit(const MaterialSet& out, const MaterialSet& held)
    {
        for (const auto& [material, value] : out) {
            const auto there = held.find(material);
            // If a stream shows 5 moles and 3 were held, 3 are counted; a component that was not
            // held counts as zero.
            drawn[material] += std::min(value, there == held.end() ? 0.0 : there->second);
        }
    }
    void ExpectBalance()
    {
        // The ledger starts from nothing, so the sum closes only for a tank with no initial
        // contents. With 100 moles fed, 60 held and 40 drawn the ratio is 1. The check on the fed
        // amount keeps the division valid.
        MaterialSet held = BodyMoles(*tank);
        Accumulate(held, GasMoles(*tank));
        for (const auto& [material, moles] : fed) {
            SCOPED_TRACE(material->GetID());
            ASSERT_GT(moles, 0.0);
            EXPECT_NEAR((held[material] + drawn[material]) / moles, 1.0, 1e-9);
        }
    }

    CSimuTank* tank = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuValve* bottomValve = nullptr;
    CSimuValve* topValve = nullptr;
    CSimuStream* feedStream = nullptr;
    CSimuStream* bottomStream = nullptr;
    CSimuStream* topStream = nullptr;
    MaterialSet fed;
    MaterialSet drawn;
};

TEST_F(SimuTankScenarioTest, WhatWasFedIsHeldOrDrawnAndTheStateFollowsTheGeometry)
{
    Run(600);
    const CSimuTank::State& state = tank->GetState();
    ASSERT_GT(state.liquidMoles, 0.0);
    ASSERT_GT(state.gasMoles, 0.0);
    EXPECT_GT(drawn[Material(NITROGEN)], 0.0);
    ExpectBalance();

    const CSimuTank::Geometry& g = tank->GetGeometry();
    // Grams per mole times moles, over 1000, gives kilograms, and the density turns them into
    // cubic metres. In this tank of radius 1 m and height 4 m, about 6.28 cubic metres stand 2 m
    // high, a level of 50 %.
    const double volume = GetMixPMaterialSetMolecularWeight(tank->GetPhaseList()) * state.liquidMoles / 1000.0 /
                          state.liquidDensity;
    EXPECT_NEAR(state.level, volume / (std::numbers::pi * g.radius * g.radius) / g.heightOrLength * 100.0, 1e-9);
    EXPECT_NEAR(tank->Pressure(tank->GetConnPointByIndex(1)),
                state.pressure + state.levelHeight * state.liquidDensity * 9.8, 1e-6);
    EXPECT_GT(state.pressure, 101325.0);

    // With its outlet shut, the gas space holds its gas at the ideal-gas
    // pressure over the base.
    topValve->SetOpening(0.0);
    Run(60);
    EXPECT_EQ(topStream->MoleFlow(), 0.0);
    // The gas is spread over the whole cylinder, not over the room the liquid leaves. 1000 moles
    // at 40 degrees C in 12.57 cubic metres add about 207 kPa to the base.
    EXPECT_NEAR(state.pressure,
                101325.0 + state.gasMoles * 8.314 * (state.gasTemperature + 273.15) / Volume(g), 0.1);
    ExpectBalance();
}

TEST_F(SimuTankScenarioTest, DrainedEmptyNothingGoesNegativeAndResetRestoresTheColdState)
{
    Run(300);
    // The feed is shut while both outlets open fully, so the tank can only lose material; 900
    // ticks take it to exactly zero, not merely close to it.
    feedValve->SetOpening(0.0);
    bottomValve->SetOpening(100.0);
    topValve->SetOpening(100.0);
    Run(900);
    const CSimuTank::State& state = tank->GetState();
    EXPECT_EQ(state.liquidMoles, 0.0);
    EXPECT_EQ(state.level, 0.0);
    for (const PhaseMaterialSet& entry : *tank->GetPhaseList())
        for (const auto& [material, fraction] : *entry.composition)
            EXPECT_GE(fraction, 0.0);
    EXPECT_GE(state.gasMoles, 0.0);
    ExpectBalance();

    // Works through the engine, and the state reference taken above now shows the cold values. No
    // initial contents were set, so the phase list becomes empty instead of keeping phases with
    // zero shares.
    Engine().ResetSystemCoolCondition();
    EXPECT_TRUE(state.resetPending);
    EXPECT_EQ(state.liquidMoles, 0.0);
    EXPECT_EQ(state.gasMoles, 0.0);
    EXPECT_EQ(state.pressure, tank->Initial().pressure);
    EXPECT_EQ(state.liquidTemperature, tank->Initial().temperature);
    EXPECT_EQ(state.gasTemperature, tank->Initial().temperature);
    EXPECT_TRUE(tank->GetPhaseList()->empty());
    ExpectFiniteProperties(*tank);
}

TEST_F(SimuTankTest, GasFedThroughADissolvingLineJoinsTheBody)
{
    CSimuTank* tank = NewTank();
    CSimuSource* source = AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    Pipe(Out(source), tank->GetConnPointByIndex(0));
    ASSERT_TRUE(Engine().DoInitialize());
    tank->GetConnPointByIndex(0)->GetLinkStreamLine()->SetIsDissolveState(1);
    Step(5);
    // The dissolved gas is counted in liquidMoles as a gas phase of the body, which is why the gas
    // space stays at zero although nitrogen alone was fed.
    EXPECT_GT(tank->GetState().liquidMoles, 0.0);
    EXPECT_GT(tank->GetPhaseFraction(MATERIAL_PHASE_GAS), 0.0);
    EXPECT_EQ(tank->GetState().gasMoles, 0.0);
}

TEST_F(SimuTankTest, TheSettingsDialogEditsThePositionsAndTheInitialContents)
{
    CSimuTank* tank = NewTank();
    CSimuConnPoint* top = tank->GetConnPointByIndex(3);
    tank->Initial().phases[MATERIAL_PHASE_LIQUID][Material(kWaterId)] = 1.0;
    ScriptedEngineDialogs dialogs;
    // Captured by reference, so one script plays both visits: the same edits are first cancelled,
    // then accepted.
    bool accept = false;
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.connPointPositions[top] = CSimuTank::kTopGasOutletName;
        settings.initialGas[Material(NITROGEN)] = 1.0;
        settings.initialLiquid.level = 40.0;
        settings.initialLiquid.phases[0].share = 1.0;
        settings.initialLiquid.phases[0].composition[Material(kMethanolId)] = 0.5;
        return accept;
    };
    const ConnPointPositionSet before = tank->Positions();
    tank->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& given = dialogs.settingsShown[0];
    EXPECT_TRUE(given.m_bConnPointPosition && given.m_bInitialGasMaterial && given.m_bInitialLiquidMaterial);
    EXPECT_FALSE(given.m_bEvaporationPara || given.m_bTowerSet || given.m_bHenry);
    EXPECT_EQ(given.connPointPositionNames,
              (std::vector<CString>{"进料点", "顶部气体出料点", "底部液体出料点"}));
    // Three phase entries are offered although the tank's initial contents hold a liquid only.
    ASSERT_EQ(given.initialLiquid.phases.size(), 3u);
    EXPECT_EQ(given.initialLiquid.phases[1].phase, MATERIAL_PHASE_GAS);
    // After a cancelled dialog the edits exist in the settings object alone; positions and initial
    // values are untouched.
    EXPECT_EQ(tank->Positions(), before);
    EXPECT_EQ(tank->Initial().level, 0.0);

    accept = true;
    tank->DoParameterConfigure();
    EXPECT_EQ(tank->Positions().at(top), CString(CSimuTank::kTopGasOutletName));
    EXPECT_EQ(tank->Initial().gas.size(), 1u);
    EXPECT_EQ(tank->Initial().level, 40.0);
    EXPECT_EQ(tank->Initial().shares[MATERIAL_PHASE_LIQUID], 1.0);
    // The water set before the dialog and the methanol added in it: accepted edits extend the
    // composition that was shown.
    EXPECT_EQ(tank->Initial().phases[MATERIAL_PHASE_LIQUID].size(), 2u);
    // Nothing acts before the next reset.
    EXPECT_EQ(tank->GetState().level, 0.0);

    tank->DoConfigure();
    EXPECT_EQ(dialogs.edited, tank);
    EXPECT_EQ(dialogs.editedContents, tank);
}

TEST_F(SimuTankTest, APastedTankTakesTheGeometryOnly)
{
    CSimuTank* source = NewTank();
    source->SetCaption("T101");
    source->GetGeometry() = {1.5, 6.0, 2.5};
    source->Initial().level = 70.0;
    // Made in the other form on purpose: the form belongs to the tank itself and survives the
    // paste, and the initial level stays behind as well.
    CSimuTank* copy = NewTank(SIMUOBJECT_TANK_HORIZONTAL);
    copy->CopyDeviceParameters(*source);
    EXPECT_EQ(copy->GetCaption(), CString("T101新的复制"));
    EXPECT_EQ(copy->GetGeometry().radius, 1.5);
    EXPECT_EQ(copy->GetGeometry().heightOrLength, 6.0);
    EXPECT_EQ(copy->GetGeometry().aboveGround, 2.5);
    EXPECT_EQ(copy->DesignPressure(), source->DesignPressure());
    EXPECT_EQ(copy->Form(), 1);
    EXPECT_EQ(copy->Initial().level, 0.0);
}

// A small tank whose outlet valve could draw more in one tick than the
// tank holds: what the sink receives is what the tank gave.
TEST_F(SimuTankTest, AnOutletCannotDrawMoreThanASmallTankHolds)
{
    CSimuSource* feed = AddSourceOf(400000.0, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    CSimuTank* tank = NewTank();
    // About 0.0157 cubic metres, or some 870 moles of water when full, little enough for a wide
    // open valve to empty.
    tank->GetGeometry() = {0.1, 0.5, 0.0};
    CSimuSink* sink = AddSink(101325.0);
    CSimuValve* in = ThroughValve(Out(feed), tank->GetConnPointByIndex(0), 100.0);
    CSimuValve* out = ThroughValve(tank->GetConnPointByIndex(1), In(sink), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    // Opened before the first step, so the balance starts from the plant as initialised and each
    // later step is counted once, after it ran.
    balance.Open();
    for (int tick = 0; tick < 300; ++tick) {
        // Ten ticks of feed, then ten without, so the tank runs through filling and draining again
        // and again while the outlet stays open. Checking at each tick names the first one where
        // the account fails to close.
        in->SetOpening(tick % 20 < 10 ? 100.0 : 0.0);
        out->SetOpening(100.0);
        Step();
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
}

} // namespace

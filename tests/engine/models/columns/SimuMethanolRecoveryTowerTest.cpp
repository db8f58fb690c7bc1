/*
 * Drives the methanol recovery tower in a small plant and tests by itself the Henry split that
 * shares a gas feed with the liquid. The fixture adds a tower to the engine, LinkPlant pipes
 * sources and sinks to its ports through valves, DoInitialize binds the streams, and Step moves
 * moles from the feeds into the pool and the vapour space and on to the outlets. The first step
 * resets the tower, so tests that watch a step act on hand-written state write that state after
 * it. Others write state and question the ports without stepping, or compare serialized bytes.
 */
#include "engine/models/columns/SimuMethanolRecoveryTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/columns/HenryFeedSplit.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/columns/ColumnPlant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using Tower = CSimuMethanolRecoveryTower;

// The general case solves x / b = d * (a - x) / c for the x that stays gas, which gives x = (d * a
// / c) / (d / c + 1 / b), and holds the result between 0 and a. That form has no value when b or c
// is 0, so the first three cases pin the answers for those inputs separately.
TEST(UndissolvedGasTest, TheShareOfAGasAmountThatStaysGas)
{
    struct Case {
        const char* what;
        // As the shared-component test below passes them: a is the moles of the component, b the
        // gas and c the liquid it is shared between, and d its Henry coefficient divided by the
        // pressure.
        double a, b, c, d;
        double stays;
    };
    // With no gas the liquid takes up to c * d: 10 - 2 * 3 leaves 4, while 5 * 3 = 15 exceeds 10
    // and leaves 0. The shared case gives 15 / 1.7, about 8.82. The negative b values reach both
    // limits of the general formula: b = -1 gives 15 / 0.5 = 30, cut to 10, and b = -0.1 gives 15
    // / -8.5, raised to 0.
    const Case cases[] = {
        {"no gas held: what the liquid cannot take", 10.0, 0.0, 2.0, 3.0, 4.0},
        {"no gas held, the liquid takes it all", 10.0, 0.0, 5.0, 3.0, 0.0},
        {"no liquid", 10.0, 5.0, 0.0, 3.0, 10.0},
        {"shared by gas and liquid", 10.0, 5.0, 2.0, 3.0, (3.0 * 10.0 / 2.0) / (3.0 / 2.0 + 1.0 / 5.0)},
        {"more than the gas: all of it", 10.0, -1.0, 2.0, 3.0, 10.0},
        {"below nothing: nothing", 10.0, -0.1, 2.0, 3.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetUndissolvedGas(c.a, c.b, c.c, c.d), c.stays) << c.what;
}

// Fixture with one tower already in the engine but not yet piped. A test calls LinkPlant or makes
// its own connections, and then has to call DoInitialize before it steps.
class MethanolTowerTest : public ColumnPlantTest {
protected:
    // Henry coefficient (Pa) of carbon dioxide in methanol in the tests.
    static constexpr double kCarbonDioxideInMethanol = 1.0e5;

    MethanolTowerTest() { tower = AddMethanolTower(); }
    // Leaves the tower member alone, so the caller decides whether the new tower replaces the
    // current one. A tower replaced that way stays in the engine and is no longer reached by At or
    // LinkPlant.
    Tower* AddMethanolTower()
    {
        auto* added = static_cast<Tower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_METHANOL_RECOVERY_TOWER));
        Engine().AddSimuDevice(added);
        return added;
    }
    // Builds a composition keyed by the bank's material pointers, so it is tied to the current
    // engine. Fractions are taken as given, without normalising, and an id listed twice keeps its
    // last value.
    MaterialSet Set(std::initializer_list<std::pair<UINT, double>> entries) const
    {
        MaterialSet set;
        for (const auto& [id, value] : entries)
            set[Material(id)] = value;
        return set;
    }
    CSimuConnPoint* At(Tower::Port port) const { return tower->GetConnPointByIndex(port); }
    // The tower's Henry set takes carbon dioxide in methanol (E constant).
    void SetCarbonDioxideInMethanol(double coefficient)
    {
        // The coefficient is captured by value because the script stays in dialogs after this
        // method has returned. Returning true stands for OK; with false the tower would drop the
        // edit, as the Cancel case further down shows.
        dialogs.henryScript = [coefficient](SectionHenryMap& henry) {
            henry[CARBON_DIOXIDE][METHANOL] = {coefficient, 0.0, 0.0, 0.0, 0.0, 200.0};
            return true;
        };
        tower->DoParameterConfigure();
    }
    // Nitrogen and carbon dioxide into the gas feed, methanol and water into
    // the liquid feed, both outlets to sinks at 101325 Pa.
    void LinkPlant(double gasOpening = 2.0, double liquidOpening = 2.0, double topOpening = 5.0,
                   double bottomOpening = 5.0)
    {
        // ThroughValve returns the streams before and after the valve. Feeds keep the second and
        // outlets the first, so each kept stream is the one that touches the tower and can be
        // compared with PortStream. An opening of 0 shuts that line.
        gasIn = ThroughValve(Out(AddFeed(2.0e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.6},
                                                       {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.4}})),
                             At(Tower::kGasFeed), gasOpening)
                    .second;
        liquidIn = ThroughValve(Out(AddFeed(2.0e5, 25.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.8},
                                                          {MATERIAL_PHASE_LIQUID, WATER, 0.2}})),
                                At(Tower::kLiquidFeed), liquidOpening)
                       .second;
        top = ThroughValve(At(Tower::kTopOutlet), In(AddSink(101325.0)), topOpening).first;
        bottom = ThroughValve(At(Tower::kBottomOutlet), In(AddSink(101325.0)), bottomOpening).first;
    }
    // Per component, the moles the pool and the vapour space hold.
    std::map<UINT, double> Holdup() const
    {
        // The pool's moles per component come first and the vapour's are added on top. A gas that
        // is absent from the pool starts from the 0 that the map's index operator inserts, so it
        // is still counted.
        std::map<UINT, double> held = MolesOf(*tower->GetPhaseList(), tower->GetState().poolMoles);
        for (const auto& [material, fraction] : tower->GetVapourComposition())
            held[material->GetID()] += fraction * tower->GetState().vapourMoles;
        return held;
    }
    std::vector<BYTE> Bytes() const
    {
        return StoreBytes([&](CArchive& ar) { tower->Serialize(ar); });
    }

    ScriptedEngineDialogs dialogs;
    Tower* tower = nullptr;
    // These four stay null until LinkPlant or the test itself connects the ports.
    CSimuStream* gasIn = nullptr;
    CSimuStream* liquidIn = nullptr;
    CSimuStream* top = nullptr;
    CSimuStream* bottom = nullptr;
};

TEST_F(MethanolTowerTest, ANewTowerHasItsPortsPropertiesAndTheBanksHenrySets)
{
    // Direction 1 marks an inlet and -1 an outlet, so the first two ports are the feeds. Stored
    // plants and the Port enumeration both rely on this index order.
    const ConnPortPosition expected[] = {{0.0, 0, 0.2, 1}, {1.0, 0, 0.83, 1}, {0.5, 0, 0.0, -1}, {0.5, 0, 1.0, -1}};
    ASSERT_EQ(tower->GetConnPointsCount(), 4u);
    for (UINT port = 0; port < 4; ++port) {
        CSimuConnPoint* point = tower->GetConnPointByIndex(port);
        EXPECT_EQ(point->X(), expected[port].x) << port;
        EXPECT_EQ(point->Z(), expected[port].z) << port;
        EXPECT_EQ(point->GetStreamDirection(), expected[port].direction) << port;
        EXPECT_EQ(tower->GetIOIndex(point), port);
    }
    std::vector<CString> captions;
    for (CSimuProperty* property : tower->GetPropertySet())
        captions.push_back(property->GetName());
    EXPECT_EQ(captions, (std::vector<CString>{"位号", "塔釜温度", "塔顶温度", "塔顶压力", "液位", "塔底组分",
                                              "塔顶汽相组分", "半径", "塔高", "塔釜高度", "初始压强", "初始温度",
                                              "最大压力", "离地高度"}));
    // A new tower starts from a copy of the bank's coefficients with one outer entry per material.
    // The base set equals the working set here and is expected to stay as it is when the working
    // set is edited later.
    EXPECT_EQ(tower->GetHenrySet(), BankHenrySet());
    EXPECT_EQ(tower->GetHenrySet().size(), Engine().GetSimuMaterialBank()->GetMaterialCount());
    EXPECT_EQ(tower->GetBaseHenrySet(), tower->GetHenrySet());
    EXPECT_EQ(tower->GetCaption(), "甲醇回收塔");
}

TEST_F(MethanolTowerTest, PortsAnswerByPositionAndTheFeedsMeetTheMaximumPressureWhenFull)
{
    // The state is written by hand and no step follows, so each answer can be traced to one field.
    // Top and bottom temperatures differ in order to show which of them a port reports.
    Tower::State& state = tower->GetState();
    state.topPressure = 120000.0;
    state.topTemperature = 35.0;
    state.bottomTemperature = 60.0;
    state.poolDensity = 800.0;
    state.levelHeight = 2.0;
    tower->GetDesign().elevation = 10.0; // no answer reads it
    // One level lies below full and one close to it. Near full, both feeds answer 151987.5 Pa, the
    // maximum pressure (1.5 times 101325), instead of the top pressure of 120000 Pa.
    for (const double level : {50.0, 99.5}) {
        state.level = level;
        const double feed = level > 99.0 ? 151987.5 : 120000.0;
        EXPECT_EQ(tower->Pressure(At(Tower::kGasFeed)), feed) << level;
        EXPECT_EQ(tower->Pressure(At(Tower::kLiquidFeed)), feed) << level;
    }
    // The bottom outlet adds the liquid head to the top pressure: 800 * 9.8 * 2 = 15680, so 135680
    // Pa. The elevation of 10 set above must not enter this sum.
    EXPECT_DOUBLE_EQ(tower->Pressure(At(Tower::kBottomOutlet)), 800.0 * 9.8 * 2.0 + 120000.0);
    EXPECT_EQ(tower->Pressure(At(Tower::kTopOutlet)), 120000.0);
    EXPECT_EQ(tower->Temperature(At(Tower::kGasFeed)), 60.0);
    EXPECT_EQ(tower->Temperature(At(Tower::kBottomOutlet)), 60.0);
    EXPECT_EQ(tower->Temperature(At(Tower::kTopOutlet)), 35.0);
    EXPECT_EQ(tower->PhaseState(At(Tower::kLiquidFeed)), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(tower->PhaseState(At(Tower::kBottomOutlet)), MATERIAL_PHASE_LIQUID_GAS);
    EXPECT_EQ(tower->PhaseState(At(Tower::kTopOutlet)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(tower->GetMaterialSet(At(Tower::kTopOutlet)), &tower->GetVapourComposition());
    EXPECT_EQ(tower->GetMaterialSet(At(Tower::kBottomOutlet)), nullptr);
    EXPECT_FALSE(tower->hasMaterial(At(Tower::kGasFeed)));
    EXPECT_TRUE(tower->hasMaterial(At(Tower::kBottomOutlet)));
    // The bottom outlet has material while the liquid stands above zero height. The top outlet
    // still answers true, although this test has put no vapour into the tower.
    state.levelHeight = 0.0;
    EXPECT_FALSE(tower->hasMaterial(At(Tower::kBottomOutlet)));
    EXPECT_TRUE(tower->hasMaterial(At(Tower::kTopOutlet)));
}

// A point the modeller added away from the ports binds nothing: the gas
// feed keeps its own stream.
TEST_F(MethanolTowerTest, APointAtNoPortsPositionBindsNoStream)
{
    LinkPlant();
    // The point lies away from the four port positions and gets a source of its own. Binding
    // happens in DoInitialize, so the extra pipe has to be in place before that call.
    CSimuConnPoint* extra = flow::AddDefaultPort(*tower, 0.3, 0.3, 1);
    Pipe(Out(AddSource(2.0e5)), extra);
    ASSERT_TRUE(Engine().DoInitialize());
    EXPECT_EQ(tower->PortStream(Tower::kGasFeed), gasIn);
    EXPECT_EQ(tower->PortStream(Tower::kLiquidFeed), liquidIn);
    EXPECT_EQ(tower->PortStream(Tower::kTopOutlet), top);
    EXPECT_EQ(tower->PortStream(Tower::kBottomOutlet), bottom);
}

TEST_F(MethanolTowerTest, WithoutFlowOnAnyPortAStepChangesNothing)
{
    LinkPlant(0.0, 0.0, 0.0, 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // the first step resets
    // Written after the first step, because the reset in that step could replace them. Unequal
    // temperatures also keep a step that evened them out from going unnoticed.
    tower->GetState().topTemperature = 55.0;
    tower->GetState().bottomTemperature = 45.0;
    const std::vector<BYTE> before = Bytes();
    Step(3);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(MethanolTowerTest, GasAloneGoesToTheVapourAndLiquidAloneToThePool)
{
    struct Case {
        const char* what;
        double gasOpening;
        double liquidOpening;
    };
    for (const Case& c : {Case{"gas", 2.0, 0.0}, Case{"liquid", 0.0, 2.0}}) {
        SCOPED_TRACE(c.what);
        // A fresh tower for each case, so the liquid case does not begin with gas from the case
        // before. The earlier towers remain in the plant but are no longer looked at.
        tower = AddMethanolTower();
        LinkPlant(c.gasOpening, c.liquidOpening, 0.0, 0.0);
        ASSERT_TRUE(Engine().DoInitialize());
        Step(4);
        const Tower::State& state = tower->GetState();
        if (c.gasOpening > 0.0) {
            EXPECT_GT(state.vapourMoles, 0.0);
            EXPECT_EQ(state.poolMoles, 0.0);
            // Without liquid nothing can dissolve: the vapour keeps the feed's carbon dioxide
            // share of 0.4, and the gas inflow equals the whole flow of the feed stream.
            EXPECT_NEAR(tower->GetVapourComposition().at(Material(CARBON_DIOXIDE)), 0.4, 1e-12);
            EXPECT_EQ(state.gasInflow, gasIn->MoleFlow());
        } else {
            EXPECT_GT(state.poolMoles, 0.0);
            EXPECT_EQ(state.vapourMoles, 0.0);
            EXPECT_EQ(tower->GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
            EXPECT_NEAR(tower->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(Material(METHANOL)), 0.8, 1e-12);
            EXPECT_GT(state.level, 0.0);
        }
    }
}

// Carbon dioxide with a Henry coefficient of 0 in methanol dissolves
// wholly: it joins the liquid, its heat of condensation at the gas feed's
// temperature (25 C, within its liquid range: above it, it cannot stay
// liquid and brings none) joins the feed enthalpy, and the temperature is
// found again for the gas (nitrogen) left and the liquid.
TEST_F(MethanolTowerTest, AWhollyDissolvedComponentBringsItsCondensationHeat)
{
    SectionHenryMap henry;
    henry[CARBON_DIOXIDE][METHANOL] = {0.0, 0.0, 0.0, 0.0, 0.0, 200.0};
    // SplitGasIntoLiquid takes no Henry set as an argument, so the coefficients reach it through
    // the bank. The swap object therefore has to be alive when the split is called.
    CBankHenrySwap lent(henry);
    const MaterialSet gasIn = Set({{NITROGEN, 0.5}, {CARBON_DIOXIDE, 0.5}});
    const MaterialSet liquidIn = Set({{METHANOL, 1.0}});
    const double gasH = GetMaterialSetGasEnthalpy(&gasIn, 25.0);
    const double liquidH = GetMaterialSetLiquidEnthalpy(&liquidIn, 10.0);
    // Of 2 mol of gas, 1 mol is carbon dioxide and goes over to the liquid. That leaves 1 mol of
    // pure nitrogen and 3 + 1 = 4 mol of liquid, 3/4 of it methanol. The dissolved set stays
    // empty, since a wholly dissolved component is booked in the liquid itself.
    const HenryFeedSplit split = SplitGasIntoLiquid({&gasIn, 2.0, gasH, 25.0}, {&liquidIn, 3.0, liquidH, 10.0}, 1.0,
                                                    101325.0, 20.0);
    EXPECT_EQ(split.gas, Set({{NITROGEN, 1.0}}));
    EXPECT_DOUBLE_EQ(split.gasMoles, 1.0);
    EXPECT_TRUE(split.dissolved.empty());
    EXPECT_DOUBLE_EQ(split.liquidMoles, 4.0);
    EXPECT_EQ(split.liquid, Set({{METHANOL, 0.75}, {CARBON_DIOXIDE, 0.25}}));

    CSimuMaterial& co2 = *Material(CARBON_DIOXIDE);
    const double condensation =
        co2.GetEnthalpy(25.0, 101325.0, MATERIAL_PHASE_GAS) - co2.GetEnthalpy(25.0, 101325.0, MATERIAL_PHASE_LIQUID);
    ASSERT_GT(condensation, 0.0);
    // Enthalpy per mole of everything fed: the condensation heat of the 1 mol dissolved is added
    // to both feeds, and the sum is divided by 2 + 3 = 5 mol.
    const double h = (gasH * 2.0 + liquidH * 3.0 + condensation * 1.0) / 5.0;
    MaterialSet nitrogen = split.gas;
    MaterialSet liquid = split.liquid;
    // Phase shares after the split are 1/5 gas and 4/5 liquid, against 2/5 and 3/5 as fed. The set
    // holds pointers, so the compositions have to be copies that outlive the calls below.
    MixPMaterialSet mixture{{MATERIAL_PHASE_GAS, &nitrogen, 0.2}, {MATERIAL_PHASE_LIQUID, &liquid, 0.8}};
    MaterialSet gasCopy = gasIn;
    MaterialSet liquidCopy = liquidIn;
    MixPMaterialSet fed{{MATERIAL_PHASE_GAS, &gasCopy, 0.4}, {MATERIAL_PHASE_LIQUID, &liquidCopy, 0.6}};
    // The temperature is found twice, as in the split: first for the feeds as they came, starting
    // from 20, then for the changed phases with the larger enthalpy, starting from that first
    // result. An exact match depends on using the same starting values.
    const double first = CalMixPMaterialSetTbyH(&fed, (gasH * 2.0 + liquidH * 3.0) / 5.0, 20.0);
    const double expected = CalMixPMaterialSetTbyH(&mixture, h, first);
    ASSERT_NE(expected, kNoTemperature);
    EXPECT_DOUBLE_EQ(split.temperature, expected);
    EXPECT_GT(split.temperature, first + 0.5);
}

// Without Henry data for every solvent a gas component stays gas; with
// data it is shared between gas and liquid.
TEST_F(MethanolTowerTest, AComponentWithoutHenryDataStaysGasAndOneWithDataIsShared)
{
    SectionHenryMap henry;
    henry[CARBON_DIOXIDE][METHANOL] = {kCarbonDioxideInMethanol, 0.0, 0.0, 0.0, 0.0, 200.0};
    CBankHenrySwap lent(henry);
    const MaterialSet gasIn = Set({{NITROGEN, 0.5}, {CARBON_DIOXIDE, 0.5}});
    const MaterialSet liquidIn = Set({{METHANOL, 1.0}});
    const HenryFeedSplit split = SplitGasIntoLiquid({&gasIn, 2.0, 0.0, 20.0}, {&liquidIn, 3.0, 0.0, 20.0}, 4.0,
                                                    101325.0, 20.0);
    // Nitrogen has no Henry entry, so its 1 mol stays gas. For carbon dioxide the ratio is 100000
    // / 101325, about 0.987, which leaves about 0.568 mol as gas and 0.432 mol dissolved. The gas
    // total is then about 1.568 mol.
    const double stays = GetUndissolvedGas(1.0, 4.0, 3.0, kCarbonDioxideInMethanol / 101325.0);
    EXPECT_DOUBLE_EQ(split.gasMoles, 1.0 + stays);
    EXPECT_DOUBLE_EQ(split.dissolvedMoles, 1.0 - stays);
    EXPECT_EQ(split.dissolved, Set({{CARBON_DIOXIDE, 1.0}}));
    EXPECT_DOUBLE_EQ(split.gas.at(Material(NITROGEN)), 1.0 / (1.0 + stays));
    // A shared component is reported in dissolved and dissolvedMoles and is not added to the
    // liquid, which keeps its 3 mol. A caller has to add both amounts to get what enters the pool.
    EXPECT_DOUBLE_EQ(split.liquidMoles, 3.0);
}

TEST_F(MethanolTowerTest, TheTopPressureStaysBetweenTheInitialAndTheMaximumPressure)
{
    // Gas enters through a wide valve and the other three lines are shut, so the pressure can only
    // build up until the limit holds it.
    LinkPlant(20.0, 0.0, 0.0, 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    double highest = 0.0;
    for (int tick = 0; tick < 200; ++tick) {
        Step();
        const double pressure = tower->GetState().topPressure;
        EXPECT_GE(pressure, 101325.0) << tick;
        EXPECT_LE(pressure, 151987.5) << tick;
        highest = std::max(highest, pressure);
    }
    // An exact comparison works because the limit itself is returned once the pressure has reached
    // it, not a computed value close to it.
    EXPECT_EQ(highest, 151987.5) << "the closed tower fills to its maximum pressure";

    // An empty vapour space stands at the initial pressure.
    tower->GetDesign().initialPressure = 110000.0;
    tower->ResetSystemCoolCondition();
    EXPECT_EQ(tower->GetState().topPressure, 110000.0);
}

// No volume (radius 0) keeps the top pressure and gives no level; nothing
// is divided by zero.
TEST_F(MethanolTowerTest, WithoutRadiusTheLevelIsZeroAndTheTopPressureIsKept)
{
    // Both dimensions are zeroed before DoInitialize, so the reset and the steps alike run without
    // a volume. Moles still collect in the pool, while the level and its height stay 0.
    tower->GetDesign().radius = 0.0;
    tower->GetDesign().bottomHeight = 0.0;
    LinkPlant();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(20);
    const Tower::State& state = tower->GetState();
    EXPECT_GT(state.poolMoles, 0.0);
    EXPECT_EQ(state.levelHeight, 0.0);
    EXPECT_EQ(state.level, 0.0);
    EXPECT_EQ(state.topPressure, 101325.0);
    ExpectFiniteProperties(*tower);
}

// Water whose liquid enthalpy law is flat has no temperature for any
// enthalpy: the pool keeps its temperature, and the step still takes in
// both feeds and lets the bottom and the vapour go.
TEST_F(MethanolTowerTest, APoolWithoutTemperatureKeepsItsOwnAndTheStepStillBooksEveryFlow)
{
    auto* law = dynamic_cast<CEnthalpyRegressionFunctor*>(Material(WATER)->GetEnthalpyFunctor());
    ASSERT_NE(law, nullptr);
    gasIn = ThroughValve(Out(AddFeed(2.0e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})), At(Tower::kGasFeed), 2.0)
                .second;
    liquidIn =
        ThroughValve(Out(AddFeed(2.0e5, 25.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), At(Tower::kLiquidFeed), 2.0)
            .second;
    top = ThroughValve(At(Tower::kTopOutlet), In(AddSink(101325.0)), 5.0).first;
    bottom = ThroughValve(At(Tower::kBottomOutlet), In(AddSink(101325.0)), 5.0).first;
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    // Flattened only after five ordinary steps, so that the pool and the vapour space already hold
    // something and the outlets have flow when the temperature search fails.
    law->m_liquidA = 0.0;
    law->m_liquidB = 0.0;
    Tower::State& state = tower->GetState();
    // A marker that differs from both feed temperatures, 40 and 25, so finding it again after the
    // step shows that the old value was kept.
    state.bottomTemperature = 33.0;
    const double pool = state.poolMoles;
    const double vapour = state.vapourMoles;
    Step();
    ASSERT_GT(bottom->MoleFlow(), 0.0);
    EXPECT_EQ(state.bottomTemperature, 33.0);
    // gasInflow counts the part of the gas feed that stayed gas; the rest of the stream went into
    // the pool. Flows are added to moles directly, which fits a step length of 1.
    const double dissolved = gasIn->MoleFlow() - state.gasInflow;
    EXPECT_NEAR(state.poolMoles, pool + liquidIn->MoleFlow() + dissolved - bottom->MoleFlow(), 1e-9);
    EXPECT_NEAR(state.vapourMoles, vapour + state.gasInflow - top->MoleFlow(), 1e-9);
}

TEST_F(MethanolTowerTest, TheHenrySetIsEditedOnOKAndLentToTheBankOnlyWhileTheFeedsSplit)
{
    const SectionHenryMap base = tower->GetBaseHenrySet();
    // The script changes the set it was handed and then cancels. The tower's own set must come out
    // unchanged, so the dialog has to work on a copy.
    dialogs.henryScript = [](SectionHenryMap& henry) {
        henry[CARBON_DIOXIDE][WATER] = {1.0, 0.0, 0.0, 0.0, 0.0, 100.0};
        return false; // Cancel
    };
    tower->DoParameterConfigure();
    ASSERT_EQ(dialogs.henryShown.size(), 1u);
    EXPECT_EQ(dialogs.henryShown[0], tower->GetHenrySet());
    EXPECT_EQ(tower->GetHenrySet(), base);

    SetCarbonDioxideInMethanol(kCarbonDioxideInMethanol);
    EXPECT_EQ(tower->GetHenrySet().at(CARBON_DIOXIDE).at(METHANOL).A, kCarbonDioxideInMethanol);
    EXPECT_EQ(tower->GetBaseHenrySet(), base);
    const SectionHenryMap edited = tower->GetHenrySet();

    LinkPlant();
    ASSERT_TRUE(Engine().DoInitialize());
    const SectionHenryMap bank = BankHenrySet();
    for (int tick = 0; tick < 10; ++tick) {
        Step();
        // Lending happens inside a step, so the bank is compared after each tick. A swap that was
        // not undone would leave the tower's coefficients in the bank.
        ASSERT_EQ(BankHenrySet(), bank) << tick;
    }
    EXPECT_EQ(tower->GetHenrySet(), edited);
    EXPECT_GT(MolesOf(*tower->GetPhaseList(), tower->GetState().poolMoles)[CARBON_DIOXIDE], 0.0)
        << "carbon dioxide dissolved with the tower's coefficient";
}

// Gas and liquid feeds, both outlets to sinks: what the streams brought in,
// less what the bottom stream took and the vapour space let go, is what the
// pool and the vapour space hold, component by component.
TEST_F(MethanolTowerTest, ARunBalancesEveryComponent)
{
    SetCarbonDioxideInMethanol(kCarbonDioxideInMethanol);
    LinkPlant();
    // The tower changes no stream's flow: the tally may step after it.
    CStreamTally* tally = AddTally();
    // The weights make the tally a net amount per component: both feeds count as +1 and the bottom
    // stream as -1. The top stream is left out and summed separately in the loop.
    tally->Watch(gasIn, 1.0);
    tally->Watch(liquidIn, 1.0);
    tally->Watch(bottom, -1.0);
    ASSERT_TRUE(Engine().DoInitialize());
    std::map<UINT, double> topDrawn;
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        // What the top line carried: the vapour it took at the start of the
        // step.
        for (const auto& [id, moles] : MolesOf(*top))
            topDrawn[id] += moles;
    }
    const Tower::State& state = tower->GetState();
    ASSERT_GT(top->MoleFlow(), 0.0);
    ASSERT_GT(bottom->MoleFlow(), 0.0);
    EXPECT_GT(state.level, 0.0);
    EXPECT_GT(state.vapourMoles, 0.0);
    const std::map<UINT, double> held = Holdup();
    for (UINT id : {NITROGEN, CARBON_DIOXIDE, METHANOL, WATER}) {
        const double fed = tally->Moles().count(id) ? tally->Moles().at(id) : 0.0;
        // What came in, less the bottom draw (already in the tally) and the top draw, has to equal
        // the holdup. The allowance is relative to the moles passed through, since rounding errors
        // grow over the 600 steps.
        const double imbalance = fed - topDrawn[id] - (held.count(id) ? held.at(id) : 0.0);
        EXPECT_LE(std::fabs(imbalance), 1e-6 * (std::fabs(fed) + topDrawn[id])) << "component " << id;
    }
    ExpectFiniteProperties(*tower);
}

// Outlets open wide draw on the pool and the vapour space: the plant's
// account closes every tick all the same.
TEST_F(MethanolTowerTest, ThePlantsAccountClosesEveryTickWithItsOutletsWideOpen)
{
    SetCarbonDioxideInMethanol(kCarbonDioxideInMethanol);
    LinkPlant(2.0, 2.0, 100.0, 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    // Opened before the first step, so that the account starts from the plant's initial content.
    // After that, each Step needs its own CountStep with the same step length.
    balance.Open();
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
    EXPECT_GT(bottom->MoleFlow(), 0.0);
}

TEST_F(MethanolTowerTest, RecordRoundTripsToTheSameBytesAndADamagedRecordIsRefused)
{
    SetCarbonDioxideInMethanol(kCarbonDioxideInMethanol);
    LinkPlant();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(30);
    const std::vector<BYTE> bytes = Bytes();
    // A second engine with its own filled banks takes the load. The record must therefore find its
    // materials there and cannot lean on pointers into the first engine.
    PublishedEngine<CMarvoltSimuEngine> fresh;
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<Tower>(bytes);
    EXPECT_EQ(loaded->GetState().poolMoles, tower->GetState().poolMoles);
    EXPECT_EQ(loaded->GetState().topPressure, tower->GetState().topPressure);
    EXPECT_EQ(loaded->GetHenrySet(), tower->GetHenrySet());
    EXPECT_EQ(loaded->GetVapourComposition().size(), tower->GetVapourComposition().size());
    EXPECT_EQ(loaded->GetIOIndex(loaded->GetConnPointByIndex(Tower::kTopOutlet)), Tower::kTopOutlet);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<Tower>(bytes);

    std::vector<BYTE> future = bytes;
    // The qualified call writes the base class part alone, so its length is the offset at which
    // the tower's own data begins, with the version. Setting that byte to 1 gives a version the
    // loader does not know.
    const std::size_t at = StoreBytes([&](CArchive& ar) { tower->CSimuConnDevice::Serialize(ar); }).size();
    future[at] = 1;
    EXPECT_THROW(LoadNew<Tower>(future), CArchiveException);
}

} // namespace

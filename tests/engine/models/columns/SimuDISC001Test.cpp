/*
 * Drives a distillation column inside a small simulated plant and checks its ports, settings,
 * reset, top space, reboiler, dust balance and saved record. The usual path is to change settings
 * through Configure or a property, lay pipes and valves, call DoInitialize and then step the
 * engine, whose first step with a top outlet only resets the column. The fixtures share the member
 * column: helpers such as Tray, Pool and FeedOntoTray8 work on whatever column it points at.
 * Expected values come from formulas worked out in the test, from a second plant run alongside, or
 * from the bytes of a record written twice.
 */
#include "engine/models/columns/SimuDISC001.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/columns/SimuDISC001Tray.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"
#include "tests/engine/models/ForkPassAccount.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/columns/DistillationPlant.h"
#include "tests/support/ScriptedPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>

namespace {

using testing::Contains;
using testing::Not;

class DistillationColumnTest : public DistillationPlantTest {
protected:
    // Both components twice as volatile as the ideal pair.
    static void MakeTwiceAsVolatile(CSimuDeviceSettings& settings)
    {
        // Both the activity and the vapour pressure law are set for each component. The factor 2.0
        // doubles each partial pressure, so the mixture boils where the ideal pair would boil at
        // half the pressure.
        for (auto [id, law] : {std::pair{METHANOL, kMethanolAntoine}, std::pair{WATER, kWaterAntoine}}) {
            settings.activity[LookupSimuMaterial(id)] = {{2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
            settings.equilPFac[LookupSimuMaterial(id)] = law;
        }
    }
    TowerPosition LocationOf(std::size_t port) const
    {
        return column->GetConnPointLocationSet().at(PortOf(column, port));
    }
    // The two shares must add up to one. The returned stream is the one on the column's side of
    // the valve, which is what a tray lists among its feeds. Where it lands follows the port's
    // location in the settings, so after a change of location it may be another tray than 8.
    CSimuStream* FeedOntoTray8()
    {
        return ThroughValve(Out(AddFeed(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3},
                                                      {MATERIAL_PHASE_LIQUID, WATER, 0.7}})),
                            PortOf(column, kTray8In), 5.0)
            .second;
    }
};

TEST_F(DistillationColumnTest, NewColumnHasItsTraysPointsPropertiesAndNitrogenAsNonCondensable)
{
    EXPECT_EQ(column->GetCaption(), "1#精馏塔");
    EXPECT_EQ(column->Trays().size(), 15u);
    EXPECT_EQ(column->Pools().size(), 1u);
    EXPECT_TRUE(column->IsResetPending());
    // The second number of a location says what the first one counts: 0 a tray, 1 a pool, 2 the
    // top of a section. So {8, 0} is tray 8, {1, 1} is pool 1 and {1, 2} is the top of section 1.
    const TowerPosition expected[] = {{6, 0}, {1, 1}, {8, 0}, {15, 0}, {1, 2}, {1, 1}, {1, 1}};
    // Asserted rather than expected, because the loop below indexes the ports and the expected
    // array up to 6.
    ASSERT_EQ(column->GetConnPointList().size(), 7u);
    for (std::size_t n = 0; n < 7; ++n)
        EXPECT_EQ(LocationOf(n), expected[n]) << "point " << n;
    EXPECT_THAT(column->GetNonCondenMaterialSet(), testing::ElementsAre(LookupSimuMaterial(NITROGEN)));
    EXPECT_THAT(Tray(3)->GetNonCondenMaterialSet(), testing::ElementsAre(LookupSimuMaterial(NITROGEN)));
    EXPECT_EQ(Tray(3)->GetEfficiency(), 0.7);
    EXPECT_EQ(Pool(1)->GetColumnHeight(), 20.6);

    // Listed in the order of the bind ids, which start at 2: 温度 is bind 2, and 塔板压降, at index 10,
    // is bind 12. A caption inserted in the middle shifts all those after it.
    const char* captions[] = {"温度", "压力", "液位", "塔釜液相组分", "塔顶汽相组分", "塔底蒸发量",
                              "塔高", "塔半径", "塔釜高度", "塔板效率", "塔板压降", "初始压力",
                              "初始温度", "设计压力", "设计温度", "离地高度"};
    // Keyed by bind id, so the order of the property set does not matter. An id that no property
    // carries reads as an empty string below and fails against its caption.
    std::map<UINT, CString> shown;
    for (CSimuProperty* property : column->GetPropertySet())
        shown[property->GetBindDataID()] = property->GetName();
    for (UINT bind = 2; bind <= 17; ++bind)
        EXPECT_EQ(shown[bind], captions[bind - 2]) << "bind " << bind;
    EXPECT_EQ(PropertyNamed(*column, "塔板压降")->GetData(), 600.0);
    EXPECT_EQ(PropertyNamed(*column, "塔高")->GetData(), 20.6);
}

TEST_F(DistillationColumnTest, SectionsLinkAcrossTheBoundaryAndPortsFeedTheirTrays)
{
    Configure([&](CSimuDeviceSettings& settings) {
        // Trays are numbered through from the bottom: section 1 has trays 1 to 5 and section 2 has
        // trays 6 to 9. The top of section 2 is therefore tray 9, and the top of section 1 is tray
        // 5.
        settings.sectionTrayCounts = {5, 4};
        settings.connPointLocations[PortOf(column, kTray8In)] = {2, 2}; // top of section 2, an inlet
        settings.connPointLocations[PortOf(column, kTray6In)] = {1, 2}; // top of section 1, an inlet
    });
    const CSimuStream* feed = FeedOntoTray8();
    const CSimuStream* lower = Pipe(Out(AddSource(2.0e5, 20.0)), PortOf(column, kTray6In));
    TopToSink(101325.0);
    // The links between trays, pools and ports are read only after this call, when the pipes are
    // laid and the sections are set.
    ASSERT_TRUE(Engine().DoInitialize());
    // Pool 2 takes the gas of section 1's top tray; that tray takes no liquid
    // from the section above, only its own inlet.
    EXPECT_THAT(Pool(2)->Inlets(), Contains(Tray(5)->GasUpStream()));
    // Tray 6 is the lowest of section 2. Its liquid must not run on to tray 5, although the two
    // are neighbours by number.
    EXPECT_THAT(Tray(5)->Feeds(), Not(Contains(Tray(6)->LiquidDownStream())));
    EXPECT_THAT(Tray(5)->Feeds(), Contains(lower));
    EXPECT_THAT(Tray(6)->Feeds(), Contains(Pool(2)->GasUpStream()));
    // The feed was piped to the port named for tray 8, but its location now says the top of
    // section 2, so it arrives on tray 9.
    EXPECT_THAT(Tray(9)->Feeds(), Contains(feed));
    EXPECT_THAT(Pool(1)->Inlets(), Contains(Tray(1)->LiquidDownStream()));
}

TEST_F(DistillationColumnTest, PortsAnswerByLocationWithTheBottomContentsOfPool1)
{
    Configure([](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = {8, 7}; });
    // Location {2, 1} is pool 2, which the column has only with a second section; the counts are
    // therefore set first.
    Configure([&](CSimuDeviceSettings& settings) { settings.connPointLocations[PortOf(column, kReturnIn)] = {2, 1}; });
    PropertyNamed(*column, "离地高度")->SetData(1.5);
    CSimuConnPoint* bottom = PortOf(column, kBottomOut);
    CSimuConnPoint* tray = PortOf(column, kTray8In);
    CSimuConnPoint* pool2 = PortOf(column, kReturnIn);
    // The bottom outlet answers with the pool's own phase list and has no single composition to
    // give. The other ports checked here answer the phase list with the column's own, even the one
    // that sits on pool 2.
    EXPECT_EQ(column->GetMixPMaterialSet(bottom), Pool(1)->GetPhaseList());
    EXPECT_EQ(column->GetMaterialSet(bottom), nullptr);
    EXPECT_EQ(column->GetMaterialSet(pool2), Pool(2)->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    EXPECT_EQ(column->GetMixPMaterialSet(pool2), column->GetPhaseList());
    EXPECT_EQ(column->GetMixPMaterialSet(tray), column->GetPhaseList());
    EXPECT_TRUE(column->hasMaterial(tray));
    EXPECT_FALSE(column->hasMaterial(bottom)); // empty pool
    // The height above ground counts as a column of liquid at 9800 Pa per metre, so 1.5 m adds
    // 14700 Pa to the pressure at the bottom of the pool. The ports on pool 2 and on the tray get
    // no such addition.
    EXPECT_DOUBLE_EQ(column->Pressure(bottom), Pool(1)->GetBottomPressure() + 1.5 * 9800.0);
    EXPECT_EQ(column->Pressure(pool2), Pool(2)->GetPressure());
    EXPECT_EQ(column->Pressure(tray), Tray(8)->GetPressure());
    EXPECT_EQ(column->Temperature(tray), 20.0);
    EXPECT_EQ(column->PhaseState(PortOf(column, kTopOut)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(column->GetMaterialSet(PortOf(column, kTopOut)), &column->GetTopComposition());
    // A null port is a permitted argument and answers with 101325 Pa.
    EXPECT_EQ(column->Pressure(nullptr), 101325.0);
}

TEST_F(DistillationColumnTest, AResetFillsTheTopSpaceWithTheInitialGasByTheGasLaw)
{
    // The first reset runs with no initial gas set, and leaves the top space empty instead of
    // filling it with some default gas.
    column->ResetSystemCoolCondition();
    EXPECT_EQ(column->GetTopGasMoles(), 0.0);
    Configure([](CSimuDeviceSettings& settings) { settings.initialGas = {{LookupSimuMaterial(NITROGEN), 1.0}}; });
    PropertyNamed(*column, "初始压力")->SetData(2.0e5);
    PropertyNamed(*column, "初始温度")->SetData(40.0);
    // The new gas, pressure and temperature reach the top space, the pools and the trays through a
    // reset, so a second one is needed after the changes.
    column->ResetSystemCoolCondition();
    EXPECT_EQ(column->GetTopComposition(), column->GetInitialGasMaterialSet());
    // n = pV / (RT) over the whole cylinder: radius 1 and height 20.6 give about 64.7 m3, and at
    // 2e5 Pa and 40 + 273.15 = 313.15 K that is about 4971 mol.
    EXPECT_DOUBLE_EQ(column->GetTopGasMoles(), std::numbers::pi * 1.0 * 20.6 * 2.0e5 / (8.314 * 313.15));
    EXPECT_EQ(Pool(1)->GetPressure(), 2.0e5);
    EXPECT_EQ(Tray(4)->GetTemperature(), 40.0);
}

TEST_F(DistillationColumnTest, WithoutATopOutletItStaysColdAndAfterAResetItsNextStepOnlyResets)
{
    // Only the feed is connected and the top is left open. The reset then stays pending through
    // all five steps, and tray 8 sends no liquid down although its feed valve is open.
    FeedOntoTray8();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    EXPECT_TRUE(column->IsResetPending());
    EXPECT_EQ(Tray(8)->LiquidDownStream()->MoleFlow(), 0.0);
}

TEST_F(DistillationColumnTest, AnEmptyTopSpaceGivesNoMoreThanItHoldsAndTakesTheDownstreamPressure)
{
    PropertyNamed(*column, "初始压力")->SetData(2.0e5);
    // The sink stands well below the initial 2e5 Pa, so the pressure difference alone would draw
    // gas out of the column.
    CSimuStream* top = TopToSink(1.1e5);
    ASSERT_TRUE(Engine().DoInitialize());
    // This step brings the top to the initial pressure and moves nothing. The step after it is the
    // first in which the outlet is reckoned.
    Step(); // only resets
    EXPECT_EQ(column->GetTopPressure(), 2.0e5);
    Step();
    // The line asked for gas that the empty top space does not hold.
    EXPECT_EQ(top->MoleFlow(), 0.0);
    EXPECT_EQ(column->GetTopGasMoles(), 0.0);
    // With no gas to set a pressure of its own, the top falls from 2e5 Pa to that of the sink in a
    // single step.
    EXPECT_NEAR(column->GetTopPressure(), 1.1e5, 1e-6);
}

TEST_F(DistillationColumnTest, SettingsKeepTheChildrenUnlessACountChangesAndRefuseShortSections)
{
    MakeMethanolWaterIdeal();
    EXPECT_EQ(column->GetActivitySet().size(), 2u);
    EXPECT_EQ(column->GetEquilPFacSet().at(LookupSimuMaterial(WATER)), kWaterAntoine);
    column->ResetSystemCoolCondition();
    // The address is kept to tell a tray that was updated from one that was built anew: settings
    // that leave the counts alone must reach the trays in place.
    const CSimuDISC001Tray* first = Tray(1);
    Configure([](CSimuDeviceSettings& settings) { settings.nonCondenMaterials.clear(); });
    EXPECT_EQ(Tray(1), first);
    EXPECT_TRUE(Tray(1)->GetNonCondenMaterialSet().empty());
    EXPECT_TRUE(Pool(1)->GetNonCondenMaterialSet().empty());
    // This refers to what the latest Configure showed. It is used up before the next Configure,
    // which shows the dialog again and may add to the list.
    const CSimuDeviceSettings& shown = dialogs.settingsShown.back();
    EXPECT_TRUE(shown.m_bEvaporationPara && shown.m_bNonCondenMaterial && shown.m_bTowerSet &&
                shown.m_bInitialGasMaterial);
    EXPECT_FALSE(shown.m_bHenry || shown.m_bConnPointPosition || shown.m_bSeparation);

    // The change from 15 trays to 20 rebuilds the children, so the pointer in first is not used
    // from here on.
    Configure([](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = {10, 10}; });
    EXPECT_EQ(column->Trays().size(), 20u);
    EXPECT_TRUE(column->IsResetPending());

    // Must exist before the refused settings are confirmed, since it catches the message they
    // raise.
    ScriptedPrompts prompts;
    Configure([](CSimuDeviceSettings& settings) {
        // A section of one tray is too short. The refusal covers the whole dialog: the initial gas
        // given along with it is dropped too, and the counts stay at {10, 10}.
        settings.sectionTrayCounts = {10, 1};
        settings.initialGas = {{LookupSimuMaterial(NITROGEN), 1.0}};
    });
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(column->GetSectionTrayCounts(), (SectionTrayCounts{10, 10}));
    EXPECT_TRUE(column->GetInitialGasMaterialSet().empty());
}

TEST_F(DistillationColumnTest, ThePropertyEditorHandsTheSettingsToTheChildren)
{
    PropertyNamed(*column, "塔半径")->SetData(0.8);
    PropertyNamed(*column, "塔高")->SetData(12.0);
    PropertyNamed(*column, "塔板效率")->SetData(0.4);
    PropertyNamed(*column, "初始温度")->SetData(30.0);
    // The properties hold the new values from SetData on; this call passes them to the pools and
    // trays. Radius, height and efficiency are there at once, while the initial temperature shows
    // on a tray only after a reset.
    column->DoConfigure();
    EXPECT_EQ(Pool(1)->GetRadius(), 0.8);
    EXPECT_EQ(Pool(1)->GetColumnHeight(), 12.0);
    EXPECT_EQ(Tray(15)->GetEfficiency(), 0.4);
    column->ResetSystemCoolCondition();
    EXPECT_EQ(Tray(15)->GetTemperature(), 30.0);
}

TEST_F(DistillationColumnTest, TheReboilerBelowPool1BoilsWithTheCoefficientsTheColumnHandsIt)
{
    CSimuReboiler* hung = HangReboiler(20.0);
    // This one belongs to no column. It shows what the same boiling gives with the coefficients of
    // the material bank alone.
    auto* apart = static_cast<CSimuReboiler*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_REBOILER));
    Engine().AddSimuDevice(apart);
    // The column finds the reboiler through the line of its pool-1 outlet.
    ASSERT_TRUE(Engine().DoInitialize());
    // The bubble point of the ideal pair at half the pressure.
    Configure(MakeTwiceAsVolatile);
    // Taken after the settings were confirmed, so the comparison at the end covers the boiling of
    // both reboilers: the column's coefficients must stay out of the bank that all devices share.
    const std::vector<BYTE> bank = StoreBytes([&](CArchive& ar) { Engine().GetSimuMaterialBank()->Serialize(ar); });
    // A little liquid heated hard enough to boil; its temperature is then
    // the bubble point under the coefficients the reboiler holds.
    auto boiling = [](CSimuReboiler& reboiler) {
        // Both reboilers get the same pressure, liquid and heat, so a difference in the
        // temperature returned can come only from the coefficients each one holds.
        reboiler.SetPressure(101325.0);
        reboiler.SetLiquidMaterialSet({{LookupSimuMaterial(METHANOL), 0.3}, {LookupSimuMaterial(WATER), 0.7}}, 60.0);
        reboiler.SetLiquidVolume(0.001);
        reboiler.CalBoilingByHeat(1.0e7);
        reboiler.CalBoilingState();
        return reboiler.GetState().temperature;
    };
    // Each partial pressure is doubled, so 2 (x1 p1 + x2 p2) = 101325 Pa, or x1 p1 + x2 p2 =
    // 50662.5 Pa. That is the ideal bubble point at half the pressure.
    const double expected = IdealBubblePoint(0.3, 101325.0 / 2.0);
    EXPECT_NEAR(boiling(*hung), expected, 0.05);
    EXPECT_GT(boiling(*apart) - expected, 10.0) << "the bank's own coefficients boil higher";
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { Engine().GetSimuMaterialBank()->Serialize(ar); }), bank);
}

// Two plants side by side, the same but for the order in which the
// modeller connected the reboiler and confirmed the column's settings: one
// confirmed them on a run with the reboiler in place, the other before
// connecting it. Both runs are the same to the last bit, each reboiler
// boiling by its column's coefficients.
TEST_F(DistillationColumnTest, TheReboilerBoilsAlikeWhetherConnectedBeforeOrAfterTheSettings)
{
    // Kept by pointer because column is pointed at the second plant further down, and Pool(1) then
    // answers from there.
    CSimuDISC001Pool* earlyReboilersPool = Pool(1);
    CSimuReboiler* connectedEarly = HangReboiler(20.0);
    FeedOntoTray8();
    TopToSink(101325.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Configure(MakeTwiceAsVolatile);

    // From here the helpers build the second plant on the new column, in the same engine as the
    // first.
    column = static_cast<CSimuDISC001*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_DISC001));
    Engine().AddSimuDevice(column);
    // Here the settings come before the reboiler, and no DoInitialize lies between. The column
    // thus has no reboiler yet to hand its coefficients to.
    Configure(MakeTwiceAsVolatile);
    CSimuReboiler* connectedLate = HangReboiler(20.0);
    FeedOntoTray8();
    TopToSink(101325.0);

    ASSERT_TRUE(Engine().DoInitialize());
    // Two reboilers that never boil would agree in every tick. This flag makes the run prove that
    // vapour was in fact sent.
    bool boiled = false;
    for (int tick = 0; tick < 900; ++tick) {
        Step();
        const CSimuReboiler::State& early = connectedEarly->GetState();
        const CSimuReboiler::State& late = connectedLate->GetState();
        // Compared exactly, without a tolerance: rounding that depends on the order of connecting
        // would fail here.
        ASSERT_EQ(late.temperature, early.temperature) << "tick " << tick;
        ASSERT_EQ(late.vapourFlow, early.vapourFlow) << "tick " << tick;
        ASSERT_EQ(Pool(1)->GetLiquidMoles(), earlyReboilersPool->GetLiquidMoles()) << "tick " << tick;
        ASSERT_EQ(Pool(1)->GetTemperature(), earlyReboilersPool->GetTemperature()) << "tick " << tick;
        boiled = boiled || late.vapourFlow > 0.0;
    }
    EXPECT_TRUE(boiled);
}

// The parameter says whether the valve on the tee's other branch is open: true sets it to 100 %,
// false to 0 %.
class ReboilerThroughATeeTest : public DistillationColumnTest, public testing::WithParamInterface<bool> {};

// The reboiler's vapour through a tee, one outlet back into the column's
// return inlet, the other shut or open to a sink below the column: the tee
// hands on in each tick the moles and the enthalpy the reboiler sent in it,
// no more than the pool's calls settled for the tick, from the first
// boiling tick on and after the run is saved and reopened.
TEST_P(ReboilerThroughATeeTest, TheTeeHandsOnWhatTheReboilerSendsInTheTick)
{
    MakeMethanolWaterIdeal();
    FeedOntoTray8();
    TopToSink(101325.0);
    auto* tee = static_cast<CSimuTriplet*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_TRIPLET));
    Engine().AddSimuDevice(tee);
    // Connection 0 of the tee takes the reboiler's vapour, 1 leads back to the column, and 2 leads
    // through the valve to the sink.
    Pipe(tee->GetConnPointByIndex(1), PortOf(column, kReturnIn));
    ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(1e5)), GetParam() ? 100.0 : 0.0);
    CSimuReboiler* reboiler = HangReboiler(20.0, tee->GetConnPointByIndex(0));
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuStreamLine* vapour = PortOf(reboiler, 1)->GetLinkStream()->GetOwner();
    double sent = 0.0;
    for (int tick = 0; tick < 600; ++tick) {
        // Read before the step, because the step works out the next value. The line may carry no
        // more in this tick than what was settled before it.
        const double settled = reboiler->GetState().vapourFlow;
        Step();
        ExpectForkPassesOnWhatItTakesIn(*tee, tick);
        EXPECT_LE(vapour->MoleFlow(), settled) << "tick " << tick;
        // Stops at the first bad tick, so that one fault is not reported up to 600 times.
        if (HasFailure())
            return;
        sent += vapour->MoleFlow();
    }
    // Also with the other branch shut, where the tee has no drop to the
    // column, the vapour reaches it.
    EXPECT_GT(sent, 0.0);

    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

// Names the two runs Shut and Open, so a failure tells which branch setting it came from.
INSTANTIATE_TEST_SUITE_P(OtherBranch, ReboilerThroughATeeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Open" : "Shut"; });

// Gas carrying a little dust (its solid share) through a valve onto tray 6
// of a column whose pool holds no liquid, the bottom drained through a
// valve at that opening (%) to a sink at 1 atm: the dust gathers in the
// pool a few 1e-8 mol at a time.
struct DustyGas {
    // The share of solid carbon dioxide in the feed. The rest is nitrogen: 1e-4 leaves 0.9999.
    double solidShare;
    double feedOpening; // %
    double bottomOpening;
};

// googletest finds this by the argument's type, so it must stay in the namespace of DustyGas.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DustyGas& c, std::ostream* out)
{
    *out << "solid share " << c.solidShare << ", feed " << c.feedOpening << " %, bottom " << c.bottomOpening << " %";
}

class DustyGasIntoADryColumnTest : public DistillationColumnTest, public testing::WithParamInterface<DustyGas> {};

// The shares of the pool's phases add up to one, every component's account
// closes and no value passes what reaches it, tick by tick.
TEST_P(DustyGasIntoADryColumnTest, ThePoolListsItsFewMolesOfDustByTheirShare)
{
    const DustyGas& c = GetParam();
    ThroughValve(Out(AddFeed(2.0e5, 70.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0 - c.solidShare},
                                           {MATERIAL_PHASE_SOLID, CARBON_DIOXIDE, c.solidShare}})),
                 PortOf(column, kTray6In), c.feedOpening);
    TopToSink(101325.0);
    ThroughValve(PortOf(column, kBottomOut), In(AddSink(101325.0)), c.bottomOpening);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    // Starts far above the amounts expected. If the pool never held anything it would stay at 1.0
    // and the last check would fail, so the run cannot pass on empty pools alone.
    double least = 1.0;
    StepKeepingTheAccount(120, [&](int tick) {
        const double held = Pool(1)->GetSolidMoles() + Pool(1)->GetLiquidMoles();
        double shares = 0.0;
        for (const PhaseMaterialSet& entry : *Pool(1)->GetPhaseList())
            shares += entry.fraction;
        // An empty pool has no contents to share out, so the sum is checked only while something
        // is held. A failing ASSERT leaves just this lambda, and the value check of that tick is
        // then skipped.
        if (held > 0.0) {
            least = std::min(least, held);
            ASSERT_NEAR(shares, 1.0, 1e-12) << "tick " << tick;
        }
        ExpectEveryValueSound(bounds, tick);
    });
    EXPECT_LT(least, 1e-5);
}

// The first case is the base, and each of the others changes one value of it: ten times the dust,
// a bottom valve at 5 % instead of 100 %, or ten times the feed opening.
INSTANTIATE_TEST_SUITE_P(SharesAndOpenings, DustyGasIntoADryColumnTest,
                         testing::Values(DustyGas{1e-4, 0.0001, 100.0}, DustyGas{1e-3, 0.0001, 100.0},
                                         DustyGas{1e-4, 0.0001, 5.0}, DustyGas{1e-4, 0.001, 100.0}));

// Starts each test from a column that has run for 30 ticks, so the record holds working trays,
// pools and streams instead of a fresh state.
class DistillationRecordTest : public DistillationColumnTest {
protected:
    DistillationRecordTest()
    {
        MakeMethanolWaterIdeal();
        Configure([](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = {4, 3}; });
        FeedOntoTray8();
        TopToSink(101325.0);
        HangReboiler(20.0);
        // Expected rather than asserted, because googletest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(Engine().DoInitialize());
        Step(30);
    }
    std::vector<BYTE> Bytes() const
    {
        return StoreBytes([&](CArchive& ar) { column->Serialize(ar); });
    }
    // The record as a version-0 column wrote it: no initial gas; the rest
    // as the version-1 record has it.
    std::vector<BYTE> VersionZeroBytes() const
    {
        std::vector<BYTE> old = StoreBytes([&](CArchive& ar) {
            // The qualified call writes the base part alone; the column's own override would write
            // the whole current record.
            column->CSimuConnDevice::Serialize(ar);
            // The order and the width of each value are the record's layout: a 32-bit version, one
            // byte for the pending reset, then doubles. The literals repeat properties that the
            // fixture leaves untouched, so setting one of them there means changing it here too.
            ar << std::int32_t{0} << static_cast<BYTE>(column->IsResetPending() ? 1 : 0) << 1.0 << 20.6 << 6.0 << 0.0
               << column->GetTrayEfficiency() << 101325.0 << 20.0 << 101325.0 << 20.0 << 600.0
               << column->GetTopGasMoles() << column->GetTopTemperature() << column->GetTopPressure()
               << column->GetBoilUp();
            WriteMaterialList(ar, &column->GetNonCondenMaterialSet());
            WriteSectionTrayCounts(ar, column->GetSectionTrayCounts());
            std::vector<CSimuConnDevice*> trays;
            for (const auto& tray : column->Trays())
                trays.push_back(tray.get());
            WriteChildDevices(ar, trays);
            std::vector<CSimuConnDevice*> pools;
            for (const auto& pool : column->Pools())
                pools.push_back(pool.get());
            WriteChildDevices(ar, pools);
            WriteConnPointLocationSet(column->GetConnPointLocationSet(), ar);
            StoreMaterialSet(ar, &column->GetTopComposition());
            StoreMaterialSet(ar, &column->GetBottomLiquid());
        });
        const std::vector<BYTE> current = Bytes();
        const std::size_t gas =
            StoreBytes([&](CArchive& ar) { StoreMaterialSet(ar, &column->GetInitialGasMaterialSet()); }).size();
        // Up to the bottom liquid both versions take the same number of bytes. The current record
        // then has the initial gas, which is skipped: with N bytes written so far and g for the
        // gas, the tail is copied from N + g on.
        old.insert(old.end(), current.begin() + static_cast<std::ptrdiff_t>(old.size() + gas), current.end());
        return old;
    }
};

TEST_F(DistillationRecordTest, RoundTripsIntoAFreshEngineToTheSameBytesAndACutRecordFails)
{
    // Gives the initial gas an entry, so that reading it back is tested on more than an empty
    // list.
    Configure([](CSimuDeviceSettings& settings) { settings.initialGas = {{LookupSimuMaterial(NITROGEN), 1.0}}; });
    const std::vector<BYTE> bytes = Bytes();
    PublishedEngine<CMarvoltSimuEngine> fresh;
    // The record refers to materials, so the fresh engine's bank is filled before anything is
    // loaded.
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<CSimuDISC001>(bytes);
    EXPECT_EQ(loaded->GetSectionTrayCounts(), (SectionTrayCounts{4, 3}));
    EXPECT_EQ(loaded->Trays().size(), 7u);
    EXPECT_EQ(loaded->GetTopPressure(), column->GetTopPressure());
    EXPECT_EQ(loaded->Pool(1)->GetColumnHeight(), 20.6);
    // The column counts its pools from 0, while the fixture's Pool counts from 1; both sides mean
    // the lowest pool.
    EXPECT_EQ(loaded->Pool(0)->GetLiquidMoles(), Pool(1)->GetLiquidMoles());
    EXPECT_EQ(loaded->GetInitialGasMaterialSet().size(), 1u);
    EXPECT_EQ(loaded->GetEquilPFacSet().size(), 2u);
    // Writing the loaded column again also covers what is not compared one by one above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuDISC001>(bytes);
}

TEST_F(DistillationRecordTest, AVersionZeroRecordHasNoInitialGasAndIsSavedAgainAsVersion1)
{
    PublishedEngine<CMarvoltSimuEngine> fresh;
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const std::vector<BYTE> old = VersionZeroBytes();
    const auto loaded = LoadNew<CSimuDISC001>(old);
    EXPECT_TRUE(loaded->GetInitialGasMaterialSet().empty());
    EXPECT_EQ(loaded->GetSectionTrayCounts(), (SectionTrayCounts{4, 3}));
    EXPECT_EQ(loaded->GetBoilUp(), column->GetBoilUp());
    // Saving the loaded column writes the current layout, and this second load shows that the
    // result can be read in turn.
    const auto again = LoadNew<CSimuDISC001>(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }));
    EXPECT_EQ(again->GetTopGasMoles(), column->GetTopGasMoles());
    ExpectEveryCutFails<CSimuDISC001>(old);

    // A record of a version the column does not know is refused.
    std::vector<BYTE> future = Bytes();
    // The version follows the base part directly, so the size of that part is the version's
    // offset. Overwriting its lowest byte turns 1 into 7.
    const std::size_t at = StoreBytes([&](CArchive& ar) { column->CSimuConnDevice::Serialize(ar); }).size();
    future[at] = 7;
    EXPECT_THROW(LoadNew<CSimuDISC001>(future), CArchiveException);
}

} // namespace

/*
 * Runs a washing tower in a small plant and checks how its bottom holdup splits, mixes and
 * balances the streams, how pressure settles over the trays, what the ports answer, and how
 * settings and records are taken back. Process gas enters at the holdup: its liquid stays there,
 * while its gas goes on through ProcessGasStream to the lowest tray, whose liquid falls back into
 * the holdup. Trays are listed from the bottom, so front() is the lowest and back() the top one.
 * Piping comes before DoInitialize, and the first step also carries out the reset, so a balance
 * over many ticks has to start after it.
 */
#include "engine/models/columns/SimuWashingTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/models/columns/WashingTowerBottom.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/ThermoLookup.h"
#include "tests/engine/models/columns/ColumnPlant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using testing::Contains;

class WashingTowerTest : public ColumnPlantTest {
protected:
    // The default points, by index.
    enum Port : std::size_t {
        // The values are indexes into the tower's list of points and must keep its order. The
        // names give the default roles only; two tests assign another role to a washing feed.
        kTopOut = 0,
        kTopFeed = 1,
        kWashingFeed = 2,
        kProcessGas = 3,
        kSecondWashingFeed = 4,
        kBottomOut = 5,
        kSecondBottomOut = 6
    };

    WashingTowerTest()
    {
        // The tally steps before the tower: it sees the streams the holdup
        // takes in the same tick.
        tally = AddTally();
        tower = static_cast<CSimuWashingTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_WASHING_TOWER));
        Engine().AddSimuDevice(tower);
    }
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
    {
        // The script refers to edit, so it is meant to run only within this call; returning true
        // accepts the edited settings.
        dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
            edit(settings);
            return true;
        };
        tower->DoParameterConfigure();
    }
    // Process gas of N2 carrying water, methanol washing, water irrigating
    // the top tray, the top to a sink and the bottom through a valve at that
    // opening to a sink.
    void LinkPlant(double bottomOpening)
    {
        // The fractions 0.7 and 0.3 come back in the expected values of the tests: of 10 mol fed,
        // 7 go on as gas and 3 stay as water. The stream kept is the one behind the valve, which
        // enters the tower.
        processGas = ThroughValve(Out(AddFeed(2.0e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.7},
                                                            {MATERIAL_PHASE_LIQUID, WATER, 0.3}})),
                                  PortOf(tower, kProcessGas), 2.0)
                         .second;
        washing = ThroughValve(Out(AddFeed(2.0e5, 25.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}})),
                               PortOf(tower, kWashingFeed), 1.0)
                      .second;
        irrigation = ThroughValve(Out(AddFeed(2.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})),
                                  PortOf(tower, kTopFeed), 1.0)
                         .second;
        top = Pipe(PortOf(tower, kTopOut), In(AddSink(101325.0)));
        // Here the stream kept is the one before the valve, which leaves the tower. An opening of
        // 0 keeps the bottom shut, so the holdup only gains.
        bottom = ThroughValve(PortOf(tower, kBottomOut), In(AddSink(101325.0)), bottomOpening).first;
    }
    // Sets a line's flow to zero by hand. The callers then run the tower alone with
    // DoSimulationOnce, not with a plant step, so the tower meets the flows just as they were set.
    static void StopLine(CSimuStream* stream)
    {
        CSimuStreamLine* line = stream->GetOwner();
        line->SetEnable(false);
        line->SetMoleFlow(0.0);
        line->SetMassFlow(0.0);
        // Has to come last: it hands the line's values on to its streams, and the tower reads the
        // streams.
        line->SetResultToChildObjects();
    }
    // Uses at(), so a point without a role throws instead of giving an empty name.
    CString RoleOf(std::size_t port) const { return tower->GetConnPointPositionSet().at(PortOf(tower, port)); }
    const CWashingTowerBottom& Holdup() const { return tower->Bottom(); }
    double HeldMoles() const { return Holdup().GetLiquidMoles() + Holdup().GetGasMoles() + Holdup().GetSolidMoles(); }

    ScriptedEngineDialogs dialogs;
    CStreamTally* tally = nullptr;
    CSimuWashingTower* tower = nullptr;
    // This and the four streams below stay null until a test pipes them, in most tests through
    // LinkPlant.
    CSimuStream* processGas = nullptr;
    CSimuStream* washing = nullptr;
    CSimuStream* irrigation = nullptr;
    CSimuStream* top = nullptr;
    CSimuStream* bottom = nullptr;
};

TEST_F(WashingTowerTest, NewTowerHasFourTraysItsRolesAndProperties)
{
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{4}));
    EXPECT_EQ(tower->Trays().size(), 4u);
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 1u);
    EXPECT_EQ(Holdup().GetBottomHeight(), 5.0);
    EXPECT_EQ(Holdup().GetRadius(), 1.3);
    ASSERT_EQ(tower->GetConnPointList().size(), 7u);
    // Seven points share five names, since the washing feed and the bottom outlet occur twice;
    // this is why RoleNames has five entries.
    const char* roles[] = {"顶部气体出料", "吸收段顶部进料", "洗涤进料", "工艺气进料",
                           "洗涤进料",     "底部出料",       "底部出料"};
    for (std::size_t n = 0; n < 7; ++n)
        EXPECT_EQ(RoleOf(n), roles[n]) << n;
    EXPECT_EQ(tower->RoleNames().size(), 5u);
    EXPECT_EQ(tower->GetPropertySet().size(), 16u);
    EXPECT_NE(PropertyNamed(*tower, "塔釜液位"), nullptr);
    // PropertyNamed gives null for a caption that the tower does not have, so this asserts that
    // there is no such property.
    EXPECT_EQ(PropertyNamed(*tower, "温度"), nullptr);
}

// The process gas's liquid stays in the holdup and its gas goes on to the
// bottom tray; a washing feed adds all it brings. In a step without process
// gas the process-gas stream carries nothing.
TEST_F(WashingTowerTest, ProcessGasSplitsIntoTheHoldupAndTheBottomTray)
{
    // With the bottom shut nothing leaves the holdup, so what it holds after one step is exactly
    // what came in.
    LinkPlant(0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // resets, then simulates
    const double gasFed = processGas->MoleFlow();
    const double washed = washing->MoleFlow();
    ASSERT_GT(gasFed, 0.0);
    ASSERT_GT(washed, 0.0);
    CSimuStream& toTray = *Holdup().ProcessGasStream();
    EXPECT_NEAR(toTray.MoleFlow(), 0.7 * gasFed, 1e-12 * gasFed);
    EXPECT_EQ(toTray.PhaseState(), MATERIAL_PHASE_GAS);
    EXPECT_EQ(toTray.Temperature(), processGas->Temperature());
    EXPECT_EQ(MolesOf(toTray)[WATER], 0.0);
    // The molecular weight is in grams per mole, hence the division by 1000 to reach kilograms.
    // Nitrogen alone counts, because the water has stayed behind.
    EXPECT_NEAR(toTray.MassFlow(), LookupSimuMaterial(NITROGEN)->GetMolecularWeight() * 0.7 * gasFed / 1000.0, 1e-12);
    EXPECT_THAT(tower->Trays().front()->Feeds(), Contains(Holdup().ProcessGasStream()));
    // Nothing fell from the freshly reset trays yet.
    EXPECT_NEAR(Holdup().GetLiquidMoles(), 0.3 * gasFed + washed, 1e-9 * (gasFed + washed));
    EXPECT_EQ(Holdup().GetGasMoles(), 0.0);
    // Splits the total held into moles per component, so water and methanol can each be traced to
    // the feed that brought them.
    const std::map<UINT, double> held = MolesOf(*Holdup().GetPhaseList(), HeldMoles());
    EXPECT_NEAR(held.at(WATER), 0.3 * gasFed, 1e-9 * gasFed);
    EXPECT_NEAR(held.at(METHANOL), washed, 1e-9 * washed);
    EXPECT_FALSE(held.contains(NITROGEN));

    StopLine(processGas);
    // Steps the tower alone, because a plant step could give the stopped line a flow again. The
    // stream to the tray must drop to zero and not keep the values of the step before.
    tower->DoSimulationOnce(1.0);
    EXPECT_EQ(Holdup().ProcessGasStream()->MoleFlow(), 0.0);
    EXPECT_EQ(Holdup().ProcessGasStream()->MassFlow(), 0.0);
}

// Any number of points may bear the process-gas role: the gas of each goes
// on to the bottom tray, together with the others' and with its heat, and
// the plant's account closes.
TEST_F(WashingTowerTest, EveryProcessGasPointsGasReachesTheBottomTray)
{
    LinkPlant(20.0);
    Configure([&](CSimuDeviceSettings& settings) {
        // A role is assigned by its caption. This makes the second washing feed another
        // process-gas inlet, and it is done before DoInitialize.
        settings.connPointPositions[PortOf(tower, kSecondWashingFeed)] = "工艺气进料";
    });
    CSimuStream* hotGas = ThroughValve(Out(AddFeed(2.0e5, 90.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.8},
                                                                  {MATERIAL_PHASE_LIQUID, WATER, 0.2}})),
                                       PortOf(tower, kSecondWashingFeed), 2.0)
                              .second;
    ASSERT_TRUE(Engine().DoInitialize());
    // The checks run for each of the 20 ticks, so a single tick in which one gas replaces the
    // other would show.
    StepKeepingTheAccount(20, [&](int) {
        const double n2 = 0.7 * processGas->MoleFlow();
        const double co2 = 0.8 * hotGas->MoleFlow();
        ASSERT_GT(n2, 0.0);
        ASSERT_GT(co2, 0.0);
        CSimuStream& toTray = *Holdup().ProcessGasStream();
        // The gas parts add up: 10 mol from the first feed and 5 mol from the hot one give 7 + 4 =
        // 11 mol to the tray.
        EXPECT_NEAR(toTray.MoleFlow(), n2 + co2, 1e-12 * (n2 + co2));
        const std::map<UINT, double> carried = MolesOf(toTray);
        EXPECT_NEAR(carried.at(NITROGEN), n2, 1e-9 * n2);
        EXPECT_NEAR(carried.at(CARBON_DIOXIDE), co2, 1e-9 * co2);
        // The heat expected is that of each gas at its own feed temperature, 40 and 90, times its
        // moles.
        const double heat = GetMaterialSetGasEnthalpy(processGas->GetPhaseComposition(MATERIAL_PHASE_GAS), 40.0) * n2 +
                            GetMaterialSetGasEnthalpy(hotGas->GetPhaseComposition(MATERIAL_PHASE_GAS), 90.0) * co2;
        // The mixture at its own temperature must carry the same heat, here within one part in a
        // thousand. This ties the temperature to the enthalpies, so a plain mean of 40 and 90 is
        // not what is asked for.
        EXPECT_NEAR(GetMaterialSetGasEnthalpy(toTray.GetPhaseComposition(MATERIAL_PHASE_GAS), toTray.Temperature()) *
                        toTray.MoleFlow(),
                    heat, 1e-3 * std::fabs(heat));
        EXPECT_GT(toTray.Temperature(), 40.0);
        EXPECT_LT(toTray.Temperature(), 90.0);
    });
}

// Per component the holdup gains what the feeds and the bottom tray bring
// and loses what the bottom outlet takes.
TEST_F(WashingTowerTest, HoldupBalancesEveryComponent)
{
    LinkPlant(20.0);
    // The last argument is the sign in the balance: 1.0 for what enters the holdup and -1.0 for
    // what leaves it. The process gas is not watched, since its nitrogen passes by the holdup and
    // only its water counts.
    tally->Watch(washing, 1.0);
    tally->Watch(tower->Trays().front()->LiquidDownStream(), 1.0);
    tally->Watch(bottom, -1.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(); // resets first: the tally starts after it
    // The stock at the start and the restart of the tally belong to the same moment, with no step
    // between them; otherwise a tick would be counted twice or not at all.
    const std::map<UINT, double> start = MolesOf(*Holdup().GetPhaseList(), HeldMoles());
    tally->Restart();
    // The water the process gas carries in is tallied by hand.
    double processWater = 0.0;
    for (int tick = 0; tick < 40; ++tick) {
        Step();
        processWater += MolesOf(*processGas)[WATER];
    }
    ASSERT_GT(bottom->MoleFlow(), 0.0);
    const std::map<UINT, double> held = MolesOf(*Holdup().GetPhaseList(), HeldMoles());
    for (const auto& [component, moles] : held) {
        // A component may be missing from the starting stock or from the tally. It then counts as
        // zero, where at() alone would throw.
        const double expected = (start.contains(component) ? start.at(component) : 0.0) +
                                (tally->Moles().contains(component) ? tally->Moles().at(component) : 0.0) +
                                (component == WATER ? processWater : 0.0);
        // The tolerance is relative for amounts above one mole and absolute below, so that traces
        // are not held to an impossible precision.
        EXPECT_NEAR(moles, expected, 1e-9 * std::max(1.0, moles)) << component;
    }
}

// Gas and liquid pass all four trays: each lags a drop of 100 Pa, the top
// tray none, so the bottom tray settles 300 Pa above the top and the bottom
// at the bottom tray's pressure; the bottom outlet adds the heads.
TEST_F(WashingTowerTest, BottomTraySettlesThreeDropsAboveTheTop)
{
    LinkPlant(20.0);
    PropertyNamed(*tower, "离地高度")->SetData(1.5);
    ASSERT_TRUE(Engine().DoInitialize());
    // The drops lag, so the pressures come near their final values only after many ticks; the
    // tolerance of 0.5 Pa allows for what remains.
    Step(1500);
    const auto trays = tower->Trays();
    EXPECT_EQ(trays.back()->GetPressure(), tower->GetTopPressure());
    EXPECT_NEAR(trays.front()->GetPressure() - tower->GetTopPressure(), 300.0, 0.5);
    EXPECT_EQ(Holdup().GetPressure(), trays.front()->GetPressure());
    ASSERT_GT(Holdup().GetLevelHeight(), 0.0);
    // The head is taken over the liquid level and the height above ground together. With a level
    // of 2 m and a density of 1000 it would be 9.8 * 1000 * (2 + 1.5) = 34300 Pa.
    EXPECT_NEAR(tower->Pressure(PortOf(tower, kBottomOut)),
                Holdup().GetPressure() + 9.8 * Holdup().GetDensity() * (Holdup().GetLevelHeight() + 1.5), 1e-6);
    // The level is a percentage of the bottom height of 5.0, so 2.5 m of liquid reads as 50.
    EXPECT_DOUBLE_EQ(Holdup().GetLevel(), Holdup().GetLevelHeight() / 5.0 * 100.0);
}

TEST_F(WashingTowerTest, BottomOutletsTakeNoMoreThanIsHeld)
{
    LinkPlant(0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    ASSERT_GT(Holdup().GetLiquidMoles(), 0.0);
    // All three inlets are stopped, so the demand at the outlet is not covered by fresh feed.
    StopLine(processGas);
    StopLine(washing);
    StopLine(irrigation);
    CSimuStreamLine* line = bottom->GetOwner();
    line->SetEnable(false);
    // Asks for far more than three ticks can have brought in. The mass flow goes with it at 0.03
    // kg per mole, and the composition is the holdup's own.
    line->SetMoleFlow(1.0e7);
    line->SetMassFlow(1.0e7 * 0.03);
    line->SetMixPMaterialSet(Holdup().GetPhaseList());
    line->SetResultToChildObjects();
    tower->DoSimulationOnce(1.0);
    // The outlet may drain the holdup to practically nothing, but the amount must not turn
    // negative.
    EXPECT_LT(Holdup().GetLiquidMoles(), 1e-6);
    EXPECT_GE(Holdup().GetLiquidMoles(), 0.0);
    EXPECT_GE(Holdup().GetGasMoles(), 0.0);
}

TEST_F(WashingTowerTest, UnpipedTopOutletKeepsTheTowerColdAndEmpty)
{
    // Only the process gas is piped, and the top outlet is left open to nothing.
    processGas = Pipe(Out(AddFeed(2.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), PortOf(tower, kProcessGas));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    // The feed does deliver, so the empty holdup below is the tower's doing and not that of a dry
    // line. The feed is at 60, yet the temperature stays at 20.
    EXPECT_GT(processGas->MoleFlow(), 0.0);
    EXPECT_EQ(HeldMoles(), 0.0);
    EXPECT_EQ(Holdup().GetTemperature(), 20.0);
    EXPECT_EQ(tower->GetTopPressure(), 101325.0);
    EXPECT_EQ(Holdup().GetPressure(), 101325.0);
}

TEST_F(WashingTowerTest, PortsAnswerByRole)
{
    LinkPlant(0.0);
    // Set to 2.0 so that the head at the bottom outlet differs from that of the liquid alone; the
    // last row of the table adds it to the level.
    PropertyNamed(*tower, "离地高度")->SetData(2.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    const CWashingTowerBottom& held = Holdup();
    ASSERT_GT(held.GetLevelHeight(), 0.0);
    // The cast is needed to get a non-const pointer from the const holdup, to compare with what
    // the tower returns.
    MixPMaterialSet* holdup = const_cast<CWashingTowerBottom&>(held).GetPhaseList();
    struct Row {
        const char* role;
        CSimuConnPoint* point;
        const MaterialSet* material;
        int phase;
        double temperature;
        double pressure;
        bool hasMaterial;
    };
    // Inlets and the null point answer alike: no material, phase 0 and a temperature of 20. Only
    // their pressure depends on the role: the top feed sees the top of the tower, the others the
    // holdup.
    const Row rows[] = {
        {"none", nullptr, nullptr, 0, 20.0, held.GetPressure(), false},
        {"top out", PortOf(tower, kTopOut), &tower->GetTopComposition(), 1, tower->GetTopTemperature(),
         tower->GetTopPressure(), tower->GetTopGasMoles() > 0.0},
        {"top feed", PortOf(tower, kTopFeed), nullptr, 0, 20.0, tower->GetTopPressure(), false},
        {"washing feed", PortOf(tower, kWashingFeed), nullptr, 0, 20.0, held.GetPressure(), false},
        {"process gas", PortOf(tower, kProcessGas), nullptr, 0, 20.0, held.GetPressure(), false},
        {"bottom out", PortOf(tower, kBottomOut), nullptr, static_cast<int>(GetMixPMaterialPhaseState(holdup)),
         held.GetTemperature(), held.GetPressure() + 9.8 * held.GetDensity() * (held.GetLevelHeight() + 2.0), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        EXPECT_EQ(tower->GetMaterialSet(row.point), row.material);
        EXPECT_EQ(tower->PhaseState(row.point), row.phase);
        EXPECT_EQ(tower->Temperature(row.point), row.temperature);
        EXPECT_NEAR(tower->Pressure(row.point), row.pressure, 1e-9 * row.pressure);
        // The mixture is the holdup's at all the points listed, even for a null point and for the
        // top outlet, so callers cannot use it to tell whether a point delivers anything.
        EXPECT_EQ(tower->GetMixPMaterialSet(row.point), holdup);
        EXPECT_EQ(tower->hasMaterial(row.point), row.hasMaterial);
    }
}

TEST_F(WashingTowerTest, SettingsTakeBackTheHenryMapAndTheRoles)
{
    LinkPlant(0.0);
    SectionHenryMap henry;
    henry[LookupSimuMaterial(CARBON_DIOXIDE)->GetID()][LookupSimuMaterial(WATER)->GetID()] = {1.0, 2.0, 3.0, 4.0,
                                                                                                 0.0, 100.0};
    Configure([&](CSimuDeviceSettings& settings) {
        // ASSERT leaves only this lambda when it fails, which works because the lambda returns
        // nothing; it guards the front() below.
        ASSERT_EQ(settings.henrySections.size(), 1u);
        EXPECT_EQ(settings.connPointPositionNames, tower->RoleNames());
        EXPECT_FALSE(settings.m_bSeparation);
        settings.henrySections.front() = henry;
        settings.connPointPositions[PortOf(tower, kWashingFeed)] = "吸收段顶部进料";
    });
    EXPECT_EQ(tower->GetHenrySectionSet().front(), henry);
    EXPECT_EQ(RoleOf(kWashingFeed), "吸收段顶部进料");
    ASSERT_TRUE(Engine().DoInitialize());
    // The new role decides where the stream goes: after DoInitialize the washing feed arrives at
    // the top tray instead of the holdup.
    EXPECT_THAT(tower->Trays().back()->Feeds(), Contains(washing));
    // An empty section list from the dialog keeps the Henry map.
    Configure([](CSimuDeviceSettings& settings) { settings.henrySections.clear(); });
    EXPECT_EQ(tower->GetHenrySectionSet().front(), henry);
}

TEST_F(WashingTowerTest, RecordRoundTripsToTheSameBytesAndDamageIsRefused)
{
    LinkPlant(20.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(20);
    // The record should hold real contents; with an empty holdup, the comparisons after loading
    // would prove little.
    ASSERT_GT(HeldMoles(), 0.0);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tower->Serialize(ar); });
    PublishedEngine<CMarvoltSimuEngine> fresh;
    // The fresh bank is filled before loading, since the loaded tower refers to materials of the
    // bank.
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<CSimuWashingTower>(bytes);
    EXPECT_EQ(loaded->IsResetPending(), tower->IsResetPending());
    EXPECT_EQ(loaded->Bottom().GetLiquidMoles(), Holdup().GetLiquidMoles());
    EXPECT_EQ(loaded->Bottom().GetTemperature(), Holdup().GetTemperature());
    EXPECT_EQ(loaded->GetTopPressure(), tower->GetTopPressure());
    EXPECT_EQ(loaded->GetConnPointPositionSet().size(), 7u);
    // Equal bytes also cover the stored fields that the checks above do not name.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuWashingTower>(bytes);

    // Stored with three trays: not a washing tower.
    const std::vector<BYTE> fourTrays = StoreBytes([](CArchive& ar) { ar << 0.0 << 4.0; });
    const auto at = std::search(bytes.begin(), bytes.end(), fourTrays.begin(), fourTrays.end());
    // Must hold before the offset is used, as a failed search would put the write past the end.
    ASSERT_NE(at, bytes.end());
    std::vector<BYTE> threeTrays = bytes;
    const double three = 3.0;
    // Skips the eight bytes of the leading 0.0 and overwrites the 4.0 behind it; the rest of the
    // record stays as stored, so the tray count alone causes the refusal.
    std::memcpy(&threeTrays[static_cast<std::size_t>(at - bytes.begin()) + 8], &three, sizeof three);
    EXPECT_THROW(LoadNew<CSimuWashingTower>(threeTrays), CArchiveException);
}

} // namespace

/*
 * These tests run a flash tower inside a small plant of sources, valves, pipes and sinks. Feed
 * enters the flash section, where a share of each gas set by its efficiency goes straight to the
 * top line; the rest collects with the liquid, which drains through the bottom outlet. Below lie
 * six absorption trays and a pool with their own feeds and outlets. Most tests link the ports,
 * change settings through a scripted dialog, initialize the engine and step it, then compare the
 * tower with balances worked out from the feed. The last ones store a running tower and check that
 * it loads, and runs on, exactly as before.
 */
#include "engine/models/columns/SimuFlashTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/ThermoLookup.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/columns/ColumnPlant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using testing::Contains;

// Holds a default tower already added to the engine; the streams stay null until a test links
// them.
class FlashTowerTest : public ColumnPlantTest {
protected:
    // The default points, by index.
    enum Port : std::size_t {
        kFlashFeed = 0,
        kFlashTop = 1,
        kFlashBottom = 2,
        kAbsorptionTopFeed = 3,
        kAbsorptionTopOut = 4,
        kBottomFeed = 5,
        // Index 6 is left out: it is a second bottom feed by default, and tests address it by
        // number to give it another role.
        kBottomOut = 7
    };

    FlashTowerTest()
    {
        // The engine creates the device and is given it on the next line; the fixture keeps only a
        // plain pointer and does not delete it.
        tower = static_cast<CSimuFlashTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_FLASH_TOWER));
        Engine().AddSimuDevice(tower);
    }
    // Changes settings the way a user would: the edit runs on the settings while the scripted
    // dialog is open, and the tower then takes them back.
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
    {
        dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
            edit(settings);
            // Answers the dialog as accepted.
            return true;
        };
        tower->DoParameterConfigure();
    }
    // 30 ℃ feed of CO2 and N2 gas with methanol liquid (or of that liquid
    // alone) into the flash section; its top to a sink, its bottom through a
    // valve at that opening to a sink.
    void LinkFlash(double bottomOpening, bool liquidOnly = false)
    {
        CSimuSource* source = liquidOnly ? AddFeed(3.0e5, 30.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}})
                                         : AddFeed(3.0e5, 30.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2},
                                                                 {MATERIAL_PHASE_GAS, NITROGEN, 0.2},
                                                                 {MATERIAL_PHASE_LIQUID, METHANOL, 0.6}});
        // ThroughValve returns the streams before and after the valve. The one after it enters the
        // tower here, while for the bottom outlet below the one before it leaves the tower.
        flashFeed = ThroughValve(Out(source), PortOf(tower, kFlashFeed), 1.0).second;
        flashTop = Pipe(PortOf(tower, kFlashTop), In(AddSink(101325.0)));
        flashBottom = ThroughValve(PortOf(tower, kFlashBottom), In(AddSink(101325.0)), bottomOpening).first;
    }
    // at() throws for a port without a role, so a missing entry fails the test instead of reading
    // as an empty role.
    CString RoleOf(std::size_t port) const { return tower->GetConnPointPositionSet().at(PortOf(tower, port)); }

    ScriptedEngineDialogs dialogs;
    CSimuFlashTower* tower = nullptr;
    CSimuStream* flashFeed = nullptr;
    CSimuStream* flashTop = nullptr;
    CSimuStream* flashBottom = nullptr;
};

TEST_F(FlashTowerTest, NewTowerHasSixTraysItsRolesPropertiesAndMeasurePoints)
{
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{6}));
    EXPECT_EQ(tower->Trays().size(), 6u);
    ASSERT_EQ(tower->Pools().size(), 1u);
    // The pool starts where the flash section ends: 19.65 m of tower less 8.725 m of section
    // leaves 10.925 m.
    EXPECT_DOUBLE_EQ(tower->Pools().front()->GetBottomHeight(), 19.65 - 8.725);
    EXPECT_EQ(tower->Pools().front()->GetRadius(), 0.7);
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 1u);
    ASSERT_EQ(tower->GetConnPointList().size(), 8u);
    const char* roles[] = {"闪蒸段进料",     "闪蒸段顶部出料", "闪蒸段底部出料", "吸收段顶部进料",
                           "吸收段顶部出料", "吸收段底部进料", "吸收段底部进料", "吸收段底部出料"};
    for (std::size_t n = 0; n < 8; ++n)
        EXPECT_EQ(RoleOf(n), roles[n]) << n;
    // One fewer than the eight points, because points 5 and 6 share the bottom feed role.
    EXPECT_EQ(tower->RoleNames().size(), 7u);
    EXPECT_EQ(tower->GetPropertySet().size(), 15u);
    for (const char* key : {"塔底温度", "闪蒸段底部温度", "吸收段顶部温度", "01st Tray", "06st Tray"})
        EXPECT_TRUE(tower->TemperaturePoints().contains(key)) << key;
    for (const char* key : {"塔底压力", "闪蒸段底部压力", "吸收段顶部压力"})
        EXPECT_TRUE(tower->PressurePoints().contains(key)) << key;
    for (const char* key : {"塔底液位", "闪蒸段底部液位"})
        EXPECT_TRUE(tower->LevelPoints().contains(key)) << key;
    // Three named points and one for each of the six trays.
    EXPECT_EQ(tower->TemperaturePoints().size(), 9u);
}

// Of each component's gas fed the share its efficiency gives leaves at once
// through the driven top line; the rest stays in the flash section with the
// liquid.
TEST_F(FlashTowerTest, FlashEfficiencySendsItsShareOfTheGasStraightToTheTopLine)
{
    // With the bottom valve shut, whatever does not leave by the top must still be in the section,
    // so the balance can be checked from one step.
    LinkFlash(0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    struct Case {
        const char* name;
        // An empty value means the component is not listed at all, which must act like an
        // efficiency of 0.
        std::optional<double> efficiency; // of CO2; N2 never listed
        double separated;                 // share of the CO2 gas sent to the top
    };
    const Case cases[] = {{"absent", std::nullopt, 0.0}, {"0", 0.0, 0.0}, {"0.25", 0.25, 0.25}, {"1", 1.0, 1.0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Configure([&](CSimuDeviceSettings& settings) {
            // Drops the efficiencies of the case before, including the zero entries the tower
            // added for components it was fed.
            settings.separatorEfficiencies.clear();
            if (each.efficiency)
                settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = *each.efficiency;
        });
        // Empties the section, so that the gas and liquid found after the step come from that
        // step's feed alone.
        tower->ResetSystemCoolCondition();
        Step(); // a reset leaves the tower ready: this step simulates
        const double fed = flashFeed->MoleFlow();
        ASSERT_GT(fed, 0.0);
        ASSERT_EQ(flashBottom->MoleFlow(), 0.0);
        // Of 100 mol fed, 20 are carbon dioxide gas. At an efficiency of 0.25, 5 leave by the top,
        // 20 + 15 = 35 mol of gas stay, and so do the 60 mol of liquid.
        const double carbonDioxide = 0.2 * fed;
        CSimuStreamLine* line = flashTop->GetOwner();
        // The tower sets this line's flow itself, so the line is not enabled for the usual flow
        // calculation.
        EXPECT_FALSE(line->Enabled());
        EXPECT_EQ(line->GetPhaseState(), MATERIAL_PHASE_GAS);
        EXPECT_NEAR(flashTop->MoleFlow(), each.separated * carbonDioxide, 1e-12 * fed);
        EXPECT_NEAR(MolesOf(*flashTop)[CARBON_DIOXIDE], each.separated * carbonDioxide, 1e-12 * fed);
        // Nitrogen has no efficiency in any case, so none of it may reach the top line.
        EXPECT_EQ(MolesOf(*flashTop)[NITROGEN], 0.0);
        EXPECT_NEAR(line->MassFlow(),
                    LookupSimuMaterial(CARBON_DIOXIDE)->GetMolecularWeight() * each.separated *
                        carbonDioxide / 1000.0,
                    1e-12);
        // The separated gas leaves at the feed's temperature.
        EXPECT_EQ(line->GetTemperature(), 30.0);
        // What does not separate stays in the section.
        EXPECT_NEAR(tower->FlashSection().GetGasMoles(), 0.2 * fed + (1.0 - each.separated) * carbonDioxide,
                    1e-12 * fed);
        EXPECT_NEAR(tower->FlashSection().GetLiquidMoles(), 0.6 * fed, 1e-12 * fed);
        // A component fed without an efficiency gets one of 0.
        EXPECT_EQ(tower->GetMaterialSeparatorEffSet().at(LookupSimuMaterial(NITROGEN)), 0.0);
    }
    // A reset writes nothing into the driven line.
    ASSERT_GT(flashTop->MoleFlow(), 0.0);
    tower->ResetSystemCoolCondition();
    EXPECT_EQ(flashTop->MoleFlow(), 0.0);
    EXPECT_EQ(flashTop->GetOwner()->MassFlow(), 0.0);
}

TEST_F(FlashTowerTest, WithNothingFedTheTopLineCarriesNothingAtTwentyDegrees)
{
    LinkFlash(0.0);
    Configure([](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = 1.0;
    });
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2);
    // The line must carry something first, or the zero checked further down would prove nothing.
    ASSERT_GT(flashTop->MoleFlow(), 0.0);
    CSimuStreamLine* feedLine = flashFeed->GetOwner();
    // Disabled first, so that the zero flow set by hand is not replaced by a calculated one.
    feedLine->SetEnable(false);
    feedLine->SetMoleFlow(0.0);
    feedLine->SetResultToChildObjects();
    // Taken after the feed is stopped and before the tower is stepped by hand.
    const double held = tower->FlashSection().GetGasMoles() + tower->FlashSection().GetLiquidMoles();
    // The tower is stepped without the engine, so its driven lines have to be set here before its
    // own step.
    tower->DriveLines(ForkOutflow::FollowsInflow, 1.0);
    tower->DoSimulationOnce(1.0);
    EXPECT_EQ(flashTop->MoleFlow(), 0.0);
    EXPECT_EQ(flashTop->GetOwner()->MassFlow(), 0.0);
    // Falls back to 20 ℃ instead of keeping the 30 ℃ of the last gas.
    EXPECT_EQ(flashTop->GetOwner()->GetTemperature(), 20.0);
    // An exact comparison: with no feed and the bottom shut, not even rounding may change the
    // holdup.
    EXPECT_EQ(tower->FlashSection().GetGasMoles() + tower->FlashSection().GetLiquidMoles(), held);
}

// Liquid fed with the bottom closed fills the section; the bottom outlet's
// pressure carries the head of its level, and the bottom outlet, once open,
// never takes more than the section holds.
TEST_F(FlashTowerTest, HeldLiquidRaisesTheLevelAndTheBottomOutletDrainsNoMoreThanHeld)
{
    // Liquid alone, so the level rises at every step and no gas takes part in the balance.
    LinkFlash(0.0, true);
    ASSERT_TRUE(Engine().DoInitialize());
    double level = 0.0;
    for (int tick = 0; tick < 5; ++tick) {
        Step();
        EXPECT_GT(tower->FlashSection().GetLevel(), level);
        level = tower->FlashSection().GetLevel();
        // The flash section stands at the top gas space's pressure.
        EXPECT_EQ(tower->FlashSection().GetPressure(), tower->GetTopPressure());
    }
    const double density = GetMixPMaterialSetDensity(tower->GetPhaseList(), 1, tower->FlashSection().GetTemperature(),
                                                      tower->FlashSection().GetPressure());
    // The level is a percentage of the 8.725 m section. At 50 % the liquid stands 4.3625 m high,
    // and with 1000 kg/m3 it would add 1000 * 9.8 * 4.3625 = 42752.5 Pa.
    EXPECT_NEAR(tower->Pressure(PortOf(tower, kFlashBottom)),
                tower->FlashSection().GetPressure() + density * 9.8 * level * 8.725 / 100.0, 1e-6);

    // The outlet line draws more than the section holds: all of it leaves,
    // nothing below zero remains.
    flashFeed->GetOwner()->SetEnable(false);
    // Stops the feed, so that nothing refills the section during the step that drains it.
    flashFeed->GetOwner()->SetMoleFlow(0.0);
    flashFeed->GetOwner()->SetResultToChildObjects();
    CSimuStreamLine* bottomLine = flashBottom->GetOwner();
    bottomLine->SetEnable(false);
    // Far more than five steps can have collected.
    bottomLine->SetMoleFlow(1.0e6);
    // The mass has to agree with the moles: 0.032 kg per mol is methanol, the only component fed.
    bottomLine->SetMassFlow(1.0e6 * 0.032);
    bottomLine->SetMixPMaterialSet(tower->GetPhaseList());
    bottomLine->SetResultToChildObjects();
    tower->DoSimulationOnce(1.0);
    // Exactly zero: neither a negative amount nor a small remainder is left when the draw exceeds
    // the holdup.
    EXPECT_EQ(tower->FlashSection().GetLiquidMoles(), 0.0);
    EXPECT_EQ(tower->FlashSection().GetLevel(), 0.0);
    EXPECT_FALSE(tower->hasMaterial(PortOf(tower, kFlashBottom)));
    EXPECT_EQ(bottomLine->IsDissolveState(), 1);
}

TEST_F(FlashTowerTest, UnlinkedFlashTopKeepsTheTowerCold)
{
    // Feeds at 60 ℃, well above the cold 20 ℃, so a tower that took any of it in would show in the
    // temperature too.
    flashFeed = ThroughValve(Out(AddFeed(3.0e5, 60.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}})),
                             PortOf(tower, kFlashFeed), 1.0)
                    .second;
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    // Liquid does arrive at the port; the tower is cold because its flash top has no line, not for
    // lack of feed.
    EXPECT_GT(flashFeed->MoleFlow(), 0.0);
    EXPECT_EQ(tower->FlashSection().GetLiquidMoles(), 0.0);
    EXPECT_EQ(tower->FlashSection().GetTemperature(), 20.0);
    EXPECT_EQ(tower->GetTopPressure(), 101325.0);
    EXPECT_TRUE(tower->GetPhaseList()->empty());
}

// The trays lag a drop of up to 500 Pa each below the top tray, which
// follows the top pressure; the pool lies up to 500 Pa below tray 1.
TEST_F(FlashTowerTest, PressureProfileRisesDownwardsByLaggedDrops)
{
    // Needed although the test is about the trays: without a linked flash top the tower would stay
    // cold.
    LinkFlash(0.0);
    // Gas from below and water from above give the trays and the pool something to work on.
    CSimuStream* gas = Pipe(Out(AddFeed(2.0e5, 30.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                            PortOf(tower, kBottomFeed));
    Pipe(Out(AddFeed(2.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), PortOf(tower, kAbsorptionTopFeed));
    Pipe(PortOf(tower, kAbsorptionTopOut), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    // The drops lag, so the profile needs a number of steps to build up.
    Step(30);
    ASSERT_GT(gas->MoleFlow(), 0.0);
    const auto trays = tower->Trays();
    // Trays are counted from the bottom: the last is the top tray, the first lies just above the
    // pool.
    EXPECT_EQ(trays.back()->GetPressure(), tower->GetTopPressure());
    // Written as j + 1 < size because the count is unsigned and size - 1 would wrap around if
    // there were no trays.
    for (std::size_t j = 0; j + 1 < trays.size(); ++j) {
        const double drop = trays[j]->GetPressure() - trays[j + 1]->GetPressure();
        EXPECT_GE(drop, 0.0) << j;
        EXPECT_LE(drop, 500.0) << j;
    }
    const double poolDrop = tower->Pools().front()->GetPressure() - trays.front()->GetPressure();
    // Stricter than between trays, where a drop of zero is allowed.
    EXPECT_GT(poolDrop, 0.0);
    EXPECT_LE(poolDrop, 500.0);
    EXPECT_EQ(tower->FlashSection().GetPressure(), tower->GetTopPressure());
}

TEST_F(FlashTowerTest, PortsAnswerByRole)
{
    LinkFlash(0.0);
    // Raises the tower 2 m above the ground, which must show in the pressure at both bottom
    // outlets.
    PropertyNamed(*tower, "离地高度")->SetData(2.0);
    Configure([&](CSimuDeviceSettings& settings) {
        // Any name outside the role list will do; the row for point 6 expects the answers of a
        // port without a known role.
        settings.connPointPositions[PortOf(tower, 6)] = "另一种";
    });
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    const CHoldupFlashSection& flash = tower->FlashSection();
    const CSimuColumnPool& pool = *tower->Pools().front();
    // Without liquid the head below would be zero and the flash bottom row could not tell a
    // missing head from a correct one.
    ASSERT_GT(flash.GetLiquidMoles(), 0.0);
    MixPMaterialSet* own = tower->GetPhaseList();
    const int ownPhase = static_cast<int>(GetMixPMaterialPhaseState(own));
    // Liquid height plus the 2 m of elevation, both at the density of the section's own contents.
    const double flashHead = GetMixPMaterialSetDensity(own, 1, flash.GetTemperature(), flash.GetPressure()) * 9.8 *
                             (flash.GetLevel() * 8.725 / 100.0 + 2.0);
    // The answers expected from one port, one field for each query the tower offers about it.
    struct Row {
        const char* role;
        CSimuConnPoint* point;
        const MaterialSet* material;
        int phase;
        double temperature;
        double pressure;
        const MixPMaterialSet* contents;
        bool hasMaterial;
    };
    // Feed ports give the pressure at their place in the tower but a fixed 20 ℃ and phase 3, and
    // hold no material to give out. The pool outlet adds 2 * 9800 = 19600 Pa for the elevation, a
    // fixed value per metre, while the flash outlet uses its liquid's density. The pool has been
    // fed nothing, so its outlet has no material.
    const Row rows[] = {
        {"none", nullptr, nullptr, 0, 0.0, 101325.0, nullptr, false},
        {"flash feed", PortOf(tower, kFlashFeed), nullptr, 3, 20.0, flash.GetPressure(), own, false},
        // The linked top gives what the section drives into it, so a fork
        // after it takes the gas in.
        {"flash top", PortOf(tower, kFlashTop), nullptr, 1, flash.GetTemperature(), flash.GetPressure(), own, true},
        {"flash bottom", PortOf(tower, kFlashBottom), nullptr, ownPhase, flash.GetTemperature(),
         flash.GetPressure() + flashHead, own, true},
        {"top feed", PortOf(tower, kAbsorptionTopFeed), nullptr, 3, 20.0, tower->GetTopPressure(), own, false},
        {"top out", PortOf(tower, kAbsorptionTopOut), &tower->GetTopComposition(), 1, tower->GetTopTemperature(),
         tower->GetTopPressure(), own, tower->GetTopGasMoles() > 0.0},
        {"bottom feed", PortOf(tower, kBottomFeed), nullptr, 3, 20.0, pool.GetPressure(), own, false},
        {"bottom out", PortOf(tower, kBottomOut), nullptr,
         static_cast<int>(GetMixPMaterialPhaseState(pool.GetPhaseList())),
         pool.GetTemperature(), pool.GetBottomPressure() + 2.0 * 9800.0, pool.GetPhaseList(), false},
        {"unknown role", PortOf(tower, 6), nullptr, 3, 20.0, 101325.0, own, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        EXPECT_EQ(tower->GetMaterialSet(row.point), row.material);
        EXPECT_EQ(tower->PhaseState(row.point), row.phase);
        EXPECT_EQ(tower->Temperature(row.point), row.temperature);
        EXPECT_NEAR(tower->Pressure(row.point), row.pressure, 1e-9 * row.pressure);
        EXPECT_EQ(tower->GetMixPMaterialSet(row.point), row.contents);
        EXPECT_EQ(tower->hasMaterial(row.point), row.hasMaterial);
    }
}

TEST_F(FlashTowerTest, SettingsTakeBackRolesEfficienciesAndTheSectionHenryMap)
{
    LinkFlash(0.0);
    // Point 6 starts as a bottom feed, so after the role change the stream must appear at the top
    // tray and no longer at the pool.
    CSimuStream* solvent = Pipe(Out(AddSource(2.0e5, 20.0)), PortOf(tower, 6));
    SectionHenryMap henry;
    // Keyed by the gas's ID and then the solvent's.
    henry[LookupSimuMaterial(CARBON_DIOXIDE)->GetID()][LookupSimuMaterial(WATER)->GetID()] = {1.0, 2.0, 3.0, 4.0,
                                                                                                 0.0, 100.0};
    Configure([&](CSimuDeviceSettings& settings) {
        // An ASSERT inside the lambda leaves only the lambda; the test itself goes on after
        // Configure.
        ASSERT_EQ(settings.henrySections.size(), 1u);
        EXPECT_EQ(settings.connPointPositionNames, tower->RoleNames());
        settings.henrySections.front() = henry;
        settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = 0.5;
        // The new role takes effect on the links when the engine is initialized below.
        settings.connPointPositions[PortOf(tower, 6)] = "吸收段顶部进料";
    });
    EXPECT_EQ(RoleOf(6), "吸收段顶部进料");
    EXPECT_EQ(tower->GetMaterialSeparatorEffSet().at(LookupSimuMaterial(CARBON_DIOXIDE)), 0.5);
    ASSERT_TRUE(Engine().DoInitialize());
    // The top feed goes to the last tray, which is the top one.
    EXPECT_THAT(tower->Trays().back()->Feeds(), Contains(solvent));
    EXPECT_THAT(tower->Pools().front()->Inlets(), testing::Not(Contains(solvent)));
    // An empty section list from the dialog keeps the Henry data.
    Configure([](CSimuDeviceSettings& settings) { settings.henrySections.clear(); });
    ASSERT_EQ(tower->GetHenrySectionSet().size(), 1u);
    // Still the single entry for carbon dioxide given above.
    EXPECT_EQ(tower->GetHenrySectionSet().front().size(), 1u);
}

TEST_F(FlashTowerTest, PropertyEditorLeavesThePoolUnderTheFlashSection)
{
    // Setting the properties only stores the values; DoConfigure is what carries them over to the
    // pool.
    PropertyNamed(*tower, "塔高")->SetData(30.0);
    PropertyNamed(*tower, "闪蒸段高度")->SetData(10.0);
    PropertyNamed(*tower, "塔半径")->SetData(1.5);
    tower->DoConfigure();
    EXPECT_EQ(dialogs.edited, tower);
    // 30 m of tower less a 10 m flash section.
    EXPECT_EQ(tower->Pools().front()->GetBottomHeight(), 20.0);
    EXPECT_EQ(tower->Pools().front()->GetRadius(), 1.5);
}

TEST_F(FlashTowerTest, RecordRoundTripsToTheSameBytesAndDamageIsRefused)
{
    // The bottom valve is half open, so the stored state comes from a tower that both fills and
    // drains.
    LinkFlash(50.0);
    Configure([](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = 0.5;
    });
    ASSERT_TRUE(Engine().DoInitialize());
    Step(20);
    ASSERT_GT(tower->FlashSection().GetLiquidMoles(), 0.0);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tower->Serialize(ar); });
    // The record is loaded under a second engine with its own material bank, so nothing can be
    // carried over from the engine that wrote it.
    PublishedEngine<CMarvoltSimuEngine> fresh;
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<CSimuFlashTower>(bytes);
    // A loaded tower goes on from its stored state; a pending reset would empty it at the next
    // step.
    EXPECT_FALSE(loaded->IsResetPending());
    EXPECT_EQ(loaded->FlashSection().GetLiquidMoles(), tower->FlashSection().GetLiquidMoles());
    EXPECT_EQ(loaded->FlashSection().GetTemperature(), tower->FlashSection().GetTemperature());
    EXPECT_EQ(loaded->GetMaterialSeparatorEffSet().size(), tower->GetMaterialSeparatorEffSet().size());
    EXPECT_EQ(loaded->GetConnPointPositionSet().size(), 8u);
    EXPECT_EQ(loaded->Pools().front()->GetPhaseList()->size(), tower->Pools().front()->GetPhaseList()->size());
    // Comparing the bytes covers every stored field, including those not checked one by one above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuFlashTower>(bytes);

    // Stored with five trays: not a flash tower.
    const std::vector<BYTE> sixTrays = StoreBytes([](CArchive& ar) { ar << 8.725 << 6.0; });
    const auto at = std::search(bytes.begin(), bytes.end(), sixTrays.begin(), sixTrays.end());
    ASSERT_NE(at, bytes.end());
    std::vector<BYTE> fiveTrays = bytes;
    const double five = 5.0;
    // The count begins 8 bytes into the pattern, after the height. memcpy writes it whatever the
    // alignment of that position.
    std::memcpy(&fiveTrays[static_cast<std::size_t>(at - bytes.begin()) + 8], &five, sizeof five);
    EXPECT_THROW(LoadNew<CSimuFlashTower>(fiveTrays), CArchiveException);
}

// The parameter chooses the path of the top line: false goes straight to a sink, true through a
// tee.
class FlashTopPathTest : public FlashTowerTest, public testing::WithParamInterface<bool> {};

// Half the carbon dioxide flashed straight to the top line, which the tower
// drives itself, straight to a sink or through a tee to two (below the
// tower's pressure, so the tee's outlets have a drop to carry it off): what
// the tee hands on in a tick is what the tower sent in it, and a run
// reopened from its file steps on in the very bytes of the run that went on.
TEST_P(FlashTopPathTest, WhatTheTopLineCarriesOffIsAccountedFor)
{
    const bool throughATee = GetParam();
    CSimuSource* source = AddFeed(3.0e5, 30.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2},
                                                {MATERIAL_PHASE_GAS, NITROGEN, 0.2},
                                                {MATERIAL_PHASE_LIQUID, METHANOL, 0.6}});
    ThroughValve(Out(source), PortOf(tower, kFlashFeed), 1.0);
    // 1e5 Pa lies below the 101325 Pa the tower starts at, which gives the gas a drop to flow
    // along.
    CSimuConnPoint* top = In(AddSink(1e5));
    if (throughATee) {
        auto* tee = static_cast<CSimuTriplet*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_TRIPLET));
        Engine().AddSimuDevice(tee);
        // Uses the first sink before top is pointed at the tee's inlet, so the order of these
        // lines matters.
        Pipe(tee->GetConnPointByIndex(1), top);
        Pipe(tee->GetConnPointByIndex(2), In(AddSink(1e5)));
        // From here both paths look the same: the tower's top is piped to whatever top names.
        top = tee->GetConnPointByIndex(0);
    }
    Pipe(PortOf(tower, kFlashTop), top);
    ThroughValve(PortOf(tower, kFlashBottom), In(AddSink(101325.0)), 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Configure([](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = 0.5;
    });
    // Checks the balance over 60 steps, long enough for gas to pass through the tee and on to the
    // sinks.
    StepKeepingTheAccount(60);
    // Guards against a balance that holds only because nothing flowed.
    EXPECT_GT(PortOf(tower, kFlashTop)->GetLinkStream()->MoleFlow(), 0.0);
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

// Gives each case a readable name in the test output instead of an index.
INSTANTIATE_TEST_SUITE_P(Paths, FlashTopPathTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "ThroughATee" : "ToASink";
});

} // namespace

/*
 * Runs a complete desorption tower inside a small plant of sources, sinks, valves and pipes. Feed
 * enters the flash section through a valve; the gas separated there leaves by the top outlet, and
 * the tower itself drives the bottom line with everything else. Tests pipe the ports first, then
 * initialize the engine and step it, while settings are edited through a scripted dialog. The role
 * given to each connection point decides which tray, pool or section answers for it, so several
 * tests change roles and watch where streams end up. The stored record is checked by loading it
 * under a second engine and by altering its bytes.
 */
#include "engine/models/columns/SimuAnalyticalTower.h"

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
#include <cstdint>
#include <vector>

namespace {

using testing::Contains;

class DesorptionTowerTest : public ColumnPlantTest {
protected:
    // The default points, by index.
    enum Port : std::size_t {
        // The values are positions in the tower's list of 15 connection points. Those left out (1,
        // 2, 9, 11 and 13) exist too, but no test here uses them.
        kFlashFeed = 0,
        kFlashTop = 3,
        kFlashBottom = 4,
        kTopOut = 5,
        kSection3TopFeed = 6,
        kSection3BottomFeed = 7,
        kSection3BottomOut = 8,
        kSection2BottomOut = 10,
        kSection1BottomFeed = 12,
        kSection1BottomOut = 14
    };

    DesorptionTowerTest()
    {
        // The cast relies on the type ID creating exactly this class. The fixture keeps a plain
        // pointer and never deletes the tower.
        tower = static_cast<CSimuAnalyticalTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_ANALYTICAL_TOWER));
        Engine().AddSimuDevice(tower);
    }
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
    {
        // The script refers to edit by reference, so it is valid only until Configure returns.
        // Each call installs its own script before it opens the dialog, and the tower must be
        // configured through Configure for that reason.
        dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
            edit(settings);
            return true;
        };
        tower->DoParameterConfigure();
    }
    // Gas of CO2 and N2 with methanol liquid into the flash section, its
    // top to a sink, its bottom to bottomTo (without one, to a sink).
    void LinkFlash(CSimuConnPoint* bottomTo = nullptr)
    {
        // Of each mole fed, 0.2 is CO2 gas, 0.2 N2 gas and 0.6 methanol liquid; the expected
        // values in the tests build on these shares. The stream kept is the one whose flow the
        // tests take as the amount fed to the tower.
        flashFeed = ThroughValve(Out(AddFeed(3.0e5, 30.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.2},
                                                           {MATERIAL_PHASE_GAS, NITROGEN, 0.2},
                                                           {MATERIAL_PHASE_LIQUID, METHANOL, 0.6}})),
                                 PortOf(tower, kFlashFeed), 1.0)
                        .second;
        flashTop = Pipe(PortOf(tower, kFlashTop), In(AddSink(101325.0)));
        flashBottom = Pipe(PortOf(tower, kFlashBottom), bottomTo ? bottomTo : In(AddSink(101325.0)));
    }
    CString RoleOf(std::size_t port) const { return tower->GetConnPointPositionSet().at(PortOf(tower, port)); }

    ScriptedEngineDialogs dialogs;
    CSimuAnalyticalTower* tower = nullptr;
    CSimuStream* flashFeed = nullptr;
    CSimuStream* flashTop = nullptr;
    CSimuStream* flashBottom = nullptr;
};

TEST_F(DesorptionTowerTest, NewTowerHasThreeSectionsItsRolesPropertiesAndMeasurePoints)
{
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{14, 4, 69}));
    // 14 + 4 + 69 = 87. Sections are numbered from the bottom, so index 13 is the top tray of
    // section 1 and the last tray is the top of the column.
    EXPECT_EQ(tower->Trays().size(), 87u);
    EXPECT_EQ(tower->Pools().size(), 3u);
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 3u);
    ASSERT_EQ(tower->GetConnPointList().size(), 15u);
    EXPECT_EQ(RoleOf(kFlashFeed), "闪蒸段进料");
    EXPECT_EQ(RoleOf(kTopOut), "解吸段顶部出料");
    EXPECT_EQ(RoleOf(kSection1BottomOut), "1段底部出料");
    EXPECT_EQ(tower->GetPropertySet().size(), 18u);
    for (const char* key : {"01section Bottom", "03section Bottom", "87st Tray", "闪蒸段温度", "解吸段顶部温度"})
        EXPECT_TRUE(tower->TemperaturePoints().contains(key)) << key;
    for (const char* key : {"闪蒸段压力", "解吸段顶部压力", "02section Bottom"})
        EXPECT_TRUE(tower->PressurePoints().contains(key)) << key;
    EXPECT_FALSE(tower->TemperaturePoints().contains("03section Top"));
}

// Of each component's gas fed the share its efficiency gives collects in the
// flash gas space; the rest goes down the driven bottom line with the liquid.
TEST_F(DesorptionTowerTest, FlashEfficiencySplitsTheGasAndTheBottomLineCarriesTheRest)
{
    LinkFlash();
    ASSERT_TRUE(Engine().DoInitialize());
    struct Case {
        const char* name;
        std::optional<double> efficiency; // of CO2; N2 never listed
        double separated;                 // share of the CO2 gas into the gas space
    };
    const Case cases[] = {{"absent", std::nullopt, 0.0}, {"0", 0.0, 0.0}, {"0.25", 0.25, 0.25}, {"1", 1.0, 1.0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Configure([&](CSimuDeviceSettings& settings) {
            // Cleared first, so that no efficiency from the case before is left over, including
            // the 0 the tower enters for a component fed without one.
            settings.separatorEfficiencies.clear();
            if (each.efficiency)
                settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = *each.efficiency;
        });
        tower->ResetSystemCoolCondition();
        Step(); // resets only
        // Read between the two steps, so the balance below covers exactly one tick.
        const double held = tower->FlashSection().GetGasMoles();
        Step();
        const double fed = flashFeed->MoleFlow();
        ASSERT_GT(fed, 0.0);
        const double carbonDioxide = 0.2 * fed;
        // The flash gas held grows by the separated CO2, less what its top
        // outlet drew this tick.
        EXPECT_NEAR(tower->FlashSection().GetGasMoles(),
                    std::max(held + each.separated * carbonDioxide - flashTop->MoleFlow(), 0.0), 1e-9);
        CSimuStreamLine* line = flashBottom->GetOwner();
        // The line is not enabled and still carries flow, because its values come from the tower.
        // N2 is never separated, so gas goes down with the liquid in every case and the phase
        // state is the same for all four.
        EXPECT_FALSE(line->Enabled());
        EXPECT_EQ(line->GetPhaseState(), 3);
        // For 1 mole fed at an efficiency of 0.25, the CO2 is 0.2 and 0.05 of it is separated.
        // That leaves 0.95 going down: 0.6 liquid, 0.15 CO2 and 0.2 N2.
        const double down = fed - each.separated * carbonDioxide;
        EXPECT_NEAR(flashBottom->MoleFlow(), down, 1e-9 * fed);
        EXPECT_NEAR(MolesOf(*flashBottom)[CARBON_DIOXIDE], (1.0 - each.separated) * carbonDioxide, 1e-9 * fed);
        EXPECT_NEAR(MolesOf(*flashBottom)[NITROGEN], 0.2 * fed, 1e-9 * fed);
        EXPECT_EQ(flashBottom->Temperature(), tower->FlashSection().GetTemperature());
        // Each phase is weighed with its own composition: 0.6 of the feed as liquid and the rest
        // of what goes down as gas. Dividing by 1000 turns grams into kilograms.
        EXPECT_NEAR(line->MassFlow(),
                    (GetMaterialSetMolecularWeight(line->GetPhaseComposition(MATERIAL_PHASE_LIQUID)) * 0.6 * fed +
                     GetMaterialSetMolecularWeight(line->GetPhaseComposition(MATERIAL_PHASE_GAS)) * (down - 0.6 * fed)) /
                        1000.0,
                    1e-9);
        // A component fed without an efficiency gets one of 0.
        EXPECT_EQ(tower->GetMaterialSeparatorEffSet().at(LookupSimuMaterial(NITROGEN)), 0.0);
    }
}

TEST_F(DesorptionTowerTest, WithNothingFedOrAfterAResetTheDrivenLineCarriesNothing)
{
    LinkFlash();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    ASSERT_GT(flashBottom->MoleFlow(), 0.0);
    // Disabling the line is not enough for this check: its flow is also set to zero and passed on
    // to its child streams, because the tower is fed from the stream and not from the line.
    flashFeed->GetOwner()->SetEnable(false);
    flashFeed->GetOwner()->SetMoleFlow(0.0);
    flashFeed->GetOwner()->SetResultToChildObjects();
    // The tower is called directly, without an engine step, so only its own two calls act on the
    // zeroed feed. Driving the lines comes before the simulation, and together they must clear the
    // flow left from the steps before.
    tower->DriveLines(ForkOutflow::FollowsInflow, 1.0);
    tower->DoSimulationOnce(1.0);
    EXPECT_EQ(flashBottom->MoleFlow(), 0.0);
    // Flow is brought back first; otherwise the zero after the reset would prove nothing.
    flashFeed->GetOwner()->SetEnable(true);
    Step(2);
    ASSERT_GT(flashBottom->MoleFlow(), 0.0);
    tower->ResetSystemCoolCondition();
    // Checked without a step in between: the reset itself must empty the line.
    EXPECT_EQ(flashBottom->MoleFlow(), 0.0);
}

// The tower drives its flash bottom line itself; a tee after it hands on
// in a tick what the tower sent in it, so every mole fed is accounted for,
// and a run reopened from its file steps on in the very bytes of the run
// that went on.
TEST_F(DesorptionTowerTest, WhatTheBottomLineCarriesThroughATeeIsAccountedFor)
{
    auto* tee = static_cast<CSimuTriplet*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_TRIPLET));
    Engine().AddSimuDevice(tee);
    // Points 1 and 2 of the tee are its outlets; point 0 takes the tower's bottom line.
    Pipe(tee->GetConnPointByIndex(1), In(AddSink(1e5)));
    Pipe(tee->GetConnPointByIndex(2), In(AddSink(1e5)));
    LinkFlash(tee->GetConnPointByIndex(0));
    ASSERT_TRUE(Engine().DoInitialize());
    // At 0.5 the CO2 gas is split evenly between the flash gas space and the bottom line, so the
    // account has to follow it along both ways.
    Configure([](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = 0.5;
    });
    StepKeepingTheAccount(30);
    // Keeps the test from passing on an idle plant, where a balance of nothing would hold as well.
    EXPECT_GT(flashBottom->MoleFlow(), 0.0);
    ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 3);
}

TEST_F(DesorptionTowerTest, PortsAnswerByRole)
{
    LinkFlash();
    // Enters the pressure at the bottom outlet below as 2.0 * 9800 = 19600.
    PropertyNamed(*tower, "离地高度")->SetData(2.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    // Takes the section number, which starts at 1, while the pools are stored from 0.
    const auto pool = [this](int k) { return tower->Pools()[static_cast<std::size_t>(k - 1)].get(); };
    EXPECT_EQ(tower->Pressure(PortOf(tower, kFlashFeed)), tower->FlashSection().GetPressure());
    // Addresses are compared: the port must hand out the section's own set, not an equal copy.
    EXPECT_EQ(tower->GetMaterialSet(PortOf(tower, kFlashTop)), &tower->FlashSection().GetGas());
    EXPECT_EQ(tower->PhaseState(PortOf(tower, kFlashTop)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(tower->Temperature(PortOf(tower, kFlashBottom)), 20.0);
    // The top outlet and the top feed of section 3 both sit at the last tray, so they share its
    // pressure.
    EXPECT_EQ(tower->Pressure(PortOf(tower, kTopOut)), tower->Trays().back()->GetPressure());
    EXPECT_EQ(tower->GetMaterialSet(PortOf(tower, kTopOut)), &tower->GetTopComposition());
    EXPECT_EQ(tower->Pressure(PortOf(tower, kSection3TopFeed)), tower->Trays().back()->GetPressure());
    EXPECT_EQ(tower->Pressure(PortOf(tower, kSection1BottomFeed)), pool(1)->GetPressure());
    // An outlet at the bottom of a section reads the pool's bottom pressure plus the part due to
    // height, while the feed above it reads the plain pool pressure.
    EXPECT_DOUBLE_EQ(tower->Pressure(PortOf(tower, kSection1BottomOut)), pool(1)->GetBottomPressure() + 2.0 * 9800.0);
    EXPECT_EQ(tower->GetMixPMaterialSet(PortOf(tower, kSection2BottomOut)), pool(2)->GetPhaseList());
    // A feed port answers with the tower's own phase list, unlike the bottom outlet above, which
    // answers with that of its pool. So it reports material even while the pool of its section is
    // empty.
    EXPECT_EQ(tower->GetMixPMaterialSet(PortOf(tower, kSection3BottomFeed)), tower->GetPhaseList());
    EXPECT_FALSE(tower->hasMaterial(PortOf(tower, kSection3BottomOut))); // empty pool
    EXPECT_TRUE(tower->hasMaterial(PortOf(tower, kSection3BottomFeed)));
    // A null port is accepted: it has no material and answers with atmospheric pressure.
    EXPECT_FALSE(tower->hasMaterial(nullptr));
    EXPECT_EQ(tower->Pressure(nullptr), 101325.0);
}

// An outlet given a feed's role or a name the tower does not know has no
// holdup behind it: it draws nothing.
TEST_F(DesorptionTowerTest, AnOutletInAFeedsRoleOrInNoRoleDrawsNothing)
{
    LinkFlash();
    std::vector<CSimuStream*> drawn;
    for (const std::size_t outlet : {kSection1BottomOut, kSection2BottomOut})
        drawn.push_back(Pipe(PortOf(tower, outlet), In(AddSink(101325.0))));
    Configure([&](CSimuDeviceSettings& settings) {
        settings.connPointPositions[PortOf(tower, kSection1BottomOut)] = "3段顶部进料";
        settings.connPointPositions[PortOf(tower, kSection2BottomOut)] = "旁路出料";
    });
    ASSERT_TRUE(Engine().DoInitialize());
    Step(30);
    for (const std::size_t outlet : {kSection1BottomOut, kSection2BottomOut})
        EXPECT_FALSE(tower->hasMaterial(PortOf(tower, outlet))) << outlet;
    for (CSimuStream* stream : drawn)
        EXPECT_EQ(stream->MoleFlow(), 0.0);
    // The counter-check: an outlet that kept its role still has material, so the empty answers
    // above come from the changed roles and not from a tower that never ran.
    EXPECT_TRUE(tower->hasMaterial(PortOf(tower, kFlashBottom)));
}

TEST_F(DesorptionTowerTest, RoleEditsAreTakenBackAndFeedTheirNewPlace)
{
    LinkFlash();
    // Piped to a point that starts out as the bottom feed of section 3; the role is changed
    // afterwards, while the pipe stays where it is.
    CSimuStream* solvent = Pipe(Out(AddSource(2.0e5, 20.0)), PortOf(tower, kSection3BottomFeed));
    Configure([&](CSimuDeviceSettings& settings) {
        settings.connPointPositions[PortOf(tower, kSection3BottomFeed)] = "1段顶部进料";
    });
    EXPECT_EQ(RoleOf(kSection3BottomFeed), "1段顶部进料");
    ASSERT_TRUE(Engine().DoInitialize());
    // Section 1 has 14 trays, so its top feed belongs to index 13. The stream must also be gone
    // from the pool of section 3, or it would be fed twice.
    EXPECT_THAT(tower->Trays()[13]->Feeds(), Contains(solvent));
    EXPECT_THAT(tower->Pools()[2]->Inlets(), testing::Not(Contains(solvent)));
    // An empty section list from the dialog keeps the Henry data.
    Configure([](CSimuDeviceSettings& settings) { settings.henrySections.clear(); });
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 3u);
}

TEST_F(DesorptionTowerTest, RecordRoundTripsToTheSameBytesAndDamageIsRefused)
{
    LinkFlash();
    Configure([](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[LookupSimuMaterial(CARBON_DIOXIDE)] = 0.5;
    });
    ASSERT_TRUE(Engine().DoInitialize());
    Step(20);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tower->Serialize(ar); });
    // The record is loaded under a second engine, whose material and equation banks are filled
    // first so that the loaded tower finds its components there.
    PublishedEngine<CMarvoltSimuEngine> fresh;
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<CSimuAnalyticalTower>(bytes);
    EXPECT_EQ(loaded->GetSectionTrayCounts(), (SectionTrayCounts{14, 4, 69}));
    EXPECT_EQ(loaded->FlashSection().GetGasMoles(), tower->FlashSection().GetGasMoles());
    // Only the number of entries is compared here; the byte comparison below covers their
    // contents.
    EXPECT_EQ(loaded->GetMaterialSeparatorEffSet().size(), tower->GetMaterialSeparatorEffSet().size());
    EXPECT_EQ(loaded->GetHenrySectionSet().size(), 3u);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuAnalyticalTower>(bytes);

    // Stored as two sections of 14 and 73 trays: not a desorption tower.
    const std::vector<BYTE> counts = StoreBytes([](CArchive& ar) { ar << std::int32_t{3} << std::int32_t{14}
                                                                       << std::int32_t{4} << std::int32_t{69}; });
    // Finds the section table by its 16 bytes: the count 3 followed by 14, 4 and 69.
    const auto at = std::search(bytes.begin(), bytes.end(), counts.begin(), counts.end());
    // Without a match there would be no place to cut, and the offset past the end below would be
    // invalid.
    ASSERT_NE(at, bytes.end());
    // The altered record is the part before the table, a shorter table of 12 bytes and the part
    // after the old one. As 14 + 73 is still 87, the tray total stays the same and the section
    // layout is what has to be refused.
    std::vector<BYTE> twoSections(bytes.begin(), at);
    const std::vector<BYTE> two = StoreBytes([](CArchive& ar) { ar << std::int32_t{2} << std::int32_t{14}
                                                                    << std::int32_t{73}; });
    twoSections.insert(twoSections.end(), two.begin(), two.end());
    twoSections.insert(twoSections.end(), at + static_cast<std::ptrdiff_t>(counts.size()), bytes.end());
    EXPECT_THROW(LoadNew<CSimuAnalyticalTower>(twoSections), CArchiveException);
}

} // namespace


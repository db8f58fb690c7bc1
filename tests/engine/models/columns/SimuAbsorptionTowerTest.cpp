/*
 * Runs an absorption tower in a small plant with a gas feed, a solvent feed and sinks, and checks
 * its structure, its answers to the piping and its saved record. Section tray counts decide the
 * trays and pools, and port locations decide which of them each linked stream joins. Most tests
 * change these through the settings dialog, link the ports, initialize the engine and then step
 * it. After a rebuild the tower holds a reset pending, which its first working step uses up.
 */
#include "engine/models/columns/SimuAbsorptionTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/core/SimuStream.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// One tower with its default ports in a fresh engine. Trays and pools are looked up anew on each
// call because a change of the tray counts replaces them; a pointer kept across such a change
// would dangle.
class AbsorptionTowerTest : public ColumnPlantTest {
protected:
    AbsorptionTowerTest() : tower(AddTower()) {}

    // Runs the settings dialog with the script's edit, answering OK.
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
    {
        // The script refers to the caller's edit, so it is valid only until DoParameterConfigure
        // returns; returning true stands for OK.
        dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
            edit(settings);
            return true;
        };
        tower->DoParameterConfigure();
    }
    CSimuAbsorptionTowerTray* Tray(int number) const
    {
        // Tray numbers start at 1 at the bottom and run on through all sections, so tray 15 is
        // element 14. The number must lie within the current tray count.
        return static_cast<CSimuAbsorptionTowerTray*>(tower->Trays()[number - 1].get());
    }
    CSimuAbsorptionTowerPool* Pool(int number) const
    {
        return static_cast<CSimuAbsorptionTowerPool*>(tower->Pools()[number - 1].get());
    }
    // Throws if the tower has no location for the port, so a lost entry fails the test instead of
    // reading as a default.
    TowerPosition LocationOf(std::size_t port) const { return tower->GetConnPointLocationSet().at(PortOf(tower, port)); }
    // Feeds into the gas inlet and onto the top, outlets to sinks.
    void LinkAround(bool topOutlet = true)
    {
        Pipe(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3}, {MATERIAL_PHASE_GAS, NITROGEN, 0.7}})),
             PortOf(tower, kGasIn));
        // The solvent comes through a nearly shut valve, whereas the gas feed is piped straight
        // in.
        ThroughValve(Out(AddFeed(3.0e5, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}})), PortOf(tower, kSolventIn),
                     0.2);
        // Without this pipe the tower has no way out at the top, which is the idle case one of the
        // tests needs.
        if (topOutlet)
            Pipe(PortOf(tower, kTopOut), In(AddSink(101325.0)));
        ThroughValve(PortOf(tower, kBottomOut), In(AddSink(1.25e5)), 10.0);
    }

    // Declared before tower, so the dialogs are in place when the constructor's initializer adds
    // the tower.
    ScriptedEngineDialogs dialogs;
    CSimuAbsorptionTower* tower;
};

TEST_F(AbsorptionTowerTest, NewTowerHasItsPortsPropertiesAndHenryBase)
{
    ASSERT_EQ(tower->GetConnPointsCount(), 4u);
    // A location is a pair: with second number 1 or 2 the first is a section and the point sits at
    // its bottom or top; with 0 the first is a tray number.
    const TowerPosition top{1, 2};
    const TowerPosition bottom{1, 1};
    EXPECT_EQ(LocationOf(kSolventIn), top);
    EXPECT_EQ(LocationOf(kGasIn), bottom);
    EXPECT_EQ(LocationOf(kTopOut), top);
    EXPECT_EQ(LocationOf(kBottomOut), bottom);
    EXPECT_EQ(PortOf(tower, kTopOut)->GetStreamDirection(), -1);

    std::vector<std::pair<UINT, CString>> properties;
    for (CSimuProperty* property : tower->GetPropertySet())
        properties.emplace_back(property->GetBindDataID(), property->GetName());
    // Order, number and name are all compared, so a property added, renamed or moved shows up
    // here.
    EXPECT_THAT(properties, ElementsAre(testing::Pair(1, "位号"), testing::Pair(2, "温度"), testing::Pair(3, "压力"),
                                        testing::Pair(4, "液位"), testing::Pair(5, "塔顶气相组分"),
                                        testing::Pair(6, "塔高"), testing::Pair(7, "塔半径"),
                                        testing::Pair(8, "塔釜高度"), testing::Pair(9, "初始温度"),
                                        testing::Pair(10, "初始压力"), testing::Pair(11, "设计温度"),
                                        testing::Pair(12, "设计压力"), testing::Pair(13, "离地高度")));
    EXPECT_TRUE(PropertyNamed(*tower, "塔顶气相组分")->isReadOnly());

    EXPECT_EQ(tower->GetSectionTrayCounts(), SectionTrayCounts{85});
    EXPECT_EQ(tower->Trays().size(), 85u);
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 1u);
    // The base map has an entry for each material in the bank, including those without Henry data
    // of their own.
    EXPECT_EQ(tower->GetBaseHenryMap().size(), Engine().GetSimuMaterialBank()->GetMaterials().size());
    EXPECT_TRUE(tower->GetBaseHenryMap().at(CARBON_DIOXIDE).contains(METHANOL));
}

TEST_F(AbsorptionTowerTest, SectionsNumberTraysAndLinkTheChainAndFeeds)
{
    Configure([&](CSimuDeviceSettings& settings) {
        // Trays number on through the sections: 1-14, 15-18 and 19-87. Both inlets and the top
        // outlet move with them, away from the default single section.
        settings.sectionTrayCounts = {14, 4, 69};
        settings.connPointLocations[PortOf(tower, kSolventIn)] = {2, 2};
        settings.connPointLocations[PortOf(tower, kGasIn)] = {3, 1};
        settings.connPointLocations[PortOf(tower, kTopOut)] = {3, 2};
    });
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    ASSERT_EQ(tower->Trays().size(), 87u);
    ASSERT_EQ(tower->Pools().size(), 3u);

    // Section 2 is trays 15-18 over pool 2, which takes the gas of tray 14.
    EXPECT_THAT(Pool(2)->Inlets(), ElementsAre(Tray(14)->GasUpStream(), Tray(15)->LiquidDownStream()));
    // The matcher also checks the order of the feeds. Tray 15 is the lowest of its section, so its
    // gas comes from pool 2 rather than from tray 14.
    EXPECT_THAT(Tray(15)->Feeds(), ElementsAre(Tray(16)->LiquidDownStream(), Pool(2)->GasUpStream()));
    EXPECT_THAT(Tray(16)->Feeds(), ElementsAre(Tray(15)->GasUpStream(), Tray(17)->LiquidDownStream()));
    // The section-2 top inlet feeds tray 18, the section-3 bottom inlet pool 3.
    EXPECT_THAT(Tray(18)->Feeds(), ElementsAre(Tray(17)->GasUpStream(), PortOf(tower, kSolventIn)->GetLinkStream()));
    EXPECT_THAT(Pool(3)->Inlets(), testing::Contains(PortOf(tower, kGasIn)->GetLinkStream()));
    // The top tray gets only gas from below, because the solvent now enters at the top of section
    // 2.
    EXPECT_THAT(Tray(87)->Feeds(), ElementsAre(Tray(86)->GasUpStream()));
    EXPECT_THAT(Pool(1)->Outlets(), ElementsAre(PortOf(tower, kBottomOut)->GetLinkStream()));
}

TEST_F(AbsorptionTowerTest, MeasurementPointsAreNamedBySectionAndTray)
{
    using Names = std::vector<const char*>;
    // The parentheses in SectionTrayCounts(9, 2) matter: they give nine sections of two trays,
    // where braces would give two sections of nine and two.
    const struct {
        SectionTrayCounts counts;
        Names temperature;
        Names pressureAndLevel;
    } cases[] = {
        {{85}, {"01section Bottom", "01section Top", "01st Tray", "09st Tray", "10st Tray", "85st Tray"},
         {"01section Bottom"}},
        {SectionTrayCounts(9, 2), {"09section Bottom", "09section Top", "18st Tray"}, {"09section Bottom"}},
    };
    for (const auto& c : cases) {
        Configure([&](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = c.counts; });
        const std::size_t trays = tower->Trays().size();
        // The sum comes to trays plus sections plus one: 85 + 2 - 0 = 87 for the first case and 18
        // + 18 - 8 = 28 for the second.
        EXPECT_EQ(tower->TemperaturePoints().size(), trays + 2 * c.counts.size() - (c.counts.size() - 1));
        for (const char* name : c.temperature)
            EXPECT_TRUE(tower->TemperaturePoints().contains(name)) << name;
        for (const char* name : c.pressureAndLevel) {
            EXPECT_TRUE(tower->PressurePoints().contains(name)) << name;
            EXPECT_TRUE(tower->LevelPoints().contains(name)) << name;
        }
    }
    // Compares addresses: the point must refer to the tray's own temperature value. The tower
    // still has the loop's last layout, where tray 18 is the topmost.
    EXPECT_EQ(tower->TemperaturePoints().at("18st Tray"), Tray(18)->TemperatureValue());
}

TEST_F(AbsorptionTowerTest, WithoutATopOutletItStaysColdAndItsFirstStepOnlyResets)
{
    LinkAround(false);
    ASSERT_TRUE(Engine().DoInitialize());
    // Twenty ticks with feeds open but no top outlet must leave the pool empty and the reset still
    // pending.
    Step(20);
    EXPECT_EQ(tower->GetTopPressure(), 101325.0);
    EXPECT_EQ(Pool(1)->GetAmount(), 0.0);
    EXPECT_TRUE(tower->IsResetPending());

    Pipe(PortOf(tower, kTopOut), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    // This step only uses up the reset, so no liquid has moved yet; the next one sends the first
    // liquid down from tray 85.
    Step();
    EXPECT_FALSE(tower->IsResetPending());
    EXPECT_EQ(Pool(1)->GetAmount(), 0.0);
    EXPECT_EQ(Tray(85)->LiquidDownStream()->MoleFlow(), 0.0);
    Step();
    EXPECT_GT(Tray(85)->LiquidDownStream()->MoleFlow(), 0.0);
}

TEST_F(AbsorptionTowerTest, SectionHenryDataAreLentOnlyWhileTheSectionSteps)
{
    Configure([](CSimuDeviceSettings& settings) {
        settings.henrySections = {{{CARBON_DIOXIDE, {{METHANOL, {1.0e5, 0.0, 0.0, 0.0, 0.0, 100.0}}}},
                                   {9999, {{METHANOL, {1.0, 0.0, 0.0, 0.0, 0.0, 100.0}}}}}};
    });
    // Copies the Henry coefficients of each material in the bank, so that comparing two copies
    // finds a change to any of them, not just to carbon dioxide.
    auto bankHenry = [this] {
        std::map<UINT, HenryCoefficientMap> henry;
        for (const auto& [id, material] : Engine().GetSimuMaterialBank()->GetMaterials())
            material->GetHenryFunctor()->GetCoefficients(henry[id]);
        return henry;
    };
    const auto before = bankHenry();
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(30);
    // The sections' own data work through the shared bank during a step, so whatever a step puts
    // in must be out again when it ends.
    EXPECT_EQ(bankHenry(), before);
    // A bank edit made between steps is not undone by the next step.
    Material(CARBON_DIOXIDE)->SetHenryCoefficients({{WATER, {7.0, 0.0, 0.0, 0.0, 0.0, 100.0}}});
    // Taken after the edit: a tower that put back coefficients remembered from an earlier step
    // would bring back the old ones and differ from this copy.
    const auto edited = bankHenry();
    Step();
    EXPECT_EQ(bankHenry(), edited);
}

TEST_F(AbsorptionTowerTest, SettingsCountChangeRebuildsAndResetsOtherChangesKeepTheChildren)
{
    // A measurement child the modeller exposed, bound by name.
    auto* temperatures = static_cast<CSimuPropertyDoubleSet*>(PropertyNamed(*tower, "温度"));
    temperatures->AddDoubleProperty(std::make_unique<CSimuPropertyDouble>(9001, 1, "10st Tray", nullptr));
    temperatures->AddDoubleProperty(std::make_unique<CSimuPropertyDouble>(9002, 1, "40st Tray", nullptr));
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    // Kept to compare addresses: the same tray object after the next settings change shows that
    // nothing was rebuilt.
    const CSimuAbsorptionTowerTray* firstTray = Tray(1);

    Configure([&](CSimuDeviceSettings& settings) {
        // Moves the solvent from the section top onto tray 80 itself. The tray's feeds must follow
        // at once, without another DoInitialize.
        settings.connPointLocations[PortOf(tower, kSolventIn)] = {80, 0};
        settings.henrySections[0][CARBON_DIOXIDE][METHANOL] = {2.0e5, 0.0, 0.0, 0.0, 0.0, 100.0};
    });
    EXPECT_EQ(Tray(1), firstTray);
    EXPECT_FALSE(tower->IsResetPending());
    EXPECT_THAT(Tray(80)->Feeds(), testing::Contains(PortOf(tower, kSolventIn)->GetLinkStream()));
    EXPECT_TRUE(tower->GetHenrySectionSet()[0].contains(CARBON_DIOXIDE));

    // Going from 85 trays to 20 + 10 = 30 changes the counts, so trays and pools are made anew and
    // the old firstTray pointer is no longer valid.
    Configure([](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = {20, 10}; });
    EXPECT_EQ(tower->Trays().size(), 30u);
    EXPECT_TRUE(tower->IsResetPending());
    EXPECT_EQ(tower->GetTopPressure(), 101325.0);
    EXPECT_EQ(Pool(2)->GetRadius(), 1.0); // rebuilt pools take the tower's geometry
    // The exposed tray 10 follows the new tray; tray 40 is gone.
    ASSERT_EQ(temperatures->GetChildPropertySet().size(), 1u);
    // The reset makes the new tray take its initial 33 degrees as its temperature. Reading 33
    // through the child then proves it is bound to the new tray and not to the replaced one.
    Tray(10)->SetInitialState(33.0, 101325.0);
    Tray(10)->ResetSystemCoolCondition();
    EXPECT_EQ(temperatures->GetChildPropertySet()[0]->GetData(), 33.0);

    // A section under two trays is refused with a message; nothing is taken.
    ScriptedPrompts prompts;
    // The edit mixes a bad count with a change that would be valid alone. The refusal must drop
    // both, so the Henry sections survive although the script cleared them.
    Configure([](CSimuDeviceSettings& settings) {
        settings.sectionTrayCounts = {20, 1};
        settings.henrySections.clear();
    });
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{20, 10}));
    // Still the single entry from before: the change to two sections did not lengthen this set.
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 1u);
}

TEST_F(AbsorptionTowerTest, PortsAnswerByLocation)
{
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    // Runs the plant first so that the pressures compared below come from a working tower.
    Step(50);
    PropertyNamed(*tower, "离地高度")->SetData(2.0);
    CSimuConnPoint* bottomOut = PortOf(tower, kBottomOut);
    // Height above the ground counts as 9800 Pa per metre, so 2 m add 19600 Pa to the outlet's
    // pressure. The gas inlet at the same location answers with the pool's own pressure, without
    // the liquid head or the height.
    EXPECT_DOUBLE_EQ(tower->Pressure(bottomOut), Pool(1)->GetBottomPressure() + 2.0 * 9800.0);
    EXPECT_DOUBLE_EQ(tower->Pressure(PortOf(tower, kGasIn)), Pool(1)->GetPressure());
    EXPECT_EQ(tower->Pressure(PortOf(tower, kTopOut)), tower->GetTopPressure());
    EXPECT_EQ(tower->PhaseState(PortOf(tower, kTopOut)), MATERIAL_PHASE_GAS);
    // Compares addresses: the port hands out the tower's own top composition, and the bottom
    // outlet below hands out the pool's own phase list.
    EXPECT_EQ(tower->GetMaterialSet(PortOf(tower, kTopOut)), &tower->GetTopComposition());
    EXPECT_EQ(tower->GetMixPMaterialSet(bottomOut), Pool(1)->GetPhaseList());

    // A tray outlet gives nothing; a location out of range answers as none.
    Configure([&](CSimuDeviceSettings& settings) {
        settings.connPointLocations[PortOf(tower, kTopOut)] = {40, 0};
        // The tower has one section, so section 7 does not exist. The port must then answer 101325
        // Pa, 20 degrees and no materials.
        settings.connPointLocations[bottomOut] = {7, 1};
    });
    EXPECT_FALSE(tower->hasMaterial(PortOf(tower, kTopOut)));
    // A tray location still gives the tray's pressure, even though nothing can be drawn there.
    EXPECT_EQ(tower->Pressure(PortOf(tower, kTopOut)), Tray(40)->GetPressure());
    EXPECT_EQ(tower->Pressure(bottomOut), 101325.0);
    EXPECT_EQ(tower->Temperature(bottomOut), 20.0);
    EXPECT_EQ(tower->GetMaterialSet(bottomOut), nullptr);
    EXPECT_FALSE(tower->hasMaterial(bottomOut)) << "an outlet at no known place has nothing to draw";
}

TEST_F(AbsorptionTowerTest, ModifiedPointsKeepTheirLocationsAndNewOnesGoToTheBottom)
{
    Configure([&](CSimuDeviceSettings& settings) { settings.connPointLocations[PortOf(tower, kSolventIn)] = {30, 0}; });
    // The drawn position alone would now suggest the bottom. Tray 30 must stay, which shows that a
    // known point's location is not worked out again from its height.
    PortOf(tower, kSolventIn)->SetXYZPosition(1.0, 0.0, 0.05); // moved below the others
    CSimuConnPoint* added = tower->CreateConnPoint();
    // Brings the location map into line with the points: the four known ones keep their entries
    // and the added one gets section 1's bottom, which makes five.
    tower->DoAfterModifyConnPoint();
    EXPECT_EQ(LocationOf(kSolventIn), (TowerPosition{30, 0}));
    EXPECT_EQ(tower->GetConnPointLocationSet().at(added), (TowerPosition{1, 1}));
    EXPECT_EQ(tower->GetConnPointLocationSet().size(), 5u);
}

TEST_F(AbsorptionTowerTest, PoolsTakeTheGeometryWhenThePropertyEditorCloses)
{
    PropertyNamed(*tower, "塔半径")->SetData(1.8);
    PropertyNamed(*tower, "塔釜高度")->SetData(4.0);
    // Setting the property changes the tower's value only; the pool keeps its old radius until
    // DoConfigure hands the geometry down.
    EXPECT_EQ(Pool(1)->GetRadius(), 1.0);
    tower->DoConfigure();
    EXPECT_EQ(dialogs.edited, tower);
    EXPECT_EQ(dialogs.editedContents, tower);
    EXPECT_EQ(Pool(1)->GetRadius(), 1.8);
    EXPECT_EQ(Pool(1)->GetBottomHeight(), 4.0);
}

TEST_F(AbsorptionTowerTest, RecordRoundTripsIntoAFreshEngineAndACutRecordFails)
{
    Configure([&](CSimuDeviceSettings& settings) {
        // Uneven sections, 3 + 2 + 4 = 9 trays over three pools, so a mix-up of the counts' order
        // would show.
        settings.sectionTrayCounts = {3, 2, 4};
        // Only the middle section has data; the empty ones around it check that each section's
        // place is kept in the record.
        settings.henrySections = {{}, {{CARBON_DIOXIDE, {{METHANOL, {3.0e5, 1.0, 0.0, 0.0, 0.0, 90.0}}}}}, {}};
        settings.connPointLocations[PortOf(tower, kTopOut)] = {3, 2};
    });
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    // Forty ticks give the record a state that has moved on from a new tower's values.
    Step(40);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tower->Serialize(ar); });

    // The record is read with a second engine and its own material bank, set up before loading,
    // while the first tower stays alive for the comparisons.
    PublishedEngine<CMarvoltSimuEngine> fresh;
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<CSimuAbsorptionTower>(bytes);
    EXPECT_EQ(loaded->GetSectionTrayCounts(), (SectionTrayCounts{3, 2, 4}));
    EXPECT_EQ(loaded->Pools().size(), 3u);
    EXPECT_EQ(loaded->GetHenrySectionSet(), tower->GetHenrySectionSet());
    EXPECT_EQ(loaded->GetTopPressure(), tower->GetTopPressure());
    EXPECT_EQ(static_cast<CSimuAbsorptionTowerPool*>(loaded->Pools()[0].get())->GetAmount(), Pool(1)->GetAmount());
    // Equal bytes cover the fields not compared one by one above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);

    ExpectEveryCutFails<CSimuAbsorptionTower>(bytes);
}

} // namespace

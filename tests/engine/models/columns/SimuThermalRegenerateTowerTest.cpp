/*
 * Drives a two-section regeneration tower through the engine and checks its default build, the
 * routing of its feeds, its answers at the ports, its stepping, its reconfiguration and its stored
 * record. The base fixture adds one tower to the engine, edits it through a scripted settings
 * dialog and pipes it to feeds and sinks through valves; piping comes before DoInitialize, and
 * stepping after it. Trays are numbered from the bottom through both sections, so with the default
 * counts of 10 and 47 tray 11 is the lowest absorption tray. The derived fixture steps a smaller
 * tower first, so that its record holds computed state to reload, cut and patch.
 */
#include "engine/models/columns/SimuThermalRegenerateTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/columns/SimuAbsorptionTowerPool.h"
#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/columns/SimuDISC001Tray.h"
#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/Archive.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/engine/models/columns/DistillationTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class RegenerationTowerTest : public ColumnPlantTest {
protected:
    // The default points, by index.
    enum Port : std::size_t {
        // The values must follow the order in which the tower lists its points, because PortOf is
        // called with them as indexes. The location table in the first test reads in the same
        // order: entry 1, kTopFeed, is {2, 2}.
        kTopOut = 0,
        kTopFeed = 1,
        // This and the next point start at {41, 0}, but the names hold for the default only: tests
        // move them to trays 10, 11 and 30.
        kTray41Feed = 2,
        kTray41OtherFeed = 3,
        kAbsorptionPoolIn = 4,
        kAbsorptionPoolOut = 5,
        kSectionTopIn = 6,
        kRectifyingPoolOut = 7,
        kRectifyingPoolIn = 8,
        kBottomOut = 9
    };

    RegenerationTowerTest()
    {
        // The cast is unchecked, so the type ID and the class named here have to agree.
        tower = static_cast<CSimuThermalRegenerateTower*>(
            Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_THERMAL_REGENERATE_TOWER));
        Engine().AddSimuDevice(tower);
    }
    // Changes the tower the way a user would: the dialog script edits the settings, and the tower
    // then takes them back or refuses them.
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
    {
        // The script holds edit by reference, so it is meant to run only while this call lasts;
        // the next Configure replaces it. Returning true accepts the edited settings.
        dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
            edit(settings);
            return true;
        };
        tower->DoParameterConfigure();
    }
    // Tray by its number through the whole column (1 = bottom rectifying).
    CSimuColumnTray* Tray(int number) const { return tower->Trays()[static_cast<std::size_t>(number - 1)].get(); }
    // Gives null for a tray of the absorption section, which the tests use to find where one
    // section ends and the other begins. The number must lie between 1 and the tray count, since
    // Tray subtracts one and indexes without a check.
    CSimuDISC001Tray* RectifyingTray(int number) const { return dynamic_cast<CSimuDISC001Tray*>(Tray(number)); }
    // Pipes a new feed at 2.0e5 Pa through a valve into the given port. It returns the stream
    // behind the valve, the one that enters the tower, so a test can look for that very object
    // among the feeds of a tray or pool.
    CSimuStream* FeedFrom(std::size_t port, double temperature, std::initializer_list<PhaseEntry> entries,
                          double opening = 1.0)
    {
        return ThroughValve(Out(AddFeed(2.0e5, temperature, entries)), PortOf(tower, port), opening).second;
    }
    // The tower's own coefficients make methanol and water an ideal pair.
    void MakeIdealPair()
    {
        // The laws go into the tower's own settings, keyed by material, and not into the bank. The
        // test that compares bank coefficients before and after each step depends on this.
        Configure([](CSimuDeviceSettings& settings) {
            for (auto [id, law] : {std::pair{METHANOL, kMethanolAntoine}, std::pair{WATER, kWaterAntoine}}) {
                settings.activity[LookupSimuMaterial(id)] = kIdeal;
                settings.equilPFac[LookupSimuMaterial(id)] = law;
            }
        });
    }
    // Returns the stream before the valve, the one that leaves the tower, where FeedFrom returns
    // the one behind it.
    CSimuStream* TopToSink() { return ThroughValve(PortOf(tower, kTopOut), In(AddSink(101325.0)), 50.0).first; }
    // Methanol solvent onto the top absorption tray, CO2 gas into the
    // absorption pool, hot methanol-water into the rectifying pool, the top
    // gas and both bottoms to sinks.
    void LinkAround()
    {
        FeedFrom(kTopFeed, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}, 0.01);
        FeedFrom(kAbsorptionPoolIn, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 1.0}}, 0.2);
        FeedFrom(kRectifyingPoolIn, 95.0,
                 {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}}, 0.2);
        top = TopToSink();
        ThroughValve(PortOf(tower, kAbsorptionPoolOut), In(AddSink(101325.0)), 0.05);
        ThroughValve(PortOf(tower, kBottomOut), In(AddSink(101325.0)), 0.05);
    }
    // The activity, Antoine and Henry data every bank component holds.
    std::vector<double> BankCoefficients() const
    {
        // Flattens the data into one vector in the order of the bank's map, so two snapshots can
        // be compared with a plain ==, down to the last bit.
        std::vector<double> values;
        for (const auto& [id, material] : Engine().GetSimuMaterialBank()->GetMaterials()) {
            // Zero-initialised, so a material without this functor still adds its five zeros and
            // the layout stays the same between snapshots.
            EquilPFacs law{};
            if (material->GetEquilPFunctor())
                material->GetEquilPFunctor()->GetCoefficients(law);
            Activityies activity{};
            if (material->GetActivityFunctor())
                material->GetActivityFunctor()->GetCoefficients(activity);
            values.insert(values.end(), {law.A, law.B, law.C, law.Tmin, law.Tmax});
            values.insert(values.end(), activity.a.begin(), activity.a.end());
            HenryCoefficientMap henry;
            if (material->GetHenryFunctor())
                material->GetHenryFunctor()->GetCoefficients(henry);
            for (const auto& [solvent, c] : henry)
                values.insert(values.end(), {double(solvent), c.A, c.B, c.C, c.D, c.Tmin, c.Tmax});
            // Henry lists differ in length from one material to the next. The -1.0 closes each
            // material's block, so an entry that moved to a neighbouring material would still
            // change the vector.
            values.push_back(-1.0);
        }
        return values;
    }
    std::vector<BYTE> Bytes() const
    {
        return StoreBytes([&](CArchive& ar) { tower->Serialize(ar); });
    }

    ScriptedEngineDialogs dialogs;
    CSimuThermalRegenerateTower* tower = nullptr;
    // Stays null until LinkAround pipes the top, so only tests that call it may read this.
    CSimuStream* top = nullptr;
};

TEST_F(RegenerationTowerTest, NewTowerHasItsTwoSectionsPointsPropertiesAndMeasurePoints)
{
    EXPECT_EQ(tower->GetCaption(), "再生塔");
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{10, 47}));
    ASSERT_EQ(tower->Trays().size(), 57u);
    // Trays 1 to 10 must be of the rectifying type and 11 to 57 must not; the cast in
    // RectifyingTray gives null from tray 11 on.
    for (int t = 1; t <= 57; ++t)
        EXPECT_EQ(RectifyingTray(t) != nullptr, t <= 10) << "tray " << t;
    EXPECT_EQ(RectifyingTray(3)->GetEfficiency(), 0.7);
    EXPECT_EQ(tower->RectifyingPool()->GetRadius(), 1.4);
    EXPECT_EQ(tower->RectifyingPool()->GetBottomHeight(), 5.46);
    EXPECT_EQ(tower->AbsorptionPool()->GetRadius(), 1.4);
    EXPECT_EQ(tower->AbsorptionPool()->GetBottomHeight(), 6.6);
    EXPECT_EQ(tower->GetBaseHenryMap().size(), Engine().GetSimuMaterialBank()->GetMaterials().size());

    // Where the second number is 1 or 2, the first is the section, with 1 for its bottom and 2 for
    // its top: {2, 1} is the absorption pool and {1, 1} the rectifying pool. A second number of 0
    // makes the first a tray number, as in {41, 0}.
    const TowerPosition locations[] = {{2, 2}, {2, 2}, {41, 0}, {41, 0}, {2, 1},
                                       {2, 1}, {1, 2}, {1, 1},  {1, 1},  {1, 1}};
    ASSERT_EQ(tower->GetConnPointList().size(), 10u);
    for (std::size_t n = 0; n < 10; ++n)
        EXPECT_EQ(tower->GetConnPointLocationSet().at(PortOf(tower, n)), locations[n]) << "point " << n;

    // The whole map is compared below, so an additional property fails the test just as a missing
    // or renamed one does.
    const std::map<UINT, CString> captions = {
        {1, "位号"},           {2, "温度"},           {3, "压力"},           {4, "液位"},
        {5, "精馏段底部液相组分"}, {6, "塔顶气相组分"},     {11, "塔半径"},         {12, "塔高"},
        {13, "精馏段底部高度"},   {14, "解吸段底部高度"},   {15, "精馏段塔板效率"},   {17, "初始温度"},
        {18, "初始压力"},        {19, "离地高度"},        {20, "吸收段底部液相组分"}, {21, "设计温度"},
        {22, "设计压力"}};
    std::map<UINT, CString> shown;
    // emplace reports false for an ID that is already there, so two properties bound to the same
    // ID are caught here instead of one hiding the other.
    for (CSimuProperty* property : tower->GetPropertySet())
        EXPECT_TRUE(shown.emplace(property->GetBindDataID(), property->GetName()).second) << property->GetName();
    EXPECT_EQ(shown, captions);
    EXPECT_EQ(PropertyNamed(*tower, "塔高")->GetData(), 38.605);

    std::set<CString> trays;
    // Tray points carry the suffix "st Tray" whatever the number, with at least two digits: "01st
    // Tray", "11st Tray". Collecting the names in a set counts the trays apart from the other
    // temperature points.
    for (const auto& [name, value] : tower->TemperaturePoints()) {
        if (name.Find("st Tray") >= 0)
            trays.insert(name);
    }
    EXPECT_EQ(trays.size(), 57u);
    EXPECT_TRUE(trays.contains("01st Tray") && trays.contains("10st Tray") && trays.contains("11st Tray") &&
                trays.contains("57st Tray"));
    // The 57 trays leave three further points, among them the bottom temperature of the absorption
    // section.
    EXPECT_EQ(tower->TemperaturePoints().size(), 60u);
    EXPECT_EQ(tower->TemperaturePoints().at("10st Tray"), Tray(10)->TemperatureValue());
    EXPECT_EQ(tower->TemperaturePoints().at("吸收段底部温度"), tower->AbsorptionPool()->TemperatureValue());
    EXPECT_EQ(tower->PressurePoints().at("精馏段底部压力"), tower->RectifyingPool()->PressureValue());
    EXPECT_TRUE(tower->PressurePoints().contains("塔顶压力"));
    EXPECT_EQ(tower->LevelPoints().size(), 2u);
    EXPECT_EQ(tower->LevelPoints().at("精馏段底部液位"), tower->RectifyingPool()->LevelValue());
}

TEST_F(RegenerationTowerTest, TrayNumbersRunThroughBothSectionsAndSectionTopInletsFeedTheTopTray)
{
    // Tray numbers 10, 11 and 57: the top rectifying tray, the bottom and
    // the top absorption tray.
    Configure([&](CSimuDeviceSettings& settings) {
        settings.connPointLocations[PortOf(tower, kTray41Feed)] = {10, 0};
        settings.connPointLocations[PortOf(tower, kTray41OtherFeed)] = {11, 0};
        settings.connPointLocations[PortOf(tower, kTopFeed)] = {57, 0};
    });
    // Keeps the stream of each port, so the checks below look for the exact object and not merely
    // for a feed of the same kind.
    std::map<std::size_t, CSimuStream*> fed;
    for (std::size_t port : {kTopFeed, kTray41Feed, kTray41OtherFeed, kAbsorptionPoolIn, kSectionTopIn,
                             kRectifyingPoolIn})
        fed[port] = FeedFrom(port, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    TopToSink();
    ASSERT_TRUE(Engine().DoInitialize());

    EXPECT_THAT(Tray(10)->Feeds(), Contains(fed[kTray41Feed]));
    EXPECT_THAT(Tray(11)->Feeds(), Contains(fed[kTray41OtherFeed]));
    EXPECT_THAT(Tray(57)->Feeds(), Contains(fed[kTopFeed]));
    // The section-top inlet of the rectifying section feeds the top
    // absorption tray, not the top rectifying tray.
    EXPECT_THAT(Tray(57)->Feeds(), Contains(fed[kSectionTopIn]));
    EXPECT_THAT(Tray(10)->Feeds(), Not(Contains(fed[kSectionTopIn])));
    // Only the vapour of the rectifying section passes up into the
    // absorption pool; no liquid comes down from the absorption section.
    EXPECT_THAT(tower->AbsorptionPool()->Inlets(),
                ElementsAre(Tray(10)->GasUpStream(), Tray(11)->LiquidDownStream(), fed[kAbsorptionPoolIn]));
    EXPECT_THAT(Tray(10)->Feeds(), Not(Contains(Tray(11)->LiquidDownStream())));
    // Completes the way of the gas between the sections: from tray 10 into the absorption pool,
    // and from there to tray 11.
    EXPECT_THAT(Tray(11)->Feeds(), Contains(tower->AbsorptionPool()->GasUpStream()));
    EXPECT_THAT(tower->RectifyingPool()->Inlets(), ElementsAre(Tray(1)->LiquidDownStream(), fed[kRectifyingPoolIn]));
    // kRectifyingPoolOut and kBottomOut both lie at {1, 1}, which makes two outlets, while
    // kAbsorptionPoolOut is the only outlet at {2, 1}. They count although this test pipes none of
    // them.
    EXPECT_EQ(tower->RectifyingPool()->Outlets().size(), 2u);
    EXPECT_EQ(tower->AbsorptionPool()->Outlets().size(), 1u);
}

TEST_F(RegenerationTowerTest, PortsAnswerByLocation)
{
    // The tower is neither initialised nor stepped here, so the answers are those of a newly built
    // one. The height above ground matters at the liquid outlets only: 2.0 adds 2.0 * 9800 = 19600
    // Pa to the pressure at the bottom of the pool.
    PropertyNamed(*tower, "离地高度")->SetData(2.0);
    CSimuConnPoint* tray = PortOf(tower, kTray41Feed);
    CSimuConnPoint* bottom = PortOf(tower, kBottomOut);
    CSimuConnPoint* absorptionOut = PortOf(tower, kAbsorptionPoolOut);
    EXPECT_EQ(tower->Temperature(tray), 20.0);
    EXPECT_EQ(tower->Pressure(tray), 101325.0);
    EXPECT_TRUE(tower->hasMaterial(tray));
    EXPECT_EQ(tower->PhaseState(tray), MATERIAL_PHASE_LIQUID);
    // A null point is a valid question: it has no material, and its pressure is the atmospheric
    // default.
    EXPECT_FALSE(tower->hasMaterial(nullptr));
    EXPECT_EQ(tower->Pressure(nullptr), 101325.0);
    EXPECT_DOUBLE_EQ(tower->Pressure(bottom), tower->RectifyingPool()->GetBottomPressure() + 2.0 * 9800.0);
    // An inlet at the same pool answers with the pool's plain pressure, without the head of liquid
    // or of height that the outlet adds.
    EXPECT_EQ(tower->Pressure(PortOf(tower, kRectifyingPoolIn)), tower->RectifyingPool()->GetPressure());
    EXPECT_DOUBLE_EQ(tower->Pressure(absorptionOut), tower->AbsorptionPool()->GetBottomPressure() + 2.0 * 9800.0);
    EXPECT_EQ(tower->GetMixPMaterialSet(bottom), tower->RectifyingPool()->GetPhaseList());
    EXPECT_EQ(tower->GetMixPMaterialSet(absorptionOut), tower->AbsorptionPool()->GetPhaseList());
    // A liquid outlet offers its contents through GetMixPMaterialSet and answers null here; the
    // top gas outlet does offer a single set, the top composition.
    EXPECT_EQ(tower->GetMaterialSet(bottom), nullptr);
    EXPECT_FALSE(tower->hasMaterial(bottom)); // empty pool
    EXPECT_EQ(tower->GetMaterialSet(PortOf(tower, kTopOut)), &tower->GetTopComposition());
    EXPECT_EQ(tower->PhaseState(PortOf(tower, kTopOut)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(tower->GetMixPMaterialSet(tray), tower->GetPhaseList());
}

TEST_F(RegenerationTowerTest, UnpipedTopKeepsItColdAndTheStepAfterAResetAlsoSimulates)
{
    FeedFrom(kTopFeed, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    // Without a pipe at the top the steps leave the reset pending and the trays dry, although
    // solvent is connected to the top tray.
    EXPECT_TRUE(tower->IsResetPending());
    EXPECT_EQ(Tray(57)->LiquidDownStream()->MoleFlow(), 0.0);

    TopToSink();
    ASSERT_TRUE(Engine().DoInitialize());
    // A single step has to do both: carry out the pending reset and then simulate, so liquid
    // already leaves tray 57 at the end of it.
    Step();
    EXPECT_FALSE(tower->IsResetPending());
    EXPECT_GT(Tray(57)->LiquidDownStream()->MoleFlow(), 0.0);
}

TEST_F(RegenerationTowerTest, ActivityAntoineAndHenryDataAreTheTowersOnlyWhileItSteps)
{
    // CO2 has Henry data in methanol in the bank; the tower's own Henry map
    // decides whether its absorption trays take any.
    const SectionHenryMap absorbing = {{CARBON_DIOXIDE, {{METHANOL, {5.0e5, 0.0, 0.0, 0.0, -100.0, 200.0}}}}};
    MakeIdealPair();
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    // Taken before the first step, as the state that the bank must show again after each tick,
    // once the tower has finished using its own coefficients.
    const std::vector<double> bank = BankCoefficients();
    auto absorbedAtTheBottom = [&] {
        // MolesOf returns a map by value, and operator[] adds a zero for a missing key, so a
        // liquid without CO2 reads as 0.0 instead of failing.
        return MolesOf(*Tray(11)->LiquidDownStream())[CARBON_DIOXIDE];
    };
    // The solvent comes down a tray a tick.
    for (int tick = 0; tick < 60; ++tick) {
        Step();
        ASSERT_EQ(BankCoefficients(), bank) << "tick " << tick;
    }
    // Gas and liquid must both be flowing before the zero below means anything; a dry tray would
    // carry no CO2 either.
    EXPECT_GT(top->MoleFlow(), 0.0);
    EXPECT_GT(Tray(11)->LiquidDownStream()->MoleFlow(), 0.0);
    EXPECT_EQ(absorbedAtTheBottom(), 0.0);

    // The edit reaches a running tower: there is no new DoInitialize, and the same 60 ticks now
    // bring CO2 down. The outer key of the map is the dissolved gas and the inner key the solvent.
    Configure([&](CSimuDeviceSettings& settings) { settings.henrySections = {absorbing}; });
    EXPECT_EQ(tower->GetTowerHenryMap(), absorbing);
    for (int tick = 0; tick < 60; ++tick) {
        Step();
        ASSERT_EQ(BankCoefficients(), bank) << "tick " << tick;
    }
    EXPECT_GT(absorbedAtTheBottom(), 0.0);

    // An empty section list returned by the dialog leaves the map alone.
    Configure([](CSimuDeviceSettings& settings) { settings.henrySections.clear(); });
    EXPECT_EQ(tower->GetTowerHenryMap(), absorbing);
}

TEST_F(RegenerationTowerTest, ACountChangeRebuildsAndResetsHandingOnTheListAndGeometry)
{
    PropertyNamed(*tower, "塔半径")->SetData(0.9);
    PropertyNamed(*tower, "解吸段底部高度")->SetData(3.0);
    PropertyNamed(*tower, "精馏段塔板效率")->SetData(0.5);
    // Takes the edited properties over into the parts, so the efficiency is checked on a tray
    // itself and not on the property.
    tower->DoConfigure();
    EXPECT_EQ(RectifyingTray(2)->GetEfficiency(), 0.5);
    LinkAround();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    // Remembered to tell a kept tray from a rebuilt one: the next edit leaves the counts alone, so
    // tray 1 must still be this object and no reset may be pending.
    const CSimuColumnTray* first = Tray(1);
    Configure([&](CSimuDeviceSettings& settings) {
        settings.nonCondenMaterials = {LookupSimuMaterial(NITROGEN)};
        settings.connPointLocations[PortOf(tower, kTray41Feed)] = {30, 0};
    });
    EXPECT_EQ(Tray(1), first);
    EXPECT_FALSE(tower->IsResetPending());
    EXPECT_THAT(RectifyingTray(4)->GetNonCondenMaterialSet(), ElementsAre(LookupSimuMaterial(NITROGEN)));
    EXPECT_THAT(Tray(30)->Feeds(), Contains(PortOf(tower, kTray41Feed)->GetLinkStream()));

    // 6 + 20 gives 26 trays, and tray 7 now belongs to the absorption section. Only a change of
    // counts builds new parts, and these must receive the non-condensable list, the efficiency and
    // the geometry that were set before.
    Configure([](CSimuDeviceSettings& settings) { settings.sectionTrayCounts = {6, 20}; });
    ASSERT_EQ(tower->Trays().size(), 26u);
    EXPECT_NE(RectifyingTray(6), nullptr);
    EXPECT_EQ(RectifyingTray(7), nullptr);
    EXPECT_TRUE(tower->IsResetPending());
    // The reset empties the tower, so nothing of the three earlier steps remains at the top.
    EXPECT_EQ(tower->GetTopGasMoles(), 0.0);
    EXPECT_THAT(RectifyingTray(6)->GetNonCondenMaterialSet(), ElementsAre(LookupSimuMaterial(NITROGEN)));
    EXPECT_THAT(tower->RectifyingPool()->GetNonCondenMaterialSet(), ElementsAre(LookupSimuMaterial(NITROGEN)));
    EXPECT_EQ(RectifyingTray(6)->GetEfficiency(), 0.5);
    EXPECT_EQ(tower->RectifyingPool()->GetRadius(), 0.9);
    EXPECT_EQ(tower->AbsorptionPool()->GetBottomHeight(), 3.0);
    // The measure points are named anew after a rebuild: the names must end at 26, with none left
    // over from the 57 trays.
    EXPECT_TRUE(tower->TemperaturePoints().contains("26st Tray"));
    EXPECT_FALSE(tower->TemperaturePoints().contains("27st Tray"));
}

TEST_F(RegenerationTowerTest, SettingsWithOtherThanTwoSectionsOfTwoTraysAreRefusedWithAMessage)
{
    // One case has a section too many, one has a section too few, and one has the right number of
    // sections with a single tray in the first.
    for (const SectionTrayCounts& counts : {SectionTrayCounts{10, 47, 3}, SectionTrayCounts{57}, SectionTrayCounts{1, 47}}) {
        // Made anew for each case, so exactly one message per refusal can be counted.
        ScriptedPrompts prompts;
        Configure([&](CSimuDeviceSettings& settings) {
            settings.sectionTrayCounts = counts;
            // This edit and the next would be acceptable by themselves. They show that a refusal
            // drops the settings as a whole: the point stays at {41, 0} and the list stays empty.
            settings.connPointLocations[PortOf(tower, kTray41Feed)] = {30, 0};
            settings.nonCondenMaterials = {LookupSimuMaterial(NITROGEN)};
        });
        EXPECT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{10, 47}));
        EXPECT_EQ(tower->GetConnPointLocationSet().at(PortOf(tower, kTray41Feed)), (TowerPosition{41, 0}));
        EXPECT_TRUE(tower->GetNonCondenMaterialSet().empty());
    }
}

class RegenerationRecordTest : public RegenerationTowerTest {
protected:
    RegenerationRecordTest()
    {
        MakeIdealPair();
        Configure([](CSimuDeviceSettings& settings) {
            // The tower is cut down to 3 + 4 trays before it is piped and initialised, so the
            // record tests work with seven trays instead of 57.
            settings.sectionTrayCounts = {3, 4};
            settings.henrySections = {{{CARBON_DIOXIDE, {{METHANOL, {5.0e5, 0.0, 0.0, 0.0, -100.0, 200.0}}}}}};
        });
        LinkAround();
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(Engine().DoInitialize());
        Step(10);
    }
    // Where the version and the section counts lie in a record.
    std::size_t VersionAt() const
    {
        // The base class's part comes first in the record, so its length is the offset at which
        // the tower's own part begins, with the version.
        return StoreBytes([&](CArchive& ar) { tower->CSimuConnDevice::Serialize(ar); }).size();
    }
    // Between the two lie the four bytes of the version, one more byte and thirteen values of
    // eight bytes: 4 + 1 + 104 = 109 bytes. A field added in that stretch has to be added here as
    // well.
    std::size_t CountsAt() const { return VersionAt() + 4 + 1 + 13 * 8; }
    // The record as a version-0 tower wrote it: no non-condensable list.
    // The list lies where the record of the tower with one differs first.
    std::vector<BYTE> VersionZeroBytes()
    {
        std::vector<BYTE> old = Bytes();
        const MaterialList none;
        // The length of a stored empty list, which is how much has to be cut out of the record.
        const std::size_t list = StoreBytes([&](CArchive& ar) { WriteMaterialList(ar, &none); }).size();
        Configure([](CSimuDeviceSettings& settings) { settings.nonCondenMaterials = {LookupSimuMaterial(NITROGEN)}; });
        const std::vector<BYTE> listed = Bytes();
        // Clears the list again, because callers compare a reloaded record with the tower as it
        // was before this method.
        Configure([](CSimuDeviceSettings& settings) { settings.nonCondenMaterials.clear(); });
        // No step runs between the two records, so the list is all that differs, and the first
        // differing byte is where its count begins.
        const auto at = std::mismatch(old.begin(), old.end(), listed.begin(), listed.end()).first;
        old.erase(at, at + static_cast<std::ptrdiff_t>(list));
        // The version lies before the list, so the erase has not moved it.
        std::memset(&old[VersionAt()], 0, 4);
        return old;
    }
};

TEST_F(RegenerationRecordTest, RoundTripsIntoAFreshEngineToTheSameBytesAndACutRecordFails)
{
    Configure([](CSimuDeviceSettings& settings) { settings.nonCondenMaterials = {LookupSimuMaterial(NITROGEN)}; });
    const std::vector<BYTE> bytes = Bytes();
    PublishedEngine<CMarvoltSimuEngine> fresh;
    // The new bank needs its materials before the record is loaded, since the loaded tower refers
    // to materials of the bank.
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());
    const auto loaded = LoadNew<CSimuThermalRegenerateTower>(bytes);
    EXPECT_EQ(loaded->GetSectionTrayCounts(), (SectionTrayCounts{3, 4}));
    // Indexes 2 and 3 are the last rectifying and the first absorption tray of a 3 + 4 tower, so
    // the border between the sections is checked from both sides.
    EXPECT_NE(dynamic_cast<CSimuDISC001Tray*>(loaded->Trays()[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<CSimuAbsorptionTowerTray*>(loaded->Trays()[3].get()), nullptr);
    EXPECT_EQ(loaded->GetTopPressure(), tower->GetTopPressure());
    EXPECT_EQ(loaded->RectifyingPool()->GetLiquidMoles(), tower->RectifyingPool()->GetLiquidMoles());
    EXPECT_EQ(loaded->GetTowerHenryMap(), tower->GetTowerHenryMap());
    EXPECT_EQ(loaded->GetEquilPFacSet().size(), 2u);
    EXPECT_THAT(loaded->GetNonCondenMaterialSet(), ElementsAre(LookupSimuMaterial(NITROGEN)));
    EXPECT_THAT(loaded->RectifyingPool()->GetNonCondenMaterialSet(), ElementsAre(LookupSimuMaterial(NITROGEN)));
    // Storing the loaded tower again also covers the fields that the checks above do not name.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuThermalRegenerateTower>(bytes);
}

TEST_F(RegenerationRecordTest, AVersionZeroRecordHasNoListAndIsSavedAgainAsTheSameTower)
{
    const std::vector<BYTE> old = VersionZeroBytes();
    const auto loaded = LoadNew<CSimuThermalRegenerateTower>(old);
    EXPECT_TRUE(loaded->GetNonCondenMaterialSet().empty());
    EXPECT_EQ(loaded->GetSectionTrayCounts(), (SectionTrayCounts{3, 4}));
    // Saving writes the current layout, with an empty list in it, which matches the original
    // because VersionZeroBytes cleared its list.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), Bytes());
    ExpectEveryCutFails<CSimuThermalRegenerateTower>(old);
}

TEST_F(RegenerationRecordTest, RecordsOfAnotherLayoutOrVersionAreDamage)
{
    const std::vector<BYTE> bytes = Bytes();
    // Replaces only the section counts and leaves the rest of the record as stored. The original
    // block is 12 bytes long, the number of sections and two counts of four bytes each, and the
    // new block may be longer or shorter.
    auto withCounts = [&](std::vector<std::int32_t> counts) {
        std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(CountsAt()));
        // Puts the number of sections in front, as the record has it: {3, 4} becomes 2, 3, 4.
        counts.insert(counts.begin(), static_cast<std::int32_t>(counts.size()));
        for (std::int32_t value : counts) {
            const auto* raw = reinterpret_cast<const BYTE*>(&value);
            damaged.insert(damaged.end(), raw, raw + 4);
        }
        damaged.insert(damaged.end(), bytes.begin() + static_cast<std::ptrdiff_t>(CountsAt() + 12), bytes.end());
        return damaged;
    };
    // The control case: with unchanged counts the patched record must load, so the failures below
    // come from the counts and not from the patching.
    EXPECT_NO_THROW(LoadNew<CSimuThermalRegenerateTower>(withCounts({3, 4})));
    EXPECT_THROW(LoadNew<CSimuThermalRegenerateTower>(withCounts({3, 4, 2})), CArchiveException);
    // Seven trays in one section is the right total, and it must still be refused for its layout.
    EXPECT_THROW(LoadNew<CSimuThermalRegenerateTower>(withCounts({7})), CArchiveException);
    EXPECT_THROW(LoadNew<CSimuThermalRegenerateTower>(withCounts({1, 4})), CArchiveException);
    std::vector<BYTE> future = bytes;
    // A version above those the tower knows is refused, while version 0 still loads in the test
    // before this one.
    future[VersionAt()] = 2;
    EXPECT_THROW(LoadNew<CSimuThermalRegenerateTower>(future), CArchiveException);
}

} // namespace

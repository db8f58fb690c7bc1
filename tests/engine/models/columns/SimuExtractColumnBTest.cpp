/*
 * Drives an extraction column as one device in a small simulated plant and checks its ports,
 * trays, dialogs, saved record and material account. The fixture adds a tally and then a column to
 * the engine; a test writes settings or properties through scripted dialogs, joins feeds and sinks
 * to the column's points, initializes the engine, steps it and reads back state and streams.
 * Initial contents are only stored by the dialog and reach the state through a reset. A new column
 * waits in reset and stays there until a stream leaves its top outlet, so tests that need a real
 * step connect that outlet first.
 */
#include "engine/models/columns/SimuExtractColumnB.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/columns/SimuExtractColumnTray.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/ThermoLookup.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/support/PlantAccountText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

namespace {

// The settings dialog as scripted, and a property editor in which the
// test changes what it likes.
class EditingDialogs : public ScriptedEngineDialogs {
public:
    // The base runs first and the script second, so the script has the last word on the property
    // values. The check is needed because calling an empty std::function throws, and tests that
    // edit no properties leave it empty.
    void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
    {
        ScriptedEngineDialogs::EditProperties(object, contents);
        if (propertyScript)
            propertyScript();
    }
    std::function<void()> propertyScript;
};

// Reads the coefficients from the shared material bank, not from the column's own table, so a test
// can tell whether a step left the bank as it found it.
PhaseEquilFacs BankPhaseEquil(UINT id)
{
    PhaseEquilFacs facs{};
    LookupSimuMaterial(id)->GetPhaseEquilibriumFunctor()->GetCoefficients(facs);
    return facs;
}

// Gives each test a plant holding one column and a tally. The helpers go through the column's own
// dialog entry points, so an edit takes the same path as one made by a user.
class ExtractColumnTest : public ColumnPlantTest {
protected:
    // The values are indexes into the column's connection point list and follow the order of
    // RoleNames(), which the first test checks. Reordering either one breaks the lookups through
    // Port().
    enum Port : std::size_t { kTopFeed = 0, kBottomFeed = 1, kTopOut = 2, kBottomOut = 3 };

    ExtractColumnTest()
    {
        tally = AddTally(); // steps before the column
        column = static_cast<CSimuExtractColumnB*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_EXTRACT_COLUMN_B));
        Engine().AddSimuDevice(column);
    }
    // Runs one settings dialog that ends with OK: the script returns true, which makes the column
    // take the edited copy back. A test of Cancel has to set its own script that returns false.
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit)
    {
        // Capturing edit by reference is enough, because DoParameterConfigure runs the script
        // before Configure returns and the script is dropped right after. Keeping it longer would
        // leave a dangling reference.
        dialogs.settingsScript = [&edit](CSimuDeviceSettings& settings) {
            edit(settings);
            return true;
        };
        column->DoParameterConfigure();
        dialogs.settingsScript = nullptr;
    }
    // The column starts from these liquid contents at that level.
    void StartFrom(MaterialSet liquid, double level)
    {
        // Only the liquid phase and the level are written, so a solid composition set earlier
        // stays. The state does not change here; that takes a reset, either the pending one of a
        // new column or a call to ResetSystemCoolCondition.
        Configure([&](CSimuDeviceSettings& settings) {
            settings.initialLiquid.phases[MATERIAL_PHASE_LIQUID].composition = liquid;
            settings.initialLiquid.phases[MATERIAL_PHASE_LIQUID].share = 1.0;
            settings.initialLiquid.level = level;
        });
    }
    // Sets the named properties within one editor session, so the column sees them together when
    // the editor closes. Values that only make sense in combination, such as height and bottom
    // height, belong in one call.
    void EditProperties(std::initializer_list<std::pair<const char*, double>> values)
    {
        dialogs.propertyScript = [&] {
            for (auto [caption, value] : values)
                PropertyNamed(*column, caption)->SetData(value);
        };
        column->DoConfigure();
        dialogs.propertyScript = nullptr;
    }
    // Keys are the bank's material pointers, so sets built here compare equal to the column's own
    // by identity of the material. An id listed twice keeps its last value.
    MaterialSet Set(std::initializer_list<std::pair<UINT, double>> entries) const
    {
        MaterialSet set;
        for (auto [id, value] : entries)
            set[LookupSimuMaterial(id)] = value;
        return set;
    }
    // Looks the tray up afresh on each call, since a changed tray count can replace the trays. The
    // index is not checked, so tests that change the count assert the size before they index.
    CSimuExtractColumnTray& Tray(std::size_t i) const { return *column->Trays()[i]; }
    CSimuConnPoint* Port(std::size_t n) const { return PortOf(column, n); }

    EditingDialogs dialogs;
    CStreamTally* tally = nullptr;
    CSimuExtractColumnB* column = nullptr;
};

TEST_F(ExtractColumnTest, NewColumnHasItsRolesTraysAndProperties)
{
    ASSERT_EQ(column->GetConnPointList().size(), 4u);
    for (std::size_t port = 0; port < 4; ++port)
        EXPECT_EQ(column->GetConnPointPositionSet().at(Port(port)), CSimuExtractColumnB::RoleNames()[port]);
    // Ten trays by default plus tray 0 make 11. The same rule gives 5 trays for a count of 4
    // further down.
    ASSERT_EQ(column->Trays().size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        // The bottom height is taken off twice, once for each end, and the rest is shared by ten
        // trays: (20.6 - 6.0) / 10 = 1.46 m.
        EXPECT_DOUBLE_EQ(Tray(i).GetTrayHeight(), (20.6 - 2 * 3.0) / 10.0);
        EXPECT_EQ(Tray(i).GetRadius(), 1.0);
    }
    std::vector<UINT> binds;
    for (CSimuProperty* property : column->GetPropertySet())
        binds.push_back(property->GetBindDataID());
    // The comparison covers order as well as content: 17 stands before 16, and sorting the list
    // would fail the test.
    EXPECT_EQ(binds, (std::vector<UINT>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 16}));
    EXPECT_TRUE(PropertyNamed(*column, "萃取相组分")->isReadOnly());
    EXPECT_TRUE(PropertyNamed(*column, "萃余相组分")->isReadOnly());
    EXPECT_TRUE(column->IsResetPending());
}

TEST_F(ExtractColumnTest, ResetFillsToTheInitialLevelWithExtractOnly)
{
    StartFrom(Set({{WATER, 1.0}}), 50.0);
    column->ResetSystemCoolCondition();
    CSimuMaterial* water = LookupSimuMaterial(WATER);
    const double density = water->GetDensity(20.0, 101325.0, MATERIAL_PHASE_LIQUID);
    // Half of 20.6 m is a liquid height of 10.3 m; times the cross-section of a column of radius 1
    // m and the density, that gives the mass.
    const double mass = std::numbers::pi * 1.0 * 10.3 * density;
    const CSimuExtractColumnB::State& s = column->GetState();
    EXPECT_DOUBLE_EQ(s.liquidHeight, 10.3);
    EXPECT_EQ(s.level, 50.0);
    EXPECT_NEAR(s.mass, mass, 1e-9 * mass);
    // The factor 1000 turns kilograms into grams to match a molecular weight in g/mol. With a
    // weight of 18, for instance, 1 kg would be about 55.6 mol.
    EXPECT_NEAR(s.moles, mass * 1000.0 / water->GetMolecularWeight(), 1e-9 * s.moles);
    // A reset does not split the charge: all of it counts as extract, the raffinate is empty, and
    // the interface therefore lies at 0 although the column is half full.
    EXPECT_EQ(s.extractMoles, s.moles);
    EXPECT_EQ(s.raffinateMoles, 0.0);
    EXPECT_EQ(s.interfaceLevel, 0.0);
    EXPECT_EQ(column->GetExtract(), Set({{WATER, 1.0}}));
    EXPECT_EQ(column->GetBottomDischarge(), Set({{WATER, 1.0}}));
    EXPECT_TRUE(column->GetRaffinate().empty());
}

TEST_F(ExtractColumnTest, WithoutATopDischargeStreamItStaysReset)
{
    StartFrom(Set({{WATER, 1.0}}), 40.0);
    // Both feeds are connected, so a column that left its reset could fill during the 20 steps;
    // the missing top discharge alone holds it back.
    Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), Port(kTopFeed));
    Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}})), Port(kBottomFeed));
    ASSERT_TRUE(Engine().DoInitialize());
    column->ResetSystemCoolCondition();
    // Held by value, so the later comparison is with the state before the steps and not with the
    // column's current one.
    const CSimuExtractColumnB::State reset = column->GetState();
    Step(20);
    EXPECT_EQ(column->GetState().moles, reset.moles);
    EXPECT_EQ(column->GetState().level, 40.0);
    EXPECT_TRUE(column->IsResetPending());
}

TEST_F(ExtractColumnTest, PortsAnswerByRoleAndLevel)
{
    // The levels bracket two limits. The top outlet offers material above 90 % but not at 90 %
    // itself, and its pressure then goes from 101325 to 1.2 × 101325 = 121590 Pa. At 103 % the
    // height is 21.218 m, past the 21.012 m up to which feeds are taken.
    struct Case {
        double level;
        double topPressure;
        bool topHasMaterial;
        bool feedsHaveSpace;
    };
    // 1.02 × 20.6 m = 21.012 m: 102 % takes feeds, 103 % does not.
    for (const Case& c : {Case{0.0, 101325.0, false, true}, Case{50.0, 101325.0, false, true},
                          Case{90.0, 101325.0, false, true}, Case{95.0, 121590.0, true, true},
                          Case{102.0, 121590.0, true, true}, Case{103.0, 121590.0, true, false}}) {
        StartFrom(Set({{WATER, 1.0}}), c.level);
        // The reset brings the new level into the state at once, so the ports can be asked without
        // a step and without an initialized engine.
        column->ResetSystemCoolCondition();
        const CSimuExtractColumnB::State& s = column->GetState();
        EXPECT_EQ(column->Pressure(Port(kTopOut)), c.topPressure) << c.level;
        EXPECT_EQ(column->hasMaterial(Port(kTopOut)), c.topHasMaterial) << c.level;
        EXPECT_EQ(column->hasMaterial(Port(kBottomOut)), c.level > 0.0) << c.level;
        EXPECT_EQ(column->hasStorageSpace(Port(kTopFeed)), c.feedsHaveSpace) << c.level;
        EXPECT_EQ(column->hasStorageSpace(Port(kBottomFeed)), c.feedsHaveSpace) << c.level;
        EXPECT_EQ(column->Pressure(Port(kTopFeed)), s.topPressure);
        EXPECT_EQ(column->Pressure(Port(kBottomFeed)), s.bottomPressure);
        EXPECT_EQ(column->Pressure(Port(kBottomOut)), s.bottomPressure);
        // The addresses are compared: the bottom outlet hands out the column's own discharge set,
        // not a copy. The top outlet answers null even at the levels where it has material, so
        // callers must check before they dereference.
        EXPECT_EQ(column->GetMaterialSet(Port(kBottomOut)), &column->GetBottomDischarge());
        EXPECT_EQ(column->GetMaterialSet(Port(kTopOut)), nullptr);
    }
    // A null point gets neutral answers, atmospheric pressure and neither space nor material, so a
    // caller without a point needs no check of its own.
    EXPECT_EQ(column->Pressure(nullptr), 101325.0);
    EXPECT_FALSE(column->hasStorageSpace(nullptr));
    EXPECT_FALSE(column->hasMaterial(nullptr));
    EXPECT_TRUE(column->isSource(Port(kTopFeed)));
    EXPECT_TRUE(column->isSink(Port(kTopOut)));
}

TEST_F(ExtractColumnTest, LevelIsClampedWhileTheHeightIsNot)
{
    StartFrom(Set({{WATER, 1.0}}), 110.0);
    // The top outlet needs a stream here, since without one the column would stay in reset and the
    // step would test nothing.
    ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step();
    EXPECT_EQ(column->GetState().level, 100.0);
    // 110 % of 20.6 m is 22.66 m. The shown level stops at 100, but the height keeps its excess,
    // and storage space is judged by the height: judged by the capped level, an overfull column
    // would still take feed.
    EXPECT_GT(column->GetState().liquidHeight, 1.02 * 20.6);
    EXPECT_FALSE(column->hasStorageSpace(Port(kTopFeed)));

    StartFrom({}, 50.0); // nothing to start from: an empty column
    column->ResetSystemCoolCondition();
    Step();
    EXPECT_EQ(column->GetState().level, 0.0);
    EXPECT_EQ(column->GetState().moles, 0.0);
    // With no contents there is no mass to divide by a volume, so the density falls back to 1000
    // and later divisions by it stay finite.
    EXPECT_EQ(column->GetState().density, 1000.0);
    EXPECT_FALSE(column->hasMaterial(Port(kBottomOut)));
}

TEST_F(ExtractColumnTest, ZeroGeometryDividesNothing)
{
    StartFrom(Set({{WATER, 1.0}}), 50.0);
    Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), Port(kTopFeed));
    Pipe(Port(kTopOut), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    for (const char* zero : {"塔半径", "塔高"}) {
        // Each pass first restores all three dimensions, or the second pass would still carry the
        // zero radius of the first and test both zeros at once.
        EditProperties({{"塔半径", 1.0}, {"塔高", 20.6}, {"塔釜高度", 3.0}});
        EditProperties({{zero, 0.0}});
        Step(3);
        const CSimuExtractColumnB::State& s = column->GetState();
        // isfinite rejects NaN as well as infinity, so both 0/0 and x/0 would show up in whichever
        // value they reach.
        for (double value : {s.liquidHeight, s.level, s.interfaceHeight, s.interfaceLevel, s.moles, s.bottomPressure})
            EXPECT_TRUE(std::isfinite(value)) << zero;
        EXPECT_EQ(s.level, 0.0) << zero;
        EXPECT_EQ(s.interfaceLevel, 0.0) << zero;
    }
}

TEST_F(ExtractColumnTest, RepeatedRunStartsPlaceEachFeedOnce)
{
    CSimuStream* top = Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), Port(kTopFeed));
    CSimuStream* bottom = Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}})), Port(kBottomFeed));
    // A run can be started again without building the trays anew. If a start only appended the
    // feeds, the trays would list the same stream three times.
    for (int start = 0; start < 3; ++start)
        ASSERT_TRUE(Engine().DoInitialize());
    // The bottom feed enters at tray 1, because tray 0 takes no inlet. A middle tray gets just the
    // outlet of the tray below, and the top tray gets that outlet first and the top feed after it;
    // the vectors are compared in this order.
    EXPECT_EQ(Tray(1).Inlets(), (std::vector<CSimuStream*>{bottom}));
    EXPECT_EQ(Tray(5).Inlets(), (std::vector<CSimuStream*>{Tray(4).OutletStream()}));
    EXPECT_EQ(Tray(10).Inlets(), (std::vector<CSimuStream*>{Tray(9).OutletStream(), top}));
    EXPECT_TRUE(Tray(0).Inlets().empty());
}

TEST_F(ExtractColumnTest, PropertyEditorRebuildsOrResizesTheTrays)
{
    // Collects the messages raised by refused values, so the test can count them.
    ScriptedPrompts prompts;
    Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), Port(kTopFeed));
    ASSERT_TRUE(Engine().DoInitialize());
    EditProperties({{"塔板数", 4.0}});
    ASSERT_EQ(column->Trays().size(), 5u);
    // The new height is 14.6 m / 4 = 3.65 m.
    EXPECT_DOUBLE_EQ(Tray(4).GetTrayHeight(), (20.6 - 6.0) / 4.0);
    EXPECT_EQ(Tray(3).Inlets(), (std::vector<CSimuStream*>{Tray(2).OutletStream()}));
    EXPECT_EQ(Tray(4).Inlets().size(), 1u); // the feed waits for the next run start

    EditProperties({{"塔高", 10.0}, {"塔釜高度", 1.0}, {"塔半径", 0.4}});
    // Four trays remain, so the height is (10.0 - 2 × 1.0) / 4 = 2.0 m. Tray height and radius
    // follow the geometry without a change in the count.
    EXPECT_DOUBLE_EQ(Tray(1).GetTrayHeight(), 2.0);
    EXPECT_EQ(Tray(1).GetRadius(), 0.4);

    // A refused count raises one message and leaves the former value of 4 in the settings along
    // with the five trays. NaN needs its own case because comparisons with it are false, so a
    // plain range test can let it through.
    EditProperties({{"塔板数", std::numeric_limits<double>::quiet_NaN()}});
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(column->GetSettings().trayCount, 4.0);
    EditProperties({{"塔板数", 5000.0}});
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(column->Trays().size(), 5u);

    // Fewer than one tray: tray 0 only, no feed placed and none stepped.
    EditProperties({{"塔板数", 0.5}});
    ASSERT_EQ(column->Trays().size(), 1u);
    // Gives the column a top discharge so that it leaves its reset and the three steps really run
    // with tray 0 alone.
    ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 1.0);
    ASSERT_TRUE(Engine().DoInitialize());
    EXPECT_TRUE(Tray(0).Inlets().empty());
    Step(3);
    EXPECT_EQ(Tray(0).OutletStream()->MoleFlow(), 0.0);
    // A negative count removes even tray 0. The steps that follow carry no expectation of their
    // own: they must simply run through without touching a tray.
    EditProperties({{"塔板数", -3.0}});
    EXPECT_TRUE(column->Trays().empty());
    Step(3);
}

TEST_F(ExtractColumnTest, SettingsPagesEditCopiesTakenBackOnOkOnly)
{
    CSimuMaterial* acid = LookupSimuMaterial(ACRYLIC_ACID);
    const PhaseEquilFacs own = BankPhaseEquil(ACRYLIC_ACID);
    Configure([&](CSimuDeviceSettings& settings) {
        EXPECT_TRUE(settings.m_bConnPointPosition && settings.m_bExtraction && settings.m_bInitialLiquidMaterial);
        EXPECT_FALSE(settings.m_bTowerSet || settings.m_bHenry || settings.m_bInitialGasMaterial);
        EXPECT_EQ(settings.connPointPositionNames, CSimuExtractColumnB::RoleNames());
        // The three entries are indexed by the phase constants. A failing ASSERT leaves only this
        // lambda, which works because it returns void; the test body goes on afterwards.
        ASSERT_EQ(settings.initialLiquid.phases.size(), 3u);
        settings.phaseEquilFac[acid] = {4.0, 2.0};
        // The two outlets swap their roles, which shows that a role belongs to the setting and not
        // to the position in the point list.
        settings.connPointPositions[Port(kTopOut)] = "底部出料";
        settings.connPointPositions[Port(kBottomOut)] = "顶部出料";
        settings.initialLiquid.phases[MATERIAL_PHASE_SOLID].composition = Set({{CARBON, 1.0}});
        settings.initialLiquid.phases[MATERIAL_PHASE_SOLID].share = 0.1;
        settings.initialLiquid.level = 30.0;
    });
    EXPECT_EQ(column->GetPhaseEquilFacs().at(acid), (PhaseEquilFacs{4.0, 2.0}));
    // Beside the edited coefficients the column keeps the bank's own, which it needs to put the
    // bank back after a step has used the edited ones.
    EXPECT_EQ(column->GetRestorePhaseEquilFacs().at(acid), own);
    EXPECT_EQ(BankPhaseEquil(ACRYLIC_ACID), own); // the bank keeps its own until a step lends it
    EXPECT_EQ(column->GetConnPointPositionSet().at(Port(kTopOut)), "底部出料");
    EXPECT_EQ(column->GetInitialContents().level, 30.0);
    EXPECT_EQ(column->GetInitialContents().shares[MATERIAL_PHASE_SOLID], 0.1);
    EXPECT_EQ(column->GetInitialContents().phases[MATERIAL_PHASE_SOLID], Set({{CARBON, 1.0}}));

    // Returning false stands for Cancel. The script changes the level, clears a composition and
    // empties the coefficient table, so a dialog that worked on the column's own data would show
    // in one of the checks below.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.initialLiquid.level = 80.0;
        settings.initialLiquid.phases[MATERIAL_PHASE_SOLID].composition.clear();
        settings.phaseEquilFac.clear();
        return false;
    };
    column->DoParameterConfigure();
    EXPECT_EQ(column->GetInitialContents().level, 30.0);
    EXPECT_EQ(column->GetInitialContents().phases[MATERIAL_PHASE_SOLID].size(), 1u);
    EXPECT_EQ(column->GetPhaseEquilFacs().size(), 1u);
}

TEST_F(ExtractColumnTest, RolesFollowPointsMovedOnTheDiagram)
{
    CSimuStream* top = Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), Port(kTopFeed));
    // The top feed moves below every other point: the role map, ordered by
    // place, must be built again to find it.
    Port(kTopFeed)->SetXYZPosition(0.0, 0.0, -0.5);
    column->DoAfterModifyConnPoint();
    // at() throws when the key is not found, so a map still ordered by the old place could fail
    // right here.
    EXPECT_EQ(column->GetConnPointPositionSet().at(Port(kTopFeed)), "顶部重相液体进料");
    ASSERT_TRUE(Engine().DoInitialize());
    EXPECT_EQ(column->RoleStream(CSimuExtractColumnB::kTopFeed), top);
    EXPECT_EQ(Tray(10).Inlets().back(), top);
}

TEST_F(ExtractColumnTest, PhaseEquilibriumIsLentToTheBankOnlyWhileTheTraysStep)
{
    StartFrom(Set({{WATER, 0.8}, {ACRYLIC_ACID, 0.1}, {DIESEL, 0.1}}), 50.0);
    Configure([](CSimuDeviceSettings& settings) {
        settings.phaseEquilFac[LookupSimuMaterial(ACRYLIC_ACID)] = {30.0, 1.0};
        settings.phaseEquilFac[LookupSimuMaterial(DIESEL)] = {1000.0, 1.0};
    });
    // Read after the settings dialog and before the first step, so the comparison also covers
    // coefficients the dialog might have left in the bank.
    const PhaseEquilFacs acid = BankPhaseEquil(ACRYLIC_ACID);
    const PhaseEquilFacs diesel = BankPhaseEquil(DIESEL);
    Pipe(Port(kTopOut), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    EXPECT_EQ(BankPhaseEquil(ACRYLIC_ACID), acid);
    EXPECT_EQ(BankPhaseEquil(DIESEL), diesel);
    // With the column's constants the acid and the diesel rise into the
    // raffinate.
    EXPECT_GT(column->GetState().raffinateMoles, 0.0);
    // The charge held 0.1 diesel. A higher fraction in the raffinate shows that the trays used the
    // column's coefficients, while the checks above show that the bank has its own back.
    EXPECT_GT(column->GetRaffinate().at(LookupSimuMaterial(DIESEL)), 0.1);
}

TEST_F(ExtractColumnTest, DischargesMixInTheOtherPhaseWhenMoreIsDrawnThanAPhaseHolds)
{
    // A slim column whose lines draw more than either phase holds.
    EditProperties({{"塔半径", 0.3}});
    // A level of 95 lies above the 90 % from which the top outlet gives material, so the top line
    // can draw from the start.
    StartFrom(Set({{WATER, 0.948}, {ACRYLIC_ACID, 0.05}, {DIESEL, 0.002}}), 95.0);
    Configure([](CSimuDeviceSettings& settings) {
        // A pair with the larger second number holds a component in the extract, one with the
        // larger first number sends it up. Only the 0.002 of diesel clearly rises, which keeps the
        // raffinate small and easy to overdraw.
        settings.phaseEquilFac[LookupSimuMaterial(WATER)] = {1.0, 100.0};
        settings.phaseEquilFac[LookupSimuMaterial(ACRYLIC_ACID)] = {1.0, 100.0};
        settings.phaseEquilFac[LookupSimuMaterial(DIESEL)] = {1000.0, 1.0};
    });
    CSimuStream* top = ThroughValve(Port(kTopOut), In(AddSink(0.5e5)), 100.0).first;
    CSimuStream* bottom = ThroughValve(Port(kBottomOut), In(AddSink(0.5e5)), 1.0).first;
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2); // the lines draw from the second tick on
    const CSimuExtractColumnB::State& s = column->GetState();
    ASSERT_GT(s.raffinateMoles, 0.0);
    // What the top line asks for at the column's new state (its contents'
    // density aside, as in the step).
    const double asked = top->GetOwner()->TrialMoleFlow(1.0);
    // Without this the top discharge would be pure raffinate, and the mixing tested below would
    // not take place.
    ASSERT_GT(asked, s.raffinateMoles);
    // The raffinate goes out first and the extract makes up the rest. With 2 mol of raffinate and
    // 5 mol asked for, the mixture is 2 parts raffinate to 3 parts extract.
    const MaterialSet mixed =
        MixMaterialSetUnclamped(column->GetRaffinate(), column->GetExtract(), s.raffinateMoles, asked - s.raffinateMoles);
    // The loop below walks through the expected set only, so equal sizes are what exclude a
    // surplus material in the column's set.
    ASSERT_EQ(column->GetTopDischarge().size(), mixed.size());
    for (const auto& [material, fraction] : mixed)
        EXPECT_NEAR(column->GetTopDischarge().at(material), fraction, 1e-6) << material->GetID();
    // The bottom draws less than the extract holds: extract alone.
    ASSERT_GT(bottom->MoleFlow(), 0.0);
    ASSERT_LT(bottom->MoleFlow(), s.extractMoles);
    EXPECT_EQ(column->GetBottomDischarge(), column->GetExtract());
}

TEST_F(ExtractColumnTest, ResetEmptiesTheSolidsToo)
{
    StartFrom(Set({{WATER, 1.0}}), 50.0);
    Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9}, {MATERIAL_PHASE_SOLID, CARBON, 0.1}})),
         Port(kBottomFeed));
    Pipe(Port(kTopOut), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    // There must be solids before the reset, or finding none after it would prove nothing.
    ASSERT_GT(column->GetState().solidMoles, 0.0);
    EXPECT_GT(column->GetPhaseFraction(MATERIAL_PHASE_SOLID), 0.0);
    column->ResetSystemCoolCondition();
    EXPECT_EQ(column->GetState().solidMoles, 0.0);
    EXPECT_TRUE(column->GetPhaseComposition(MATERIAL_PHASE_SOLID)->empty());
    Step();
    // Both sides are compared as yes or no: whether or not the step brings solids in, the phase
    // fraction and the moles must agree on their presence.
    EXPECT_EQ(column->GetPhaseFraction(MATERIAL_PHASE_SOLID) > 0.0, column->GetState().solidMoles > 0.0);
}

TEST_F(ExtractColumnTest, RecordRoundTripsOldRecordsLoadAndDamageIsRefused)
{
    StartFrom(Set({{WATER, 0.9}, {ACRYLIC_ACID, 0.1}}), 60.0);
    Configure([](CSimuDeviceSettings& settings) {
        settings.phaseEquilFac[LookupSimuMaterial(ACRYLIC_ACID)] = {3.0, 1.0};
        settings.initialLiquid.phases[MATERIAL_PHASE_SOLID].composition[LookupSimuMaterial(CARBON)] = 1.0;
    });
    Pipe(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}})), Port(kBottomFeed));
    Pipe(Port(kTopOut), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(10);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { column->Serialize(ar); });
    const auto loaded = LoadNew<CSimuExtractColumnB>(bytes);
    EXPECT_EQ(loaded->GetState().moles, column->GetState().moles);
    EXPECT_EQ(loaded->GetState().interfaceLevel, column->GetState().interfaceLevel);
    EXPECT_EQ(loaded->GetRaffinate(), column->GetRaffinate());
    EXPECT_EQ(loaded->GetPhaseEquilFacs().size(), 1u);
    EXPECT_EQ(loaded->GetInitialContents().level, 60.0);
    EXPECT_EQ(loaded->Trays().size(), 11u);
    EXPECT_EQ(loaded->GetConnPointPositionSet().size(), 4u);
    // Storing the loaded column must give the same bytes again, which also covers fields that have
    // no check of their own above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuExtractColumnB>(bytes);

    // Version 0: no initial contents after the roles.
    const std::size_t versionAt = StoreBytes([&](CArchive& ar) { column->CSimuConnDevice::Serialize(ar); }).size();
    // Four, one and four bytes lie before the seven 8-byte numbers, the first of which is the tray
    // count. A change to the record layout has to be followed here and in the offsets below.
    const std::size_t numbersAt = versionAt + 4 + 1 + 4;
    const std::size_t rolesSize =
        StoreBytes([&](CArchive& ar) { column->SaveConnPointPositionSet(column->GetConnPointPositionSet(), ar); }).size();
    const std::size_t initialAt = numbersAt + 7 * 8 + rolesSize;
    // The block of initial contents is one stored set for each phase and four 8-byte numbers, 32
    // bytes together.
    const std::size_t initialSize = StoreBytes([&](CArchive& ar) {
                                        for (const MaterialSet& phase : column->GetInitialContents().phases)
                                            StoreMaterialSet(ar, &phase);
                                    }).size() +
                                    4 * 8;
    // An old record is made by cutting that block out of a current one and joining the two ends;
    // then the version is set to 0.
    std::vector<BYTE> older(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(initialAt));
    older.insert(older.end(), bytes.begin() + static_cast<std::ptrdiff_t>(initialAt + initialSize), bytes.end());
    older[versionAt] = 0;
    const auto old = LoadNew<CSimuExtractColumnB>(older);
    EXPECT_EQ(old->GetInitialContents().level, 0.0);
    EXPECT_TRUE(old->GetInitialContents().phases[MATERIAL_PHASE_LIQUID].empty());
    EXPECT_EQ(old->GetState().moles, column->GetState().moles);
    // An old record, once loaded, is stored in the present form and must load again with the same
    // state.
    const auto again = LoadNew<CSimuExtractColumnB>(StoreBytes([&](CArchive& ar) { old->Serialize(ar); }));
    EXPECT_EQ(again->GetState().moles, column->GetState().moles);

    // A tray count that is no number, or more trays than the bytes hold.
    for (double count : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e6}) {
        std::vector<BYTE> damaged = bytes;
        std::memcpy(damaged.data() + numbersAt, &count, sizeof count);
        EXPECT_THROW(LoadNew<CSimuExtractColumnB>(damaged), CArchiveException) << count;
    }
    std::vector<BYTE> unknown = bytes;
    // A version above the known ones is refused outright, since its layout cannot be told.
    unknown[versionAt] = 2;
    EXPECT_THROW(LoadNew<CSimuExtractColumnB>(unknown), CArchiveException);
}

// Water with acrylic acid fed at the top, diesel at the bottom; the acid
// goes with the diesel (the column's constants), the raffinate leaves at
// the top, the extract at the bottom.
TEST_F(ExtractColumnTest, RunningWithBothFeedsSettlesAndBalancesEveryComponent)
{
    StartFrom(Set({{WATER, 1.0}}), 80.0);
    Configure([](CSimuDeviceSettings& settings) {
        settings.phaseEquilFac[LookupSimuMaterial(WATER)] = {1.0, 50.0};
        settings.phaseEquilFac[LookupSimuMaterial(ACRYLIC_ACID)] = {4.0, 1.0};
        settings.phaseEquilFac[LookupSimuMaterial(DIESEL)] = {50.0, 1.0};
    });
    // ThroughValve returns the streams before and after the valve. For a feed the second one
    // touches the column, for a discharge the first, and these are the ones whose flow the column
    // books.
    CSimuStream* heavy = ThroughValve(Out(AddFeed(2.5e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9},
                                                               {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.1}})),
                                      Port(kTopFeed), 1.0)
                             .second;
    CSimuStream* light =
        ThroughValve(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}})), Port(kBottomFeed), 10.0).second;
    // The top discharge flows above 90 %: the level settles there, with
    // the bottom valve taking the rest.
    CSimuStream* top = ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 50.0).first;
    CSimuStream* bottom = ThroughValve(Port(kBottomOut), In(AddSink(101325.0)), 3.0).first;
    // Feeds count with +1 and discharges with -1, so the tally holds the net moles of each
    // component brought in and can be compared directly with the change in contents.
    tally->Watch(heavy, 1.0);
    tally->Watch(light, 1.0);
    tally->Watch(top, -1.0);
    tally->Watch(bottom, -1.0);
    ASSERT_TRUE(Engine().DoInitialize());
    column->ResetSystemCoolCondition();
    // Turns the column's overall composition and total moles into moles for each component, taken
    // in the same way at the start and at the end.
    const auto held = [&] {
        MaterialSet mixture = column->GetMixture();
        return MolesOf({{MATERIAL_PHASE_LIQUID, &mixture, 1.0}}, column->GetState().moles);
    };
    const std::map<UINT, double> start = held();
    std::vector<double> levels;
    std::vector<double> interfaces;
    for (int tick = 0; tick < 1000; ++tick) {
        Step();
        levels.push_back(column->GetState().level);
        interfaces.push_back(column->GetState().interfaceLevel);
    }
    const auto settled = [](const std::vector<double>& values) {
        // Only the last 100 of the 1000 ticks are looked at; the spread between their highest and
        // lowest value must stay below half a percentage point.
        const auto [low, high] = std::minmax_element(values.end() - 100, values.end());
        return *high - *low;
    };
    EXPECT_LT(settled(levels), 0.5);
    EXPECT_LT(settled(interfaces), 0.5);
    EXPECT_GT(levels.back(), 90.0);
    EXPECT_GT(interfaces.back(), 5.0);
    EXPECT_LT(interfaces.back(), levels.back());
    EXPECT_GT(top->MoleFlow(), 0.0);
    EXPECT_GT(bottom->MoleFlow(), 0.0);
    const std::map<UINT, double> end = held();
    for (UINT id : {WATER, ACRYLIC_ACID, DIESEL}) {
        // A component absent from a map counts as 0 moles: diesel, for one, is not in the column
        // at the start, and at() would throw.
        const double in = tally->Moles().count(id) ? tally->Moles().at(id) : 0.0;
        const double change = (end.count(id) ? end.at(id) : 0.0) - (start.count(id) ? start.at(id) : 0.0);
        // The tolerance is relative but never below 1e-6 mol: a net 5000 mol allows 0.005 mol, a
        // net 0.2 mol allows 1e-6.
        EXPECT_NEAR(change, in, 1e-6 * std::max(std::fabs(in), 1.0)) << id;
    }
}

TEST_F(ExtractColumnTest, DischargeLinesEndTheStepCarryingWhatTheColumnGaveOut)
{
    // The discharges are asked again for their flow at the column's new
    // state; the lines must still carry what the column debited, or the
    // plant's account, read at the end of the step, does not close.
    StartFrom(Set({{WATER, 1.0}}), 80.0);
    Configure([](CSimuDeviceSettings& settings) {
        settings.phaseEquilFac[LookupSimuMaterial(WATER)] = {1.0, 50.0};
        settings.phaseEquilFac[LookupSimuMaterial(ACRYLIC_ACID)] = {4.0, 1.0};
        settings.phaseEquilFac[LookupSimuMaterial(DIESEL)] = {50.0, 1.0};
    });
    ThroughValve(Out(AddFeed(2.5e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9}, {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.1}})),
                 Port(kTopFeed), 5.0);
    ThroughValve(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}})), Port(kBottomFeed), 10.0);
    CSimuStream* top = ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 50.0).first;
    CSimuStream* bottom = ThroughValve(Port(kBottomOut), In(AddSink(101325.0)), 20.0).first;
    // The first stream runs from the column to the valve, so its target device is the valve
    // itself.
    auto* bottomValve = static_cast<CSimuValve*>(bottom->GetToDevice());
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    // The account is opened after initialization and before the first step, so that each step
    // falls inside it.
    balance.Open();
    for (int tick = 0; tick < 300; ++tick) {
        // The opening jumps every 20 ticks: 40 for ticks 0 to 19, 5 for 20 to 39, then again. The
        // jumps keep the column from settling, where the flow asked for at the new state would
        // match the one debited.
        bottomValve->SetOpening(tick % 40 < 20 ? 40.0 : 5.0);
        Step();
        balance.CountStep(1.0);
        // Checked at each tick, so a failure names the first tick at which the account opens up
        // instead of a sum over the run.
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick;
    }
    // A plant in which nothing flows also balances, so the lines must be seen to carry something.
    EXPECT_GT(top->MoleFlow() + bottom->MoleFlow(), 0.0);
}

TEST_F(ExtractColumnTest, DischargesTakeNoMoreOfAComponentThanTheColumnHolds)
{
    // Valves turned at random every tick: now and then the discharges'
    // compositions, split for the step before, ask for more diesel than
    // the column holds, which the column would make up from nothing.
    const auto valveOf = [](std::pair<CSimuStream*, CSimuStream*> streams) {
        return static_cast<CSimuValve*>(streams.first->GetToDevice());
    };
    CSimuValve* valves[] = {
        valveOf(ThroughValve(
            Out(AddFeed(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9}, {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.1}})),
            Port(kTopFeed), 5.0)),
        valveOf(ThroughValve(Out(AddFeed(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}})), Port(kBottomFeed), 5.0)),
        valveOf(ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 10.0)),
        valveOf(ThroughValve(Port(kBottomOut), In(AddSink(101325.0)), 10.0)),
    };
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    // The fixed seed makes the run repeatable. The engine's numbers are set by the C++ standard
    // but the distributions' are not, so the tick named here can differ with another standard
    // library.
    std::mt19937 random(3); // the first shortfall came at tick 2908
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_real_distribution<double> opening(0.0, 100.0);
    // The 3000 ticks reach past tick 2908; a shorter loop would miss the case this test exists
    // for.
    for (int tick = 0; tick < 3000; ++tick) {
        // The valve is picked before its opening is drawn, an order C++17 guarantees for such a
        // call, so the sequence stays the same for a given seed.
        valves[pick(random)]->SetOpening(opening(random));
        Step();
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick << "\n" << DescribedAccounts(balance);
    }
}

// A feed that brings solids with its liquid: the liquid balance takes the
// liquid share only and the solids are held apart, so nothing is counted
// twice. The top discharge lists every solid held beside its liquid and may
// carry off more than is held: what the floor at 0 makes counts as
// brought, and the account closes.
TEST_F(ExtractColumnTest, SolidsFedWithTheLiquidAreCountedOnce)
{
    // Starting at 95 % lets the top outlet give material from the beginning, so solids are carried
    // off there while the bottom feed brings more.
    StartFrom(Set({{WATER, 1.0}}), 95.0);
    ThroughValve(Out(AddFeed(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9}, {MATERIAL_PHASE_SOLID, CARBON, 0.1}})),
                 Port(kBottomFeed), 10.0);
    ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 50.0);
    ThroughValve(Port(kBottomOut), In(AddSink(101325.0)), 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    for (int tick = 0; tick < 100; ++tick) {
        Step();
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick << "\n" << DescribedAccounts(balance);
    }
    EXPECT_GT(column->GetState().solidMoles, 0.0);
}

// The column holds liquid and solids only: a feed whose line brings gas,
// pure or with its liquid, at a feed of either role or at a point in no
// role, takes nothing in, from the first tick, and the account closes at
// every tick. Once its source gives liquid alone, the feed is taken again.
TEST_F(ExtractColumnTest, AFeedThatBringsGasTakesNothingInUntilItBringsLiquidAlone)
{
    StartFrom(Set({{WATER, 1.0}}), 50.0);
    // A point created beside the four standard ones and given no role, to cover a feed that the
    // role lookup cannot find.
    CSimuConnPoint* unnamed = column->CreateConnPoint();
    unnamed->SetStreamDirection(1);
    column->DoAfterModifyConnPoint();
    // The source is kept because its contents are exchanged in the middle of the run.
    CSimuSource* nitrogen = AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    CSimuStream* gas = ThroughValve(Out(nitrogen), Port(kTopFeed), 50.0).second;
    // One tenth of gas is enough to shut out the whole feed, its liquid included, and not just the
    // gas share.
    CSimuStream* wet = ThroughValve(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9},
                                                             {MATERIAL_PHASE_GAS, NITROGEN, 0.1}})),
                                    Port(kBottomFeed), 50.0)
                           .second;
    CSimuStream* loose =
        ThroughValve(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})), unnamed, 50.0).second;
    ThroughValve(Port(kTopOut), In(AddSink(101325.0)), 50.0);
    ThroughValve(Port(kBottomOut), In(AddSink(101325.0)), 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    double taken = 0.0;
    // The flows of the three feeds go into one of two sums, depending on whether the tick lies
    // before or after the switch at 300.
    double takenAfterTheSwitch = 0.0;
    for (int tick = 0; tick < 400; ++tick) {
        // The exchange happens before the step, so tick 300 already runs with liquid and belongs
        // to the second sum.
        if (tick == 300)
            FillContents(*nitrogen, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
        Step();
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-9) << "tick " << tick << "\n" << DescribedAccounts(balance);
        (tick < 300 ? taken : takenAfterTheSwitch) += gas->MoleFlow() + wet->MoleFlow() + loose->MoleFlow();
    }
    EXPECT_EQ(taken, 0.0);
    EXPECT_GT(takenAfterTheSwitch, 0.0);
    // The two other feeds still bring gas and stand still at the last tick, so one feed turning to
    // liquid does not open the column to the rest.
    EXPECT_EQ(wet->MoleFlow() + loose->MoleFlow(), 0.0);
}

} // namespace

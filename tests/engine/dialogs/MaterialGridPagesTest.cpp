/*
 * Tests the device setting pages whose materials stand in a grid: separation efficiencies, initial
 * gas, non-condensable gases and a tank's initial contents. A callback adds, types and deletes
 * rows in the open dialog, Apply turns the rows into settings, and the test compares those after
 * closing. On the efficiency and gas pages values are typed in percent but kept as fractions; gas
 * shares, like the tank's phase shares, are divided by their sum on storing. The tank page groups
 * its rows by phase, with a row for the phase above those of its materials.
 */
#include "engine/dialogs/TabInitialGasMaterialConfgDlg.h"
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"
#include "engine/dialogs/TabNonCondenMaterialConfgDlg.h"
#include "engine/dialogs/TabSeparationConfgDlg.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/ui/QtText.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"
#include "tests/engine/dialogs/GridRowTexts.h"
#include "tests/support/qt/MessageScreenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

using MaterialGridPagesTest = DeviceSettingTest;

// What "应用" stores from the values typed into the rows in percent, on
// the separation page (as typed) and the initial gas page (normalised). A
// value outside 0..100 % is refused in its cell, which keeps its value.
TEST_F(MaterialGridPagesTest, ValuePagesStoreThePercentsTypedIntoTheRows)
{
    // The first entry of typed and stored belongs to water, which is there from the start with
    // 0.4, the second to methanol, added in row 2. messages holds what this case alone should
    // raise.
    struct Case {
        const char* what;
        bool gas;
        std::vector<const char*> typed;
        std::vector<double> stored;
        std::vector<CString> messages;
    };
    // An efficiency of 100 is stored as 1.0. A refused 150 leaves the cell at 0.4, which is then
    // what Apply stores, while the 30 in the other row still counts as 0.3. For gas, 20 and 60
    // become 0.2/0.8 and 0.6/0.8, a trailing percent sign is accepted, and two zeros stay zero,
    // since there is no sum to divide by.
    const Case cases[] = {
        {"efficiencies", false, {"100", "0"}, {1.0, 0.0}, {}},
        {"efficiency beyond 100 %",
         false,
         {"150", "30"},
         {0.4, 0.3},
         {"“摩尔比(%)”的“150”超出范围，请输入0到100之间的数字！"}},
        {"negative efficiency",
         false,
         {"-0.1", "30"},
         {0.4, 0.3},
         {"“摩尔比(%)”的“-0.1”超出范围，请输入0到100之间的数字！"}},
        {"gas normalised", true, {"20", "60"}, {0.25, 0.75}, {}},
        {"gas summing to 100 %", true, {"50%", "50"}, {0.5, 0.5}, {}},
        {"gas all zero", true, {"0", "0"}, {0.0, 0.0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages() keeps growing over the cases of one test, so the count so far marks where
        // this case's messages begin.
        const size_t messagesBefore = Messages().size();
        CSimuDeviceSettingDlg dialog;
        (c.gas ? dialog.Settings().m_bInitialGasMaterial : dialog.Settings().m_bSeparation) = true;
        const MaterialSet given = {{Material(kWater), 0.4}};
        if (c.gas)
            dialog.Settings().initialGas = given;
        else
            dialog.Settings().separatorEfficiencies = given;
        RowTexts shown;
        bool idHidden = false;
        ASSERT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& open) {
                          auto& page = PageAt<CMaterialGridPage>(open);
                          shown = Rows(page.Grid());
                          idHidden = page.Grid().GetColHidden(CMaterialGridPage::kID);
                          EXPECT_FALSE(IsEditable(page.Grid(), 1, CMaterialGridPage::kName));
                          PickMaterialWhenAsked(kMethanol);
                          Click(page.AddButton());
                          // Row 0 is the heading, so materials start at row 1 and their typed
                          // texts at index row - 1.
                          for (int row = 1; row <= 2; ++row)
                              TypeIntoCell(page.Grid(), row, CMaterialGridPage::kValue, c.typed[row - 1]);
                          Click(open.ApplyButton());
                          Click(open.OkButton());
                      }),
                  IDOK);
        EXPECT_TRUE(idHidden);
        EXPECT_EQ(shown, (RowTexts{{"水", "0.4"}}));
        const std::vector<CString> messages = Messages();
        EXPECT_EQ(std::vector<CString>(messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore), messages.end()),
                  c.messages);
        const MaterialSet stored = c.gas ? dialog.Settings().initialGas : dialog.Settings().separatorEfficiencies;
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_DOUBLE_EQ(stored.at(Material(kWater)), c.stored[0]);
        EXPECT_DOUBLE_EQ(stored.at(Material(kMethanol)), c.stored[1]);
    }
}

TEST_F(MaterialGridPagesTest, AMaterialListedTwiceHasBothSharesAndANonNumberIsRefusedInItsCell)
{
    CSimuDeviceSettingDlg dialog;
    dialog.Settings().m_bInitialGasMaterial = true;
    dialog.Settings().initialGas = {{Material(kWater), 1.0}};
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& open) {
                      auto& page = PageAt<CMaterialGridPage>(open);
                      // Water is added although row 1 already lists it: this grid takes the second
                      // entry as row 3 instead of selecting the first.
                      for (UINT id : {kMethanol, kWater}) {
                          PickMaterialWhenAsked(id);
                          Click(page.AddButton());
                      }
                      TypeIntoCell(page.Grid(), 1, CMaterialGridPage::kValue, "30");
                      TypeIntoCell(page.Grid(), 2, CMaterialGridPage::kValue, "50");
                      const CString before = page.Grid().GetTextMatrix(3, CMaterialGridPage::kValue);
                      TypeIntoCell(page.Grid(), 3, CMaterialGridPage::kValue, "x");
                      EXPECT_EQ(page.Grid().GetTextMatrix(3, CMaterialGridPage::kValue), before);
                      TypeIntoCell(page.Grid(), 3, CMaterialGridPage::kValue, "50");
                      Click(open.ApplyButton());
                      Click(open.OkButton());
                  }),
              IDOK);
    EXPECT_EQ(Messages(), std::vector<CString>{"“摩尔比(%)”的“x”不是数字，请输入0到100之间的数字！"});
    // Water 30 % and 50 % beside methanol 50 %, normalised.
    const MaterialSet& gas = dialog.Settings().initialGas;
    ASSERT_EQ(gas.size(), 2u);
    // Water's two rows make 0.8 of a total of 1.3, about 0.615, which leaves methanol about 0.385.
    EXPECT_NEAR(gas.at(Material(kWater)), 0.8 / 1.3, 1e-12);
    EXPECT_NEAR(gas.at(Material(kMethanol)), 0.5 / 1.3, 1e-12);
}

TEST_F(MaterialGridPagesTest, TheNonCondensablePageKeepsItsMaterialsInRowOrder)
{
    CSimuDeviceSettingDlg dialog;
    dialog.Settings().m_bNonCondenMaterial = true;
    dialog.Settings().nonCondenMaterials = {Material(kNitrogen), Material(kWater)};
    RowTexts shown;
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& open) {
                      EXPECT_EQ(open.TabControl().tabText(0), QStringLiteral("不凝气体设置"));
                      auto& page = PageAt<CMaterialGridPage>(open);
                      shown = Rows(page.Grid());
                      PickMaterialWhenAsked(kHydrogen);
                      Click(page.AddButton());
                      // With hydrogen added the rows are nitrogen, water, hydrogen, so row 2 is
                      // water.
                      page.Grid().SetRow(2);
                      Click(page.DeleteButton());
                      // No row is selected now, and deleting then removes nothing: nitrogen and
                      // hydrogen both remain.
                      page.Grid().SetRow(-1);
                      Click(page.DeleteButton());
                      Click(open.ApplyButton());
                      Click(open.OkButton());
                  }),
              IDOK);
    EXPECT_EQ(shown, (RowTexts{{"N2", "氮气"}, {"H2O", "水"}}));
    EXPECT_EQ(dialog.Settings().nonCondenMaterials, (MaterialList{Material(kNitrogen), Material(kHydrogen)}));
}

// A tank's initial contents: liquid (share 0.6) with water and methanol,
// gas (share 0) with nitrogen, solid (share 0.4) with carbon, level 35 %.
class InitialLiquidPageTest : public DeviceSettingTest {
protected:
    // The phases must be listed in the order of their constants, because the entry's place, not
    // the phase number inside it, is what Phase and the tests index by. Shares and fractions are
    // parts of 1, whereas the level is in percent.
    InitialLiquidPageTest()
    {
        settings.m_bInitialLiquidMaterial = true;
        settings.initialLiquid = {{{MATERIAL_PHASE_LIQUID, {{Material(kWater), 0.75}, {Material(kMethanol), 0.25}}, 0.6},
                                   {MATERIAL_PHASE_GAS, {{Material(kNitrogen), 1.0}}, 0.0},
                                   {MATERIAL_PHASE_SOLID, {{Material(kCarbon), 1.0}}, 0.4}},
                                  35.0};
    }

    // Looks into the fixture's settings, so it suits tests that edit those directly; a test
    // working on a copy has to index the copy's phases.
    const InitialLiquidContents::Phase& Phase(int phase) const
    {
        return settings.initialLiquid.phases[static_cast<std::size_t>(phase)];
    }

    static constexpr UINT kCarbon = 7;

    CSimuDeviceSettings settings;
};

TEST_F(InitialLiquidPageTest, ShowsAGroupPerPhaseWithAShareAndAddsToTheChosenPhasesGroup)
{
    RowTexts shown;
    RowTexts added;
    double level = 0.0;
    ASSERT_TRUE(EditSettings(settings, [&](CSimuDeviceSettingDlg& open) {
        auto& page = PageAt<CTabInitialLiquidMaterialConfgDlg>(open);
        shown = Rows(page.Grid());
        level = page.LevelField().text().toDouble();
        // The combo's index is the phase constant. Gas has no group yet, as its share is 0, so
        // adding hydrogen opens one at the end with an empty share; the liquid group exists and
        // takes acrylic acid as its last row.
        page.PhaseCombo().setCurrentIndex(MATERIAL_PHASE_GAS);
        PickMaterialWhenAsked(kHydrogen);
        Click(page.AddButton());
        page.PhaseCombo().setCurrentIndex(MATERIAL_PHASE_LIQUID);
        PickMaterialWhenAsked(kAcrylicAcid);
        Click(page.AddButton());
        added = Rows(page.Grid());
        // A level past 100 % is refused by name and range, as typed.
        TypeInto(page.LevelField(), "150");
        // Apply is clicked from inside the helper, so the message it raises can be handled while
        // it is open. The refusal leaves the dialog open, and the next Apply, with 80, goes
        // through.
        EXPECT_TRUE(SaveMessageOverWindowWhenAsked(open, "refused-level.png", [&] { Click(open.ApplyButton()); }));
        TypeInto(page.LevelField(), "80");
        Click(open.ApplyButton());
        Click(open.OkButton());
    }));
    EXPECT_EQ(level, 35.0);
    EXPECT_EQ(shown, (RowTexts{{"液相", "0.6"}, {"甲醇", "0.25"}, {"水", "0.75"}, {"固相", "0.4"}, {"碳", "1"}}))
        << "a phase without share has no group";
    EXPECT_EQ(added, (RowTexts{{"液相", "0.6"},
                               {"甲醇", "0.25"},
                               {"水", "0.75"},
                               {"丙烯酸", "0.0"},
                               {"固相", "0.4"},
                               {"碳", "1"},
                               {"气相", ""},
                               {"氢气", "0.0"}}));
    // The gas group's empty share counts as 1: 0.6, 1 and 0.4 over their sum 2.
    EXPECT_DOUBLE_EQ(Phase(MATERIAL_PHASE_LIQUID).share, 0.3);
    EXPECT_DOUBLE_EQ(Phase(MATERIAL_PHASE_GAS).share, 0.5);
    EXPECT_DOUBLE_EQ(Phase(MATERIAL_PHASE_SOLID).share, 0.2);
    EXPECT_EQ(Phase(MATERIAL_PHASE_LIQUID).composition,
              (MaterialSet{{Material(kMethanol), 0.25}, {Material(kAcrylicAcid), 0.0}, {Material(kWater), 0.75}}));
    // Nitrogen is gone: its group was not shown for lack of share, and the phase is stored from
    // the rows present.
    EXPECT_EQ(Phase(MATERIAL_PHASE_GAS).composition, (MaterialSet{{Material(kHydrogen), 0.0}}))
        << "a group of zero fractions stays zero";
    EXPECT_EQ(settings.initialLiquid.level, 80.0);
}

// Which rows remain after deleting a row, and what applying then stores.
TEST_F(InitialLiquidPageTest, DeletingAGroupsLastMaterialTakesItsPhaseRowAndAppliedPhasesWithoutGroupEmpty)
{
    struct Case {
        int deleted;
        RowTexts remaining;
    };
    // Rows are counted from 1: liquid, methanol, water, solid, carbon. Deleting 2 leaves water in
    // the group, deleting 5 empties the solid group and takes row 4 along, and deleting 1, a phase
    // row, does nothing.
    const Case cases[] = {
        {2, {{"液相", "0.6"}, {"水", "0.75"}, {"固相", "0.4"}, {"碳", "1"}}},
        {5, {{"液相", "0.6"}, {"甲醇", "0.25"}, {"水", "0.75"}}},
        {1, {{"液相", "0.6"}, {"甲醇", "0.25"}, {"水", "0.75"}, {"固相", "0.4"}, {"碳", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.deleted));
        // A copy, so that the cases start from the same contents.
        CSimuDeviceSettings edited = settings;
        RowTexts remaining;
        ASSERT_TRUE(EditSettings(edited, [&](CSimuDeviceSettingDlg& open) {
            auto& page = PageAt<CTabInitialLiquidMaterialConfgDlg>(open);
            page.Grid().SetRow(c.deleted);
            Click(page.DeleteButton());
            remaining = Rows(page.Grid());
            Click(open.ApplyButton());
            Click(open.OkButton());
        }));
        EXPECT_EQ(remaining, c.remaining);
        // Solid's 0.4 is gone with its group, leaving 0.6 as the whole sum: 0.6 / 0.6 makes the
        // liquid share 1.
        if (c.deleted == 5) {
            const InitialLiquidContents::Phase& solid = edited.initialLiquid.phases[MATERIAL_PHASE_SOLID];
            EXPECT_EQ(solid.share, 0.0);
            EXPECT_TRUE(solid.composition.empty()) << "a phase without group ends empty";
            EXPECT_DOUBLE_EQ(edited.initialLiquid.phases[MATERIAL_PHASE_LIQUID].share, 1.0);
        }
    }
}

// 取消 keeps what 应用 stored and nothing else.
TEST_F(InitialLiquidPageTest, CancelLeavesTheTanksContentsAsTheyWereOrAsApplied)
{
    const InitialLiquidContents before = settings.initialLiquid;
    // The order matters: cancelling without Apply leaves settings unchanged for the second round,
    // whereas the applied round changes them, and they would no longer equal before.
    for (const bool applied : {false, true}) {
        SCOPED_TRACE(applied ? "applied" : "not applied");
        // EditSettings reports whether something was applied, not which button closed the dialog:
        // it is true after Apply followed by Cancel.
        EXPECT_EQ(EditSettings(settings,
                               [&](CSimuDeviceSettingDlg& open) {
                                   auto& page = PageAt<CTabInitialLiquidMaterialConfgDlg>(open);
                                   page.Grid().SetRow(2);
                                   Click(page.DeleteButton());
                                   if (applied)
                                       Click(open.ApplyButton());
                                   Click(open.CancelButton());
                               }),
                  applied);
        EXPECT_EQ(settings.initialLiquid == before, !applied);
    }
}

} // namespace

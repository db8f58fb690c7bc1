// After 应用 a settings page's grid shows what the page stored, which may
// differ from what was typed (normalised, a material listed twice once, a
// count in its own digits); a value the grid refuses stays in its cell's
// editor with the message, for the user to correct, and nothing is stored.

#include "engine/dialogs/TabInitialGasMaterialConfgDlg.h"
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"
#include "engine/dialogs/TabSeparationConfgDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"
#include "tests/engine/dialogs/GridRowTexts.h"
#include "tests/support/qt/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <functional>

namespace {

// Builds the rows a grid should show for a stored set: caption and value as decimal text, in the
// set's own iteration order. The results are compared row by row, so that order matters.
RowTexts RowsOf(const MaterialSet& values)
{
    RowTexts rows;
    for (const auto& [material, value] : values)
        rows.emplace_back(material->GetCaption(), DecimalText(value));
    return rows;
}

// The groups the liquid page shows for the stored contents, then the level.
RowTexts RowsOf(const InitialLiquidContents& contents)
{
    RowTexts rows;
    for (const InitialLiquidContents::Phase& phase : contents.phases) {
        // A phase without a share gets no group row and no material rows, so the empty gas and
        // solid phases the cases pass in add nothing to the expected rows.
        if (phase.share <= 0.0)
            continue;
        rows.emplace_back(GetPhaseName(static_cast<MaterialPhaseState>(phase.phase)), DecimalText(phase.share));
        // The group row comes first and its materials follow directly, as in the page's grid.
        // Liquid holding water alone therefore gives three rows in all: the phase, the water and
        // the level.
        for (const RowTexts& materials = RowsOf(phase.composition); const auto& row : materials)
            rows.push_back(row);
    }
    rows.emplace_back("液位百分比", DecimalText(contents.level));
    return rows;
}

class GridsShowWhatWasStoredTest : public DeviceSettingTest {
protected:
    // Picks the material and adds it with the page's 增加.
    static void Add(CMaterialGridPage& page, UINT material)
    {
        // The pick is arranged before the click, because the button opens the picker modally and
        // the click returns only after the picker has closed.
        PickMaterialWhenAsked(material);
        Click(page.AddButton());
    }
};

// Each case fills the settings, types values that the page alters when storing, applies them, and
// then compares the grid with the stored settings while the dialog is still open.
TEST_F(GridsShowWhatWasStoredTest, AfterApplyEveryGridPageShowsWhatItStored)
{
    struct Case {
        const char* page;
        std::function<void(CSimuDeviceSettings&)> give;
        // Types values the page changes as it stores them, and applies.
        std::function<void(CSimuDeviceSettingDlg&)> typeAndApply;
        // What the page shows, and what the stored settings make it show.
        std::function<RowTexts(CSimuDeviceSettingDlg&)> shown;
        // Rebuilds the expected rows from the settings rather than from fixed texts, so the grid
        // is held to whatever the page really stored.
        std::function<RowTexts(const CSimuDeviceSettings&)> stored;
        // What the grid shows before its rows are stored.
        RowTexts typed;
        // For docs/screenshots, when asked.
        const char* screenshot = nullptr;
    };
    const Case cases[] = {
        {"初始化气体设置: normalised",
         [&](CSimuDeviceSettings& s) {
             // Each case switches on the flag of a single page, which is the page its later steps
             // then look up in the dialog.
             s.m_bInitialGasMaterial = true;
             s.initialGas = {{Material(kWater), 0.4}};
         },
         [&](CSimuDeviceSettingDlg& open) {
             auto& page = PageAt<CMaterialGridPage>(open);
             // The given water sits in row 1, so the added methanol becomes row 2. The cells take
             // percentages and hold fractions: 20 and 60 show as 0.2 and 0.6 until storing scales
             // them by their sum of 0.8 to 0.25 and 0.75.
             Add(page, kMethanol);
             TypeIntoCell(page.Grid(), 1, CMaterialGridPage::kValue, "20");
             TypeIntoCell(page.Grid(), 2, CMaterialGridPage::kValue, "60");
             Click(open.ApplyButton());
         },
         [&](CSimuDeviceSettingDlg& open) { return Rows(PageAt<CMaterialGridPage>(open).Grid()); },
         [](const CSimuDeviceSettings& s) { return RowsOf(s.initialGas); },
         {{"水", "0.2"}, {"甲醇", "0.6"}},
         "grid-after-apply.png"},
        {"分离效率设置: a material listed twice",
         [&](CSimuDeviceSettings& s) {
             s.m_bSeparation = true;
             s.separatorEfficiencies = {{Material(kWater), 0.4}};
         },
         [&](CSimuDeviceSettingDlg& open) {
             auto& page = PageAt<CMaterialGridPage>(open);
             Add(page, kMethanol);
             // Adds water a second time, as row 3 below the given water and the methanol. The
             // stored set holds one entry per material, so three typed rows must shrink to two,
             // with water at the later 0.5 instead of 0.4.
             Add(page, kWater);
             TypeIntoCell(page.Grid(), 2, CMaterialGridPage::kValue, "10");
             TypeIntoCell(page.Grid(), 3, CMaterialGridPage::kValue, "50");
             Click(open.ApplyButton());
         },
         [&](CSimuDeviceSettingDlg& open) { return Rows(PageAt<CMaterialGridPage>(open).Grid()); },
         [](const CSimuDeviceSettings& s) { return RowsOf(s.separatorEfficiencies); },
         {{"水", "0.4"}, {"甲醇", "0.1"}, {"水", "0.5"}}},
        {"初始化液位设置: groups normalised, an empty share taken as 1, the level",
         [&](CSimuDeviceSettings& s) {
             s.m_bInitialLiquidMaterial = true;
             s.initialLiquid = {{{MATERIAL_PHASE_LIQUID, {{Material(kWater), 1.0}}, 1.0},
                                 {MATERIAL_PHASE_GAS, {}, 0.0},
                                 {MATERIAL_PHASE_SOLID, {}, 0.0}},
                                35.0};
         },
         [&](CSimuDeviceSettingDlg& open) {
             auto& page = PageAt<CTabInitialLiquidMaterialConfgDlg>(open);
             Add(page, kMethanol);
             // Switching the phase makes the next material go to the gas, which opens a new group
             // below the liquid one: row 4 is the gas and row 5 its nitrogen. Rows 2 and 3 remain
             // water and methanol.
             page.PhaseCombo().setCurrentIndex(MATERIAL_PHASE_GAS);
             Add(page, kNitrogen);
             TypeIntoCell(page.Grid(), 2, CMaterialGridPage::kValue, "20");
             TypeIntoCell(page.Grid(), 3, CMaterialGridPage::kValue, "60");
             // The same level as given, but typed with a decimal place, so the field too must
             // change from the typed text to the stored number's own form.
             TypeInto(page.LevelField(), "35.0");
             Click(open.ApplyButton());
         },
         [&](CSimuDeviceSettingDlg& open) {
             auto& page = PageAt<CTabInitialLiquidMaterialConfgDlg>(open);
             RowTexts rows = Rows(page.Grid());
             // The level lives in a field outside the grid. It is appended under the same name and
             // in the same last place as in RowsOf, so that the two lists can be compared
             // directly.
             rows.emplace_back("液位百分比", ToCString(page.LevelField().text()));
             return rows;
         },
         [](const CSimuDeviceSettings& s) { return RowsOf(s.initialLiquid); },
         {{"液相", "1"}, {"水", "0.2"}, {"甲醇", "0.6"}, {"气相", ""}, {"氮气", "0.0"}, {"液位百分比", "35.0"}}},
        {"塔结构设置: tray counts in their own digits",
         [&](CSimuDeviceSettings& s) {
             s.m_bTowerSet = true;
             s.sectionTrayCounts = {3, 4};
             s.minSectionTrayCount = 1;
         },
         [&](CSimuDeviceSettingDlg& open) {
             auto& page = PageAt<CTabTowerSetConfgDlg>(open);
             // Both texts are valid whole numbers in an unusual form: "05" is 5 and "+6" is 6, and
             // those plain digits are what the grid must show afterwards.
             TypeIntoCell(page.SectionGrid(), 1, CTabTowerSetConfgDlg::kTrayCount, "05");
             TypeIntoCell(page.SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, "+6");
             // The section grid has an apply button of its own, pressed before the dialog's 应用 so
             // that the new counts are taken over by the page first.
             Click(page.ApplySectionsButton());
             Click(open.ApplyButton());
         },
         [&](CSimuDeviceSettingDlg& open) { return Rows(PageAt<CTabTowerSetConfgDlg>(open).SectionGrid()); },
         [](const CSimuDeviceSettings& s) {
             RowTexts rows;
             // Sections are numbered from 1 in the grid but stored from index 0, so the count at
             // index 0 belongs to 第1段.
             for (std::size_t n = 0; n < s.sectionTrayCounts.size(); ++n)
                 rows.emplace_back("第" + DecimalText(static_cast<double>(n + 1)) + "段",
                                   DecimalText(s.sectionTrayCounts[n]));
             return rows;
         },
         {{"第1段", "05"}, {"第2段", "+6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CSimuDeviceSettingDlg dialog;
        // The settings are filled before Run opens the dialog, and every case gets a new dialog,
        // so nothing carries over from the previous page.
        c.give(dialog.Settings());
        RowTexts shown;
        RowTexts stored;
        ASSERT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& open) {
                          c.typeAndApply(open);
                          // Both sides are read after 应用 and before OK, since it is the open
                          // page's refreshed display that is under test.
                          shown = c.shown(open);
                          stored = c.stored(open.Settings());
                          if (c.screenshot) {
                              EXPECT_TRUE(SaveFrameWhenAsked(open, c.screenshot));
                          }
                          Click(open.OkButton());
                      }),
                  IDOK);
        // Guards the case itself: if the page stored exactly what was typed, a grid that never
        // refreshed would pass the comparison below as well.
        EXPECT_NE(stored, c.typed) << "the page stores what was typed as it is";
        EXPECT_EQ(shown, stored);
        EXPECT_TRUE(Messages().empty());
    }
}

// Water listed twice (20 % and 5 %) beside methanol (60 %): the shares of a
// composition add up before they are normalised; an efficiency is the later
// row's.
TEST_F(GridsShowWhatWasStoredTest, AMaterialListedTwiceKeepsBothSharesOfACompositionAndTheLaterEfficiency)
{
    struct Case {
        const char* page;
        // A pointer to member lets the shared loop switch on a different page for each case with
        // the same statement.
        bool CSimuDeviceSettings::*flag;
        // The page's rows of water, methanol and water again once added.
        std::function<std::array<int, 3>(CSimuDeviceSettingDlg&)> addRows;
        std::function<MaterialSet(const CSimuDeviceSettings&)> stored;
        double water;
        double methanol;
    };
    // The given water is row 1, and the two additions follow as methanol in row 2 and water again
    // in row 3.
    const auto addTwice = [this](CSimuDeviceSettingDlg& open) {
        auto& page = PageAt<CMaterialGridPage>(open);
        Add(page, kMethanol);
        Add(page, kWater);
        return std::array<int, 3>{1, 2, 3};
    };
    // In a composition the two water rows add up to 20 + 5 = 25 of a total of 85, giving about
    // 0.294 water and 0.706 methanol. Efficiencies are not scaled: the later 5 % replaces the 20
    // %, leaving 0.05 and 0.6.
    const Case cases[] = {
        {"初始化气体设置", &CSimuDeviceSettings::m_bInitialGasMaterial, addTwice,
         [](const CSimuDeviceSettings& s) { return s.initialGas; }, 25.0 / 85.0, 60.0 / 85.0},
        {"初始化液位设置", &CSimuDeviceSettings::m_bInitialLiquidMaterial,
         [this](CSimuDeviceSettingDlg& open) {
             auto& page = PageAt<CTabInitialLiquidMaterialConfgDlg>(open);
             Add(page, kMethanol);
             Add(page, kWater);
             // Row 1 of the liquid page is the phase's group row, so its materials start one row
             // lower than on the other pages.
             return std::array<int, 3>{2, 3, 4};
         },
         [](const CSimuDeviceSettings& s) { return s.initialLiquid.phases[MATERIAL_PHASE_LIQUID].composition; },
         25.0 / 85.0, 60.0 / 85.0},
        {"分离效率设置", &CSimuDeviceSettings::m_bSeparation, addTwice,
         [](const CSimuDeviceSettings& s) { return s.separatorEfficiencies; }, 0.05, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CSimuDeviceSettingDlg dialog;
        CSimuDeviceSettings& given = dialog.Settings();
        given.*c.flag = true;
        // All three settings are filled whatever the case; the flag alone decides which page is
        // shown and edited.
        given.initialGas = given.separatorEfficiencies = {{Material(kWater), 0.4}};
        given.initialLiquid = {{{MATERIAL_PHASE_LIQUID, {{Material(kWater), 1.0}}, 1.0},
                                {MATERIAL_PHASE_GAS, {}, 0.0},
                                {MATERIAL_PHASE_SOLID, {}, 0.0}},
                               35.0};
        ASSERT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& open) {
                          const std::array<int, 3> rows = c.addRows(open);
                          CDataGrid& grid = *open.TabControl().currentWidget()->findChild<CDataGrid*>();
                          TypeIntoCell(grid, rows[0], CMaterialGridPage::kValue, "20");
                          TypeIntoCell(grid, rows[1], CMaterialGridPage::kValue, "60");
                          TypeIntoCell(grid, rows[2], CMaterialGridPage::kValue, "5");
                          // OK is pressed without 应用 before it, so this also shows that OK stores
                          // the page by itself.
                          Click(open.OkButton());
                      }),
                  IDOK);
        const MaterialSet stored = c.stored(dialog.Settings());
        // Three rows must end as two entries, and the size is asserted before the lookups by
        // material.
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_NEAR(stored.at(Material(kWater)), c.water, 1e-12);
        EXPECT_NEAR(stored.at(Material(kMethanol)), c.methanol, 1e-12);
        EXPECT_TRUE(Messages().empty());
    }
}

// Types -10 into a percentage cell of each page and checks four things: the editor comes back with
// the text selected, the cell keeps its old value, one message appears, and the settings stay as
// they were.
TEST_F(GridsShowWhatWasStoredTest, ARefusedPercentKeepsWhatWasTypedInItsCellAndStoresNothing)
{
    const char* const refused = "“摩尔比(%)”的“-10”超出范围，请输入0到100之间的数字！";
    struct Case {
        const char* page;
        std::function<void(CSimuDeviceSettings&)> give;
        // The grid row that receives the bad value. On the liquid page row 1 is the phase's share
        // and row 2 its water, so two cases use the same contents but different rows.
        int row;
        std::function<RowTexts(const CSimuDeviceSettings&)> stored;
    };
    const Case cases[] = {
        {"分离效率设置",
         [&](CSimuDeviceSettings& s) {
             s.m_bSeparation = true;
             s.separatorEfficiencies = {{Material(kWater), 0.4}};
         },
         1, [](const CSimuDeviceSettings& s) { return RowsOf(s.separatorEfficiencies); }},
        {"初始化气体设置",
         [&](CSimuDeviceSettings& s) {
             s.m_bInitialGasMaterial = true;
             s.initialGas = {{Material(kMethanol), 0.5}, {Material(kWater), 0.5}};
         },
         2, [](const CSimuDeviceSettings& s) { return RowsOf(s.initialGas); }},
        {"初始化液位设置, a material",
         [&](CSimuDeviceSettings& s) {
             s.m_bInitialLiquidMaterial = true;
             s.initialLiquid = {{{MATERIAL_PHASE_LIQUID, {{Material(kWater), 1.0}}, 1.0}}, 35.0};
         },
         2, [](const CSimuDeviceSettings& s) { return RowsOf(s.initialLiquid); }},
        {"初始化液位设置, a phase's share",
         [&](CSimuDeviceSettings& s) {
             s.m_bInitialLiquidMaterial = true;
             s.initialLiquid = {{{MATERIAL_PHASE_LIQUID, {{Material(kWater), 1.0}}, 1.0}}, 35.0};
         },
         1, [](const CSimuDeviceSettings& s) { return RowsOf(s.initialLiquid); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The message list keeps growing over the cases, so its length is noted here and only the
        // messages added after it are compared.
        const std::size_t messagesBefore = Messages().size();
        CSimuDeviceSettingDlg dialog;
        c.give(dialog.Settings());
        const RowTexts before = c.stored(dialog.Settings());
        QString kept;
        QString selected;
        CString cell;
        ASSERT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& open) {
                          CDataGrid& grid = PageAt<CMaterialGridPage>(open).Grid();
                          cell = grid.GetTextMatrix(c.row, CMaterialGridPage::kValue);
                          TypeIntoCell(grid, c.row, CMaterialGridPage::kValue, "-10");
                          const QModelIndex index = grid.GridModel().CellIndex(c.row, CMaterialGridPage::kValue);
                          // The editor may come back only after further events are processed,
                          // hence the wait of up to a second. If it never does, kept and selected
                          // stay empty and the expectations below fail.
                          if (QTest::qWaitFor([&] { return grid.indexWidget(index) != nullptr; }, 1000)) {
                              auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(index));
                              kept = editor ? editor->text() : QStringLiteral("<no line edit>");
                              selected = editor ? editor->selectedText() : QString();
                              // The right-hand side still compares against the text saved before
                              // typing; after that the variable holds the verdict instead of the
                              // cell's text.
                              cell = grid.GetTextMatrix(c.row, CMaterialGridPage::kValue) == cell ? "kept" : "changed";
                              // Escape closes the editor without committing, so the -10 is not
                              // offered again when 应用 and OK are clicked, and a single message is
                              // expected.
                              QTest::keyClick(grid.indexWidget(index), Qt::Key_Escape);
                          }
                          Click(open.ApplyButton());
                          Click(open.OkButton());
                      }),
                  IDOK);
        EXPECT_EQ(kept, QStringLiteral("-10")) << "the cell's editor is open again on what was typed";
        EXPECT_EQ(selected, QStringLiteral("-10"));
        EXPECT_EQ(cell, "kept") << "the cell holds what it held";
        const std::vector<CString> messages = Messages();
        EXPECT_EQ(std::vector<CString>(messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore), messages.end()),
                  std::vector<CString>{refused});
        // Compared after both 应用 and OK, so neither button may have stored the refused value or
        // altered the rest.
        EXPECT_EQ(c.stored(dialog.Settings()), before) << "nothing stored";
    }
}

} // namespace

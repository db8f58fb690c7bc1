/*
 * Drives the absorption page of the device-setting dialog with simulated clicks and typing, and
 * checks both what the page shows and what it leaves in henrySections. Run opens a dialog and
 * hands it to a lambda, which works the page and copies texts into locals, to be compared with the
 * expected ones once Run has returned. The fixture fills one set of sections; tests that go
 * through several cases build a new dialog per case, so that no case sees the edits of another.
 * Added and deleted pairs change the data at once, while typed coefficients are taken when the
 * page is applied. The last test reaches the page by way of the tower page, whose sections the
 * Henry data has to follow.
 */
#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/dialogs/TabHenryConfgDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/ui/QtText.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"
#include "tests/engine/dialogs/HenryTreeLines.h"
#include "tests/support/qt/WidgetTexts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Clicks into the field and picks the component in the material picker.
void PickByClick(QLineEdit& field, UINT materialID)
{
    // The answer has to be arranged first: the click itself brings up the picker, so a call placed
    // after it would come too late.
    PickMaterialWhenAsked(materialID);
    QTest::mouseClick(&field, Qt::LeftButton);
}

// An absorption page over three sections: carbon dioxide in methanol and
// in water (and a solute the bank does not know) in the first, hydrogen
// sulphide in methanol in the second, nothing in the third.
class HenryPageTest : public DeviceSettingTest {
protected:
    HenryPageTest()
    {
        // The flag gives the dialog its absorption page; the last test leaves it off to get a
        // dialog without one.
        dialog.Settings().m_bHenry = true;
        // One map per section, from solute to solvent to coefficients. The coefficient members
        // have their values by now, since member initializers run before the constructor's body.
        // Hydrogen sulphide borrows inWater for methanol, as the numbers are compared and not
        // calculated with.
        dialog.Settings().henrySections = {
            {{kCarbonDioxide, {{kMethanol, inMethanol}, {kWater, inWater}}}, {kUnknown, {{kWater, inWater}}}},
            {{kHydrogenSulphide, {{kMethanol, inWater}}}},
            {}};
    }

    // Names no tab and so relies on PageAt's default; the last test, which has two pages, brings
    // tab 0 to the front before it calls this.
    CTabHenryConfgDlg& Page(CSimuDeviceSettingDlg& shown) { return PageAt<CTabHenryConfgDlg>(shown); }

    static constexpr UINT kCarbonDioxide = 10;
    static constexpr UINT kHydrogenSulphide = 11;
    // Must stay an ID the material bank lacks: the first test expects this solute to be missing
    // from the tree although the section holds it.
    static constexpr UINT kUnknown = 999;
    // In the order of the page's edit fields: the second value is the one the page calls B, and
    // the last two are Tmin and Tmax, here 0 and 80.
    const HenryRegressionCoefs inMethanol{1.5e7, 2.0e5, 900.0, -6.0, 0.0, 80.0};
    // Six different values, so a field that shows its neighbour's number fails the comparison.
    const HenryRegressionCoefs inWater{4.0e7, 6.0e6, -1.0e5, 1300.0, 10.0, 90.0};
    CSimuDeviceSettingDlg dialog;
};

TEST_F(HenryPageTest, ListsTheSectionsAndShowsTheSelectedSectionsSolutesAndPairs)
{
    QStringList sections;
    QStringList first;
    QStringList second;
    QStringList pair;
    QString pairTitle;
    QString soluteTitle;
    QStringList solute;
    // Both flags start as the opposite of what is expected, so a lambda that ended early could not
    // pass for a success.
    bool pairEditable = false;
    bool soluteEditable = true;
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      CTabHenryConfgDlg& page = Page(shown);
                      sections = ListTexts(page.SectionList());
                      EXPECT_EQ(page.SectionList().currentRow(), 0);
                      first = HenryTreeLines(page.Tree());
                      // Tree items are addressed by their path below the root, solute/solvent;
                      // choosing a pair also fills the solute and solvent fields.
                      ClickItem(page.Tree(), HenryTreeItem(page.Tree(), "二氧化碳/水"));
                      pair = CoefficientTexts(page.Coefficients());
                      pairTitle = page.Coefficients().title();
                      pairEditable = page.Coefficients().Edits()[0]->isEnabled();
                      EXPECT_EQ(page.SoluteField().text(), "二氧化碳");
                      EXPECT_EQ(page.SolventField().text(), "水");
                      // Coefficients belong to a pair, so a solute on its own shows zeros in
                      // disabled fields and a title without a solvent.
                      ClickItem(page.Tree(), HenryTreeItem(page.Tree(), "二氧化碳"));
                      soluteTitle = page.Coefficients().title();
                      solute = CoefficientTexts(page.Coefficients());
                      soluteEditable = page.Coefficients().Edits()[0]->isEnabled();
                      ClickItem(page.SectionList(), page.SectionList().item(1));
                      second = HenryTreeLines(page.Tree());
                      EXPECT_EQ(page.Coefficients().title(), "物料:") << "the root is selected";
                      Click(shown.OkButton());
                  }),
              IDOK);
    EXPECT_EQ(sections, QString("第1段|第2段|第3段").split('|'));
    EXPECT_EQ(first, QString("物料|二氧化碳|二氧化碳/甲醇|二氧化碳/水").split('|'))
        << "a solute the bank does not know is left out";
    // inWater as the page writes it: 4.0e7 comes out in full as 40000000 and -1.0e5 as -100000,
    // without exponents.
    EXPECT_EQ(pair, QString("40000000|6000000|-100000|1300|10|90").split('|'));
    EXPECT_EQ(pairTitle, "二氧化碳—水:");
    EXPECT_TRUE(pairEditable);
    EXPECT_EQ(soluteTitle, "二氧化碳:");
    EXPECT_EQ(solute, QString("0|0|0|0|0|0").split('|'));
    EXPECT_FALSE(soluteEditable);
    EXPECT_EQ(second, QString("物料|硫化氢|硫化氢/甲醇").split('|'));
}

TEST_F(HenryPageTest, AddEntersAPickedPairAtOnceWithTheSolutesOwnCoefficientsAndOnlyShowsAnExistingOne)
{
    // The expected numbers are read from the solute itself, so they follow the material bank. If
    // it held none for methanol, at() below would throw rather than let the case expect empty
    // coefficients.
    HenryCoefficientMap ownOfCarbonDioxide;
    Material(kCarbonDioxide)->GetHenryFunctor()->GetCoefficients(ownOfCarbonDioxide);
    struct Case {
        const char* what;
        int section;
        UINT solute;
        UINT solvent;
        // What the section must hold for the pair afterwards. For the existing pair this is the
        // fixture's inWater, which shows that adding it again does not overwrite it.
        HenryRegressionCoefs stored;
        QStringList tree;
    };
    const Case cases[] = {
        {"a pair the solute holds coefficients for", 2, kCarbonDioxide, kMethanol,
         ownOfCarbonDioxide.at(kMethanol), QString("物料|二氧化碳|二氧化碳/甲醇").split('|')},
        {"a pair the solute holds nothing for", 1, kNitrogen, kWater, {},
         QString("物料|硫化氢|硫化氢/甲醇|氮气|氮气/水").split('|')},
        {"an existing pair", 0, kCarbonDioxide, kWater, inWater,
         QString("物料|二氧化碳|二氧化碳/甲醇|二氧化碳/水").split('|')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a copy of the fixture's settings. The fixture's own dialog is not run in
        // this test and serves below as the untouched reference.
        CSimuDeviceSettingDlg shownDialog(dialog.Settings());
        QStringList tree;
        QString current;
        ASSERT_EQ(Run(shownDialog,
                      [&](CSimuDeviceSettingDlg& shown) {
                          CTabHenryConfgDlg& page = Page(shown);
                          // The section is chosen before the pair, because the pair is entered
                          // into the selected section.
                          ClickItem(page.SectionList(), page.SectionList().item(c.section));
                          PickByClick(page.SoluteField(), c.solute);
                          PickByClick(page.SolventField(), c.solvent);
                          Click(page.AddButton());
                          tree = HenryTreeLines(page.Tree());
                          current = page.Coefficients().title();
                          Click(shown.OkButton()); // without 应用
                      }),
                  IDOK);
        EXPECT_EQ(tree, c.tree);
        // The title of the coefficient box names the selected tree item, so it tells which pair
        // Add has left selected.
        EXPECT_EQ(current, ToQString(Material(c.solute)->GetCaption() + "—" + Material(c.solvent)->GetCaption() + ":"))
            << "the pair is selected";
        const HenrySectionSet& edited = shownDialog.Settings().henrySections;
        ASSERT_EQ(edited.size(), 3u);
        EXPECT_EQ(edited[static_cast<std::size_t>(c.section)].at(c.solute).at(c.solvent), c.stored);
        // A pair added to one section must not leak into the other two, which are compared whole
        // with the fixture's.
        for (std::size_t other = 0; other < edited.size(); ++other) {
            if (other != static_cast<std::size_t>(c.section)) {
                EXPECT_EQ(edited[other], dialog.Settings().henrySections[other]) << "section " << other + 1;
            }
        }
    }
}

TEST_F(HenryPageTest, DeleteTakesThePairOutAtOnceAndTheSoluteWithItsLastSolvent)
{
    QStringList afterWater;
    QString selectedAfterWater;
    QStringList afterLast;
    QString selectedAfterLast;
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      CTabHenryConfgDlg& page = Page(shown);
                      // Carbon dioxide still has methanol after this, so the solute stays and the
                      // selection moves up from the pair to it.
                      ClickItem(page.Tree(), HenryTreeItem(page.Tree(), "二氧化碳/水"));
                      Click(page.DeleteButton());
                      afterWater = HenryTreeLines(page.Tree());
                      selectedAfterWater = page.Tree().currentItem()->text(0);
                      ClickItem(page.SectionList(), page.SectionList().item(1));
                      // Methanol is the one solvent of hydrogen sulphide here: the solute goes
                      // with it, and the selection falls back to the root.
                      ClickItem(page.Tree(), HenryTreeItem(page.Tree(), "硫化氢/甲醇"));
                      Click(page.DeleteButton());
                      afterLast = HenryTreeLines(page.Tree());
                      selectedAfterLast = page.Tree().currentItem()->text(0);
                      Click(shown.OkButton());
                  }),
              IDOK);
    EXPECT_EQ(afterWater, QString("物料|二氧化碳|二氧化碳/甲醇").split('|'));
    EXPECT_EQ(selectedAfterWater, "二氧化碳");
    EXPECT_EQ(afterLast, QStringList{"物料"});
    EXPECT_EQ(selectedAfterLast, "物料");
    const HenrySectionSet& edited = dialog.Settings().henrySections;
    EXPECT_EQ(edited[0].at(kCarbonDioxide), (HenryCoefficientMap{{kMethanol, inMethanol}}));
    EXPECT_TRUE(edited[1].empty()) << "the solute left with its last solvent";
}

TEST_F(HenryPageTest, ApplyStoresTheSelectedPairsValuesAndARefusedFieldStoresNothing)
{
    struct Case {
        const char* what;
        QStringList typed;
        bool stored;
        const char* message;
    };
    // In the second case the first field holds a valid 1e6, which must not be stored either: the
    // six fields are taken together or not at all. The third has numbers throughout but 70 as Tmin
    // above 60 as Tmax.
    const Case cases[] = {
        {"numbers", QString("1e6|2|3|-4|5|60").split('|'), true, nullptr},
        {"a text that is no number", QString("1e6|x|3|-4|5|60").split('|'), false, "“B”的“x”不是数字，请输入数字！"},
        {"Tmin above Tmax", QString("1e6|2|3|-4|70|60").split('|'), false, "“温度范围”的下限大于上限，请修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the dialog runs and anew for each case, so the messages compared below
        // belong to this case alone.
        ScriptedPrompts prompts;
        CSimuDeviceSettingDlg shownDialog(dialog.Settings());
        ASSERT_EQ(Run(shownDialog,
                      [&](CSimuDeviceSettingDlg& shown) {
                          CTabHenryConfgDlg& page = Page(shown);
                          ClickItem(page.Tree(), HenryTreeItem(page.Tree(), "二氧化碳/甲醇"));
                          for (int n = 0; n < c.typed.size(); ++n)
                              TypeInto(*page.Coefficients().Edits()[static_cast<std::size_t>(n)], c.typed[n]);
                          Click(shown.ApplyButton());
                          // "确定" would apply a refusing page again and stay open.
                          Click(c.stored ? shown.OkButton() : shown.CancelButton());
                      }),
                  c.stored ? IDOK : IDCANCEL);
        const HenryRegressionCoefs stored = shownDialog.Settings().henrySections[0].at(kCarbonDioxide).at(kMethanol);
        // A refusal leaves the fixture's inMethanol in place, down to the fields that were typed
        // correctly.
        EXPECT_EQ(stored, (c.stored ? HenryRegressionCoefs{1e6, 2, 3, -4, 5, 60} : inMethanol));
        EXPECT_EQ(prompts.MessageTexts(), c.message ? std::vector<CString>{c.message} : std::vector<CString>{});
    }
}

TEST_F(HenryPageTest, ANewNumberOfSectionsResizesTheHenryDataOnlyWithTheAbsorptionPage)
{
    const SectionHenryMap first = {{kCarbonDioxide, {{kMethanol, inMethanol}}}};
    for (const bool withHenryPage : {true, false}) {
        SCOPED_TRACE(withHenryPage ? "with the absorption page" : "without it");
        CSimuDeviceSettingDlg shownDialog;
        ConnPointLocationSet noPoints;
        shownDialog.Settings().m_bTowerSet = true;
        shownDialog.Settings().m_bHenry = withHenryPage;
        // One section of 10 trays with one Henry map to match; the test adds two sections of 5
        // trays to it.
        shownDialog.Settings().sectionTrayCounts = {10};
        shownDialog.Settings().henrySections = {first};
        QStringList listed;
        // Not a valid row, so the 0 expected below can come only from the page.
        int selected = -1;
        QStringList tree;
        ASSERT_EQ(Run(shownDialog,
                      [&](CSimuDeviceSettingDlg& shown) {
                          // The tower page is the last tab in both runs: behind the absorption
                          // page in the first and alone in the second.
                          const int towerTab = shown.TabControl().count() - 1;
                          ClickTab(shown.TabControl(), towerTab);
                          auto& tower = PageAt<CTabTowerSetConfgDlg>(shown, towerTab);
                          // Row 0 is the header and row 1 the existing section, so the new ones
                          // land in rows 2 and 3.
                          for (int added = 0; added < 2; ++added) {
                              Click(tower.AddSectionButton());
                              TypeIntoCell(tower.SectionGrid(), 2 + added, CTabTowerSetConfgDlg::kTrayCount, "5");
                          }
                          // The page's own button takes the typed counts into the tower page; the
                          // dialog's 应用 after it carries them to the settings and the absorption
                          // page.
                          Click(tower.ApplySectionsButton());
                          Click(shown.ApplyButton());
                          if (withHenryPage) {
                              ClickTab(shown.TabControl(), 0);
                              CTabHenryConfgDlg& page = Page(shown);
                              listed = ListTexts(page.SectionList());
                              selected = page.SectionList().currentRow();
                              tree = HenryTreeLines(page.Tree());
                          }
                          Click(shown.OkButton());
                      }),
                  IDOK);
        EXPECT_EQ(shownDialog.Settings().sectionTrayCounts, (SectionTrayCounts{10, 5, 5}));
        // With the page, {first} grows to {first, {}, {}}, so the old section keeps its data and
        // the new ones start empty. Without it the single map stays, although there are now three
        // tray counts.
        const HenrySectionSet expected = withHenryPage ? HenrySectionSet{first, {}, {}} : HenrySectionSet{first};
        EXPECT_EQ(shownDialog.Settings().henrySections, expected);
        if (withHenryPage) {
            EXPECT_EQ(listed, QString("第1段|第2段|第3段").split('|'));
            EXPECT_EQ(selected, 0);
            EXPECT_EQ(tree, QString("物料|二氧化碳|二氧化碳/甲醇").split('|'));
        }
    }
}

} // namespace

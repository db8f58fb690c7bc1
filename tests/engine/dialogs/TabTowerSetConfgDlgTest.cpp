/*
 * Drives the tower page of the device-setting dialog, which has one grid for the sections and
 * their tray counts and two for the places of the feed and discharge points. An edit of the
 * sections passes two stages: the page's own button takes the grid's text into the page, and 应用 or
 * 确定 of the dialog carries the page's values to Settings(). The places offered for the points
 * follow from the tray counts the page has taken. The tests check that refused input gives its
 * reason in a message and leaves the settings as they were. The fixture owns the connection
 * points; the settings refer to them by pointer, so the points must outlive the dialogs.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/ConnPointGrid.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "platform/ui/QtText.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"
#include "tests/engine/dialogs/GridDropDownChoice.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

namespace {

// Starts at row 1, as row 0 holds the headings; a grid without data rows gives an empty vector.
std::vector<CString> TowerGridColumn(const CDataGrid& grid, int col)
{
    std::vector<CString> texts;
    for (int row = 1; row < grid.GetRows(); ++row)
        texts.push_back(grid.GetTextMatrix(row, col));
    return texts;
}

// The items the position drop-down of a grid's first row offers, chosen
// as the user does (the row keeps its text).
QStringList Offered(CDataGrid& grid)
{
    // Choosing the text the row already has leaves the point where it is, so a test can look at
    // the list and still expect unchanged settings. The grid needs at least one data row.
    const CString kept = grid.GetTextMatrix(1, ConnPointGrid::kPosition);
    return ChooseInDropDown(grid, 1, ConnPointGrid::kPosition, ToQString(kept));
}

// A column of two sections (2 and 3 trays) with a feed on tray 4, a feed
// at the top of section 2 whose X lies off the picture, and the bottom
// outlet of section 1.
class TowerPageTest : public DeviceSettingTest {
protected:
    TowerPageTest()
    {
        // In a position the second number gives the kind of place: 0 a tray, 1 the bottom and 2
        // the top of a section. The first is the section, or for a tray its number counted up
        // through the whole column: {4, 0} is tray 4, the second tray of section 2, as section 1
        // has trays 1 and 2. {2, 2} reads 2st Top and {1, 1} 1st Bot.
        trayFeed = AddPoint(0.5, 0.6, 1, {4, 0});
        topFeed = AddPoint(1.1, 0.9, 1, {2, 2});
        bottom = AddPoint(0.5, 0.0, -1, {1, 1});
        SetTwoSections(dialog, locations);
    }

    // A column of two sections of 2 and 3 trays, the points at those places.
    static void SetTwoSections(CSimuDeviceSettingDlg& shown, const ConnPointLocationSet& at, int minimumTrays = 1)
    {
        shown.Settings().m_bTowerSet = true;
        // The lowest tray count the page accepts for a section; with the default of 1 both
        // sections pass.
        shown.Settings().minSectionTrayCount = minimumTrays;
        shown.Settings().sectionTrayCounts = {2, 3};
        shown.Settings().connPointLocations = at;
    }

    // Creates a point, enters its place in locations and returns a pointer the fixture goes on
    // owning. Direction 1 puts the point in the feed grid, -1 in the discharge grid.
    CSimuConnPoint* AddPoint(double x, double z, int direction, TowerPosition position)
    {
        // The number is worked out before the vector grows, so the points get 1, 2 and 3. The
        // returned pointers survive that growth, because the vector moves the unique_ptrs and not
        // the points.
        auto& point = points.emplace_back(std::make_unique<CSimuConnPoint>(static_cast<DWORD>(points.size() + 1)));
        point->SetXYZPosition(x, 0.0, z);
        point->SetStreamDirection(direction);
        locations[point.get()] = position;
        return point.get();
    }

    // Declared before locations and dialog, which hold plain pointers to the points: members are
    // destroyed in reverse order, so the points go last.
    std::vector<std::unique_ptr<CSimuConnPoint>> points;
    ConnPointLocationSet locations;
    CSimuConnPoint* trayFeed;
    CSimuConnPoint* topFeed;
    CSimuConnPoint* bottom;
    CSimuDeviceSettingDlg dialog;
};

TEST_F(TowerPageTest, ShowsTheSectionsThePointsAndThePositionsTheTrayCountsGive)
{
    std::vector<CString> sections;
    std::vector<CString> feeds;
    std::vector<CString> discharges;
    QStringList feedList;
    QStringList dischargeList;
    std::vector<bool> editable;
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      EXPECT_EQ(shown.TabControl().tabText(0), QStringLiteral("塔结构设置"));
                      auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
                      // Reads column by column, so the expected list has both numbers, then both
                      // names, then both tray counts.
                      for (int col = 0; col < 3; ++col) {
                          for (const CString& text : TowerGridColumn(page.SectionGrid(), col))
                              sections.push_back(text);
                          editable.push_back(IsEditable(page.SectionGrid(), 1, col));
                      }
                      feeds = TowerGridColumn(page.FeedGrid(), ConnPointGrid::kPosition);
                      discharges = TowerGridColumn(page.DischargeGrid(), ConnPointGrid::kDirection);
                      discharges.push_back(page.DischargeGrid().GetTextMatrix(1, ConnPointGrid::kPosition));
                      // Called before 应用 on purpose: the lists are opened and the same place
                      // chosen again, and the settings must still come out equal to the fixture's.
                      feedList = Offered(page.FeedGrid());
                      dischargeList = Offered(page.DischargeGrid());
                      Click(shown.ApplyButton());
                      Click(shown.OkButton());
                  }),
              IDOK);
    EXPECT_EQ(sections, (std::vector<CString>{"1", "2", "第1段", "第2段", "2", "3"}));
    EXPECT_EQ(editable, (std::vector<bool>{false, false, true}));
    // Map order: greater Z first.
    EXPECT_EQ(feeds, (std::vector<CString>{"2st Top", "4st Tray"}));
    EXPECT_EQ(discharges, (std::vector<CString>{"OUT", "1st Bot"}));
    // The bottom and top of both sections, then the trays 1 to 5, as 2 and 3 trays are numbered
    // through.
    EXPECT_EQ(feedList, QString("1st Bot|1st Top|2st Bot|2st Top|1st Tray|2st Tray|3st Tray|4st Tray|5st Tray")
                            .split('|'));
    // Both section bottoms but just one top, that of the uppermost section: 1st Top is a place for
    // a feed and not for a discharge.
    EXPECT_EQ(dischargeList, QString("1st Bot|2st Bot|2st Top").split('|')) << "only places that hold material";
    EXPECT_EQ(dialog.Settings().connPointLocations, locations) << "applied unchanged, every point keeps its place";
    EXPECT_EQ(dialog.Settings().sectionTrayCounts, (std::vector<int>{2, 3}));
}

TEST_F(TowerPageTest, AChosenPositionReachesItsRowsPoint)
{
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
                      // Row 1 of the feed grid is topFeed, whose Z of 0.9 puts it ahead of
                      // trayFeed with 0.6.
                      ChooseInDropDown(page.FeedGrid(), 1, ConnPointGrid::kPosition, "1st Bot");
                      ChooseInDropDown(page.DischargeGrid(), 1, ConnPointGrid::kPosition, "2st Top");
                      Click(shown.ApplyButton());
                      Click(shown.OkButton());
                  }),
              IDOK);
    const ConnPointLocationSet edited = dialog.Settings().connPointLocations;
    EXPECT_EQ(edited.at(topFeed), (TowerPosition{1, 1})) << "its X off the picture does not matter";
    EXPECT_EQ(edited.at(bottom), (TowerPosition{2, 2}));
    EXPECT_EQ(edited.at(trayFeed), (TowerPosition{4, 0}));
}

// A feed stored at a tray the column does not have (an older file), and a
// discharge at the bottom of a section then deleted: 应用 and 确定 refuse
// with the reason and store nothing until the row names a place the column
// has.
TEST_F(TowerPageTest, ARowAtAPlaceTheColumnDoesNotHaveIsRefusedWithTheReasonUntilMoved)
{
    struct Case {
        const char* name;
        TowerPosition trayFeedAt;
        TowerPosition bottomAt;
        bool deleteTopSection;
        const char* message;
        // Picks the grid in which the refused row is expected, and with it the point that is
        // checked at the end.
        CDataGrid& (CTabTowerSetConfgDlg::*grid)() const;
        int row;
        std::vector<int> counts;
    };
    // The column has 2 + 3 = 5 trays, so tray 40 is too high, and tray 0 is no place as trays
    // count from 1. In the third case the discharge sits at the bottom of section 2; once that
    // section is gone, one section of 2 trays is left, on which both feeds still have a place.
    const Case cases[] = {
        {"feed beyond the trays", {40, 0}, {1, 1}, false,
         "第2个进料点设在40st Tray，塔上没有这个位置：塔共2段、5块塔板。请为它另选一个位置。",
         &CTabTowerSetConfgDlg::FeedGrid, 2, {2, 3}},
        {"feed at no place", {0, 0}, {1, 1}, false,
         "第2个进料点设在0st Tray，塔上没有这个位置：塔共2段、5块塔板。请为它另选一个位置。",
         &CTabTowerSetConfgDlg::FeedGrid, 2, {2, 3}},
        {"discharge at a deleted section", {1, 0}, {2, 1}, true,
         "第1个出料点设在2st Bot，塔上没有这个位置：塔共1段、2块塔板。请为它另选一个位置。",
         &CTabTowerSetConfgDlg::DischargeGrid, 1, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        locations[trayFeed] = c.trayFeedAt;
        // Moved down from the top of section 2, so that the feed keeps a valid place when that
        // section is deleted and the discharge is the one refused.
        locations[topFeed] = {1, 2};
        locations[bottom] = c.bottomAt;
        CSimuDeviceSettingDlg edited;
        // A minimum of 2 still admits both sections, so the tray counts give no refusal of their
        // own.
        SetTwoSections(edited, locations, 2);
        bool stayedOpen = false;
        ASSERT_EQ(Run(edited,
                      [&](CSimuDeviceSettingDlg& shown) {
                          auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
                          if (c.deleteTopSection) {
                              // Takes away section 2, the top one; the button after it makes the
                              // page count with the shorter column, while the settings keep {2, 3}
                              // until the dialog accepts the page.
                              Click(page.DeleteSectionButton());
                              Click(page.ApplySectionsButton());
                          }
                          Click(shown.ApplyButton());
                          Click(shown.OkButton());
                          // Read right after the refused 确定, while the lambda still runs; the
                          // later, accepted one closes the dialog.
                          stayedOpen = shown.isVisible();
                          EXPECT_EQ(edited.Settings().connPointLocations, locations) << "nothing taken";
                          EXPECT_EQ(edited.Settings().sectionTrayCounts, (std::vector<int>{2, 3}));
                          EXPECT_EQ(shown.TabControl().currentWidget(), &page);
                          CDataGrid& refused = (page.*c.grid)();
                          EXPECT_EQ(refused.GetRow(), c.row) << "the refused row is current";
                          // 1st Bot exists in all three cases, even after the deletion, and suits
                          // a feed as well as a discharge.
                          ChooseInCell(refused, c.row, ConnPointGrid::kPosition, "1st Bot");
                          Click(shown.OkButton());
                      }),
                  IDOK);
        EXPECT_TRUE(stayedOpen);
        // Stops the test when the count is wrong, as the next lines index both messages.
        ASSERT_EQ(prompts.Messages().size(), 2u) << "at 应用 and at 确定";
        EXPECT_EQ(prompts.Messages()[0].text, CString(c.message));
        EXPECT_EQ(prompts.Messages()[1].text, CString(c.message));
        // In the third case this is {2}: the deletion reaches the settings together with the
        // accepted place, not before it.
        EXPECT_EQ(edited.Settings().sectionTrayCounts, c.counts);
        const ConnPointLocationSet& taken = edited.Settings().connPointLocations;
        EXPECT_EQ(c.grid == &CTabTowerSetConfgDlg::FeedGrid ? taken.at(trayFeed) : taken.at(bottom),
                  (TowerPosition{1, 1}));
    }
}

TEST_F(TowerPageTest, ADischargeWhereNothingIsHeldIsRefusedWithTheReasonUntilMoved)
{
    // Both places exist on the column, so the refusal comes from what they are: a tray, and the
    // top of a section that has another above it.
    for (const TowerPosition held : {TowerPosition{4, 0}, TowerPosition{1, 2}}) {
        SCOPED_TRACE(CTabTowerSetConfgDlg::PositionText(held).GetString());
        ScriptedPrompts prompts;
        locations[bottom] = held;
        CSimuDeviceSettingDlg edited;
        SetTwoSections(edited, locations);
        bool stayedOpen = false;
        ASSERT_EQ(Run(edited,
                      [&](CSimuDeviceSettingDlg& shown) {
                          auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
                          Click(shown.ApplyButton());
                          Click(shown.OkButton());
                          stayedOpen = shown.isVisible();
                          EXPECT_EQ(edited.Settings().connPointLocations.at(bottom), held) << "nothing taken";
                          ChooseInDropDown(page.DischargeGrid(), 1, ConnPointGrid::kPosition, "2st Bot");
                          Click(shown.OkButton());
                      }),
                  IDOK);
        EXPECT_TRUE(stayedOpen);
        // The place is spelled by the page's own PositionText, giving 4st Tray for the first round
        // and 1st Top for the second.
        const CString expected = "第1个出料点不能设在" + CTabTowerSetConfgDlg::PositionText(held) +
                                 "：塔板和下部各段的顶部不存物料，出料点只能设在各段底部或塔顶（2st Top）。";
        ASSERT_EQ(prompts.Messages().size(), 2u) << "at 应用 and at 确定";
        EXPECT_EQ(prompts.Messages()[0].text, expected);
        EXPECT_EQ(edited.Settings().connPointLocations.at(bottom), (TowerPosition{2, 1}));
    }
}

TEST_F(TowerPageTest, SectionsAreAddedAndDeletedAtTheTopAndTakenWithThePagesApply)
{
    QStringList dischargeList;
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
                      Click(page.AddSectionButton());
                      EXPECT_EQ(TowerGridColumn(page.SectionGrid(), 1).back(), CString("第3段"));
                      TypeIntoCell(page.SectionGrid(), 3, CTabTowerSetConfgDlg::kTrayCount, "4");
                      Click(page.AddSectionButton());
                      // Makes the first section current, to show that the deletion does not go by
                      // the current row.
                      page.SectionGrid().SetRow(1);
                      Click(page.DeleteSectionButton());
                      // Header and two sections make 3 rows, two additions 5, and one deletion
                      // leaves 4; the section with the typed 4 is now the top one.
                      EXPECT_EQ(page.SectionGrid().GetRows(), 4) << "删除 takes the top section";
                      // The typed count is still pending in the grid here: the dialog's 应用 goes
                      // through with the counts the page took last.
                      Click(shown.ApplyButton());
                      EXPECT_EQ(page.GetSectionTrayCounts(), (std::vector<int>{2, 3})) << "not before its own 应用";
                      Click(page.ApplySectionsButton());
                      EXPECT_EQ(page.GetSectionTrayCounts(), (std::vector<int>{2, 3, 4}));
                      dischargeList = Offered(page.DischargeGrid());
                      Click(shown.ApplyButton());
                      Click(shown.OkButton());
                  }),
              IDOK);
    // With a third section on top, 2st Top drops out of the discharge places and 3st Top takes its
    // role.
    EXPECT_EQ(dischargeList, QString("1st Bot|2st Bot|3st Bot|3st Top").split('|'));
    EXPECT_EQ(dialog.Settings().sectionTrayCounts, (std::vector<int>{2, 3, 4}));
}

TEST_F(TowerPageTest, TrayCountsMustBeWholeAndAtLeastTheModelsMinimum)
{
    struct Case {
        // Typed as the tray count of section 2; null stands for deleting all the sections instead.
        const char* typed;
        int minimum;
        const char* message;
    };
    // 0 and 10001 lie just outside the range of 1 to 10000. In the fifth case both sections have 2
    // trays against a minimum of 3, and the message names section 1, the first that fails.
    const Case cases[] = {
        {"0", 1, "第2段的塔板数必须是1到10000之间的整数！"},
        {"2.5", 1, "第2段的塔板数必须是1到10000之间的整数！"},
        {"abc", 1, "第2段的塔板数必须是1到10000之间的整数！"},
        {"10001", 1, "第2段的塔板数必须是1到10000之间的整数！"},
        {"2", 3, "第1段的塔板数必须是3到10000之间的整数！"},
        {nullptr, 1, "塔至少需要一段！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedPrompts prompts;
        CSimuDeviceSettingDlg edited;
        // No connection points, so a refusal can come from the tray counts alone.
        SetTwoSections(edited, {}, c.minimum);
        ASSERT_EQ(Run(edited,
                      [&](CSimuDeviceSettingDlg& shown) {
                          auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
                          if (c.typed) {
                              TypeIntoCell(page.SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, c.typed);
                          } else {
                              while (page.SectionGrid().GetRows() > 1)
                                  Click(page.DeleteSectionButton());
                              // One click more than there are sections: deleting from an empty
                              // grid must bring up no message, as exactly one is expected in the
                              // end.
                              Click(page.DeleteSectionButton());
                          }
                          Click(page.ApplySectionsButton());
                          // After the refusal the page still has its old counts, so this 应用
                          // succeeds without a second message.
                          Click(shown.ApplyButton());
                          Click(shown.CancelButton());
                      }),
                  // After 应用 the dialog ends as OK, on what was applied.
                  IDOK);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, CString(c.message));
        EXPECT_EQ(edited.Settings().sectionTrayCounts, (std::vector<int>{2, 3}));
    }
}

// A tray count typed and not taken with the page's own 应用 is taken by
// 确定 with the same checks: a count the column cannot have keeps the
// dialog open on the page, with the reason. Whether the cell's editor was
// closed with Return or is still open when 确定 is clicked.
TEST_F(TowerPageTest, ATrayCountNotYetTakenIsTakenByOkWithTheSameChecks)
{
    struct Case {
        const char* typed;
        // True when Return has closed the cell's editor, false when the typed text is still in the
        // open editor as 确定 is clicked.
        bool committed;
        const char* message; // null when taken
    };
    // The minimum is 2 in this test, so 1 lies just below it and 40 well inside the range.
    const Case cases[] = {
        {"40", true, nullptr},
        {"40", false, nullptr},
        {"1", true, "第2段的塔板数必须是2到10000之间的整数！"},
        {"1", false, "第2段的塔板数必须是2到10000之间的整数！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.committed ? ", Return" : ", editor open"));
        ScriptedPrompts prompts;
        CSimuDeviceSettingDlg edited;
        SetTwoSections(edited, locations, 2);
        bool stayedOpen = false;
        // The result is kept rather than asserted here, because a taken count ends in IDOK and a
        // refused one in IDCANCEL.
        const int result = Run(edited, [&](CSimuDeviceSettingDlg& shown) {
            auto& page = PageAt<CTabTowerSetConfgDlg>(shown);
            // Another edit of the page, which 确定 keeps either way.
            ChooseInCell(page.FeedGrid(), 1, ConnPointGrid::kPosition, "1st Bot");
            if (c.committed) {
                TypeIntoCell(page.SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, c.typed);
            } else {
                QWidget* editor = OpenCellEditor(page.SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount);
                // Gives null if the cell opened no editor or one that is not a line edit.
                auto* edit = qobject_cast<QLineEdit*>(editor);
                if (edit == nullptr) {
                    ADD_FAILURE() << "the tray count opens no text editor";
                    // The dialog has to be closed before leaving the lambda, or Run would go on
                    // waiting for it.
                    shown.reject();
                    return;
                }
                // Replaces the text without Return, so the grid has not been given the new count
                // yet.
                RetypeText(*edit, c.typed);
            }
            Click(shown.OkButton());
            stayedOpen = shown.isVisible();
            if (stayedOpen) {
                EXPECT_EQ(shown.TabControl().currentWidget(), &page);
                EXPECT_EQ(page.SectionGrid().GetRow(), 2) << "the refused section is current";
                // Nothing was applied before this, so the dialog ends as IDCANCEL, unlike in the
                // test above, where an earlier 应用 turns it into IDOK.
                Click(shown.CancelButton());
            }
        });
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(prompts.Messages().size(), 1u);
            EXPECT_EQ(prompts.Messages()[0].text, CString(c.message));
            EXPECT_EQ(edited.Settings().sectionTrayCounts, (std::vector<int>{2, 3}));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(prompts.Messages().empty());
            EXPECT_EQ(edited.Settings().sectionTrayCounts, (std::vector<int>{2, 40}));
            // The feed chosen in row 1 is topFeed; its move to 1st Bot is stored along with the
            // new count.
            EXPECT_EQ(edited.Settings().connPointLocations.at(topFeed), (TowerPosition{1, 1}));
        }
    }
}

} // namespace

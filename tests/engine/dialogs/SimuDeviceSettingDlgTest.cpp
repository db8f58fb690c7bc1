/*
 * Checks the modal device settings dialog with and without its connection point page: the rows
 * listed, the cells that can be edited, and when a changed name reaches the settings. The fixture
 * owns the points and a label for each, and Prepare puts names and labels into a dialog's
 * settings. Each test registers a handler first and then calls DoModal, which returns only once
 * that handler has closed the dialog. The settings are then compared with the fixture's labels,
 * which the dialogs never edit directly.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/ConnPointGrid.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "tests/engine/dialogs/GridDropDownChoice.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <memory>
#include <string>

namespace {

// QTabWidget answers null for an index without a page and the dynamic cast does the same for
// another kind of page, so a wrong tab shows up as null.
CTabConnPointPositionConfgDlg* PositionPage(CSimuDeviceSettingDlg& dialog, int tab = 0)
{
    return dynamic_cast<CTabConnPointPositionConfgDlg*>(dialog.TabControl().widget(tab));
}

// Three points of a device, keyed by position: the outlet on top at
// X = 0.65, the feed beside it at X = 0.5, and a side feed off the picture
// at X = 1.2 lower down.
class DeviceSettingDlgTest : public testing::Test {
protected:
    DeviceSettingDlgTest()
    {
        outlet = AddPoint(1, 0.65, 0.0, 1.0, -1, "输出点");
        feed = AddPoint(2, 0.5, 0.0, 1.0, 1, "第1级输入点");
        sideFeed = AddPoint(3, 1.2, 0.3, 0.65, 1, "第1级输入点");
    }

    // The vector owns the point. The raw pointer stays valid when the vector grows, because only
    // the unique_ptr moves, so it can serve as the label's key and as a fixture member. Direction
    // -1 is listed as OUT and 1 as IN.
    CSimuConnPoint* AddPoint(DWORD id, double x, double y, double z, int direction, const char* name)
    {
        auto& point = points.emplace_back(std::make_unique<CSimuConnPoint>(id));
        point->SetXYZPosition(x, y, z);
        point->SetStreamDirection(direction);
        labels[point.get()] = name;
        return point.get();
    }

    // A dialog over the labels, with the position page when asked for.
    void Prepare(CSimuDeviceSettingDlg& dialog, bool positionPage) const
    {
        dialog.Settings().m_bConnPointPosition = positionPage;
        dialog.Settings().connPointPositionNames = names;
        dialog.Settings().connPointPositions = labels;
    }

    std::vector<std::unique_ptr<CSimuConnPoint>> points;
    ConnPointPositionSet labels;
    // The names the position column offers. No point starts with "第2级输入点", so finding it on a
    // point proves an edit.
    std::vector<CString> names{"第1级输入点", "第2级输入点", "输出点"};
    CSimuConnPoint* outlet = nullptr;
    CSimuConnPoint* feed = nullptr;
    CSimuConnPoint* sideFeed = nullptr;
};

TEST_F(DeviceSettingDlgTest, WithoutAFlagTheTabControlIsEmptyAndOkReturnsTheDataUnchanged)
{
    CSimuDeviceSettingDlg dialog;
    Prepare(dialog, false);
    // Starts at -1, so the 0 expected below can only come from the handler having run.
    int tabs = -1;
    QRect placed;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& shown) {
        tabs = shown.TabControl().count();
        // Read while the dialog is on screen. Only its top left corner is checked later, so the
        // test does not depend on the dialog's size.
        placed = shown.frameGeometry();
        // 应用 has no page to collect from here and must leave the labels as they were.
        shown.ApplyButton().click();
        shown.OkButton().click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(tabs, 0);
    EXPECT_EQ(dialog.Settings().connPointPositions, labels);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("综合设置"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(placed.topLeft())) << "placed at " << placed.x() << "," << placed.y();
}

TEST_F(DeviceSettingDlgTest, ThePositionPageListsThePointsInPositionOrderAndOnlyTheirNamesAreEditable)
{
    CSimuDeviceSettingDlg dialog;
    Prepare(dialog, true);
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& shown) {
        ASSERT_EQ(shown.TabControl().count(), 1);
        EXPECT_EQ(shown.TabControl().tabText(0), QStringLiteral("设备连接点位置设置"));
        CTabConnPointPositionConfgDlg* page = PositionPage(shown);
        ASSERT_NE(page, nullptr);
        CDataGrid& grid = page->Grid();
        ASSERT_EQ(grid.GetCols(), 6);
        ASSERT_EQ(grid.GetRows(), 4);
        // Row 0 is the header, so three points make four rows. Coordinates are shown with two
        // decimals, 0.5 as "0.50". The two points at Z 1.00 come before the side feed at 0.65.
        const char* const expected[4][6] = {
            {"序号", "X轴", "Y轴", "Z轴", "方向", "位置"},
            {"1", "0.65", "0.00", "1.00", "OUT", "输出点"},
            {"2", "0.50", "0.00", "1.00", "IN", "第1级输入点"},
            {"3", "1.20", "0.30", "0.65", "IN", "第1级输入点"},
        };
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(grid.GetTextMatrix(0, col), CString(expected[0][col]));
        for (int row = 1; row < 4; ++row)
            for (int col = 0; col < 6; ++col) {
                SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(col));
                const QModelIndex cell = grid.GridModel().CellIndex(row, col);
                EXPECT_EQ(cell.data().toString(), QString::fromUtf8(expected[row][col]));
                // Checked on each cell of the point rows, so the five other columns are proved
                // read-only along with the name column being editable.
                EXPECT_EQ((cell.flags() & Qt::ItemIsEditable) != 0, col == ConnPointGrid::kPosition);
            }
        shown.CancelButton().click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// What reaches the dialog's labels after the side feed's name was changed
// to "第2级输入点", by how the dialog was then closed.
TEST_F(DeviceSettingDlgTest, AChosenNameReachesItsRowsPointOnApplyOrOkButNotOnCancel)
{
    struct Case {
        const char* how;
        bool apply;
        bool ok;
        const char* sideFeedName;
    };
    // The edit is the same in each case; only the buttons differ. The last column is the side
    // feed's expected label, which stays the old one only when neither 应用 nor 确定 was pressed.
    const Case cases[] = {
        {"应用, 确定", true, true, "第2级输入点"},
        {"确定 alone", false, true, "第2级输入点"},
        {"取消 alone", false, false, "第1级输入点"},
        {"应用, 取消", true, false, "第2级输入点"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CSimuDeviceSettingDlg dialog;
        // Each case starts from the fixture's unchanged labels, so an edit in one case cannot
        // carry over into the next.
        Prepare(dialog, true);
        QStringList offered;
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& shown) {
            // Row 3 is the side feed. The helper also returns the names the list offered, which
            // are compared with the fixture's names after the dialog closes.
            offered = ChooseInDropDown(PositionPage(shown)->Grid(), 3, ConnPointGrid::kPosition,
                                       QStringLiteral("第2级输入点"));
            if (c.apply)
                shown.ApplyButton().click();
            (c.ok ? shown.OkButton() : shown.CancelButton()).click();
        });
        const int result = dialog.DoModal();
        EXPECT_EQ(offered, (QStringList{"第1级输入点", "第2级输入点", "输出点"}));
        // 取消 after 应用 ends as OK on what was applied.
        ASSERT_EQ(result, c.ok || c.apply ? IDOK : IDCANCEL);
        // The whole map is compared, so a name written to the wrong point fails as well.
        ConnPointPositionSet expected = labels;
        expected[sideFeed] = c.sideFeedName;
        EXPECT_EQ(dialog.Settings().connPointPositions, expected);
    }
}

TEST_F(DeviceSettingDlgTest, TwoPointsAtOneSpotKeepTheirOwnRowsAndNames)
{
    // Same coordinates, direction and name as the outlet; only the id differs.
    CSimuConnPoint* twin = AddPoint(4, 0.65, 0.0, 1.0, -1, "输出点");
    CSimuDeviceSettingDlg dialog;
    Prepare(dialog, true);
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& shown) {
        CDataGrid& grid = PositionPage(shown)->Grid();
        // The header and four points: the twin must not be merged with the outlet it coincides
        // with.
        ASSERT_EQ(grid.GetRows(), 5);
        // Row data holds the row's point, which tells the twins apart where their texts cannot.
        // The twin with id 4 stands above the feed with id 2, so rows follow position, not id.
        ASSERT_EQ(grid.GetRowData(2), twin);
        ChooseInDropDown(grid, 2, ConnPointGrid::kPosition, QStringLiteral("第2级输入点"));
        shown.ApplyButton().click();
        shown.OkButton().click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const ConnPointPositionSet edited = dialog.Settings().connPointPositions;
    EXPECT_EQ(edited.at(twin), CString("第2级输入点"));
    // The outlet has the same position as the twin, so its unchanged name shows that the edit went
    // by point and not by coordinates.
    EXPECT_EQ(edited.at(outlet), CString("输出点"));
}

TEST_F(DeviceSettingDlgTest, WithoutNamesToChooseFromNoCellCanBeEdited)
{
    CSimuDeviceSettingDlg dialog;
    Prepare(dialog, true);
    // Cleared after Prepare, which has just filled it. The labels stay, so the page still has rows
    // to show.
    dialog.Settings().connPointPositionNames.clear();
    // Starts as true, so the false expected below must have been read from the grid.
    bool editable = true;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& shown) {
        const QModelIndex name = PositionPage(shown)->Grid().GridModel().CellIndex(1, ConnPointGrid::kPosition);
        editable = (name.flags() & Qt::ItemIsEditable) != 0;
        shown.ApplyButton().click();
        shown.OkButton().click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(editable);
    EXPECT_EQ(dialog.Settings().connPointPositions, labels);
}

} // namespace

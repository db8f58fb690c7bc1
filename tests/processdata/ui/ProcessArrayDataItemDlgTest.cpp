/*
 * Runs the pick dialog for process items, both built directly to inspect its grid and opened
 * through the center as the program does. In the second case the center calls the installed
 * picker, the picker opens the modal dialog, and a queued handler selects a row and presses a
 * button. The item comes back as a pointer, which the tests compare with the pointers kept from
 * loading. That matters because two of the items share an ID.
 */
#include "platform/grid/DataGrid.h"
#include "processdata/ui/ProcessArrayDataItemDlg.h"
#include "processdata/ui/ProcessArrayDialogPicker.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StoredArrayCenter.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A center holding the measured items FI101 (ID 5) and TI102 (ID 7) and the
// operated item FV101, which shares ID 5 with FI101.
class PickDialogTest : public testing::Test {
protected:
    // Units go in through the pointers the center hands out, so the grids built later show them in
    // their second column. The indexes follow the order in which the items were loaded.
    PickDialogTest()
    {
        LoadArrayCenter(m_center, StoredArrayCenter(0, {{5, "FI101"}, {7, "TI102"}}, {{5, "FV101"}}));
        // Units are not stored with the items; give them after loading.
        std::vector<CProcessDataItem*> pv;
        std::vector<CProcessDataItem*> mv;
        m_center.GetProcessDataItems(pv, mv);
        pv[0]->SetUnityString("m3/h");
        pv[1]->SetUnityString("℃");
        mv[0]->SetUnityString("%");
        m_measured = pv;
        m_operated = mv;
    }

    // Runs the installed picker while handle drives the open dialog.
    CProcessDataItem* PickWith(ArrayPickMode mode, std::function<void(CProcessArrayDataItemDlg&)> handle)
    {
        CProcessArrayDialogPicker picker;
        CProcessArrayHoldane::SetItemPicker(&picker);
        QTimer::singleShot(0, [handle] {
            auto* dialog = dynamic_cast<CProcessArrayDataItemDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            handle(*dialog);
        });
        CProcessDataItem* picked = mode == ArrayPickMode::Source ? m_center.DoSelectDataSourceItem()
                                                                 : m_center.DoSelectDataSinkItem();
        CProcessArrayHoldane::SetItemPicker(nullptr);
        return picked;
    }

    // Includes row 0, so the expected lists start with the column title.
    static std::vector<CString> GridColumn(const CDataGrid& grid, int col)
    {
        std::vector<CString> texts;
        for (int row = 0; row < grid.GetRows(); ++row)
            texts.push_back(grid.GetTextMatrix(row, col));
        return texts;
    }

    CProcessArrayHoldane m_center;
    // These point to items of m_center and are good for comparing identity; they must not be
    // deleted here.
    std::vector<CProcessDataItem*> m_measured;
    std::vector<CProcessDataItem*> m_operated;
};

TEST_F(PickDialogTest, SourceModeListsMeasuredThenOperatedItemsWithTheirUnits)
{
    CProcessArrayDataItemDlg dialog(&m_center, ArrayPickMode::Source);
    const CDataGrid& grid = dialog.Grid();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("数据源"));
    EXPECT_EQ(GridColumn(grid, 0), (std::vector<CString>{"DataItem", "FI101", "TI102", "FV101"}));
    EXPECT_EQ(GridColumn(grid, 1), (std::vector<CString>{"Description", "m3/h", "℃", "%"}));
    EXPECT_EQ(grid.GetColWidth(0), 2000);
    EXPECT_EQ(grid.GetColWidth(1), 1500);
    EXPECT_EQ(grid.GetRow(), -1) << "no item is chosen before the user chooses one";
    EXPECT_EQ(dialog.OkButton().text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.CancelButton().text(), QStringLiteral("取消"));
}

TEST_F(PickDialogTest, SinkModeListsOnlyOperatedItems)
{
    CProcessArrayDataItemDlg dialog(&m_center, ArrayPickMode::Sink);
    EXPECT_EQ(GridColumn(dialog.Grid(), 0), (std::vector<CString>{"DataItem", "FV101"}));
}

TEST_F(PickDialogTest, WithoutACenterTheGridHasOnlyItsHeader)
{
    CProcessArrayDataItemDlg dialog(nullptr, ArrayPickMode::Source);
    // The one row left is the header.
    EXPECT_EQ(dialog.Grid().GetRows(), 1);
}

TEST_F(PickDialogTest, ReturnsTheChosenItemEvenWhenAnEarlierItemHasItsID)
{
    // Row 3 in source mode and row 1 in sink mode are the same item, FV101. It shares ID 5 with
    // FI101 on row 1, so a dialog that returned the ID would give the wrong item for row 3.
    const struct {
        ArrayPickMode mode;
        int row;
        CProcessDataItem* expected;
    } cases[] = {
        {ArrayPickMode::Source, 1, m_measured[0]},
        {ArrayPickMode::Source, 2, m_measured[1]},
        {ArrayPickMode::Source, 3, m_operated[0]}, // the row after the last measured item
        {ArrayPickMode::Sink, 1, m_operated[0]},
    };
    for (const auto& c : cases) {
        CProcessDataItem* picked = PickWith(c.mode, [&c](CProcessArrayDataItemDlg& dialog) {
            dialog.Grid().SetRow(c.row);
            dialog.OkButton().click();
        });
        EXPECT_EQ(picked, c.expected) << "row " << c.row;
    }
}

TEST_F(PickDialogTest, OkWithoutAChosenRowAsksForOneAndStaysOpen)
{
    // Catches the message box that OK brings up; the test goes on only after that has been
    // answered.
    ScriptedPrompts prompts;
    bool stayedOpen = false;
    CProcessDataItem* picked = PickWith(ArrayPickMode::Source, [&](CProcessArrayDataItemDlg& dialog) {
        dialog.OkButton().click();
        // Recorded while the dialog is open, since it can no longer be asked once PickWith
        // returns. The second OK, with row 2 chosen, then ends the dialog.
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        dialog.Grid().SetRow(2);
        dialog.OkButton().click();
    });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "请选择数据源！");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(picked, m_measured[1]);
}

TEST_F(PickDialogTest, CancelPicksNothing)
{
    CProcessDataItem* picked = PickWith(ArrayPickMode::Source, [](CProcessArrayDataItemDlg& dialog) {
        // A row is chosen first, so the null result comes from Cancel and not from a missing
        // choice.
        dialog.Grid().SetRow(1);
        dialog.CancelButton().click();
    });
    EXPECT_EQ(picked, nullptr);
}

} // namespace

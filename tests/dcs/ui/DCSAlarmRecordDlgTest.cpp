/*
 * Checks the alarm record dialog against a live alarm store. The dialog lists the pending records
 * of one page, padded with numbered empty rows, and its two actions acknowledge the selected
 * record or all of them. Acknowledging marks a record in the store and refills the list, so the
 * tests compare the grid, the counts and the records themselves.
 */
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/HaldrinStores.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "platform/grid/DataGrid.h"
#include "tests/dcs/HaldrinTestState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QStringList>
#include <QTest>

namespace {

// Key 12 leaves room for the neighbouring page, 13, which the tests use as another valid page.
constexpr int kPage = 12;

class DCSAlarmRecordDlgTest : public ::testing::Test {
protected:
    // Finds the store through the module state, where m_stores below publishes it, just as the
    // dialog opened on a page number has to.
    CDCSAlarmReacordManager& Store() { return *CHaldrinState::GetAlarmRecordManager(); }
    CDCSAlarmRecord* Add(const char* tag, int kind = kDCSAlarmKind, int page = kPage)
    {
        return Store().AddAlarmRecord(page, tag, "回流罐", kind);
    }
    // The sequence numbers the list shows, top down.
    static std::vector<int> Listed(const CDataGrid& grid)
    {
        std::vector<int> sequences;
        // Row 0 is the header. The padding rows have a number in column 0 but an empty sequence
        // cell, and the first of these ends the list.
        for (int row = 1; row < grid.GetRows() && !grid.GetTextMatrix(row, 1).IsEmpty(); ++row)
            sequences.push_back(std::atoi(grid.GetTextMatrix(row, 1)));
        return sequences;
    }
    // A click on the row's page-name cell.
    static void ClickRow(CDataGrid& grid, int row)
    {
        // Below the header, which the view draws as its column header.
        const QModelIndex index = grid.model()->index(row - 1, 6);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    }

    ScopedHaldrinState m_state;
    // Declared after the saved state, so the stores withdraw their pointers first and the state is
    // put back last.
    CHaldrinStores m_stores;
};

TEST_F(DCSAlarmRecordDlgTest, ListsThePagesPendingRecordsWithNumberedEmptyRowsBelow)
{
    const CDCSAlarmRecord* first = Add("TI-101");
    CDCSAlarmRecord* acknowledged = Add("TI-102", kDCSWarningKind);
    const CDCSAlarmRecord* third = Add("PI-103", kDCSWarningKind);
    Add("FI-104", kDCSAlarmKind, kPage + 1);
    Store().AcknowledgeAlarmRecord(acknowledged->m_nSequence, kPage);

    CDCSAlarmRecordDlg dialog(kPage);
    CDataGrid& grid = dialog.Grid();
    EXPECT_EQ(dialog.windowTitle(), "Alarm record");
    QStringList headings;
    for (int col = 1; col <= 6; ++col)
        headings << grid.model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(' '), QStringLiteral("序号 日期 时间 类型 确认 画面"));
    EXPECT_EQ(dialog.AcknowledgeSelectedAction().text(), QStringLiteral("确认所选"));
    EXPECT_EQ(dialog.AcknowledgeAllAction().text(), QStringLiteral("全部确认"));
    // Of four records, one is acknowledged and one belongs to the next page, so two are listed.
    // The total of 3 still counts the acknowledged record.
    EXPECT_EQ(Listed(grid), (std::vector<int>{first->m_nSequence, third->m_nSequence}));
    EXPECT_EQ(grid.GetTextMatrix(1, 2), first->m_strDate);
    EXPECT_EQ(grid.GetTextMatrix(2, 3), third->m_strTime);
    EXPECT_EQ(grid.GetTextMatrix(2, 6), "回流罐");
    // The list keeps at least 20 rows below the header, even for two records.
    EXPECT_EQ(grid.GetRows(), 21);
    for (int row = 1; row < 21; ++row)
        EXPECT_EQ(grid.GetTextMatrix(row, 0), CString(std::to_string(row))) << row;
    EXPECT_EQ(dialog.GetPendingCount(), 2);
    EXPECT_EQ(dialog.GetTotalCount(), 3);
    EXPECT_TRUE(dialog.AcknowledgeSelectedAction().isEnabled());
    EXPECT_TRUE(dialog.AcknowledgeAllAction().isEnabled());
}

TEST_F(DCSAlarmRecordDlgTest, AManyRecordsPageGetsARowEachAndAnEmptyPageNone)
{
    for (int i = 0; i < 25; ++i)
        Add("TI-101");
    // 25 records exceed the 20 padded rows, so the grid grows to one row for each plus the header.
    EXPECT_EQ(CDCSAlarmRecordDlg(kPage).Grid().GetRows(), 26);

    CDCSAlarmRecordDlg empty(kPage + 1);
    EXPECT_EQ(empty.Grid().GetRows(), 21);
    EXPECT_TRUE(Listed(empty.Grid()).empty());
    EXPECT_FALSE(empty.AcknowledgeSelectedAction().isEnabled());
    EXPECT_FALSE(empty.AcknowledgeAllAction().isEnabled());
}

TEST_F(DCSAlarmRecordDlgTest, AcknowledgedRecordsLeaveTheListAndStaleRowsDoNotStay)
{
    const CDCSAlarmRecord* first = Add("TI-101");
    const CDCSAlarmRecord* second = Add("TI-102");
    CDCSAlarmRecord* third = Add("TI-103");
    CDCSAlarmRecordDlg dialog(kPage);
    // ClickRow finds a cell by its place in the viewport, so the dialog has to be on screen first.
    dialog.show();
    CDataGrid& grid = dialog.Grid();

    // An empty row acknowledges nothing.
    ClickRow(grid, 5);
    dialog.AcknowledgeSelectedAction().trigger();
    EXPECT_EQ(dialog.GetPendingCount(), 3);

    // After this acknowledgement the third record moves up from row 3 to row 2.
    ClickRow(grid, 2);
    dialog.AcknowledgeSelectedAction().trigger();
    EXPECT_TRUE(second->m_bAcknowledged);
    EXPECT_FALSE(first->m_bAcknowledged);
    EXPECT_EQ(Listed(grid), (std::vector<int>{first->m_nSequence, third->m_nSequence}));

    // A record that went while the list was open is not shown again.
    Store().RemoveAlarmRecord(third);
    // The grid still shows the removed record in row 2. Acknowledging row 1 refills the list from
    // the store, which drops both rows.
    ClickRow(grid, 1);
    dialog.AcknowledgeSelectedAction().trigger();
    EXPECT_TRUE(Listed(grid).empty());
    // The cells of a row no longer used must be blanked, or the old page name would remain beside
    // an empty sequence number.
    EXPECT_EQ(grid.GetTextMatrix(2, 6), "");
    EXPECT_FALSE(dialog.AcknowledgeAllAction().isEnabled());

    // Records filed meanwhile show at the next opening.
    const CDCSAlarmRecord* fourth = Add("PI-104", kDCSWarningKind);
    const CDCSAlarmRecord* fifth = Add("PI-105");
    CDCSAlarmRecordDlg again(kPage);
    EXPECT_EQ(Listed(again.Grid()), (std::vector<int>{fourth->m_nSequence, fifth->m_nSequence}));
    again.AcknowledgeAllAction().trigger();
    // Acknowledged records stay in the store and only leave the list, so their pointers can still
    // be read here.
    EXPECT_TRUE(fourth->m_bAcknowledged && fifth->m_bAcknowledged);
    EXPECT_TRUE(Listed(again.Grid()).empty());
    EXPECT_EQ(again.Grid().GetRows(), 21);
    EXPECT_FALSE(again.AcknowledgeSelectedAction().isEnabled());
}

} // namespace

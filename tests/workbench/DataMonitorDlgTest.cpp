/*
 * Drives the data monitor and its selection dialog against a small data center, without a project
 * or main window. The agent holds the record list and reaches the data center for captions and
 * values; the monitor shows one row per record and hands a list to the selection for editing,
 * taking it back only on OK. Message boxes and the item picker are scripted, so their answers must
 * be queued before the click that asks for them.
 */
#include "tests/support/ScriptedArrayPicker.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StoredArrayCenter.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/grid/DataGrid.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DataMonitorDlg.h"
#include "workbench/DataMonitorSelectDlg.h"

#include <QPushButton>

namespace {

class DataMonitorTest : public testing::Test {
protected:
    // Three items in two lists: 11 and 12 in the first, 21 in the second. The agent is given the
    // address of m_center, which is declared before it and so is destroyed after it.
    DataMonitorTest()
    {
        LoadArrayCenter(m_center, StoredArrayCenter(0, {{11, "LI101", 42.5}, {12, "PI102", -1.25}},
                                                    {{21, "FV201", 30.0}}));
        m_agent.SetHoldane(&m_center);
    }

    // The lookup result is dereferenced at once, so only the loaded IDs 11, 12 and 21 may be
    // passed.
    CProcessDataItem& Item(DWORD id) { return *m_center.GetProcessDataItemByID(id); }
    static MonitorRecord Record(DWORD id, const char* name) { return {id, name, "", "", 0.0, 100.0}; }

    CProcessArrayHoldane m_center;
    CDataMonitorAgent m_agent;
    ScriptedPrompts m_prompts;
};

// Row 0 is included, so the expected lists begin with the column's heading.
std::vector<CString> Column(const CDataGrid& grid, int col)
{
    std::vector<CString> texts;
    for (int row = 0; row < grid.GetRows(); ++row)
        texts.push_back(grid.GetTextMatrix(row, col));
    return texts;
}

} // namespace

TEST_F(DataMonitorTest, ShowsEveryRecordAndRefreshesFoundItemsEverySecond)
{
    // The second record's item no longer exists.
    m_agent.SetRecords({Record(11, "stored name"), Record(99, "gone"), Record(21, "FV201")});
    CDataMonitorDlg dialog(m_agent);
    const CDataGrid& grid = dialog.Grid();
    ASSERT_EQ(grid.GetRows(), 4);
    // Captions come from the data center, not from the record.
    EXPECT_EQ(Column(grid, 0), (std::vector<CString>{"数据项", "LI101", "", "FV201"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{"当前值", "42.500000", "", "30.000000"}));
    EXPECT_TRUE(dialog.IsRefreshing());
    EXPECT_EQ(dialog.GetRefreshPeriod(), 1000u);

    // Unchanged values refresh to the same text (a stopped simulation).
    dialog.OnTimer(CDataMonitorDlg::kRefreshTimerId);
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "42.500000");

    // The items change in the data center alone; the grid must go on showing the old text until
    // the refresh timer fires.
    Item(11).SetData(7.0);
    Item(21).SetData(-0.5);
    dialog.OnTimer(2);
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "42.500000") << "only timer 1 refreshes";
    dialog.OnTimer(CDataMonitorDlg::kRefreshTimerId);
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{"当前值", "7.000000", "", "-0.500000"}));

    dialog.CloseButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsRefreshing());
}

TEST_F(DataMonitorTest, ConfigurationOkReplacesBothListsAndCancelKeepsThem)
{
    m_agent.SetRecords({Record(11, "LI101"), Record(12, "PI102")});
    CDataMonitorDlg dialog(m_agent);

    // The deletion is confirmed and carried out in the selection, then dropped by Cancel, so both
    // lists must still hold two records.
    WhenNextModalOpens<CDataMonitorSelectDlg>([](CDataMonitorSelectDlg& selection) {
        selection.Grid().SetRow(1);
        selection.DeleteButton().click();
        selection.CancelButton().click();
    });
    m_prompts.Answer(IDYES);
    dialog.ConfigureButton().click();
    EXPECT_EQ(m_agent.GetRecords().size(), 2u);
    EXPECT_EQ(dialog.GetRecords().size(), 2u);
    EXPECT_EQ(dialog.Grid().GetRows(), 3);

    ScriptedArrayPicker picker;
    // The picker hands out item 21 in place of a user's choice.
    picker.answers = {&Item(21)};
    WhenNextModalOpens<CDataMonitorSelectDlg>([](CDataMonitorSelectDlg& selection) {
        selection.Grid().SetRow(1);
        selection.DeleteButton().click();
        selection.AddButton().click();
        selection.OkButton().click();
    });
    m_prompts.Answer(IDYES);
    dialog.ConfigureButton().click();
    // Deleting row 1 removes 11 and leaves 12; the picked 21 is then appended, giving 12, 21.
    const std::vector<MonitorRecord> expected = {Record(12, "PI102"), Record(21, "FV201")};
    EXPECT_EQ(m_agent.GetRecords(), expected);
    EXPECT_EQ(dialog.GetRecords(), expected);
    EXPECT_EQ(Column(dialog.Grid(), 0), (std::vector<CString>{"数据项", "PI102", "FV201"}));
    EXPECT_EQ(Column(dialog.Grid(), 1), (std::vector<CString>{"当前值", "-1.250000", "30.000000"}));
    EXPECT_TRUE(dialog.IsRefreshing());
}

TEST_F(DataMonitorTest, SelectionAddsPickedItemsAndDeletesTheCurrentRowAfterAsking)
{
    ScriptedArrayPicker picker;
    // One entry for each click on the add button, used in order, with nullptr for a picker that
    // was cancelled.
    picker.answers = {&Item(11), nullptr, &Item(11)};
    CDataMonitorSelectDlg selection({Record(12, "PI102")}, &m_center);
    selection.AddButton().click();
    selection.AddButton().click(); // cancelled: nothing added
    selection.AddButton().click(); // the same item again
    // Picked items go to the end and the same item may be listed twice.
    EXPECT_EQ(selection.GetRecords(),
              (std::vector<MonitorRecord>{Record(12, "PI102"), Record(11, "LI101"), Record(11, "LI101")}));
    EXPECT_EQ(Column(selection.Grid(), 0), (std::vector<CString>{"数据项", "PI102", "LI101", "LI101"}));

    // No data row chosen.
    selection.Grid().SetRow(-1);
    selection.DeleteButton().click();
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, "请选择需要删除的变量！");

    // The question defaults to No.
    selection.Grid().SetRow(1);
    // No answer is queued, so the question falls to its default button and all three records stay.
    selection.DeleteButton().click();
    ASSERT_EQ(m_prompts.Messages().size(), 2u);
    EXPECT_EQ(m_prompts.Messages()[1].text, "确定要删除吗？");
    EXPECT_EQ(m_prompts.Messages()[1].caption, "删除");
    EXPECT_EQ(m_prompts.Messages()[1].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(selection.GetRecords().size(), 3u);

    // Row 1 is deleted each time because the following records move up into it. The rows run 3, 2,
    // 1, always one more than the records left, until only the heading remains.
    for (int remaining = 2; remaining >= 0; --remaining) {
        m_prompts.Answer(IDYES);
        selection.Grid().SetRow(1);
        selection.DeleteButton().click();
        EXPECT_EQ(selection.GetRecords().size(), static_cast<std::size_t>(remaining));
        EXPECT_EQ(selection.Grid().GetRows(), remaining + 1);
    }
    EXPECT_EQ(selection.Grid().GetTextMatrix(0, 0), "数据项");
}

TEST_F(DataMonitorTest, SelectionWithoutDataCenterAddsNothing)
{
    ScriptedArrayPicker picker;
    picker.answers = {&Item(11)};
    CDataMonitorSelectDlg selection({}, nullptr);
    selection.AddButton().click();
    EXPECT_TRUE(selection.GetRecords().empty());
    // The scripted answer is still unused, so the picker was not even opened.
    EXPECT_EQ(picker.answers.size(), 1u);
}

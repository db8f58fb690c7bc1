// The tag dialog and the tag list dialog, driven by clicks and keys: kind
// checks through a scripted picker, limits, duplicates, the area's room, and
// inserting, deleting and editing rows.

#include "plclink/DataAreaCodec.h"
#include "plclink/EthernetManager.h"
#include "plclink/ui/TagInfoDlg.h"
#include "plclink/ui/TagListConfgDlg.h"
#include "tests/plclink/support/TestDataCenter.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/GridCellInk.h"
#include "tests/support/qt/GridColumn.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Gives the dialogs a data center with two Boolean items, two that count as analog and one text
// item. ScriptedPrompts records the message boxes and answers them, so a refusal does not block
// the test.
class TagDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        CEthernetManager::SetHoldane(&center);
        center.Add(11, "XV-101 开", 0.0, CONTROL_ETHERNET, VALUE_BOOLEAN);
        center.Add(12, "XV-102 开", 0.0, CONTROL_ETHERNET, VALUE_BOOLEAN);
        center.Add(21, "TI-101", 0.0, CONTROL_ETHERNET, VALUE_NUMBER);
        // Value type 1 instead of VALUE_NUMBER: the analog dialog must take this item as well.
        center.Add(22, "FV-201 开度", 0.0, CONTROL_ETHERNET, 1);
        center.Add(31, "设备名称", 0.0, CONTROL_ETHERNET, VALUE_TEXT);
    }
    void TearDown() override { CEthernetManager::SetHoldane(nullptr); }

    // The next tag dialog picks this item and is closed with OK.
    void NextTagDialogPicks(DWORD id, const char* high = nullptr)
    {
        center.picks.push_back(center.GetProcessDataItemByID(id));
        WhenNextModalOpens<CTagInfoDlg>([high](CTagInfoDlg& dialog) {
            QTest::mouseClick(&dialog.SelectButton(), Qt::LeftButton);
            if (high) {
                // Typed keys are added to the text already there, so the old limit has to go
                // first.
                dialog.HighLimitEdit().clear();
                QTest::keyClicks(&dialog.HighLimitEdit(), high);
            }
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
    }

    TestDataCenter center;
    ScriptedPrompts prompts;
};

TEST_F(TagDialogsTest, TagDialogTakesOnlyItemsOfItsKind)
{
    // One pick: the kind of the dialog, the item the center hands back and the message expected.
    struct Case {
        bool digital;
        DWORD item;
        const char* refusal; // null: taken
    };
    const Case cases[] = {
        {true, 11, nullptr},
        {true, 21, "选择的数据源非数字量，请重新添加！"},
        {false, 11, "选择的数据源非模拟量，请重新添加！"},
        {false, 21, nullptr},
        {false, 22, nullptr},
        {false, 31, "选择的数据源非模拟量，请重新添加！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.digital ? "digital, item " : "analog, item ") << c.item);
        // Messages pile up over the cases, so the count before the click tells whether this case
        // added one.
        const std::size_t shown = prompts.Messages().size();
        CTagInfoDlg dialog;
        dialog.m_bDigital = c.digital;
        dialog.show();
        center.picks.push_back(center.GetProcessDataItemByID(c.item));
        QTest::mouseClick(&dialog.SelectButton(), Qt::LeftButton);
        if (c.refusal) {
            ASSERT_EQ(prompts.Messages().size(), shown + 1);
            EXPECT_EQ(prompts.Messages().back().text, c.refusal);
            // A refused item leaves no trace: the ID stays 0 and the name can still be edited. An
            // accepted one fills the ID and locks the name.
            EXPECT_EQ(dialog.m_nDataID, 0u);
            EXPECT_TRUE(dialog.TagNameEdit().isEnabled());
        } else {
            EXPECT_EQ(prompts.Messages().size(), shown);
            EXPECT_EQ(dialog.m_nDataID, c.item);
            EXPECT_EQ(dialog.DataIdEdit().text(), QString::number(c.item));
            EXPECT_FALSE(dialog.TagNameEdit().isEnabled());
        }
    }
    // Refused items count too: the center was asked once in each of the six cases.
    EXPECT_EQ(center.pickCount, 6);
}

TEST_F(TagDialogsTest, TagDialogNeedsAnItemAndOrderedDigitLimits)
{
    CTagInfoDlg dialog;
    dialog.m_bDigital = false;
    dialog.show();
    QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "请选择数据源！");

    center.picks.push_back(center.GetProcessDataItemByID(21));
    QTest::mouseClick(&dialog.SelectButton(), Qt::LeftButton);
    for (QLineEdit* limit : {&dialog.HighLimitEdit(), &dialog.LowLimitEdit()}) {
        limit->clear();
        // The minus sign, the point and the letter e are dropped as they are typed, which leaves
        // 451.
        QTest::keyClicks(limit, "-4.5e1");
        EXPECT_EQ(limit->text(), "451") << "a limit takes digits only";
    }
    // Equal limits are refused, as the high limit must be strictly greater. With 49 against 50 the
    // same dialog is accepted, which shows that a refusal leaves it usable.
    dialog.HighLimitEdit().setText("50");
    dialog.LowLimitEdit().setText("50");
    QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "上限值必须大于下限值，请重新设置上下限！");
    EXPECT_TRUE(dialog.isVisible());

    dialog.LowLimitEdit().setText("49");
    QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_dHighLimit, 50.0);
    EXPECT_EQ(dialog.m_dLowLimit, 49.0);
}

TEST_F(TagDialogsTest, ListsAddInsertEditAndDeleteRows)
{
    // The first argument picks the direction: 0 gives the input list and 1 the output list, as the
    // window titles show.
    CTagListConfgDlg dialog(0, kFormatWord);
    dialog.m_AnalogList.push_back({"TI-101", "", 0.0, 100.0, 0.0, 21});
    // A file may hold an analog item in the digital list.
    dialog.m_DigitalList.push_back({"FV-201 开度", "", 0.0, 100.0, 0.0, 22});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Input Tag List Configuration");
    CDataGrid& digital = dialog.Grid(true);

    // No row is selected yet, so there is no place to insert at and no tag dialog opens.
    QTest::mouseClick(&dialog.InsertButton(true), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "Please SELECT a ROW to insert...");

    NextTagDialogPicks(11);
    QTest::mouseClick(&dialog.AddButton(true), Qt::LeftButton);
    // The tag dialog itself accepts item 11 a second time; the list refuses it after OK, because
    // the ID is already there. Item 21 meets the same refusal in the analog list, which was filled
    // before the dialog was shown.
    NextTagDialogPicks(11);
    QTest::mouseClick(&dialog.AddButton(true), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "添加数据失败，列表中已存在该数据！");
    NextTagDialogPicks(21);
    QTest::mouseClick(&dialog.AddButton(false), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "添加数据失败，列表中已存在该数据！");
    // The duplicate check covers one list only.
    NextTagDialogPicks(22, "80");
    QTest::mouseClick(&dialog.AddButton(false), Qt::LeftButton);
    EXPECT_EQ(GridColumn(dialog.Grid(false), 1), (std::vector<CString>{"21", "22"}));
    EXPECT_EQ(dialog.Grid(false).GetTextMatrix(2, 4), "80.00");
    EXPECT_EQ(GridColumn(digital, 1), (std::vector<CString>{"22", "11"}));

    // Insert puts the new row before the selected one: 22, 11 with row 1 selected becomes 12, 22,
    // 11. Column 0 is numbered anew, so it stays 1, 2, 3.
    digital.SetRow(1);
    NextTagDialogPicks(12);
    QTest::mouseClick(&dialog.InsertButton(true), Qt::LeftButton);
    EXPECT_EQ(GridColumn(digital, 0), (std::vector<CString>{"1", "2", "3"}));
    EXPECT_EQ(GridColumn(digital, 1), (std::vector<CString>{"12", "22", "11"}));
    EXPECT_EQ(dialog.m_DigitalList.front().m_nDataID, 12u);

    digital.SetRow(2);
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled.
    prompts.Answer(IDYES);
    QTest::mouseClick(&dialog.DeleteButton(true), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "是否确定要删除该数据点？删除后无法取消。");
    EXPECT_EQ(GridColumn(digital, 0), (std::vector<CString>{"1", "2"}));
    EXPECT_EQ(GridColumn(digital, 1), (std::vector<CString>{"12", "11"}));

    // After the deletion row 2 holds item 11, which is entry 1 of the list because the grid counts
    // its header as row 0.
    digital.SetRow(2);
    // Editing opens the tag dialog with the item already set, so its name is locked and no pick is
    // needed. The handler is armed before the double click for the same reason as in
    // NextTagDialogPicks.
    WhenNextModalOpens<CTagInfoDlg>([](CTagInfoDlg& tag) {
        EXPECT_FALSE(tag.TagNameEdit().isEnabled());
        EXPECT_EQ(tag.DataIdEdit().text(), "11");
        QTest::keyClicks(&tag.DescriptionEdit(), "outlet");
        tag.HighLimitEdit().setText("80");
        QTest::mouseClick(&tag.OkButton(), Qt::LeftButton);
    });
    // Grid row 2 is the view's second row (the header row is the column
    // header); a user's double click starts with a click.
    const QRect cell = digital.visualRect(digital.model()->index(1, 2));
    QTest::mouseClick(digital.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(digital.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog.m_DigitalList[1].m_strDescription, "outlet");
    EXPECT_EQ(digital.GetTextMatrix(2, 4), "80.00");
}

TEST_F(TagDialogsTest, ListRefusesAPointTheAreaCannotHold)
{
    CTagListConfgDlg dialog(1, kFormatReal);
    // A hundred reals of four bytes fill the 400 bytes exactly, so neither another analog point
    // nor a single bit fits.
    dialog.m_AnalogList.resize(100);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Output Tag List Configuration");
    QTest::mouseClick(&dialog.AddButton(true), Qt::LeftButton);
    EXPECT_EQ(prompts.Messages().back().text, "添加数据失败，数据区已满（最多400字节）！");
    QTest::mouseClick(&dialog.AddButton(false), Qt::LeftButton);
    EXPECT_EQ(dialog.m_AnalogList.size(), 100u);
    EXPECT_TRUE(dialog.m_DigitalList.empty());
    // The room is checked before the tag dialog opens. Nothing was armed to close such a dialog,
    // and the center was never asked for an item.
    EXPECT_EQ(center.pickCount, 0);
}

TEST_F(TagDialogsTest, ListShowsLongTagsAndLargeLimitsWhole)
{
    center.Add(23, "E101-管程出口温度", 0.0, CONTROL_ETHERNET, VALUE_NUMBER);
    CTagListConfgDlg dialog(0, 1);
    dialog.show();
    NextTagDialogPicks(23, "500000");
    QTest::mouseClick(&dialog.AddButton(false), Qt::LeftButton);
    NextTagDialogPicks(21);
    QTest::mouseClick(&dialog.AddButton(false), Qt::LeftButton);
    CDataGrid& grid = dialog.Grid(false);
    // Checked with ASSERT because an empty grid would have no cut cells and would pass the loop
    // below without proving anything.
    ASSERT_EQ(GridColumn(grid, 2), (std::vector<CString>{"E101-管程出口温度", "TI-101"}));
    // CutCells lists the cells whose text does not fit, so an empty list for a column means that
    // its long tag or the limit 500000 is shown whole.
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(CutCells(grid, col), std::vector<std::string>{}) << "column " << col;
}

} // namespace

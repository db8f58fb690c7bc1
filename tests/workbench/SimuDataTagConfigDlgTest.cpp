/*
 * Checks the dialog that edits the limits and control sources of data points, and the table of
 * conversions behind it. The table tests cover the texts for control types and the parsing of
 * limit cells. The dialog tests load an array center, edit the grids and press OK, then read the
 * items back to see what was written. OK checks the limit cells before it writes, so a bad limit
 * in one grid also holds back edits made in the other.
 */
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StoredArrayCenter.h"

#include "platform/grid/DataGrid.h"
#include "workbench/SimuDataTagConfigDlg.h"
#include "workbench/SimuDataTagTable.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <optional>

namespace {

using TagDlg = CSimuDataTagConfigDlg;

// Provides two measured items, 11 and 12, and two operated ones, 21 and 22. Item 21 has the DCS
// control type; item 22 has type 42, which the table does not know. Only item 11 gets limits of
// its own, so a test can tell kept values from written ones. The scripted prompts record the
// messages the dialog shows.
class DataPointDialogTest : public testing::Test {
protected:
    DataPointDialogTest()
    {
        LoadArrayCenter(m_center, StoredArrayCenter(0, {{11, "LI101"}, {12, "PI102"}},
                                                    {{21, "FV201", 0.0, CONTROL_DCS}, {22, "HV202", 0.0, 42}}));
        Item(11).SetDataLowLimit(-5.5);
        Item(11).SetDataUpLimit(250.0);
    }

    CProcessDataItem& Item(DWORD id) { return *m_center.GetProcessDataItemByID(id); }
    static std::vector<CString> Row(const CDataGrid& grid, int row)
    {
        std::vector<CString> texts;
        for (int col = 0; col < grid.GetCols(); ++col)
            texts.push_back(grid.GetTextMatrix(row, col));
        return texts;
    }

    CProcessArrayHoldane m_center;
    ScriptedPrompts m_prompts;
};

} // namespace

TEST(SimuDataTagTableTest, ControlSourceTextsAndTypes)
{
    const std::vector<std::pair<const char*, int>> table = {
        {"内控", 1}, {"现场", 2}, {"DCS", 3}, {"远程", 4}, {"OPC", 5}, {"仿DCS", 6}, {"SOCKET", 7}, {"Ethernet", 8},
    };
    // Each pair is checked in both directions, so a text and its type cannot drift apart.
    for (const auto& [text, type] : table) {
        EXPECT_EQ(CSimuDataTagTable::ControlSourceText(type), text);
        EXPECT_EQ(CSimuDataTagTable::ControlTypeOf(text), type);
    }
    // 0 and 9 lie just outside the table's range of 1 to 8 and give an empty text. The way back is
    // not symmetric, as an empty text reads as type 1.
    EXPECT_EQ(CSimuDataTagTable::ControlSourceText(0), "");
    EXPECT_EQ(CSimuDataTagTable::ControlSourceText(9), "");
    EXPECT_EQ(CSimuDataTagTable::ControlTypeOf(""), 1) << "an empty cell is 内控";
    // Matching is case-sensitive, and an unknown text gives nullopt, not a default type.
    EXPECT_EQ(CSimuDataTagTable::ControlTypeOf("dcs"), std::nullopt);
    EXPECT_EQ(CSimuDataTagTable::ControlTypeOf("手动"), std::nullopt);
}

TEST(SimuDataTagTableTest, LimitCellsHoldNumbersOnly)
{
    // Blanks around a number are accepted, but trailing text is not. 1e999 exceeds the range of a
    // double and is refused like inf. An empty cell gives nullopt, which stays distinct from a
    // typed zero.
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"12.5", 12.5},      {" -3 ", -3.0},      {"+4", 4.0},         {"1e3", 1000.0},   {".5", 0.5},
        {"0.000000", 0.0},   {"", std::nullopt},  {"  ", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CSimuDataTagTable::ParseLimit(text), expected) << '"' << text << '"';
}

TEST_F(DataPointDialogTest, ListsMeasuredAndOperatedItemsWithLimitsAndSources)
{
    TagDlg dialog(&m_center);
    const CDataGrid& measured = dialog.MeasuredGrid();
    const CDataGrid& operated = dialog.OperatedGrid();
    // Row 0 is the heading, so two items make three rows and the first item stands in row 1.
    ASSERT_EQ(measured.GetRows(), 3);
    EXPECT_EQ(Row(measured, 1), (std::vector<CString>{"LI101", "-5.500000", "250.000000"}));
    EXPECT_EQ(Row(measured, 2)[0], "PI102");
    ASSERT_EQ(operated.GetRows(), 3);
    EXPECT_EQ(Row(operated, 1)[TagDlg::kControlSourceCol], "DCS");
    EXPECT_EQ(Row(operated, 2)[TagDlg::kControlSourceCol], "") << "a type outside the table";
    EXPECT_EQ(dialog.ControlSourceList().count(), 8);
    EXPECT_EQ(dialog.ControlSourceList().currentIndex(), -1);
}

TEST_F(DataPointDialogTest, OkWritesLimitsAndControlSources)
{
    TagDlg dialog(&m_center);
    CDataGrid& measured = dialog.MeasuredGrid();
    CDataGrid& operated = dialog.OperatedGrid();
    // The list index counts from 0 and the types from 1, so index 4 selects type 5. The choice
    // fills the column in both rows, and the cells set below then replace it row by row.
    dialog.OnControlSourceChosen(4); // OPC for every operated row
    EXPECT_EQ(operated.GetTextMatrix(1, TagDlg::kControlSourceCol), "OPC");
    EXPECT_EQ(operated.GetTextMatrix(2, TagDlg::kControlSourceCol), "OPC");
    measured.SetTextMatrix(2, TagDlg::kLowCol, " 1.5");
    measured.SetTextMatrix(2, TagDlg::kHighCol, "1e3");
    operated.SetTextMatrix(1, TagDlg::kControlSourceCol, "");
    operated.SetTextMatrix(2, TagDlg::kControlSourceCol, "手动");
    operated.SetTextMatrix(2, TagDlg::kHighCol, "75");

    dialog.OkButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_prompts.Messages().empty());
    // The limit of item 11 was not edited, and it survives the trip through its cell text
    // "-5.500000" unchanged.
    EXPECT_EQ(Item(11).GetDataLowLimit(), -5.5);
    EXPECT_EQ(Item(12).GetDataLowLimit(), 1.5);
    EXPECT_EQ(Item(12).GetDataUpLimit(), 1000.0);
    EXPECT_EQ(Item(21).GetControlType(), CONTROL_INTERNAL) << "a cleared cell";
    EXPECT_EQ(Item(22).GetControlType(), 42) << "a text outside the table";
    EXPECT_EQ(Item(22).GetDataUpLimit(), 75.0);
}

TEST_F(DataPointDialogTest, ALimitThatIsNoNumberIsNamedAndNothingIsWritten)
{
    TagDlg dialog(&m_center);
    // This edit is valid and stands in the other grid. Finding item 11 still at -5.5 after OK
    // shows that the bad cell stopped the writing altogether.
    dialog.MeasuredGrid().SetTextMatrix(1, TagDlg::kLowCol, "0");
    dialog.OperatedGrid().SetTextMatrix(2, TagDlg::kHighCol, "abc");
    dialog.OnControlSourceChosen(1);

    dialog.OkButton().click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, "数据点“HV202”的上限“abc”不是数字，请输入数字！");
    // The grid's current row moves to the offending cell's row, so the user is taken to the point
    // named in the message.
    EXPECT_EQ(dialog.OperatedGrid().GetRow(), 2);
    EXPECT_EQ(Item(11).GetDataLowLimit(), -5.5);
    EXPECT_EQ(Item(21).GetControlType(), CONTROL_DCS);

    // Corrected, the same dialog writes.
    dialog.OperatedGrid().SetTextMatrix(2, TagDlg::kHighCol, "80");
    dialog.OkButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Item(11).GetDataLowLimit(), 0.0);
    // Index 1, chosen before the failed attempt, is type 2. The choice stayed in the grid and is
    // written only now.
    EXPECT_EQ(Item(21).GetControlType(), CONTROL_FIELD);
}

TEST_F(DataPointDialogTest, WithoutDataCenterOrOperatedItemsTheGridsStayEmpty)
{
    TagDlg empty(nullptr);
    EXPECT_EQ(empty.MeasuredGrid().GetRows(), 1);
    EXPECT_EQ(empty.OperatedGrid().GetRows(), 1);
    empty.OkButton().click();
    EXPECT_EQ(empty.result(), QDialog::Accepted);

    CProcessArrayHoldane measuredOnly;
    LoadArrayCenter(measuredOnly, StoredArrayCenter(0, {{11, "LI101"}}, {}));
    TagDlg dialog(&measuredOnly);
    // With no operated rows there is nothing to fill, and the choice must not overwrite the
    // heading in row 0.
    dialog.OnControlSourceChosen(2);
    EXPECT_EQ(dialog.OperatedGrid().GetRows(), 1);
    EXPECT_EQ(dialog.OperatedGrid().GetTextMatrix(0, TagDlg::kControlSourceCol), "受控源");
}

/*
 * Builds CScoreResultTable from the fixture's phases and checks its texts, row kinds, merges and
 * final score, then types scores in and follows the total. Cell, IsTitle and SetScore count rows
 * and columns from 0, while ScoreMerge counts rows from 1 and names columns by letter, so row 19
 * of the table is row 20 in a merge. The tables refer to scores after weighting, which is why the
 * expected numbers differ from those set in the fixture.
 */
#include "tests/scoring/ScoreSheetFixture.h"

#include "scoring/ScoreResultTable.h"

#include <gtest/gtest.h>

namespace {

// Gathers a row's texts so that one expectation compares all columns and a failure prints the
// whole row.
std::vector<CString> RowTexts(const CScoreResultTable& table, int row)
{
    std::vector<CString> texts;
    for (int col = 0; col < CScoreResultTable::kCols; ++col)
        texts.push_back(table.Cell(row, col).text);
    return texts;
}

} // namespace

TEST(ScoreResultTableTest, ListsThePhasesSectionsWithTitlesHeadersMergesAndTheFinalScore)
{
    ScoreSheetFixture fixture;
    const CScoreResultTable table(fixture.phases, "0012345678901234567890");
    const CString one = "第1阶段";
    const CString two = "第2阶段";
    // Scores are weighted: step A gives 3 x 2 = 6.000, TIC-101 20 x 0.5 = 10.000 and its part
    // results 10, 4 and 6 become 5.00, 2.00 and 3.00. Rows scored by hand and the one that just
    // sums have an empty score. A text repeats in the columns that a merge joins, and the third
    // phase, having no rules, adds no row.
    const std::vector<std::vector<CString>> expected = {
        {one, "开车过程", "开车过程", "开车过程", "开车过程", "开车过程", "开车过程"},
        {one, "操作", "顺序要求", "工艺条件", "操作动作", "操作要求", "得分"},
        {one, "1", fixture.stepA.GetOrderStateText(), fixture.stepA.GetConditionStateText(),
         fixture.stepA.GetActionStateText(), fixture.stepA.GetRequirementStateText(), "6.000"},
        {one, "2", fixture.stepB.GetOrderStateText(), fixture.stepB.GetConditionStateText(),
         fixture.stepB.GetActionStateText(), fixture.stepB.GetRequirementStateText(), "3.000"},
        {one, "控制回路", "控制回路", "控制回路", "控制回路", "控制回路", "控制回路"},
        {one, "被控变量", "达到稳态", "调节时间", "误差性能", "", "得分"},
        {one, "TIC-101", "5.00", "2.00", "3.00", "", "10.000"},
        {one, "LIC-102", "是", "99999", "999999.00", "", ""},
        {one, "累积量", "累积量", "累积量", "累积量", "累积量", "累积量"},
        {one, "变量", "累积量", "累积量", "累积量", "累积量", "得分"},
        {one, "FQ-103", "12.35", "12.35", "12.35", "12.35", ""},
        {one, "FQ-104", "3.00", "3.00", "3.00", "3.00", "4.000"},
        {one, "稳定与安全要求", "稳定与安全要求", "稳定与安全要求", "稳定与安全要求", "稳定与安全要求", "稳定与安全要求"},
        {one, "变量", "是否超限", "是否超限", "是否超限", "是否超限", "得分"},
        {one, "PI-105", "是", "是", "是", "是", ""},
        {one, "PI-106", "无", "无", "无", "无", "2.500"},
        {two, "控制回路", "控制回路", "控制回路", "控制回路", "控制回路", "控制回路"},
        {two, "被控变量", "达到稳态", "调节时间", "误差性能", "", "得分"},
        {two, "TIC-201", "0.00", "0.00", "0.00", "", "7.000"},
        {"参赛队编号", "0012345678901234567890", "0012345678901234567890", "0012345678901234567890",
         "0012345678901234567890", "最终得分", "32.50"},
    };
    // Stops the test on a wrong count, since the loop below uses the row to index the expected
    // list.
    ASSERT_EQ(table.GetRowCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < table.GetRowCount(); ++row)
        EXPECT_EQ(RowTexts(table, row), expected[static_cast<std::size_t>(row)]) << "row " << row;

    const std::vector<int> titles = {0, 4, 8, 12, 16};
    const std::vector<int> headers = {1, 5, 9, 13, 17};
    // Titles, the accumulation and safety blocks with their headers, and the total row can merge;
    // the header and data rows of the operation steps and control loops can't.
    const std::vector<int> mergeable = {0, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19};
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const bool title = std::count(titles.begin(), titles.end(), row) != 0;
        const bool header = std::count(headers.begin(), headers.end(), row) != 0;
        EXPECT_EQ(table.IsTitle(row), title) << row;
        EXPECT_EQ(table.IsProtected(row), title || header || row == 19) << row;
        EXPECT_EQ(table.IsMergeable(row), std::count(mergeable.begin(), mergeable.end(), row) != 0) << row;
    }
    // The order counts, because whole vectors are compared: a phase's row merges come first, then
    // the merge of its name down column A. {1, 16, 'A', 'A'} spans the 16 rows of the first phase.
    const std::vector<ScoreMerge> merges = {
        {1, 1, 'B', 'G'},   {5, 5, 'B', 'G'},   {9, 9, 'B', 'G'},   {10, 10, 'C', 'F'}, {11, 11, 'C', 'F'},
        {12, 12, 'C', 'F'}, {13, 13, 'B', 'G'}, {14, 14, 'C', 'F'}, {15, 15, 'C', 'F'}, {16, 16, 'C', 'F'},
        {1, 16, 'A', 'A'},  {17, 17, 'B', 'G'}, {17, 19, 'A', 'A'}, {20, 20, 'B', 'E'},
    };
    EXPECT_EQ(table.GetMerges(), merges);
    EXPECT_DOUBLE_EQ(table.GetFinalScore(), ScoreSheetFixture::kFinalScore);

    // Numbers keep their value and decimals; the entrant stays a text.
    EXPECT_EQ(table.Cell(2, 6).decimals, 3);
    EXPECT_DOUBLE_EQ(table.Cell(2, 6).value, 6.0);
    EXPECT_EQ(table.Cell(7, 3).decimals, 0);
    EXPECT_EQ(table.Cell(10, 3).decimals, 2);
    // The text of this cell is 12.35, so rounding touches the display and not the value.
    EXPECT_DOUBLE_EQ(table.Cell(10, 3).value, 12.345);
    EXPECT_FALSE(table.Cell(19, 1).IsNumber());
    EXPECT_DOUBLE_EQ(table.Cell(19, 6).value, ScoreSheetFixture::kFinalScore);
}

TEST(ScoreResultTableTest, TypedScoresMoveTheFinalScoreWhereEditingIsAllowed)
{
    ScoreSheetFixture fixture;
    CScoreResultTable table(fixture.phases, "");
    const int total = table.GetRowCount() - 1;
    // An empty entrant is shown as a dot.
    EXPECT_EQ(RowTexts(table, total)[1], ".");

    // Titles, headers, the total row and every column but the score refuse.
    for (const auto& [row, col] : {std::pair{0, 6}, {1, 6}, {total, 6}, {2, 5}, {7, 1}, {-1, 6}, {total + 1, 6}}) {
        // The rows -1 and total + 1 lie outside the table, so both calls must check the range
        // before they look at a cell.
        EXPECT_FALSE(table.CanEdit(row, col)) << row << ", " << col;
        EXPECT_FALSE(table.SetScore(row, col, 1.0)) << row << ", " << col;
    }
    EXPECT_FALSE(table.HasTypedScores());
    EXPECT_DOUBLE_EQ(table.GetFinalScore(), 32.5);

    // The empty score of the loop scored by hand, then a computed one.
    ASSERT_TRUE(table.SetScore(7, 6, 5.0));
    EXPECT_EQ(table.Cell(7, 6).text, "5.000");
    // A typed score counts as it stands, without the rule weight of 0.5: 32.5 + 5 = 37.5.
    EXPECT_DOUBLE_EQ(table.GetFinalScore(), 37.5);
    EXPECT_EQ(table.Cell(total, 6).text, "37.50");
    ASSERT_TRUE(table.SetScore(2, 6, 1.0));
    // The typed 1 replaces the computed 6: 37.5 - 6 + 1 = 32.5, which equals the starting total by
    // arithmetic and not because anything was undone.
    EXPECT_DOUBLE_EQ(table.GetFinalScore(), 32.5);
    // Emptying a cell takes its number back out.
    ASSERT_TRUE(table.SetScore(7, 6, std::nullopt));
    EXPECT_EQ(table.Cell(7, 6).text, "");
    EXPECT_DOUBLE_EQ(table.GetFinalScore(), 27.5);
    // The score typed into row 2 is still there.
    EXPECT_TRUE(table.HasTypedScores());
}

TEST(ScoreResultTableTest, PhasesWithoutRulesAddNothing)
{
    std::vector<ScorePhase> none;
    const CScoreResultTable empty(none, "7");
    // Without phases there is not even a total row; phases that have no rules, as below, still get
    // one.
    EXPECT_EQ(empty.GetRowCount(), 0);
    EXPECT_TRUE(empty.GetMerges().empty());
    EXPECT_EQ(empty.GetFinalScore(), 0.0);

    std::vector<ScorePhase> bare(2);
    const CScoreResultTable onlyTotal(bare, "7");
    ASSERT_EQ(onlyTotal.GetRowCount(), 1);
    EXPECT_EQ(onlyTotal.GetMerges(), std::vector<ScoreMerge>({{1, 1, 'B', 'E'}}));
}

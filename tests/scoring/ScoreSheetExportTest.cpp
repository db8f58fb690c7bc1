// The score sheet as an independent reader finds it.

#include "tests/scoring/ScoreSheetFixture.h"
#include "tests/scoring/SheetReadBack.h"

#include "scoring/ScoreResultTable.h"
#include "scoring/ScoreSheetExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Turns a row and column counted from 0 into a sheet reference: (19, 6) becomes G20. One letter is
// enough for the table's columns, A to G.
std::string CellRef(int row, int col)
{
    return std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1);
}

// The reader's output holds one cell per line, so a line break inside a text is expected there as
// a backslash and an n.
std::string Escaped(const CString& text)
{
    std::string escaped;
    for (const char ch : text.str()) {
        if (ch == '\n')
            escaped += "\\n";
        else
            escaped += ch;
    }
    return escaped;
}

// Gives each test a folder of its own and removes it with the fixture, also after a failed
// assertion. The test name and process id in the folder name keep tests that run at the same time
// apart.
class ScoreSheetExportTest : public testing::Test {
protected:
    ScoreSheetExportTest()
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("velmora-sheet-" + std::string(test->name()) + "-" +
                                                std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    ~ScoreSheetExportTest() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

} // namespace

TEST_F(ScoreSheetExportTest, AnIndependentReaderFindsEveryCellMergeAndFormat)
{
    ScoreSheetFixture fixture;
    fixture.stepA.conditions.push_back({});
    fixture.stepA.conditions.back().variable = "进料流量调节阀FV-101的阀门开度与下游压力及反应器温度的联锁保护条件之一";
    CScoreResultTable table(fixture.phases, "0012345678901234567890");
    // Row 7 is the loop scored by hand. Typing into it before the export shows that the sheet
    // takes the table's current scores and not those of the rules.
    ASSERT_TRUE(table.SetScore(7, CScoreResultTable::kScoreCol, 5.0));
    const fs::path path = m_folder / "成绩.xlsx";
    // An empty string means success; otherwise the result is the reason for the failure.
    ASSERT_EQ(ExportScoreSheet(table, path.string().c_str()), "");
    EXPECT_FALSE(fs::exists(m_folder / "成绩.xlsx.part"));

    const SheetDump dump = ReadBack(path);
    EXPECT_EQ(dump.sheets, "1 评分结果");

    // Every cell outside a merged range, and the first of each, holds the
    // table's value: numbers with their decimals, texts unchanged.
    std::set<std::string> covered;
    for (const ScoreMerge& merge : table.GetMerges()) {
        for (int row = merge.firstRow; row <= merge.lastRow; ++row) {
            for (char col = merge.firstCol; col <= merge.lastCol; ++col) {
                // Merges count rows from 1 and CellRef from 0, hence the row - 1. {10, 10, 'C',
                // 'F'} puts D10, E10 and F10 in the set and leaves out C10, which carries the
                // text.
                if (row != merge.firstRow || col != merge.firstCol)
                    covered.insert(CellRef(row - 1, col - 'A'));
            }
        }
    }
    std::size_t written = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (int col = 0; col < CScoreResultTable::kCols; ++col) {
            const std::string ref = CellRef(row, col);
            const ScoreCell& expected = table.Cell(row, col);
            const auto found = dump.cells.find(ref);
            // Covered and empty cells must be missing from the sheet altogether, not written as
            // blanks.
            if (covered.count(ref) != 0 || (!expected.IsNumber() && expected.text.IsEmpty())) {
                EXPECT_EQ(found, dump.cells.end()) << ref;
                continue;
            }
            // Has to stop the test, because the lines below read through the iterator.
            ASSERT_NE(found, dump.cells.end()) << ref;
            ++written;
            if (expected.IsNumber()) {
                EXPECT_EQ(found->second.type, 'n') << ref;
                EXPECT_DOUBLE_EQ(std::stod(found->second.value), expected.value) << ref;
                // Three decimals give the format 0.000, none gives 0.
                const std::string format =
                    expected.decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(expected.decimals), '0');
                EXPECT_EQ(found->second.format, format) << ref;
            } else {
                EXPECT_EQ(found->second.type, 's') << ref;
                EXPECT_EQ(found->second.value, Escaped(expected.text)) << ref;
            }
        }
    }
    // Finds cells that the loop can't see, such as any outside the table's rows and columns.
    EXPECT_EQ(written, dump.cells.size());

    // These are the table's own merges, but sorted by first row and then column, so A1:A16 leads
    // here while the table lists it after the rows of its phase.
    const std::vector<std::string> merged = {"A1:A16", "B1:G1", "B5:G5", "B9:G9",   "C10:F10", "C11:F11", "C12:F12",
                                             "B13:G13", "C14:F14", "C15:F15", "C16:F16", "A17:A19", "B17:G17", "B20:E20"};
    EXPECT_EQ(dump.merged, merged);

    // The total with the typed score, the entrant with every digit.
    EXPECT_DOUBLE_EQ(std::stod(dump.cells.at("G20").value), table.GetFinalScore());
    EXPECT_DOUBLE_EQ(table.GetFinalScore(), ScoreSheetFixture::kFinalScore + 5.0);
    // As a number the entrant would lose its leading zeros and, with 22 digits, its last ones too.
    EXPECT_EQ(dump.cells.at("B20").type, 's');
    EXPECT_EQ(dump.cells.at("B20").value, "0012345678901234567890");

    // Widths from the longest lines ("参赛队编号" and its padding: a CJK
    // character counts two), bounded; the long condition wraps into more
    // lines than the two lines of the actions.
    ASSERT_EQ(dump.widths.size(), 7u);
    // (Excel keeps 5 pixels of padding, 0.71 of a character, in a width.)
    EXPECT_NEAR(dump.widths.at("A"), 12.71, 0.01);
    // The bound is 40 characters plus the same 0.71, with a little room for rounding.
    for (const auto& [col, width] : dump.widths)
        EXPECT_LE(width, 40.72) << col;
    // Heights go by sheet row, so 3 is step A with the long condition. At 15 a line, more than 30
    // means at least three lines.
    EXPECT_GT(dump.heights.at(3), 2 * 15.0);
    EXPECT_EQ(dump.heights.at(1), 15.0);
}

TEST_F(ScoreSheetExportTest, AFailedExportSaysWhyAndLeavesTheOldFile)
{
    ScoreSheetFixture fixture;
    const CScoreResultTable table(fixture.phases, "7");
    const fs::path nowhere = m_folder / "missing" / "7.xlsx";
    EXPECT_NE(ExportScoreSheet(table, nowhere.string().c_str()), "");
    EXPECT_FALSE(fs::exists(nowhere));

    // A folder in the place of the file: nothing replaces it.
    const fs::path blocked = m_folder / "blocked.xlsx";
    // The folder inside makes the target a directory that isn't empty, which a file can't be
    // renamed over; it also shows that the contents survive.
    fs::create_directories(blocked / "inside");
    EXPECT_NE(ExportScoreSheet(table, blocked.string().c_str()), "");
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // The partial file must be gone after a failure as well as after a success.
    EXPECT_FALSE(fs::exists(m_folder / "blocked.xlsx.part"));
}

TEST(ScoreSheetFileStemTest, TheEntrantNamesAFileSafely)
{
    // Separators, reserved characters, control characters and invalid bytes drop out, as do dots
    // and spaces at the ends: ../../etc/passwd loses its slashes and then the leading dots. A dot
    // in the middle stays, and a name with nothing left falls back to 评分结果. The literal with \xff
    // is split because the b after it would otherwise be read as part of the hex escape.
    const std::pair<const char*, const char*> cases[] = {
        {"2023001", "2023001"},
        {"演示学员", "演示学员"},
        {"../../etc/passwd", "etcpasswd"},
        {"..", "评分结果"},
        {"", "评分结果"},
        {" a\\b:c*d?e\"f<g>h|i\tj\x7f ", "abcdefghij"},
        {"队.名.", "队.名"},
        {"bad\xff" "byte", "badbyte"},
    };
    for (const auto& [entrant, stem] : cases)
        EXPECT_EQ(ScoreSheetFileStem(entrant), stem) << entrant;

    // At most 80 bytes of whole characters.
    CString longName;
    for (int i = 0; i < 40; ++i)
        longName += "队";
    const CString cut = ScoreSheetFileStem(longName);
    // Each character takes 3 bytes in UTF-8: 26 make 78, and a 27th would make 81.
    EXPECT_EQ(cut.GetLength(), 78);
    EXPECT_EQ(cut, longName.Left(78));
}

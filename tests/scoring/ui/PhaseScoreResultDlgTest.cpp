/*
 * Checks the dialog that shows the score sheet, takes typed scores where they are allowed and
 * exports the sheet to an xlsx file. A typed score moves the total at once, and leaving the dialog
 * brings a file exported earlier up to date. File choices are answered through m_prompts, and the
 * answer must be set before the step that asks, which may be the dialog's constructor. Exported
 * files are read back from a temporary folder to compare their total.
 */
#include "tests/scoring/ScoreSheetFixture.h"
#include "tests/scoring/SheetReadBack.h"
#include "tests/support/qt/UserInput.h"
#include "tests/scoring/ui/ScoringDialogFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/grid/GridItemModel.h"
#include "scoring/FinalScore.h"
#include "platform/ui/QtText.h"
#include "scoring/ui/PhaseScoreResultDlg.h"

#include <QColor>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using ResultDlg = CPhaseScoreResultDlg;
constexpr int kScoreCol = CScoreResultTable::kScoreCol;
// Rows of the fixture's sheet.
constexpr int kHandScoredLoopRow = 7;
// Counted from 0, so the total of this row is found in row 20 of the exported file, cell G20.
constexpr int kTotalRow = 19;

class PhaseScoreResultDlgTest : public ScoringDialogFixture {
protected:
    // The phases are moved out of m_sheet, so from here on the tests read them from Scoring().
    PhaseScoreResultDlgTest() { Scoring().scorePhases = std::move(m_sheet.phases); }

    CString SheetPath(const char* name) const { return ToCString(QDir(m_folder.path()).filePath(QString::fromUtf8(name))); }

    ScoreSheetFixture m_sheet;
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(PhaseScoreResultDlgTest, ShowsTheSheetAndTypedScoresMoveTheTotalWhereAllowed)
{
    ResultDlg dialog("2023001", 0, "");
    dialog.show();
    CDataGrid& grid = dialog.Grid();
    ASSERT_EQ(grid.GetRows(), kTotalRow + 1);
    EXPECT_EQ(grid.GetTextMatrix(0, 1), "开车过程");
    EXPECT_EQ(grid.GetTextMatrix(kTotalRow, 1), "2023001");
    EXPECT_EQ(grid.GetTextMatrix(kTotalRow, kScoreCol), "32.50");
    const QVariant title = grid.GridModel().CellIndex(4, 3).data(Qt::BackgroundRole);
    EXPECT_EQ(title.value<QColor>(), QColor(173, 216, 210));
    EXPECT_TRUE(dialog.ExportButton().isEnabled());

    TypeIntoCell(grid, kHandScoredLoopRow, kScoreCol, QStringLiteral("5"));
    EXPECT_EQ(grid.GetTextMatrix(kHandScoredLoopRow, kScoreCol), "5.000");
    // The row counted nothing before, so typing 5 takes the total from 32.50 to 37.50. The cell
    // itself shows three decimals, the total two.
    EXPECT_EQ(grid.GetTextMatrix(kTotalRow, kScoreCol), "37.50");
    EXPECT_DOUBLE_EQ(dialog.GetFinalScore(), 37.5);

    // Text that is no number is refused; the cell keeps its score.
    TypeIntoCell(grid, kHandScoredLoopRow, kScoreCol, QStringLiteral("abc"));
    // Exactly one message, so the valid 5 typed earlier raised none.
    EXPECT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(grid.GetTextMatrix(kHandScoredLoopRow, kScoreCol), "5.000");
    EXPECT_DOUBLE_EQ(dialog.GetFinalScore(), 37.5);

    // Titles, headers, other columns and the total open no editor.
    for (const auto& [row, col] : {std::pair{0, kScoreCol}, {1, kScoreCol}, {2, 2}, {kTotalRow, kScoreCol}})
        EXPECT_EQ(OpenCellEditor(grid, row, col), nullptr) << row << ", " << col;
    EXPECT_EQ(grid.GetTextMatrix(kTotalRow, kScoreCol), "37.50");
}

TEST_F(PhaseScoreResultDlgTest, ExportsAtOnceToTheChosenFileAndAgainWhenScoresWereTypedSince)
{
    const CString path = SheetPath("2023001.xlsx");
    m_prompts.AnswerFile(path);
    // The 1 makes the constructor export at once, which is why the file answer is set first. The
    // slash in 2023/001 cannot be part of a file name and is dropped from the proposed one.
    ResultDlg dialog("2023/001", 1, ToCString(m_folder.path()));
    ASSERT_EQ(m_prompts.FileChoices().size(), 1u);
    const CFileChoice& choice = m_prompts.FileChoices()[0];
    EXPECT_TRUE(choice.save);
    EXPECT_EQ(choice.fileName, SheetPath("2023001.xlsx"));
    EXPECT_EQ(choice.filter, "Excel文件 (*.xlsx)|*.xlsx|所有文件(*.*)|*.*|");
    EXPECT_EQ(dialog.GetExportPath(), path);
    EXPECT_FALSE(dialog.ExportButton().isEnabled());
    EXPECT_DOUBLE_EQ(std::stod(ReadBack(path.GetString()).cells.at("G20").value), 32.5);

    dialog.show();
    TypeIntoCell(dialog.Grid(), kHandScoredLoopRow, kScoreCol, QStringLiteral("5"));
    // OK writes to the path chosen before, as a score was typed after the first export: G20 goes
    // from 32.5 to 37.5.
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.GetExportPath(), path);
    EXPECT_DOUBLE_EQ(std::stod(ReadBack(path.GetString()).cells.at("G20").value), 37.5);
    EXPECT_TRUE(m_prompts.Messages().empty());
}

TEST_F(PhaseScoreResultDlgTest, CancelledOrFailedExportsLeaveNoPathAndTheButtonEnabled)
{
    ResultDlg dialog("7", 0, "");
    dialog.show();
    // Cancelled: nothing written, nothing said.
    m_prompts.AnswerFile("");
    Click(dialog.ExportButton());
    ASSERT_EQ(m_prompts.FileChoices().size(), 1u);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without an export folder the proposal falls back to the user's documents folder.
    EXPECT_EQ(m_prompts.FileChoices()[0].fileName, ToCString(QDir(documents).filePath(QStringLiteral("7.xlsx"))));
    EXPECT_EQ(dialog.GetExportPath(), "");
    EXPECT_TRUE(dialog.ExportButton().isEnabled());
    EXPECT_TRUE(m_prompts.Messages().empty());

    // Failed: one message, and the user may try again.
    m_prompts.AnswerFile(SheetPath("missing/7.xlsx"));
    // The folder "missing" was never created under the temporary one, so the file cannot be
    // written there.
    Click(dialog.ExportButton());
    EXPECT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(dialog.GetExportPath(), "");
    EXPECT_TRUE(dialog.ExportButton().isEnabled());
    m_prompts.AnswerFile(SheetPath("7.xlsx"));
    Click(dialog.ExportButton());
    EXPECT_EQ(dialog.GetExportPath(), SheetPath("7.xlsx"));
    EXPECT_FALSE(dialog.ExportButton().isEnabled());
}

TEST_F(PhaseScoreResultDlgTest, TheModuleKeepsTheFinalScoreWithTypedScoresAndTheSheet)
{
    // Gives the module the folder to propose, in place of the one the test above passed to the
    // dialog directly.
    m_service.SetExportFolderSource([this] { return ToCString(m_folder.path()); });
    m_prompts.AnswerFile(SheetPath("演示学员.xlsx"));
    // The module scores the rules once more before the sheet is made.
    double computed = -1.0;
    WhenNextModalOpens<ResultDlg>([&computed](ResultDlg& dialog) {
        // Read before anything is typed, so it holds the score as the module computed it and the
        // 2.25 can be told apart from it.
        computed = dialog.GetFinalScore();
        TypeIntoCell(dialog.Grid(), kHandScoredLoopRow, kScoreCol, QStringLiteral("2.25"));
        // Leaving by the quit button must keep the typed score too, both in the module's result
        // and in the file.
        Click(dialog.QuitButton());
    });
    EXPECT_TRUE(m_module.ShowFinalResult("演示学员", 1));
    EXPECT_DOUBLE_EQ(computed, ComputeFinalScore(Scoring().scorePhases));
    EXPECT_EQ(m_prompts.FileChoices().at(0).fileName, SheetPath("演示学员.xlsx"));
    EXPECT_DOUBLE_EQ(m_module.GetMonitorResult(), computed + 2.25);
    EXPECT_EQ(m_module.GetExcelFilePath(), SheetPath("演示学员.xlsx"));
    EXPECT_DOUBLE_EQ(std::stod(ReadBack(SheetPath("演示学员.xlsx").GetString()).cells.at("G20").value), computed + 2.25);
}

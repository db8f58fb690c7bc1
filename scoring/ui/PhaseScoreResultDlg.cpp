/*
 * Shows the score table in a grid, takes typed scores back into it and exports it to a
 * spreadsheet. The table holds the truth: the grid is filled from it cell by cell, and each edit
 * goes into the table before the affected cells are shown again. Exports also read the table, not
 * the grid. The path of the last good export and a stale flag together decide whether closing the
 * dialog writes the file once more.
 */
#include "scoring/ui/PhaseScoreResultDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/DC.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "scoring/ScoreSheetExport.h"
#include "scoring/ScoringState.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Twips are 1/1440 inch, so 880 is about 59 pixels at 96 dpi. These are starting widths, which
// Fill then widens to the contents.
constexpr int kColWidthTwips = 880;
constexpr int kPhaseColWidthTwips = 1500;
constexpr COLORREF kTitleColour = RGB(173, 216, 210);
const char* const kSheetFilter = "Excel文件 (*.xlsx)|*.xlsx|所有文件(*.*)|*.*|";

} // namespace

CPhaseScoreResultDlg::CPhaseScoreResultDlg(const CString& entrant, int exportAtOnce, const CString& defaultFolder,
                                           QWidget* parent)
    : CDialog(parent), m_table(Scoring().scorePhases, entrant), m_entrant(entrant), m_defaultFolder(defaultFolder),
      m_grid(new CDataGrid(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_export(new QPushButton(QStringLiteral("输出到EXCEL"), this)),
      m_quit(new QPushButton(QStringLiteral("退出"), this))
{
    setWindowTitle(QStringLiteral("评分结果"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addStretch();
    buttons->addWidget(m_quit);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 8);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    const DialogUnits units(font());
    resize(units.X(368), units.Y(403));

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_export, &QPushButton::clicked, this, [this] { Export(); });
    // The grid reads its answer through the pointer, so this must stay a direct connection; a
    // queued one would answer too late.
    connect(m_grid, &CDataGrid::beforeEdit, this,
            [this](int row, int col, bool* cancel) { *cancel = !m_table.CanEdit(row, col); });
    connect(m_grid, &CDataGrid::afterEdit, this, [this](int row, int col) { TakeScore(row, col); });
    Fill();
    WidenToShowGrid(*this, *m_grid);
    // This runs inside the constructor, so it has to come last, once the table, the grid and the
    // buttons are all set up.
    if (exportAtOnce)
        Export();
}

void CPhaseScoreResultDlg::Fill()
{
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetCols(CScoreResultTable::kCols);
    m_grid->SetRows(0);
    for (int col = 0; col < CScoreResultTable::kCols; ++col)
        m_grid->SetColWidth(col, col == 0 ? kPhaseColWidthTwips : kColWidthTwips);
    m_grid->SetMergeCells(true);
    for (int row = 0; row < m_table.GetRowCount(); ++row) {
        m_grid->AddItem("");
        for (int col = 0; col < CScoreResultTable::kCols; ++col)
            ShowCell(row, col);
        m_grid->SetMergeRow(row, m_table.IsMergeable(row));
        if (m_table.IsTitle(row)) {
            // Title formatting starts at column 1, because column 0 holds the phase and is merged
            // down the rows.
            m_grid->SetCellAlignment(row, 1, row, CScoreResultTable::kCols - 1, GridAlignment::LeftCenter);
            m_grid->SetCellBackColor(row, 1, row, CScoreResultTable::kCols - 1, kTitleColour);
        }
    }
    m_grid->SetMergeCol(0, true);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
    m_grid->WidenToContents(0, CScoreResultTable::kCols - 1);
    m_grid->FitRowsToContents();
}

void CPhaseScoreResultDlg::ShowCell(int row, int col)
{
    m_grid->SetTextMatrix(row, col, m_table.Cell(row, col).text);
}

void CPhaseScoreResultDlg::TakeScore(int row, int col)
{
    if (!m_table.CanEdit(row, col))
        return;
    const CString typed = m_grid->GetTextMatrix(row, col);
    std::optional<double> score;
    // Blank text leaves score empty, which clears the cell's score, whereas text that AcceptNumber
    // turns down also yields no value but must not reach the table. Hence the separate test inside
    // this branch. Trim works in place, so it is given a copy.
    if (!CString(typed).Trim().IsEmpty()) {
        score = AcceptNumber("得分", typed);
        if (!score) {
            // The grid already holds the refused text at this point, so the cell is rewritten from
            // the table.
            ShowCell(row, col);
            return;
        }
    }
    m_table.SetScore(row, col, score);
    // Set even when nothing has been exported yet; done ignores the flag as long as there is no
    // path.
    m_sheetStale = true;
    ShowCell(row, col);
    // The final score stands in the last row and changes with every typed score, so it is the one
    // other cell to show again.
    ShowCell(m_table.GetRowCount() - 1, CScoreResultTable::kScoreCol);
}

void CPhaseScoreResultDlg::Export()
{
    CFileChoice choice;
    choice.save = true;
    choice.title = "输出到EXCEL";
    choice.defaultExtension = "xlsx";
    choice.filter = kSheetFilter;
    const QString folder = m_defaultFolder.IsEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : ToQString(m_defaultFolder);
    choice.fileName = ToCString(QDir(folder).filePath(ToQString(ScoreSheetFileStem(m_entrant)) + ".xlsx"));
    const CString path = AfxChooseFile(choice);
    if (path.IsEmpty())
        return;
    if (!WriteSheet(path))
        return;
    // After one good export the button stays off; scores typed later reach the same file through
    // done.
    m_export->setEnabled(false);
}

bool CPhaseScoreResultDlg::WriteSheet(const CString& path)
{
    // An empty string means success; otherwise it is the reason shown to the user.
    const CString failure = ExportScoreSheet(m_table, path);
    if (!failure.IsEmpty()) {
        // Forgetting the path also means that done will not try this file again. The stale flag is
        // left as it was.
        m_exportPath.Empty();
        AfxMessageBox("输出到EXCEL失败！\n" + failure, MB_OK | MB_ICONWARNING);
        return false;
    }
    m_exportPath = path;
    m_sheetStale = false;
    return true;
}

// QDialog's accept and reject both end here, so leaving by either button updates a stale sheet. If
// that write fails, the user sees the message and the dialog still closes with the same result.
void CPhaseScoreResultDlg::done(int result)
{
    if (!m_exportPath.IsEmpty() && m_sheetStale)
        WriteSheet(m_exportPath);
    QDialog::done(result);
}

#pragma once

// "评分结果": the score sheet of the exercise in a grid (CScoreResultTable),
// in which the score column of the rules' rows takes typed scores, the
// final score following them, and "输出到EXCEL", which writes the sheet to a
// spreadsheet file the user names (at once, before the dialog shows, when
// the caller asks). A sheet written before scores were typed is written
// again, to the same file, when the dialog closes.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"
#include "scoring/ScoreResultTable.h"

class CDataGrid;
class QPushButton;

class CPhaseScoreResultDlg : public CDialog {
public:
    static constexpr int IDD = 10001;

    // The sheet of the scoring phases; defaultFolder is where the file
    // dialog starts (the user's documents when it is empty).
    CPhaseScoreResultDlg(const CString& entrant, int exportAtOnce, const CString& defaultFolder,
                         QWidget* parent = nullptr);

    // "输出到EXCEL": nothing when the file dialog is cancelled; a failed
    // export says why and leaves the button enabled.
    void Export();
    void done(int result) override;

    // The final score with the typed scores.
    double GetFinalScore() const { return m_table.GetFinalScore(); }
    // The sheet written last, empty when none was (or the last try failed).
    const CString& GetExportPath() const { return m_exportPath; }

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& ExportButton() const { return *m_export; }
    QPushButton& QuitButton() const { return *m_quit; }

private:
    void Fill();
    // The typed text of a score cell: a number or nothing; other text is
    // refused and the cell shows its score again.
    void TakeScore(int row, int col);
    void ShowCell(int row, int col);
    // Writes the sheet to the path: true, or false after a message.
    bool WriteSheet(const CString& path);

    CScoreResultTable m_table;
    CString m_entrant;
    CString m_defaultFolder;
    CString m_exportPath;
    // Typed scores since the sheet was last written.
    bool m_sheetStale = false;
    CDataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_export;
    QPushButton* m_quit;
};

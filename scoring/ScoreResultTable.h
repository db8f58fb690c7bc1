#pragma once

// The score sheet of an exercise as "评分结果" shows it and the spreadsheet
// export writes it: seven columns (the phase name, then the section's
// cells, the score last), phase by phase the sections of operation steps,
// control loops, accumulated quantities and safety requirements, each with
// a title and a header row, and last the entrant with the final score.
//
// Scores can be typed into the score column of every row but the titles,
// headers and the last row; the final score on the last row follows them.
// The table also keeps the cell ranges the spreadsheet merges.

#include "platform/afx/String.h"

#include <optional>
#include <vector>

struct ScorePhase;

struct ScoreCell {
    CString text;
    // A number shown with this many decimals; -1 for a text.
    int decimals = -1;
    double value = 0.0;

    bool IsNumber() const { return decimals >= 0; }
};

// A range the spreadsheet merges, in its terms: rows count from 1, columns
// are letters.
struct ScoreMerge {
    int firstRow = 0;
    int lastRow = 0;
    char firstCol = 'A';
    char lastCol = 'A';

    friend bool operator==(const ScoreMerge&, const ScoreMerge&) = default;
};

class CScoreResultTable {
public:
    static constexpr int kCols = 7;
    static constexpr int kScoreCol = 6;

    // The rows of the phases in order (operation steps come from the
    // phases' operation-rule lists, which only the first phase fills), then
    // the entrant's row; nothing at all without phases. The final score is
    // the weighted sum of every rule that is not scored by hand.
    CScoreResultTable(const std::vector<ScorePhase>& phases, const CString& entrant);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const ScoreCell& Cell(int row, int col) const;
    // Rows whose equal neighbouring cells show as one.
    bool IsMergeable(int row) const;
    // Title, header and the final score's rows: no cell of them is edited.
    bool IsProtected(int row) const;
    // The section titles, shown shaded.
    bool IsTitle(int row) const;
    const std::vector<ScoreMerge>& GetMerges() const { return m_merges; }

    // The final score with every score typed since.
    double GetFinalScore() const { return m_finalScore; }
    // Only the score column of a row that is not protected.
    bool CanEdit(int row, int col) const;
    // A typed score (none: the cell empties); the final score moves by the
    // difference to the cell's previous number (0 for an empty cell).
    // False, and nothing changes, where CanEdit says no.
    bool SetScore(int row, int col, std::optional<double> score);
    // Whether a score was typed since the table was built.
    bool HasTypedScores() const { return m_typed; }

private:
    enum class RowKind { Title, Header, Entry, Total };
    struct Row {
        RowKind kind;
        bool mergeable;
        std::vector<ScoreCell> cells;
    };

    void AddPhase(const ScorePhase& phase);
    void AddOperationSection(const ScorePhase& phase);
    void AddControlLoopSection(const ScorePhase& phase);
    void AddAccumulationSection(const ScorePhase& phase);
    void AddSafetySection(const ScorePhase& phase);
    void AddTotalRow(const CString& entrant);
    // A row of the phase name and the six cells of columns B to G; its
    // spreadsheet row number.
    int AddRow(const CString& phaseName, RowKind kind, bool mergeable, std::vector<ScoreCell> cells);
    // A title row ("开车过程" in all six) merged across B to G.
    void AddTitle(const CString& phaseName, const char* title);
    void Merge(int row, char firstCol, char lastCol);

    std::vector<Row> m_rows;
    std::vector<ScoreMerge> m_merges;
    double m_finalScore = 0.0;
    bool m_typed = false;
};

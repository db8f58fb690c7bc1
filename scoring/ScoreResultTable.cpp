/*
 * Builds a score sheet from the phases and keeps its final score in step with scores typed later.
 * The constructor computes the final score first, then adds the sections of each phase and the
 * total row, all through AddRow, with merges recorded separately in m_merges. Two row numberings
 * meet here: Cell, the Is queries and SetScore count from 0, while AddRow returns and Merge takes
 * spreadsheet rows counted from 1. SetScore relies on the total row being the last.
 */
#include "scoring/ScoreResultTable.h"

#include "scoring/EditedAfterRun.h"
#include "scoring/FinalScore.h"
#include "scoring/OperationRule.h"
#include "scoring/ScorePhase.h"

namespace {

// Scores show three decimals, the final score and the parts two.
constexpr int kScoreDecimals = 3;
constexpr int kPartDecimals = 2;

ScoreCell Text(const CString& text)
{
    return {text, -1, 0.0};
}

ScoreCell Number(double value, int decimals)
{
    CString text;
    text.Format("%.*f", decimals, value);
    // The value stays unrounded beside its text: with three decimals 2.0006 shows as 2.001, but
    // SetScore later subtracts 2.0006.
    return {text, decimals, value};
}

// The same cell in the four middle columns (C to F).
std::vector<ScoreCell> Spread(const ScoreCell& first, const ScoreCell& middle, const ScoreCell& score)
{
    return {first, middle, middle, middle, middle, score};
}

std::vector<ScoreCell> Texts(std::initializer_list<const char*> texts)
{
    std::vector<ScoreCell> cells;
    for (const char* text : texts)
        cells.push_back(Text(text));
    return cells;
}

// The remark on a rule changed after its run in a way the stored run cannot
// answer, after what the row shows there.
ScoreCell Remarked(const ScoreCell& shown, bool unanswered)
{
    if (!unanswered)
        return shown;
    // The result is a text cell even when a number was shown: a total of 12.5 becomes the text
    // 12.50 with the remark in brackets.
    return Text(shown.text.IsEmpty() ? CString(kUnansweredRemark) : shown.text + "（" + kUnansweredRemark + "）");
}

} // namespace

CScoreResultTable::CScoreResultTable(const std::vector<ScorePhase>& phases, const CString& entrant)
{
    if (phases.empty())
        return;
    m_finalScore = ComputeFinalScore(phases);
    for (const ScorePhase& phase : phases)
        AddPhase(phase);
    AddTotalRow(entrant);
}

const ScoreCell& CScoreResultTable::Cell(int row, int col) const
{
    // An index out of range throws; a negative one turns into a huge unsigned value and throws
    // too.
    return m_rows.at(static_cast<std::size_t>(row)).cells.at(static_cast<std::size_t>(col));
}

bool CScoreResultTable::IsMergeable(int row) const
{
    return m_rows.at(static_cast<std::size_t>(row)).mergeable;
}

bool CScoreResultTable::IsProtected(int row) const
{
    return m_rows.at(static_cast<std::size_t>(row)).kind != RowKind::Entry;
}

bool CScoreResultTable::IsTitle(int row) const
{
    return m_rows.at(static_cast<std::size_t>(row)).kind == RowKind::Title;
}

bool CScoreResultTable::CanEdit(int row, int col) const
{
    // The row range is tested first, since IsProtected throws for a row that does not exist.
    return row >= 0 && row < GetRowCount() && col == kScoreCol && !IsProtected(row);
}

bool CScoreResultTable::SetScore(int row, int col, std::optional<double> score)
{
    if (!CanEdit(row, col))
        return false;
    ScoreCell& cell = m_rows[static_cast<std::size_t>(row)].cells[kScoreCol];
    const double previous = cell.IsNumber() ? cell.value : 0.0;
    // Retyping a 5 as 7.5 moves a final score of 80 to 82.5. Emptying the 5 instead moves 80 to
    // 75, and the empty cell then counts as 0.
    m_finalScore += score.value_or(0.0) - previous;
    cell = score ? Number(*score, kScoreDecimals) : Text("");
    m_rows.back().cells[kScoreCol] = Number(m_finalScore, kPartDecimals);
    m_typed = true;
    return true;
}

int CScoreResultTable::AddRow(const CString& phaseName, RowKind kind, bool mergeable, std::vector<ScoreCell> cells)
{
    cells.insert(cells.begin(), Text(phaseName));
    m_rows.push_back({kind, mergeable, std::move(cells)});
    // The count after the push is the new row's number counted from 1, ready for Merge.
    return GetRowCount();
}

void CScoreResultTable::Merge(int row, char firstCol, char lastCol)
{
    m_merges.push_back({row, row, firstCol, lastCol});
}

void CScoreResultTable::AddTitle(const CString& phaseName, const char* title)
{
    // All six cells repeat the title, so that the mergeable row shows it as one.
    const int row = AddRow(phaseName, RowKind::Title, true, Texts({title, title, title, title, title, title}));
    Merge(row, 'B', 'G');
}

void CScoreResultTable::AddPhase(const ScorePhase& phase)
{
    // The number the next row will get. With 4 rows present and 5 added, column A merges from 5 to
    // 9; a phase without rules adds neither row nor merge.
    const int firstRow = GetRowCount() + 1;
    AddOperationSection(phase);
    AddControlLoopSection(phase);
    AddAccumulationSection(phase);
    AddSafetySection(phase);
    if (GetRowCount() >= firstRow)
        m_merges.push_back({firstRow, GetRowCount(), 'A', 'A'});
}

void CScoreResultTable::AddOperationSection(const ScorePhase& phase)
{
    if (phase.operationRules.empty())
        return;
    AddTitle(phase.name, "开车过程");
    AddRow(phase.name, RowKind::Header, false, Texts({"操作", "顺序要求", "工艺条件", "操作动作", "操作要求", "得分"}));
    // Steps are numbered from 1 in each phase. Their scores take operationWeight, where the other
    // sections take ruleWeight.
    int step = 0;
    for (const COperationRule* rule : phase.operationRules) {
        AddRow(phase.name, RowKind::Entry, false,
               {Number(++step, 0), Text(rule->GetOrderStateText()), Text(rule->GetConditionStateText()),
                Text(rule->GetActionStateText()), Text(rule->GetRequirementStateText()),
                Number(phase.operationWeight * rule->totalScore, kScoreDecimals)});
    }
}

void CScoreResultTable::AddControlLoopSection(const ScorePhase& phase)
{
    if (phase.qualityRules.empty())
        return;
    AddTitle(phase.name, "控制回路");
    AddRow(phase.name, RowKind::Header, false, Texts({"被控变量", "达到稳态", "调节时间", "误差性能", "", "得分"}));
    const double weight = phase.ruleWeight;
    for (const auto& rule : phase.qualityRules) {
        // A rule scored by hand shows its unweighted measurements and an empty score cell, which
        // can be typed into because the row is an Entry.
        if (rule->manualOnly != 0) {
            AddRow(phase.name, RowKind::Entry, false,
                   {Text(rule->tagName), Text(rule->steady ? "是" : "否"), Number(rule->settlingTime, 0),
                    Number(rule->deviationArea, kPartDecimals), Remarked(Text(""), rule->unanswered), Text("")});
            continue;
        }
        AddRow(phase.name, RowKind::Entry, false,
               {Text(rule->tagName), Number(weight * rule->staticResult, kPartDecimals),
                Number(weight * rule->settlingResult, kPartDecimals), Number(weight * rule->dynamicResult, kPartDecimals),
                Remarked(Text(""), rule->unanswered), Number(weight * rule->totalScore, kScoreDecimals)});
    }
}

void CScoreResultTable::AddAccumulationSection(const ScorePhase& phase)
{
    if (phase.accumulativeRules.empty())
        return;
    AddTitle(phase.name, "累积量");
    // Spread puts equal cells into C to F, the same range that is merged here and for the entries
    // below.
    Merge(AddRow(phase.name, RowKind::Header, true, Spread(Text("变量"), Text("累积量"), Text("得分"))), 'C', 'F');
    for (const auto& rule : phase.accumulativeRules) {
        // A rule that only sums gets an empty cell rather than 0; CanEdit still allows a score
        // there.
        const ScoreCell score = rule->mode == CAccumulativeRule::kSumOnly
                                    ? Text("")
                                    : Number(phase.ruleWeight * rule->score, kScoreDecimals);
        Merge(AddRow(phase.name, RowKind::Entry, true, Spread(Text(rule->tagName), Remarked(Number(rule->total, kPartDecimals), rule->unanswered), score)),
              'C', 'F');
    }
}

void CScoreResultTable::AddSafetySection(const ScorePhase& phase)
{
    if (phase.safetyRules.empty())
        return;
    AddTitle(phase.name, "稳定与安全要求");
    Merge(AddRow(phase.name, RowKind::Header, true, Spread(Text("变量"), Text("是否超限"), Text("得分"))), 'C', 'F');
    for (const auto& rule : phase.safetyRules) {
        const ScoreCell score = rule->manualOnly != 0 ? Text("") : Number(phase.ruleWeight * rule->score, kScoreDecimals);
        // A withinLimits of 0 shows as "是": some band applied.
        Merge(AddRow(phase.name, RowKind::Entry, true, Spread(Text(rule->tagName), Remarked(Text(rule->withinLimits ? "无" : "是"), rule->unanswered), score)),
              'C', 'F');
    }
}

void CScoreResultTable::AddTotalRow(const CString& entrant)
{
    const CString shown = entrant.IsEmpty() ? CString(".") : entrant;
    // Columns B to E repeat the entrant for the merge, F holds the label, and G, the score column,
    // holds the number that SetScore rewrites.
    const int row = AddRow("参赛队编号", RowKind::Total, true,
                           {Text(shown), Text(shown), Text(shown), Text(shown), Text("最终得分"),
                            Number(m_finalScore, kPartDecimals)});
    Merge(row, 'B', 'E');
}

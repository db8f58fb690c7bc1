/*
 * Shows one operation step as a single grid row and writes the edits back to the caller's rule.
 * Scores and policy live in the cells until accept reads them, whereas the three lists live in the
 * rule and their cells only display them. A cell's button leads through EditList to the matching
 * editor, after which the list is shown again and the columns are fitted.
 */
#include "scoring/ui/OpeartionRuleSetDlg.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/QtText.h"
#include "scoring/OperationRule.h"
#include "scoring/OperationTexts.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ui/ActionConfigDlg.h"
#include "scoring/ui/ConditionConfigDlg.h"
#include "scoring/ui/RuleDialogFields.h"
#include "scoring/ui/TargetConfigDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <numeric>

namespace {

// The row height of the grid: 400 twips.
constexpr int kRowHeightPixels = 27;

// Adds up the score of each item; an empty list gives 0.
template <typename Item>
double SumOfScores(const std::vector<Item>& items)
{
    return std::accumulate(items.begin(), items.end(), 0.0, [](double sum, const Item& item) { return sum + item.score; });
}

} // namespace

COpeartionRuleSetDlg::COpeartionRuleSetDlg(COperationRule& rule, QWidget* parent)
    : CDialog(parent), m_rule(rule), m_grid(new CDataGrid(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("操作步骤设置"));
    // The order must match the column constants of the header: the serial number is column 0 and
    // the policy column 8.
    SetUpRuleGrid(*m_grid, {{"序号", 1000}, {"分数", 1000}, {"工艺条件", 1200}, {"分数", 1000}, {"操作", 1200},
                            {"分数", 1000}, {"操作要求", 1200}, {"分数", 1000}, {"策略", 1000}});
    for (const int col : {kConditionsCol, kActionsCol, kRequirementsCol})
        m_grid->SetColComboList(col, "...");
    m_grid->SetColComboList(kPolicyCol, kPolicyList);
    // Row 0 is the heading and row 1 the step.
    m_grid->SetRows(2);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeightPixels);
    connect(m_grid, &CDataGrid::cellButtonClicked, this, [this](int, int col) { EditList(col); });
    // The list cells show the lists; what is typed there does not stay.
    connect(m_grid, &CDataGrid::afterEdit, this, [this](int, int col) {
        // ShowList ignores the score and policy columns, so what is typed there stays, while text
        // typed over a list is replaced by the rule's.
        ShowList(col);
        FitColumns();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    AddPolicyNoteAndOkCancel(*layout, *this, *m_ok, *m_cancel);
    resize(820, 170);
    // The cells must be filled before the columns are fitted, because the widths follow the texts.
    Fill();
    m_grid->SetExtendLastCol(true);
    FitColumns();
}

void COpeartionRuleSetDlg::FitColumns()
{
    m_grid->WidenToContents(0, kPolicyCol);
    // False means that the dialog could not be made wide enough for the whole grid, so room for a
    // horizontal scroll bar is added to the fixed height.
    const bool shown = WidenToShowGrid(*this, *m_grid);
    // The row stays in sight above a scroll bar.
    const int scrollBar = shown ? 0 : m_grid->horizontalScrollBar()->sizeHint().height();
    m_grid->setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() + kRowHeightPixels + scrollBar + 4);
}

void COpeartionRuleSetDlg::Fill()
{
    m_grid->SetTextMatrix(1, 0, "0");
    m_grid->SetTextMatrix(1, kOrderScoreCol, Fixed2(m_rule.orderScore));
    m_grid->SetTextMatrix(1, kConditionScoreCol, Fixed2(m_rule.conditionScore));
    m_grid->SetTextMatrix(1, kActionScoreCol, Fixed2(m_rule.actionScore));
    m_grid->SetTextMatrix(1, kRequirementScoreCol, Fixed2(m_rule.requirementScore));
    m_grid->SetTextMatrix(1, kPolicyCol, PolicyText(m_rule.policy));
    for (const int col : {kConditionsCol, kActionsCol, kRequirementsCol})
        ShowList(col);
}

void COpeartionRuleSetDlg::ShowList(int col)
{
    switch (col) {
    case kConditionsCol: m_grid->SetTextMatrix(1, col, ConditionListText(m_rule.conditions)); break;
    case kActionsCol: m_grid->SetTextMatrix(1, col, ActionListText(m_rule.actions)); break;
    // Requirements are shown with the same text function as conditions, though they have an editor
    // of their own.
    case kRequirementsCol: m_grid->SetTextMatrix(1, col, ConditionListText(m_rule.requirements)); break;
    default: break;
    }
}

// Opens the editor for a list column. Cancelling it returns at once, leaving both the rule and the
// cells as they were.
void COpeartionRuleSetDlg::EditList(int col)
{
    switch (col) {
    case kConditionsCol: {
        CConditionConfigDlg editor(m_rule.conditions, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        // New conditions leave the condition score cell alone; only actions and requirements
        // replace theirs with a sum.
        m_rule.conditions = editor.GetItems();
        break;
    }
    case kActionsCol: {
        CActionConfigDlg editor(m_rule.actions, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        m_rule.actions = editor.GetItems();
        // The sum goes into the cell, not into the rule: actions scored 2 and 3.5 show 5.5, which
        // the user may still overwrite before accept reads it. The next accepted edit of the
        // actions puts the sum back.
        m_grid->SetTextMatrix(1, kActionScoreCol, Fixed2(SumOfScores(m_rule.actions)));
        break;
    }
    case kRequirementsCol: {
        CTargetConfigDlg editor(m_rule.requirements, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        m_rule.requirements = editor.GetItems();
        m_grid->SetTextMatrix(1, kRequirementScoreCol, Fixed2(SumOfScores(m_rule.requirements)));
        break;
    }
    // The other columns have no editor, so there is nothing to show again.
    default: return;
    }
    ShowList(col);
    FitColumns();
}

// All four scores are parsed before any is stored. A refused one returns early, which keeps the
// dialog open and the rule's scores and policy unchanged.
void COpeartionRuleSetDlg::accept()
{
    const auto score = [this](const char* field, int col) {
        // An empty cell counts as 0.0; no value comes back when the text is refused.
        return AcceptNumberOrEmpty(field, m_grid->GetTextMatrix(1, col), 0.0);
    };
    const std::optional<double> order = score("顺序分数", kOrderScoreCol);
    if (!order)
        return;
    const std::optional<double> condition = score("工艺条件分数", kConditionScoreCol);
    if (!condition)
        return;
    const std::optional<double> action = score("操作分数", kActionScoreCol);
    if (!action)
        return;
    const std::optional<double> requirement = score("操作要求分数", kRequirementScoreCol);
    if (!requirement)
        return;
    m_rule.orderScore = *order;
    m_rule.conditionScore = *condition;
    m_rule.actionScore = *action;
    m_rule.requirementScore = *requirement;
    // The cell holds the policy's text, which is turned back into the value Fill started from or
    // the one chosen since.
    m_rule.policy = PolicyOf(m_grid->GetTextMatrix(1, kPolicyCol));
    QDialog::accept();
}

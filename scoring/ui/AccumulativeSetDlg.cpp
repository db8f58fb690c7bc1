/*
 * Edits one accumulation rule through a grid of scoring intervals and fields for the start
 * condition, mode, direction and limits. The constructor builds the controls and then calls Fill,
 * which copies the rule into them; accept goes the opposite way. It first checks the variables and
 * numbers and gathers the rows in a local list, then writes the rule in one run, so refused input
 * leaves the rule as it was. Relations, mode and direction are stored as numbers but shown as list
 * entries, so Fill and accept must convert them in matching ways.
 */
#include "scoring/ui/AccumulativeSetDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/AccumulativeRule.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ui/RuleConditionBox.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* kIntervalRelationList = "大于|大于等于|小于|小于等于|无";
// The number stored for "无": its place in the list above, counted from 1.
constexpr int kNoRelation = 5;

CString IntervalRelationText(int relation)
{
    // Relations are stored from 1, so 1 picks entry 0. A number outside the table, such as 0,
    // gives an empty text instead of reading past the array.
    if (relation < 1 || relation > static_cast<int>(kIntervalRelations.size()))
        return {};
    return kIntervalRelations[static_cast<std::size_t>(relation - 1)];
}

// A cell outside the list reads as "无".
int IntervalRelationOf(const CString& text)
{
    // The match is exact, so the choices in kIntervalRelationList have to be spelled like the
    // table's entries; one that differs would be saved as kNoRelation.
    for (std::size_t i = 0; i < kIntervalRelations.size(); ++i) {
        if (text == kIntervalRelations[i])
            return static_cast<int>(i) + 1;
    }
    return kNoRelation;
}

} // namespace

CAccumulativeSetDlg::CAccumulativeSetDlg(CAccumulativeRule& rule, QWidget* parent)
    : CRuleRowsDlg(rule.tagName,
                   {{"序号", 500}, {"变量", 1600}, {"关系", 1000}, {"数值", 900}, {"关系", 1000}, {"数值", 900},
                    {"分数", 800}, {"策略", 1300}},
                   parent),
      m_rule(rule), m_condition(new CRuleConditionBox("累积量开始计算条件", this)), m_mode(new QComboBox(this)),
      m_direction(new QComboBox(this)), m_max(new CNumberEdit(this)), m_min(new CNumberEdit(this))
{
    setWindowTitle(QStringLiteral("累积量设置"));
    Grid().SetColComboList(kRelation1Col, kIntervalRelationList);
    Grid().SetColComboList(kRelation2Col, kIntervalRelationList);
    Grid().SetColComboList(kPolicyCol, kPolicyList);
    m_mode->addItems({QStringLiteral("只计算累积量"), QStringLiteral("按区间自动评分"), QStringLiteral("自定义公式评分")});
    m_direction->addItems({QStringLiteral("正向累积"), QStringLiteral("负向累积")});
    auto* scoring = new QGridLayout;
    scoring->addWidget(new QLabel(QStringLiteral("评分方式"), this), 0, 0);
    scoring->addWidget(m_mode, 0, 1);
    scoring->addWidget(new QLabel(QStringLiteral("累积方向"), this), 1, 0);
    scoring->addWidget(m_direction, 1, 1);
    scoring->addWidget(new QLabel(QStringLiteral("最大值"), this), 2, 0);
    scoring->addWidget(m_max, 2, 1);
    scoring->addWidget(new QLabel(QStringLiteral("最小值"), this), 3, 0);
    scoring->addWidget(m_min, 3, 1);
    auto* fields = new QHBoxLayout;
    fields->addWidget(m_condition, 1);
    fields->addLayout(scoring, 1);
    LayOut(fields, QString::fromUtf8(kPolicyNote));
    // Runs last because the first item added to an empty QComboBox becomes its current one; a
    // selection made before addItems would be lost.
    Fill();
}

void CAccumulativeSetDlg::Fill()
{
    CDataGrid& grid = Grid();
    for (const AccumulationInterval& interval : m_rule.intervals) {
        const int row = AppendNumberedRow(grid);
        grid.SetTextMatrix(row, kTagCol, m_rule.tagName);
        grid.SetTextMatrix(row, kRelation1Col, IntervalRelationText(interval.relation1));
        grid.SetTextMatrix(row, kValue1Col, Fixed2(interval.value1));
        grid.SetTextMatrix(row, kRelation2Col, IntervalRelationText(interval.relation2));
        grid.SetTextMatrix(row, kValue2Col, Fixed2(interval.value2));
        grid.SetTextMatrix(row, kScoreCol, Fixed2(interval.score));
        grid.SetTextMatrix(row, kPolicyCol, PolicyText(interval.policy));
    }
    // Modes 1 to 3 map to list indexes 0 to 2. Another value, say 7, leaves the list blank, and
    // accept then stores 1 unless a mode is picked.
    m_mode->setCurrentIndex(m_rule.mode >= 1 && m_rule.mode <= 3 ? m_rule.mode - 1 : -1);
    // Just 0 selects the second entry; other numbers show as the first, and accept stores that one
    // as 1.
    m_direction->setCurrentIndex(m_rule.direction == 0 ? 1 : 0);
    m_max->setText(QString::number(m_rule.maxValue, 'g', 15));
    m_min->setText(QString::number(m_rule.minValue, 'g', 15));
    m_condition->Load(m_rule.conditionTag, m_rule.conditionRelation, m_rule.conditionValue);
}

void CAccumulativeSetDlg::OnAddRow()
{
    CRuleRowsDlg::OnAddRow();
    // Relies on the base class having put the new row at the end of the grid.
    const int row = Grid().GetRows() - 1;
    Grid().SetTextMatrix(row, kRelation1Col, IntervalRelationText(kNoRelation));
    Grid().SetTextMatrix(row, kRelation2Col, IntervalRelationText(kNoRelation));
}

void CAccumulativeSetDlg::accept()
{
    if (!EveryRowHasAVariable())
        return;
    const std::optional<double> maxValue = AcceptNumber("最大值", ToCString(m_max->text()));
    // This tests for a missing result, not for zero; a limit of 0 is left to the comparison below.
    if (!maxValue)
        return;
    const std::optional<double> minValue = AcceptNumber("最小值", ToCString(m_min->text()));
    if (!minValue)
        return;
    // Limits of 10 and 50 pass; 0 and 100 are refused for the zero, 50 and 10 for their order. A
    // negative minimum is allowed, as in -5 and 10.
    if (*minValue == *maxValue || *minValue == 0.0 || *maxValue == 0.0 || *minValue > *maxValue) {
        AfxMessageBox("最大最小值不能相等,不能为零且不能最大值小于最小值！");
        return;
    }
    const std::optional<double> conditionValue = m_condition->Value();
    if (!conditionValue)
        return;
    const CDataGrid& grid = Grid();
    // Rows are gathered here and not in the rule, since a later row may still be refused.
    std::vector<AccumulationInterval> intervals;
    for (int row = 1; row < grid.GetRows(); ++row) {
        AccumulationInterval interval;
        const std::optional<double> value1 = AcceptNumberOrEmpty("数值", grid.GetTextMatrix(row, kValue1Col), 0.0);
        if (!value1)
            return;
        const std::optional<double> value2 = AcceptNumberOrEmpty("数值", grid.GetTextMatrix(row, kValue2Col), 0.0);
        if (!value2)
            return;
        const std::optional<double> score = AcceptNumberOrEmpty("分数", grid.GetTextMatrix(row, kScoreCol), 0.0);
        if (!score)
            return;
        interval.relation1 = IntervalRelationOf(grid.GetTextMatrix(row, kRelation1Col));
        interval.value1 = *value1;
        interval.relation2 = IntervalRelationOf(grid.GetTextMatrix(row, kRelation2Col));
        interval.value2 = *value2;
        interval.score = *score;
        interval.policy = PolicyOf(grid.GetTextMatrix(row, kPolicyCol));
        intervals.push_back(interval);
    }

    // No check follows from here on, so the rule changes as a whole.
    m_rule.conditionValue = *conditionValue;
    m_rule.conditionTag = m_condition->Tag();
    m_rule.conditionTagIndex = TagIndexOf(m_rule.conditionTag);
    m_rule.conditionRelation = m_condition->Relation();
    m_rule.maxValue = *maxValue;
    m_rule.minValue = *minValue;
    m_rule.mode = m_mode->currentIndex() < 0 ? 1 : m_mode->currentIndex() + 1;
    m_rule.direction = m_direction->currentIndex() == 1 ? 0 : 1;
    // The rule has a single variable although each row has a cell for it: the last row's is taken,
    // and Fill later shows it in every row. The index is looked up from the new name, so the name
    // has to be set first.
    m_rule.tagName = LastRowsVariable();
    m_rule.tagIndex = TagIndexOf(m_rule.tagName);
    m_rule.intervals = std::move(intervals);
    QDialog::accept();
}

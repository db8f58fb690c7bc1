/*
 * Lets the user edit one control-loop rule: a grid with a single data row holds the steady-state
 * settings, and a condition box with four number edits holds the dynamic part. The constructor
 * builds the widgets and then has Fill() copy the rule into them. On OK, accept() reads the
 * widgets back in two stages: it checks them one after another into locals, then writes the locals
 * to the rule. A refused field or a cancelled dialog therefore leaves m_rule as it was.
 */
#include "scoring/ui/QuaRuleSettingDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/QualityRule.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ui/RuleConditionBox.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Fixed2Text(double value)
{
    return QString::asprintf("%.2f", value);
}

} // namespace

CQuaRuleSettingDlg::CQuaRuleSettingDlg(CQualityRule& rule, QWidget* parent)
    : CDialog(parent), m_rule(rule), m_grid(new CDataGrid(this)),
      m_condition(new CRuleConditionBox("调节时间开始计算条件", this)), m_maxSettlingTime(new CNumberEdit(this)),
      m_maxDeviation(new CNumberEdit(this)), m_settlingScore(new CNumberEdit(this)), m_dynamicScore(new CNumberEdit(this)),
      m_manualOnly(new QCheckBox(QStringLiteral("只计算是否稳态、偏差面积、调节时间，由人工评分"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("控制回路设置"));
    // The order must match the column constants of the class, which index from 0: "分数" is the
    // seventh entry, so kScoreCol is 6.
    SetUpRuleGrid(*m_grid, {{"序号", 500}, {"变量", 1800}, {"设定值", 900}, {"上限", 900}, {"下限", 900},
                            {"最小保持时间", 1300}, {"分数", 800}, {"策略", 1300}});
    m_grid->SetColComboList(kTagCol, "...");
    m_grid->SetColComboList(kPolicyCol, kPolicyList);
    // SetUpRuleGrid leaves the header row alone; this adds row 1, the one Fill() and accept() work
    // on.
    m_grid->SetRows(2);
    // Room for the header and one row plus 4 pixels; being fixed, the grid takes no spare height
    // from the layout.
    m_grid->setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() + m_grid->rowHeight(0) + 4);
    connect(m_grid, &CDataGrid::cellButtonClicked, this, [this](int row, int col) {
        if (col != kTagCol)
            return;
        // Empty when the user picked nothing or no agent is set; the cell then keeps its present
        // variable.
        const CString picked = PickTag();
        if (!picked.IsEmpty())
            m_grid->SetTextMatrix(row, kTagCol, picked);
    });

    auto* dynamicPart = new QGroupBox(QStringLiteral("动态部分"), this);
    auto* dynamicFields = new QFormLayout;
    auto* seconds = new QHBoxLayout;
    seconds->addWidget(m_maxSettlingTime);
    seconds->addWidget(new QLabel(QStringLiteral("秒"), this));
    dynamicFields->addRow(QStringLiteral("最大调节时间"), seconds);
    dynamicFields->addRow(QStringLiteral("允许的最大偏差"), m_maxDeviation);
    dynamicFields->addRow(QStringLiteral("调节时间分数"), m_settlingScore);
    dynamicFields->addRow(QStringLiteral("动态偏差分数"), m_dynamicScore);
    auto* dynamicLayout = new QHBoxLayout(dynamicPart);
    dynamicLayout->addWidget(m_condition, 1);
    dynamicLayout->addLayout(dynamicFields, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(dynamicPart);
    layout->addWidget(m_manualOnly);
    AddPolicyNoteAndOkCancel(*layout, *this, *m_ok, *m_cancel);
    resize(720, 380);
    // Needs row 1 and the edits, so it comes after they are created.
    Fill();
    m_grid->SetExtendLastCol(true);
}

// Grid numbers are cut to two decimals, while the edits below get up to 15 significant digits,
// enough to show 0.1 as 0.1 without binary rounding noise.
void CQuaRuleSettingDlg::Fill()
{
    m_grid->SetTextMatrix(1, 0, "0");
    m_grid->SetTextMatrix(1, kTagCol, m_rule.tagName);
    m_grid->SetTextMatrix(1, kSetpointCol, ToCString(Fixed2Text(m_rule.setpoint)));
    m_grid->SetTextMatrix(1, kUpperCol, ToCString(Fixed2Text(m_rule.upperLimit)));
    m_grid->SetTextMatrix(1, kLowerCol, ToCString(Fixed2Text(m_rule.lowerLimit)));
    m_grid->SetTextMatrix(1, kHoldCol, ToCString(QString::number(m_rule.holdSamples)));
    m_grid->SetTextMatrix(1, kScoreCol, ToCString(Fixed2Text(m_rule.steadyScore)));
    m_grid->SetTextMatrix(1, kPolicyCol, PolicyText(m_rule.policy));
    m_manualOnly->setChecked(m_rule.manualOnly != 0);
    m_condition->Load(m_rule.conditionTag, m_rule.conditionRelation, m_rule.conditionValue);
    // The cast gives text without a fraction, the form AcceptWholeNumber demands when accept()
    // reads it back.
    m_maxSettlingTime->setText(QString::number(static_cast<long long>(m_rule.maxSettlingTime)));
    m_maxDeviation->setText(QString::number(m_rule.maxDeviation, 'g', 15));
    m_settlingScore->setText(QString::number(m_rule.settlingScore, 'g', 15));
    m_dynamicScore->setText(QString::number(m_rule.dynamicScore, 'g', 15));
}

// The helpers show their own message when they refuse a text, so a plain return is enough here: it
// keeps the dialog open with the user's input intact.
void CQuaRuleSettingDlg::accept()
{
    const CString tag = m_grid->GetTextMatrix(1, kTagCol);
    if (tag.IsEmpty()) {
        AfxMessageBox("请选择变量！");
        return;
    }
    const std::optional<double> setpoint = AcceptNumber("设定值", m_grid->GetTextMatrix(1, kSetpointCol));
    if (!setpoint)
        return;
    const std::optional<double> upper = AcceptNumber("上限", m_grid->GetTextMatrix(1, kUpperCol));
    if (!upper)
        return;
    const std::optional<double> lower = AcceptNumber("下限", m_grid->GetTextMatrix(1, kLowerCol));
    if (!lower)
        return;
    // Both bounds are exclusive. With limits 40 and 60 a setpoint of 50 passes, while 40 or 60
    // itself is refused.
    if (*setpoint >= *upper || *setpoint <= *lower || *upper == *lower) {
        AfxMessageBox("设定值要在上下限之间！");
        return;
    }
    // The minimum is 1, so a hold of 0 is refused.
    const std::optional<int> hold = AcceptWholeNumber("最小保持时间", m_grid->GetTextMatrix(1, kHoldCol), 1);
    if (!hold)
        return;
    const std::optional<double> score = AcceptNumber("分数", m_grid->GetTextMatrix(1, kScoreCol));
    if (!score)
        return;
    // Checked whether or not a condition variable has been picked.
    const std::optional<double> conditionValue = m_condition->Value();
    if (!conditionValue)
        return;
    // Here 0 is allowed; -1 and 2.5 are refused.
    const std::optional<int> maxSettlingTime =
        AcceptWholeNumber("最大调节时间", ToCString(m_maxSettlingTime->text()), 0);
    if (!maxSettlingTime)
        return;
    const std::optional<double> maxDeviation = AcceptNumber("允许的最大偏差", ToCString(m_maxDeviation->text()));
    if (!maxDeviation)
        return;
    const std::optional<double> settlingScore = AcceptNumber("调节时间分数", ToCString(m_settlingScore->text()));
    if (!settlingScore)
        return;
    const std::optional<double> dynamicScore = AcceptNumber("动态偏差分数", ToCString(m_dynamicScore->text()));
    if (!dynamicScore)
        return;

    // No check follows from here on, so the rule is changed as a whole. A new check belongs above
    // this point, or a refusal would leave the rule half written.
    m_rule.tagName = tag;
    // Looked up again from the caption so that name and index stay a pair; it is -1 without an
    // agent.
    m_rule.tagIndex = TagIndexOf(tag);
    m_rule.setpoint = *setpoint;
    m_rule.upperLimit = *upper;
    m_rule.lowerLimit = *lower;
    m_rule.holdSamples = *hold;
    m_rule.steadyScore = *score;
    // Turns the cell's words back into the policy value, the reverse of PolicyText() in Fill().
    m_rule.policy = PolicyOf(m_grid->GetTextMatrix(1, kPolicyCol));
    m_rule.manualOnly = m_manualOnly->isChecked() ? 1 : 0;
    m_rule.conditionValue = *conditionValue;
    m_rule.conditionTag = m_condition->Tag();
    // Reads the tag assigned on the line before, so the two must stay in this order.
    m_rule.conditionTagIndex = TagIndexOf(m_rule.conditionTag);
    // This is -1 when no relation is selected, and it is stored like that.
    m_rule.conditionRelation = m_condition->Relation();
    m_rule.dynamicScore = *dynamicScore;
    m_rule.settlingScore = *settlingScore;
    m_rule.maxDeviation = *maxDeviation;
    m_rule.maxSettlingTime = *maxSettlingTime;
    // The qualified call runs the base version, which closes the dialog; an unqualified one would
    // call this method again.
    QDialog::accept();
}

/*
 * Lets the user edit one safety rule: four limits, a normal score and a condition above a grid
 * with one row per band. The base class supplies the grid, its buttons and the shared variable.
 * The constructor adds the fields, places them with LayOut() and calls Fill() to load the rule.
 * accept() checks the fields and then the rows, gathers the bands in a local vector, and writes to
 * the rule once nothing is left to refuse.
 */
#include "scoring/ui/SafetyRuleSetDlg.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/SafetyRule.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ui/RuleConditionBox.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The choices of the type column, separated by "|". BandTypeOf() compares the cell with
// kSafetyBandTypes, so a word changed here alone would be read back as type 1.
constexpr const char* kBandTypeList = "超过上上限|上上限上限之间|低于下下限|下下限下限之间";

// Band types count from 1 and the table from 0, so type 2 takes entry 1. A type outside the table
// gives an empty cell.
CString BandTypeText(int bandType)
{
    if (bandType < 1 || bandType > static_cast<int>(kSafetyBandTypes.size()))
        return {};
    return kSafetyBandTypes[static_cast<std::size_t>(bandType - 1)];
}

// An empty or unknown cell is type 1.
int BandTypeOf(const CString& text)
{
    for (std::size_t i = 0; i < kSafetyBandTypes.size(); ++i) {
        if (text == kSafetyBandTypes[i])
            return static_cast<int>(i) + 1;
    }
    return 1;
}

// The value -1 stands for no bound and shows as an empty cell; 0 is a real bound and shows as "0".
// AcceptTicks() reverses this.
CString TicksText(int ticks)
{
    CString text;
    if (ticks != -1)
        text.Format("%d", ticks);
    return text;
}

// An empty cell is -1 (no bound).
std::optional<int> AcceptTicks(const char* fieldName, const CString& text)
{
    // The minimum of 0 keeps a typed -1 from passing as "no bound"; clearing the cell is the way
    // to say that. Blanks do not count as empty here.
    return text.IsEmpty() ? std::optional<int>(-1) : AcceptWholeNumber(fieldName, text, 0);
}

QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

// The base constructor runs first, so Grid() can be used in the body, and the tag name passed to
// it becomes the variable of added rows. The column order must match the constants of the class:
// "分数" is the sixth entry, so kScoreCol is 5.
CSafetyRuleSetDlg::CSafetyRuleSetDlg(CSafetyRule& rule, QWidget* parent)
    : CRuleRowsDlg(rule.tagName,
                   {{"序号", 500}, {"变量", 1800}, {"类型", 1600}, {"超限时间范围（低限）", 2000},
                    {"超限时间范围（高限）", 2000}, {"分数", 800}, {"策略", 1300}},
                   parent),
      m_rule(rule), m_highHigh(new CNumberEdit(this)), m_high(new CNumberEdit(this)), m_lowLow(new CNumberEdit(this)),
      m_low(new CNumberEdit(this)), m_condition(new CRuleConditionBox("条件设置", this)),
      m_normalScore(new CNumberEdit(this)),
      m_manualOnly(new QCheckBox(QStringLiteral("只计算是否超限由人工评分"), this))
{
    setWindowTitle(QStringLiteral("稳定与安全要求设置"));
    Grid().SetColComboList(kTypeCol, kBandTypeList);
    Grid().SetColComboList(kPolicyCol, kPolicyList);

    auto* limits = new QGridLayout;
    limits->addWidget(new QLabel(QStringLiteral("上上限"), this), 0, 0);
    limits->addWidget(m_highHigh, 0, 1);
    limits->addWidget(new QLabel(QStringLiteral("上限"), this), 0, 2);
    limits->addWidget(m_high, 0, 3);
    limits->addWidget(new QLabel(QStringLiteral("下下限"), this), 1, 0);
    limits->addWidget(m_lowLow, 1, 1);
    limits->addWidget(new QLabel(QStringLiteral("下限"), this), 1, 2);
    limits->addWidget(m_low, 1, 3);
    limits->addWidget(new QLabel(QStringLiteral("正常范围内分数"), this), 2, 0);
    limits->addWidget(m_normalScore, 2, 1);
    limits->addWidget(m_manualOnly, 3, 0, 1, 4);
    auto* fields = new QHBoxLayout;
    fields->addLayout(limits, 1);
    fields->addWidget(m_condition, 1);
    LayOut(fields, QString::fromUtf8(kPolicyNote) +
                       QStringLiteral("\n*每一项策略须一致\n*条件设置：满足条件后，开始监测变量是否超限"));
    Fill();
}

// Appends to the grid without clearing it, so a second call would show the bands twice.
void CSafetyRuleSetDlg::Fill()
{
    m_highHigh->setText(NumberText(m_rule.highHighLimit));
    m_high->setText(NumberText(m_rule.highLimit));
    m_lowLow->setText(NumberText(m_rule.lowLowLimit));
    m_low->setText(NumberText(m_rule.lowLimit));
    m_condition->Load(m_rule.conditionTag, m_rule.conditionRelation, m_rule.conditionValue);
    m_normalScore->setText(NumberText(m_rule.normalScore));
    m_manualOnly->setChecked(m_rule.manualOnly != 0);
    CDataGrid& grid = Grid();
    // A rule without bands leaves the grid with its header, and accept() refuses that until a row
    // is added.
    for (const SafetyBand& band : m_rule.bands) {
        const int row = AppendNumberedRow(grid);
        CString score;
        score.Format("%.2f", band.score);
        // The variable belongs to the rule, not to the band, so the rows repeat it.
        grid.SetTextMatrix(row, kTagCol, m_rule.tagName);
        grid.SetTextMatrix(row, kTypeCol, BandTypeText(band.bandType));
        grid.SetTextMatrix(row, kMinTicksCol, TicksText(band.minTicks));
        grid.SetTextMatrix(row, kMaxTicksCol, TicksText(band.maxTicks));
        grid.SetTextMatrix(row, kScoreCol, score);
        grid.SetTextMatrix(row, kPolicyCol, PolicyText(band.policy));
    }
}

void CSafetyRuleSetDlg::accept()
{
    // Also guarantees a data row for LastRowsVariable() further down.
    if (!EveryRowHasAVariable())
        return;
    const std::optional<double> highHigh = AcceptNumber("上上限", ToCString(m_highHigh->text()));
    if (!highHigh)
        return;
    const std::optional<double> high = AcceptNumber("上限", ToCString(m_high->text()));
    if (!high)
        return;
    const std::optional<double> lowLow = AcceptNumber("下下限", ToCString(m_lowLow->text()));
    if (!lowLow)
        return;
    const std::optional<double> low = AcceptNumber("下限", ToCString(m_low->text()));
    if (!low)
        return;
    // Checked whether or not a condition variable has been picked.
    const std::optional<double> conditionValue = m_condition->Value();
    if (!conditionValue)
        return;
    const std::optional<double> normalScore = AcceptNumber("正常范围内分数", ToCString(m_normalScore->text()));
    if (!normalScore)
        return;
    const CDataGrid& grid = Grid();
    // Collected apart from the rule: if row 3 is refused, rows 1 and 2 have not touched
    // m_rule.bands.
    std::vector<SafetyBand> bands;
    for (int row = 1; row < grid.GetRows(); ++row) {
        const std::optional<int> minTicks = AcceptTicks("超限时间范围（低限）", grid.GetTextMatrix(row, kMinTicksCol));
        if (!minTicks)
            return;
        const std::optional<int> maxTicks = AcceptTicks("超限时间范围（高限）", grid.GetTextMatrix(row, kMaxTicksCol));
        if (!maxTicks)
            return;
        // An empty score counts as 0, unlike the number fields above, which have no such default.
        const std::optional<double> score = AcceptNumberOrEmpty("分数", grid.GetTextMatrix(row, kScoreCol), 0.0);
        if (!score)
            return;
        SafetyBand band;
        // A row added without choosing a type becomes type 1.
        band.bandType = BandTypeOf(grid.GetTextMatrix(row, kTypeCol));
        band.minTicks = *minTicks;
        band.maxTicks = *maxTicks;
        band.score = *score;
        band.policy = PolicyOf(grid.GetTextMatrix(row, kPolicyCol));
        bands.push_back(band);
    }

    // The checks end here, so the rule is updated as a whole; keep new ones above this point.
    m_rule.highHighLimit = *highHigh;
    m_rule.highLimit = *high;
    m_rule.lowLowLimit = *lowLow;
    m_rule.lowLimit = *low;
    m_rule.conditionValue = *conditionValue;
    m_rule.conditionTag = m_condition->Tag();
    // Uses the tag stored just before. The index is -1 when there is no agent.
    m_rule.conditionTagIndex = TagIndexOf(m_rule.conditionTag);
    m_rule.conditionRelation = m_condition->Relation();
    m_rule.normalScore = *normalScore;
    m_rule.manualOnly = m_manualOnly->isChecked() ? 1 : 0;
    // Picking a variable writes it to the existing rows and to those added later, so the last row
    // can speak for the rule.
    m_rule.tagName = LastRowsVariable();
    m_rule.tagIndex = TagIndexOf(m_rule.tagName);
    // Replaces the old bands, which also drops the rows deleted in the grid. The local vector is
    // not used afterwards.
    m_rule.bands = std::move(bands);
    QDialog::accept();
}

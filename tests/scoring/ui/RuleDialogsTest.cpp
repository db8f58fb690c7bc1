/*
 * Checks the dialogs that edit scoring rules by opening each on a rule, working its grid, lists
 * and edits, and pressing OK. An accepted dialog writes its values into the rule it was given,
 * while a refused one shows a message, stays unaccepted and leaves the rule alone. The connector
 * dialog differs in that it keeps its label for the caller to fetch. Variables are picked through
 * the scripted agent, whose prepared selections must be set before the pick button is clicked, and
 * message boxes are recorded and answered by scripted prompts.
 */
#include "tests/support/qt/UserInput.h"
#include "tests/scoring/ui/ScoringDialogFixture.h"

#include "scoring/AccumulativeRule.h"
#include "scoring/QualityRule.h"
#include "scoring/SafetyRule.h"
#include "scoring/ui/AccumulativeSetDlg.h"
#include "scoring/ui/AdapterConfigDlg.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/RuleConditionBox.h"
#include "scoring/ui/SafetyRuleSetDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

using RuleDialogsTest = ScoringDialogFixture;
using Quality = CQuaRuleSettingDlg;
using Safety = CSafetyRuleSetDlg;
using Accumulative = CAccumulativeSetDlg;

} // namespace

TEST_F(RuleDialogsTest, TheControlLoopDialogShowsTheRuleAndWritesItOnOk)
{
    // The hold window and the settling time are left unset, so the 100 and 1800 expected below are
    // the rule's defaults.
    CQualityRule rule;
    rule.tagName = "TIC-101";
    rule.setpoint = 50;
    rule.upperLimit = 52;
    rule.lowerLimit = 48;
    rule.policy = 2;
    Quality dialog(rule);
    dialog.show();
    CDataGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "0");
    EXPECT_EQ(grid.GetTextMatrix(1, Quality::kSetpointCol), "50.00");
    EXPECT_EQ(grid.GetTextMatrix(1, Quality::kHoldCol), "100");
    EXPECT_EQ(grid.GetTextMatrix(1, Quality::kPolicyCol), "不给分/减分");
    EXPECT_EQ(dialog.MaxSettlingTimeEdit().text(), QStringLiteral("1800"));

    // The agent hands out this selection when the cell button is clicked, in place of a user
    // choosing from the list.
    m_agent.selections = {"PI-102"};
    ClickCellButton(grid, 1, Quality::kTagCol);
    EXPECT_EQ(grid.GetTextMatrix(1, Quality::kTagCol), "PI-102");
    TypeIntoCell(grid, 1, Quality::kHoldCol, "30");
    ChooseInCell(grid, 1, Quality::kPolicyCol, QStringLiteral("给分/不给分"));
    m_agent.selections = {"FI-103"};
    Click(dialog.Condition().PickButton());
    dialog.Condition().RelationList().setCurrentIndex(3);
    TypeInto(dialog.Condition().ValueEdit(), QStringLiteral("2.5"));
    TypeInto(dialog.MaxDeviationEdit(), QStringLiteral("4"));
    Click(dialog.ManualOnlyCheck());
    Click(dialog.OkButton());

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_prompts.Messages().empty());
    EXPECT_EQ(rule.tagName, "PI-102");
    // The index belongs to the picked name: PI-102 is 1 in the agent's list and FI-103, used for
    // the condition, is 2.
    EXPECT_EQ(rule.tagIndex, 1);
    EXPECT_EQ(rule.holdSamples, 30);
    // The policy is shown as text and stored as a number: the choice made here is 1, and the one
    // shown at the start was 2.
    EXPECT_EQ(rule.policy, 1);
    EXPECT_EQ(rule.manualOnly, 1);
    EXPECT_EQ(rule.conditionTag, "FI-103");
    EXPECT_EQ(rule.conditionTagIndex, 2);
    EXPECT_EQ(rule.conditionRelation, 3);
    EXPECT_EQ(rule.conditionValue, 2.5);
    EXPECT_EQ(rule.maxDeviation, 4.0);
    // This field was not touched, so the default must come back through its edit unchanged.
    EXPECT_EQ(rule.maxSettlingTime, 1800.0);
}

TEST_F(RuleDialogsTest, TheControlLoopDialogRefusesWhatItMust)
{
    struct Case {
        const char* what;
        int col; // a grid cell, or -1 for the maximum settling time
        const char* text;
        const char* message;
    };
    // Each case spoils one value of a rule that is otherwise good, with 50 between 48 and 52, so
    // the message can only come from that value. The limits themselves are outside the permitted
    // range: a set value of 52 is refused just like 47.
    const Case cases[] = {
        {"no variable", Quality::kTagCol, "", "请选择变量！"},
        {"set value on the upper limit", Quality::kSetpointCol, "52", "设定值要在上下限之间！"},
        {"set value below the band", Quality::kSetpointCol, "47", "设定值要在上下限之间！"},
        {"limits equal", Quality::kLowerCol, "52", "设定值要在上下限之间！"},
        {"set value no number", Quality::kSetpointCol, "abc", "“设定值”的“abc”不是数字，请输入数字！"},
        {"hold window 0", Quality::kHoldCol, "0", "“最小保持时间”须为不小于1的整数！"},
        {"hold window not whole", Quality::kHoldCol, "2.5", "“最小保持时间”须为不小于1的整数！"},
        {"score no number", Quality::kScoreCol, "十", "“分数”的“十”不是数字，请输入数字！"},
        {"settling time no number", -1, "x", "“最大调节时间”须为不小于0的整数！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQualityRule rule;
        rule.tagName = "TIC-101";
        rule.setpoint = 50;
        rule.upperLimit = 52;
        rule.lowerLimit = 48;
        // A copy from before the dialog, to show that a refused OK has written nothing.
        const CQualityRule before = rule;
        Quality dialog(rule);
        if (c.col >= 0)
            dialog.Grid().SetTextMatrix(1, c.col, c.text);
        else
            dialog.MaxSettlingTimeEdit().setText(QString::fromUtf8(c.text));
        // Fresh prompts for each case let the count of messages start at zero, so exactly one
        // message per refusal can be asked for.
        ScriptedPrompts prompts;
        Click(dialog.OkButton());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, c.message);
        EXPECT_EQ(rule.setpoint, before.setpoint);
        EXPECT_EQ(rule.tagName, before.tagName);
    }
}

TEST_F(RuleDialogsTest, TheSafetyDialogBuildsItsBandsFromTheRows)
{
    CSafetyRule rule;
    rule.tagName = "PI-102";
    // The fields are, in order, band type, least ticks, most ticks, ticks counted so far, score
    // and policy. The -1 stands for no limit and is shown as an empty cell.
    rule.bands = {{3, 5, -1, 7, 2.0, 2}};
    Safety dialog(rule);
    dialog.show();
    CDataGrid& grid = dialog.Grid();
    // One band makes two rows, since row 0 is the heading and the rules start at row 1.
    ASSERT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetTextMatrix(1, Safety::kTypeCol), "低于下下限");
    EXPECT_EQ(grid.GetTextMatrix(1, Safety::kMinTicksCol), "5");
    EXPECT_EQ(grid.GetTextMatrix(1, Safety::kMaxTicksCol), "");
    EXPECT_EQ(grid.GetTextMatrix(1, Safety::kScoreCol), "2.00");

    Click(dialog.AddButton());
    ASSERT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(grid.GetTextMatrix(2, 0), "2");
    // A new row starts with the rule's variable, so it does not have to be picked again.
    EXPECT_EQ(grid.GetTextMatrix(2, Safety::kTagCol), "PI-102");
    ChooseInCell(grid, 2, Safety::kTypeCol, QStringLiteral("上上限上限之间"));
    TypeIntoCell(grid, 2, Safety::kMaxTicksCol, "10");
    TypeIntoCell(grid, 2, Safety::kScoreCol, "4");
    ChooseInCell(grid, 2, Safety::kPolicyCol, QStringLiteral("给分/不给分"));
    m_agent.selections = {"TIC-101"};
    // The pick is made in row 1, but the check looks at row 2, because the variable belongs to the
    // rule as a whole and not to one band.
    ClickCellButton(grid, 1, Safety::kTagCol);
    EXPECT_EQ(grid.GetTextMatrix(2, Safety::kTagCol), "TIC-101") << "every row takes the picked variable";
    TypeInto(dialog.HighHighEdit(), QStringLiteral("90"));
    TypeInto(dialog.NormalScoreEdit(), QStringLiteral("6"));
    Click(dialog.OkButton());

    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rule.tagName, "TIC-101");
    EXPECT_EQ(rule.tagIndex, 0);
    EXPECT_EQ(rule.highHighLimit, 90.0);
    EXPECT_EQ(rule.normalScore, 6.0);
    ASSERT_EQ(rule.bands.size(), 2u);
    EXPECT_EQ(rule.bands[0].bandType, 3);
    // The rule came in with 7 ticks counted, and accepting the dialog resets them.
    EXPECT_EQ(rule.bands[0].ticks, 0) << "counters start afresh";
    EXPECT_EQ(rule.bands[0].policy, 2);
    EXPECT_EQ(rule.bands[1].bandType, 2);
    // The least ticks were left empty in the new row, which is stored as -1, the reverse of how
    // the first row was shown.
    EXPECT_EQ(rule.bands[1].minTicks, -1);
    EXPECT_EQ(rule.bands[1].maxTicks, 10);
    EXPECT_EQ(rule.bands[1].score, 4.0);
    EXPECT_EQ(rule.bands[1].policy, 1);
}

TEST_F(RuleDialogsTest, TheSafetyDialogRefusesRowsWithoutVariableOrNumbersAndAsksBeforeDeleting)
{
    CSafetyRule rule;
    Safety dialog(rule);
    dialog.show();
    // OK is pressed four times with a different state each: no row at all, a row without a
    // variable, a negative time, and a score that is no number. Each fault is mended before the
    // next is made, so the four messages come in this order.
    Click(dialog.OkButton());
    Click(dialog.AddButton());
    Click(dialog.OkButton());
    dialog.Grid().SetTextMatrix(1, Safety::kTagCol, "PI-102");
    dialog.Grid().SetTextMatrix(1, Safety::kMinTicksCol, "-2");
    Click(dialog.OkButton());
    dialog.Grid().SetTextMatrix(1, Safety::kMinTicksCol, "");
    dialog.Grid().SetTextMatrix(1, Safety::kScoreCol, "五");
    Click(dialog.OkButton());
    EXPECT_EQ(MessageTexts(), (std::vector<CString>{"请选择变量！", "请选择变量！",
                                                    "“超限时间范围（低限）”须为不小于0的整数！",
                                                    "“分数”的“五”不是数字，请输入数字！"}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(rule.bands.empty());

    // Nothing is selected yet, so there is no question to answer, only the request to choose a
    // rule.
    Click(dialog.DeleteButton());
    EXPECT_EQ(MessageTexts().back(), "请选择需要删除的规则！");
    dialog.Grid().SetRow(1);
    // The answer is prepared before the click, as the question is asked and answered within it.
    // After No the heading and the rule remain, and after Yes only the heading.
    m_prompts.Answer(IDNO);
    Click(dialog.DeleteButton());
    EXPECT_EQ(dialog.Grid().GetRows(), 2);
    EXPECT_EQ(m_prompts.Messages().back().caption, "删除规则");
    m_prompts.Answer(IDYES);
    Click(dialog.DeleteButton());
    EXPECT_EQ(dialog.Grid().GetRows(), 1);
}

TEST_F(RuleDialogsTest, TheAccumulationDialogChecksItsLimitsInEveryMode)
{
    struct Case {
        const char* min;
        const char* max;
        bool accepted;
    };
    // A limit of exactly zero is refused on either side, but a range across zero such as -5 to 5
    // is accepted. Equal and reversed limits are refused too.
    const Case cases[] = {{"100", "100", false}, {"0", "200", false}, {"100", "0", false},
                          {"200", "100", false}, {"100", "200", true}, {"-5", "5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max);
        CAccumulativeRule rule;
        rule.tagName = "FI-103";
        rule.intervals = {{}};
        Accumulative dialog(rule);
        dialog.MinEdit().setText(QString::fromUtf8(c.min));
        dialog.MaxEdit().setText(QString::fromUtf8(c.max));
        ScriptedPrompts prompts;
        Click(dialog.OkButton());
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        // The refusals share one message, whichever of the conditions is broken.
        if (!c.accepted) {
            ASSERT_EQ(prompts.Messages().size(), 1u);
            EXPECT_EQ(prompts.Messages()[0].text, "最大最小值不能相等,不能为零且不能最大值小于最小值！");
        }
    }
}

TEST_F(RuleDialogsTest, TheAccumulationDialogBuildsItsIntervalsFromTheRows)
{
    CAccumulativeRule rule;
    rule.tagName = "FI-103";
    rule.mode = 2;
    rule.direction = 0;
    rule.minValue = 10;
    rule.maxValue = 20;
    Accumulative dialog(rule);
    dialog.show();
    // The list counts from 0 and the mode from 1, so mode 2 is entry 1, and choosing entry 2 below
    // stores 3.
    EXPECT_EQ(dialog.ModeList().currentIndex(), 1);
    // The direction list runs the other way round from the stored value: direction 0 is shown as
    // the negative one, and entry 0 chosen below stores 1.
    EXPECT_EQ(dialog.DirectionList().currentText(), QStringLiteral("负向累积"));
    Click(dialog.AddButton());
    CDataGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.GetTextMatrix(1, Accumulative::kTagCol), "FI-103");
    EXPECT_EQ(grid.GetTextMatrix(1, Accumulative::kRelation1Col), "无");
    EXPECT_EQ(grid.GetTextMatrix(1, Accumulative::kRelation2Col), "无");
    ChooseInCell(grid, 1, Accumulative::kRelation1Col, QStringLiteral("大于等于"));
    TypeIntoCell(grid, 1, Accumulative::kValue1Col, "150");
    TypeIntoCell(grid, 1, Accumulative::kScoreCol, "8");
    ChooseInCell(grid, 1, Accumulative::kPolicyCol, QStringLiteral("不给分/减分"));
    dialog.ModeList().setCurrentIndex(2);
    dialog.DirectionList().setCurrentIndex(0);
    Click(dialog.OkButton());

    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rule.mode, 3);
    EXPECT_EQ(rule.direction, 1);
    // No variable was picked here, so OK must have found the index from the name FI-103.
    EXPECT_EQ(rule.tagIndex, 2);
    ASSERT_EQ(rule.intervals.size(), 1u);
    const AccumulationInterval& interval = rule.intervals[0];
    EXPECT_EQ(interval.relation1, 2);
    EXPECT_EQ(interval.value1, 150.0);
    // The second relation was left at its initial choice, none, which is stored as 5 and not as 0.
    EXPECT_EQ(interval.relation2, 5);
    EXPECT_EQ(interval.value2, 0.0) << "an empty value is 0";
    EXPECT_EQ(interval.score, 8.0);
    EXPECT_EQ(interval.policy, 2);
}

TEST_F(RuleDialogsTest, TheConnectorDialogShowsItsConnectorAndTakesTheLabel)
{
    // The arguments are the connector's index, whether it is a sink, and its present label. The
    // index can be read but not edited.
    CAdapterConfigDlg sink(3, true, "进料");
    EXPECT_EQ(sink.windowTitle(), QStringLiteral("转接符配置"));
    EXPECT_EQ(sink.IndexEdit().text(), QStringLiteral("3"));
    EXPECT_TRUE(sink.IndexEdit().isReadOnly());
    EXPECT_EQ(sink.DirectionText().text(), QStringLiteral("TO"));
    EXPECT_EQ(sink.Group().title(), QStringLiteral("SINK"));
    sink.show();
    TypeInto(sink.LabelEdit(), QStringLiteral("回流"));
    Click(sink.OkButton());
    EXPECT_EQ(sink.result(), QDialog::Accepted);
    // The typed text replaces the old label instead of being added to it.
    EXPECT_EQ(sink.GetLabel(), "回流");

    // The texts for a source are set on construction, so they can be checked without showing the
    // dialog.
    CAdapterConfigDlg source(0, false, "");
    EXPECT_EQ(source.DirectionText().text(), QStringLiteral("FROM"));
    EXPECT_EQ(source.Group().title(), QStringLiteral("SOURCE"));
}

/*
 * Drives the scoring editors with scripted clicks and typing, then checks what they display, which
 * messages they raise and what ends up in the rule or item list. Nested dialogs are scripted
 * ahead: a callback for the next modal dialog is registered first, and the click or DoConfig call
 * that opens the dialog then runs it. Each test has one agent and one message log, so queued
 * picker answers are used up in order and messages accumulate until the test ends. Expected tag
 * indexes build on the three tags the fixture adds, which hold 0 to 2.
 */
#include "tests/scoring/ui/ActionInput.h"
#include "tests/support/qt/UserInput.h"
#include "tests/scoring/ui/ScoringDialogFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "scoring/OperationNormalRule.h"
#include "scoring/ui/ActionConfigDlg.h"
#include "scoring/ui/ConditionConfigDlg.h"
#include "scoring/ui/ConditionPartBox.h"
#include "scoring/ui/OpeartionRuleSetDlg.h"
#include "scoring/ui/StepItemList.h"
#include "scoring/ui/TargetConfigDlg.h"
#include "scoring/ui/ValueSetInDetailDlg.h"

#include <QListWidget>

namespace {

using StepDialogsTest = ScoringDialogFixture;
using RuleSet = COpeartionRuleSetDlg;

// visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to the
// list widget itself. The row must exist, because item(row) is null for a row outside the list.
void ClickLine(CStepItemList& list, int row)
{
    QListWidget& lines = list.List();
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualItemRect(lines.item(row)).center());
}

// Keeps row order, so one comparison checks both the wording of the lines and their sequence.
std::vector<QString> Lines(CStepItemList& list)
{
    std::vector<QString> lines;
    for (int row = 0; row < list.List().count(); ++row)
        lines.push_back(list.List().item(row)->text());
    return lines;
}

// Positions count from 0, and -1 clears the choice. setCurrentIndex emits currentIndexChanged but
// not activated, which Qt reserves for choices made by the user.
void Choose(QComboBox& combo, int position)
{
    combo.setCurrentIndex(position);
}

// Sets the range of the next items through "详细".
void SetRange(QPushButton& detail, int form, const char* upper, const char* lower)
{
    // Has to be registered before the click below, which opens the dialog. The callback copies the
    // two text pointers and not the characters, so the texts must outlive the dialog; the callers
    // pass literals.
    WhenNextModalOpens<CValueSetInDetailDlg>([=](CValueSetInDetailDlg& dialog) {
        // Forms count from 1 and list positions from 0, so form 1 is chosen at position 0.
        Choose(dialog.FormList(), form - 1);
        TypeInto(dialog.UpperEdit(), QString::fromUtf8(upper));
        TypeInto(dialog.LowerEdit(), QString::fromUtf8(lower));
        Click(dialog.OkButton());
    });
    Click(detail);
}

} // namespace

// Edits climb one level per OK: from an editor into the grid, then from the grid into the rule.
// The first run accepts the step dialog and the second cancels it, starting from the values the
// first run left.
TEST_F(StepDialogsTest, TheStepDialogTakesTheEditorsListsAndScoresAndCancelDropsOnlyItsLevel)
{
    COperationNormalRule rule;
    rule.orderScore = 1;
    rule.actions.push_back({kActionOpen, "FV-1", 0, 0.0, false});
    // The old action's score of 4 makes a failed delete visible: the total would then be 10
    // instead of 6.
    rule.actions.back().score = 4;
    rule.actionScore = 4;

    WhenNextModalOpens<RuleSet>([&](RuleSet& dialog) {
        CDataGrid& grid = dialog.Grid();
        EXPECT_EQ(grid.GetTextMatrix(1, RuleSet::kOrderScoreCol), "1.00");
        EXPECT_EQ(grid.GetTextMatrix(1, RuleSet::kActionsCol), "打开FV-1;");
        EXPECT_EQ(grid.GetTextMatrix(1, RuleSet::kPolicyCol), "给分/不给分");

        // Three actions scored 1, 2 and 3 replace the one there was.
        WhenNextModalOpens<CActionConfigDlg>([&](CActionConfigDlg& actions) {
            // Deleting acts on the selected line, so the line is clicked first.
            ClickLine(actions.ItemList(), 0);
            Click(actions.ItemList().DeleteButton());
            AddAction(actions, m_agent, kActionOpen, "FV-101", "50", "1");
            AddAction(actions, m_agent, kActionClose, "XV-102开关", "", "2");
            AddAction(actions, m_agent, kActionAdjust, "PI-102", "", "3");
            Click(actions.OkButton());
        });
        // Opens the editor scripted above. The callback has closed it again when this returns, so
        // the grid can be checked at once.
        ClickCellButton(grid, 1, RuleSet::kActionsCol);
        EXPECT_EQ(grid.GetTextMatrix(1, RuleSet::kActionsCol), "打开FV-101;关闭XV-102开关;调节PI-102;");
        EXPECT_EQ(grid.GetTextMatrix(1, RuleSet::kActionScoreCol), "6.00");

        // A condition added and cancelled leaves the conditions alone.
        WhenNextModalOpens<CConditionConfigDlg>([&](CConditionConfigDlg& conditions) {
            m_agent.selections = {"TIC-101"};
            Click(conditions.SteadyPart().VariablePick());
            Choose(conditions.SteadyPart().RelationList(), 1);
            TypeInto(conditions.SteadyPart().ValueEdit(), QStringLiteral("80"));
            Click(conditions.SteadyPart().AddButton());
            // Proves the condition was really in the editor before the cancel; otherwise the empty
            // cell checked below would show nothing.
            EXPECT_EQ(conditions.GetItems().size(), 1u);
            Click(conditions.CancelButton());
        });
        ClickCellButton(grid, 1, RuleSet::kConditionsCol);
        EXPECT_EQ(grid.GetTextMatrix(1, RuleSet::kConditionsCol), "");

        TypeIntoCell(grid, 1, RuleSet::kOrderScoreCol, QStringLiteral("5"));
        ChooseInCell(grid, 1, RuleSet::kPolicyCol, QStringLiteral("不给分/减分"));
        Click(dialog.OkButton());
    });
    rule.DoConfig();

    EXPECT_EQ(rule.orderScore, 5.0);
    EXPECT_EQ(rule.actionScore, 6.0);
    // The choice "不给分/减分" is stored as 2.
    EXPECT_EQ(rule.policy, 2);
    EXPECT_TRUE(rule.conditions.empty());
    ASSERT_EQ(rule.actions.size(), 3u);
    EXPECT_EQ(rule.actions[0].object, "FV-101");
    // The fixture's tags take indexes 0 to 2, so FV-101, which is not among them, is expected at
    // 3, while PI-102 below keeps its 1.
    EXPECT_EQ(rule.actions[0].objectIndex, 3);
    EXPECT_EQ(rule.actions[0].value, 50.0);
    EXPECT_TRUE(rule.actions[0].valueGiven);
    // An empty value is none.
    EXPECT_EQ(rule.actions[1].value, 0.0);
    // The flag separates a value left empty from an entered 0, since the number is 0.0 in both
    // cases.
    EXPECT_FALSE(rule.actions[1].valueGiven);
    EXPECT_EQ(rule.actions[2].kind, kActionAdjust);
    EXPECT_EQ(rule.actions[2].objectIndex, 1);

    // "取消" of the step dialog keeps the rule as it was, actions taken
    // from an editor included.
    WhenNextModalOpens<RuleSet>([&](RuleSet& dialog) {
        WhenNextModalOpens<CActionConfigDlg>([&](CActionConfigDlg& actions) {
            AddAction(actions, m_agent, kActionOpen, "FV-103", "", "10");
            Click(actions.OkButton());
        });
        ClickCellButton(dialog.Grid(), 1, RuleSet::kActionsCol);
        // The grid already counts the new action, 6 + 10 = 16, while the rule still holds 6 after
        // the cancel.
        EXPECT_EQ(dialog.Grid().GetTextMatrix(1, RuleSet::kActionScoreCol), "16.00");
        TypeIntoCell(dialog.Grid(), 1, RuleSet::kOrderScoreCol, QStringLiteral("9"));
        Click(dialog.CancelButton());
    });
    rule.DoConfig();
    EXPECT_EQ(rule.orderScore, 5.0);
    EXPECT_EQ(rule.actionScore, 6.0);
    EXPECT_EQ(rule.actions.size(), 3u);
}

// The dialog is shown directly instead of through DoConfig, so the test keeps control between
// clicks and can have the same dialog refuse once and then accept. OK writes the score straight
// into the rule.
TEST_F(StepDialogsTest, TheStepDialogRefusesScoresThatAreNoNumbers)
{
    COperationRule rule;
    rule.orderScore = 2;
    RuleSet dialog(rule);
    dialog.show();
    TypeIntoCell(dialog.Grid(), 1, RuleSet::kOrderScoreCol, QStringLiteral("abc"));
    Click(dialog.OkButton());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].Find("顺序分数"), -1);
    // The refused OK has left the rule at its starting score.
    EXPECT_EQ(rule.orderScore, 2.0);

    // Text typed into a list cell does not stay; an empty score is 0.
    TypeIntoCell(dialog.Grid(), 1, RuleSet::kRequirementsCol, QStringLiteral("typed"));
    EXPECT_EQ(dialog.Grid().GetTextMatrix(1, RuleSet::kRequirementsCol), "");
    TypeIntoCell(dialog.Grid(), 1, RuleSet::kOrderScoreCol, QStringLiteral(""));
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rule.orderScore, 0.0);
}

TEST_F(StepDialogsTest, TheConditionEditorAddsDeletesAndShowsItemsWithTheirRanges)
{
    CConditionConfigDlg dialog({});
    dialog.show();
    CConditionPartBox& steady = dialog.SteadyPart();
    CConditionPartBox& rate = dialog.RatePart();
    // isVisibleTo asks whether the box would show within the dialog, so it detects a box hidden on
    // purpose. The rate part does not offer comparison with a variable.
    EXPECT_FALSE(rate.CompareCheck().isVisibleTo(&dialog));
    EXPECT_EQ(steady.DurationEdit().text(), QStringLiteral("0"));
    EXPECT_EQ(steady.RelationList().currentIndex(), -1);

    // No relation, a value or duration that is no number: nothing added.
    Click(steady.AddButton());
    TypeInto(steady.DurationEdit(), QStringLiteral("abc"));
    Choose(steady.RelationList(), 0);
    Click(steady.AddButton());
    // The duration is corrected first so that the bad value is what stops the next attempt. This
    // 30 and the relation at position 0 stay in the part and go into the first item added below.
    TypeInto(steady.DurationEdit(), QStringLiteral("30"));
    TypeInto(steady.ValueEdit(), QStringLiteral("x1"));
    Click(steady.AddButton());
    ASSERT_EQ(MessageTexts().size(), 3u);
    EXPECT_EQ(MessageTexts()[0], "请选择关系！");
    EXPECT_TRUE(dialog.GetItems().empty());

    // Compared with the variable PT-2, with the percent range set first.
    m_agent.selections = {"TIC-101", "PT-2"};
    Click(steady.VariablePick());
    Click(steady.CompareCheck());
    Click(steady.ValuePick());
    Click(steady.AddButton());
    // The range of "详细" holds for every later item: a rate condition.
    SetRange(rate.DetailButton(), kRangeValue, "2", "3");
    EXPECT_EQ(rate.ValueEdit().text(), QStringLiteral(""));
    m_agent.selections = {"FI-103"};
    Click(rate.VariablePick());
    Choose(rate.RelationList(), 2);
    TypeInto(rate.ValueEdit(), QStringLiteral("0.5"));
    // Unlike "abc" above, an empty duration is accepted and counts as 0.
    TypeInto(rate.DurationEdit(), QStringLiteral(""));
    Click(rate.AddButton());

    ASSERT_EQ(dialog.GetItems().size(), 2u);
    const OperationCondition& byVariable = dialog.GetItems()[0];
    EXPECT_EQ(byVariable.variable, "TIC-101");
    EXPECT_EQ(byVariable.variableIndex, 0);
    EXPECT_EQ(byVariable.compareWithVariable, 1);
    EXPECT_EQ(byVariable.referenceVariable, "PT-2");
    EXPECT_EQ(byVariable.referenceIndex, 3);
    EXPECT_EQ(byVariable.duration, 30);
    EXPECT_EQ(byVariable.steady, 1);
    // The item keeps the range in force when it was added; the value range set afterwards for the
    // rate item does not reach back to it.
    EXPECT_EQ(byVariable.rangeForm, kRangePercent);
    EXPECT_EQ(byVariable.upperDeviation, 1.0);
    const OperationCondition& rateItem = dialog.GetItems()[1];
    EXPECT_EQ(rateItem.steady, 0);
    EXPECT_EQ(rateItem.relation, 2);
    EXPECT_EQ(rateItem.value, 0.5);
    EXPECT_EQ(rateItem.duration, 0);
    EXPECT_EQ(rateItem.rangeForm, kRangeValue);
    EXPECT_EQ(rateItem.upperDeviation, 2.0);
    EXPECT_EQ(rateItem.lowerDeviation, 3.0);
    EXPECT_EQ(Lines(dialog.ItemList()),
              (std::vector<QString>{QStringLiteral("TIC-101等于PT-2"), QStringLiteral("FI-103的变化速率小于0.50")}));

    // Selecting shows the item in its part and takes its range; adding
    // again makes a second, equal item.
    ClickLine(dialog.ItemList(), 0);
    EXPECT_EQ(steady.VariableEdit().text(), QStringLiteral("TIC-101"));
    EXPECT_TRUE(steady.CompareCheck().isChecked());
    EXPECT_EQ(steady.ValueEdit().text(), QStringLiteral("PT-2"));
    // Selecting a steady item also empties the rate part.
    EXPECT_EQ(rate.VariableEdit().text(), QStringLiteral(""));
    EXPECT_EQ(dialog.GetRange().form, kRangePercent);
    Click(steady.AddButton());
    ASSERT_EQ(dialog.GetItems().size(), 3u);
    EXPECT_EQ(dialog.GetItems()[2].referenceVariable, "PT-2");

    // "删除" takes the selected line and its item.
    Click(dialog.ItemList().DeleteButton());
    // Adding the copy left the selection on the first line, so the original is deleted. The rate
    // item moves to the front and the copy follows it.
    ASSERT_EQ(dialog.GetItems().size(), 2u);
    EXPECT_EQ(dialog.GetItems()[0].steady, 0);
    EXPECT_EQ(Lines(dialog.ItemList()),
              (std::vector<QString>{QStringLiteral("FI-103的变化速率小于0.50"), QStringLiteral("TIC-101等于PT-2")}));
}

// Each click is refused with one message, five in all. The add button is tried three times, each
// time with the previous complaint settled, which fixes the order of its checks: object,
// operation, score.
TEST_F(StepDialogsTest, TheEditorsSayWhatIsMissing)
{
    CConditionConfigDlg conditions({});
    Click(conditions.ItemList().DeleteButton());
    CActionConfigDlg actions({});
    Click(actions.ItemList().DeleteButton());
    Click(actions.AddButton());
    TypeInto(actions.ObjectEdit(), QStringLiteral("FV-1"));
    Click(actions.AddButton());
    // The kind constant serves directly as the list position here, unlike the range forms in
    // SetRange.
    Choose(actions.KindList(), kActionOpen);
    TypeInto(actions.ScoreEdit(), QStringLiteral("many"));
    Click(actions.AddButton());
    EXPECT_EQ(MessageTexts(), (std::vector<CString>{"请选择需要删除的条件！", "请选择需要删除的动作！", "请填写动作对象！",
                                                    "请选择操作！", "“分数”的“many”不是数字，请输入数字！"}));
    EXPECT_TRUE(actions.GetItems().empty());
}

TEST_F(StepDialogsTest, TheRequirementEditorTakesScoresAndTheEndCondition)
{
    OperationCondition stored;
    stored.variable = "LI-9";
    // Marks the item as a rate requirement, so it is the rate part that shows it once selected.
    stored.steady = 0;
    stored.relation = 4;
    stored.value = 0.2;
    stored.score = 7;
    stored.customEnd = 1;
    stored.endVariable = "LI-9";
    stored.endRelation = 3;
    stored.endValue = 60;
    stored.endRangeForm = kRangeValue;
    stored.endUpperDeviation = 4;
    CTargetConfigDlg dialog({stored});
    dialog.show();
    // ScoreEdit returns a pointer; the fatal assertion ends the test before the steady part's
    // field is dereferenced below.
    ASSERT_NE(dialog.SteadyPart().ScoreEdit(), nullptr);

    // A stored rate requirement shows its end condition and end range.
    ClickLine(dialog.ItemList(), 0);
    // The edit field shows stored numbers with six decimals, where the grid of the step dialog
    // uses two.
    EXPECT_EQ(dialog.RatePart().ScoreEdit()->text(), QStringLiteral("7.000000"));
    EXPECT_TRUE(dialog.CustomEndCheck().isChecked());
    EXPECT_EQ(dialog.EndVariableEdit().text(), QStringLiteral("LI-9"));
    EXPECT_EQ(dialog.EndRelationList().currentIndex(), 3);
    EXPECT_EQ(dialog.EndValueEdit().text(), QStringLiteral("60.000000"));
    EXPECT_EQ(dialog.GetEndRange().upperDeviation, 4.0);

    // A steady requirement with its score; then a rate one whose end
    // fields are taken though the box is unchecked.
    m_agent.selections = {"PI-102"};
    Click(dialog.SteadyPart().VariablePick());
    Choose(dialog.SteadyPart().RelationList(), 3);
    TypeInto(dialog.SteadyPart().ValueEdit(), QStringLiteral("1.5"));
    TypeInto(*dialog.SteadyPart().ScoreEdit(), QStringLiteral("2.5"));
    Click(dialog.SteadyPart().AddButton());
    Click(dialog.CustomEndCheck());
    m_agent.selections = {"TIC-101"};
    Click(dialog.EndVariablePick());
    SetRange(dialog.EndDetailButton(), kRangePercent, "5", "6");
    TypeInto(*dialog.RatePart().ScoreEdit(), QStringLiteral("x"));
    Click(dialog.RatePart().AddButton());
    // The score "x" was refused, so the count stays at the stored item plus the steady one.
    ASSERT_EQ(dialog.GetItems().size(), 2u);
    TypeInto(*dialog.RatePart().ScoreEdit(), QStringLiteral("3"));
    Click(dialog.RatePart().AddButton());

    ASSERT_EQ(dialog.GetItems().size(), 3u);
    const OperationCondition& steady = dialog.GetItems()[1];
    EXPECT_EQ(steady.score, 2.5);
    EXPECT_EQ(steady.steady, 1);
    // The end box was still checked when this item was added, yet a steady requirement takes
    // neither the flag nor the end fields.
    EXPECT_EQ(steady.customEnd, 0);
    EXPECT_EQ(steady.endVariable, "");
    const OperationCondition& rate = dialog.GetItems()[2];
    EXPECT_EQ(rate.score, 3.0);
    EXPECT_EQ(rate.customEnd, 0);
    EXPECT_EQ(rate.endVariable, "TIC-101");
    // Relation 3 and value 60 were not entered in this test; they remained in the end fields from
    // selecting the stored item. The variable and the range were replaced before adding.
    EXPECT_EQ(rate.endRelation, 3);
    EXPECT_EQ(rate.endValue, 60.0);
    EXPECT_EQ(rate.endRangeForm, kRangePercent);
    EXPECT_EQ(rate.endUpperDeviation, 5.0);
    EXPECT_EQ(rate.endLowerDeviation, 6.0);
}

// One dialog goes through a refusal and then an accepted OK, so the corrected text must be read
// afresh on the second click.
TEST_F(StepDialogsTest, TheDetailDialogKeepsItsDeviationsNumbers)
{
    CValueSetInDetailDlg dialog("PT-2", {kRangeValue, 1.5, 2.5});
    dialog.show();
    EXPECT_EQ(dialog.FormList().currentText(), QStringLiteral("数值"));
    TypeInto(dialog.UpperEdit(), QStringLiteral("wide"));
    Click(dialog.OkButton());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(MessageTexts().size(), 1u);
    TypeInto(dialog.UpperEdit(), QStringLiteral("3"));
    dialog.FormList().setCurrentIndex(-1);
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetText(), "PT-2");
    // With position -1 the form becomes 0, in line with forms being one above their position.
    EXPECT_EQ(dialog.GetRange().form, 0);
    EXPECT_EQ(dialog.GetRange().upperDeviation, 3.0);
    // The lower deviation was not touched, so it comes back as passed in.
    EXPECT_EQ(dialog.GetRange().lowerDeviation, 2.5);
}

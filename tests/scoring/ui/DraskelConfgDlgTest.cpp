/*
 * Plays a user through the dialog that sets up scoring phases and their rules, then compares its
 * working list with the scoring state. Edits gather in the dialog, seen through WorkPhases(), and
 * reach Scoring().scorePhases when OK is clicked. A row of the rule grid gets its name and type
 * first; its detail button then opens a modal dialog for that kind of rule. The script for such a
 * dialog has to be handed to WhenNextModalOpens before the click that opens it, since the lines
 * after the click already rely on its outcome. Messages and yes/no questions are collected by
 * m_prompts, whose answers are likewise set beforehand.
 */
#include "tests/support/qt/UserInput.h"
#include "tests/scoring/ui/ScoringDialogFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "scoring/ui/AccumulativeSetDlg.h"
#include "scoring/ui/DraskelConfgDlg.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/RuleConditionBox.h"
#include "scoring/ui/SafetyRuleSetDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using Dlg = CDraskelConfgDlg;

// Tests that need phases in the project store them before they build a dialog, so the dialog finds
// them when it opens.
class DraskelConfgDlgTest : public ScoringDialogFixture {
protected:
    // A dialog on screen with its first phase selected by a click.
    std::unique_ptr<Dlg> OpenOnFirstPhase()
    {
        // A dialog can be neither copied nor moved, so it lives on the heap and the test that
        // receives it owns it.
        auto dialog = std::make_unique<Dlg>(m_module);
        dialog->show();
        // ClickItem aims at the centre of the item's rectangle in the viewport, so the tree has to
        // be on screen by now.
        ClickItem(dialog->PhaseTree(), dialog->RootItem().child(0));
        return dialog;
    }

    // A rule row typed in: name, type.
    static int TypeRuleRow(Dlg& dialog, const QString& name, const QString& type)
    {
        Click(dialog.AddRuleButton());
        CDataGrid& grid = dialog.RuleGrid();
        // A new rule goes to the end, and row 0 is the heading: the first rule added to an empty
        // grid makes GetRows() 2 and lands in row 1.
        const int row = grid.GetRows() - 1;
        TypeIntoCell(grid, row, Dlg::kNameCol, name);
        ChooseInCell(grid, row, Dlg::kTypeCol, type);
        return row;
    }

    // Puts a phase with one quality rule straight into the scoring state, past the dialog. The
    // rule gets nothing but its name, so its other fields keep their defaults; the copy test
    // relies on steadyScore being 0.0.
    static void AddStoredPhase(const char* name, double operationWeight)
    {
        ScorePhase& phase = Scoring().scorePhases.emplace_back();
        phase.name = name;
        phase.operationWeight = operationWeight;
        phase.ruleWeight = 3.0;
        auto rule = std::make_unique<CQualityRule>();
        rule->name = "温度";
        // The phase owns its rules, and the local pointer is empty after the move, so the name has
        // to be set before this line.
        phase.qualityRules.push_back(std::move(rule));
    }
};

} // namespace

// Starts from a project without phases and adds one rule of each type. The three rows share one
// grid, but on OK each type ends up in a list of its own within the phase.
TEST_F(DraskelConfgDlgTest, APhaseAndOneRuleOfEachKindThroughTheirDialogsChangeNothingUntilOk)
{
    Dlg dialog(m_module);
    dialog.show();
    Click(dialog.AddPhaseButton());
    Click(dialog.AddPhaseButton());
    ASSERT_EQ(dialog.RootItem().childCount(), 1) << "at most one phase is added";
    EXPECT_EQ(dialog.RootItem().child(0)->text(0), QStringLiteral("第1阶段"));
    // The name, the minutes, the start flag and the rule grid belong to the selected phase, so it
    // is clicked before anything is typed.
    ClickItem(dialog.PhaseTree(), dialog.RootItem().child(0));
    ASSERT_EQ(dialog.SelectedPhase(), 0);
    // A new phase starts with 40 minutes; the last test finds the same figure in the stored phase.
    EXPECT_EQ(dialog.MinutesEdit().text(), QStringLiteral("40"));
    TypeInto(dialog.NameEdit(), QStringLiteral("开车"));
    EXPECT_EQ(dialog.RootItem().child(0)->text(0), QStringLiteral("开车"));
    TypeInto(dialog.MinutesEdit(), QStringLiteral("15"));
    Click(dialog.StartHereCheck());
    // The start flag shows in the tree as a tab and an asterisk after the name, so a comparison of
    // the whole text has to include both.
    EXPECT_EQ(dialog.RootItem().child(0)->text(0), QStringLiteral("开车\t*"));

    // Control loop: the variable picked with "...", the rest typed.
    const int loopRow = TypeRuleRow(dialog, QStringLiteral("温度控制"), QStringLiteral("控制回路"));
    // This dialog already has row 1 when it opens, while the safety and accumulation dialogs below
    // need a click on their add button first.
    WhenNextModalOpens<CQuaRuleSettingDlg>([this](CQuaRuleSettingDlg& rule) {
        // The agent hands these names over as the user's pick, so they are set before the "..."
        // button asks for one.
        m_agent.selections = {"TIC-101"};
        ClickCellButton(rule.Grid(), 1, CQuaRuleSettingDlg::kTagCol);
        TypeIntoCell(rule.Grid(), 1, CQuaRuleSettingDlg::kSetpointCol, "50");
        TypeIntoCell(rule.Grid(), 1, CQuaRuleSettingDlg::kUpperCol, "52");
        TypeIntoCell(rule.Grid(), 1, CQuaRuleSettingDlg::kLowerCol, "48");
        TypeIntoCell(rule.Grid(), 1, CQuaRuleSettingDlg::kScoreCol, "10");
        Click(rule.OkButton());
    });
    // The script above runs inside this click, which is why the cell can be checked for 已配置 on the
    // next line.
    ClickCellButton(dialog.RuleGrid(), loopRow, Dlg::kDetailCol);
    EXPECT_EQ(dialog.RuleGrid().GetTextMatrix(loopRow, Dlg::kDetailCol), "已配置");

    // Safety: one row.
    const int safetyRow = TypeRuleRow(dialog, QStringLiteral("压力安全"), QStringLiteral("稳定与安全要求"));
    WhenNextModalOpens<CSafetyRuleSetDlg>([this](CSafetyRuleSetDlg& rule) {
        Click(rule.AddButton());
        m_agent.selections = {"PI-102"};
        ClickCellButton(rule.Grid(), 1, CSafetyRuleSetDlg::kTagCol);
        // The high-high limit is typed into a field beside the grid, whereas the tag is picked in
        // the grid's row; both must arrive in the same safety rule.
        TypeInto(rule.HighHighEdit(), QStringLiteral("90"));
        Click(rule.OkButton());
    });
    ClickCellButton(dialog.RuleGrid(), safetyRow, Dlg::kDetailCol);

    // Accumulation: one row, limits typed.
    const int sumRow = TypeRuleRow(dialog, QStringLiteral("流量累积"), QStringLiteral("累积量"));
    WhenNextModalOpens<CAccumulativeSetDlg>([this](CAccumulativeSetDlg& rule) {
        m_agent.selections = {"FI-103"};
        Click(rule.AddButton());
        ClickCellButton(rule.Grid(), 1, CAccumulativeSetDlg::kTagCol);
        TypeInto(rule.MinEdit(), QStringLiteral("100"));
        TypeInto(rule.MaxEdit(), QStringLiteral("200"));
        Click(rule.OkButton());
    });
    ClickCellButton(dialog.RuleGrid(), sumRow, Dlg::kDetailCol);

    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list when there are no messages.
    EXPECT_TRUE(m_prompts.Messages().empty()) << MessageTexts().front().GetString();
    EXPECT_TRUE(Scoring().scorePhases.empty()) << "nothing changes before OK";
    Click(dialog.OkButton());
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // An ASSERT, because the lines below index the list and would read past its end if the phase
    // were missing.
    ASSERT_EQ(Scoring().scorePhases.size(), 1u);
    const ScorePhase& phase = Scoring().scorePhases[0];
    EXPECT_EQ(phase.name, "开车");
    EXPECT_EQ(phase.minutes, 15);
    EXPECT_EQ(phase.startHere, 1);
    ASSERT_EQ(phase.qualityRules.size(), 1u);
    EXPECT_EQ(phase.qualityRules[0]->name, "温度控制");
    EXPECT_EQ(phase.qualityRules[0]->tagName, "TIC-101");
    EXPECT_EQ(phase.qualityRules[0]->steadyScore, 10.0);
    ASSERT_EQ(phase.safetyRules.size(), 1u);
    EXPECT_EQ(phase.safetyRules[0]->tagName, "PI-102");
    EXPECT_EQ(phase.safetyRules[0]->highHighLimit, 90.0);
    ASSERT_EQ(phase.accumulativeRules.size(), 1u);
    // This rule is checked by the tag's index in the agent, not by its name: FI-103 is expected at
    // index 2.
    EXPECT_EQ(phase.accumulativeRules[0]->tagIndex, 2);
    EXPECT_EQ(phase.accumulativeRules[0]->maxValue, 200.0);
}

// A click on the detail button checks the name, then the type, then whether the pair is taken. The
// test supplies one missing thing between clicks, so each of the three messages comes once and in
// that order.
TEST_F(DraskelConfgDlgTest, ARowRefusesWhatItLacksAndANameTakenInItsType)
{
    AddStoredPhase("第1阶段", 1.0);
    auto dialog = OpenOnFirstPhase();
    CDataGrid& grid = dialog->RuleGrid();
    ASSERT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetTextMatrix(1, Dlg::kNameCol), "温度");
    EXPECT_EQ(grid.GetTextMatrix(1, Dlg::kTypeCol), "控制回路");
    EXPECT_EQ(grid.GetTextMatrix(1, Dlg::kDetailCol), "已配置");
    EXPECT_EQ(OpenCellEditor(grid, 1, Dlg::kNameCol), nullptr) << "a configured row keeps its name";

    Click(dialog->AddRuleButton());
    // Row 2 is still blank here, so the missing name is reported; the missing type is not
    // mentioned until the name is there.
    ClickCellButton(grid, 2, Dlg::kDetailCol);
    TypeIntoCell(grid, 2, Dlg::kNameCol, QStringLiteral("温度"));
    ClickCellButton(grid, 2, Dlg::kDetailCol);
    ChooseInCell(grid, 2, Dlg::kTypeCol, QStringLiteral("控制回路"));
    // Row 1 already holds 温度 as a 控制回路, so the same name with the same type is refused and no rule
    // dialog opens.
    ClickCellButton(grid, 2, Dlg::kDetailCol);
    EXPECT_EQ(MessageTexts(), (std::vector<CString>{"请填写规则名称！", "请选择规则类型！", "规则名称已存在！"}));
    EXPECT_EQ(grid.GetTextMatrix(2, Dlg::kDetailCol), "未配置");

    // Another kind may carry the name; a cancelled dialog adds nothing.
    ChooseInCell(grid, 2, Dlg::kTypeCol, QStringLiteral("累积量"));
    WhenNextModalOpens<CAccumulativeSetDlg>([](CAccumulativeSetDlg& rule) { rule.reject(); });
    ClickCellButton(grid, 2, Dlg::kDetailCol);
    EXPECT_EQ(grid.GetTextMatrix(2, Dlg::kDetailCol), "未配置");
    // A script serves one opening, so the second attempt needs its own after the cancelled one.
    WhenNextModalOpens<CAccumulativeSetDlg>([this](CAccumulativeSetDlg& rule) {
        m_agent.selections = {"FI-103"};
        Click(rule.AddButton());
        ClickCellButton(rule.Grid(), 1, CAccumulativeSetDlg::kTagCol);
        // setText raises textChanged but not textEdited, unlike the typing in the first test; the
        // values must still be taken on OK.
        rule.MinEdit().setText(QStringLiteral("1"));
        rule.MaxEdit().setText(QStringLiteral("2"));
        Click(rule.OkButton());
    });
    ClickCellButton(grid, 2, Dlg::kDetailCol);
    EXPECT_EQ(grid.GetTextMatrix(2, Dlg::kDetailCol), "已配置");
    EXPECT_EQ(dialog->WorkPhases()[0].accumulativeRules.size(), 1u);

    // Typing into the detail cell changes nothing.
    TypeIntoCell(grid, 2, Dlg::kDetailCol, QStringLiteral("随便"));
    EXPECT_EQ(grid.GetTextMatrix(2, Dlg::kDetailCol), "已配置");
    // The working list holds the new rule by now, but OK on the phase dialog was never clicked, so
    // the project's list is still empty.
    EXPECT_EQ(Scoring().scorePhases[0].accumulativeRules.size(), 0u);
}

TEST_F(DraskelConfgDlgTest, AConfiguredRuleIsEditedOnACopyAndDeletedWithItsRow)
{
    AddStoredPhase("第1阶段", 1.0);
    auto dialog = OpenOnFirstPhase();
    CDataGrid& grid = dialog->RuleGrid();
    WhenNextModalOpens<CQuaRuleSettingDlg>([](CQuaRuleSettingDlg& rule) {
        // If the rule dialog worked on the phase's own rule, this 99 would outlive the cancel and
        // show up in steadyScore below.
        rule.Grid().SetTextMatrix(1, CQuaRuleSettingDlg::kScoreCol, "99");
        rule.reject();
    });
    ClickCellButton(grid, 1, Dlg::kDetailCol);
    EXPECT_EQ(dialog->WorkPhases()[0].qualityRules[0]->steadyScore, 0.0);

    ASSERT_EQ(grid.GetRow(), 1) << "the click made the row current";
    // Answering no must leave the row and its rule alone; the same click is then repeated with
    // yes.
    m_prompts.Answer(IDNO);
    Click(dialog->DeleteRuleButton());
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(m_prompts.Messages().back().text, "确定要删除所选规则吗？");
    m_prompts.Answer(IDYES);
    Click(dialog->DeleteRuleButton());
    // One row is left, the heading.
    EXPECT_EQ(grid.GetRows(), 1);
    EXPECT_TRUE(dialog->WorkPhases()[0].qualityRules.empty());
    EXPECT_EQ(Scoring().scorePhases[0].qualityRules.size(), 1u) << "until OK";
    Click(dialog->OkButton());
    EXPECT_TRUE(Scoring().scorePhases[0].qualityRules.empty());
}

// Selecting a phase fills the grid but makes no row current. Deletion works on the current row, so
// here not even the question is asked.
TEST_F(DraskelConfgDlgTest, DeletingARuleWithoutCurrentRowDoesNothing)
{
    AddStoredPhase("第1阶段", 1.0);
    auto dialog = OpenOnFirstPhase();
    Click(dialog->DeleteRuleButton());
    EXPECT_TRUE(m_prompts.Messages().empty());
    EXPECT_EQ(dialog->RuleGrid().GetRows(), 2);
}

// The two phases differ in operationWeight, 0.5 and 2.0, so weights that were lost, reset or
// swapped on the way through the dialog would show.
TEST_F(DraskelConfgDlgTest, ConfirmingUnchangedKeepsEveryPhaseWithItsWeights)
{
    AddStoredPhase("第1阶段", 0.5);
    AddStoredPhase("第2阶段", 2.0);
    Scoring().scorePhases[1].startHere = 1;
    Dlg dialog(m_module);
    dialog.show();
    EXPECT_EQ(dialog.RootItem().child(1)->text(0), QStringLiteral("第2阶段\t*"));
    // The add button makes a phase only while there are none, so the count stays at 2.
    Click(dialog.AddPhaseButton());
    EXPECT_EQ(dialog.RootItem().childCount(), 2) << "a project's phases stay; none is added";
    Click(dialog.OkButton());
    ASSERT_EQ(Scoring().scorePhases.size(), 2u);
    EXPECT_EQ(Scoring().scorePhases[0].operationWeight, 0.5);
    EXPECT_EQ(Scoring().scorePhases[1].operationWeight, 2.0);
    EXPECT_EQ(Scoring().scorePhases[1].ruleWeight, 3.0);
    EXPECT_EQ(Scoring().scorePhases[1].startHere, 1);
    EXPECT_EQ(Scoring().scorePhases[1].qualityRules[0]->name, "温度");
}

TEST_F(DraskelConfgDlgTest, TheStartFlagMarksOnePhaseAndClearingItRemovesTheMark)
{
    AddStoredPhase("甲", 1.0);
    AddStoredPhase("乙", 1.0);
    Scoring().scorePhases[0].startHere = 1;
    Dlg dialog(m_module);
    dialog.show();
    ClickItem(dialog.PhaseTree(), dialog.RootItem().child(1));
    // 乙 is selected and not yet marked, so the first click ticks the box and takes the mark away
    // from 甲. The second click clears it without giving it back, which leaves both flags 0.
    Click(dialog.StartHereCheck());
    EXPECT_EQ(dialog.RootItem().child(0)->text(0), QStringLiteral("甲"));
    EXPECT_EQ(dialog.RootItem().child(1)->text(0), QStringLiteral("乙\t*"));
    Click(dialog.StartHereCheck());
    EXPECT_EQ(dialog.RootItem().child(1)->text(0), QStringLiteral("乙"));
    EXPECT_EQ(dialog.WorkPhases()[0].startHere, 0);
    EXPECT_EQ(dialog.WorkPhases()[1].startHere, 0);
}

TEST_F(DraskelConfgDlgTest, DeletingAPhaseAsksAndTakesItsRules)
{
    AddStoredPhase("甲", 1.0);
    AddStoredPhase("乙", 1.0);
    Dlg dialog(m_module);
    dialog.show();
    // Nothing is selected after opening, so this click yields the first of the four expected
    // messages.
    Click(dialog.DeletePhaseButton());
    ClickItem(dialog.PhaseTree(), &dialog.RootItem());
    // The root item is not a phase, so no rule can be added under it; the row count of 2 below is
    // the heading and the stored rule of 甲.
    Click(dialog.AddRuleButton());
    ClickItem(dialog.PhaseTree(), dialog.RootItem().child(0));
    EXPECT_EQ(dialog.RuleGrid().GetRows(), 2);
    m_prompts.Answer(IDNO);
    Click(dialog.DeletePhaseButton());
    EXPECT_EQ(dialog.RootItem().childCount(), 2);
    m_prompts.Answer(IDYES);
    Click(dialog.DeletePhaseButton());
    // The confirmation appears twice because the refused attempt asked as well.
    EXPECT_EQ(MessageTexts(), (std::vector<CString>{"请选择要删除的阶段！", "请选择要配置的评分阶段！",
                                                    "确定要删除所选阶段吗？", "确定要删除所选阶段吗？"}));
    EXPECT_EQ(m_prompts.Messages()[2].caption, "删除阶段");
    EXPECT_EQ(dialog.RootItem().childCount(), 1);
    // Deleting leaves no phase selected, shown as -1, and the rule grid falls back to its heading
    // row.
    EXPECT_EQ(dialog.SelectedPhase(), -1);
    EXPECT_EQ(dialog.RuleGrid().GetRows(), 1);
    Click(dialog.OkButton());
    ASSERT_EQ(Scoring().scorePhases.size(), 1u);
    EXPECT_EQ(Scoring().scorePhases[0].name, "乙");
}

TEST_F(DraskelConfgDlgTest, OkIsRefusedWhileScoringIsNotStopped)
{
    AddStoredPhase("甲", 1.0);
    for (int runState : {kScoringRunning, kScoringPaused}) {
        Scoring().runState = runState;
        Dlg dialog(m_module);
        dialog.show();
        Click(dialog.OkButton());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Messages pile up over both passes of the loop, so only the latest one is compared.
        EXPECT_EQ(MessageTexts().back(), "评分未完成！");
    }
    Scoring().runState = kScoringStopped;
}

TEST_F(DraskelConfgDlgTest, TheModuleRunsTheDialogAndRebindsItsNetworkOnOk)
{
    // The module builds the dialog itself, so the script is the test's only way to reach it and
    // must also close it, or the call below would not return.
    WhenNextModalOpens<CDraskelConfgDlg>([](CDraskelConfgDlg& dialog) {
        Click(dialog.AddPhaseButton());
        Click(dialog.OkButton());
    });
    m_module.DoSystemRuleConfig();
    ASSERT_EQ(Scoring().scorePhases.size(), 1u);
    EXPECT_EQ(Scoring().scorePhases[0].minutes, 40);
}

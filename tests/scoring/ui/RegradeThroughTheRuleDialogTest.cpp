// A rule a run graded, edited as the modeller edits it (评分规则配置, the
// phase, "详细" on the rule's row, its own dialog, 确定 in both), grades as a
// fresh run of the same samples grades the edited rule: the watch keeps the
// steps the run spent past its limits, the loop what it measured, the sum
// its total.

#include "tests/scoring/GradedRules.h"
#include "tests/scoring/ScoringClockFixture.h"
#include "tests/support/ScriptedDraskelDialogs.h"
#include "tests/support/qt/UserInput.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/grid/DataGrid.h"
#include "scoring/ui/AccumulativeSetDlg.h"
#include "scoring/ui/DraskelConfgDlg.h"
#include "scoring/ui/DraskelDialogService.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/SafetyRuleSetDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace {

// 确定 on a rule's dialog, which must take what was typed.
template <typename Dialog>
void TakeIt(Dialog& dialog)
{
    Click(dialog.OkButton());
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the rule's dialog refused what was typed";
        dialog.reject();
    }
}

// One kind of rule: its row's name, the edit its dialog makes (typed into
// the dialog), the same edit made to the rule itself, and its grade.
struct RuleEdit {
    const char* name;
    std::function<void()> armDialog;
    std::function<void(graded_rules::Rules&)> edit;
    std::function<double(const ScorePhase&)> grade;
};

class RegradeThroughTheRuleDialogTest : public ScoringClockFixture {
protected:
    RegradeThroughTheRuleDialogTest() { CDraskelDialogs::Install(&m_service); }
    ~RegradeThroughTheRuleDialogTest() override { CDraskelDialogs::Install(nullptr); }

    // A run of a one-minute phase with these rules, each on its own tag of
    // the level, to its end.
    ScorePhase& RunToTheEnd(graded_rules::Rules rules)
    {
        Scoring() = ScoringState{};
        Scoring().dataAgent = &m_agent;
        m_agent.tags.clear();
        m_agent.refreshes = 0;
        for (const char* tag : {"LIC", "LI", "LQ"})
            m_agent.AddTag(tag, {}, graded_rules::Level);
        rules.loop.tagIndex = m_agent.GetTagIndex(rules.loop.tagName);
        rules.watch.tagIndex = m_agent.GetTagIndex(rules.watch.tagName);
        rules.sum.tagIndex = m_agent.GetTagIndex(rules.sum.tagName);
        ScorePhase& phase = AddPhase(1);
        phase.qualityRules.push_back(std::make_unique<CQualityRule>(rules.loop));
        phase.safetyRules.push_back(std::make_unique<CSafetyRule>(rules.watch));
        phase.accumulativeRules.push_back(std::make_unique<CAccumulativeRule>(rules.sum));
        Start();
        Steps(61);
        EXPECT_EQ(Scoring().runState, kScoringStopped);
        return phase;
    }
    // The phase's rules graded as the result shows them.
    void ShowTheResult()
    {
        const ScriptedDraskelDialogs result;
        m_module.ShowFinalResult("", 0);
    }
    // "详细" on the rule's row of the first phase, the rule's dialog as the
    // case arms it, then 确定.
    void EditThroughTheDialogs(const RuleEdit& rule)
    {
        CDraskelConfgDlg dialog(m_module);
        dialog.show();
        ClickItem(dialog.PhaseTree(), dialog.RootItem().child(0));
        CDataGrid& grid = dialog.RuleGrid();
        int row = 1;
        while (row < grid.GetRows() && grid.GetTextMatrix(row, CDraskelConfgDlg::kNameCol) != rule.name)
            ++row;
        ASSERT_LT(row, grid.GetRows()) << "no row " << rule.name;
        rule.armDialog();
        ClickCellButton(grid, row, CDraskelConfgDlg::kDetailCol);
        Click(dialog.OkButton());
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }

    CDraskelDialogService m_service;
};

} // namespace

TEST_F(RegradeThroughTheRuleDialogTest, AGradedRuleEditedInItsDialogGradesAsAFreshRunOfTheEditedRule)
{
    const std::vector<RuleEdit> rules = {
        {"LIC",
         [] {
             WhenNextModalOpens<CQuaRuleSettingDlg>([](CQuaRuleSettingDlg& d) {
                 TypeIntoCell(d.Grid(), 1, CQuaRuleSettingDlg::kScoreCol, "2");
                 TakeIt(d);
             });
         },
         [](graded_rules::Rules& r) { r.loop.steadyScore = 2.0; },
         [](const ScorePhase& phase) { return phase.qualityRules.at(0)->totalScore; }},
        // The level starts below the low-low limit: never the normal score.
        {"LI",
         [] {
             WhenNextModalOpens<CSafetyRuleSetDlg>([](CSafetyRuleSetDlg& d) {
                 TypeInto(d.NormalScoreEdit(), QStringLiteral("8"));
                 TakeIt(d);
             });
         },
         [](graded_rules::Rules& r) { r.watch.normalScore = 8.0; },
         [](const ScorePhase& phase) { return phase.safetyRules.at(0)->score; }},
        {"LQ",
         [] {
             WhenNextModalOpens<CAccumulativeSetDlg>([](CAccumulativeSetDlg& d) {
                 TypeIntoCell(d.Grid(), 1, CAccumulativeSetDlg::kScoreCol, "3");
                 TakeIt(d);
             });
         },
         [](graded_rules::Rules& r) { r.sum.intervals.at(0).score = 3.0; },
         [](const ScorePhase& phase) { return phase.accumulativeRules.at(0)->score; }},
    };
    for (const RuleEdit& rule : rules) {
        SCOPED_TRACE(rule.name);
        graded_rules::Rules edited;
        rule.edit(edited);
        RunToTheEnd(edited);
        ShowTheResult();
        const double fresh = rule.grade(Scoring().scorePhases.at(0));

        RunToTheEnd({});
        ShowTheResult();
        const double before = rule.grade(Scoring().scorePhases.at(0));
        ASSERT_NO_FATAL_FAILURE(EditThroughTheDialogs(rule));
        ShowTheResult();
        const ScorePhase& regraded = Scoring().scorePhases.at(0);
        EXPECT_NEAR(rule.grade(regraded), fresh, 1e-9) << "graded " << before << " before the edit";
        EXPECT_FALSE(regraded.qualityRules.at(0)->unanswered || regraded.safetyRules.at(0)->unanswered ||
                     regraded.accumulativeRules.at(0)->unanswered);
    }
}

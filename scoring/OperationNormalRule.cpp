/*
 * Adds to the base step two checks that can void its action score, both made at ScoreStep's
 * transitions. The start hook looks back over the samples before startTick, the completion hook
 * tests order and conditions again, and each leaves a flag that the action part and the remark
 * text read. The flags are not stored, so loading works them out from the base record.
 */
#include "scoring/OperationNormalRule.h"

#include "platform/afx/Archive.h"
#include "scoring/ScoreSystemDataAgent.h"

#include <algorithm>
#include "scoring/ScoringState.h"

IMPLEMENT_SERIAL(COperationNormalRule, COperationRule, VERSIONABLE_SCHEMA | 0)

namespace {

// Fewer samples than this before the step say nothing about the trainee.
constexpr int kUntouchedMinSamples = 15;
// Changes this close to either end of those samples are not counted.
constexpr int kUntouchedMargin = 5;

} // namespace

void COperationNormalRule::Serialize(CArchive& ar)
{
    COperationRule::Serialize(ar);
    if (ar.IsStoring())
        return;
    const bool conditionsMet =
        std::all_of(conditions.begin(), conditions.end(), [](const OperationCondition& c) { return c.met == 1; });
    // A step not yet complete has had no second test, so it reads back as held.
    conditionsHeld = state != kRuleComplete || (orderMet != 0 && conditionsMet) ? 1 : 0;
    // Failed conditions already explain a voided part, so early action is inferred only when they
    // held.
    actionsUntouched = state != kRuleWaiting && conditionsHeld == 1 && GradeVoidedActions() ? 0 : 1;
}

void COperationNormalRule::ResetForScoring()
{
    COperationRule::ResetForScoring();
    conditionsHeld = 1;
    actionsUntouched = 1;
}

void COperationNormalRule::OnStepCompleted()
{
    // IsReady tests the conditions anew, so their met fields now describe completion, not the
    // start.
    conditionsHeld = IsReady() ? 1 : 0;
}

void COperationNormalRule::OnStepStarted()
{
    actionsUntouched = CheckActionsUntouched();
}

int COperationNormalRule::CheckActionsUntouched() const
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    const int before = startTick - 1;
    if (!agent || before <= kUntouchedMinSamples)
        return 1;
    for (const OperationAction& action : actions) {
        if (action.kind != kActionOpen)
            continue;
        const std::vector<double> samples = agent->GetTagValues(action.objectIndex, before);
        const int count = static_cast<int>(samples.size());
        if (count <= kUntouchedMinSamples)
            continue;
        // With 16 samples i runs from 5 to 10, comparing neighbours from position 4 to 10; the
        // smallest difference counts.
        for (int i = kUntouchedMargin; i < count - kUntouchedMargin; ++i) {
            if (samples[static_cast<std::size_t>(i - 1)] != samples[static_cast<std::size_t>(i)])
                return 0;
        }
    }
    return 1;
}

void COperationNormalRule::CalculateActionPart()
{
    COperationRule::CalculateActionPart();
    if (!actions.empty() && (conditionsHeld == 0 || actionsUntouched == 0))
        actionPart = 0.0;
}

CString COperationNormalRule::GetActionStateText() const
{
    CString text = ActionStateLines(false);
    if (conditionsHeld == 0)
        text += "\n备注：动作执行时，工艺条件不满足";
    if (actionsUntouched == 0)
        text += "\n备注：动作执行时，前序条件不满足";
    return text;
}

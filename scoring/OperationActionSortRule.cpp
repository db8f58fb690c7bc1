/*
 * Grades an operation step whose actions must be done in list order. CheckActions notes the phase
 * tick at which each action is first seen done, OnStepCompleted judges those ticks, and
 * CalculateActionPart zeroes the action part when the order was broken.
 */
#include "scoring/OperationActionSortRule.h"

#include "platform/afx/Archive.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

IMPLEMENT_SERIAL(COperationActionSortRule, COperationRule, VERSIONABLE_SCHEMA | 0)

void COperationActionSortRule::Serialize(CArchive& ar)
{
    COperationRule::Serialize(ar);
    // The ticks are not written here, so the verdict is inferred from the loaded grade; with at
    // most one action, a completed step cannot be out of order.
    if (ar.IsLoading())
        orderKept = state == kRuleComplete && (actions.size() <= 1 || !GradeVoidedActions());
}

void COperationActionSortRule::ResetForScoring()
{
    COperationRule::ResetForScoring();
    orderKept = false;
    firstDoneTicks.clear();
}

void COperationActionSortRule::CheckActions()
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        OperationAction& action = actions[i];
        const double v = action.kind == kActionAdjust ? 0.0 : agent->GetTagValue(action.objectIndex);
        action.done = IsActionDone(action, v, true) ? 1 : 0;
        action.unanswered = false;
        // try_emplace keeps the first tick, so an action undone and repeated later does not move
        // in the order.
        if (action.done)
            firstDoneTicks.try_emplace(static_cast<int>(i), Scoring().phaseTick);
    }
}

void COperationActionSortRule::OnStepCompleted()
{
    CheckActionOrder();
}

void COperationActionSortRule::CheckActionOrder()
{
    if (actions.empty()) {
        orderKept = true;
        return;
    }
    // An action never seen done leaves the verdict as it stands, which is false after a reset.
    if (firstDoneTicks.size() != actions.size())
        return;
    orderKept = true;
    bool first = true;
    int previous = 0;
    for (const auto& [index, tick] : firstDoneTicks) {
        // The map iterates by action index, so ticks 3, 5, 9 pass, while 3, 5, 5 fail because a
        // tie counts as out of order.
        if (!first && tick <= previous) {
            orderKept = false;
            return;
        }
        previous = tick;
        first = false;
    }
}

void COperationActionSortRule::CalculateActionPart()
{
    COperationRule::CalculateActionPart();
    if (!actions.empty() && !orderKept)
        actionPart = 0.0;
}

CString COperationActionSortRule::GetActionStateText() const
{
    CString text = ActionStateLines(false);
    if (!orderKept)
        text += "\n备注：动作执行次序不符合要求";
    return text;
}

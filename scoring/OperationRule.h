#pragma once

// One operation step of an exercise, scored in four parts: its order (the
// step before it in the rule diagram is complete), its process conditions
// (hold before it begins), its actions (done by the trainee once it began)
// and its operation requirements (hold, with all actions done, for it to be
// complete). A rule waits (1), is in progress (2), then complete (3).
//
// The plain class is the copy the step dialog edits; the diagrams hold its
// two kinds, the normal rule and the action-order rule.

#include "scoring/OperationBaseModule.h"
#include "scoring/OperationRecords.h"

#include <vector>

class COperationRule : public COperationBaseModule {
    DECLARE_SERIAL(COperationRule)

public:
    // Ports: input (0, 0), output (1, 0).
    COperationRule();

    // Relation test of a value against a band: 0 "等于" lower <= v <= upper,
    // 1 "大于" v > lower, 2 "小于" v < upper, 3 "大于等于" v >= lower,
    // 4 "小于等于" v <= upper; any other code, and a value that is not a
    // number, passes.
    static bool TestRelation(double v, const ValueBand& band, int relation);
    // The band around a reference: percent (range form 1) or absolute.
    static ValueBand BandOf(double reference, int rangeForm, double upperDeviation, double lowerDeviation);

    // The settings and progress: text, scores and parts, policy, the three
    // lists, state and order met. Ticks, links, bands and the fields of a
    // kind stay.
    void Assign(const COperationRule& other);
    // Text, nine doubles, policy, order met, state, then the conditions,
    // requirements and actions, each list after its count. Loading changes
    // the rule only when the whole record was read.
    void Serialize(CArchive& ar) override;
    // Runs the step dialog on a plain copy and takes the copy back on OK,
    // with what the run found for the items it kept.
    bool DoConfig() override;
    // Per tick: a complete step raises its output, one in progress lowers
    // it, a waiting one notes when its order is met.
    bool RunOnce() override;
    // A port of direction 1 binds the output, 0 the input.
    bool InitConnections() override;
    // Each action's text followed by ";" and a line break.
    CString GetDisplayText() const override;

    // After the step dialog changed the rule (before is the rule as the run
    // left it): every condition, requirement and action that tests what one
    // of before tested keeps what the run found for it, whatever its score;
    // a new one that the run would have tested by now is unanswered.
    void KeepWhatTheRunFound(const COperationRule& before);

    // The start of scoring: waiting, total 0, order and every condition,
    // requirement and action unmet. The kinds also forget what they noted
    // of the previous exercise.
    virtual void ResetForScoring();

    // Per scoring step (phase index): tests and state changes.
    virtual void ScoreStep(int phase);
    virtual void CheckConditions();
    virtual void CheckActions();
    virtual void CheckRequirements(int phase);
    // The four parts and the total score.
    virtual void FinalScore();
    virtual void CalculateOrderPart();
    virtual void CalculateConditionPart();
    virtual void CalculateActionPart();
    virtual void CalculateRequirementPart();
    virtual CString GetOrderStateText() const;
    virtual CString GetConditionStateText() const;
    virtual CString GetActionStateText() const;
    virtual CString GetRequirementStateText() const;

    // Order met, then every process condition tested and met.
    bool IsReady();
    // Every action done and every requirement met.
    bool IsFinished() const;
    // The stored grade took the actions' score away: it is the grade of the
    // rule's progress (its order part and total are what grading gives
    // them), its action part is 0, and the done actions earn more or less
    // than that under the policy. The kinds' own checks are not stored; a
    // loaded rule reads them back from this.
    bool GradeVoidedActions() const;
    // The rule's bands: the references of the item's window, one band each.
    void BuildBands(int count, const OperationCondition& item);
    // The rule's bands: the one band of a requirement's end condition.
    void BuildEndBand(const OperationCondition& requirement);

    // A free text, stored and copied.
    CString text;
    double totalScore = 0.0;
    double orderScore = 0.0;
    double conditionScore = 0.0;
    double actionScore = 0.0;
    // Kept equal to the sum of the requirements' scores by the dialog; the
    // requirement part sums them itself.
    double requirementScore = 0.0;
    double orderPart = 0.0;
    double conditionPart = 0.0;
    double actionPart = 0.0;
    double requirementPart = 0.0;
    // 1 "给分/不给分"; every other value acts as 2 "不给分/减分".
    int policy = 1;
    std::vector<OperationCondition> conditions;
    std::vector<OperationCondition> requirements;
    std::vector<OperationAction> actions;
    int orderMet = 0;
    // The phase ticks at which the step began and completed.
    int startTick = 0;
    int completionTick = 0;
    // Scratch of the latest test.
    std::vector<ValueBand> bands;

protected:
    // What the actions earn by their done fields under the policy.
    double ActionsEarned() const;
    // One line per action: its text, "：" and "完成" or "未完成"; lines
    // end in a break, the last one only when lastBreak is set.
    CString ActionStateLines(bool lastBreak) const;
    // Whether the action is done now: adjust always, a value given within
    // its band (a switch only where valueBandForSwitches), else open above
    // 0 and close at 0.
    static bool IsActionDone(const OperationAction& action, double v, bool valueBandForSwitches);
    // The hooks of ScoreStep's two transitions.
    virtual void OnStepCompleted() {}
    virtual void OnStepStarted() {}

private:
    void TestItem(OperationCondition& item, int phase);
    void TestSteady(OperationCondition& item);
    void TestRate(OperationCondition& item, int phase);

    COpeartionLink* m_output = nullptr;
    COpeartionLink* m_input = nullptr;
};

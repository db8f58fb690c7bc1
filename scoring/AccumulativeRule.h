#pragma once

// An accumulation rule ("累积量"): sums the samples of one process variable
// over its phase, at the steps where an optional condition holds, and
// scores the sum by a table of intervals or by a linear formula between a
// minimum and a maximum.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <array>
#include <vector>

// One grid row of an accumulation rule: the sum must stand in relation1 to
// value1 and in relation2 to value2.
struct AccumulationInterval {
    int relation1 = 5;
    double value1 = 0.0;
    int relation2 = 5;
    double value2 = 0.0;
    double score = 0.0;
    int policy = 1;
};

// The relation texts of the interval columns, coded from 1; 5 "无" always
// holds.
inline constexpr std::array<const char*, 5> kIntervalRelations = {"大于", "大于等于", "小于", "小于等于", "无"};

class CAccumulativeRule : public CObject {
    DECLARE_SERIAL(CAccumulativeRule)

public:
    // mode values.
    static constexpr int kSumOnly = 1;
    static constexpr int kByIntervals = 2;
    static constexpr int kByFormula = 3;

    // Whether the sum stands in an interval relation to the value (false for
    // an unknown code).
    static bool IntervalRelationHolds(int relation, double sum, double value);

    // The rule's part of the project file (written without a class tag).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CAccumulativeRule& other);
    // The results at the start of a run.
    void Reset();
    // One counting step of the phase; nothing while no data agent is set.
    void AddTick();
    // The score from the sum; an unanswered rule keeps its score within the
    // rule's range.
    void CalculateScore();
    // After the rule's dialog changed a rule that a run graded (before is
    // the rule as graded): with the same variable and condition the sum
    // stands and the score follows the rule as it now stands; otherwise the
    // rule keeps what the run earned within its new range and is marked
    // unanswered.
    void RegradeAfterEdit(const CAccumulativeRule& before);

    CString name;
    CString tagName;
    int tagIndex = 0;
    double score = 0.0;
    double total = 0.0;
    // 1 "只计算累积量" (not in the final score), 2 "按区间自动评分",
    // 3 "自定义公式评分".
    int mode = kSumOnly;
    double maxValue = 0.0;
    double minValue = 0.0;
    // 1 "正向累积", 0 "负向累积".
    int direction = 1;
    int conditionMet = 0;
    double conditionValue = 0.0;
    // As the other rules, except that 0 "等于" holds within ±1.0.
    int conditionRelation = 0;
    // Empty: every step counts.
    CString conditionTag;
    int conditionTagIndex = 0;
    std::vector<AccumulationInterval> intervals;
    // Changed after its run in a way the stored sum cannot answer; not
    // stored, cleared by Reset.
    bool unanswered = false;
};

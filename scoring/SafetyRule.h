#pragma once

// A stability-and-safety rule ("稳定与安全要求"): counts the steps one
// process variable spends in bands beyond or near four limits, once an
// optional condition has held, and scores by the bands that applied.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <array>
#include <vector>

// One grid row of a safety rule.
struct SafetyBand {
    // 1 "超过上上限", 2 "上上限上限之间", 3 "低于下下限", 4 "下下限下限之间".
    int bandType = 1;
    // "超限时间范围（低限）" and "（高限）" in steps; -1 when not set.
    int minTicks = -1;
    int maxTicks = -1;
    // Counting steps spent in the band.
    int ticks = 0;
    double score = 0.0;
    int policy = 1;
};

// The band type texts of the grid, in type order from 1.
inline constexpr std::array<const char*, 4> kSafetyBandTypes = {"超过上上限", "上上限上限之间", "低于下下限",
                                                                "下下限下限之间"};

class CSafetyRule : public CObject {
    DECLARE_SERIAL(CSafetyRule)

public:
    // The rule's part of the project file (written without a class tag).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CSafetyRule& other);
    // The results and counters at the start of a run.
    void Reset();
    // One counting step of the phase; nothing while no data agent is set.
    void AddTick();
    // The score from the band counters; an unanswered rule keeps its score
    // within the rule's range.
    void CalculateScore();
    // After the rule's dialog changed a rule that a run graded (before is
    // the rule as graded; the dialog rebuilt the bands uncounted): with the
    // same variable, limits and condition each band takes the steps the run
    // counted in a band of its type and the score follows; otherwise, or for
    // a band type the run never counted, the rule keeps what the run earned
    // within its new range and is marked unanswered.
    void RegradeAfterEdit(const CSafetyRule& before);
    // Whether x lies in the band (false for an unknown type).
    bool IsInBand(const SafetyBand& band, double x) const;

    CString name;
    CString tagName;
    int tagIndex = 0;
    double highLimit = 0.0;
    double highHighLimit = 0.0;
    double lowLimit = 0.0;
    double lowLowLimit = 0.0;
    std::vector<SafetyBand> bands;
    double score = 0.0;
    // "正常范围内分数": the score while no band applies.
    double normalScore = 0.0;
    // Shown in the result but scored by hand: not in the final score.
    int manualOnly = 0;
    // 1 ("无") until a band applied in CalculateScore.
    int withinLimits = 1;
    // Set once the condition has held.
    int armed = 0;
    double conditionValue = 0.0;
    int conditionRelation = 0;
    // Empty: the rule watches from the phase's start.
    CString conditionTag;
    int conditionTagIndex = 0;
    // Changed after its run in a way the stored counts cannot answer; not
    // stored, cleared by Reset.
    bool unanswered = false;
};

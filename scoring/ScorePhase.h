#pragma once

// One scoring phase: a length in minutes and four rule lists. The phase owns
// its control-loop, safety and accumulation rules; its operation rules
// belong to the rule diagram's shapes.

#include "platform/afx/String.h"
#include "scoring/AccumulativeRule.h"
#include "scoring/QualityRule.h"
#include "scoring/SafetyRule.h"

#include <memory>
#include <vector>

class CArchive;
class COperationRule;

struct ScorePhase {
    // "第%d阶段" with the number of phases before it plus one.
    static CString NewPhaseName(std::size_t phasesBefore);

    ScorePhase() = default;
    ScorePhase(ScorePhase&&) = default;
    ScorePhase& operator=(ScorePhase&&) = default;

    // A copy with every field and copies of the rules the phase owns; the
    // operation-rule list stays empty.
    ScorePhase Clone() const;
    // The phase's part of the scoring module's record. Loading fills a fresh
    // phase and raises the archive exception on damage.
    void Serialize(CArchive& ar);
    // The start of scoring: clocks, flags and every rule's results.
    void ResetForScoring();

    CString name;
    std::vector<std::unique_ptr<CQualityRule>> qualityRules;
    std::vector<std::unique_ptr<CSafetyRule>> safetyRules;
    std::vector<COperationRule*> operationRules;
    std::vector<std::unique_ptr<CAccumulativeRule>> accumulativeRules;
    int minutes = 40;
    // Counting steps done in this phase.
    int elapsedTicks = 0;
    int finished = 0;
    // "从本阶段开始评分".
    int startHere = 0;
    // The disturbance mark; no score depends on it.
    int disturbed = 0;
    double operationWeight = 1.0;
    double ruleWeight = 1.0;
    // Stored and reset; nothing reads it.
    int spare = 0;
};

/*
 * Folds the scores stored in the phases into one weighted number. It grades nothing itself, so the
 * rules must have been scored before the call.
 */
#include "scoring/FinalScore.h"

#include "scoring/OperationRule.h"

double ComputeFinalScore(const std::vector<ScorePhase>& phases)
{
    double score = 0.0;
    for (const ScorePhase& phase : phases) {
        for (const COperationRule* rule : phase.operationRules)
            score += phase.operationWeight * rule->totalScore;
        double rules = 0.0;
        for (const auto& rule : phase.qualityRules) {
            if (rule->manualOnly == 0)
                rules += rule->totalScore;
        }
        for (const auto& rule : phase.safetyRules) {
            if (rule->manualOnly == 0)
                rules += rule->score;
        }
        for (const auto& rule : phase.accumulativeRules) {
            if (rule->mode != CAccumulativeRule::kSumOnly)
                rules += rule->score;
        }
        // With both weights 0.5, operation totals 60 and 20 and counted rules 30 and 10, the phase
        // adds 40 + 20 = 60.
        score += phase.ruleWeight * rules;
    }
    return score;
}

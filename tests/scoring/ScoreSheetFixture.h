#pragma once

// Three scored phases as the result dialog and the spreadsheet see them:
//   第1阶段 (operation weight 2, rule weight 0.5): two operation steps
//     (totals 3 and 1.5), a control loop scored 20 and one scored by hand,
//     an accumulation that only sums and one scored 8, a safety rule scored
//     by hand and one scored 5;
//   第2阶段: one control loop scored 7;
//   第3阶段: no rules.
// Final score 2 x (3 + 1.5) + 0.5 x (20 + 8 + 5) + 7 = 32.5.

#include "scoring/OperationActionSortRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ScorePhase.h"

#include <memory>
#include <vector>

struct ScoreSheetFixture {
    static constexpr double kFinalScore = 32.5;

    ScoreSheetFixture()
    {
        phases.resize(3);
        for (std::size_t i = 0; i < phases.size(); ++i)
            phases[i].name = ScorePhase::NewPhaseName(i);
        ScorePhase& first = phases[0];
        first.operationWeight = 2.0;
        first.ruleWeight = 0.5;

        stepA.totalScore = 3.0;
        stepA.actions.push_back({kActionOpen, "FV-101", 0, 0.0, false});
        stepA.actions.push_back({kActionClose, "XV-102开关", 1, 0.0, false});
        stepB.totalScore = 1.5;
        first.operationRules = {&stepA, &stepB};

        auto loop = std::make_unique<CQualityRule>();
        loop->tagName = "TIC-101";
        loop->staticResult = 10;
        loop->settlingResult = 4;
        loop->dynamicResult = 6;
        loop->totalScore = 20;
        first.qualityRules.push_back(std::move(loop));
        auto byHand = std::make_unique<CQualityRule>();
        byHand->tagName = "LIC-102";
        byHand->manualOnly = 1;
        byHand->steady = 1;
        byHand->totalScore = 50; // never counts
        first.qualityRules.push_back(std::move(byHand));

        auto sum = std::make_unique<CAccumulativeRule>();
        sum->tagName = "FQ-103";
        sum->mode = CAccumulativeRule::kSumOnly;
        sum->total = 12.345;
        sum->score = 40; // never counts
        first.accumulativeRules.push_back(std::move(sum));
        auto scored = std::make_unique<CAccumulativeRule>();
        scored->tagName = "FQ-104";
        scored->mode = 2;
        scored->total = 3;
        scored->score = 8;
        first.accumulativeRules.push_back(std::move(scored));

        auto watched = std::make_unique<CSafetyRule>();
        watched->tagName = "PI-105";
        watched->manualOnly = 1;
        watched->withinLimits = 0;
        watched->score = 30; // never counts
        first.safetyRules.push_back(std::move(watched));
        auto safe = std::make_unique<CSafetyRule>();
        safe->tagName = "PI-106";
        safe->score = 5;
        first.safetyRules.push_back(std::move(safe));

        auto second = std::make_unique<CQualityRule>();
        second->tagName = "TIC-201";
        second->totalScore = 7;
        phases[1].qualityRules.push_back(std::move(second));
    }

    COperationNormalRule stepA;
    COperationActionSortRule stepB;
    std::vector<ScorePhase> phases;
};

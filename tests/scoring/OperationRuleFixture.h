#pragma once

// Operation rules driven by hand: a scoring module with one phase and a
// scripted agent, scoring steps at set phase ticks.

#include "tests/support/ScriptedScoreAgent.h"

#include "scoring/Draskel.h"
#include "scoring/OperationRecords.h"
#include "scoring/OperationRule.h"
#include "scoring/ScoringState.h"

#include <gtest/gtest.h>

class OperationRuleFixture : public testing::Test {
protected:
    OperationRuleFixture()
    {
        m_module.SetDataAgent(&m_agent);
        Scoring().scorePhases.emplace_back();
        Scoring().scoringClosed = 0;
    }

    // A steady item (value form, no deviations) or a rate item on a tag.
    static OperationCondition Item(int tag, int relation, double value, int duration, int steady = 1)
    {
        OperationCondition item;
        item.variable = "T" + std::to_string(tag);
        item.variableIndex = tag;
        item.relation = relation;
        item.value = value;
        item.rangeForm = kRangeValue;
        item.duration = duration;
        item.steady = steady;
        return item;
    }

    static OperationAction Action(int kind, int tag, const char* object, double score = 0.0)
    {
        OperationAction action;
        action.kind = kind;
        action.object = object;
        action.objectIndex = tag;
        action.score = score;
        return action;
    }

    // One scoring step at the phase tick.
    static void StepAt(COperationRule& rule, int tick)
    {
        Scoring().phaseTick = tick;
        rule.ScoreStep(0);
    }

    CDraskel m_module;
    ScriptedScoreAgent m_agent;
};

#pragma once

// A scoring module over a scripted agent and a rule diagram, its timer
// stepped by hand: each step is one simulation tick (the network's step,
// then a fresh sample announced) followed by one expiry of the scoring
// timer.

#include "tests/scoring/TestRuleDiagram.h"
#include "tests/support/ManualTimers.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScriptedScoreAgent.h"

#include "scoring/Draskel.h"
#include "scoring/ScoringState.h"

#include <gtest/gtest.h>

class ScoringClockFixture : public testing::Test {
protected:
    ScoringClockFixture()
    {
        m_module.SetDataAgent(&m_agent);
        m_module.AddDocument(&m_diagram);
    }

    ScorePhase& AddPhase(int minutes, int startHere = 0)
    {
        ScorePhase& phase = Scoring().scorePhases.emplace_back();
        phase.name = ScorePhase::NewPhaseName(Scoring().scorePhases.size() - 1);
        phase.minutes = minutes;
        phase.startHere = startHere;
        return phase;
    }

    // The host's run start.
    void Start()
    {
        ASSERT_EQ(m_module.DoInitialize(), TRUE);
        m_agent.newSample = 0;
        m_module.Begin();
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_module.RunItOnce();
            m_agent.newSample = 1;
            m_timers.Step();
        }
    }

    // How often a message was shown.
    int Shown(const char* text) const
    {
        int count = 0;
        for (const ScriptedPrompts::Shown& shown : m_prompts.Messages())
            count += shown.text == text ? 1 : 0;
        return count;
    }

    ManualTimers m_timers;
    ScriptedPrompts m_prompts;
    ScriptedScoreAgent m_agent;
    TestRuleDiagram m_diagram;
    CDraskel m_module;
};

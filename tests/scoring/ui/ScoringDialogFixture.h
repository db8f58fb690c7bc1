#pragma once

// The scoring dialogs on screen over a fresh scoring module: the real
// dialog service installed, a scripted agent answering the "..." pickers
// and scripted message boxes.

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScriptedScoreAgent.h"

#include "scoring/Draskel.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/DraskelDialogService.h"

#include <gtest/gtest.h>

class ScoringDialogFixture : public testing::Test {
protected:
    ScoringDialogFixture()
    {
        m_module.SetDataAgent(&m_agent);
        m_agent.AddTag("TIC-101");
        m_agent.AddTag("PI-102");
        m_agent.AddTag("FI-103");
        CDraskelDialogs::Install(&m_service);
    }
    ~ScoringDialogFixture() override { CDraskelDialogs::Install(nullptr); }

    // The texts of the messages shown so far.
    std::vector<CString> MessageTexts() const
    {
        std::vector<CString> texts;
        for (const ScriptedPrompts::Shown& shown : m_prompts.Messages())
            texts.push_back(shown.text);
        return texts;
    }

    ScriptedPrompts m_prompts;
    ScriptedScoreAgent m_agent;
    CDraskel m_module;
    CDraskelDialogService m_service;
};

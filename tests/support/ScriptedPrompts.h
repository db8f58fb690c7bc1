#pragma once

// Installs itself as the prompt handler for its lifetime: answers messages
// from a script (the default button once the script is used up) and records
// every message shown.

#include "platform/afx/PromptService.h"

#include <deque>
#include <vector>

class ScriptedPrompts : public CPromptHandler {
public:
    struct Shown {
        CString text;
        CString caption;
        UINT type;
    };

    explicit ScriptedPrompts(std::deque<int> answers = {});
    ~ScriptedPrompts() override;

    int ShowMessage(const CString& text, const CString& caption, UINT type) override;

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& Messages() const { return m_shown; }

private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
    CPromptHandler* m_previous;
};

#include "tests/support/ScriptedPrompts.h"

ScriptedPrompts::ScriptedPrompts(std::deque<int> answers)
    : m_answers(std::move(answers)), m_previous(AfxGetPromptHandler())
{
    AfxSetPromptHandler(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    AfxSetPromptHandler(m_previous);
}

int ScriptedPrompts::ShowMessage(const CString& text, const CString& caption, UINT type)
{
    m_shown.push_back({text, caption, type});
    if (m_answers.empty())
        return DefaultMessageAnswer(type);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

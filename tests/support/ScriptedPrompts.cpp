/*
 * Queues supply the replies and vectors keep what was asked; the destructor puts the earlier
 * handler back, so lifetimes must nest.
 */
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
    // Recorded before the script is consulted, so a message answered by default is logged too.
    m_shown.push_back({text, caption, type});
    if (m_answers.empty())
        return DefaultMessageAnswer(type);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

CString ScriptedPrompts::ChooseFile(const CFileChoice& choice)
{
    m_fileChoices.push_back(choice);
    if (m_files.empty())
        return CString();
    const CString path = m_files.front();
    m_files.pop_front();
    return path;
}

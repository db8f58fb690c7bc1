#pragma once

// Installs itself as the prompt handler for its lifetime: answers messages
// from a script (the default button once the script is used up) and file
// choices from a script of paths (cancelled once it is used up), and records
// every message and file choice shown.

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
    CString ChooseFile(const CFileChoice& choice) override;

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& Messages() const { return m_shown; }
    // The texts of the messages shown, in order.
    std::vector<CString> MessageTexts() const
    {
        std::vector<CString> texts;
        for (const Shown& shown : m_shown) texts.push_back(shown.text);
        return texts;
    }
    // The path the next file choice answers; an empty one cancels it.
    void AnswerFile(const CString& path) { m_files.push_back(path); }
    const std::vector<CFileChoice>& FileChoices() const { return m_fileChoices; }

private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
    std::deque<CString> m_files;
    std::vector<CFileChoice> m_fileChoices;
    CPromptHandler* m_previous;
};

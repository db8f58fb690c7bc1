#pragma once

// A login form answered from a list of typed user names and passwords; the
// user cancels once the list is used up.

#include "workbench/experiment/LoginPrompt.h"

#include <deque>
#include <initializer_list>
#include <utility>

class TypedLogin : public CLoginPrompt {
public:
    TypedLogin(std::initializer_list<std::pair<CString, CString>> typed = {}) : m_typed(typed) {}

    bool AskCredentials(CString& userName, CString& password) override
    {
        ++m_shown;
        if (m_typed.empty())
            return false;
        userName = m_typed.front().first;
        password = m_typed.front().second;
        m_typed.pop_front();
        return true;
    }

    int TimesShown() const { return m_shown; }

private:
    std::deque<std::pair<CString, CString>> m_typed;
    int m_shown = 0;
};

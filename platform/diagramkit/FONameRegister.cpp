/*
 * Counts the bearers of each name and finds free numbered names. Every lookup goes through KeyOf,
 * so names with one key share one count. m_searchFrom remembers where each base's search starts;
 * Remove must lower it when a smaller number becomes free.
 */
#include "platform/diagramkit/FONameRegister.h"

#include <algorithm>
#include <charconv>
#include <string_view>

std::string CFONameRegister::KeyOf(const CString& name) const
{
    if (m_compare == Compare::Exactly) return name.str();
    std::string key = name.GetString();
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}

void CFONameRegister::Add(const CString& name) { ++m_bearers[KeyOf(name)]; }

void CFONameRegister::Remove(const CString& name)
{
    const std::string key = KeyOf(name);
    const auto found = m_bearers.find(key);
    if (found == m_bearers.end()) return;
    if (--found->second > 0) return;
    m_bearers.erase(found);
    // A freed name that is a base followed by a number below where that
    // base's search starts is where it starts now.
    for (auto& [base, from] : m_searchFrom) {
        if (!key.starts_with(base)) continue;
        const std::string_view digits = std::string_view(key).substr(base.size());
        unsigned number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Freeing "pump3" while base "pump" starts at 7 moves the start to 3. "pump03" is passed
        // over, since "%u" writes no leading zero.
        if (error == std::errc() && end == digits.data() + digits.size() && digits.front() != '0')
            from = std::min(from, number);
    }
}

void CFONameRegister::Clear()
{
    m_bearers.clear();
    m_searchFrom.clear();
}

bool CFONameRegister::IsTaken(const CString& name) const { return m_bearers.contains(KeyOf(name)); }

CString CFONameRegister::FirstFreeNumbered(const CString& base)
{
    // A reference into the map, so the loop's progress is kept. The result is not reserved: until
    // it is added, the next call returns it again.
    unsigned& from = m_searchFrom.try_emplace(KeyOf(CString(base.GetString())), 1u).first->second;
    for (;; ++from) {
        CString candidate;
        candidate.Format("%s%u", base.GetString(), from);
        if (!IsTaken(candidate)) return candidate;
    }
}

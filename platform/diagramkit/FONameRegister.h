#pragma once

// CFONameRegister: the names (or captions) the shapes of a model bear,
// counted, so that whether a name is taken and the first free numbered name
// of a base are answered without walking the shapes. Names compare either
// as the kit compares object names (without regard to ASCII case, up to a
// first NUL) or exactly, as captions do.

#include "platform/afx/String.h"

#include <string>
#include <unordered_map>

class CFONameRegister {
public:
    enum class Compare { IgnoringCase, Exactly };

    explicit CFONameRegister(Compare compare) : m_compare(compare) {}

    void Add(const CString& name);
    // One bearer of the name fewer; a name never added is ignored.
    void Remove(const CString& name);
    void Clear();
    bool IsTaken(const CString& name) const;
    // The base followed by the smallest number n = 1, 2, ... ("%s%u") that
    // no bearer takes.
    CString FirstFreeNumbered(const CString& base);

private:
    std::string KeyOf(const CString& name) const;

    Compare m_compare;
    std::unordered_map<std::string, int> m_bearers;
    // For each base asked for (by its key): every number below this one is
    // taken, so the next search starts there.
    std::unordered_map<std::string, unsigned> m_searchFrom;
};

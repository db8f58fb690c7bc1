#pragma once

// A reply of the experiment platform, read leniently: a reply that is no
// JSON object reads as one without members.

#include "platform/afx/String.h"

#include <json/value.h>

#include <string>

class CPlatformReply {
public:
    explicit CPlatformReply(const std::string& text);

    // Whether the text is a JSON object, the only reply the platform gives.
    bool IsObject() const { return m_isObject; }

    // Member "code" as an integer (a whole number, or a text holding one);
    // -1 when absent or of another kind.
    int Code() const;
    // A member that is a text, a number or a truth value, as text; fallback
    // when it is absent, null, an object or an array.
    CString Text(const char* member, const char* fallback) const;

private:
    const Json::Value* Member(const char* name) const;

    Json::Value m_root;
    bool m_isObject = false;
};

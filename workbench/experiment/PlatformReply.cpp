/*
 * Parses the reply once, in the constructor, and answers lookups from the stored tree. When
 * parsing fails, the root stays null and lookups find nothing, so Code gives -1 and Text its
 * fallback.
 */
#include "workbench/experiment/PlatformReply.h"

#include <json/reader.h>

#include <charconv>
#include <memory>

CPlatformReply::CPlatformReply(const std::string& text)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // Arrays and bare values are not stored, because JsonCpp's find accepts an object or null
    // alone.
    if (reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject()) {
        m_root = std::move(root);
        m_isObject = true;
    }
}

const Json::Value* CPlatformReply::Member(const char* name) const
{
    return m_root.find(name, name + std::char_traits<char>::length(name));
}

int CPlatformReply::Code() const
{
    const Json::Value* code = Member("code");
    if (!code)
        return -1;
    if (code->isInt())
        return code->asInt();
    if (code->isString()) {
        const std::string text = code->asString();
        int value = 0;
        // The number must use up the whole text: "12" gives 12, while "12a" and an empty text give
        // -1.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value;
    }
    return -1;
}

CString CPlatformReply::Text(const char* member, const char* fallback) const
{
    const Json::Value* value = Member(member);
    if (!value || value->isNull() || value->isObject() || value->isArray())
        return fallback;
    return value->asString();
}

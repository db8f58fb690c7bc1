/*
 * Carries out the text operations on the wrapped std::string and translates between its
 * conventions and those of the callers. Signed positions and counts are brought into range by
 * Clamp in the cutting and editing methods, while the searches answer -1 for a start outside the
 * text. std::string::npos becomes -1, or the end of the text where a range is erased. Editing
 * methods change the text in place and return the object, a count or the new length.
 */
#include "platform/afx/String.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>

namespace {

constexpr const char* kWhitespace = " \t\r\n\v\f";

// Brings a signed position or count into 0..upper, so that substr, insert and erase do not throw
// for a bad index: with upper 5, -3 gives 0 and 9 gives 5.
size_t Clamp(int value, size_t upper)
{
    return value <= 0 ? 0 : std::min(static_cast<size_t>(value), upper);
}

} // namespace

int CString::Compare(const char* other) const
{
    const int result = m_text.compare(other ? other : "");
    // std::string::compare promises only a sign, so the result is reduced to exactly -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const
{
    const int result = strcasecmp(m_text.c_str(), other ? other : "");
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    const size_t begin = Clamp(first, m_text.size());
    // begin is at most the size, so the subtraction cannot wrap. Mid(3, 9) of "hello" has 2 bytes
    // left from position 3 and gives "lo".
    return CString(m_text.substr(begin, Clamp(count, m_text.size() - begin)));
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, Clamp(count, m_text.size())));
}

CString CString::Right(int count) const
{
    const size_t n = Clamp(count, m_text.size());
    return CString(m_text.substr(m_text.size() - n));
}

int CString::Find(char ch, int start) const
{
    // A start equal to the length is allowed: a character is not found there, but an empty
    // substring is, at that position.
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* chars) const
{
    const size_t at = m_text.find_first_of(chars ? chars : "");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper()
{
    for (char& c : m_text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::Trim()
{
    return Trim(kWhitespace);
}

CString& CString::TrimLeft()
{
    // For a text of nothing but whitespace the search gives npos; min turns that into the length
    // and the whole text goes.
    m_text.erase(0, std::min(m_text.find_first_not_of(kWhitespace), m_text.size()));
    return *this;
}

CString& CString::TrimRight()
{
    const size_t last = m_text.find_last_not_of(kWhitespace);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::Trim(const char* targets)
{
    const std::string_view set = targets ? targets : "";
    // The right end goes first, so the left erase has fewer bytes to move. If only target
    // characters were there, the text is already empty and the second erase removes nothing.
    const size_t last = m_text.find_last_not_of(set);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    m_text.erase(0, std::min(m_text.find_first_not_of(set), m_text.size()));
    return *this;
}

int CString::Replace(const char* oldText, const char* newText)
{
    const std::string_view from = oldText ? oldText : "";
    const std::string_view to = newText ? newText : "";
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty())
        return 0;
    int count = 0;
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa" and counts 2.
    for (size_t at = m_text.find(from); at != std::string::npos; at = m_text.find(from, at + to.size())) {
        m_text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Replace(char oldChar, char newChar)
{
    int count = 0;
    for (char& c : m_text) {
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const char* text)
{
    // A negative index inserts at the front, one past the end appends.
    m_text.insert(Clamp(index, m_text.size()), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    const size_t begin = Clamp(index, m_text.size());
    m_text.erase(begin, Clamp(count, m_text.size() - begin));
    return GetLength();
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    const std::string_view set = delimiters ? delimiters : "";
    // The end shows only on the call after the last token. "a,,b" cut at "," gives "a" with start
    // 2, then "b" with start 4, then an empty text with start -1.
    if (start < 0 || static_cast<size_t>(start) >= m_text.size()) {
        start = -1;
        return CString();
    }
    const size_t begin = m_text.find_first_not_of(set, static_cast<size_t>(start));
    if (begin == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t end = m_text.find_first_of(set, begin);
    if (end == std::string::npos)
        end = m_text.size();
    start = static_cast<int>(std::min(end + 1, m_text.size()));
    return CString(m_text.substr(begin, end - begin));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatting into a separate text keeps an argument that points into this text valid until all
    // of it has been read.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

void CString::FormatV(const char* format, va_list args)
{
    // Most texts (numbers, tags) fit a small buffer: formatted once there,
    // and only a longer one a second time at its length.
    char buffer[256];
    va_list again;
    // vsnprintf uses up args, so a second pass needs its own copy, made before the first.
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    // A negative length means that formatting failed; the text becomes empty.
    if (length < 0) {
        m_text.clear();
    } else if (static_cast<size_t>(length) < sizeof buffer) {
        m_text.assign(buffer, static_cast<size_t>(length));
    } else {
        // length leaves out the closing zero: 255 bytes still fit the buffer, 256 come here. The
        // extra byte takes the zero and is cut off again by resize.
        std::string out(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(length));
        m_text = std::move(out);
    }
    va_end(again);
}

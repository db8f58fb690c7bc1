/*
 * Wraps a std::string for code that works with int positions and C strings. Construction,
 * concatenation and comparison take both CString and const char*, with null treated as an empty
 * text, and the implicit conversion lets a CString go where a C string is expected. The std::hash
 * specialization at the end makes it usable as a key in unordered containers.
 */
#pragma once

// CString: the text type of the model code. It holds UTF-8; positions and
// lengths count bytes. Project files store it as CP936 (see CArchive).

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}
    // A repeat of zero or less gives an empty text; cast unchecked, a negative one would become a
    // huge size.
    CString(char ch, int repeat) : m_text(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char* GetString() const { return m_text.c_str(); }
    // The pointer belongs to this object and holds until the text changes or the object ends, so
    // one taken from a temporary must not be kept. A reader that stops at the first zero byte
    // misses what follows it.
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    // at() throws std::out_of_range for a bad index. A negative one turns into a huge size_t and
    // throws too; the length itself is also out of range.
    char GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, char ch) { m_text.at(static_cast<size_t>(index)) = ch; }

    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const char* other) { m_text += other ? other : ""; return *this; }
    CString& operator+=(char ch) { m_text += ch; return *this; }

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const char* targets);

    // Returns the number of replacements.
    int Replace(const char* oldText, const char* newText);
    int Replace(char oldChar, char newChar);
    int Remove(char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // The next token after start, skipping leading delimiters; start becomes
    // -1 when no token is left.
    CString Tokenize(const char* delimiters, int& start) const;

    // The attribute counts the hidden this as argument 1, so the format is 2 and the values start
    // at 3. It lets the compiler check the values against the format.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_text); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_text + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    // The overloads for const char* compare contents; a null pointer equals an empty text.
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    // Orders by unsigned byte values, which for valid UTF-8 is the order of the code points, not
    // that of a language.
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    std::string m_text;
};

template <>
struct std::hash<CString> {
    // Hashes the whole content, so texts that are equal by == get the same hash, as unordered
    // containers require.
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

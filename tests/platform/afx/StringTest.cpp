/*
 * Checks the text class by literal results: searching and slicing, editing in place, splitting
 * into tokens, and formatting. Positions count from zero, and a search that finds nothing gives
 * -1.
 */
#include "platform/afx/String.h"

#include <gtest/gtest.h>

#include <string>

TEST(String, SearchAndSlice)
{
    const CString s("FIC-101.PV");
    EXPECT_EQ(s.Find('.'), 7);
    EXPECT_EQ(s.Find("101"), 4);
    EXPECT_EQ(s.Find("x"), -1);
    // The only C stands at index 2, so a search that starts at 3 misses it.
    EXPECT_EQ(s.Find('C', 3), -1);
    EXPECT_EQ(s.ReverseFind('-'), 3);
    EXPECT_EQ(s.FindOneOf("-."), 3);
    EXPECT_EQ(s.Left(3), "FIC");
    EXPECT_EQ(s.Right(2), "PV");
    EXPECT_EQ(s.Mid(4), "101.PV");
    EXPECT_EQ(s.Mid(4, 3), "101");
    // Out-of-range positions clamp instead of failing.
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Mid(99), "");
    // The negative start becomes 0 while the count stays 3.
    EXPECT_EQ(s.Mid(-2, 3), "FIC");
    EXPECT_EQ(s.Right(-1), "");
}

TEST(String, EditInPlace)
{
    CString s("  a,b,,c  ");
    s.Trim();
    EXPECT_EQ(s, "a,b,,c");
    EXPECT_EQ(s.Replace(",", ";;"), 3);
    EXPECT_EQ(s, "a;;b;;;;c");
    // Remove returns how many characters went: three commas became two semicolons each, so six.
    EXPECT_EQ(s.Remove(';'), 6);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYbc");
    s.Delete(1, 2);
    EXPECT_EQ(s.MakeUpper(), "ABC");
    EXPECT_EQ(CString("xxhixx").Trim("x"), "hi");
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
}

TEST(String, TokenizeSkipsEmptyFields)
{
    const CString s("a##bb#c#");
    int pos = 0;
    std::vector<CString> tokens;
    // pos carries the scan position between calls. It turns -1 only once no token is left, so it
    // is tested after the call and before t is stored.
    for (CString t = s.Tokenize("#", pos); pos != -1; t = s.Tokenize("#", pos))
        tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<CString>{"a", "bb", "c"}));
}

TEST(String, FormatAndConcatenate)
{
    CString s;
    s.Format("%s=%.2f", "FI101", 3.14159);
    EXPECT_EQ(s, "FI101=3.14");
    s.AppendFormat(" [%d]", 7);
    EXPECT_EQ(s, "FI101=3.14 [7]");
    EXPECT_EQ(CString("泵") + "新的复制", "泵新的复制");
    // Texts around the length formatted at once and longer ones.
    for (const int length : {254, 255, 256, 257, 4000}) {
        const std::string tail(static_cast<std::size_t>(length), 'x');
        s.Format("%s%s", "", tail.c_str());
        EXPECT_EQ(std::string(s.GetString()), tail) << length;
    }
}

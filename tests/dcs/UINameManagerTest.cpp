/*
 * Checks the names of pages and sections: their defaults, the range of valid keys and the two
 * record versions. A version 0 record carries ten page names, a version 1 record all page and
 * section names. Loading overwrites only the names the record holds, and only once it has been
 * read completely.
 */
#include "dcs/UINameManager.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(UINameManager, NewStoreAnswersDefaultsAndEmptyOutsideTheRange)
{
    CUINameManager names;
    struct Case {
        int key;
        const char* page;
    };
    // Keys count from 0 but the default names from 1, so key 59 reads Unit60. Outside the range
    // the answer is an empty name, not an error.
    for (const Case& c : {Case{0, "Unit1"}, Case{59, "Unit60"}, Case{60, ""}, Case{-1, ""}})
        EXPECT_EQ(names.GetUIName(c.key), c.page) << c.key;
    EXPECT_EQ(names.GetSectionName(0), "Section1");
    EXPECT_EQ(names.GetSectionName(5), "Section6");
    EXPECT_EQ(names.GetSectionName(6), "");
    names.SetUIName("外", 60);
    names.SetSectionName("外", -1);
    // The writes to 60 and -1 must be dropped without touching the nearest valid entries.
    EXPECT_EQ(names.GetUIName(59), "Unit60");
    EXPECT_EQ(names.GetSectionName(0), "Section1");
}

TEST(UINameManager, RoundTripKeepsAllNamesAndReportsVersionOne)
{
    CUINameManager names;
    names.SetUIName("脱硫塔", 12);
    // The loading store starts with Unit1 at this key, so an empty name lost on the way would show
    // up as that default.
    names.SetUIName("", 0);
    names.SetSectionName("合成工段", 2);
    const auto bytes = StoreBytes([&](CArchive& ar) { names.Serialize(ar); });
    CUINameManager loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetNameVersion(), 1);
    for (int key = 0; key < kDCSPageCount; ++key)
        EXPECT_EQ(loaded.GetUIName(key), names.GetUIName(key));
    for (int index = 0; index < kDCSSectionCount; ++index)
        EXPECT_EQ(loaded.GetSectionName(index), names.GetSectionName(index));
}

TEST(UINameManager, VersionZeroRecordHoldsTenPageNamesOnly)
{
    const auto bytes = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{0};
        for (int key = 0; key < 10; ++key)
            ar << CString("旧画面") + CString(std::string(1, static_cast<char>('0' + key)));
    });
    CUINameManager names;
    names.SetUIName("保留", 10);
    names.SetSectionName("保留工段", 0);
    LoadBytes(bytes, [&](CArchive& ar) {
        names.Serialize(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_EQ(names.GetNameVersion(), 0);
    EXPECT_EQ(names.GetUIName(9), "旧画面9");
    // Key 10 is the first one beyond the old record, so it and the section names keep what was set
    // before loading.
    EXPECT_EQ(names.GetUIName(10), "保留");
    EXPECT_EQ(names.GetSectionName(0), "保留工段");
}

TEST(UINameManager, TruncatedRecordChangesNothing)
{
    CUINameManager names;
    auto bytes = StoreBytes([&](CArchive& ar) { names.Serialize(ar); });
    // The cut hits the end of the record, after the page names, so a load that assigned names
    // while reading would already have replaced key 0.
    bytes.resize(bytes.size() - 3);
    CUINameManager loaded;
    loaded.SetUIName("原名", 0);
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetUIName(0), "原名");
    EXPECT_EQ(loaded.GetNameVersion(), 0);
}

/*
 * Checks the step guides kept for each page and their archive form. Each page has a list of steps
 * ordered by step number, and Serialize either stores all pages or replaces them from a record of
 * version 0 or later. A load that fails must leave the lists as they were.
 */
#include "dcs/StepGuideManager.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(StepGuideManager, ListsAndDoneMarksSurviveARoundTrip)
{
    CStepGuideManager guides;
    StepGuideList& steps = *guides.GetStepList(59);
    steps[1] = {1, "打开进料阀", true};
    steps[2] = {2, "启动泵", false};
    guides.SetChanged(59, true);
    // Key 59 is the last page. Outside the range the list is a null pointer, which callers must
    // test, while IsChanged simply answers false.
    EXPECT_EQ(guides.GetStepList(60), nullptr);
    EXPECT_FALSE(guides.IsChanged(-1));

    const auto bytes = StoreBytes([&](CArchive& ar) { guides.Serialize(ar); });
    CStepGuideManager loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    const StepGuideList& read = *loaded.GetStepList(59);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at(1).m_strText, "打开进料阀");
    EXPECT_TRUE(read.at(1).m_bDone);
    EXPECT_FALSE(read.at(2).m_bDone);
    EXPECT_FALSE(loaded.IsChanged(59)) << "the changed flags are not stored";
}

TEST(StepGuideManager, VersionZeroRestoresTenPagesAndFilesStepsByNumber)
{
    const auto bytes = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{0};
        for (int page = 0; page < 10; ++page) {
            ar << std::int32_t{page == 9 ? 2 : 0};
            // Step 7 is written before step 3, so finding 3 first shows that a step's place comes
            // from its stored number and not from its position in the record.
            if (page == 9)
                ar << std::int32_t{7} << CString("七") << BYTE{2} << std::int32_t{3} << CString("三") << BYTE{0};
        }
    });
    CStepGuideManager loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        loaded.Serialize(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    const StepGuideList& steps = *loaded.GetStepList(9);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.begin()->first, 3);
    EXPECT_TRUE(steps.at(7).m_bDone) << "any non-zero byte is done";
}

TEST(StepGuideManager, TruncatedRecordChangesNothing)
{
    CStepGuideManager guides;
    (*guides.GetStepList(0))[1] = {1, "保留", false};
    // The record ends after two numbers with no step behind them, so reading runs out of bytes and
    // throws.
    const auto bytes = StoreBytes([](CArchive& ar) { ar << std::int32_t{1} << std::int32_t{3}; });
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { guides.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(guides.GetStepList(0)->size(), 1u);
}

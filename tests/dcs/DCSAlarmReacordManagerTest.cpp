/*
 * Checks the store of alarm records, which keeps a list for each of the pages 0 to 59, and the
 * date and time texts. Records take their numbers from one counter shared by the pages of a store.
 * A page's status holds an alarm and a warning part, each 0 without records, 1 while one is
 * unacknowledged and 2 when they are all acknowledged; adding, acknowledging and removing keep it
 * current. The last tests write archives by hand to pin down the old layout and the refusal of bad
 * data.
 */
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSTimeTexts.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The page is not checked here, so callers must pass 0 to 59.
DCSPageStatus StatusOf(const CDCSAlarmReacordManager& store, int page)
{
    return store.GetPageStatusList()[static_cast<std::size_t>(page)];
}

} // namespace

TEST(DCSTimeTexts, RecordAndClockFormats)
{
    // The fields run from year to milliseconds. Record texts pad their parts, 45 ms becoming
    // "045", which gives the fixed lengths of 8 and 12 checked in the next test; the console clock
    // pads only the time, not month and day.
    const DCSLocalTime time{2011, 3, 3, 9, 5, 7, 45};
    EXPECT_EQ(FormatAlarmDate(time), "03/03/11");
    EXPECT_EQ(FormatAlarmTime(time), "09:05:07.045");
    EXPECT_EQ(FormatConsoleClock(DCSLocalTime{2024, 3, 5, 8, 4, 9, 0}), "2024/3/5 08:04:09");
    EXPECT_EQ(FormatConsoleClock(DCSLocalTime{2024, 12, 25, 23, 59, 0, 0}), "2024/12/25 23:59:00");
}

TEST(DCSAlarmReacordManager, AddStampsNumbersAndLightsTheStatus)
{
    CDCSAlarmReacordManager store;
    const int first = 1;
    const CDCSAlarmRecord* alarm = store.AddAlarmRecord(12, "TI101", "反应器", kDCSAlarmKind);
    const CDCSAlarmRecord* warning = store.AddAlarmRecord(12, "TI101", "反应器", kDCSWarningKind);
    ASSERT_NE(alarm, nullptr);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(alarm->m_nSequence, first);
    EXPECT_EQ(warning->m_nSequence, first + 1);
    EXPECT_FALSE(alarm->m_bAcknowledged);
    EXPECT_EQ(alarm->m_strDate.GetLength(), 8);
    EXPECT_EQ(alarm->m_strTime.GetLength(), 12);
    // A blank here would mean a part was padded with a space instead of a zero.
    EXPECT_EQ(alarm->m_strTime.Find(' '), -1);
    EXPECT_EQ(StatusOf(store, 12), (DCSPageStatus{1, 1}));
    EXPECT_EQ(store.FindAlarmRecord(12, "TI101", kDCSWarningKind), warning);
    // Tags are compared with regard to case here, unlike in the parameter center.
    EXPECT_EQ(store.FindAlarmRecord(12, "ti101", kDCSWarningKind), nullptr);
    EXPECT_EQ(store.FindAlarmRecord(60, "TI101", kDCSWarningKind), nullptr);

    // Invalid pages and kinds file nothing and use no number.
    EXPECT_EQ(store.AddAlarmRecord(60, "X", "", kDCSAlarmKind), nullptr);
    // Kind 2 is neither alarm nor warning. After the two refusals the next number is still 3, as
    // only 1 and 2 were given out.
    EXPECT_EQ(store.AddAlarmRecord(0, "X", "", 2), nullptr);
    EXPECT_EQ(store.GetNextSequence(), first + 2);

    // A new store, a later project's, numbers its own records from 1.
    CDCSAlarmReacordManager later;
    EXPECT_EQ(later.AddAlarmRecord(0, "P1", "", kDCSAlarmKind)->m_nSequence, 1);
    EXPECT_EQ(store.AddAlarmRecord(0, "P2", "", kDCSAlarmKind)->m_nSequence, first + 2);
}

TEST(DCSAlarmReacordManager, StatusesFollowAcknowledgementAndRemoval)
{
    CDCSAlarmReacordManager store;
    CDCSAlarmRecord* first = store.AddAlarmRecord(3, "L1", "", kDCSWarningKind);
    CDCSAlarmRecord* second = store.AddAlarmRecord(3, "L2", "", kDCSWarningKind);
    store.AddAlarmRecord(3, "P1", "", kDCSAlarmKind);

    // L2 is still unacknowledged, so the warning part stays 1 and turns to 2 only after the second
    // call. The alarm part follows P1 alone and stays 1 throughout.
    store.AcknowledgeAlarmRecord(first->m_nSequence, 3);
    EXPECT_EQ(StatusOf(store, 3).warning, 1);
    store.AcknowledgeAlarmRecord(second->m_nSequence, 3);
    EXPECT_EQ(StatusOf(store, 3).warning, 2);
    EXPECT_EQ(StatusOf(store, 3).alarm, 1);
    // A number the page does not hold and a page beyond 59 change nothing.
    store.AcknowledgeAlarmRecord(-5, 3);
    store.AcknowledgeAlarmRecord(second->m_nSequence, 60);
    EXPECT_EQ(StatusOf(store, 3), (DCSPageStatus{1, 2}));

    // A new unacknowledged warning blinks again; removing it goes back to 2,
    // removing the rest to 0.
    CDCSAlarmRecord* third = store.AddAlarmRecord(3, "L3", "", kDCSWarningKind);
    EXPECT_EQ(StatusOf(store, 3).warning, 1);
    // L1 and L2 remain, both acknowledged, so the warning part falls back to 2 and not to 0.
    store.RemoveAlarmRecord(third);
    EXPECT_EQ(StatusOf(store, 3).warning, 2);
    store.RemoveAlarmRecord(first);
    store.RemoveAlarmRecord(second);
    // Null is accepted and changes nothing.
    store.RemoveAlarmRecord(nullptr);
    EXPECT_EQ(StatusOf(store, 3).warning, 0);

    // Only the alarm P1 is left, so the alarm part becomes 2 while the warning part, without
    // records, stays 0. With nothing pending, the newest pending record is null.
    store.AcknowledgeAllAlarmRecords(3);
    EXPECT_EQ(StatusOf(store, 3), (DCSPageStatus{2, 0}));
    EXPECT_EQ(store.GetNewestPendingRecord(3), nullptr);
}

TEST(DCSAlarmReacordManager, NewestPendingRecordIsTheHighestUnacknowledgedNumber)
{
    CDCSAlarmReacordManager store;
    const CDCSAlarmRecord* older = store.AddAlarmRecord(0, "A", "", kDCSAlarmKind);
    const CDCSAlarmRecord* newer = store.AddAlarmRecord(0, "B", "", kDCSWarningKind);
    // The number alone decides, not the kind: warning B has 2 and alarm A has 1, so A comes up
    // only once B is acknowledged.
    EXPECT_EQ(store.GetNewestPendingRecord(0), newer);
    store.AcknowledgeAlarmRecord(newer->m_nSequence, 0);
    EXPECT_EQ(store.GetNewestPendingRecord(0), older);
    // Acknowledging does not remove a record, so the page still holds both; a page out of range
    // gives an empty list.
    EXPECT_EQ(store.GetPageRecords(0).size(), 2u);
    EXPECT_TRUE(store.GetPageRecords(-1).empty());
}

TEST(DCSAlarmReacordManager, RoundTripRestoresRecordsCounterAndStatuses)
{
    CDCSAlarmReacordManager store;
    CDCSAlarmRecord* acknowledged = store.AddAlarmRecord(59, "F9", "末页", kDCSAlarmKind);
    store.AcknowledgeAlarmRecord(acknowledged->m_nSequence, 59);
    store.AddAlarmRecord(7, "T7", "七页", kDCSWarningKind);
    // Two records were filed, so this is 3. The loading store below has already reached 4, which
    // shows that a load also sets the counter back.
    const int next = store.GetNextSequence();
    const auto bytes = StoreBytes([&](CArchive& ar) { store.Serialize(ar); });

    // The loaded store numbers on from the stored counter, whatever its own
    // said before.
    CDCSAlarmReacordManager loaded;
    loaded.AddAlarmRecord(1, "X", "", kDCSAlarmKind);
    loaded.AddAlarmRecord(1, "Y", "", kDCSAlarmKind);
    loaded.AddAlarmRecord(1, "Z", "", kDCSAlarmKind);
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetNextSequence(), next);
    // Loading replaces the whole content; the three records filed before are gone.
    EXPECT_TRUE(loaded.GetPageRecords(1).empty());
    ASSERT_EQ(loaded.GetPageRecords(59).size(), 1u);
    const CDCSAlarmRecord& record = *loaded.GetPageRecords(59).front();
    EXPECT_EQ(record.m_strTag, "F9");
    EXPECT_EQ(record.m_strPageName, "末页");
    EXPECT_TRUE(record.m_bAcknowledged);
    EXPECT_EQ(record.m_strTime, acknowledged->m_strTime);
    EXPECT_EQ(record.m_strDate, acknowledged->m_strDate);
    // The statuses are worked out from the loaded records.
    EXPECT_EQ(StatusOf(loaded, 59), (DCSPageStatus{2, 0}));
    EXPECT_EQ(StatusOf(loaded, 7), (DCSPageStatus{0, 1}));
    EXPECT_EQ(loaded.AddAlarmRecord(7, "T8", "", kDCSWarningKind)->m_nSequence, next);
}

TEST(DCSAlarmReacordManager, VersionZeroStoreFilesRecordsUnderTheirOwnPages)
{
    auto record = [](int sequence, int page) {
        CDCSAlarmRecord r;
        r.m_nSequence = sequence;
        r.m_nPage = page;
        r.m_strTag = "T";
        return r;
    };
    const auto bytes = StoreBytes([&](CArchive& ar) {
        // The version 0 layout is version, counter and ten blocks, each a count followed by its
        // records. A block is not a page: both records sit in block 0, and only their own page
        // numbers, 8 and 77, decide where they go.
        ar << std::int32_t{0} << std::int32_t{40};
        for (int block = 0; block < 10; ++block) {
            ar << std::int32_t{block == 0 ? 2 : 0};
            if (block == 0) {
                record(5, 8).Serialize(ar);
                record(9, 77).Serialize(ar);
            }
        }
    });
    CDCSAlarmReacordManager loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        loaded.Serialize(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_EQ(loaded.GetPageRecords(8).size(), 1u);
    // A page outside 0..59 is filed under page 0.
    ASSERT_EQ(loaded.GetPageRecords(0).size(), 1u);
    EXPECT_EQ(loaded.GetPageRecords(0).front()->m_nSequence, 9);
    // The stored counter of 40 is above the highest record number, 9, so it is taken as it is.
    EXPECT_EQ(loaded.GetNextSequence(), 40);
}

TEST(DCSAlarmReacordManager, DamagedStoreIsRefusedAndChangesNothing)
{
    CDCSAlarmReacordManager loaded;
    loaded.AddAlarmRecord(2, "KEEP", "", kDCSAlarmKind);
    const int next = loaded.GetNextSequence();
    // Version 1, counter 5, then a count of 1000000 for the first page with no records behind it.
    const auto hugeCount = StoreBytes([](CArchive& ar) { ar << std::int32_t{1} << std::int32_t{5} << std::int32_t{1000000}; });
    EXPECT_THROW(LoadBytes(hugeCount, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    // The old record and counter survive the exception, so Serialize must not touch the store
    // before the whole archive has been read and accepted.
    EXPECT_EQ(loaded.GetPageRecords(2).size(), 1u);
    EXPECT_EQ(loaded.GetNextSequence(), next);

    // A counter below a stored number does not hand that number out again.
    const auto lowCounter = StoreBytes([](CArchive& ar) {
        // Version 1 has a counted list for each page in turn. Only page 4 holds a record, number
        // 30, while the counter says 1; the higher wins and the next number is 30 + 1 = 31.
        ar << std::int32_t{1} << std::int32_t{1};
        for (int page = 0; page < kDCSPageCount; ++page) {
            ar << std::int32_t{page == 4 ? 1 : 0};
            if (page == 4) {
                CDCSAlarmRecord r;
                r.m_nSequence = 30;
                r.m_nPage = 4;
                r.Serialize(ar);
            }
        }
    });
    LoadBytes(lowCounter, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetNextSequence(), 31);

    // A counter, or a stored number, at the end of the numbers leaves none
    // for the next alarm.
    for (const std::int32_t counter : {std::numeric_limits<std::int32_t>::max(), std::int32_t{1}}) {
        // Both rounds end at the same next number, 2147483647: the first through the counter
        // itself, the second through the stored 2147483646 plus one. Counting on from there would
        // overflow, so the archive is refused.
        const auto usedUp = StoreBytes([&](CArchive& ar) {
            ar << std::int32_t{1} << counter;
            for (int page = 0; page < kDCSPageCount; ++page) {
                ar << std::int32_t{page == 4 ? 1 : 0};
                if (page == 4) {
                    CDCSAlarmRecord r;
                    r.m_nSequence = std::numeric_limits<std::int32_t>::max() - 1;
                    r.m_nPage = 4;
                    r.Serialize(ar);
                }
            }
        });
        EXPECT_THROW(LoadBytes(usedUp, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
        // The 31 comes from the last load that succeeded.
        EXPECT_EQ(loaded.GetNextSequence(), 31);
    }
}

/*
 * Runs the column archive helpers on bytes built in memory: section tray counts, child device
 * records and Henry maps. StoreBytes collects what a writer puts out and LoadBytes feeds it to the
 * matching reader. Input that disagrees with itself or with the built column must raise
 * CArchiveException, while sound input must give back the values written.
 */
#include "engine/models/columns/ColumnArchive.h"

#include "engine/models/columns/SimuAbsorptionTowerTray.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The padding adds zero bytes after the values, so a count in a padded record is refused for its
// size or sign and not because the record ends early.
std::vector<BYTE> Ints(std::initializer_list<std::int32_t> values, std::size_t padding = 0)
{
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        for (std::int32_t value : values)
            ar << value;
    });
    bytes.resize(bytes.size() + padding);
    return bytes;
}

TEST(ColumnArchiveTest, StoredTrayCountsThatCannotBuildAColumnAreDamage)
{
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } damaged[] = {
        {"no section", Ints({0}, 4096)},
        {"a section of one tray", Ints({2, 5, 1}, 4096)},
        {"a negative count", Ints({-1}, 4096)},
        {"more sections than bytes", Ints({100000000})},
        {"more trays than the bytes left could hold", Ints({1, 2000000000}, 4096)},
    };
    for (const auto& [what, bytes] : damaged) {
        // None of the records holds 85, so finding it afterwards shows that a failed read leaves
        // the caller's counts as they were.
        SectionTrayCounts counts{85};
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { ReadSectionTrayCounts(ar, counts); }), CArchiveException)
            << what;
        EXPECT_EQ(counts, SectionTrayCounts{85}) << what;
    }
    SectionTrayCounts counts;
    LoadBytes(Ints({2, 14, 4}, 4096), [&](CArchive& ar) { ReadSectionTrayCounts(ar, counts); });
    EXPECT_EQ(counts, (SectionTrayCounts{14, 4}));
}

TEST(ColumnArchiveTest, AStoredChildCountUnlikeTheBuiltChildrenIsDamage)
{
    CSimuAbsorptionTowerTray first;
    CSimuAbsorptionTowerTray second;
    CSimuConnDevice* const two[] = {&first, &second};
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { WriteChildDevices(ar, two); });
    CSimuConnDevice* const one[] = {&first};
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { ReadChildDevices(ar, one); }), CArchiveException);
    // The same bytes load with both children, so the count alone caused the throw above.
    EXPECT_NO_THROW(LoadBytes(bytes, [&](CArchive& ar) { ReadChildDevices(ar, two); }));
}

TEST(ColumnArchiveTest, HenryMapsKeepTheirStoredForm)
{
    const HenrySectionSet sections = {{{10, {{1, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}}, {3, {7.0, 8.0, 9.0, 10.0, 0.0, 50.0}}}}},
                                      {}};
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { WriteHenrySectionSet(ar, sections); });
    // Count, solute count, solute 10 with 2 solvents, solvent 1: A..D, then Tmax before Tmin.
    const std::vector<BYTE> head = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{2} << std::int32_t{1} << std::int32_t{10} << std::int32_t{2} << std::int32_t{1} << 1.0
           << 2.0 << 3.0 << 4.0 << 6.0 << 5.0;
    });
    // Pins the layout itself: a writer and reader changed together would still pass the round trip
    // below.
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    HenrySectionSet read;
    LoadBytes(bytes, [&](CArchive& ar) { ReadHenrySectionSet(ar, read); });
    EXPECT_EQ(read, sections);
}

} // namespace

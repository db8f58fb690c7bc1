/*
 * Checks the block of module flags on its own, as integers in an archive: a count, then one
 * integer per module. Ints builds such blocks, Read is compared with flags put together by Set,
 * and Write is compared with the exact bytes.
 */
#include "tests/support/ArchiveBytes.h"

#include "workbench/ProjectModuleFlags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

std::vector<BYTE> Ints(std::initializer_list<std::int32_t> values)
{
    return StoreBytes([&](CArchive& ar) {
        for (const std::int32_t value : values)
            ar << value;
    });
}

} // namespace

TEST(ProjectModuleFlagsTest, ReadsUpToSevenFlagsAndRefusesOtherCounts)
{
    ProjectModuleFlags engineAndTrends;
    engineAndTrends.Set(ProjectModule::Engine);
    engineAndTrends.Set(ProjectModule::Trends);
    ProjectModuleFlags engineOnly;
    engineOnly.Set(ProjectModule::Engine);
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::optional<ProjectModuleFlags> expected;
    };
    // The engine is flag 0 and the trends are flag 3. In the fourth case four flags follow, 2, 0,
    // 0 and -1, so both count as present.
    const Case cases[] = {
        {"seven", Ints({7, 1, 0, 0, 1, 0, 0, 0}), engineAndTrends},
        {"fewer", Ints({1, 1}), engineOnly},
        {"none", Ints({0}), ProjectModuleFlags()},
        {"any non-zero is present", Ints({4, 2, 0, 0, -1}), engineAndTrends},
        {"more than the frame has", Ints({8, 1, 0, 0, 1, 0, 0, 0, 0}), std::nullopt},
        {"negative", Ints({-1}), std::nullopt},
        {"count beyond the file", Ints({7, 1, 0}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected) {
            LoadBytes(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ProjectModuleFlags::Read(ar), *c.expected); });
        } else {
            // A bad count and an archive that ends too early both surface as CArchiveException, so
            // a caller needs one handler.
            EXPECT_THROW(LoadBytes(c.bytes, [](CArchive& ar) { ProjectModuleFlags::Read(ar); }), CArchiveException);
        }
    }
}

TEST(ProjectModuleFlagsTest, WritesTheCountAndOneIntPerModule)
{
    ProjectModuleFlags flags;
    flags.Set(ProjectModule::Scoring);
    flags.Set(ProjectModule::PlcLink);
    // Scoring is flag 4 and PlcLink flag 6, and absent modules are written as zeros.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { flags.Write(ar); }), Ints({7, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(flags.Names(), "自动评分、Ethernet");
}

/*
 * Checks that a view and the list it is registered in agree about each other, and that a failed
 * load leaves the list empty.
 */
#include "trend/GraphRecord.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"

#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(StrovikTest, AViewIsListedOnceAndForgetsTheModuleThatGoes)
{
    // Declared outside the inner block so that it outlives the list and its owner can still be
    // read after the list is destroyed.
    CLurvaneView view;
    {
        CStrovik trends;
        trends.RegisterTrendView(&view);
        trends.RegisterTrendView(&view);
        trends.RegisterTrendView(nullptr);
        EXPECT_EQ(trends.GetTrendViewList().size(), 1u);
        EXPECT_EQ(view.GetOwner(), &trends);
    }
    EXPECT_EQ(view.GetOwner(), nullptr);
}

TEST(StrovikTest, AWindowThatCannotBeOpenedFailsTheLoadAndLeavesNoWindow)
{
    // Without an application there is no trend template to open windows.
    const std::vector<BYTE> part = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{1} << CString("趋势曲线");
        GraphPanelRecord{}.Serialize(ar);
        CAxisProps().Serialize(ar);
        CAxisProps().Serialize(ar);
        ar << std::int32_t{0} << std::int32_t{50000} << 0.0 << 50.0 << 0.0 << 100.0 << CString();
    });
    CStrovik trends;
    EXPECT_THROW(LoadBytes(part, [&](CArchive& ar) { trends.Serialize(ar); }), CArchiveException);
    // The exception alone would not show this: a view added before the failure must not stay
    // listed.
    EXPECT_TRUE(trends.GetTrendViewList().empty());
}

} // namespace

/*
 * Checks the center that keeps measured and operated items in two arrays: lookup by ID, picking by
 * row, cold reset, and saving and loading. Most tests start by loading a byte image made by
 * StoredArrayCenter, from a tick count, the measured items and the operated items. Measured items
 * come before operated ones in lookups and in pick lists, and several expectations rest on that
 * order. The picker is registered statically for all centers, so a test that installs one must
 * also remove it.
 */
#include "processdata/ControlType.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessArrayHoldane.h"
#include "processdata/ProcessArrayPickList.h"
#include "tests/support/StoredArrayCenter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Stands in for the pick dialog: it takes a fixed row from the same pick list. It is installed for
// as long as it lives, so its scope decides when picking works.
class ScriptedPicker : public CProcessArrayItemPicker {
public:
    explicit ScriptedPicker(int row) : m_row(row) { CProcessArrayHoldane::SetItemPicker(this); }
    ~ScriptedPicker() override { CProcessArrayHoldane::SetItemPicker(nullptr); }
    CProcessDataItem* PickItem(CProcessArrayHoldane& center, ArrayPickMode mode) override
    {
        return CProcessArrayPickList(&center, mode).ItemAtRow(m_row);
    }

private:
    // Grid row, counted with the header as row 0; the first item is row 1.
    int m_row;
};

} // namespace

TEST(ProcessArrayHoldane, FindsTheFirstItemWithAnId)
{
    CProcessArrayHoldane center;
    // ID 5 occurs in both arrays, and the measured PV5 has to win.
    LoadArrayCenter(center, StoredArrayCenter(0, {{5, "PV5"}, {7, "PV7"}}, {{5, "MV5"}}));
    ASSERT_NE(center.GetProcessDataItemByID(5), nullptr);
    EXPECT_EQ(center.GetProcessDataItemByID(5)->GetCaption(), "PV5");
    EXPECT_EQ(center.GetProcessDataItemByID(9), nullptr);
}

TEST(ProcessArrayHoldane, PickListRowsAndChoices)
{
    CProcessArrayHoldane center;
    LoadArrayCenter(center, StoredArrayCenter(0, {{1, "PV1"}, {2, "PV2"}}, {{3, "MV3"}, {4, "MV4"}}));

    // Source mode lists both arrays, so the items are on rows 1 to 4 while Rows() counts them from
    // 0. Row 0 and row 5 give null instead of an item.
    const CProcessArrayPickList source(&center, ArrayPickMode::Source);
    ASSERT_EQ(source.Rows().size(), 4u);
    EXPECT_EQ(source.Rows()[0].caption, "PV1");
    EXPECT_EQ(source.Rows()[1].caption, "PV2");
    EXPECT_EQ(source.ItemAtRow(3)->GetCaption(), "MV3"); // just after the last PV row
    EXPECT_EQ(source.ItemAtRow(0), nullptr);              // the header
    EXPECT_EQ(source.ItemAtRow(5), nullptr);

    const CProcessArrayPickList sink(&center, ArrayPickMode::Sink);
    ASSERT_EQ(sink.Rows().size(), 2u);
    EXPECT_EQ(sink.ItemAtRow(1)->GetCaption(), "MV3");

    EXPECT_TRUE(CProcessArrayPickList(nullptr, ArrayPickMode::Source).Rows().empty());
}

TEST(ProcessArrayHoldane, SelectionReturnsTheChosenItemEvenWhenIdsRepeat)
{
    CProcessArrayHoldane center;
    LoadArrayCenter(center, StoredArrayCenter(0, {{5, "PV5"}}, {{5, "MV5"}}));
    EXPECT_EQ(center.DoSelectDataSourceItem(), nullptr); // no dialog installed
    // Row 2 is MV5. Turning the choice into an ID and looking that up would return PV5, so the
    // picked pointer itself has to come back.
    ScriptedPicker picker(2);
    CProcessDataItem* chosen = center.DoSelectDataSourceItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetCaption(), "MV5");
}

TEST(ProcessArrayHoldane, ColdResetZeroesEveryItemWhateverItsWriter)
{
    CProcessArrayHoldane center;
    // The two items have different configured writers, neither of them the control logic. The
    // reset must clear both without the writer check that SetDataByType makes.
    LoadArrayCenter(center, StoredArrayCenter(0, {{1, "PV1", 4.0, CONTROL_SIMULATED_DCS}}, {{2, "MV2", 6.0, CONTROL_ETHERNET}}));
    center.ResetSystemCoolCondition();
    EXPECT_EQ(center.GetProcessDataItemByID(1)->GetData(), 0.0);
    EXPECT_EQ(center.GetProcessDataItemByID(2)->GetData(), 0.0);
}

TEST(ProcessArrayHoldane, SaveLoadKeepsStoredFieldsOnly)
{
    CProcessArrayHoldane center;
    LoadArrayCenter(center, StoredArrayCenter(12, {{5, "温度", 1.5, CONTROL_SIMULATED_DCS}}, {{6, "阀位", 40.0}}));
    CProcessDataItem* item = center.GetProcessDataItemByID(5);
    // The description, the unit and the value type are not part of the stored form. After loading
    // they are back at their defaults (empty, empty and 4), while the limits set below survive.
    item->SetDescription("x");
    item->SetUnityString("m3");
    item->SetDataValueType(2);
    item->SetDataUpLimit(200.0);
    item->SetDataLowLimit(-5.0);

    const auto bytes = StoreBytes([&](CArchive& ar) { center.Serialize(ar); });
    CProcessArrayHoldane loaded;
    LoadArrayCenter(loaded, bytes);
    EXPECT_EQ(loaded.GetNowTicks(), 12);
    CProcessDataItem* back = loaded.GetProcessDataItemByID(5);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCaption(), "温度");
    EXPECT_EQ(back->GetData(), 1.5);
    EXPECT_EQ(back->GetDataUpLimit(), 200.0);
    EXPECT_EQ(back->GetDataLowLimit(), -5.0);
    EXPECT_EQ(back->GetControlType(), CONTROL_SIMULATED_DCS);
    EXPECT_EQ(back->GetDataItemType(), ITEM_MEASURED);
    EXPECT_EQ(back->GetDesciption(), "");
    EXPECT_EQ(back->GetUnitString(), "");
    EXPECT_EQ(back->GetDataValueType(), 4);
    EXPECT_EQ(loaded.GetProcessDataItemByID(6)->GetDataItemType(), ITEM_OPERATED);
    // Saving again gives the same bytes.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

TEST(ProcessArrayHoldane, EmptyCenterLayout)
{
    CProcessArrayHoldane center;
    const auto bytes = StoreBytes([&](CArchive& ar) { center.Serialize(ar); });
    // With no items and a tick count of zero the archive still has its fixed 20 bytes, all of them
    // zero.
    EXPECT_EQ(bytes, std::vector<BYTE>(20, 0));
}

TEST(ProcessArrayHoldane, DamagedArchiveLeavesTheCenterAsItWas)
{
    CProcessArrayHoldane center;
    LoadArrayCenter(center, StoredArrayCenter(4, {{1, "PV1", 2.0}}, {}));
    const auto good = StoredArrayCenter(9, {{2, "PV2"}, {3, "PV3"}}, {{4, "MV4"}});

    // Every truncation, and counts that claim more than the file holds.
    std::vector<std::vector<BYTE>> damaged;
    // Starts with an empty archive and stops one byte short of the whole, which would load without
    // error.
    for (size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    for (const std::int32_t count : {-1, 5, 1000000, 0x7FFFFFFF}) {
        auto bytes = good;
        // An item count is stored at byte 12. It is replaced by a negative value, by one slightly
        // too large and by two huge ones, which must be refused and not used as a size.
        std::memcpy(bytes.data() + 12, &count, sizeof count);
        damaged.push_back(bytes);
    }
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        // The same center takes all the damaged archives in turn. It must keep tick 4 and item 1
        // each time, so a load may replace the old contents only after the whole archive has been
        // read.
        EXPECT_THROW(LoadArrayCenter(center, bytes), CArchiveException);
        EXPECT_EQ(center.GetNowTicks(), 4);
        EXPECT_NE(center.GetProcessDataItemByID(1), nullptr);
        EXPECT_EQ(center.GetProcessDataItemByID(2), nullptr);
    }
}

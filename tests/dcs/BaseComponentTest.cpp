/*
 * Checks how a component trades its value with the data center and how it is archived. A component
 * holds only an item ID and looks the item up through the center set in CHaldrinState, so the
 * first test installs an ItemCenter there before reading or writing. The item's control type
 * decides whether a write goes through or turns into a read.
 */
#include "dcs/BaseComponent.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A data center of array items found by ID.
class ItemCenter : public CProcessHoldane {
public:
    // Adding an ID again overwrites the same item. References stay valid as more items are added,
    // because std::map does not move its elements.
    CProcessArrayDataItem& Add(DWORD id, double value, int controlType)
    {
        CProcessArrayDataItem& item = m_items[id];
        item.SetID(id);
        item.SetData(value);
        item.SetControlType(controlType);
        return item;
    }
    CProcessDataItem* GetProcessDataItemByID(DWORD id) override
    {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : &found->second;
    }

private:
    std::map<DWORD, CProcessArrayDataItem> m_items;
};

class Component : public CBaseComponent {};

} // namespace

TEST(BaseComponent, ReadsAndWritesAsTheSimulatedDCS)
{
    ScopedHaldrinState state;
    ItemCenter center;
    // The control type decides the outcome below: item 1 takes the written 55.0, while item 2
    // keeps 20.0 and the component's 99.0 gives way to it.
    center.Add(1, 10.0, CONTROL_SIMULATED_DCS);
    center.Add(2, 20.0, CONTROL_INTERNAL);
    CHaldrinState::SetHoldane(&center);

    Component ours;
    ours.m_dwDataItemID = 1;
    ours.ReadValue();
    EXPECT_EQ(ours.m_dValue, 10.0);
    ours.m_dValue = 55.0;
    ours.WriteValue();
    EXPECT_EQ(center.GetProcessDataItemByID(1)->GetData(), 55.0);

    // An item the control logic writes keeps its value, and the component
    // shows that value.
    Component theirs;
    theirs.m_dwDataItemID = 2;
    theirs.m_dValue = 99.0;
    theirs.WriteValue();
    EXPECT_EQ(center.GetProcessDataItemByID(2)->GetData(), 20.0);
    EXPECT_EQ(theirs.m_dValue, 20.0);

    // No item (its device deleted), or no data center: nothing of the last
    // value stays, the component shows what an unbound one shows.
    Component unbound;
    unbound.m_dwDataItemID = 7;
    unbound.m_dValue = 3.0;
    unbound.WriteValue();
    EXPECT_EQ(unbound.m_dValue, 3.0) << "nothing written, nothing read";
    unbound.ReadValue();
    CHaldrinState::SetHoldane(nullptr);
    // Item 1 still exists, so this reset comes from the missing center alone; "unbound" was read
    // while the center was set and lost its 3.0 to the missing item.
    ours.ReadValue();
    EXPECT_EQ(unbound.m_dValue, CBaseComponent::kUnboundValue);
    EXPECT_EQ(ours.m_dValue, CBaseComponent::kUnboundValue);
}

TEST(BaseComponent, RecordRoundTrip)
{
    Component stored;
    stored.m_strCaption = "FV101-阀门开度";
    stored.m_strTag = "FV101";
    // The top bit is set to show that the ID survives as a full unsigned 32-bit number.
    stored.m_dwDataItemID = 0x80000001u;
    stored.m_dValue = 42.5;
    const auto bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });
    Component loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        loaded.Serialize(ar);
        // Loading must use up exactly what storing wrote, or the next object in an archive would
        // be read from the wrong place.
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_EQ(loaded.m_strCaption, stored.m_strCaption);
    EXPECT_EQ(loaded.m_strTag, "FV101");
    EXPECT_EQ(loaded.m_dwDataItemID, 0x80000001u);
    EXPECT_EQ(loaded.m_dValue, 42.5);
    EXPECT_EQ(bytes.front(), 0) << "version 0 first";
}

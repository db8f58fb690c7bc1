/*
 * Checks the base item, the array item and the base center without any dialog. The base item
 * ignores its setters and answers with constants, while the array item stores a value depending on
 * who writes it. The base center contributes just a tick counter that survives saving, and it
 * offers no items of its own.
 */
#include "processdata/ControlType.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

TEST(ProcessDataItem, BaseAnswersFixedDefaultsAndIgnoresSetters)
{
    CProcessDataItem item;
    item.SetID(9);
    item.SetData(5.0);
    item.SetCaption("x");
    item.SetControlType(6);
    EXPECT_EQ(item.GetID(), 0u);
    EXPECT_EQ(item.GetData(), 0.0);
    EXPECT_EQ(item.GetDataUpLimit(), 100.0);
    EXPECT_EQ(item.GetDataLowLimit(), 0.0);
    EXPECT_EQ(item.GetDataItemType(), 1);
    EXPECT_EQ(item.GetControlType(), 1);
    EXPECT_EQ(item.GetDataValueType(), 4);
    EXPECT_EQ(item.GetCaption(), "");
    EXPECT_EQ(item.GetValue(), "");
    EXPECT_EQ(item.GetCompositionData(1, 0), 0.0);
}

TEST(ProcessDataItem, OnlyTheConfiguredWriterStores)
{
    CProcessArrayDataItem item;
    // A fresh item belongs to the control logic.
    item.SetDataByType(2.0, CONTROL_SIMULATED_DCS);
    // The value is dropped without an error, because the writer named in the call is not the
    // configured one.
    EXPECT_EQ(item.GetData(), 0.0);
    item.SetDataByType(2.0, CONTROL_INTERNAL);
    EXPECT_EQ(item.GetData(), 2.0);

    item.SetControlType(CONTROL_SIMULATED_DCS);
    item.SetDataByType(3.5, CONTROL_INTERNAL);
    EXPECT_EQ(item.GetData(), 2.0);
    item.SetDataByType(3.5, CONTROL_SIMULATED_DCS);
    EXPECT_EQ(item.GetData(), 3.5);
    // SetData takes no writer and stores the value although the item now belongs to the simulated
    // DCS.
    item.SetData(7.0);
    EXPECT_EQ(item.GetData(), 7.0);
    EXPECT_EQ(item.GetValue(), "7.000000");
}

TEST(ProcessHoldane, TickCounterSurvivesSaveAndLoad)
{
    CProcessHoldane center;
    center.ResetTicks();
    for (int i = 0; i < 3; ++i)
        center.AddTickBySelf();
    EXPECT_EQ(center.GetNowTicks(), 3);
    const auto bytes = StoreBytes([&](CArchive& ar) { center.Serialize(ar); });
    // Four zero bytes come first, then the tick count as a 32-bit number with its low byte first:
    // 3, 0, 0, 0.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0, 0, 0, 0, 3, 0, 0, 0}));
    CProcessHoldane loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetNowTicks(), 3);
}

TEST(ProcessHoldane, BaseLeavesTheGivenVectorsAlone)
{
    CProcessHoldane center;
    CProcessDataItem item;
    // One vector is passed with an entry and one empty, so the test would notice both clearing and
    // adding.
    std::vector<CProcessDataItem*> measured{&item};
    std::vector<CProcessDataItem*> operated;
    center.GetProcessDataItems(measured, operated);
    EXPECT_EQ(measured.size(), 1u);
    EXPECT_TRUE(operated.empty());
    EXPECT_EQ(center.GetProcessDataItemByID(0), nullptr);
}

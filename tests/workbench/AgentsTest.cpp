/*
 * Tests two workbench agents without a real data source. For the first, a small data center hands
 * out items: picking one makes a tag, each refresh takes a sample from the item behind the tag,
 * and the getters read those samples back by index. The archive tests store an agent as bytes,
 * load them into another agent, and then load damaged bytes, which must throw and leave the
 * receiving list as it was.
 */
#include "tests/support/ArchiveBytes.h"

#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/EvalutionSystemAgent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

namespace {

// A data center with a few items and a pick dialog that answers with a
// chosen item.
class CTestHoldane : public CProcessHoldane {
public:
    // The map owns the item and the returned pointer is only borrowed. It dangles after
    // RemoveItem, or after a second AddItem with the same id, which replaces the item.
    CProcessArrayDataItem* AddItem(DWORD id, const char* caption, double value)
    {
        auto item = std::make_unique<CProcessArrayDataItem>();
        item->SetID(id);
        item->SetCaption(caption);
        item->SetData(value);
        return (m_items[id] = std::move(item)).get();
    }
    void RemoveItem(DWORD id) { m_items.erase(id); }

    CProcessDataItem* GetProcessDataItemByID(DWORD id) override
    {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : found->second.get();
    }
    // With m_pick at 0 and no item under that id the answer is null, which stands for a dialog
    // closed without a choice.
    CProcessDataItem* DoSelectDataSourceItem() override { return GetProcessDataItemByID(m_pick); }

    DWORD m_pick = 0;

private:
    std::map<DWORD, std::unique_ptr<CProcessArrayDataItem>> m_items;
};

} // namespace

TEST(EvalutionSystemAgentTest, SamplesEveryTagWithItsItemAndKeepsTheNewest14400)
{
    CTestHoldane center;
    CProcessArrayDataItem* level = center.AddItem(1, "LIC101", 0.0);
    center.AddItem(2, "PIC201", 5.0);
    CEvalutionSystemAgent agent(&center);
    center.m_pick = 1;
    EXPECT_EQ(agent.SelectTag(), "LIC101");
    center.m_pick = 2;
    EXPECT_EQ(agent.SelectTag(), "PIC201");
    // Goes before the first refresh, so the second tag never has an item to sample.
    center.RemoveItem(2);

    // Runs one time more than the limit: the values 0 to 14400 are 14401 samples, so the 0 drops
    // out and the oldest one left is 1.
    for (int tick = 0; tick <= static_cast<int>(CEvalutionSystemAgent::kMaxSamples); ++tick) {
        level->SetData(tick);
        agent.RefreshTagValues();
    }
    // A reference into the agent, so the checks after the later refresh see the changed samples.
    const auto& tags = agent.GetTags();
    ASSERT_EQ(tags[0].samples.size(), CEvalutionSystemAgent::kMaxSamples);
    EXPECT_EQ(tags[0].samples.front(), 1.0);
    EXPECT_EQ(agent.GetTagValue(0), 14400.0);
    // A tag whose item is gone gets no samples.
    EXPECT_TRUE(tags[1].samples.empty());
    EXPECT_EQ(agent.GetTagValue(1), 0.0);
    // Its item gone later (its device deleted): the tag holds nothing of
    // it, as when the project is reopened without it.
    center.RemoveItem(1);
    // The level pointer is dangling from here on, so only the agent is asked.
    agent.RefreshTagValues();
    EXPECT_TRUE(tags[0].samples.empty());
    EXPECT_EQ(agent.GetTagValue(0), 0.0);
    EXPECT_TRUE(agent.GetTagValues(0, 10).empty());
}

TEST(EvalutionSystemAgentTest, AnswersAboutTagsByIndexAndName)
{
    CTestHoldane center;
    CProcessArrayDataItem* flow = center.AddItem(7, "FIC101", 1.0);
    CEvalutionSystemAgent agent(&center);
    center.m_pick = 7;
    agent.SelectTag();
    for (double value : {1.0, 2.0, 3.0}) {
        flow->SetData(value);
        agent.RefreshTagValues();
    }
    // The newest two samples, oldest first; asking for more than there are gives all three.
    EXPECT_EQ(agent.GetTagValues(0, 2), (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(agent.GetTagValues(0, 10), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_TRUE(agent.GetTagValues(-1, 2).empty());
    EXPECT_TRUE(agent.GetTagValues(0, 0).empty());
    EXPECT_EQ(agent.GetTagValue(-5), 0.0);
    EXPECT_EQ(agent.GetTagValue(1), 0.0);
    EXPECT_EQ(agent.GetTagIndex("FIC101"), 0);
    // Names are matched with their case.
    EXPECT_EQ(agent.GetTagIndex("fic101"), -1);

    // An item with the same caption takes over the tag and keeps its history.
    center.AddItem(9, "FIC101", 4.0);
    center.m_pick = 9;
    EXPECT_EQ(agent.SelectTag(), "FIC101");
    ASSERT_EQ(agent.GetTags().size(), 1u);
    EXPECT_EQ(agent.GetTags()[0].id, 9u);
    // Still the last sample of the old item: no refresh has run since the pick, so the new item's
    // 4.0 is not in the history yet.
    EXPECT_EQ(agent.GetTagValue(0), 3.0);

    center.m_pick = 0;
    EXPECT_EQ(agent.SelectTag(), "");
    CEvalutionSystemAgent detached(nullptr);
    EXPECT_EQ(detached.SelectTag(), "");
}

TEST(EvalutionSystemAgentTest, StoresTheTagListWithoutSamplesAndLoadingAppends)
{
    CEvalutionSystemAgent agent(nullptr);
    // Given samples on purpose, so that the loaded tag's empty list shows they were not stored.
    agent.RegisterTag({3, "TI301", {1.0, 2.0}, "温度"});
    agent.RegisterTag({4, "PI302", {}, ""});
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { agent.Serialize(ar); });

    CEvalutionSystemAgent loaded(nullptr);
    // Already there before the load, which puts the first loaded tag at index 1.
    loaded.RegisterTag({1, "FI100", {}, ""});
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetTags().size(), 3u);
    EXPECT_EQ(loaded.GetTags()[1].name, "TI301");
    EXPECT_EQ(loaded.GetTags()[1].id, 3u);
    EXPECT_EQ(loaded.GetTags()[1].text, "温度");
    EXPECT_TRUE(loaded.GetTags()[1].samples.empty());

    // A count the file cannot hold is damage, and nothing is appended.
    std::vector<BYTE> damaged = bytes;
    // The low byte comes first, so the count 2 (02 00) becomes 0x7f02, or 32514 tags.
    damaged[1] = 0x7f;
    EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetTags().size(), 3u);
}

TEST(DataMonitorAgentTest, StoresItsRecordsInOrderAndRefusesImpossibleCounts)
{
    CDataMonitorAgent agent;
    agent.SetRecords({{11, "LI101", "液位", "", 0.0, 100.0}, {12, "PI102", "", "备注", -1.5, 2.5}});
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { agent.Serialize(ar); });
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        // The stream has the two limits ahead of the two texts, while the record's initializer has
        // them after. Comparing bytes pins this order down, which a round trip alone would not if
        // saving and loading changed together.
        ar << std::int32_t{2} << DWORD{11} << CString("LI101") << 0.0 << 100.0 << CString("液位") << CString("");
        ar << DWORD{12} << CString("PI102") << -1.5 << 2.5 << CString("") << CString("备注");
    });
    EXPECT_EQ(bytes, expected);

    CDataMonitorAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetRecords().size(), 2u);
    EXPECT_EQ(loaded.GetRecords()[1].secondText, "备注");
    EXPECT_EQ(loaded.GetRecords()[1].low, -1.5);

    // The cut falls in the last text of the second record. The first record can still be read in
    // full, yet it must not be kept either.
    std::vector<BYTE> truncated(bytes.begin(), bytes.end() - 3);
    CDataMonitorAgent untouched;
    EXPECT_THROW(LoadBytes(truncated, [&](CArchive& ar) { untouched.Serialize(ar); }), CArchiveException);
    EXPECT_TRUE(untouched.GetRecords().empty());
}

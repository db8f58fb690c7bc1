// The output-to-DCS block: its one write into the PID record of its tag,
// what it needs at run start, and its spent state in its record.

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinStores.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

// The item and the source that reads it must carry the same ID.
constexpr DWORD kTrigger = 3;

// trigger item -> source -> output to DCS tag "FIC101"
class DCSOutputBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWendrelHoldane(&center);
        trigger = &center.AddItem(kTrigger, 0.0);
        record.Tag = "FIC101";
        // The parameter center is given the address of the fixture's own record, so what the block
        // writes can be read straight from the member.
        stores.GetParameterCenter()->AddModuleParameter(&record);
        auto& source = static_cast<CSLPlugInPortModule&>(diagram.AddKind(701));
        source.SetItemID(kTrigger);
        block = static_cast<CSLPlugOutPortToDCSModule*>(&diagram.AddKind(802));
        block->SetTag("FIC101");
        // The trigger value reaches the block through the source, so setting the item before a
        // tick is enough to fire the block in that tick.
        diagram.Link(source, 0, *block, 0);
    }
    void TearDown() override { SetWendrelHoldane(nullptr); }

    ScriptedPrompts prompts;
    TestDataCenter center;
    CHaldrinStores stores;
    PIDModuleParameters record;
    TestDiagram diagram;
    CProcessArrayDataItem* trigger = nullptr;
    CSLPlugOutPortToDCSModule* block = nullptr;
};

TEST_F(DCSOutputBlockTest, TheFirstPositiveInputWritesOnceAndTheBlockStaysSpentThroughItsRecord)
{
    block->SetWriteMode(SL_DCS_WRITE_MANUAL_OP);
    block->SetOP(35.0);
    // Five ticks with the trigger at 0.0 write nothing, because the input has to be greater than
    // zero.
    diagram.Run(5);
    EXPECT_EQ(record.SettingsChanged, 0);
    EXPECT_FALSE(block->IsWritten());

    trigger->SetData(1.0);
    diagram.Run();
    EXPECT_EQ(record.SettingsChanged, 1);
    // Writing a manual output also switches the record to manual mode; the mode was not set
    // separately.
    EXPECT_EQ(record.Mode, SL_MODE_MANUAL);
    EXPECT_DOUBLE_EQ(record.OP, 35.0);
    EXPECT_TRUE(block->IsWritten());

    // Both fields are set to values that a second write would change, while the trigger stays at
    // 1.0. A block that was not spent would put OP back to 35.0 and raise SettingsChanged again.
    record.SettingsChanged = 0;
    record.OP = 80.0;
    diagram.Run();
    EXPECT_EQ(record.SettingsChanged, 0);
    EXPECT_DOUBLE_EQ(record.OP, 80.0);

    CSLPlugOutPortToDCSModule reread;
    // The spent state travels in the record, so a block that is saved and read back does not fire
    // a second time.
    LoadBytes(StoreBytes([&](CArchive& ar) { block->Serialize(ar); }), [&](CArchive& ar) { reread.Serialize(ar); });
    EXPECT_TRUE(reread.IsWritten());
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DCSOutputBlockTest, ASetPointWithExternalModeSetsCascadeAndThePIDTakesItOver)
{
    CSLBaseModule& measurement = diagram.AddKind(701);
    // The measurement reads the trigger item as well; its value does not matter here, it only
    // gives the PID a valid input.
    static_cast<CSLPlugInPortModule&>(measurement).SetItemID(kTrigger);
    auto& pid = static_cast<CSLPIDCtrlModule&>(diagram.AddKind(901));
    pid.SetTag("FIC101");
    // The PID starts in manual, so the cascade mode seen at the end can only have come from the
    // record.
    pid.SetMode(SL_MODE_MANUAL);
    diagram.Link(measurement, 0, pid, 0);
    diagram.Link(pid, 2, diagram.AddKind(801), 0);
    block->SetWriteMode(SL_DCS_WRITE_SP);
    // With SP mode 1 the write puts the record into cascade along with the set point.
    block->SetSPMode(1);
    block->SetSP(55.0);
    trigger->SetData(2.0);
    diagram.Run();
    EXPECT_DOUBLE_EQ(record.SP, 55.0);
    EXPECT_EQ(record.Mode, SL_MODE_CASCADE);
    // The flag is still 1 after this tick, because the PID had its turn before the block wrote.
    // The new settings therefore take effect one tick later.
    EXPECT_EQ(record.SettingsChanged, 1);
    diagram.Run();  // the PID, computed before the output, takes the record over
    EXPECT_EQ(pid.GetMode(), SL_MODE_CASCADE);
    // The PID clears the flag once it has taken the settings over, so the same change is not
    // applied again in later ticks.
    EXPECT_EQ(record.SettingsChanged, 0);
}

TEST_F(DCSOutputBlockTest, ATagTheDCSDoesNotKnowIsToldAtRunStartAndNothingIsWritten)
{
    for (const char* tag : {"", "TIC999"}) {
        block->SetTag(tag);
        // The tag is checked when the calculation order is built, not in each tick. Without this
        // call the second tag would not be checked, since nothing else marks the diagram as
        // changed.
        diagram.Solver().OnDiagramChanged();
        // The trigger is positive, so only the missing PID record keeps the block from writing and
        // from being spent.
        trigger->SetData(1.0);
        diagram.Run(2);
        EXPECT_FALSE(block->IsWritten());
    }
    // Two tags with two ticks each give two messages, one for each build. The assertion stops the
    // test here if there are fewer, so that the index 1 below exists.
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, CString("PID控制输出点缺乏连接信息！"));
    EXPECT_EQ(record.SettingsChanged, 0);
}

TEST(DCSOutputRecordTest, TheBlockWritesItsFieldsInOrder)
{
    CSLPlugOutPortToDCSModule block;
    block.SetLabel("FIC101 MAN OP 35%");
    block.SetTag("FIC101");
    block.SetWriteMode(SL_DCS_WRITE_MANUAL_OP);
    block.SetOP(35.0);
    // Label and tag enclose the settings, with the output value of 35.0 as the last number before
    // the tag. The closing field is a single BYTE; reading it with another width would shift
    // whatever follows it in the archive.
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        ar << 0.0 << std::int32_t{1} << CString("FIC101 MAN OP 35%") << std::int32_t{1} << std::int32_t{0} << 0.0 << 35.0
           << CString("FIC101") << BYTE{0};
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { block.Serialize(ar); }), expected);
}

// A block read with a tag and no label (made without its dialog) shows the
// label its dialog would have built from its settings; a label of its own
// and an untagged block are read as they stand.
TEST(DCSOutputRecordTest, ABlockReadWithATagAndNoLabelTakesTheLabelOfItsSettings)
{
    struct Case {
        const char* storedLabel;
        const char* tag;
        int writeMode;
        int spMode;
        const char* label;
    };
    // A built label shows its number with two decimals, so "35.00%" can be told from the stored
    // "35%", which must come back unchanged. With an external set point the label carries no
    // number.
    const Case cases[] = {
        {"", "LIC201", SL_DCS_WRITE_SP, 0, "LIC201 AUTO SP 50.00"},
        {"", "LIC201", SL_DCS_WRITE_SP, 1, "LIC201 External"},
        {"", "FIC101", SL_DCS_WRITE_MANUAL_OP, 0, "FIC101 MAN OP 35.00%"},
        {"FIC101 MAN OP 35%", "FIC101", SL_DCS_WRITE_MANUAL_OP, 0, "FIC101 MAN OP 35%"},
        {"", "", SL_DCS_WRITE_SP, 0, ""},
    };
    for (const Case& c : cases) {
        CSLPlugOutPortToDCSModule block;
        block.SetLabel(c.storedLabel);
        block.SetTag(c.tag);
        block.SetWriteMode(c.writeMode);
        block.SetSPMode(c.spMode);
        // Both values are set for every row, so the label has to pick the one that belongs to its
        // write mode.
        block.SetSP(50.0);
        block.SetOP(35.0);
        CSLPlugOutPortToDCSModule reread;
        // The label is completed while reading, so it is checked on the reread block and not on
        // the one that was saved.
        LoadBytes(StoreBytes([&](CArchive& ar) { block.Serialize(ar); }), [&](CArchive& ar) { reread.Serialize(ar); });
        EXPECT_EQ(reread.GetLabel(), CString(c.label)) << c.tag << " " << c.storedLabel;
    }
}

} // namespace

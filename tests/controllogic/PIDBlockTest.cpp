// The PID controller block: the velocity-form law and its worked examples,
// the modes, what it needs at run start, the exchange with its DCS record,
// and its record.

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinStores.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

// The IDs only need to differ from each other and from -1, which a test below uses to detach the
// source from its item.
constexpr DWORD kPVItem = 1;
constexpr DWORD kOPItem = 2;

// PV item -> source -> PID (auto, Kc 1, Ti 10, SP 50 of 0..100, OP 30)
// -> output -> OP item, over its own data center.
struct PIDLoop {
    // Both item pointers are kept for the life of the loop, so the test data center must leave
    // earlier items in place when another one is added. On the controller, port 0 takes the
    // measurement, port 1 the set point, and port 2 gives the output.
    PIDLoop()
    {
        SetWendrelHoldane(&center);
        pv = &center.AddItem(kPVItem, 40.0, "FI101", "t/h");
        op = &center.AddItem(kOPItem, 0.0, "FV101", "%");
        source = static_cast<CSLPlugInPortModule*>(&diagram.AddKind(701));
        source->SetItemID(kPVItem);
        pid = static_cast<CSLPIDCtrlModule*>(&diagram.AddKind(901));
        sink = static_cast<CSLPlugOutPortModule*>(&diagram.AddKind(801));
        sink->SetItemID(kOPItem);
        pvLink = &diagram.Link(*source, 0, *pid, 0);
        out = &diagram.Link(*pid, 2, *sink, 0);
        pid->SetMode(SL_MODE_AUTO);
        pid->SetKc(1.0);
        pid->SetTi(10.0);
        pid->SetSP(50.0);
        pid->SetOP(30.0);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // center still exists.
    ~PIDLoop() { SetWendrelHoldane(nullptr); }

    // Declared before the diagram and therefore destroyed after it, so the blocks never outlive
    // the items they refer to.
    TestDataCenter center;
    TestDiagram diagram;
    CProcessArrayDataItem* pv = nullptr;
    CProcessArrayDataItem* op = nullptr;
    CSLPlugInPortModule* source = nullptr;
    CSLPIDCtrlModule* pid = nullptr;
    CSLPlugOutPortModule* sink = nullptr;
    CSLBasePipe* pvLink = nullptr;
    CSLBasePipe* out = nullptr;
};

// Inheriting the loop lets the tests use its members by name and gives each test a fresh
// controller with an empty error history.
class PIDBlockTest : public ::testing::Test, protected PIDLoop {
protected:
    ScriptedPrompts prompts;
};

// The change of the output is Kc * ((e - previous e) + e / Ti) for a step of one tick, in percent.
// PV 40 gives e = 10 and a change of 10 + 10 / 10 = 11, so OP 30 becomes 41, or 19 with direct
// action. PV 45 with Ti 1 gives 5 + 5 = 10, and 95 + 10 is clamped to 100. The increment form
// still sends the full 10.
TEST(PIDLawTest, TheWorkedExamples)
{
    struct Case {
        const char* what;
        int action;
        double pv, ti, op;
        // When set, the output pipe carries the change of this tick, while the block's own OP goes
        // on holding the clamped position.
        bool increment;
        double expectedOP, expectedOutput;
    };
    const Case cases[] = {
        {"reverse action", SL_ACTION_REVERSE, 40.0, 10.0, 30.0, false, 41.0, 41.0},
        {"direct action", SL_ACTION_DIRECT, 40.0, 10.0, 30.0, false, 19.0, 19.0},
        {"clamped at OP high", SL_ACTION_REVERSE, 45.0, 1.0, 95.0, false, 100.0, 100.0},
        {"increment of a clamped OP", SL_ACTION_REVERSE, 45.0, 1.0, 95.0, true, 100.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        // A new loop for each case, because the examples assume a previous error of 0.
        PIDLoop loop;
        loop.pid->SetAction(c.action);
        loop.pid->SetTi(c.ti);
        loop.pid->SetIncrementOP(c.increment);
        loop.pid->SetOP(c.op);
        loop.pv->SetData(c.pv);
        ASSERT_TRUE(loop.diagram.Run());
        EXPECT_DOUBLE_EQ(loop.pid->GetOP(), c.expectedOP);
        EXPECT_DOUBLE_EQ(loop.out->GetValue(), c.expectedOutput);
        EXPECT_DOUBLE_EQ(loop.pid->GetErr1(), 50.0 - c.pv);
        EXPECT_TRUE(prompts.Messages().empty());
    }
}

TEST_F(PIDBlockTest, ManualHoldsTheOutputAndTheSetPointFollowsTheMeasurement)
{
    pid->SetMode(SL_MODE_MANUAL);
    // The measurement changes on each pass while OP must stay at 30. A set point that follows it
    // keeps the error at 0, so a later switch to auto starts without a jump.
    for (const double measured : {40.0, 55.0, 62.5}) {
        pv->SetData(measured);
        diagram.Run();
        EXPECT_DOUBLE_EQ(pid->GetSP(), measured);
        EXPECT_DOUBLE_EQ(pid->GetOP(), 30.0);
        EXPECT_DOUBLE_EQ(op->GetData(), 30.0);
    }
    // The error history still moves in manual.
    EXPECT_DOUBLE_EQ(pid->GetErr1(), 0.0);
}

TEST_F(PIDBlockTest, KcAndTiBelowTheirFloorBecomePointOneAtTheFirstTickInAnyMode)
{
    // The bad values are set again on each pass because the first tick has already replaced them
    // in the block.
    for (const int mode : {SL_MODE_AUTO, SL_MODE_MANUAL}) {
        pid->SetMode(mode);
        pid->SetKc(0.0);
        // Ti divides the integral term, so the floor keeps out zero as well as negative values.
        pid->SetTi(-4.0);
        diagram.Run();
        EXPECT_DOUBLE_EQ(pid->GetKc(), 0.1);
        EXPECT_DOUBLE_EQ(pid->GetTi(), 0.1);
    }
}

TEST_F(PIDBlockTest, AnInvalidMeasurementInAutoInvalidatesTheOutputAndKeepsTheHistory)
{
    // This tick leaves an error of 50 - 40 = 10. A history that was wrongly cleared would show as
    // 0 below.
    diagram.Run();
    const double err1 = pid->GetErr1();
    // Without an item the source has nothing to deliver, and its pipe turns invalid.
    source->SetItemID(-1);
    // If the block still read this value, the stored error would become 40 instead of staying at
    // 10.
    pv->SetData(10.0);
    diagram.Run();
    EXPECT_FALSE(out->IsValid());
    EXPECT_DOUBLE_EQ(pid->GetErr1(), err1);
    // In manual the block runs on with its last measurement.
    pid->SetMode(SL_MODE_MANUAL);
    diagram.Run();
    EXPECT_TRUE(out->IsValid());
}

TEST_F(PIDBlockTest, AZeroMeasuringSpanInvalidatesTheOutput)
{
    // The upper end now equals the lower end of 0, and the error cannot be expressed as a share of
    // a span of zero.
    pid->SetPVHigh(0.0);
    diagram.Run();
    EXPECT_FALSE(out->IsValid());
    EXPECT_FALSE(pid->IsOutputValid());
    // Restoring the range is enough: the block recovers at the next tick, with no change to the
    // diagram.
    pid->SetPVHigh(100.0);
    diagram.Run();
    EXPECT_TRUE(out->IsValid());
}

TEST_F(PIDBlockTest, RunStartSaysWhatTheControllerLacks)
{
    // A null message means that no prompt is expected. A missing PV or SP only brings a message
    // and leaves the block enabled; a missing output also disables it.
    struct Case {
        const char* what;
        int mode;
        bool pvLinked, outputLinked;
        const char* message;
        bool enabled;
    };
    const Case cases[] = {
        {"auto without PV", SL_MODE_AUTO, false, true, "控制器在自动状态时，需要PV值的输入！", true},
        {"cascade without SP", SL_MODE_CASCADE, true, true, "控制器在串级状态时，需要SP值的输入！", true},
        {"no output", SL_MODE_AUTO, true, false, "控制器缺少输出！", false},
        {"manual without PV", SL_MODE_MANUAL, false, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts messages;
        // The fixture's own loop is fully linked, so each case wires a separate diagram with just
        // the links it names.
        TestDiagram lone;
        auto& controller = static_cast<CSLPIDCtrlModule&>(lone.AddKind(901));
        // The mode decides which inputs are required, so it has to be set before Run makes the
        // check.
        controller.SetMode(c.mode);
        auto& measurement = static_cast<CSLPlugInPortModule&>(lone.AddKind(701));
        measurement.SetItemID(kPVItem);
        auto& output = static_cast<CSLPlugOutPortModule&>(lone.AddKind(801));
        output.SetItemID(kOPItem);
        if (c.pvLinked) lone.Link(measurement, 0, controller, 0);
        if (c.outputLinked) lone.Link(controller, 2, output, 0);
        lone.Run();
        // One message per fault, even though a case could lack more than one thing.
        ASSERT_EQ(messages.Messages().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.Messages()[0].text, CString(c.message));
        }
        EXPECT_EQ(controller.IsEnabled(), c.enabled);
    }
}

TEST_F(PIDBlockTest, AnOperatorsChangeOnTheDCSReachesTheBlockAtItsNextTick)
{
    CHaldrinStores stores;
    PIDModuleParameters record;
    record.Tag = "FIC101";
    stores.GetParameterCenter()->AddModuleParameter(&record);
    // Written in the other case on purpose: block and record are matched without regard to upper
    // and lower case.
    pid->SetTag("fic101");
    diagram.Run();
    EXPECT_EQ(record.SettingsChanged, 0);
    EXPECT_DOUBLE_EQ(record.SP, 50.0);
    EXPECT_EQ(record.Mode, SL_MODE_AUTO);
    EXPECT_DOUBLE_EQ(record.PV, 40.0);
    EXPECT_DOUBLE_EQ(record.OP, 30.0);  // published before this tick's step
    EXPECT_EQ(record.PVUnit, "t/h");
    // Nothing is linked to port 1, the set point input.
    EXPECT_FALSE(record.SPLinked);

    record.SP = 60.0;
    record.Mode = SL_MODE_MANUAL;
    record.OP = 25.0;
    // Marks the three values above as an operator's change. At its next tick the block takes them
    // over and clears the flag, instead of publishing its own settings over them.
    record.SettingsChanged = 1;
    diagram.Run();
    EXPECT_EQ(record.SettingsChanged, 0);
    EXPECT_EQ(pid->GetMode(), SL_MODE_MANUAL);
    EXPECT_DOUBLE_EQ(pid->GetOP(), 25.0);
    // Manual: the set point follows the measurement, and the record shows it.
    EXPECT_DOUBLE_EQ(pid->GetSP(), 40.0);
    // The record is filled before the block calculates, so the set point of 40 reached in the last
    // tick appears in it only after one more.
    diagram.Run();
    EXPECT_DOUBLE_EQ(record.SP, 40.0);
    EXPECT_DOUBLE_EQ(op->GetData(), 25.0);
}

// Before any step (no pipe carries a value yet) the record shows the block
// and the item its PV link reads as they stand; an operator's change that
// waits for the block keeps its settings there.
TEST_F(PIDBlockTest, BeforeItsFirstStepTheRecordShowsTheBlockAndTheMeasurementAsTheyStand)
{
    CHaldrinStores stores;
    PIDModuleParameters record;
    record.Tag = "FIC101";
    stores.GetParameterCenter()->AddModuleParameter(&record);
    pid->SetTag("FIC101");
    // Called without any run, so the PV of 40 has to come from the data item behind the link and
    // not from the pipe.
    pid->ShowStateOnDCS();
    EXPECT_DOUBLE_EQ(record.PV, 40.0);
    EXPECT_EQ(record.PVUnit, "t/h");
    EXPECT_EQ(record.Mode, SL_MODE_AUTO);
    EXPECT_DOUBLE_EQ(record.SP, 50.0);
    EXPECT_DOUBLE_EQ(record.OP, 30.0);

    // A waiting change holds back only the settings. The measurement is still refreshed, from 40
    // to 45.
    pv->SetData(45.0);
    record.SP = 60.0;
    record.Mode = SL_MODE_MANUAL;
    record.OP = 80.0;
    record.SettingsChanged = 1;
    pid->ShowStateOnDCS();
    EXPECT_DOUBLE_EQ(record.PV, 45.0);
    EXPECT_DOUBLE_EQ(record.SP, 60.0);
    EXPECT_EQ(record.Mode, SL_MODE_MANUAL);
    EXPECT_DOUBLE_EQ(record.OP, 80.0) << "the output set by hand";
    EXPECT_EQ(record.SettingsChanged, 1) << "left for the block's next step";
}

TEST_F(PIDBlockTest, AManualOuterControllerDrivesItsInnerControllersSetPoint)
{
    // A separate diagram over the fixture's data center, so both controllers measure the same item
    // at 40.
    TestDiagram cascade;
    CSLBaseModule& source = cascade.AddKind(701);
    auto& outer = static_cast<CSLPIDCtrlModule&>(cascade.AddKind(901));
    auto& inner = static_cast<CSLPIDCtrlModule&>(cascade.AddKind(901));
    static_cast<CSLPlugInPortModule&>(source).SetItemID(kPVItem);
    cascade.Link(source, 0, outer, 0);
    cascade.Link(source, 0, inner, 0);
    // Output port to set point port: this link is what makes the two controllers a cascade.
    cascade.Link(outer, 2, inner, 1);
    cascade.Link(inner, 2, cascade.AddKind(801), 0);
    outer.SetMode(SL_MODE_MANUAL);
    inner.SetMode(SL_MODE_CASCADE);
    // A value unlike the default OP and the measurement. The outer controller in manual takes it
    // over as its own output, so the inner set point does not jump when the outer one later goes
    // to auto.
    inner.SetSP(70.0);
    cascade.Run();
    EXPECT_EQ(outer.GetInnerCtrl(), &inner);
    EXPECT_DOUBLE_EQ(outer.GetOP(), 70.0);
    EXPECT_TRUE(inner.IsSPInputLinked());
}

TEST(PIDRecordTest, TheBlockWritesItsFieldsInOrder)
{
    CSLPIDCtrlModule pid;
    pid.SetTag("TIC1");
    pid.SetKc(2.0);
    pid.SetTi(30.0);
    pid.SetTd(4.0);
    pid.SetAction(SL_ACTION_DIRECT);
    // Built by hand so that reader and writer cannot drift together unnoticed. The distinct
    // settings reveal the order at the end: action (-1 for direct), Kc, then Td before Ti, the
    // step, and the tag.
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        ar << 0.0 << std::int32_t{1};
        ar << 0.0 << 0.0 << 0.0 << 100.0 << 0.0 << 100.0 << 0.0 << std::int32_t{1} << std::int32_t{0} << std::int32_t{0};
        ar << 0.0 << 0.0 << 0.0 << std::int32_t{-1} << 2.0 << 4.0 << 30.0 << 1.0 << CString("TIC1");
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { pid.Serialize(ar); }), expected);
    CSLPIDCtrlModule loaded;
    // Reads the bytes built by hand, not the block's own output, which checks loading
    // independently of storing.
    LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetTag(), "TIC1");
    EXPECT_DOUBLE_EQ(loaded.GetTd(), 4.0);
    EXPECT_DOUBLE_EQ(loaded.GetTi(), 30.0);
}

} // namespace

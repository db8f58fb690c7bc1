// What every block shares: the three-input inputs and signs, the range test
// of results, invalid outputs spreading downstream, the controller's set
// point and output limits, and the records of the bases.

#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/SLConnectionError.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

TEST(ThreeInputBlockTest, UnlinkedInputsReadTheirDefaultsWithTheirSigns)
{
    // No link is made, so the defaults alone feed the sum. Signs that are not set count as +1,
    // which gives 1.0 - 2.0 + 3.0 = 2.0.
    TestDiagram diagram;
    TestSumModule& block = diagram.AddSum();
    block.SetDefault(0, 1.0);
    block.SetDefault(1, 2.0);
    block.SetDefault(2, 3.0);
    block.SetSign(1, -1);
    ASSERT_TRUE(diagram.Run());
    // A block without links still has its place in the calculation order, or it would not be
    // computed at all.
    EXPECT_EQ(diagram.Solver().GetCalcOrder(), std::vector<CSLBaseModule*>{&block});
    EXPECT_DOUBLE_EQ(block.GetOutput(), 2.0);
}

TEST(ThreeInputBlockTest, ResultsOutsideTheFiniteRangeLeaveTheLastValidOutputInvalid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // DBL_MAX and its negative are finite, yet they are refused like NaN and infinity: the
    // accepted range excludes its own bounds.
    for (const double result : {DBL_MAX, -DBL_MAX, nan, inf}) {
        TestDiagram diagram;
        TestSumModule& block = diagram.AddSum();
        TestSumModule& next = diagram.AddSum();
        CSLBasePipe& link = diagram.Link(block, 3, next, 0);
        // A first tick with a good value puts 42.0 on the link, so the later checks can tell a
        // kept output from one that was reset to zero.
        block.ForceResult(42.0);
        diagram.Run();
        block.ForceResult(result);
        diagram.Run();
        EXPECT_FALSE(link.IsValid()) << result;
        EXPECT_DOUBLE_EQ(link.GetValue(), 42.0) << result;
        EXPECT_DOUBLE_EQ(block.GetOutput(), 42.0) << result;
        // GetResult keeps the raw result even when it is refused, while GetOutput stays at the
        // last valid one. NaN compares unequal to itself, so it needs its own branch.
        EXPECT_TRUE(std::isnan(result) ? std::isnan(block.GetResult()) : block.GetResult() == result);
    }
    TestDiagram diagram;
    TestSumModule& block = diagram.AddSum();
    // The nearest double below DBL_MAX must pass, which pins the limit exactly from the inner
    // side.
    block.ForceResult(std::nextafter(DBL_MAX, 0.0));
    diagram.Run();
    EXPECT_TRUE(block.IsOutputValid());
}

// source -> A -> B -> C, the source reading an item that comes and goes.
class InvalidSpreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data center is reached through a global pointer, so it has to be installed before a
        // tick lets the source look up its item.
        SetWendrelHoldane(&center);
        center.AddItem(7, 5.0);
        source = static_cast<CSLPlugInPortModule*>(&diagram.AddKind(701));
        source->SetItemID(7);
        a = &diagram.AddSum();
        b = &diagram.AddSum();
        c = &diagram.AddSum();
        toA = &diagram.Link(*source, 0, *a, 0);
        toB = &diagram.Link(*a, 3, *b, 0);
        // This link ends on input 1 instead of 0, so the spread is also shown through another
        // input than the first.
        toC = &diagram.Link(*b, 3, *c, 1);
    }
    // TearDown runs before the fixture's members are destroyed, so the global pointer never
    // outlives the center it points to.
    void TearDown() override { SetWendrelHoldane(nullptr); }

    TestDataCenter center;
    TestDiagram diagram;
    CSLPlugInPortModule* source = nullptr;
    TestSumModule* a = nullptr;
    TestSumModule* b = nullptr;
    TestSumModule* c = nullptr;
    CSLBasePipe* toA = nullptr;
    CSLBasePipe* toB = nullptr;
    CSLBasePipe* toC = nullptr;
};

TEST_F(InvalidSpreadTest, AnInvalidBlockTurnsEveryBlockDownstreamInvalidInTheSameTickAndRecoversWithIt)
{
    ASSERT_TRUE(diagram.Run());
    EXPECT_DOUBLE_EQ(c->GetOutput(), 5.0);

    // The fault starts at A while the source stays valid, which is why toA is not among the links
    // checked below.
    a->ForceResult(std::numeric_limits<double>::quiet_NaN());
    diagram.Run();
    for (const CSLBasePipe* pipe : {toB, toC}) {
        EXPECT_FALSE(pipe->IsValid());
        // An invalid link keeps the last value it carried, here the 5.0 of the first tick. A
        // reader must therefore ask IsValid before using GetValue.
        EXPECT_DOUBLE_EQ(pipe->GetValue(), 5.0);
    }
    EXPECT_FALSE(b->IsOutputValid());
    EXPECT_FALSE(c->IsOutputValid());
    // Only the first tick counts: a block with an invalid input is skipped, not computed from the
    // old value on its link.
    EXPECT_EQ(c->Calculations(), 1);

    // One tick is enough for the recovery, because the blocks are computed in the order A, B, C
    // and each finds its input already renewed.
    a->ForceResult(12.0);
    diagram.Run();
    EXPECT_TRUE(toC->IsValid());
    EXPECT_TRUE(c->IsOutputValid());
    EXPECT_DOUBLE_EQ(c->GetOutput(), 12.0);
}

TEST_F(InvalidSpreadTest, AnUnconfiguredSourceKeepsItsLinksInvalid)
{
    // The ID is withdrawn before the first tick, so no valid value has ever passed and A is not
    // computed even once.
    source->SetItemID(-1);
    diagram.Run(2);
    EXPECT_FALSE(toA->IsValid());
    EXPECT_FALSE(c->IsOutputValid());
    EXPECT_EQ(a->Calculations(), 0);
}

TEST(ControllerBaseTest, SetPointAndOutputStayWithinTheirRanges)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*apply)(CSLBaseCtrlModule&);
        double sp, spPercent, op;
    };
    // A new controller has a set point range and an output range of 0 to 100, so 150.0 ends at
    // 100.0 and -3.0 at 0.0. An incremental output is a change and may be negative, so -40.0
    // stays, provided the increment mode is set before the value. With a zero span the percent
    // cannot be derived from the set point: SetSP leaves it at 0, whereas SetSPPercent keeps the
    // 50 it was given and the set point stays at 0.
    const Case cases[] = {
        {"SP above the range", [](CSLBaseCtrlModule& m) { m.SetSP(150.0); }, 100.0, 100.0, 0.0},
        {"SP below the range", [](CSLBaseCtrlModule& m) { m.SetSP(-3.0); }, 0.0, 0.0, 0.0},
        {"SP within", [](CSLBaseCtrlModule& m) { m.SetSP(25.0); }, 25.0, 25.0, 0.0},
        {"SP percent below 0", [](CSLBaseCtrlModule& m) { m.SetSPPercent(-5.0); }, 0.0, 0.0, 0.0},
        {"SP percent above 100", [](CSLBaseCtrlModule& m) { m.SetSPPercent(120.0); }, 100.0, 100.0, 0.0},
        {"OP above high", [](CSLBaseCtrlModule& m) { m.SetOP(130.0); }, 0.0, 0.0, 100.0},
        {"OP below low", [](CSLBaseCtrlModule& m) { m.SetOP(-1.0); }, 0.0, 0.0, 0.0},
        {"OP increment unclamped", [](CSLBaseCtrlModule& m) { m.SetIncrementOP(true); m.SetOP(-40.0); }, 0.0, 0.0, -40.0},
        {"zero span", [](CSLBaseCtrlModule& m) { m.SetPVHigh(0.0); m.SetSP(0.0); }, 0.0, 0.0, 0.0},
        {"zero span percent", [](CSLBaseCtrlModule& m) { m.SetPVHigh(0.0); m.SetSPPercent(50.0); }, 0.0, 50.0, 0.0},
    };
    for (const Case& c : cases) {
        // Each row gets a new controller, so a changed range or mode does not leak into the next
        // row.
        CSLBaseCtrlModule controller;
        c.apply(controller);
        EXPECT_DOUBLE_EQ(controller.GetSP(), c.sp) << c.what;
        EXPECT_DOUBLE_EQ(controller.GetSPPercent(), c.spPercent) << c.what;
        EXPECT_DOUBLE_EQ(controller.GetOP(), c.op) << c.what;
    }
}

TEST(BlockRecordTest, ThreeInputAndControllerBasesWriteTheirFieldsInOrder)
{
    TestSumModule block;
    block.SetDefault(0, 1.5);
    block.SetDefault(2, -2.0);
    block.SetSign(1, -1);
    // The second number of each pair in the middle line is the sign of that input, and the last
    // line holds the three defaults. The explicit std::int32_t fixes the width of the integers,
    // since the comparison is made byte by byte.
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        ar << 0.0 << std::int32_t{1};
        ar << 0.0 << std::int32_t{1} << 0.0 << std::int32_t{-1} << 0.0 << std::int32_t{1};
        ar << 1.5 << 0.0 << -2.0;
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { block.Serialize(ar); }), expected);
    TestSumModule loaded;
    LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetSign(1), -1);
    EXPECT_DOUBLE_EQ(loaded.GetDefault(2), -2.0);

    // A stored set point outside the range comes back clamped, its percent
    // derived.
    const auto controllerRecord = [](double sp) {
        return StoreBytes([sp](CArchive& ar) {
            ar << 1.0 << std::int32_t{1} << 40.0 << sp << 30.0 << 200.0 << 100.0 << 90.0 << 10.0 << std::int32_t{0}
               << std::int32_t{1} << std::int32_t{0};
        });
    };
    CSLBaseCtrlModule controller;
    LoadBytes(controllerRecord(250.0), [&](CArchive& ar) { controller.Serialize(ar); });
    EXPECT_DOUBLE_EQ(controller.GetSP(), 200.0);
    EXPECT_DOUBLE_EQ(controller.GetSPPercent(), 100.0);
    EXPECT_EQ(controller.GetMode(), SL_MODE_AUTO);
    EXPECT_EQ(controller.GetExtSPUnit(), 1);
    // Saving writes the clamped set point: the 250.0 that was read goes out as 200.0, and the
    // other fields return as they came.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { controller.Serialize(ar); }), controllerRecord(200.0));
}

TEST(ThreeInputBlockTest, PortsItCannotPlaceThrowTheirTexts)
{
    struct Case {
        int direction, index;
        const char* text;
    };
    for (const Case& c : {Case{SL_PORT_INPUT, 3, "不支持的输入连接点类型！"}, Case{2, 0, "不支持的连接点类型！"}}) {
        TestDiagram diagram;
        TestSumModule& block = diagram.AddSum();
        TestSumModule& other = diagram.AddSum();
        // The block already has ports 0 to 3, so the added one becomes port 4, the one linked on
        // the next line.
        block.GetPorts().push_back({c.direction, c.index, {}});
        diagram.Link(other, 3, block, 4);
        try {
            // InitConnections is called directly and not through a run, so the exception arrives
            // here with its text.
            block.InitConnections();
            ADD_FAILURE() << c.text;
        } catch (const CSLConnectionError& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}

} // namespace

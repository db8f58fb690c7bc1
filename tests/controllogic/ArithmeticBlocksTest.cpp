// The arithmetic blocks run through the solver: open inputs, signs, the
// results they refuse, the division's own input reading, the switch's U1,
// and their records.

#include "controllogic/SLArithmeticModules.h"
#include "controllogic/SLUtFunctionModule.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Forced onto a source, this makes the source's output invalid.
constexpr double kInvalidResult = std::numeric_limits<double>::quiet_NaN();

// A block of a kind with constant sources on some of its inputs and an
// observer on its output.
class ArithmeticDiagram {
public:
    explicit ArithmeticDiagram(UINT type) : block(diagram.AddKind(type)), observer(diagram.AddSum())
    {
        // The block's result is read from this pipe, so the observer is there only to give the
        // output something to link to.
        output = &diagram.Link(block, OutputPosition(), observer, 0);
    }

    // Input i (0..2) linked to a source putting out the value (a NaN makes
    // the source's output invalid).
    CSLBasePipe& Feed(int input, double value)
    {
        TestSumModule& source = diagram.AddSum();
        source.ForceResult(value);
        // Position 3 is the source's output, after its three inputs 0 to 2.
        return diagram.Link(source, 3, block, input);
    }
    // The cast is unchecked, so the fixture may only be built with block types that derive from
    // CSLBaseXGModule.
    CSLBaseXGModule& XG() { return static_cast<CSLBaseXGModule&>(block); }
    // Takes the output to be the last port, whatever the number of inputs. The constructor already
    // calls this, which works because block is initialised by then.
    int OutputPosition() const { return static_cast<int>(block.GetPorts().size()) - 1; }

    // Must stay declared before the two references: members are initialised in declaration order,
    // and both references come from calls on the diagram.
    TestDiagram diagram;
    CSLBaseModule& block;
    TestSumModule& observer;
    CSLBasePipe* output = nullptr;
};

struct ArithmeticCase {
    const char* what;
    UINT type;
    std::array<std::optional<double>, 3> inputs;  // open ports take U10-U30
    std::array<int, 3> signs;
    double parameter;  // K of the sum, a of the switch
    std::optional<double> expected;  // nothing: the output is invalid
};

class ArithmeticBlockTest : public ::testing::TestWithParam<ArithmeticCase> {};

// Signs are set on all three inputs, but only inputs with a value get a source; the others stay
// unlinked and work from their defaults.
TEST_P(ArithmeticBlockTest, OneTickGivesTheFormulaOrAnInvalidOutput)
{
    const ArithmeticCase& c = GetParam();
    ArithmeticDiagram d(c.type);
    for (int i = 0; i < 3; ++i) {
        d.XG().SetSign(i, c.signs[static_cast<std::size_t>(i)]);
        if (const auto value = c.inputs[static_cast<std::size_t>(i)]) d.Feed(i, *value);
    }
    // At most one of these two casts fits the block; for the other kinds the case's parameter has
    // no effect.
    if (auto* sum = dynamic_cast<CSLSumPropModule*>(&d.block)) sum->SetK(c.parameter);
    if (auto* sw = dynamic_cast<CSLSwitchModule*>(&d.block)) sw->SetThreshold(c.parameter);
    // The run has to succeed even in the cases that expect an invalid output: a refused result is
    // not a solver failure.
    ASSERT_TRUE(d.diagram.Run());
    // Checked with ASSERT so that the value is not compared when the validity is already wrong.
    ASSERT_EQ(d.output->IsValid(), c.expected.has_value());
    if (c.expected) EXPECT_DOUBLE_EQ(d.output->GetValue(), *c.expected);
    else EXPECT_DOUBLE_EQ(d.output->GetValue(), 0.0) << "an invalid output keeps the last valid value";
}

constexpr std::array<int, 3> kPlus{1, 1, 1};
constexpr std::nullopt_t kOpen = std::nullopt;

// The refused results lie just past the range of a double, about 1.8e308: 1 / 1e-320 would be
// 1e320, 1e200 x 1e200 would be 1e400, and exp(710) overflows while exp(709), about 8.2e307, still
// fits. The switch passes U2 when the signed U1 is at or above the threshold and the signed U3
// otherwise: 5 against 5 gives 7, 4 against 5 gives -9, and -6 with sign -1 counts as 6 and gives
// 7. Test names use the position in this list, so inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticBlockTest,
    ::testing::Values(
        ArithmeticCase{"new ABS", 1001, {kOpen, kOpen, kOpen}, kPlus, 0.0, 0.0},
        ArithmeticCase{"ABS of 1 - 2 - 3", 1001, {1.0, 2.0, 3.0}, {1, -1, -1}, 0.0, 4.0},
        ArithmeticCase{"new division", 1002, {kOpen, kOpen, kOpen}, kPlus, 0.0, 1.0},
        ArithmeticCase{"division -6 / 3", 1002, {6.0, 3.0, kOpen}, {-1, 1, 1}, 0.0, -2.0},
        ArithmeticCase{"division by a linked 0", 1002, {1.0, 0.0, kOpen}, kPlus, 0.0, std::nullopt},
        ArithmeticCase{"division by a denormal", 1002, {1.0, 1e-320, kOpen}, kPlus, 0.0, std::nullopt},
        ArithmeticCase{"new exp", 1003, {kOpen, kOpen, kOpen}, kPlus, 0.0, 1.0},
        ArithmeticCase{"exp 709", 1003, {709.0, kOpen, kOpen}, kPlus, 0.0, std::exp(709.0)},
        ArithmeticCase{"exp 710", 1003, {710.0, kOpen, kOpen}, kPlus, 0.0, std::nullopt},
        ArithmeticCase{"new multiply", 1004, {kOpen, kOpen, kOpen}, kPlus, 0.0, 1.0},
        ArithmeticCase{"multiply with U2 negated", 1004, {kOpen, kOpen, kOpen}, {1, -1, 1}, 0.0, -1.0},
        ArithmeticCase{"multiply overflowing", 1004, {1e200, 1e200, kOpen}, kPlus, 0.0, std::nullopt},
        ArithmeticCase{"new reverser", 1005, {kOpen, kOpen, kOpen}, kPlus, 0.0, -3.0},
        ArithmeticCase{"new sqrt", 1006, {kOpen, kOpen, kOpen}, kPlus, 0.0, 0.0},
        ArithmeticCase{"sqrt of 16", 1006, {16.0, kOpen, kOpen}, kPlus, 0.0, 4.0},
        ArithmeticCase{"sqrt of -0.0001", 1006, {-0.0001, kOpen, kOpen}, kPlus, 0.0, std::nullopt},
        ArithmeticCase{"new sum", 1007, {kOpen, kOpen, kOpen}, kPlus, 1.0, 0.0},
        ArithmeticCase{"sum 2 x (1 + 2 - 3)", 1007, {1.0, 2.0, 3.0}, {1, 1, -1}, 2.0, 0.0},
        ArithmeticCase{"sum 2 x (1 + 2 + 3)", 1007, {1.0, 2.0, 3.0}, kPlus, 2.0, 12.0},
        ArithmeticCase{"switch at its threshold", 1008, {5.0, 7.0, 9.0}, kPlus, 5.0, 7.0},
        ArithmeticCase{"switch below its threshold", 1008, {4.0, 7.0, 9.0}, {1, 1, -1}, 5.0, -9.0},
        ArithmeticCase{"switch on -U1", 1008, {-6.0, 7.0, 9.0}, {-1, 1, 1}, 5.0, 7.0},
        ArithmeticCase{"switch on a very low U1", 1008, {-1e308, 7.0, 9.0}, kPlus, 0.0, 9.0}),
    [](const ::testing::TestParamInfo<ArithmeticCase>& info) { return "case" + std::to_string(info.index); });

TEST(DivisionBlockTest, AnInvalidLinkLeavesItsInputAtItsLastValue)
{
    ArithmeticDiagram d(1002);
    CSLBasePipe& u1 = d.Feed(0, 8.0);
    d.Feed(1, 2.0);
    ASSERT_TRUE(d.diagram.Run());
    EXPECT_DOUBLE_EQ(d.output->GetValue(), 4.0);

    // Feed made this source, so the cast back to TestSumModule holds.
    auto& divisorSource = static_cast<TestSumModule&>(*d.XG().GetInputPipe(1)->GetFromModule());
    divisorSource.ForceResult(kInvalidResult);
    // The numerator changes in the same step, so that a recalculated output can be told from one
    // that merely stayed at 4.
    static_cast<TestSumModule&>(*u1.GetFromModule()).ForceResult(16.0);
    d.diagram.Run();
    EXPECT_TRUE(d.output->IsValid());
    // 16 / 2 = 8: the new numerator is divided by the divisor's last valid value.
    EXPECT_DOUBLE_EQ(d.output->GetValue(), 8.0);
}

TEST(SwitchBlockTest, WithoutAU1LinkItIsDisabledUntilOneIsLinked)
{
    // Created before the first run, because that run raises the message checked below.
    ScriptedPrompts prompts;
    ArithmeticDiagram d(1008);
    d.Feed(1, 7.0);
    d.diagram.Run();
    // Comparing the whole list also proves that the message, which says the input for switch
    // signal U1 is missing, appears exactly once.
    EXPECT_EQ(prompts.MessageTexts(), std::vector<CString>{"缺少开关信号U1的输入！"});
    EXPECT_FALSE(d.block.IsEnabled());
    EXPECT_FALSE(d.output->IsValid());

    d.Feed(0, 1.0);
    // Tells the solver about the new link before the next run, after which the block is expected
    // to be enabled again.
    d.diagram.Solver().OnDiagramChanged();
    d.diagram.Run();
    EXPECT_TRUE(d.block.IsEnabled());
    EXPECT_TRUE(d.output->IsValid());
    // U1 = 1 has to reach the threshold a new switch starts with, since U2 is passed on.
    EXPECT_DOUBLE_EQ(d.output->GetValue(), 7.0);
}

TEST(ArithmeticRecordTest, TheSumAndTheSwitchAppendTheirParameterToTheThreeInputPart)
{
    // Writes the expected record by hand: a double and an integer, then value and sign for each
    // input, then the three defaults. That is 8 + 4 + 3 x 12 + 3 x 8 = 72 bytes, and the block's
    // own parameter brings it to 80.
    const auto threeInputPart = [](CArchive& ar, double input) {
        ar << 0.0 << std::int32_t{1};
        for (int i = 0; i < 3; ++i) ar << input << std::int32_t{i == 1 ? -1 : 1};
        ar << 0.5 << 1.5 << 2.5;
    };
    CSLSumPropModule sum;
    CSLSwitchModule sw;
    // Both blocks get the same setup, so one lambda describes both records. The negative sign sits
    // on the middle input only and the defaults all differ, so a swapped order would change the
    // bytes.
    for (CSLBaseXGModule* block : {static_cast<CSLBaseXGModule*>(&sum), static_cast<CSLBaseXGModule*>(&sw)}) {
        block->SetSign(1, -1);
        for (int i = 0; i < 3; ++i) block->SetDefault(i, 0.5 + i);
    }
    sum.SetK(2.5);
    sw.SetThreshold(-4.0);
    // The input values are 0 because neither block has been run.
    const std::vector<BYTE> sumBytes = StoreBytes([&](CArchive& ar) {
        threeInputPart(ar, 0.0);
        ar << 2.5;
    });
    const std::vector<BYTE> switchBytes = StoreBytes([&](CArchive& ar) {
        threeInputPart(ar, 0.0);
        ar << -4.0;
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { sum.Serialize(ar); }), sumBytes);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { sw.Serialize(ar); }), switchBytes);

    // Loading starts from the handwritten bytes, not from the block's own output, so a matching
    // mistake in storing and loading cannot cancel out.
    CSLSumPropModule loadedSum;
    LoadBytes(sumBytes, [&](CArchive& ar) { loadedSum.Serialize(ar); });
    EXPECT_DOUBLE_EQ(loadedSum.GetK(), 2.5);
    EXPECT_EQ(loadedSum.GetSign(1), -1);
    CSLSwitchModule loadedSwitch;
    LoadBytes(switchBytes, [&](CArchive& ar) { loadedSwitch.Serialize(ar); });
    EXPECT_DOUBLE_EQ(loadedSwitch.GetThreshold(), -4.0);
    // The last default sits directly before the threshold, so reading both correctly shows that
    // the shared part was consumed to its exact length.
    EXPECT_DOUBLE_EQ(loadedSwitch.GetDefault(2), 2.5);
}

} // namespace

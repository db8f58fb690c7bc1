// The nonlinear blocks run through the solver: each characteristic over a
// sequence of inputs (held outputs and the backlash included), and the
// records, the dead-zone relay with hysteresis now keeping its inputs.

#include "controllogic/SLNonlinearModules.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// One characteristic as a run of ticks: outputs[i] is expected right after inputs[i], on the same
// block. The order of the inputs matters, since held outputs carry over from one tick to the next.
// An empty configure leaves the block at its defaults.
struct NonlinearCase {
    const char* what;
    UINT type;
    std::function<void(CSLBaseModule&)> configure;
    std::vector<double> inputs;
    std::vector<double> outputs;
};

// Adapts a setter for a concrete block to the base reference the case table stores. The cast is
// unchecked, so Module must be the class that the case's type number creates.
template <typename Module>
std::function<void(CSLBaseModule&)> Configure(std::function<void(Module&)> set)
{
    return [set](CSLBaseModule& module) { set(static_cast<Module&>(module)); };
}

class NonlinearBlockTest : public ::testing::TestWithParam<NonlinearCase> {};

TEST_P(NonlinearBlockTest, TheOutputsFollowTheCharacteristic)
{
    const NonlinearCase& c = GetParam();
    TestDiagram diagram;
    TestSumModule& input = diagram.AddSum();
    CSLBaseModule& block = diagram.AddKind(c.type);
    if (c.configure) c.configure(block);
    diagram.Link(input, 3, block, 0);
    // The extra sum block is only there to give the output port a pipe whose value and validity
    // can be read.
    CSLBasePipe& output = diagram.Link(block, 3, diagram.AddSum(), 0);
    ASSERT_TRUE(diagram.Solver().EnsureCalcOrder());
    std::vector<double> outputs;
    for (const double u : c.inputs) {
        // With nothing linked to its inputs, the sum block acts as the signal source: the forced
        // result is what reaches the block under test in this tick.
        input.ForceResult(u);
        diagram.Solver().CalculateAll();
        EXPECT_TRUE(output.IsValid());
        outputs.push_back(output.GetValue());
    }
    // An exact comparison without tolerance, so expected values in the table must be the very
    // doubles the block computes.
    EXPECT_EQ(outputs, c.outputs);
}

// Thresholds are inclusive. 1201 switches on at 2 and off again at 1: a rising 1.5 gives 0, a
// falling 1.5 still gives 1. 1204 follows at a distance of 1: input 3 gives 2, then 2.5 and 1 stay
// within the gap and leave 2, and 4 gives 3; falling from 5 to 2 gives 2 + 1 = 3. 1205 halves what
// lies beyond 1, so 1.01 gives 0.505. 1207 with M -1 lets the upper limit win: 5 gives -1, and
// -1.5 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NonlinearBlockTest,
    ::testing::Values(
        NonlinearCase{"1201 defaults", 1201, {}, {0, 1.5, 2, 1.5, 1, -1.5, -2, -1.5}, {0, 0, 1, 1, 0, 0, -1, -1}},
        NonlinearCase{"1201 with D1 above D2", 1201,
                      Configure<CSLFailLagRingRelayModule>([](auto& m) { m.SetD1(3.0); }), {2.5, 1.5, -2}, {1, 0, -1}},
        NonlinearCase{"1202", 1202, {}, {1, 0.999, -1}, {1, 0, -1}},
        NonlinearCase{"1203", 1203, {}, {2, -2, 1, -1, 0.5}, {2, 2, 1, 1, 0}},
        NonlinearCase{"1204 from new", 1204, {}, {0.5, 3, 2.5, 1, 4}, {0, 2, 2, 2, 3}},
        NonlinearCase{"1204 falling", 1204, {}, {5, 4.5, 2, 2}, {4, 4, 3, 3}},
        NonlinearCase{"1205", 1205, {}, {1, 1.01, -2}, {1, 0.505, -1}},
        NonlinearCase{"1206 new", 1206, {}, {0.5, 1, 0.5, -1}, {0, 1, 1, -1}},
        NonlinearCase{"1207 with M -1", 1207, Configure<CSLLimitAmplitudeModule>([](auto& m) { m.SetM(-1.0); }),
                      {-1, 5, -1.5}, {-1, -1, 1}},
        NonlinearCase{"1207", 1207, {}, {0.5, 3, -3}, {0.5, 1, -1}},
        NonlinearCase{"1208", 1208, Configure<CSLRelayModule>([](auto& m) { m.SetM(2.0); }), {0, -0.1}, {2, -2}}),
    [](const ::testing::TestParamInfo<NonlinearCase>& info) { return "case" + std::to_string(info.index); });

TEST(NonlinearRecordTest, EachBlockWritesItsFieldsAfterTheThreeInputPart)
{
    // Builds the expected leading bytes by hand: the base part, then three pairs of a number and a
    // sign, then three more numbers. Only the second pair's sign can vary, matching SetSign(1,
    // ...).
    const auto threeInputPart = [](CArchive& ar, int sign2) {
        ar << 0.0 << std::int32_t{1};
        for (int i = 0; i < 3; ++i) ar << 0.0 << std::int32_t{i == 1 ? sign2 : 1};
        ar << 0.0 << 0.0 << 0.0;
    };
    CSLFailLagRingRelayModule hysteresis;
    // A sign other than the default shows that the input settings really are stored and not just
    // filled with constants.
    hysteresis.SetSign(1, -1);
    hysteresis.SetM(3.0);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { hysteresis.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar, -1);
                  ar << 1.0 << 2.0 << 3.0;
              }));
    CSLFailLagRingRelayModule loaded;
    // Loading into a fresh block, whose sign would otherwise be 1, proves that the sign comes from
    // the record.
    LoadBytes(StoreBytes([&](CArchive& ar) { hysteresis.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetSign(1), -1);

    // The older record, without the inputs.
    CSLFailLagRingRelayModule old;
    // The old layout goes straight from the base part to D1, D2 and M. Three different values,
    // none of them a default, make a swapped or skipped field show up.
    LoadBytes(StoreBytes([](CArchive& ar) { ar << 0.0 << std::int32_t{1} << 0.5 << 4.0 << 7.0; }),
              [&](CArchive& ar) { old.SerializeWithoutInputs(ar); });
    EXPECT_DOUBLE_EQ(old.GetD1(), 0.5);
    EXPECT_DOUBLE_EQ(old.GetD2(), 4.0);
    EXPECT_DOUBLE_EQ(old.GetM(), 7.0);
    // The old record says nothing about the inputs, so the sign stays as the constructor set it.
    EXPECT_EQ(old.GetSign(1), 1);

    CSLFailRelayModule deadZoneRelay;
    deadZoneRelay.SetD(2.0);
    // D is written before M. Changing D alone to 2.0 tells the two apart, as both would otherwise
    // be 1.0.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { deadZoneRelay.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar, 1);
                  ar << 2.0 << 1.0;
              }));
    CSLKVariableModule gain;
    // This block is left untouched, so the bytes also pin its constructor defaults; changing a
    // default breaks this check as well as the layout.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { gain.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar, 1);
                  ar << 1.0 << 0.5;
              }));
    CSLGearGapModule backlash;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { backlash.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar, 1);
                  ar << 1.0 << 0.0;
              }));
    CSLLimitAmplitudeModule limiter;
    limiter.SetM(4.0);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { limiter.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar, 1);
                  ar << 4.0;
              }));
}

} // namespace

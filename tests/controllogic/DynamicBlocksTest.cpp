// The dynamic blocks run through the solver: the lags against the
// continuous model they stand for, the integrators, the pure lag's delay
// line as tau changes, state frozen while an input is invalid, and their
// records (a damaged pure lag refused).

#include "controllogic/SLDynamicModules.h"
#include "platform/afx/ArchiveException.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// NaN serves both ways: fed in, it makes the input block invalid, and returned, it stands for an
// invalid output. It must be tested with std::isnan, since it is not equal to itself.
constexpr double kInvalidValue = std::numeric_limits<double>::quiet_NaN();

// input source -> block of the kind -> observer; Feed runs one tick.
template <typename Module>
class DynamicDiagram {
public:
    // The cast to Module is not checked at run time, so the type number has to belong to the class
    // given as template argument.
    explicit DynamicDiagram(UINT type)
        : input(diagram.AddSum()), block(static_cast<Module&>(diagram.AddKind(type))), observer(diagram.AddSum())
    {
        diagram.Link(input, 3, block, 0);
        output = &diagram.Link(block, 3, observer, 0);
        // The order is built once here, so Feed can go straight to CalculateAll. EXPECT is used
        // because the ASSERT macros of GoogleTest cannot return from a constructor.
        EXPECT_TRUE(diagram.Solver().EnsureCalcOrder());
    }
    // One tick with the input (a NaN makes it invalid); the output, or a
    // NaN while it is invalid.
    double Feed(double value)
    {
        input.ForceResult(value);
        diagram.Solver().CalculateAll();
        // An invalid link still holds its last value, so without this check a frozen block would
        // seem to repeat its old output.
        return output->IsValid() ? output->GetValue() : kInvalidValue;
    }
    std::vector<double> FeedAll(const std::vector<double>& values)
    {
        std::vector<double> outputs;
        for (const double value : values) outputs.push_back(Feed(value));
        return outputs;
    }

    // The diagram has to stay the first member: members are initialized in the order of their
    // declaration, and the references below are taken from it.
    TestDiagram diagram;
    TestSumModule& input;
    Module& block;
    TestSumModule& observer;
    CSLBasePipe* output = nullptr;
};

// x after one step of x' = -a x + k u from x0 with u held, by RK4 in fine
// steps: the model the lags stand for, computed another way.
double ModelStep(double a, double k, double u, double x0)
{
    // One tick is one unit of time. It is cut into 2000 steps of 0.0005, which keeps the error of
    // the integration far below the tolerance of ExpectClose.
    constexpr int kSteps = 2000;
    const double h = 1.0 / kSteps;
    const auto f = [&](double x) { return -a * x + k * u; };
    double x = x0;
    for (int i = 0; i < kSteps; ++i) {
        const double k1 = f(x);
        const double k2 = f(x + h / 2 * k1);
        const double k3 = f(x + h / 2 * k2);
        const double k4 = f(x + h * k3);
        // The four slopes are weighted 1:2:2:1 and no exponential is used, so an error in a
        // block's own step formula would not be repeated here.
        x += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    }
    return x;
}

void ExpectClose(double actual, double expected)
{
    // The tolerance is absolute up to a magnitude of 1 and relative above it: an expected 200 may
    // be missed by 2e-7.
    EXPECT_LE(std::fabs(actual - expected), 1e-9 * std::max(1.0, std::fabs(expected))) << actual << " vs " << expected;
}

TEST(DynamicBlockTest, TheLagsFollowTheirContinuousModelTickByTick)
{
    const std::vector<double> inputs = {1.0, 1.0, 3.0, -2.0, 0.5, 0.5, 10.0, 0.0};
    // The first set has A equal to B, so the lead-lag's state drops out of its output. The last
    // one has a negative B, which gives the state a factor of -4.
    for (const auto& [k, a, b] : {std::tuple{1.0, 1.0, 1.0}, std::tuple{2.5, 0.3, 4.0}, std::tuple{0.7, 3.0, -1.0}}) {
        SCOPED_TRACE(testing::Message() << "K " << k << " A " << a << " B " << b);
        DynamicDiagram<CSL1OrderAdvLagModule> leadLag(1101);
        leadLag.block.SetK(k);
        leadLag.block.SetA(a);
        leadLag.block.SetB(b);
        DynamicDiagram<CSL1OrderLagModule> lag(1103);
        lag.block.SetK(k);
        lag.block.SetA(a);
        double x = 0.0;
        for (const double u : inputs) {
            // The state is advanced first, because both blocks give out the state at the end of
            // the tick. With K 2.5, A 0.3, B 4 and an input of 1, x becomes about 2.16, and the
            // lead-lag gives 3.7 * 2.16 + 2.5, about 10.49.
            x = ModelStep(a, k, u, x);
            ExpectClose(leadLag.Feed(u), (b - a) * x + k * u);
            ExpectClose(lag.Feed(u), x);
        }
    }
}

TEST(DynamicBlockTest, AFirstOrderLagOfOneApproachesItsInput)
{
    DynamicDiagram<CSL1OrderLagModule> lag(1103);
    const std::vector<double> outputs = lag.FeedAll({1.0, 1.0});
    // The values are 1 - 1/e and 1 - 1/e^2: after each tick 1/e of the remaining distance to the
    // input is left.
    EXPECT_NEAR(outputs[0], 0.6321205588, 1e-10);
    EXPECT_NEAR(outputs[1], 0.8646647167, 1e-10);
}

TEST(DynamicBlockTest, TheDefaultLeadLagPassesKuWhileItsStateMoves)
{
    DynamicDiagram<CSL1OrderAdvLagModule> leadLag(1101);
    // A and B are equal by default, so the factor of the state is exactly zero and the outputs can
    // be compared without a tolerance.
    EXPECT_EQ(leadLag.FeedAll({2.0, 5.0}), (std::vector<double>{2.0, 5.0}));
    EXPECT_NE(leadLag.block.GetXn(), 0.0);
}

TEST(DynamicBlockTest, WithAZeroATheLagsStayInvalidAndTheirStateStill)
{
    DynamicDiagram<CSL1OrderAdvLagModule> leadLag(1101);
    leadLag.block.SetA(0.0);
    // A state other than zero is planted, so that a reset would be noticed as well as a step.
    leadLag.block.SetXn(0.25);
    DynamicDiagram<CSL1OrderLagModule> lag(1103);
    lag.block.SetA(0.0);
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(std::isnan(leadLag.Feed(1.0)));
        EXPECT_TRUE(std::isnan(lag.Feed(1.0)));
    }
    EXPECT_DOUBLE_EQ(leadLag.block.GetXn(), 0.25);
    EXPECT_DOUBLE_EQ(lag.block.GetXn(), 0.0);
}

TEST(DynamicBlockTest, IntegratorsAccumulateOnceATickAndFreezeWhileTheInputIsInvalid)
{
    DynamicDiagram<CSLIntegrationModule> integration(1104);
    // The sums are 1, 1 + 2 = 3 and 3 + 3 = 6, and after the two invalid ticks 6 + 1 = 7. Had the
    // last valid 3.0 been added in those ticks, the end would be 13.
    const std::vector<double> outputs = integration.FeedAll({1.0, 2.0, 3.0, kInvalidValue, kInvalidValue, 1.0});
    EXPECT_DOUBLE_EQ(outputs[0], 1.0);
    EXPECT_DOUBLE_EQ(outputs[1], 3.0);
    EXPECT_DOUBLE_EQ(outputs[2], 6.0);
    EXPECT_TRUE(std::isnan(outputs[3]));
    EXPECT_TRUE(std::isnan(outputs[4]));
    EXPECT_DOUBLE_EQ(outputs[5], 7.0);

    DynamicDiagram<CSLPropInteModule> pi(1105);
    pi.block.SetK(2.0);
    pi.block.SetB(0.5);
    // Each tick adds K * u = 2 to the integral part, and B * K * u = 1 comes on top: 2 + 1 = 3,
    // then 4 + 1 = 5.
    EXPECT_EQ(pi.FeedAll({1.0, 1.0}), (std::vector<double>{3.0, 5.0}));
}

TEST(PureLagTest, TheLineFollowsTauFromItsOldestEnd)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> ticks;  // tau, input
        std::vector<double> outputs;
    };
    // In the third row the line holds 2, 3, 4 when tau drops to 0; these are discarded and 5
    // passes in the same tick. In the last row the line holds only 8 when tau rises to 3. It is
    // filled up at its oldest end with copies of that 8, so 8 comes out three times before the 9.
    const Case cases[] = {
        {"tau 2 on a new block", {{2, 10}, {2, 20}, {2, 30}, {2, 40}}, {0, 0, 10, 20}},
        // The new block's one value stays in the line while tau is 0.
        {"tau 0 on a new block", {{0, 1}, {0, 2}, {0, 3}}, {0, 1, 2}},
        {"tau 3 then 0", {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {0, 5}, {0, 6}}, {0, 0, 0, 1, 5, 6}},
        {"tau 1 raised to 3", {{1, 7}, {1, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}}, {0, 7, 8, 8, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DynamicDiagram<CSLPureLagModule> lag(1102);
        std::vector<double> outputs;
        for (const auto& [tau, input] : c.ticks) {
            // Tau is set before the input is fed, so a change already acts on the tick of its own
            // row.
            lag.block.SetLagSteps(tau);
            outputs.push_back(lag.Feed(input));
        }
        EXPECT_EQ(outputs, c.outputs);
    }
}

TEST(PureLagTest, ItsLineSurvivesARecordAndADamagedRecordIsRefused)
{
    DynamicDiagram<CSLPureLagModule> lag(1102);
    lag.block.SetLagSteps(2);
    lag.FeedAll({1.0, 2.0, 3.0});
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { lag.block.Serialize(ar); });
    CSLPureLagModule loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetDelayLine().size(), 2u);
    // With a tau of 2 the third tick has given out the 1.0, and the two latest inputs remain, the
    // oldest first.
    EXPECT_DOUBLE_EQ(loaded.GetDelayLine()[0], 2.0);
    EXPECT_DOUBLE_EQ(loaded.GetDelayLine()[1], 3.0);

    // A pure lag's record with the given fields after an empty three-input
    // part, and that many line values.
    const auto record = [](double step, std::int32_t length, std::int32_t lagSteps, std::int32_t count, int values) {
        return StoreBytes([&](CArchive& ar) {
            CSLBaseXGModule().Serialize(ar);
            ar << step << length << lagSteps << count;
            // The number of values written is separate from the stored count, so a record can
            // announce more than it carries.
            for (int i = 0; i < values; ++i) ar << 1.0;
        });
    };
    // The first record has a length above the cap of 5000, the second a negative number of lag
    // steps, and the third announces three values but holds two.
    for (const auto& bad : {record(1.0, 6000, 1, 1, 1), record(1.0, 1, -1, 1, 1), record(1.0, 1, 1, 3, 2)}) {
        CSLPureLagModule module;
        EXPECT_THROW(LoadBytes(bad, [&](CArchive& ar) { module.Serialize(ar); }), CArchiveException);
    }
    // A stored step of 0 counts as 1; a tiny one caps the delay at 5000.
    for (const auto& [step, lineAfterATick] : {std::pair{0.0, 4u}, std::pair{1e-300, 5000u}}) {
        CSLPureLagModule module;
        LoadBytes(record(step, 4, 4, 4, 4), [&](CArchive& ar) { module.Serialize(ar); });
        // The tick brings the line to its length: the four values read stay four in the first case
        // and grow to 5000 in the second.
        module.Calculate();
        EXPECT_EQ(module.GetDelayLine().size(), lineAfterATick);
    }
}

TEST(DynamicRecordTest, EachBlockWritesItsFieldsAfterTheThreeInputPart)
{
    // All five blocks begin with this same part, written here field by field so that the expected
    // bytes do not depend on the code under test.
    const auto threeInputPart = [](CArchive& ar) {
        ar << 0.0 << std::int32_t{1};
        for (int i = 0; i < 3; ++i) ar << 0.0 << std::int32_t{1};
        ar << 0.0 << 0.0 << 0.0;
    };
    CSL1OrderAdvLagModule leadLag;
    // The values 2 to 5 differ from each other and from the default of 1.0, so a setting stored in
    // the wrong place changes the bytes.
    leadLag.SetA(2.0);
    leadLag.SetB(3.0);
    leadLag.SetK(4.0);
    leadLag.SetXn(5.0);
    CSL1OrderLagModule lag;
    lag.SetA(2.0);
    lag.SetXn(5.0);
    CSLIntegrationModule integration;
    integration.SetXn(5.0);
    CSLPropInteModule pi;
    pi.SetB(3.0);
    pi.SetXn(5.0);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { leadLag.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar);
                  ar << 2.0 << 3.0 << 1.0 << 4.0 << 5.0;
              }));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { lag.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar);
                  ar << 2.0 << 1.0 << 1.0 << 5.0;
              }));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { integration.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar);
                  ar << 1.0 << 1.0 << 5.0;
              }));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { pi.Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar);
                  ar << 3.0 << 1.0 << 1.0 << 5.0;
              }));
    // A new pure lag already holds one value of 0.0 in its line, with a count of 1. That is the 0
    // which comes out first in the tau 0 case above.
    EXPECT_EQ(StoreBytes([](CArchive& ar) { CSLPureLagModule().Serialize(ar); }), StoreBytes([&](CArchive& ar) {
                  threeInputPart(ar);
                  ar << 1.0 << std::int32_t{0} << std::int32_t{1} << std::int32_t{1} << 0.0;
              }));
}

} // namespace

#include "engine/core/SimuConnPoint.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/ConnPointLocationSet.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/EquilibriumSplit.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using NumericHelpersTest = BuiltInBankTest;

// F(t) = slope t + offset, counting its evaluations.
class AffineFunctor : public CBaseFunctor {
public:
    AffineFunctor(double slope, double offset) : m_slope(slope), m_offset(offset) {}
    double Calculate(double t) override
    {
        ++m_calls;
        return m_slope * t + m_offset;
    }

    double m_slope;
    double m_offset;
    int m_calls = 0;
};

} // namespace

TEST_F(NumericHelpersTest, PureWaterBoilsAtAHundredDegrees)
{
    const MaterialSet water = Set({{WATER, 1.0}});
    MaterialSet vapour;
    const double t = CalBubblePointT(&water, &vapour, 101325, 80);
    EXPECT_NEAR(t, 100.0, 0.01);
    ASSERT_EQ(vapour.size(), 1u);
    EXPECT_NEAR(vapour.at(Material(WATER)), 1.0, 1e-4);

    MaterialSet liquid;
    EXPECT_NEAR(CalDewPointT(&water, &liquid, 101325, 120), 100.0, 0.01);
    EXPECT_NEAR(liquid.at(Material(WATER)), 1.0, 1e-4);
}

TEST_F(NumericHelpersTest, BubblePointAtTheGuessStopsAfterOneStep)
{
    const MaterialSet water = Set({{WATER, 1.0}});
    const double p = Material(WATER)->GetEquilP(60);
    MaterialSet vapour = Set({{NITROGEN, 1.0}});
    EXPECT_EQ(CalBubblePointT(&water, &vapour, p, 60), 60.0);
    EXPECT_EQ(vapour, Set({{WATER, 1.0}}));
}

TEST_F(NumericHelpersTest, MixtureBubblePointLiesBetweenThePureOnes)
{
    const MaterialSet mixture = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    MaterialSet vapour;
    const double bubble = CalBubblePointT(&mixture, &vapour, 101325, 80);
    MaterialSet methanol = Set({{METHANOL, 1.0}});
    MaterialSet ignored;
    const double methanolBoils = CalBubblePointT(&methanol, &ignored, 101325, 60);
    EXPECT_GT(bubble, methanolBoils);
    EXPECT_LT(bubble, 100.0);
    double sum = 0;
    for (const auto& entry : vapour) {
        sum += entry.second;
    }
    EXPECT_NEAR(sum, 1.0, 1e-4);
    EXPECT_GT(vapour.at(Material(METHANOL)), 0.5);

    MaterialSet liquid;
    const double dew = CalDewPointT(&mixture, &liquid, 101325, 90);
    EXPECT_GT(dew, bubble);
}

// The bubble pressure at a mixture's bubble point is the pressure it boils
// at, with the same vapour; a liquid without vapour pressure has none.
TEST_F(NumericHelpersTest, BubblePressureIsThePressureTheLiquidBoilsAtThere)
{
    const MaterialSet mixture = Set({{WATER, 0.7}, {METHANOL, 0.3}});
    MaterialSet vapour;
    const double bubble = CalBubblePointT(&mixture, &vapour, 3e5, 100);
    ASSERT_NE(bubble, -1000.0);
    MaterialSet atPressure;
    EXPECT_NEAR(CalBubblePointP(&mixture, &atPressure, bubble), 3e5, 3e5 * 1e-4);
    for (const auto& [material, fraction] : vapour)
        EXPECT_NEAR(atPressure.at(material), fraction, 1e-4);

    const MaterialSet empty;
    EXPECT_EQ(CalBubblePointP(&empty, &atPressure, 100), 0.0);
    EXPECT_TRUE(atPressure.empty());
}

// The split of water and methanol at 2 bar: below its bubble point liquid,
// above its dew point vapour, between them liquid and vapour each at its
// bubble and dew point, with every component's moles; by heat the same
// splits, and a pure component boils at one temperature with the vapour its
// heat gives.
TEST_F(NumericHelpersTest, EquilibriumSplitsLieBetweenTheBubbleAndDewPointsAndKeepTheMixture)
{
    const MaterialSet z = Set({{WATER, 0.7}, {METHANOL, 0.3}});
    const double P = 2e5;
    MaterialSet scratch;
    const double bubble = CalBubblePointT(&z, &scratch, P, 100);
    const double dew = CalDewPointT(&z, &scratch, P, 100);
    ASSERT_LT(bubble, dew);
    EXPECT_EQ(SplitAtTemperature(z, bubble - 1, P).vapourShare, 0.0);
    EXPECT_EQ(SplitAtTemperature(z, dew + 1, P).vapourShare, 1.0);

    const EquilibriumSplit split = SplitAtTemperature(z, 0.5 * (bubble + dew), P);
    ASSERT_GT(split.vapourShare, 0.0);
    ASSERT_LT(split.vapourShare, 1.0);
    EXPECT_NEAR(CalBubblePointT(&split.liquid, &scratch, P, bubble), split.temperature, 0.01);
    EXPECT_NEAR(CalDewPointT(&split.vapour, &scratch, P, dew), split.temperature, 0.01);
    for (const auto& [material, fraction] : z)
        EXPECT_NEAR((1 - split.vapourShare) * split.liquid.at(material) + split.vapourShare * split.vapour.at(material),
                    fraction, 1e-12);

    const EquilibriumSplit byHeat = SplitAtEnthalpy(z, split.MolarEnthalpy(), P, 20);
    EXPECT_NEAR(byHeat.temperature, split.temperature, 1e-6);
    EXPECT_NEAR(byHeat.vapourShare, split.vapourShare, 1e-6);
    // At the pressure a vapour share gives, that share splits off.
    const EquilibriumSplit byShare = SplitAtVapourShare(z, split.temperature, split.vapourShare);
    EXPECT_NEAR(byShare.pressure, P, 1e-6 * P);

    const MaterialSet water = Set({{WATER, 1.0}});
    const double boiling = CalBubblePointT(&water, &scratch, P, 100);
    const double half =
        0.5 * (GetMaterialSetLiquidEnthalpy(&water, boiling) + GetMaterialSetGasEnthalpy(&water, boiling));
    const EquilibriumSplit boiled = SplitAtEnthalpy(water, half, P, 20);
    EXPECT_NEAR(boiled.temperature, boiling, 0.01);
    EXPECT_NEAR(boiled.vapourShare, 0.5, 1e-3);
    EXPECT_NEAR(SplitAtVapourShare(water, boiling, 0.3).pressure, P, 1e-3 * P);
}

// A component that runs out is made up by the others, in proportion to what
// is wanted of them, up to all that is held.
TEST_F(NumericHelpersTest, TakingSpreadOverTheHeldMakesUpWhatRunsOut)
{
    const MaterialSet held = Set({{WATER, 0.9}, {METHANOL, 0.1}});
    const MaterialSet wanted = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    const TakenMoles few = TakeSpreadOverHeld(held, 10, wanted, 1);
    EXPECT_DOUBLE_EQ(few.moles, 1);
    EXPECT_DOUBLE_EQ(few.composition.at(Material(METHANOL)), 0.5);
    const TakenMoles many = TakeSpreadOverHeld(held, 10, wanted, 4);
    EXPECT_DOUBLE_EQ(many.moles, 4);
    EXPECT_DOUBLE_EQ(many.composition.at(Material(METHANOL)), 0.25); // all 1 mol there is
    EXPECT_DOUBLE_EQ(TakeSpreadOverHeld(held, 10, wanted, 20).moles, 10);
}

// The sums the searches bring to 1 at their point: y P / (P* gamma) over a
// vapour (dew point), x P* gamma / P over a liquid (bubble point).
double DewSum(const MaterialSet& vapour, double P, double t)
{
    double sum = 0;
    for (const auto& [material, fraction] : vapour)
        sum += fraction * P / (material->GetEquilP(t) * material->GetActivity(t));
    return sum;
}

double BubbleSum(const MaterialSet& liquid, double P, double t)
{
    double sum = 0;
    for (const auto& [material, fraction] : liquid)
        sum += fraction * material->GetEquilP(t) * material->GetActivity(t) / P;
    return sum;
}

// Searches started far from the point: the vapour an evaporator held, 0.37 %
// methanol in water, at 0.73 bar from the contents' 170 C, and at 8.1 bar
// from 332 C, above the range of both laws (they answered -240.86 C and
// -240.95 C, just above the pole of methanol's formula, where its slope
// made the step tiny); hydrogen from the pole of its law (no temperature).
// Each answers the point, where the fractions sum to 1.
TEST_F(NumericHelpersTest, SaturationSearchesStartedFarFromThePointFindIt)
{
    const MaterialSet vapour = Set({{WATER, 0.9962722279373315}, {METHANOL, 0.0037277720626684194}});
    MaterialSet liquid;
    for (const auto& [P, guess] : {std::pair{72675.4386, 170.00000068259985}, std::pair{813732.849, 331.7095385}}) {
        const double dew = CalDewPointT(&vapour, &liquid, P, guess);
        ASSERT_NE(dew, -1000.0) << P;
        EXPECT_NEAR(DewSum(vapour, P, dew), 1.0, 1e-4) << P;
        EXPECT_GT(dew, 0.0) << P;
    }

    const MaterialSet hydrogen = Set({{HYDROGEN, 1.0}});
    const double boils = CalBubblePointT(&hydrogen, &liquid, 101325, -273.15 + 2.063);
    EXPECT_NEAR(BubbleSum(hydrogen, 101325, boils), 1.0, 1e-4);
    EXPECT_GT(boils, -273.15 + 2.063);
}

TEST_F(NumericHelpersTest, SearchesWithoutSolutionAnswerMinusThousand)
{
    const MaterialSet empty;
    MaterialSet out = Set({{NITROGEN, 1.0}});
    EXPECT_EQ(CalBubblePointT(&empty, &out, 101325, 50), -1000.0);
    EXPECT_EQ(CalDewPointT(&empty, &out, 101325, 50), -1000.0);
    EXPECT_EQ(out, Set({{NITROGEN, 1.0}}));

    // Water vapour at 100 Pa, below what water's law gives at 0 C and holds
    // below it: no temperature the law covers is its dew point.
    const MaterialSet water = Set({{WATER, 1.0}});
    EXPECT_EQ(CalDewPointT(&water, &out, 100, 20), -1000.0);
    EXPECT_EQ(out, Set({{NITROGEN, 1.0}}));

    EXPECT_EQ(CalLiquidTbyH(&empty, 1000, 20), -1000.0);
    EXPECT_EQ(CalGasTbyH(&empty, 1000, 20), -1000.0);
}

TEST(FixedPointSolverTest, AitkenStepSolvesAnAffineMapExactly)
{
    AffineFunctor f(0.5, 5.0);  // fixed point 10
    int converged = -1;
    EXPECT_EQ(SolveFixedPoint(0.0, 0.01, &converged, &f), 10.0);
    EXPECT_EQ(converged, 1);
    EXPECT_EQ(f.m_calls, 4);  // t0, t1, t2 = 10 and t3, evaluated one ahead
}

TEST(FixedPointSolverTest, StartingAtTheFixedPointPassesAtOnce)
{
    AffineFunctor f(0.5, 5.0);
    int converged = -1;
    EXPECT_EQ(SolveFixedPoint(10.0, 0.01, &converged, &f), 10.0);
    EXPECT_EQ(converged, 1);
}

TEST(FixedPointSolverTest, EqualResidualsStopWithTheLastValue)
{
    AffineFunctor f(1.0, 3.0);  // F(t) - t is 3 everywhere: no fixed point
    int converged = -1;
    const double result = SolveFixedPoint(0.0, 0.01, &converged, &f);
    EXPECT_EQ(converged, 0);
    EXPECT_EQ(result, 6.0);  // F(t1), t1 = 3
    EXPECT_TRUE(std::isfinite(result));
}

TEST(FixedPointSolverTest, NoConvergenceWithinTheLimit)
{
    // F(t) = t^2 + 1 has no real fixed point.
    class Parabola : public CBaseFunctor {
    public:
        double Calculate(double t) override { return t * t + 1.0; }
    } f;
    int converged = -1;
    SolveFixedPoint(0.0, 1e-9, &converged, &f, 20);
    EXPECT_EQ(converged, 0);
}

TEST(DynamicCompensationTest, CascadeOfLags)
{
    std::array<CompensateStage, 3> history{};
    EXPECT_EQ(DoDynamicCompensate(8, 2, 2, history), 2.0);
    EXPECT_EQ(history[0].output, 4.0);
    EXPECT_EQ(history[1].output, 2.0);
    EXPECT_EQ(history[2].input, 2.0);

    std::array<CompensateStage, 2> single{};
    EXPECT_EQ(DoDynamicCompensate(10, 5, 1, single), 2.0);
    EXPECT_EQ(DoDynamicCompensate(10, 5, 1, single), 3.6);
    EXPECT_EQ(DoDynamicCompensate(7, 1, 1, single), 7.0);

    // An order the history cannot hold is cut to fit.
    std::array<CompensateStage, 2> small{};
    EXPECT_EQ(DoDynamicCompensate(8, 2, 5, small), 4.0);
    EXPECT_EQ(DoDynamicCompensate(8, 2, 0, small), 8.0);
}

// A holder whose heat is read back from its lagged temperature makes heat
// where the output runs on past its input: after a rise that turns back,
// the leading stages must not carry the output away from the input nor
// past it, at any order.
TEST(DynamicCompensationTest, TheOutputNeverMovesAwayFromTheInputNorPastIt)
{
    struct Turn {
        int order;
        double steps;
        // The input rises (or falls) to this for so many ticks, then turns
        // back a little.
        double rise;
        int riseTicks;
        double settle;
    };
    for (const Turn turn : {Turn{2, 3.0, 250.0, 12, 245.0}, Turn{4, 3.0, 250.0, 20, 248.0},
                            Turn{4, 8.0, 250.0, 40, 240.0}, Turn{4, 3.0, -30.0, 20, -25.0}}) {
        std::array<CompensateStage, 5> history{};
        SetCompensateHistory(history, 20.0);
        double output = 20.0;
        for (int tick = 0; tick < turn.riseTicks; ++tick)
            output = DoDynamicCompensate(turn.rise, turn.steps, turn.order, history);
        for (int tick = 0; tick < 60; ++tick) {
            const double stood = output;
            output = DoDynamicCompensate(turn.settle, turn.steps, turn.order, history);
            EXPECT_GE(output, std::min(stood, turn.settle)) << "order " << turn.order << ", tick " << tick;
            EXPECT_LE(output, std::max(stood, turn.settle)) << "order " << turn.order << ", tick " << tick;
        }
    }
}

TEST(DynamicCompensationTest, HistoryRecordWritesOutputBeforeInput)
{
    const std::array<CompensateStage, 2> history{{{1.0, 2.0}, {3.0, 4.0}}};
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { WriteCompensateHistory(ar, history, 2); });
    EXPECT_EQ(bytes, StoreBytes([](CArchive& ar) { ar << 2.0 << 1.0 << 4.0 << 3.0; }));
    std::array<CompensateStage, 2> loaded{};
    LoadBytes(bytes, [&](CArchive& ar) { ReadCompensateHistory(ar, loaded, 2); });
    EXPECT_EQ(loaded[1].input, 3.0);
    EXPECT_EQ(loaded[1].output, 4.0);
}

TEST(HorizontalLevelTest, RatioOfHeightToDiameter)
{
    const double r = 1.5;
    const double l = 4.0;
    const double full = std::numbers::pi * r * r * l;
    EXPECT_EQ(CalHorizontalLevelRatio(0.0, r, l), 0.0);
    EXPECT_NEAR(CalHorizontalLevelRatio(full / 2, r, l), 0.5, 1e-3);
    EXPECT_NEAR(CalHorizontalLevelRatio(full, r, l), 1.0, 1e-2);
    EXPECT_NEAR(CalHorizontalLevelRatio(0.01 * full, r, l), 0.0337, 2e-3);
    double previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const double ratio = CalHorizontalLevelRatio(full * i / 100.0, r, l);
        EXPECT_GE(ratio, previous - 1e-3) << i;
        previous = ratio;
    }
}

TEST(HorizontalLevelTest, VolumeBelowAHeightAndTheHeightOfAVolume)
{
    const double r = 1.5;
    const double l = 4.0;
    const double full = std::numbers::pi * r * r * l;
    struct Case {
        double h;
        double volume;
    };
    // Heights beyond the cylinder count as full or empty.
    const Case cases[] = {{0.0, 0.0}, {r, full / 2}, {2 * r, full}, {-1.0, 0.0}, {5 * r, full},
                          {r / 2, l * (r * r * (std::asin(-0.5) + std::numbers::pi / 2) - r / 2 * std::sqrt(0.75 * r * r))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        EXPECT_NEAR(CalHorizontalLiquidVolume(c.h, r, l), c.volume, 1e-12);
        if (c.h > 0.0 && c.h < 2 * r) {
            EXPECT_NEAR(CalHorizontalLiquidHeight(c.volume, r, l, -1.0), c.h, 1e-5);
            EXPECT_NEAR(CalHorizontalLiquidHeight(c.volume, r, l, 0.9 * c.h), c.h, 1e-5);
        }
    }
    EXPECT_EQ(CalHorizontalLiquidHeight(full, r, l, r), 2 * r);
    EXPECT_EQ(CalHorizontalLiquidHeight(2 * full, r, l, r), 2 * r);
    // So long a cylinder that no height meets the volume to 1e-5 m3: the
    // search still ends, at the height closest to it.
    const double longCylinder = 1e12;
    const double third = std::numbers::pi * r * r * longCylinder / 3;
    const double h = CalHorizontalLiquidHeight(third, r, longCylinder, r);
    EXPECT_NEAR(CalHorizontalLiquidVolume(h, r, longCylinder) / third, 1.0, 1e-12);
    // Nothing to divide by: no volume and no height.
    EXPECT_EQ(CalHorizontalLiquidVolume(r, 0.0, l), 0.0);
    EXPECT_EQ(CalHorizontalLiquidVolume(r, r, -1.0), 0.0);
    EXPECT_EQ(CalHorizontalLiquidHeight(1.0, 0.0, l, 0.0), 0.0);
    EXPECT_EQ(CalHorizontalLiquidHeight(1.0, r, 0.0, 0.0), 0.0);
}

TEST_F(NumericHelpersTest, CoefficientSetsRoundTripAndSkipUnknownIds)
{
    ActivitySet activity{{Material(WATER), Activityies{{1, 2, 3, 4, 5, 6, 7}}}};
    const std::vector<BYTE> activityBytes = StoreBytes([&](CArchive& ar) { WriteActivitySet(ar, activity); });
    EXPECT_EQ(activityBytes, StoreBytes([](CArchive& ar) {
                  ar << std::int32_t{1} << DWORD{3} << 1.0 << 2.0 << 3.0 << 4.0 << 5.0 << 6.0 << 7.0;
              }));

    EquilPFacSet antoine{{Material(METHANOL), EquilPFacs{1, 2, 3, 4, 5}}};
    const std::vector<BYTE> antoineBytes = StoreBytes([&](CArchive& ar) {
        WriteEquilPFacSet(ar, antoine);
        ar << std::int32_t{1} << DWORD{404} << 1.0 << 2.0 << 3.0 << 4.0 << 5.0;
    });
    EquilPFacSet loadedAntoine;
    LoadBytes(antoineBytes, [&](CArchive& ar) {
        ReadEquilPFacSet(ar, &loadedAntoine);
        ReadEquilPFacSet(ar, &loadedAntoine);
    });
    EXPECT_EQ(loadedAntoine, antoine);

    PhaseEquilFacSet split{{Material(WATER), PhaseEquilFacs{0.3, 11.26}}};
    const std::vector<BYTE> splitBytes = StoreBytes([&](CArchive& ar) { WritePhaseEquilFacSet(ar, split); });
    EXPECT_EQ(splitBytes, StoreBytes([](CArchive& ar) { ar << std::int32_t{1} << DWORD{3} << 0.3 << 11.26; }));
    PhaseEquilFacSet loadedSplit;
    LoadBytes(splitBytes, [&](CArchive& ar) { ReadPhaseEquilFacSet(ar, &loadedSplit); });
    EXPECT_EQ(loadedSplit, split);

    ActivitySet loadedActivity;
    LoadBytes(activityBytes, [&](CArchive& ar) { ReadActivitySet(&loadedActivity, ar); });
    EXPECT_EQ(loadedActivity, activity);
}

TEST(ConnPointLocationSetTest, WrittenInMapOrder)
{
    CSimuConnPoint low(7);
    low.SetXYZPosition(0, 0, 1);
    CSimuConnPoint high(5);
    high.SetXYZPosition(0, 0, 9);
    const ConnPointLocationSet set{{&low, {3, 0}}, {&high, {1, 2}}};
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { WriteConnPointLocationSet(set, ar); }), StoreBytes([](CArchive& ar) {
                  ar << std::int32_t{2} << DWORD{5} << std::int32_t{1} << std::int32_t{2};
                  ar << DWORD{7} << std::int32_t{3} << std::int32_t{0};
              }));
}

// The random and time-function blocks run through the solver: ranges, the
// one shared sequence, the function over the ticks, its clock across runs
// and records, and a disabled block.

#include "controllogic/SLRandomModule.h"
#include "controllogic/SLRandomSequence.h"
#include "controllogic/SLUtFunctionModule.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The first seed from which the sequence starts with the number.
std::uint32_t SeedStartingWith(int number)
{
    // There is no upper bound on the search, so it ends only for a number the sequence can give
    // first, within 0 to kSLRandomMax. It leaves the shared sequence one draw past the seed;
    // callers must seed again before they use it.
    for (std::uint32_t seed = 0;; ++seed) {
        SeedSLRandom(seed);
        if (NextSLRandom() == number) return seed;
    }
}

// The time function K + A t + B sin(w t + phi).
void SetFunction(CSLUtFunctionModule& ut, double k, double a, double b, double omega, double phi)
{
    ut.SetK(k);
    ut.SetA(a);
    ut.SetB(b);
    ut.SetOmega(omega);
    ut.SetPhi(phi);
}

// A source block with an observer on its output.
struct SourceDiagram {
    template <typename Module>
    Module& AddSource(UINT type)
    {
        auto& source = static_cast<Module&>(diagram.AddKind(type));
        // Pipes are stored in the order the sources are added, so outputs[i] belongs to the i-th
        // call. Without a link there would be no pipe to read the block's value from.
        outputs.push_back(&diagram.Link(source, 0, diagram.AddSum(), 0));
        return source;
    }
    // Builds the order (which reseeds the sequence), then seeds it and
    // runs a tick.
    void RunSeeded(std::uint32_t seed)
    {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(diagram.Solver().EnsureCalcOrder());
        // Must come after the order is built, or the reseeding there would discard this seed.
        SeedSLRandom(seed);
        diagram.Solver().CalculateAll();
    }

    TestDiagram diagram;
    std::vector<CSLBasePipe*> outputs;
};

TEST(RandomBlockTest, TheDefaultRangeReachesBothEnds)
{
    // A draw of 0 maps to the minimum and a draw of kSLRandomMax to the maximum, so both ends of
    // the default range 0 to 1 can occur.
    for (const auto& [first, expected] : {std::pair{0, 0.0}, std::pair{kSLRandomMax, 1.0}}) {
        SourceDiagram d;
        d.AddSource<CSLRandomModule>(702);
        d.RunSeeded(SeedStartingWith(first));
        EXPECT_TRUE(d.outputs[0]->IsValid());
        EXPECT_DOUBLE_EQ(d.outputs[0]->GetValue(), expected);
    }
}

TEST(RandomBlockTest, OutputsStayInTheRangeAndAnEmptyRangeGivesItsValue)
{
    SourceDiagram d;
    d.AddSource<CSLRandomModule>(702).SetRange(-2.0, 3.0);
    // Equal ends are a legal range, and the result must be exactly 5.0 whatever number is drawn.
    d.AddSource<CSLRandomModule>(702).SetRange(5.0, 5.0);
    d.RunSeeded(7);
    for (int tick = 0; tick < 200; ++tick) {
        d.diagram.Solver().CalculateAll();
        EXPECT_GE(d.outputs[0]->GetValue(), -2.0);
        EXPECT_LE(d.outputs[0]->GetValue(), 3.0);
        EXPECT_EQ(d.outputs[1]->GetValue(), 5.0);
    }
}

TEST(RandomBlockTest, TwoBlocksDrawInTurnFromTheOneSequence)
{
    SourceDiagram d;
    // With this range the scaling cancels out, and the output is the drawn number itself.
    d.AddSource<CSLRandomModule>(702).SetRange(0.0, kSLRandomMax);
    d.AddSource<CSLRandomModule>(702).SetRange(0.0, kSLRandomMax);
    d.RunSeeded(12345);
    // Replays the sequence from the same seed. The block added first must have had the first draw
    // and the other the second; separate sequences would have given both the same number.
    SeedSLRandom(12345);
    const int first = NextSLRandom();
    const int second = NextSLRandom();
    EXPECT_DOUBLE_EQ(d.outputs[0]->GetValue(), first);
    EXPECT_DOUBLE_EQ(d.outputs[1]->GetValue(), second);
}

TEST(RandomSequenceTest, ItsSeedToContinueGoesOnWhereItStood)
{
    SeedSLRandom(2026);
    NextSLRandom();
    // Taken after one draw, so it stands for a position inside the sequence and not for the
    // original seed.
    const std::uint32_t whereItStood = SLRandomSeedToContinue();
    const int next = NextSLRandom();
    // Moves the sequence elsewhere first, so that the match below can only come from the saved
    // value.
    SeedSLRandom(1);
    SeedSLRandom(whereItStood);
    EXPECT_EQ(NextSLRandom(), next);
}

TEST(RandomBlockTest, AMinimumAboveTheMaximumLeavesTheBlockUnbound)
{
    CSLRandomModule random;
    random.SetRange(2.0, 1.0);
    // Called directly, without a solver. Only a minimum above the maximum is refused; equal ends
    // pass.
    EXPECT_FALSE(random.InitConnections());
}

// K 2, A 0.5, B 0 and K 0, A 0, B 1, w 0.1.
TEST(TimeFunctionBlockTest, EachTickAdvancesTheFunctionByOneStep)
{
    SourceDiagram d;
    SetFunction(d.AddSource<CSLUtFunctionModule>(703), 2.0, 0.5, 0.0, 1.0, 0.0);
    SetFunction(d.AddSource<CSLUtFunctionModule>(703), 0.0, 0.0, 1.0, 0.1, 0.0);
    ASSERT_TRUE(d.diagram.Solver().EnsureCalcOrder());
    // The first tick is calculated at t = 0 and the clock moves on by 1 afterwards, so the first
    // block gives 2, 2.5, 3 and 3.5.
    for (int t = 0; t < 4; ++t) {
        d.diagram.Solver().CalculateAll();
        EXPECT_DOUBLE_EQ(d.outputs[0]->GetValue(), 2.0 + 0.5 * t);
        EXPECT_DOUBLE_EQ(d.outputs[1]->GetValue(), std::sin(0.1 * t));
    }
}

TEST(TimeFunctionBlockTest, ItsClockSurvivesRunsAndRecordsAndOnlyAResetRestartsIt)
{
    SourceDiagram d;
    auto& ut = d.AddSource<CSLUtFunctionModule>(703);
    SetFunction(ut, 0.0, 1.0, 0.0, 1.0, 0.0);
    // With K 0 and A 1 the output is the clock itself: 0, 1, 2, which leaves the clock at 3.
    d.diagram.Run(3);
    // Forces the order to be rebuilt at the next run. That resets links and reseeds the random
    // sequence but must leave the clock alone, so the next output is 3.
    d.diagram.Solver().OnDiagramChanged();
    d.diagram.Run();
    EXPECT_DOUBLE_EQ(d.outputs[0]->GetValue(), 3.0);

    CSLUtFunctionModule loaded;
    LoadBytes(StoreBytes([&](CArchive& ar) { ut.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
    // The record holds the time of the next tick, 4, and not that of the last output.
    EXPECT_DOUBLE_EQ(loaded.GetTime(), 4.0);
    EXPECT_DOUBLE_EQ(loaded.GetA(), 1.0);

    ut.ResetTime();
    d.diagram.Run();
    EXPECT_DOUBLE_EQ(d.outputs[0]->GetValue(), 0.0);
}

TEST(TimeFunctionBlockTest, ADisabledOrOverflowingBlockFreezesItsClock)
{
    SourceDiagram d;
    auto& ut = d.AddSource<CSLUtFunctionModule>(703);
    // At t = 0 and t = 1 the sum is finite, but at t = 2 it would be 2e308, beyond the range of a
    // double. The output turns invalid and the clock stays at 2 instead of moving to 3.
    SetFunction(ut, 1.0, 1e308, 0.0, 1.0, 0.0);
    d.diagram.Run(3);
    EXPECT_FALSE(d.outputs[0]->IsValid());
    EXPECT_DOUBLE_EQ(ut.GetTime(), 2.0);

    // The function is finite again, so being disabled is the only thing left that can stop the
    // clock.
    SetFunction(ut, 1.0, 0.0, 0.0, 1.0, 0.0);
    ut.SetEnabled(false);
    d.diagram.Solver().CalculateAll();
    EXPECT_FALSE(d.outputs[0]->IsValid());
    EXPECT_DOUBLE_EQ(ut.GetTime(), 2.0);
}

TEST(SourceRecordTest, TheRandomAndTimeFunctionFieldsFollowTheBasePart)
{
    CSLRandomModule random;
    random.SetRange(-1.0, 4.0);
    // The maximum is written before the minimum, the reverse of SetRange's arguments.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { random.Serialize(ar); }),
              StoreBytes([](CArchive& ar) { ar << 0.0 << std::int32_t{1} << 4.0 << -1.0; }));
    CSLUtFunctionModule ut;
    SetFunction(ut, 1.0, 2.0, 3.0, 4.0, 5.0);
    // Five different values expose the stored order, which is A, B, phi, K, omega and last the
    // clock, still 0.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ut.Serialize(ar); }),
              StoreBytes([](CArchive& ar) { ar << 0.0 << std::int32_t{1} << 2.0 << 3.0 << 5.0 << 1.0 << 4.0 << 0.0; }));
}

} // namespace

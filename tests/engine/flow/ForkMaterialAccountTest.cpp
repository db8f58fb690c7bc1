// A fork holds nothing: every mole that flows into a tee or a multistage
// compressor flows out of it in the same tick, whatever phases it carries
// and however its lines and switch are set.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>


namespace {

// Nitrogen gas, liquid water, or half of each (a second feed: oxygen and
// methanol instead).
enum class Feeds { Nitrogen, Water, NitrogenAndWater };

class ForkAccountTest : public EquipmentTest {
protected:
    CSimuSource* Feed(Feeds feeds, double pressure, double temperature, bool second)
    {
        const UINT gas = second ? OXYGEN : NITROGEN;
        const UINT liquid = second ? METHANOL : WATER;
        switch (feeds) {
        case Feeds::Nitrogen:
            return AddSourceOf(pressure, temperature, {{MATERIAL_PHASE_GAS, gas, 1.0}});
        case Feeds::Water:
            return AddSourceOf(pressure, temperature, {{MATERIAL_PHASE_LIQUID, liquid, 1.0}});
        case Feeds::NitrogenAndWater:
            break;
        }
        return AddSourceOf(pressure, temperature, {{MATERIAL_PHASE_GAS, gas, 0.5}, {MATERIAL_PHASE_LIQUID, liquid, 0.5}});
    }
};

// One feed into two drains; two feeds into one drain; or a second feed
// piped into a point set to carry off, which takes nothing in.
enum class TeeUse { Split, Mix, FeedIntoAnOutletPoint };

// The tee's use and what its feeds carry.
struct TeeCase {
    const char* name;
    TeeUse use;
    double lastOpening;               // the valve on the tee's third point (%)
    Feeds feeds;
};

void PrintTo(const TeeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TeeMaterialAccountTest : public ForkAccountTest, public ::testing::WithParamInterface<TeeCase> {};

TEST_P(TeeMaterialAccountTest, EveryMoleFedThroughTheTeeIsDrawn)
{
    const TeeCase& c = GetParam();
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    // A mixer's second point takes in (as its connection-point dialog sets
    // it), from a feed as strong as the first, so that both flow; left to
    // carry off, it takes nothing from that feed.
    if (c.use == TeeUse::Mix)
        tee->GetConnPointByIndex(1)->SetStreamDirection(1);
    ThroughValve(Out(Feed(c.feeds, 3e5, 30.0, false)), tee->GetConnPointByIndex(0), 50.0);
    CSimuValve* middle = c.use != TeeUse::Split
                             ? ThroughValve(Out(Feed(c.feeds, 3e5, 80.0, true)), tee->GetConnPointByIndex(1), 30.0)
                             : ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), 30.0);
    CSimuValve* last = ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), c.lastOpening);
    ASSERT_TRUE(Engine().DoInitialize());
    StepKeepingTheAccount(
        200,
        [&](int tick) {
            if (tick == 50)
                middle->SetOpening(80.0);
            if (tick == 100)
                last->SetOpening(c.lastOpening > 0.0 ? 5.0 : 80.0);
        },
        [] {});
}

INSTANTIATE_TEST_SUITE_P(
    Tees, TeeMaterialAccountTest,
    ::testing::Values(TeeCase{"GasSplit", TeeUse::Split, 50.0, Feeds::Nitrogen},
                      TeeCase{"GasSplitOneBranchShut", TeeUse::Split, 0.0, Feeds::Nitrogen},
                      TeeCase{"LiquidSplit", TeeUse::Split, 50.0, Feeds::Water},
                      TeeCase{"TwoPhaseSplit", TeeUse::Split, 50.0, Feeds::NitrogenAndWater},
                      TeeCase{"GasMix", TeeUse::Mix, 50.0, Feeds::Nitrogen},
                      TeeCase{"LiquidMix", TeeUse::Mix, 50.0, Feeds::Water},
                      TeeCase{"TwoPhaseMix", TeeUse::Mix, 50.0, Feeds::NitrogenAndWater},
                      TeeCase{"GasFedIntoAnOutletPoint", TeeUse::FeedIntoAnOutletPoint, 50.0, Feeds::Nitrogen},
                      TeeCase{"LiquidFedIntoAnOutletPoint", TeeUse::FeedIntoAnOutletPoint, 50.0, Feeds::Water}),
    [](const ::testing::TestParamInfo<TeeCase>& info) { return info.param.name; });

// The compressor's inlets (by the stage each joins; 0 for no second inlet)
// and what its feeds carry.
struct CompressorCase {
    const char* name;
    int firstStage;
    int secondStage;
    Feeds feeds;
};

void PrintTo(const CompressorCase& c, std::ostream* out)
{
    *out << c.name;
}

class CompressorMaterialAccountTest : public ForkAccountTest, public ::testing::WithParamInterface<CompressorCase> {
protected:
    // The inlet at that point joins that stage and is fed through a valve.
    CSimuValve* FeedAtStage(CSimuCompressorOfMultistage& compressor, UINT point, int stage, double pressure,
                            bool second)
    {
        CString label;
        label.Format("第%d级输入点", stage);
        compressor.PointLabels()[compressor.GetConnPointByIndex(point)] = label;
        return ThroughValve(Out(Feed(GetParam().feeds, pressure, 30.0, second)), compressor.GetConnPointByIndex(point),
                            50.0);
    }
};

// A shut feed valve blocks its line at once, but the line's flow dies away
// over some ticks: the compressor hands that on too.
TEST_P(CompressorMaterialAccountTest, EveryMoleFedThroughTheCompressorIsDrawn)
{
    const CompressorCase& c = GetParam();
    auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    compressor->Parameters().stages = 3.0;
    compressor->Parameters().running = true;
    CSimuValve* first = FeedAtStage(*compressor, 0, c.firstStage, 3e5, false);
    CSimuValve* second = c.secondStage > 0 ? FeedAtStage(*compressor, 1, c.secondStage, 2e5, true) : nullptr;
    CSimuValve* discharge = ThroughValve(compressor->GetConnPointByIndex(2), In(AddSink(101325.0)), 50.0);
    ASSERT_TRUE(Engine().DoInitialize());
    StepKeepingTheAccount(
        240,
        [&](int tick) {
            if (tick == 40)
                first->SetOpening(80.0);
            if (tick == 80)
                discharge->SetOpening(5.0);
            if (tick == 110) {
                discharge->SetOpening(60.0);
                if (second)
                    second->SetOpening(90.0);
            }
            if (tick == 140 || tick == 160)
                compressor->Parameters().running = tick == 160;
            if (tick == 190)
                first->SetOpening(0.0);
        },
        [] {});
}

INSTANTIATE_TEST_SUITE_P(
    Compressors, CompressorMaterialAccountTest,
    ::testing::Values(CompressorCase{"OneInlet", 1, 0, Feeds::Nitrogen},
                      CompressorCase{"OneInletAtTheLastStage", 3, 0, Feeds::Nitrogen},
                      CompressorCase{"TwoInlets", 1, 2, Feeds::Nitrogen},
                      CompressorCase{"TwoInletsTwoPhase", 1, 2, Feeds::NitrogenAndWater}),
    [](const ::testing::TestParamInfo<CompressorCase>& info) { return info.param.name; });

} // namespace

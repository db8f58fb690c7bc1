// A fork holds nothing: every mole that flows into a tee or a multistage
// compressor flows out of it in the same tick, whatever phases it carries
// and however its lines and switch are set.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>


namespace {

// A row of a table of cases prints as its name.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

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

// The device that drives the line into the fork: condenser B's draw-off, or
// the multi-purpose tank's coil outlet.
enum class Driver { CondenserDrawOff, TankCoilOutlet };

// What takes the driven line in: a tee, a chain of two whose first passes
// on to the second and to a sink, or a multistage compressor.
enum class Forks { OneTee, TwoTees, Compressor };

// The driver, how far below the driven point's pressure (1 atm) the sinks
// behind the forks stand (0: no drop at all), and the forks.
struct DrivenInflowCase {
    const char* name;
    Driver driver;
    double drop;
    Forks forks;
};

class ForkDrivenInflowTest : public ForkAccountTest, public ::testing::WithParamInterface<DrivenInflowCase> {
protected:
    // The driver's driven line into that point; sent is the stream whose
    // flow the driver passes on through it (the condenser's feed, the coil's
    // inlet).
    void BuildDriver(Driver driver, CSimuConnPoint* into)
    {
        if (driver == Driver::CondenserDrawOff) {
            auto* condenser = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
            condenser->NonCondensable() = {Material(NITROGEN)};
            ThroughValve(Out(AddSourceOf(3e5, 130.0, {{MATERIAL_PHASE_GAS, WATER, 0.9}, {MATERIAL_PHASE_GAS, NITROGEN, 0.1}})),
                         condenser->GetConnPointByIndex(0), 10.0);
            ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})),
                         condenser->GetConnPointByIndex(2), 0.02);
            Pipe(condenser->GetConnPointByIndex(3), In(AddSink(101325.0)));
            driven = Pipe(condenser->GetConnPointByIndex(1), into);
            sent = condenser->GetConnPointByIndex(0)->GetLinkStream();
            return;
        }
        auto* tank = Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK);
        ThroughValve(Out(AddSourceOf(3e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), tank->GetConnPointByIndex(0),
                     0.2);
        ThroughValve(tank->GetConnPointByIndex(1), In(AddSink(101325.0)), 0.0);
        ThroughValve(tank->GetConnPointByIndex(2), In(AddSink(101325.0)), 20.0);
        ThroughValve(Out(AddSourceOf(6e5, 170.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}})), tank->GetConnPointByIndex(3),
                     2.0);
        driven = Pipe(tank->GetConnPointByIndex(4), into);
        sent = tank->GetConnPointByIndex(3)->GetLinkStream();
    }
    // The forks' outlets to sinks at that pressure, a tee before another
    // passing on to it at its first outlet; the first fork's inlet (fed is
    // that fork when a tee).
    CSimuConnPoint* BuildForks(Forks forks, double sinkPressure)
    {
        if (forks == Forks::Compressor) {
            auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
            compressor->Parameters().stages = 3.0;
            compressor->Parameters().running = true;
            compressor->PointLabels()[compressor->GetConnPointByIndex(0)] = "第1级输入点";
            drains.push_back(Pipe(compressor->GetConnPointByIndex(2), In(AddSink(sinkPressure))));
            return compressor->GetConnPointByIndex(0);
        }
        CSimuConnPoint* next = nullptr;
        for (int n = forks == Forks::TwoTees ? 2 : 1; n > 0; --n) {
            auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
            drains.push_back(Pipe(tee->GetConnPointByIndex(2), In(AddSink(sinkPressure))));
            if (next)
                Pipe(tee->GetConnPointByIndex(1), next);
            else
                drains.push_back(Pipe(tee->GetConnPointByIndex(1), In(AddSink(sinkPressure))));
            next = tee->GetConnPointByIndex(0);
            fed = tee;
        }
        return next;
    }

    CSimuTriplet* fed = nullptr;
    CSimuStream* driven = nullptr;
    CSimuStream* sent = nullptr;
    std::vector<CSimuStream*> drains;
};

// A line a device drives carries a flow the device fixes, not one the
// pressures give: the tee passes on all of it from the first tick, its
// outlet lines still empty, with a drop behind it or none, and so do a tee
// after it and a compressor taking it in; the device sends on all they
// pass. The tee it feeds stands above its sinks where they stand below the
// driver, so that its outlets carry the flow off, but never above the
// driver's point: nothing presses harder into it.
TEST_P(ForkDrivenInflowTest, TheForkPassesOnWhatTheDrivenLineBringsFromTheFirstTick)
{
    const DrivenInflowCase& c = GetParam();
    const double sinks = 101325.0 - c.drop;
    BuildDriver(c.driver, BuildForks(c.forks, sinks));
    ASSERT_TRUE(Engine().DoInitialize());
    int tick = 0;
    StepKeepingTheAccount(30, [&](int now) { tick = now; }, [&] {
        const double brought = driven->GetOwner()->MoleFlow();
        ASSERT_GT(sent->MoleFlow(), 0.0) << "tick " << tick;
        ASSERT_NEAR(brought, sent->MoleFlow(), 1e-9 * sent->MoleFlow()) << "tick " << tick;
        double drained = 0.0;
        for (CSimuStream* drain : drains) {
            // A tee after the first stands at its pressure of rest until
            // anything reaches it: the drop behind it counts from then on.
            if (tick > 0 || c.forks != Forks::TwoTees || c.drop == 0.0) {
                ASSERT_GT(drain->MoleFlow(), 0.0) << "tick " << tick;
            }
            drained += drain->MoleFlow();
        }
        ASSERT_NEAR(drained, brought, 1e-9 * brought) << "tick " << tick;
        if (fed) {
            ASSERT_LE(fed->Pressure(nullptr), 101325.0) << "tick " << tick;
            if (c.drop > 0.0 && tick > 0) {
                ASSERT_GT(fed->Pressure(nullptr), sinks) << "tick " << tick;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    DrivenLines, ForkDrivenInflowTest,
    ::testing::Values(DrivenInflowCase{"CondenserDrawOffNoDrop", Driver::CondenserDrawOff, 0.0, Forks::OneTee},
                      DrivenInflowCase{"CondenserDrawOffWithADrop", Driver::CondenserDrawOff, 1325.0, Forks::OneTee},
                      DrivenInflowCase{"CondenserDrawOffChainNoDrop", Driver::CondenserDrawOff, 0.0, Forks::TwoTees},
                      DrivenInflowCase{"CondenserDrawOffIntoACompressor", Driver::CondenserDrawOff, 0.0,
                                       Forks::Compressor},
                      DrivenInflowCase{"TankCoilOutletNoDrop", Driver::TankCoilOutlet, 0.0, Forks::OneTee},
                      DrivenInflowCase{"TankCoilOutletWithADrop", Driver::TankCoilOutlet, 1325.0, Forks::OneTee},
                      DrivenInflowCase{"TankCoilOutletChainWithADrop", Driver::TankCoilOutlet, 1325.0, Forks::TwoTees}),
    [](const ::testing::TestParamInfo<DrivenInflowCase>& info) { return info.param.name; });

// Condenser B with no gas named non-condensable draws the nitrogen off with
// the methanol it condenses, dissolved in the liquid: a tee passes that
// draw-off on as warm as it comes, with a drop behind it or none.
class DrawOffTeeTest : public ForkAccountTest, public ::testing::WithParamInterface<double> {};

TEST_P(DrawOffTeeTest, ATeePassesOnCondenserBsDrawOffAtItsTemperature)
{
    const double drop = GetParam();
    auto* tee = AddTeeBefore(In(AddSink(101325.0 - drop)), 50.0, 101325.0 - drop);
    auto* condenser = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
    ThroughValve(Out(AddSourceOf(2e5, 90.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.3}})),
                 condenser->GetConnPointByIndex(0), 10.0);
    ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})),
                 condenser->GetConnPointByIndex(2), 20.0);
    Pipe(condenser->GetConnPointByIndex(3), In(AddSink(101325.0)));
    CSimuStream* drawOff = Pipe(condenser->GetConnPointByIndex(1), tee->GetConnPointByIndex(0));
    ASSERT_TRUE(Engine().DoInitialize());
    StepKeepingTheAccount(30, [](int) {}, [&] {
        ASSERT_GT(drawOff->MoleFlow(), 0.0);
        ASSERT_GT(drawOff->GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.0);
        ASSERT_NEAR(tee->Temperature(nullptr), drawOff->Temperature(), 0.02);
    });
}

INSTANTIATE_TEST_SUITE_P(DrivenLines, DrawOffTeeTest, ::testing::Values(0.0, 1325.0));

// The compressor's inlets (by the stage each joins; 0 for no second inlet)
// and what its feeds carry.
struct CompressorCase {
    const char* name;
    int firstStage;
    int secondStage;
    Feeds feeds;
};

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

// A compressor delivering into a tee, or a chain of tees, whose outlets are
// still empty when the run starts: while nothing has reached its outlets the
// first tee stands at the discharge pressure, so the first tick may deliver
// nothing, but what the feeds would bring must reach the outlets and the
// compressor deliver from the next tick on, whatever its stages, ratio and
// feeds, and again after its feeds were shut and opened.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuCompressor.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct ForkedCompressor {
    bool multistage;
    double stages, ratio;
    int feeds; // nitrogen feeds on the multistage compressor's inlets
    int tees;  // in a chain, each draining beside the next
    double feedPressure;
};

void PrintTo(const ForkedCompressor& c, std::ostream* out)
{
    *out << (c.multistage ? "multistage, " : "single stage, ") << c.stages << " stages, ratio " << c.ratio << ", "
         << c.feeds << " feed(s) at " << c.feedPressure << " Pa, " << c.tees << " tee(s)";
}

constexpr double kEveryValveOpening = 50.0; // %
constexpr double kDrainSinkPressure = 101325.0;
constexpr int kFeedsShut = 20;   // the tick the feed valves shut
constexpr int kFeedsOpened = 30; // and the tick they open again
constexpr int kTicks = 45;

class CompressorIntoForksTest : public EquipmentTest, public ::testing::WithParamInterface<ForkedCompressor> {
protected:
    // A nitrogen feed through a valve to that point.
    void Feed(CSimuConnPoint* inlet, double pressure)
    {
        feedValves.push_back(ThroughValve(Out(AddSourceOf(pressure, 30.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})),
                                          inlet, kEveryValveOpening));
    }

    // The discharge through the chain of tees: each tee's second outlet
    // drains to a sink, its first feeds the next tee, the last one's a sink.
    void DrainThroughTees(CSimuConnPoint* discharge, int count)
    {
        for (int k = 0; k < count; ++k) {
            auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
            ThroughValve(discharge, tee->GetConnPointByIndex(0), kEveryValveOpening);
            ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(kDrainSinkPressure)), kEveryValveOpening);
            discharge = tee->GetConnPointByIndex(1);
            tees.push_back(tee);
        }
        ThroughValve(discharge, In(AddSink(kDrainSinkPressure)), kEveryValveOpening);
    }

    // The compressor the case names, running and fed; its parameters and
    // its discharge point.
    CompressorParameters& BuildCompressor(const ForkedCompressor& c, CSimuConnPoint*& discharge)
    {
        CompressorParameters* parameters = nullptr;
        if (c.multistage) {
            auto* compressor = Add<CSimuCompressorOfMultistage>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
            for (int k = 0; k < c.feeds; ++k)
                Feed(compressor->GetConnPointByIndex(k), c.feedPressure);
            discharge = compressor->GetConnPointByIndex(2);
            parameters = &compressor->Parameters();
        } else {
            auto* compressor = Add<CSimuCompressor>(SIMUOBJECT_COMPRESSOR);
            Feed(compressor->GetConnPointByIndex(0), c.feedPressure);
            discharge = compressor->GetConnPointByIndex(1);
            parameters = &compressor->Parameters();
        }
        parameters->stages = c.stages;
        parameters->ratio = c.ratio;
        parameters->running = true;
        return *parameters;
    }

    std::vector<CSimuValve*> feedValves;
    std::vector<CSimuTriplet*> tees;
};

TEST_P(CompressorIntoForksTest, DeliversFromTheSecondTickAndAfterItsFeedsReopen)
{
    const ForkedCompressor c = GetParam();
    CSimuConnPoint* discharge = nullptr;
    const CompressorParameters& parameters = BuildCompressor(c, discharge);
    DrainThroughTees(discharge, c.tees);
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuStreamLine* delivery = LineAt(discharge);
    ASSERT_NE(delivery, nullptr);

    int tick = 0;
    StepKeepingTheAccount(
        kTicks,
        [&](int t) {
            tick = t;
            for (CSimuValve* valve : feedValves)
                valve->SetOpening(t >= kFeedsShut && t < kFeedsOpened ? 0.0 : kEveryValveOpening);
        },
        [&] {
            const bool fed = (tick >= 1 && tick < kFeedsShut) || tick >= kFeedsOpened + 1;
            if (fed) {
                ASSERT_GT(delivery->MoleFlow(), 1.0) << "tick " << tick;
            }
        });

    // Settled, the pressure falls along the chain from the discharge to the
    // sinks.
    double upstream = parameters.outletPressure;
    for (CSimuTriplet* tee : tees) {
        EXPECT_LT(tee->Pressure(nullptr), upstream);
        EXPECT_GT(tee->Pressure(nullptr), kDrainSinkPressure);
        upstream = tee->Pressure(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plants, CompressorIntoForksTest,
    ::testing::Values(
        // Two feeds alike at the first stage: 1 to 3 stages, ratios 1.5 to 3,
        // one tee or a chain of two, and straight into a sink.
        ForkedCompressor{true, 3, 2, 2, 1, 1.5e5}, ForkedCompressor{true, 3, 2, 2, 2, 1.5e5},
        ForkedCompressor{true, 1, 2, 2, 1, 1.5e5}, ForkedCompressor{true, 2, 2, 2, 1, 1.5e5},
        ForkedCompressor{true, 2, 3, 2, 2, 1.5e5}, ForkedCompressor{true, 1, 3, 2, 2, 1.5e5},
        ForkedCompressor{true, 3, 3, 2, 1, 1.5e5}, ForkedCompressor{true, 3, 1.5, 2, 1, 1.5e5},
        ForkedCompressor{true, 3, 2, 2, 1, 3e5}, ForkedCompressor{true, 3, 2, 2, 0, 1.5e5},
        // One feed, and the single-stage compressor.
        ForkedCompressor{true, 3, 2, 1, 1, 1.5e5}, ForkedCompressor{true, 2, 3, 1, 2, 1.5e5},
        ForkedCompressor{false, 3, 2, 1, 1, 1.5e5}, ForkedCompressor{false, 1, 2, 1, 2, 1.5e5},
        ForkedCompressor{false, 1, 3, 1, 1, 1.5e5}));

} // namespace

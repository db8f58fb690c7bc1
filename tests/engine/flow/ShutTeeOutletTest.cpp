// A valve shut behind a tee blocks its line at once, but the line's flow dies
// away over some ticks: what flows through the shut valve meanwhile is the
// tee's mixture of that tick, in a chain of tees as at one, whatever device
// feeds the chain (one whose contents change while the valves are shut) and
// whether a vessel that limits its intake takes it in; and the tee never
// raises that dying flow to carry off what its open outlets do not.

#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// What feeds the chain: a source of water and methanol through a valve;
// condenser B condensing their vapour from a source behind a valve, its
// draw-off driven into the chain; a steam drum boiling them, its steam
// through a valve.
enum class Upstream { Source, CondenserDrawOff, DrumSteam };

// The chain of tees and what its last outlet leads to: one tee, two tees
// (each draining beside the next) into a sink, or two tees into a small
// flash tank whose liquid outlet is shut: it fills and then refuses its
// feed, so the chain refuses what flows into it.
enum class Chain { OneTee, TwoTees, TwoTeesIntoAFlashTank };

struct ShutOutletCase {
    const char* name;
    Upstream upstream;
    Chain chain;
};

void PrintTo(const ShutOutletCase& c, std::ostream* out)
{
    *out << c.name;
}

// The ticks the operator acts at.
constexpr int kLastTeeShut = 40;    // the last tee's outlets shut; the feed's contents change
constexpr int kReopened = 60;       // every outlet opens again
constexpr int kFeedShut = 80;       // the feed shuts
constexpr int kLastOutletShut = 83; // the last outlet alone shuts
constexpr int kFeedOpened = 85;     // the feed opens wide, its contents changed back
constexpr int kShutOutletRunTicks = 130;
// The chain drains well below the feeds, so that its outlet lines' flows
// follow their pressure drops and die away over ticks once shut.
constexpr double kChainDrainPressure = 0.6e5;

class ShutTeeOutletTest : public EquipmentTest, public ::testing::WithParamInterface<ShutOutletCase> {
protected:
    // Water with 10 % methanol, or 40 % once changed.
    std::vector<SourceEntry> Contents(MaterialPhaseState phase, bool changed) const
    {
        const double methanol = changed ? 0.4 : 0.1;
        return {{phase, WATER, 1.0 - methanol}, {phase, METHANOL, methanol}};
    }

    // The upstream device the case names, its feed valve (the one the
    // operator shuts and opens) and its source; the point the chain's first
    // tee takes in at.
    void BuildUpstream(Upstream upstream, CSimuConnPoint* into)
    {
        switch (upstream) {
        case Upstream::Source:
            source = AddSourceOf(3e5, 60.0, Contents(MATERIAL_PHASE_LIQUID, false));
            feedValve = ThroughValve(Out(source), into, 50.0);
            sourcePhase = MATERIAL_PHASE_LIQUID;
            return;
        case Upstream::CondenserDrawOff: {
            auto* condenser = Add<CSimuCondenserB>(SIMUOBJECT_CONDENSER_B);
            source = AddSourceOf(3e5, 130.0, Contents(MATERIAL_PHASE_GAS, false));
            feedValve = ThroughValve(Out(source), condenser->GetConnPointByIndex(0), 50.0);
            ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})),
                         condenser->GetConnPointByIndex(2), 5.0);
            Pipe(condenser->GetConnPointByIndex(3), In(AddSink(101325.0)));
            Pipe(condenser->GetConnPointByIndex(1), into);
            sourcePhase = MATERIAL_PHASE_GAS;
            return;
        }
        case Upstream::DrumSteam: {
            auto* drum = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
            source = AddSourceOf(8e5, 160.0, Contents(MATERIAL_PHASE_LIQUID, false));
            ThroughValve(Out(source), drum->GetConnPointByIndex(2), 10.0);
            ThroughValve(drum->GetConnPointByIndex(4), In(AddSink(101325.0)), 1.0);
            feedValve = ThroughValve(drum->GetConnPointByIndex(6), into, 50.0);
            sourcePhase = MATERIAL_PHASE_LIQUID;
            return;
        }
        }
    }

    // The chain's tees, each draining through a valve beside the next, the
    // last one's first outlet through a valve into a sink or the flash tank;
    // the first tee's inlet.
    CSimuConnPoint* BuildChain(Chain chain)
    {
        CSimuConnPoint* next = nullptr;
        for (int n = chain == Chain::OneTee ? 1 : 2; n > 0; --n) {
            auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
            CSimuValve* drain = ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(kChainDrainPressure)), 30.0);
            outletValves.push_back(drain);
            if (next) {
                Pipe(tee->GetConnPointByIndex(1), next);
            } else {
                lastOutlet = ThroughValve(tee->GetConnPointByIndex(1), LastDevice(chain), 50.0);
                lastDrain = drain;
                outletValves.push_back(lastOutlet);
            }
            next = tee->GetConnPointByIndex(0);
            tees.push_back(tee);
        }
        return next;
    }

    CSimuConnPoint* LastDevice(Chain chain)
    {
        if (chain != Chain::TwoTeesIntoAFlashTank)
            return In(AddSink(kChainDrainPressure));
        auto* tank = Add<CSimuFlashTank>(SIMUOBJECT_FLASH_TANK);
        tank->GetGeometry().radius = 0.1;
        tank->GetGeometry().heightOrLength = 0.25;
        ThroughValve(tank->GetConnPointByIndex(1), In(AddSink(kChainDrainPressure)), 50.0);
        ThroughValve(tank->GetConnPointByIndex(2), In(AddSink(kChainDrainPressure)), 0.0);
        return tank->GetConnPointByIndex(0);
    }

    void Operate(int tick)
    {
        switch (tick) {
        case kLastTeeShut:
            lastOutlet->SetOpening(0.0);
            lastDrain->SetOpening(0.0);
            SetContents(*source, Contents(sourcePhase, true));
            break;
        case kReopened:
            for (CSimuValve* valve : outletValves)
                valve->SetOpening(40.0);
            break;
        case kFeedShut:
            feedValve->SetOpening(0.0);
            break;
        case kLastOutletShut:
            lastOutlet->SetOpening(0.0);
            break;
        case kFeedOpened:
            feedValve->SetOpening(100.0);
            SetContents(*source, Contents(sourcePhase, false));
            break;
        default:
            break;
        }
    }

    CSimuSource* source = nullptr;
    MaterialPhaseState sourcePhase = MATERIAL_PHASE_LIQUID;
    CSimuValve* feedValve = nullptr;
    std::vector<CSimuValve*> outletValves; // every valve on a tee's outlet
    CSimuValve* lastOutlet = nullptr;      // on the last tee's first outlet
    CSimuValve* lastDrain = nullptr;       // on the last tee's second outlet
    std::vector<CSimuTriplet*> tees;
};

TEST_P(ShutTeeOutletTest, EveryComponentPassesThroughTheChainAndItsShutValves)
{
    const ShutOutletCase& c = GetParam();
    BuildUpstream(c.upstream, BuildChain(c.chain));
    ASSERT_TRUE(Engine().DoInitialize());
    double passedShut = 0.0;
    int tick = 0;
    StepKeepingTheAccount(
        kShutOutletRunTicks,
        [&](int now) {
            tick = now;
            Operate(now);
        },
        [&] {
            for (CSimuTriplet* tee : tees)
                ExpectForkPassesOnEveryComponent(*tee, tick);
            for (CSimuValve* valve : outletValves)
                if (valve->IsBlocked())
                    passedShut += LineAt(In(valve))->MoleFlow();
        });
    // The shut valves passed the dying flows the case is about.
    EXPECT_GT(passedShut, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ShutTeeOutletTest,
    ::testing::Values(ShutOutletCase{"SourceOneTee", Upstream::Source, Chain::OneTee},
                      ShutOutletCase{"SourceTwoTees", Upstream::Source, Chain::TwoTees},
                      ShutOutletCase{"CondenserDrawOffOneTee", Upstream::CondenserDrawOff, Chain::OneTee},
                      ShutOutletCase{"CondenserDrawOffTwoTees", Upstream::CondenserDrawOff, Chain::TwoTees},
                      ShutOutletCase{"CondenserDrawOffIntoAFlashTank", Upstream::CondenserDrawOff,
                                     Chain::TwoTeesIntoAFlashTank},
                      ShutOutletCase{"DrumSteamTwoTees", Upstream::DrumSteam, Chain::TwoTees},
                      ShutOutletCase{"DrumSteamIntoAFlashTank", Upstream::DrumSteam, Chain::TwoTeesIntoAFlashTank}),
    [](const ::testing::TestParamInfo<ShutOutletCase>& info) { return info.param.name; });

// The tee's pass-on with one outlet shut (or both) and flows set on its
// lines: in, open and shut are mol/s before it, the rest what the lines
// carry after it.
struct PassOnCase {
    const char* name;
    ForkOutflow outflow;
    bool bothShut;
    double in, open, shut;
    double inAfter, openAfter, shutAfter;
};

void PrintTo(const PassOnCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShutTeeOutletPassOnTest : public EquipmentTest, public ::testing::WithParamInterface<PassOnCase> {};

TEST_P(ShutTeeOutletPassOnTest, TheTeeNeverRaisesAShutOutletsDyingFlow)
{
    const PassOnCase& c = GetParam();
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    ThroughValve(Out(AddSourceOf(3e5, 60.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), tee->GetConnPointByIndex(0), 50.0);
    CSimuValve* open = ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), 50.0);
    CSimuValve* shut = ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), 50.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    shut->SetOpening(0.0);
    if (c.bothShut)
        open->SetOpening(0.0);
    CSimuStreamLine* lines[] = {LineAt(tee->GetConnPointByIndex(0)), LineAt(In(open)), LineAt(In(shut))};
    const double before[] = {c.in, c.open, c.shut};
    for (int n = 0; n < 3; ++n)
        SetCarriedMoleFlow(*lines[n], before[n]);
    EXPECT_TRUE(tee->PassOnInflow(c.outflow));
    EXPECT_NEAR(lines[0]->MoleFlow(), c.inAfter, 1e-9 * c.in);
    EXPECT_NEAR(lines[1]->MoleFlow(), c.openAfter, 1e-9 * c.in);
    EXPECT_NEAR(lines[2]->MoleFlow(), c.shutAfter, 1e-9 * c.in);
}

INSTANTIATE_TEST_SUITE_P(
    Outflows, ShutTeeOutletPassOnTest,
    ::testing::Values(
        // The open outlet carries off what the shut one leaves.
        PassOnCase{"OpenOutletTakesTheRest", ForkOutflow::FollowsInflow, false, 100.0, 30.0, 5.0, 100.0, 95.0, 5.0},
        // Nothing flows out of the open one yet: the tee shares the rest out.
        PassOnCase{"RestSharedOut", ForkOutflow::FollowsInflow, false, 100.0, 0.0, 5.0, 100.0, 95.0, 5.0},
        // Both shut: the inflow is refused down to their dying flows.
        PassOnCase{"BothShutRefuseTheRest", ForkOutflow::FollowsInflow, true, 100.0, 3.0, 5.0, 8.0, 3.0, 5.0},
        // More flows out than in: every outlet comes down alike.
        PassOnCase{"MoreOutThanIn", ForkOutflow::FollowsInflow, false, 20.0, 30.0, 10.0, 20.0, 15.0, 5.0},
        PassOnCase{"LimitedRefusesTheRest", ForkOutflow::Limited, false, 100.0, 30.0, 5.0, 35.0, 30.0, 5.0}),
    [](const ::testing::TestParamInfo<PassOnCase>& info) { return info.param.name; });

} // namespace

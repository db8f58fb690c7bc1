// The steam drum and the steam generator boiled down to a few moles of
// water and shut in, or left venting: the steam port and the lines behind it
// (through a tee with a drain on each branch) stay within the drum's
// pressure, the steam line carries no more than the steam the drum holds,
// and every component's account closes, at every tick.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <algorithm>
#include <ostream>

namespace {

// Where the drum's pressure may lag the port's (its temperature lag and the
// valves' dynamics).
constexpr double kPressureAllowance = 1.05;

// Which drum, its radius (m), and the steam valve's opening (%) once it is
// nearly drained (0: shut in, the generator's heating shut as well; else
// still heated).
struct DrainedDrum {
    const char* name;
    bool generator;
    double radius;
    double steamOpening;
};

void PrintTo(const DrainedDrum& drum, std::ostream* out)
{
    *out << drum.name;
}

class DrainedBoilingDrumTest : public EquipmentTest, public ::testing::WithParamInterface<DrainedDrum> {
protected:
    // The steam drum: water at 180 degrees C into a bottom inlet, a water
    // outlet to a sink, each through a valve.
    void BuildDrum()
    {
        auto* drum = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
        feedValve = ThroughValve(Out(AddSourceOf(8e5, 180.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})),
                                 drum->GetConnPointByIndex(2), 5.0);
        drainValve = ThroughValve(drum->GetConnPointByIndex(4), In(AddSink(101325.0)), 0.0);
        boiling = drum;
        steamPoint = drum->GetConnPointByIndex(CSimuStreamDrum::kSteamPort);
    }
    // The steam generator: steam at 150 degrees C through its bundle, feed
    // water at 90 into port 2, each through a valve.
    void BuildGenerator()
    {
        auto* generator = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
        generator->GetSurface().area = 3000.0;
        mediumValve = ThroughValve(Out(AddSourceOf(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}})),
                                   generator->GetConnPointByIndex(0), 50.0);
        ThroughValve(generator->GetConnPointByIndex(1), In(AddSink(101325.0)), 30.0);
        feedValve = ThroughValve(Out(AddSourceOf(3e5, 90.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})),
                                 generator->GetConnPointByIndex(2), 0.05);
        boiling = generator;
        steamPoint = generator->GetConnPointByIndex(3);
    }
    // The steam port through a valve into a tee with a drain to 1 atm on
    // each branch.
    void PipeSteamThroughTee(double opening)
    {
        tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        steamValve = ThroughValve(steamPoint, tee->GetConnPointByIndex(0), opening);
        ThroughValve(tee->GetConnPointByIndex(1), In(AddSink(101325.0)), 20.0);
        ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)), 5.0);
    }
    // The drum drains until a few moles of water are left (the drum through
    // its water outlet, the generator by boiling off through its steam
    // line).
    bool NearlyDrained() const
    {
        const auto& state = boiling->GetState();
        return GetParam().generator ? state.liquidMoles < 50.0 : state.level < 3.0;
    }

    CSimuBoilingDrum* boiling = nullptr;
    CSimuConnPoint* steamPoint = nullptr;
    CSimuTriplet* tee = nullptr;
    CSimuValve* feedValve = nullptr;
    CSimuValve* drainValve = nullptr;
    CSimuValve* mediumValve = nullptr;
    CSimuValve* steamValve = nullptr;
};

TEST_P(DrainedBoilingDrumTest, SteamSideStaysWithinTheDrumWhileItRunsDry)
{
    const DrainedDrum& drum = GetParam();
    if (drum.generator)
        BuildGenerator();
    else
        BuildDrum();
    boiling->GetDesign().radius = drum.radius;
    PipeSteamThroughTee(drum.generator ? 0.5 : 10.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const int boilingTicks = drum.generator ? 60 : 900;
    CSimuStream* steam = steamPoint->GetLinkStream();
    CSimuStreamLine* steamLine = steam->GetOwner();
    int drainedAt = -1;
    double heldBefore = 0.0;
    double lastPressure = boiling->GetState().pressure;
    bool boiled = false;
    StepKeepingTheAccount(
        drum.generator ? 2400 : 1000,
        [&](int tick) {
            if (tick == boilingTicks) {
                feedValve->SetOpening(0.0);
                if (drainValve)
                    drainValve->SetOpening(20.0);
                else
                    steamValve->SetOpening(100.0);
            }
            if (tick > boilingTicks && drainedAt < 0 && NearlyDrained()) {
                drainedAt = tick;
                if (drainValve)
                    drainValve->SetOpening(0.0);
                steamValve->SetOpening(drum.steamOpening);
                // Shut in, the generator's heating is shut too.
                if (mediumValve && drum.steamOpening == 0.0)
                    mediumValve->SetOpening(0.0);
            }
            heldBefore = boiling->Steam().Moles();
            lastPressure = boiling->GetState().pressure;
        },
        [&] {
            const auto& state = boiling->GetState();
            boiled = boiled || state.vapour > 0.0;
            if (drainedAt < 0)
                return;
            const double bound = kPressureAllowance * std::max(state.pressure, lastPressure);
            ASSERT_LE(boiling->Pressure(steamPoint), bound) << "drum at " << state.pressure << " Pa";
            ASSERT_LE(steamLine->GetPressure(), bound) << "drum at " << state.pressure << " Pa";
            ASSERT_LE(tee->Pressure(tee->GetConnPointByIndex(0)), bound) << "drum at " << state.pressure << " Pa";
            ASSERT_LE(steam->MoleFlow(), heldBefore + 1e-9);
        });
    ASSERT_TRUE(boiled);
    ASSERT_GE(drainedAt, 0);
    EXPECT_LT(boiling->GetState().liquidMoles, 50.0);
    ExpectFiniteProperties(*boiling);
}

INSTANTIATE_TEST_SUITE_P(
    Drums, DrainedBoilingDrumTest,
    ::testing::Values(DrainedDrum{"DrumShutIn", false, 1.0, 0.0}, DrainedDrum{"DrumVenting", false, 1.0, 10.0},
                      DrainedDrum{"DrumVentingWideOpen", false, 1.0, 100.0},
                      DrainedDrum{"SmallDrumVenting", false, 0.5, 10.0}, DrainedDrum{"GeneratorShutIn", true, 1.0, 0.0},
                      DrainedDrum{"GeneratorVenting", true, 1.0, 10.0},
                      DrainedDrum{"SmallGeneratorVenting", true, 0.5, 10.0}),
    [](const ::testing::TestParamInfo<DrainedDrum>& info) { return info.param.name; });

} // namespace

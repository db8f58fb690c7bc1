// The bottom of a distillation column heated by its steam reboiler, drained
// down to a little liquid and shut in: the column's pressure climbs past
// where the liquid boils at the steam's temperature, the steam stops giving
// heat, and the vapour the reboiler boiled before still comes back. What
// comes back may take the bottom no hotter than the steam.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/columns/SimuDISC001.h"
#include "engine/models/columns/SimuDISC001Pool.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/EnginePlantBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Saturated heating steam, and how far the bottom is drained before it is
// shut in.
struct ShutIn {
    const char* name;
    double steamPressure;    // Pa
    double steamTemperature; // degrees C
    double level;            // % of the bottom's height
};

void PrintTo(const ShutIn& shutIn, std::ostream* out)
{
    *out << shutIn.name;
}

class ReboiledBottomTest : public ::testing::TestWithParam<ShutIn> {
protected:
    // The column's default points: liquid onto tray 8, the top gas, the
    // bottom's drain, and the bottom's outlet to and inlet from the reboiler.
    enum Point : std::size_t { kFeed = 2, kTop = 4, kBottom = 1, kToReboiler = 6, kFromReboiler = 5 };

    ReboiledBottomTest() : plant(*engine)
    {
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        column = static_cast<CSimuDISC001*>(plant.AddDevice(SIMUOBJECT_DISC001));
        CSimuSource* feedSource = plant.AddSource(
            6e5, 70.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.3}, {MATERIAL_PHASE_LIQUID, WATER, 0.7}});
        feed = plant.ThroughValve(feedSource->GetConnPointByIndex(0), Port(kFeed), 0.2);
        top = plant.ThroughValve(Port(kTop), SinkPoint(), 1.0);
        bottom = plant.ThroughValve(Port(kBottom), SinkPoint(), 0.0);
        reboiler = static_cast<CSimuReboiler*>(plant.AddDevice(SIMUOBJECT_REBOILER));
        plant.Pipe(Port(kToReboiler), reboiler->GetConnPointByIndex(0));
        plant.Pipe(reboiler->GetConnPointByIndex(1), Port(kFromReboiler));
        CSimuSource* steam = plant.AddSource(GetParam().steamPressure, GetParam().steamTemperature,
                                             {{MATERIAL_PHASE_GAS, WATER, 1.0}});
        // A large line: a tick's boiling lifts the shut-in column's pressure
        // by several kPa.
        plant.ThroughValve(steam->GetConnPointByIndex(0), reboiler->GetConnPointByIndex(2), 0.2)->SetKv(1e4);
        plant.Pipe(reboiler->GetConnPointByIndex(3), SinkPoint());
    }

    CSimuConnPoint* Port(std::size_t n) const { return column->GetConnPointByIndex(n); }
    CSimuConnPoint* SinkPoint() { return plant.AddSink(101325.0)->GetConnPointByIndex(0); }
    CSimuDISC001Pool& Bottom() const { return *column->Pool(0); }
    void Step() { engine->DoSimulationOnce(1.0); }

    PublishedEngine<CMarvoltSimuEngine> engine;
    CEnginePlantBuilder plant;
    CSimuDISC001* column = nullptr;
    CSimuReboiler* reboiler = nullptr;
    CSimuValve* feed = nullptr;
    CSimuValve* top = nullptr;
    CSimuValve* bottom = nullptr;
};

TEST_P(ReboiledBottomTest, ShutInWithLittleLiquidItsBottomGetsNoHotterThanTheSteam)
{
    ASSERT_TRUE(engine->DoInitialize());
    for (int tick = 0; tick < 300; ++tick)
        Step();
    ASSERT_GT(reboiler->GetState().vapourFlow, 0.0);
    feed->SetOpening(0.0);
    bottom->SetOpening(1.0);
    for (int tick = 0; Bottom().GetLevel() > GetParam().level; ++tick) {
        ASSERT_LT(tick, 3600) << "the bottom drains to " << GetParam().level << " %";
        Step();
    }
    bottom->SetOpening(0.0);
    top->SetOpening(0.0);

    double hottest = 0.0;
    double hottestBubble = 0.0;
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        hottest = std::max(hottest, Bottom().GetTemperature());
        hottestBubble = std::max(hottestBubble, Bottom().GetBubbleTemperature());
    }
    // The pressure climbed past where the liquid boils at the steam's
    // temperature.
    EXPECT_GT(hottestBubble, GetParam().steamTemperature);
    EXPECT_LE(hottest, GetParam().steamTemperature + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Steam, ReboiledBottomTest,
                         ::testing::Values(ShutIn{"At4Point8Bar", 4.8e5, 150.0, 1.5},
                                           ShutIn{"At3Bar", 3e5, 133.5, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

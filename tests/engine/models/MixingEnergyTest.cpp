// A device that mixes what flows in and hands the mixture on, holding
// nothing (the tee, the venturi scrubber), hands on every tick exactly the
// enthalpy it takes in: the mixture leaves at the temperature whose
// enthalpy is what came in, not at one a solve's tolerance away from it,
// which over a run gives or takes heat no device holds (a condensate that
// left its condenser as vapour, joined by the liquid a pump sends back,
// was out by 5e-8 of what its tee took in).

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/StreamDirection.h"
#include "engine/flow/SimuValve.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

struct MixedInflow {
    double temperature;
    std::vector<SourceEntry> contents;
};

struct MixingCase {
    const char* name;
    MixedInflow first;
    MixedInflow second;
};

void PrintTo(const MixingCase& c, std::ostream* out)
{
    *out << c.name;
}

// The mixing devices: their inlets and outlet.
struct Mixer {
    SIMUOBJECT_TYPE type;
    int inlets[2];
    int outlet;
};
constexpr Mixer kMixers[] = {{SIMUOBJECT_TRIPLET, {0, 1}, 2}, {SIMUOBJECT_VENTURI_SCRUBBER, {0, 1}, 2}};

constexpr int kMixingTicks = 30;
constexpr int kJumpTicks = 3;

class MixingEnergyTest : public EquipmentTest, public ::testing::WithParamInterface<MixingCase> {};

TEST_P(MixingEnergyTest, TheMixtureCarriesOnTheEnthalpyThatFlowedIn)
{
    const MixingCase& c = GetParam();
    std::vector<CSimuConnDevice*> mixers;
    std::vector<CSimuValve*> widening;
    std::vector<CSimuSource*> jumping;
    for (const Mixer& kind : kMixers) {
        auto* mixer = Add<CSimuConnDevice>(kind.type);
        mixer->GetConnPointByIndex(kind.inlets[1])->SetStreamDirection(kStreamDirectionInlet);
        // The second inflow opens wider tick by tick and its temperature
        // jumps by 40 K every few ticks, so that the mixture's temperature
        // moves and its solve starts from afar.
        ThroughValve(Out(AddSourceOf(4e5, c.first.temperature, c.first.contents)),
                     mixer->GetConnPointByIndex(kind.inlets[0]), 20.0);
        CSimuSource* second = AddSourceOf(4e5, c.second.temperature, c.second.contents);
        jumping.push_back(second);
        widening.push_back(ThroughValve(Out(second), mixer->GetConnPointByIndex(kind.inlets[1]), 1.0));
        ThroughValve(mixer->GetConnPointByIndex(kind.outlet), In(AddSink(101325.0)), 50.0);
        mixers.push_back(mixer);
    }
    ASSERT_TRUE(Engine().DoInitialize());
    std::vector<double> brought(mixers.size(), 0.0);
    for (int tick = 0; tick < kMixingTicks; ++tick) {
        for (CSimuValve* valve : widening)
            valve->SetOpening(1.0 + 3.0 * tick);
        for (CSimuSource* source : jumping)
            source->SetTemperature(c.second.temperature + (tick / kJumpTicks % 2 == 1 ? 40.0 : 0.0));
        Engine().DoSimulationOnce(1.0);
        for (std::size_t n = 0; n < mixers.size(); ++n) {
            CSimuConnDevice& mixer = *mixers[n];
            const ForkPassAccount account = PassedThrough(mixer);
            EXPECT_NEAR(account.enthalpyOut, account.enthalpyIn, 1e-12 * std::fabs(account.enthalpyIn))
                << mixer.GetCaption().GetString() << " at tick " << tick;
            brought[n] += account.enthalpyIn;
        }
    }
    for (std::size_t n = 0; n < mixers.size(); ++n)
        EXPECT_NE(brought[n], 0.0) << mixers[n]->GetCaption().GetString() << " took nothing in";
}

INSTANTIATE_TEST_SUITE_P(
    Inflows, MixingEnergyTest,
    ::testing::Values(
        MixingCase{"VapourAndItsLiquid",
                   {25.0, {{MATERIAL_PHASE_GAS, METHANOL, 0.65}, {MATERIAL_PHASE_GAS, WATER, 0.35}}},
                   {21.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.63}, {MATERIAL_PHASE_LIQUID, WATER, 0.37}}}},
        MixingCase{"SteamIntoWater", {150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}}},
                   {30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}}},
        MixingCase{"HotAndColdLiquids", {80.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}},
                   {15.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.9}, {MATERIAL_PHASE_LIQUID, METHANOL, 0.1}}}},
        MixingCase{"TwoGases",
                   {220.0, {{MATERIAL_PHASE_GAS, HYDROGEN, 0.7}, {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3}}},
                   {40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, WATER, 0.2}}}},
        MixingCase{"LiquidWithGasAndAGas",
                   {35.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 0.94}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.06}}},
                   {90.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}}}),
    [](const ::testing::TestParamInfo<MixingCase>& info) { return info.param.name; });

} // namespace

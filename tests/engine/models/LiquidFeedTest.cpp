// A liquid holder's feed splits into the liquid it takes and the gas it
// keeps aside or lets out: every component of the feed lands in one of
// them, a light gas never in the liquid (whatever phase the stream gives
// it) unless the holder is cold enough to keep it liquid, and a plain
// liquid feed is read to the bit as the stream carries it.

#include "engine/core/SimuStream.h"
#include "engine/models/LiquidFeed.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LiquidFeedTest : public EquipmentTest {
protected:
    CSimuStream& Feed(const std::vector<SourceEntry>& contents, double flow)
    {
        CSimuStream* stream = Pipe(Out(AddSource(2e5)), In(AddSink(101325.0)));
        SetContents(*stream, contents);
        stream->SetTemperature(30.0);
        stream->SetMoleFlow(flow);
        stream->SetMassFlow(flow * GetMixPMaterialSetMolecularWeight(stream->GetPhaseList()) / 1000.0);
        return *stream;
    }
    // Moles of each component in the two parts together.
    static MaterialSet Landed(const LiquidFeed& feed)
    {
        MaterialSet moles;
        for (const auto& [material, fraction] : feed.liquid)
            moles[material] += fraction * feed.liquidMoles;
        for (const auto& [material, fraction] : feed.gas)
            moles[material] += fraction * feed.gasMoles;
        return moles;
    }
};

struct SplitCase {
    const char* name;
    std::vector<SourceEntry> contents;
    double temperature; // the holder's, degrees C
    std::vector<UINT> setAside;
};

TEST_F(LiquidFeedTest, EveryComponentLandsInTheLiquidOrTheGasAndALightGasNeverInTheLiquid)
{
    const SplitCase cases[] = {
        {"gas alone", {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}}, 20.0, {NITROGEN}},
        {"liquid with its gas",
         {{MATERIAL_PHASE_LIQUID, WATER, 0.6},
          {MATERIAL_PHASE_LIQUID, METHANOL, 0.2},
          {MATERIAL_PHASE_GAS, HYDROGEN, 0.2}},
         20.0,
         {HYDROGEN}},
        {"a light gas in the liquid",
         {{MATERIAL_PHASE_LIQUID, WATER, 0.7}, {MATERIAL_PHASE_LIQUID, CARBON_MONOXIDE, 0.3}},
         20.0,
         {CARBON_MONOXIDE}},
        {"vapour of a liquid stays gas",
         {{MATERIAL_PHASE_LIQUID, WATER, 0.5}, {MATERIAL_PHASE_GAS, WATER, 0.5}},
         20.0,
         {}},
        {"a holder cold enough keeps nitrogen liquid",
         {{MATERIAL_PHASE_LIQUID, NITROGEN, 0.5}, {MATERIAL_PHASE_LIQUID, WATER, 0.5}},
         -200.0,
         {}},
    };
    for (const SplitCase& c : cases) {
        CSimuStream& stream = Feed(c.contents, 12.5);
        const LiquidFeed feed = SplitLiquidFeed(&stream, c.temperature);
        const MaterialSet fed = MolesCarried(stream, 12.5);
        const MaterialSet landed = Landed(feed);
        for (const auto& [material, moles] : fed)
            EXPECT_NEAR(landed.count(material) ? landed.at(material) : 0.0, moles, 1e-12) << c.name;
        for (UINT id : c.setAside) {
            CSimuMaterial* gas = Material(id);
            EXPECT_TRUE(!feed.liquid.count(gas) || feed.liquid.at(gas) == 0.0) << c.name;
        }
        const double liquidShare = feed.liquidMoles * GetMaterialSetMolecularWeight(&feed.liquid) /
                                   (12.5 * GetMixPMaterialSetMolecularWeight(stream.GetPhaseList()));
        EXPECT_NEAR(feed.liquidMass, stream.MassFlow() * liquidShare, 1e-12) << c.name;
    }
}

TEST_F(LiquidFeedTest, APlainLiquidAndAFeedFlowingBackAreReadAsTheStreamCarriesThem)
{
    for (const double flow : {7.3, -2.0}) {
        CSimuStream& stream = Feed({{MATERIAL_PHASE_LIQUID, WATER, 0.7}, {MATERIAL_PHASE_LIQUID, METHANOL, 0.3}}, flow);
        const LiquidFeed feed = SplitLiquidFeed(&stream, 20.0);
        EXPECT_EQ(feed.liquid, *stream.GetPhaseComposition(MATERIAL_PHASE_LIQUID)) << flow;
        EXPECT_EQ(feed.liquidMoles, flow);
        EXPECT_EQ(feed.liquidMass, stream.MassFlow());
        EXPECT_EQ(feed.gasMoles, 0.0);
        EXPECT_EQ(feed.temperature, 30.0);
    }
    const LiquidFeed none = SplitLiquidFeed(nullptr, 20.0);
    EXPECT_TRUE(none.liquid.empty());
    EXPECT_EQ(none.liquidMoles + none.gasMoles, 0.0);
}

} // namespace

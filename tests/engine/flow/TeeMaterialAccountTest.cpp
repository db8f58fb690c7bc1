// A tee holds nothing: every mole that flows into it flows out of it in the
// same tick, whatever phases it carries and however its lines are set.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>


namespace {

// Nitrogen gas, liquid water, or half of each (a mixer's second feed:
// oxygen and methanol instead).
enum class Feeds { Nitrogen, Water, NitrogenAndWater };

// The tee's use and what its feeds carry.
struct TeeCase {
    const char* name;
    bool mixer;                       // two feeds into one drain, else one feed into two drains
    double lastOpening;               // the valve on the tee's third point (%)
    Feeds feeds;
};

void PrintTo(const TeeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TeeMaterialAccountTest : public EquipmentTest, public ::testing::WithParamInterface<TeeCase> {
protected:
    // The feeds' contents; a second feed carries other components.
    CSimuSource* Feed(double pressure, double temperature, bool second)
    {
        const UINT gas = second ? OXYGEN : NITROGEN;
        const UINT liquid = second ? METHANOL : WATER;
        switch (GetParam().feeds) {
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

TEST_P(TeeMaterialAccountTest, EveryMoleFedThroughTheTeeIsDrawn)
{
    const TeeCase& c = GetParam();
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    ThroughValve(Out(Feed(3e5, 30.0, false)), tee->GetConnPointByIndex(0), 50.0);
    CSimuValve* middle = c.mixer ? ThroughValve(Out(Feed(2e5, 80.0, true)), tee->GetConnPointByIndex(1), 30.0)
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
    ::testing::Values(TeeCase{"GasSplit", false, 50.0, Feeds::Nitrogen},
                      TeeCase{"GasSplitOneBranchShut", false, 0.0, Feeds::Nitrogen},
                      TeeCase{"LiquidSplit", false, 50.0, Feeds::Water},
                      TeeCase{"TwoPhaseSplit", false, 50.0, Feeds::NitrogenAndWater},
                      TeeCase{"GasMix", true, 50.0, Feeds::Nitrogen}, TeeCase{"LiquidMix", true, 50.0, Feeds::Water},
                      TeeCase{"TwoPhaseMix", true, 50.0, Feeds::NitrogenAndWater}),
    [](const ::testing::TestParamInfo<TeeCase>& info) { return info.param.name; });

} // namespace

#include "engine/models/HeatingMedium.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>
#include <limits>

namespace {

using namespace equipment;

class HeatingMediumTest : public EquipmentTest {
protected:
    void SetUp() override
    {
        EquipmentTest::SetUp();
        water = {{Material(kWaterId), 1.0}};
        liquid.SetPhaseMaterialSet(&water, 1.0, MATERIAL_PHASE_LIQUID);
        gas.SetPhaseMaterialSet(&water, 1.0, MATERIAL_PHASE_GAS);
    }
    double H(const CSimuMixPhaseMaterialHolder& phases, double T) const
    {
        return GetMixPMaterialSetEnthalpy(T, phases.GetPhaseList());
    }

    MaterialSet water;
    CSimuMixPhaseMaterialHolder liquid;
    CSimuMixPhaseMaterialHolder gas;
};

// A medium whose law leaves it as liquid at 20 C: hot water at 90 C and
// steam at 150 C, 10 mol/s, heating contents at various temperatures.
TEST_F(HeatingMediumTest, AMediumLeavesNoCoolerThanTheContentsAndGivesThemNoMoreThanTheirRoom)
{
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const double flow = 10.0;
    struct Case {
        const char* what;
        bool steam;
        double contents;
        double roomShare; // of what cooling the medium to the contents gives
        bool changed;
        double temperature;
        double lawShare;
    };
    const Case cases[] = {
        {"water, contents colder than the law's outlet", false, 10.0, kNone, false, 0.0, 1.0},
        {"water, contents warmer than the law's outlet", false, 50.0, kNone, true, 50.0, 1.0},
        {"water, contents as hot", false, 90.0, kNone, true, 90.0, 0.0},
        {"water, contents hotter", false, 95.0, kNone, true, 90.0, 0.0},
        {"steam, contents warmer than the law's outlet", true, 100.0, kNone, true, 100.0, 1.0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const CSimuMixPhaseMaterialHolder& inlet = each.steam ? gas : liquid;
        const double Tin = each.steam ? 150.0 : 90.0;
        const HeatingMediumInlet medium{flow, Tin, H(inlet, Tin)};
        const BoundLeaving leaving = BoundLeavingMedium(medium, *liquid.GetPhaseList(), 20.0, each.contents);
        EXPECT_EQ(leaving.changed, each.changed);
        if (!each.changed)
            continue;
        EXPECT_EQ(leaving.temperature, each.temperature);
        EXPECT_EQ(leaving.lawShare, each.lawShare);
    }

    // Contents that take half of what cooling the medium down to them gives:
    // hot water leaves warmer than the contents, steam condenses in part at
    // its own temperature. Either way it gives just that half.
    for (const bool steam : {false, true}) {
        SCOPED_TRACE(steam ? "steam" : "water");
        const CSimuMixPhaseMaterialHolder& inlet = steam ? gas : liquid;
        const double Tin = steam ? 150.0 : 90.0;
        const HeatingMediumInlet medium{flow, Tin, H(inlet, Tin)};
        const double room = 0.5 * flow * (medium.enthalpy - H(liquid, 50.0));
        const BoundLeaving leaving = BoundLeavingMedium(medium, *liquid.GetPhaseList(), 20.0, 50.0, room);
        ASSERT_TRUE(leaving.changed);
        CSimuMixPhaseMaterialHolder leaves;
        BlendLeavingPhases(leaving, *inlet.GetPhaseList(), *liquid.GetPhaseList(), leaves);
        EXPECT_NEAR(flow * (medium.enthalpy - H(leaves, leaving.temperature)), room, 1e-6 * room);
        EXPECT_GT(leaving.temperature, 50.0);
        EXPECT_LE(leaving.temperature, Tin);
        if (steam) {
            EXPECT_EQ(leaving.temperature, Tin);
            EXPECT_GT(leaves.GetPhaseFraction(MATERIAL_PHASE_GAS), 0.0);
            EXPECT_GT(leaves.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.0);
        }
    }
}

} // namespace

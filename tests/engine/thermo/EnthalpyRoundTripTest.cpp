// The temperature a mixture's enthalpy gives back is the temperature the
// enthalpy was taken at: the inverse follows the enthalpy law both where a
// component's regression covers the temperature and where it does not (a
// gas dissolved in a liquid, a vapour above its range), when the law holds
// that component at the value of its range's edge. And the enthalpy of the
// temperature it gives back is the enthalpy asked for, within rounding: a
// tee hands its mixture on at that temperature, and what it hands on must
// be what came in.

#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "tests/engine/thermo/PhaseMixture.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

// A mixture, the temperature its enthalpy is taken at and the first guess
// of the inverse.
struct RoundTripCase {
    const char* name;
    std::vector<MixturePhase> parts;
    double temperature;
    double guess;
};

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class EnthalpyRoundTripTest : public BuiltInBankTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(EnthalpyRoundTripTest, TheEnthalpyGivesBackItsTemperature)
{
    const RoundTripCase& c = GetParam();
    PhaseMixture mixture(Bank(), c.parts);
    const double h = GetMixPMaterialSetEnthalpy(c.temperature, mixture.List());
    const double found = CalMixPMaterialSetTbyH(mixture.List(), h, c.guess);
    EXPECT_NEAR(found, c.temperature, 0.02) << "h " << h;
    EXPECT_NEAR(GetMixPMaterialSetEnthalpy(found, mixture.List()), h, 1e-12 * std::max(std::fabs(h), 1e3))
        << "at " << found;
    if (c.parts.size() != 1)
        return;
    // One phase: its own inverse answers the same.
    MaterialSet* set = mixture.Composition(0);
    if (c.parts.front().phase == MATERIAL_PHASE_LIQUID) {
        EXPECT_NEAR(CalLiquidTbyH(set, GetMaterialSetLiquidEnthalpy(set, c.temperature), c.guess), c.temperature,
                    0.02);
    } else if (c.parts.front().phase == MATERIAL_PHASE_GAS) {
        EXPECT_NEAR(CalGasTbyH(set, GetMaterialSetGasEnthalpy(set, c.temperature), c.guess), c.temperature, 0.02);
    }
}

// Nitrogen's liquid regression covers -205 to -196 C, ammonia's -70 to 50 C,
// methanol's gas regression -100 to 200 C, water's gas -100 to 1700 C.
INSTANTIATE_TEST_SUITE_P(
    Mixtures, EnthalpyRoundTripTest,
    ::testing::Values(
        // Every component inside its range.
        RoundTripCase{"WaterMethanolLiquid", {{kLiquid, {{WATER, 0.7}, {METHANOL, 0.3}}, 1.0}}, 63.0, 20.0},
        RoundTripCase{"NitrogenWaterGas", {{kGas, {{NITROGEN, 0.8}, {WATER, 0.2}}, 1.0}}, 150.0, 100.0},
        RoundTripCase{"ColdMethanolLiquid", {{kLiquid, {{METHANOL, 1.0}}, 1.0}}, -60.0, 20.0},
        RoundTripCase{"LiquidGasAndSolid",
                      {{kLiquid, {{WATER, 0.7}, {METHANOL, 0.3}}, 0.5},
                       {kGas, {{NITROGEN, 0.8}, {WATER, 0.2}}, 0.3},
                       {kSolid, {{CARBON, 1.0}}, 0.2}},
                      80.0,
                      30.0},
        // Nitrogen dissolved in liquid methanol, as condenser B draws it off.
        RoundTripCase{"MethanolNitrogenLiquid", {{kLiquid, {{METHANOL, 0.7}, {NITROGEN, 0.3}}, 1.0}}, 25.0, 20.0},
        RoundTripCase{"MethanolNitrogenLiquidCold", {{kLiquid, {{METHANOL, 0.7}, {NITROGEN, 0.3}}, 1.0}}, -80.0, 20.0},
        RoundTripCase{"MethanolNitrogenLiquidHot", {{kLiquid, {{METHANOL, 0.9}, {NITROGEN, 0.1}}, 1.0}}, 150.0, 20.0},
        RoundTripCase{"WaterAmmoniaLiquidHot", {{kLiquid, {{WATER, 0.8}, {AMMONIA, 0.2}}, 1.0}}, 90.0, 30.0},
        // Methanol vapour above its range, water vapour below its own.
        RoundTripCase{"MethanolWaterGasHot", {{kGas, {{METHANOL, 0.5}, {WATER, 0.5}}, 1.0}}, 260.0, 150.0},
        RoundTripCase{"NitrogenWaterGasCold", {{kGas, {{NITROGEN, 0.9}, {WATER, 0.1}}, 1.0}}, -150.0, 20.0},
        // Both phases, the liquid carrying dissolved nitrogen.
        RoundTripCase{"MethanolNitrogenBothPhases",
                      {{kLiquid, {{METHANOL, 0.8}, {NITROGEN, 0.2}}, 0.6}, {kGas, {{NITROGEN, 0.9}, {METHANOL, 0.1}}, 0.4}},
                      25.0,
                      60.0},
        // A condensate that left its condenser as vapour, mixed with its own
        // liquid sent back.
        RoundTripCase{"MethanolWaterVapourAndLiquid",
                      {{kGas, {{METHANOL, 0.645}, {WATER, 0.355}}, 0.49}, {kLiquid, {{METHANOL, 0.632}, {WATER, 0.368}}, 0.51}},
                      24.33,
                      25.0}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

} // namespace

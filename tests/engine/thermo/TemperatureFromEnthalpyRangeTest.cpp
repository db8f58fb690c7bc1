// A temperature found from an enthalpy is never below absolute zero: it is
// a temperature at which the mixture's enthalpy law gives that enthalpy
// (a liquid's regressions going on past their ranges with their edges' heat
// capacities, a gas's held at their ranges' edges or, beyond what they
// reach, continued on the branch where the enthalpy rises with the
// temperature), or, where the law jumps up across that enthalpy (a
// permanent gas in a liquid leaving its liquid range), the jump's
// temperature; where no such temperature exists the search finds none.

#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "tests/engine/thermo/PhaseMixture.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

namespace {

struct MixtureCase {
    const char* name;
    std::vector<MixturePhase> parts;
};

void PrintTo(const MixtureCase& c, std::ostream* out)
{
    *out << c.name;
}

class TemperatureFromEnthalpyRangeTest : public BuiltInBankTest, public ::testing::WithParamInterface<MixtureCase> {
protected:
    // The mixture's enthalpy at t with each phase's regressions held at their
    // ranges' edges or, where the phase's bit of continued is set, run on
    // past them.
    double Enthalpy(double t, unsigned continued) const
    {
        double h = 0.0;
        const MixPMaterialSet& phases = m_mixture.Phases();
        for (std::size_t i = 0; i < phases.size(); ++i) {
            const PhaseMaterialSet& entry = phases[i];
            if (entry.phase != kLiquid && entry.phase != kGas && entry.phase != kSolid)
                continue;
            const bool pastRange = (continued >> i) & 1U;
            for (const auto& [material, x] : *entry.composition)
                h += entry.fraction * x *
                     material->GetEnthalpyTerms(t, kStandardPressure, entry.phase, pastRange).At(t);
        }
        return h;
    }

    double HeldEnthalpy(double t) const { return Enthalpy(t, 0U); }
    double ContinuedEnthalpy(double t) const { return Enthalpy(t, ~0U); }

    // An answer is kNoTemperature or a temperature above absolute zero at
    // which the law, each phase held or continued, gives h (to what the
    // search's tolerance of 0.01 K leaves) or jumps across it.
    void ExpectATemperatureOf(double t, double h, double guess) const
    {
        if (t == kNoTemperature)
            return;
        EXPECT_GE(t, kAbsoluteZero) << "h " << h << " guess " << guess;
        const double tolerance = 1.0 + 1e-4 * std::fabs(h);
        bool given = false;
        for (unsigned continued = 0; continued < (1U << m_mixture.Phases().size()) && !given; ++continued) {
            const double at = Enthalpy(t, continued);
            const double justAbove = Enthalpy(t + 0.01, continued);
            given = std::fabs(at - h) <= tolerance || (at - tolerance <= h && h <= justAbove + tolerance);
        }
        EXPECT_TRUE(given) << "t " << t << " h " << h << " guess " << guess;
    }

    PhaseMixture m_mixture{Bank(), GetParam().parts};
};

TEST_P(TemperatureFromEnthalpyRangeTest, EveryAnswerIsATemperatureOfTheEnthalpyAboveAbsoluteZero)
{
    // Enthalpies across every law's reach and beyond it both ways, and
    // just either side of the held law's ends and of absolute zero's.
    std::vector<double> enthalpies;
    for (double h = -90000.0; h <= 130000.0; h += 250.0)
        enthalpies.push_back(h);
    for (double edge : {HeldEnthalpy(kAbsoluteZero), HeldEnthalpy(5000.0), ContinuedEnthalpy(kAbsoluteZero)}) {
        enthalpies.push_back(edge - 1.0);
        enthalpies.push_back(edge + 1.0);
    }
    const MixPMaterialSet& phases = m_mixture.Phases();
    const bool onePhase = phases.size() == 1 && phases.front().fraction == 1.0;
    for (double h : enthalpies) {
        for (double guess : {-260.0, -150.0, -50.0, 0.0, 20.0, 69.6, 150.0, 300.0, 600.0, 1200.0}) {
            ExpectATemperatureOf(CalMixPMaterialSetTbyH(m_mixture.List(), h, guess), h, guess);
            if (onePhase && phases.front().phase == kLiquid)
                ExpectATemperatureOf(CalLiquidTbyH(m_mixture.Composition(0), h, guess), h, guess);
            if (onePhase && phases.front().phase == kGas)
                ExpectATemperatureOf(CalGasTbyH(m_mixture.Composition(0), h, guess), h, guess);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mixtures, TemperatureFromEnthalpyRangeTest,
    ::testing::Values(MixtureCase{"WaterLiquid", {{kLiquid, {{WATER, 1.0}}, 1.0}}},
                      MixtureCase{"MethanolLiquid", {{kLiquid, {{METHANOL, 1.0}}, 1.0}}},
                      MixtureCase{"ColumnBottomLiquid", {{kLiquid, {{METHANOL, 0.9}, {WATER, 0.1}}, 1.0}}},
                      MixtureCase{"HalfWaterLiquid", {{kLiquid, {{METHANOL, 0.5}, {WATER, 0.5}}, 1.0}}},
                      MixtureCase{"MethanolNitrogenLiquid", {{kLiquid, {{METHANOL, 0.8}, {NITROGEN, 0.2}}, 1.0}}},
                      MixtureCase{"WaterCarbonMonoxideLiquid",
                                  {{kLiquid, {{WATER, 0.8}, {CARBON_MONOXIDE, 0.2}}, 1.0}}},
                      MixtureCase{"HydrogenLiquid", {{kLiquid, {{HYDROGEN, 1.0}}, 1.0}}},
                      MixtureCase{"WaterGas", {{kGas, {{WATER, 1.0}}, 1.0}}},
                      MixtureCase{"MethanolWaterGas", {{kGas, {{METHANOL, 0.5}, {WATER, 0.5}}, 1.0}}},
                      MixtureCase{"NitrogenGas", {{kGas, {{NITROGEN, 1.0}}, 1.0}}},
                      MixtureCase{"BothPhases",
                                  {{kLiquid, {{METHANOL, 0.7}, {WATER, 0.3}}, 0.6},
                                   {kGas, {{METHANOL, 0.6}, {WATER, 0.4}}, 0.4}}},
                      MixtureCase{"LiquidGasAndSolid",
                                  {{kLiquid, {{WATER, 1.0}}, 0.5},
                                   {kGas, {{NITROGEN, 1.0}}, 0.3},
                                   {kSolid, {{CARBON, 1.0}}, 0.2}}}),
    [](const ::testing::TestParamInfo<MixtureCase>& info) { return info.param.name; });

// A distillation column's bottom, nearly dry, took more heat per mole than
// its liquid holds up to methanol's range's edge (200 C): past it the
// methanol's law goes on with its heat capacity at the edge, 90.45
// J/(mol K), and one temperature answers from any guess.
using ColumnBottomTemperatureTest = BuiltInBankTest;

TEST_F(ColumnBottomTemperatureTest, PastItsLawsRangeALiquidGoesOnWithItsEdgesHeatCapacity)
{
    MaterialSet liquid = Set({{METHANOL, 0.89951910257436984}, {WATER, 0.10048089742563011}});
    MixPMaterialSet list{{kLiquid, &liquid, 1.0}};
    for (double guess : {69.596477939083258, -50.0, 600.0}) {
        EXPECT_NEAR(CalMixPMaterialSetTbyH(&list, 26452.644970042173, guess), 309.97, 0.01) << guess;
        EXPECT_NEAR(CalLiquidTbyH(&liquid, 26452.644970042173, guess), 309.97, 0.01) << guess;
        EXPECT_NEAR(CalMixPMaterialSetTbyH(&list, 29558.7, guess), 344.89, 0.01) << guess;
    }
}

} // namespace

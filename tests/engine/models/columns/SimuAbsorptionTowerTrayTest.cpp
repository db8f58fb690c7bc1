/*
 * Runs one absorption tray on its own: a test builds feed streams, hands them to the tray,
 * advances it by one step and reads the liquid leaving downwards and the gas leaving upwards. The
 * share of a soluble gas that rises is checked against a bisection solve written here, so the
 * expected value does not come from the tray's own calculation. Where pressure matters,
 * SetTrayPressure follows each step, because the contact found in that step decides whether the
 * pressure drop builds or fades. The last test stores the tray, loads it back and compares the
 * bytes.
 */
#include "engine/models/columns/SimuAbsorptionTowerTray.h"

#include "engine/thermo/HenryFunctor.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class AbsorptionTrayTest : public ColumnPartTest {
protected:
    // CO2 dissolves in methanol with a constant Henry coefficient E (Pa).
    void SetCarbonDioxideInMethanol(double e) const
    {
        Material(CARBON_DIOXIDE)->SetHenryCoefficients({{METHANOL, {e, 0.0, 0.0, 0.0, 0.0, 100.0}}});
    }
    // Replaces the feed list instead of adding to it, so nothing fed in an earlier step is counted
    // again. The tray gets plain pointers, so the streams must outlive the step.
    void Step(std::initializer_list<CSimuStream*> feeds)
    {
        tray.Feeds().assign(feeds.begin(), feeds.end());
        tray.DoSimulationOnce(1.0);
    }
    // Adds both outlets up by component. An ID found in just one outlet still gets its entry,
    // since operator[] starts a missing one at 0.
    std::map<UINT, double> Leaving() const
    {
        std::map<UINT, double> amounts = MolesOf(*tray.LiquidDownStream());
        for (const auto& [id, moles] : MolesOf(*tray.GasUpStream()))
            amounts[id] += moles;
        return amounts;
    }

    CSimuAbsorptionTowerTray tray;
};

TEST_F(AbsorptionTrayTest, WithoutPureGasEverythingFallsAndNothingRises)
{
    // A liquid alone, and a stream whose gas share is 0.99 (not a pure gas).
    const auto liquid = Feed(5.0, 30.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    const auto wetGas = Feed(2.0, 30.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.99}, {MATERIAL_PHASE_LIQUID, WATER, 0.01}});
    // Both feeds go through the same tray. The second pass must give 2.0 down, not 7.0, which
    // shows that no liquid stays behind from the first.
    for (CSimuStream* feed : {liquid.get(), wetGas.get()}) {
        Step({feed});
        EXPECT_DOUBLE_EQ(tray.LiquidDownStream()->MoleFlow(), feed->MoleFlow());
        EXPECT_EQ(tray.GasUpStream()->MoleFlow(), 0.0);
        EXPECT_TRUE(tray.GasUpStream()->GetPhaseList()->empty());
        EXPECT_FALSE(tray.HasGasLiquidContact());
        EXPECT_NEAR(tray.GetTemperature(), 30.0, 1e-3);
    }
}

TEST_F(AbsorptionTrayTest, PureGasWithoutLiquidRisesUnchangedAtItsEnthalpyTemperature)
{
    const auto gas = Feed(3.0, 60.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.4}, {MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.6}});
    Step({gas.get()});
    EXPECT_DOUBLE_EQ(tray.GasUpStream()->MoleFlow(), 3.0);
    EXPECT_NEAR(tray.GetTemperature(), 60.0, 1e-3);
    EXPECT_NEAR(tray.GasUpStream()->Temperature(), 60.0, 1e-3);
    // 3.0 fed with a CO2 fraction of 0.6 gives 1.8.
    EXPECT_NEAR(MolesOf(*tray.GasUpStream())[CARBON_DIOXIDE], 1.8, 1e-12);
    EXPECT_EQ(tray.LiquidDownStream()->MoleFlow(), 0.0);
    EXPECT_FALSE(tray.HasGasLiquidContact());
}

// The split that makes the leaving gas's fractions sum to 1, found by
// bisection: a solute with coefficient E leaves with z nG / (V + L P / E),
// a component without data with z nG / V.
double BisectLeavingGas(double nL, double nG, double pressure, const std::vector<std::pair<double, double>>& solutes)
{
    // Starts at -1, so the root is where the fractions sum to 1. With 10 liquid, 1 gas, pressure
    // 1e5 and E = 2e5, a trial v of 0.5 gives 0.5 / 0.5 = 1 for the component without data and 0.5
    // / (0.5 + 10.5 * 0.5) = 0.087 for the solute. The excess is 0.087, so v is too small.
    auto excess = [&](double v) {
        double sum = -1.0;
        for (const auto& [fed, e] : solutes)
            sum += e >= kAbsentValue ? fed / v : fed / (v + (nL + nG - v) * pressure / e);
        return sum;
    };
    // Kept above zero because a component without data is divided by v itself. At the upper end no
    // denominator is below nG, so the sum cannot exceed 1 and the root is bracketed.
    double low = 1e-9;
    double high = nG;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2.0;
        (excess(middle) > 0.0 ? low : high) = middle;
    }
    return (low + high) / 2.0;
}

TEST_F(AbsorptionTrayTest, HenrySplitMatchesAnIndependentSolveAndConservesEveryComponent)
{
    SetCarbonDioxideInMethanol(2.0e5);
    const auto solvent = Feed(10.0, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    const auto gas = Feed(1.0, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.5}, {MATERIAL_PHASE_GAS, NITROGEN, 0.5}});
    Step({solvent.get(), gas.get()});

    ASSERT_TRUE(tray.HasGasLiquidContact());
    // Nitrogen is passed with kAbsentValue to take the branch without data. The split is compared
    // to 1e-4 only, while the balances below are held much tighter, as they must hold whatever the
    // split.
    const double expected = BisectLeavingGas(10.0, 1.0, tray.GetPressure(), {{0.5, 2.0e5}, {0.5, kAbsentValue}});
    EXPECT_NEAR(tray.GasUpStream()->MoleFlow(), expected, 1e-4);
    const std::map<UINT, double> up = MolesOf(*tray.GasUpStream());
    EXPECT_NEAR(up.at(NITROGEN), 0.5, 1e-12); // no data for methanol: it stays in the gas
    EXPECT_LT(up.at(CARBON_DIOXIDE), 0.5);

    // Down + up = fed, per component and in all.
    EXPECT_NEAR(tray.LiquidDownStream()->MoleFlow() + tray.GasUpStream()->MoleFlow(), 11.0, 1e-12);
    const std::map<UINT, double> leaving = Leaving();
    EXPECT_NEAR(leaving.at(METHANOL), 10.0, 1e-9);
    EXPECT_NEAR(leaving.at(CARBON_DIOXIDE), 0.5, 1e-9);
    EXPECT_NEAR(leaving.at(NITROGEN), 0.5, 1e-9);
}

TEST_F(AbsorptionTrayTest, ASoluteWithoutPositiveCoefficientIsAbsorbedWholly)
{
    SetCarbonDioxideInMethanol(0.0);
    const auto solvent = Feed(10.0, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    const auto gas = Feed(1.0, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.5}, {MATERIAL_PHASE_GAS, NITROGEN, 0.5}});
    Step({solvent.get(), gas.get()});
    EXPECT_NEAR(tray.GasUpStream()->MoleFlow(), 0.5, 1e-9);
    // The ID must be missing from the map altogether; an entry of 0 moles would fail.
    EXPECT_THAT(MolesOf(*tray.GasUpStream()), testing::Not(testing::Contains(testing::Key(CARBON_DIOXIDE))));
    EXPECT_NEAR(MolesOf(*tray.LiquidDownStream())[CARBON_DIOXIDE], 0.5, 1e-9);
}

TEST_F(AbsorptionTrayTest, PressureDropBuildsWhileGasMeetsLiquidFadesOtherwiseAndResetEmptiesIt)
{
    SetCarbonDioxideInMethanol(2.0e5);
    const auto solvent = Feed(10.0, 20.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    const auto gas = Feed(1.0, 20.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 1.0}});
    // The drop approaches its full value through a lag, so many steps are needed before the
    // pressure settles at 1000 + 50, here to within 0.1.
    for (int i = 0; i < 800; ++i) {
        Step({solvent.get(), gas.get()});
        tray.SetTrayPressure(1000.0, 50.0);
    }
    EXPECT_NEAR(tray.GetPressure(), 1050.0, 0.1);
    for (int i = 0; i < 120; ++i) {
        Step({solvent.get()});
        tray.SetTrayPressure(1000.0, 50.0);
    }
    // Without gas the drop must have faded from about 50 to under 30 in 120 steps.
    EXPECT_LT(tray.GetPressure(), 1030.0);

    tray.SetInitialState(35.0, 2.0e5);
    tray.ResetSystemCoolCondition();
    EXPECT_EQ(tray.GetPressure(), 2.0e5);
    EXPECT_EQ(tray.GetTemperature(), 35.0);
    EXPECT_EQ(tray.LiquidDownStream()->MoleFlow(), 0.0);
    tray.SetTrayPressure(1000.0, 50.0);
    EXPECT_EQ(tray.GetPressure(), 1000.0); // the lag starts from nothing again
}

TEST_F(AbsorptionTrayTest, RecordRoundTripsToTheSameBytesAndACutRecordFails)
{
    SetCarbonDioxideInMethanol(2.0e5);
    const auto solvent = Feed(10.0, 25.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}});
    const auto gas = Feed(1.0, 40.0, {{MATERIAL_PHASE_GAS, CARBON_DIOXIDE, 0.3}, {MATERIAL_PHASE_GAS, NITROGEN, 0.7}});
    Step({solvent.get(), gas.get()});
    tray.SetTrayPressure(1000.0, 50.0);

    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tray.Serialize(ar); });
    const auto loaded = LoadNew<CSimuAbsorptionTowerTray>(bytes);
    EXPECT_EQ(loaded->GetPressure(), tray.GetPressure());
    EXPECT_EQ(loaded->GasUpStream()->MoleFlow(), tray.GasUpStream()->MoleFlow());
    EXPECT_EQ(MolesOf(*loaded->LiquidDownStream()), MolesOf(*tray.LiquidDownStream()));
    // Storing the loaded tray again also covers state that the getters above do not compare.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);

    ExpectEveryCutFails<CSimuAbsorptionTowerTray>(bytes);
}

} // namespace

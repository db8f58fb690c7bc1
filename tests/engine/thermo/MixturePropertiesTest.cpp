/*
 * Checks the arithmetic on compositions, which map materials to fractions: mixing, adding,
 * normalising, updating in place and storing, then the properties of single-phase and mixed-phase
 * mixtures computed from them. Expected values are worked out by hand or built from the materials'
 * own functions, so they follow the same material data as the code under test. Two tests change
 * methanol's own data, and the order of their steps matters for that reason.
 */
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/MixtureProperties.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ArchiveBytes.h"

using MixturePropertiesTest = BuiltInBankTest;

TEST_F(MixturePropertiesTest, MixingFloorsEachPartialResultAtZero)
{
    // Water is 2 * 1 - 2 * 0.5 = 1; methanol is -2 * 0.5 = -1, held at 0 but kept as an entry. The
    // weights add up to 0, so the result cannot come from dividing by their sum.
    EXPECT_EQ(MixMaterialSet(Set({{WATER, 1}}), Set({{WATER, 0.5}, {METHANOL, 0.5}}), 2, -2),
              Set({{WATER, 1}, {METHANOL, 0}}));
    EXPECT_EQ(MixMaterialSet(Set({{WATER, 1}}), Set({{METHANOL, 1}}), 1, 3), Set({{WATER, 0.25}, {METHANOL, 0.75}}));
    EXPECT_EQ(GetNonZeroMaterialSet(Set({{WATER, 1}, {METHANOL, 0}})), Set({{WATER, 1}}));
}

TEST_F(MixturePropertiesTest, AddingAmountsKeepsTheSumsAndFloorsAComponentTakenOutBelowZero)
{
    // 3 mol of water/methanol plus 1 mol of methanol and nitrogen, then 5 mol
    // of water taken out of 2 mol.
    EXPECT_EQ(AddMaterialSetAmounts(Set({{WATER, 0.5}, {METHANOL, 0.5}}), Set({{METHANOL, 0.5}, {NITROGEN, 0.5}}), 3, 1),
              Set({{WATER, 1.5}, {METHANOL, 2.0}, {NITROGEN, 0.5}}));
    // 2 - 5 = -3 is held at 0 and the entry stays. Amounts are not scaled to 1: the sums above add
    // up to 4 mol.
    EXPECT_EQ(AddMaterialSetAmounts(Set({{WATER, 1}}), Set({{WATER, 1}}), 2, -5), Set({{WATER, 0}}));
}

TEST_F(MixturePropertiesTest, PositiveNormalisationDropsNegativeAndZeroEntries)
{
    MaterialSet set = Set({{WATER, 3}, {METHANOL, -1}, {NITROGEN, 0}, {CARBON_DIOXIDE, 1}});
    // Negative entries are left out of the sum as well: 3 + 1 = 4 gives 0.75 and 0.25. Counting
    // the -1 would give a sum of 3 and a water fraction of 1.
    NormalizePositiveMaterialSet(set);
    EXPECT_EQ(set, Set({{WATER, 0.75}, {CARBON_DIOXIDE, 0.25}}));
    MaterialSet nothing = Set({{WATER, 0}, {METHANOL, -2}});
    // With nothing positive left there is no sum to divide by, and the set ends up empty.
    NormalizePositiveMaterialSet(nothing);
    EXPECT_TRUE(nothing.empty());
}

TEST_F(MixturePropertiesTest, UpdatingInPlaceKeepsTheEntriesThatStay)
{
    MaterialSet target = Set({{WATER, 0.2}, {METHANOL, 0.8}});
    const double* water = &target.at(Material(WATER));
    // Water is rewritten at its old address and nitrogen is added, but methanol is erased. A
    // holder's update differs here: it keeps the missing component with a value of 0.
    UpdateMaterialSet(&target, Set({{WATER, 0.6}, {NITROGEN, 0.4}}));
    EXPECT_EQ(target, Set({{WATER, 0.6}, {NITROGEN, 0.4}}));
    EXPECT_EQ(&target.at(Material(WATER)), water);
    UpdateMaterialSet(&target, {});
    EXPECT_TRUE(target.empty());
}

TEST_F(MixturePropertiesTest, StoringACompositionWritesItsRecordAndALoadingArchiveRefuses)
{
    const MaterialSet set = Set({{WATER, 0.25}, {METHANOL, 0.75}});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { StoreMaterialSet(ar, &set); }),
              StoreBytes([&](CArchive& ar) { WriteMaterialSet(set, ar); }));
    EXPECT_THROW(LoadBytes({0, 0, 0, 0}, [&](CArchive& ar) { StoreMaterialSet(ar, &set); }), CArchiveException);
}

TEST_F(MixturePropertiesTest, ExactNormalisation)
{
    // A sum of 0.99999 is still divided out, however close to 1 it is: water becomes about
    // 0.500005.
    const MaterialSet almost = GetNormalizedMaterialSet(Set({{WATER, 0.5}, {METHANOL, 0.49999}}));
    EXPECT_DOUBLE_EQ(almost.at(Material(WATER)), 0.5 / 0.99999);
    EXPECT_EQ(GetNormalizedMaterialSet(Set({{WATER, 0.5}, {METHANOL, 0.5}})), Set({{WATER, 0.5}, {METHANOL, 0.5}}));
    // A sum of 0 returns the set unchanged, zero entries included, where the positive
    // normalisation would empty it.
    EXPECT_EQ(GetNormalizedMaterialSet(Set({{WATER, 0}, {METHANOL, 0}})), Set({{WATER, 0}, {METHANOL, 0}}));
}

TEST_F(MixturePropertiesTest, MolecularWeightHeatCapacityAndEnthalpySumOverEntries)
{
    const MaterialSet set = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    // 0.5 * 18 + 0.5 * 32 = 25. The list below weighs this by the phase fractions: 0.8 * 25 + 0.2
    // * 28 = 25.6.
    EXPECT_DOUBLE_EQ(GetMaterialSetMolecularWeight(&set), 25.0);
    MaterialSet gas = Set({{NITROGEN, 1}});
    MaterialSet liquid = set;
    const MixPMaterialSet list{{0, &liquid, 0.8}, {1, &gas, 0.2}};
    EXPECT_DOUBLE_EQ(GetMixPMaterialSetMolecularWeight(&list), 0.8 * 25 + 0.2 * 28);

    const double cpWater = Material(WATER)->GetCp(50, 0);
    const double cpMethanol = Material(METHANOL)->GetCp(50, 0);
    EXPECT_DOUBLE_EQ(GetMaterialSetCp(&set, MATERIAL_PHASE_LIQUID, 50), 0.5 * cpWater + 0.5 * cpMethanol);
    EXPECT_DOUBLE_EQ(CalMixCp(set, MATERIAL_PHASE_LIQUID, 50), 0.5 * cpWater + 0.5 * cpMethanol);

    const double hLiquid = GetMaterialSetLiquidEnthalpy(&liquid, 50);
    const double hGas = GetMaterialSetGasEnthalpy(&gas, 50);
    // Each component adds its fraction times t * (a + b * t): water 0.5 * 50 * 75.421 = 1885.525
    // and methanol 0.5 * 50 * 79.6 = 1990.
    EXPECT_DOUBLE_EQ(hLiquid, 0.5 * 50 * (75.424 - 6e-5 * 50) + 0.5 * 50 * (78.05 + 0.031 * 50));
    EXPECT_DOUBLE_EQ(GetMixPMaterialSetEnthalpy(50, &list), 0.8 * hLiquid + 0.2 * hGas);
    // The phase argument picks the calculation, not the composition: a combined state gives 0, and
    // nitrogen taken as a solid gives 100.
    EXPECT_EQ(GetPhaseEnthalpy(50, MATERIAL_PHASE_LIQUID_GAS, &liquid), 0.0);
    EXPECT_EQ(GetPhaseEnthalpy(50, MATERIAL_PHASE_SOLID, &gas), 100.0);
}

TEST_F(MixturePropertiesTest, VapourPressureOfALiquidMixture)
{
    const MaterialSet set = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    // With only the first coefficient set, methanol's activity is a constant 2, which doubles its
    // share of the pressure below.
    Material(METHANOL)->SetActivityCoefficients(2, 0, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(GetMaterialSetEquilP(&set, 60),
                     0.5 * Material(WATER)->GetEquilP(60) + 0.5 * 2 * Material(METHANOL)->GetEquilP(60));
}

TEST_F(MixturePropertiesTest, DensityMixesByMass)
{
    const MaterialSet set = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    // Mole fraction times g/mol over 1000 gives kg per mole of mixture: 0.009 for water and 0.016
    // for methanol. The density is this mass over the sum of the volumes, not an average of
    // densities.
    const double wWater = 0.5 * 18 / 1000;
    const double wMethanol = 0.5 * 32 / 1000;
    const double expected = (wWater + wMethanol) / (wWater / Material(WATER)->GetDensity(20, 101325, 0) +
                                                    wMethanol / Material(METHANOL)->GetDensity(20, 101325, 0));
    EXPECT_DOUBLE_EQ(GetMaterialSetDensity(&set, MATERIAL_PHASE_LIQUID, 20, 101325), expected);
    const MaterialSet empty;
    EXPECT_EQ(GetMaterialSetDensity(&empty, MATERIAL_PHASE_LIQUID, 20, 101325), 0.0);

    // A component of density 0 makes the mixture's density 0.
    auto& methanolDensity = dynamic_cast<CDensityRegressionFunctor&>(*Material(METHANOL)->GetDensityFunctor());
    // This alters methanol itself, so it comes after the checks that need its real density.
    methanolDensity.m_a = methanolDensity.m_b = methanolDensity.m_c = 0;
    EXPECT_EQ(GetMaterialSetDensity(&set, MATERIAL_PHASE_LIQUID, 20, 101325), 0.0);
}

TEST_F(MixturePropertiesTest, MixedPhaseDensityCountsThePhasesVolumes)
{
    MaterialSet liquid = Set({{WATER, 1}});
    MaterialSet gas = Set({{NITROGEN, 1}});
    MaterialSet solid = Set({{CARBON, 1}});
    const double t = 20;
    const double p = 101325;
    const double rhoL = GetMaterialSetDensity(&liquid, MATERIAL_PHASE_LIQUID, t, p);
    const double rhoG = GetMaterialSetDensity(&gas, MATERIAL_PHASE_GAS, t, p);
    const double mL = 0.6 * 18 / 1000;
    const double mG = 0.4 * 28 / 1000;

    const MixPMaterialSet two{{0, &liquid, 0.6}, {1, &gas, 0.4}};
    // With a flag of 1 the gas adds its mass but no volume; with 0 both volumes count.
    EXPECT_DOUBLE_EQ(GetMixPMaterialSetDensity(&two, 1, t, p), (mL + mG) / (mL / rhoL));
    EXPECT_DOUBLE_EQ(GetMixPMaterialSetDensity(&two, 0, t, p), (mL + mG) / (mL / rhoL + mG / rhoG));

    const MixPMaterialSet gasSolid{{1, &gas, 0.4}, {2, &solid, 0.6}};
    const double mS = 0.6 * 12 / 1000;
    // Beside gas alone, the solid adds mass but no volume.
    EXPECT_DOUBLE_EQ(GetMixPMaterialSetDensity(&gasSolid, 0, t, p), (mG + mS) / (mG / rhoG));

    const MixPMaterialSet three{{0, &liquid, 0.5}, {1, &gas, 0.3}, {2, &solid, 0.2}};
    const double mass = (0.5 * 18 + 0.3 * 28 + 0.2 * 12) / 1000;
    // With all three phases every volume counts: the gas by the ideal gas law, 0.3 * 8.314 *
    // 293.15 / 101325, about 0.0072 m3, and the solid at a fixed 1000 kg/m3.
    const double volume = 0.5 * 18 / 1000 / rhoL + 0.3 * 8.314 * (t + 273.15) / p + 0.2 * 12 / 1000 / 1000;
    EXPECT_DOUBLE_EQ(GetMixPMaterialSetDensity(&three, 0, t, p), mass / volume);

    const MixPMaterialSet none;
    EXPECT_EQ(GetMixPMaterialSetDensity(&none, 0, t, p), 0.0);
}

TEST(PhaseNameTest, SinglePhasesHaveNames)
{
    EXPECT_EQ(GetPhaseName(MATERIAL_PHASE_LIQUID), "液相");
    EXPECT_EQ(GetPhaseName(MATERIAL_PHASE_GAS), "气相");
    EXPECT_EQ(GetPhaseName(MATERIAL_PHASE_SOLID), "固相");
    // A combined state has no name and gives an empty string.
    EXPECT_EQ(GetPhaseName(MATERIAL_PHASE_LIQUID_GAS), "");
}

/*
 * Tests the property functors one by one: the laws they evaluate, their answers past a range or
 * without data, and the bytes they store. Many laws run on default coefficients of 1, so the
 * expected sums can be worked by hand. Record tests build the expected bytes value by value and
 * compare them with SerializedBytes; load tests pass such bytes to Serialize. Some functors
 * remember a value between calls, so the order of calls within a test matters.
 */
#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/CPFunctor.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/SingleValueFunctors.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Little-endian bytes of an int32 version followed by doubles.
std::vector<BYTE> FunctorRecord(std::int32_t version, std::vector<double> values)
{
    return StoreBytes([&](CArchive& ar) {
        ar << version;
        for (double v : values) {
            ar << v;
        }
    });
}

} // namespace

TEST(PropertyFunctor, BaseClassesAnswerTheirFixedValues)
{
    CActivtyFunctor activity;
    CCPFunctor cp;
    CDensityFunctor density;
    CEnthalpyFunctor enthalpy;
    CEquilPFunctor vapourPressure;
    CHenryFunctor henry;
    CPhaseEquilibriumFunctor phaseEquilibrium;
    CBoilPointOnPFunctor boil;
    // The base class keeps this value for GetValue, yet its Calculate still answers 0.
    boil.SetValue(42.0);
    EXPECT_EQ(activity.Calculate(20), 1.0);
    EXPECT_EQ(cp.Calculate(20, 0), 0.0);
    EXPECT_EQ(density.Calculate(20, 101325, 0), 1000.0);
    EXPECT_EQ(enthalpy.Calculate(20, 101325, 1), 0.0);
    EXPECT_EQ(vapourPressure.Calculate(20), 0.0);
    EXPECT_EQ(henry.Calculate(20, 101325, 3), 1e20);
    EXPECT_EQ(phaseEquilibrium.Calculate(20, 0), 1.0);
    EXPECT_EQ(boil.Calculate(101325), 0.0);
    EXPECT_EQ(boil.GetValue(), 42.0);
}

TEST(PropertyFunctor, ActivityClampsToItsRangeUpperBoundFirst)
{
    CActivtyRegressionFunctor activity;
    EXPECT_EQ(activity.Calculate(20), 1.0);
    activity.SetCoefficients(Activityies{{1.0, 0.01, 0, 0, 0, 0, 0}});
    EXPECT_DOUBLE_EQ(activity.Calculate(120), 2.0);  // clamped to 100
    EXPECT_DOUBLE_EQ(activity.Calculate(20), 1.5);   // clamped to 50
    // With the law 1 + 0.01 T and the bounds crossed at 10 and 50, 30 goes down to 10 and is not
    // raised to 50 afterwards. The lower bound is tried only when the upper one did not apply, as
    // for 5.
    activity.m_tmax = 10;                            // upper below lower
    EXPECT_DOUBLE_EQ(activity.Calculate(30), 1.1);   // above upper: upper
    EXPECT_DOUBLE_EQ(activity.Calculate(5), 1.5);    // otherwise: lower
}

TEST(PropertyFunctor, HeatCapacityCachesTheLastLiquidOrGasValue)
{
    CSimpleCPFunctor cp;
    // Phase 2 answers whatever the last liquid or gas call left behind, and 10 on a new functor,
    // so this line has to come before the liquid call.
    EXPECT_EQ(cp.Calculate(25, 2), 10.0);
    cp.m_liquid = {1.0, 0.5, 0.0, 0.0};
    cp.m_liquidTmin = 0;
    cp.m_liquidTmax = 1000;
    const double liquid = cp.Calculate(25, 0);
    // 25 degrees is 298.15 K, inside the range of 0 to 1000 set above, so the law gives 150.075
    // unclamped.
    EXPECT_DOUBLE_EQ(liquid, 1.0 + 0.5 * 298.15);
    EXPECT_EQ(cp.Calculate(25, 2), liquid);
    // gas clamped to its kelvin range [500, 1000]: 1 + 500 + 500^2 + 500^3
    EXPECT_DOUBLE_EQ(cp.Calculate(25, 1), 1.0 + 500.0 + 250000.0 + 125000000.0);
}

TEST(PropertyFunctor, DensityEnthalpyAndVapourPressureLaws)
{
    CDensityRegressionFunctor density;
    density.m_molarMass = 28;
    // The lower bound of -100 lets 0 degrees through unclamped. The gas law is M P / (R T),
    // divided by 1000 to turn grams into kilograms: 2837100 / 2270.97 / 1000 = 1.249 kg/m3.
    density.m_gasTmin = -100;
    EXPECT_NEAR(density.Calculate(0, 101325, 1), 28 * 101325 / (273.15 * 8.314) / 1000, 1e-12);
    EXPECT_NEAR(density.Calculate(0, 101325, 1), 1.249, 1e-3);
    EXPECT_DOUBLE_EQ(density.Calculate(75, 0, 0), 75.0 * 75 + 75 + 1);
    EXPECT_EQ(density.Calculate(75, 0, 2), 1000.0);

    CEnthalpyRegressionFunctor enthalpy;
    EXPECT_DOUBLE_EQ(enthalpy.Calculate(60, 0, 1), 1 + 60 * (1 + 60));
    // Past its range a gas holds its edge's value; a liquid goes on with its
    // edge's heat capacity a + 2 b T (201 at 100, 101 at 50).
    EXPECT_DOUBLE_EQ(enthalpy.Calculate(200, 0, 1), 1 + 100 * (1 + 100));
    EXPECT_DOUBLE_EQ(enthalpy.Calculate(200, 0, 0), 100 * (1 + 100) + 201 * 100);
    EXPECT_DOUBLE_EQ(enthalpy.Calculate(20, 0, 0), 50 * (1 + 50) - 101 * 30);
    EXPECT_EQ(enthalpy.Calculate(60, 0, 2), 100.0);

    CEquilPRegressionFunctor vapourPressure;
    // The law is log10 P = A - B / (T + 273.15 + C) in kPa, answered in Pa. At 100 degrees the
    // divisor is 327.02, the exponent 2.00568 and the pressure about 101317 Pa.
    vapourPressure.SetCoefficients(EquilPFacs{7.074056, 1657.459, -46.13, 0, 370});
    EXPECT_NEAR(vapourPressure.Calculate(100), 101300, 100);
}

TEST(PropertyFunctor, VapourPressureAtThePoleOfTheLawKeepsTheLastGoodValue)
{
    CEquilPRegressionFunctor vapourPressure;
    // T + 273.15 + C is 0 at T = -271.087, inside the range.
    vapourPressure.SetCoefficients(EquilPFacs{3.981, 36.31, -2.063, -273.15, 500});
    const double good = vapourPressure.Calculate(-253);
    ASSERT_TRUE(std::isfinite(good));
    EXPECT_EQ(vapourPressure.Calculate(-273.15 + 2.063), good);
    EXPECT_EQ(vapourPressure.Calculate(-271.0871), good);  // overflows just above the pole
    // The new coefficients make the divisor 0 + 273.15 - 273.15 = 0. The value kept from the
    // earlier law is still the answer, so SetCoefficients does not reset it.
    vapourPressure.SetCoefficients(EquilPFacs{1, 0, -273.15, -300, 300});
    EXPECT_EQ(vapourPressure.Calculate(0), good);  // 0 / 0 would be NaN
}

TEST(PropertyFunctor, HenryAndPhaseEquilibriumAnswerTheAbsentValue)
{
    CHenryRegressionFunctor henry;
    henry.SetCoefficients({{3, {1, 2, 3, 4, 0, 100}}});
    EXPECT_EQ(henry.Calculate(10, 0, 1), 1e20);
    EXPECT_DOUBLE_EQ(henry.Calculate(10, 0, 3), 1 + 20 + 300 + 4000);
    EXPECT_DOUBLE_EQ(henry.Calculate(200, 0, 3), 1 + 200 + 30000 + 4000000);

    CSimplePhaseEquilibriumFunctor phaseEquilibrium;
    phaseEquilibrium.SetCoefficients(PhaseEquilFacs{0.3, 11.26});
    EXPECT_DOUBLE_EQ(phaseEquilibrium.Calculate(0, 0), 0.3 / 11.26);
    // With b = 0 the ratio a / b does not exist, and the answer is the same 1e20 that a missing
    // solvent gives.
    phaseEquilibrium.SetCoefficients(PhaseEquilFacs{0.3, 0});
    EXPECT_EQ(phaseEquilibrium.Calculate(0, 0), 1e20);
}

// A record carries no field names, so position alone identifies a value. Orders differ between the
// classes: b is stored before a here, activity stores its upper bound first, and vapour pressure
// its lower one. Values such as 140, -10 and -5 are set because defaults repeat, and two equal
// neighbours could swap unnoticed.
TEST(PropertyFunctor, RecordsKeepTheirFieldOrder)
{
    CSimplePhaseEquilibriumFunctor phaseEquilibrium;
    phaseEquilibrium.SetCoefficients(PhaseEquilFacs{0.3, 11.26});
    EXPECT_EQ(SerializedBytes(phaseEquilibrium), FunctorRecord(0, {11.26, 0.3}));

    CActivtyRegressionFunctor activity;
    EXPECT_EQ(SerializedBytes(activity), FunctorRecord(0, {1, 0, 0, 0, 0, 0, 0, 100, 50}));

    CSimpleCPFunctor cp;
    cp.m_lastValue = 77;  // a working value, never stored
    EXPECT_EQ(SerializedBytes(cp), FunctorRecord(0, {1, 1, 1, 1, 500, 1000, 1, 1, 1, 1, 0, 500, 1000}));

    CDensityRegressionFunctor density;
    density.m_molarMass = 28;
    density.m_liquidTmax = 140;
    density.m_gasTmin = -10;
    EXPECT_EQ(SerializedBytes(density), FunctorRecord(0, {1, 1, 1, 28, 140, 50, 100, -10, 1000}));

    CEnthalpyRegressionFunctor enthalpy;
    enthalpy.m_liquidTmin = -5;
    EXPECT_EQ(SerializedBytes(enthalpy), FunctorRecord(0, {1, 1, 1, 1, 1, 100, -5, 100, 50, 100}));

    CEquilPRegressionFunctor vapourPressure;
    EXPECT_EQ(SerializedBytes(vapourPressure), FunctorRecord(0, {1, 1, 1, 50, 100}));

    CSimpleLatentHeatFunctor latentHeat;
    EXPECT_EQ(SerializedBytes(latentHeat), FunctorRecord(0, {100}));

    CHenryFunctor henryBase;
    EXPECT_EQ(SerializedBytes(henryBase), FunctorRecord(0, {}));
}

TEST(PropertyFunctor, HenryRecordCarriesItsSolventMapFromVersionOne)
{
    CHenryRegressionFunctor henry;
    // Solvent 3 is given before solvent 1, but the expected bytes list 1 first: entries are stored
    // by ascending ID, whatever the order they were set in.
    henry.SetCoefficients({{3, {1, 2, 3, 4, 5, 6}}, {1, {7, 8, 9, 10, 11, 12}}});
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{1} << 1.0 << 1.0 << 1.0 << 1.0 << 100.0 << 50.0 << std::int32_t{2};
        ar << DWORD{1} << 7.0 << 8.0 << 9.0 << 10.0 << 12.0 << 11.0;  // Tmax before Tmin
        ar << DWORD{3} << 1.0 << 2.0 << 3.0 << 4.0 << 6.0 << 5.0;
    });
    EXPECT_EQ(SerializedBytes(henry), expected);

    CHenryRegressionFunctor loaded;
    LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    HenryCoefficientMap solvents;
    loaded.GetCoefficients(solvents);
    EXPECT_EQ(solvents, (HenryCoefficientMap{{3, {1, 2, 3, 4, 5, 6}}, {1, {7, 8, 9, 10, 11, 12}}}));
    EXPECT_EQ(SerializedBytes(loaded), expected);

    // A version-0 record stops after the six own values and keeps the map.
    LoadBytes(FunctorRecord(0, {9, 9, 9, 9, 9, 9}), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_A, 9.0);
    loaded.GetCoefficients(solvents);
    EXPECT_EQ(solvents.size(), 2u);
}

TEST(PropertyFunctor, ShortRecordRaisesTheArchiveException)
{
    // The record ends after three of the nine doubles that a density record holds.
    CDensityRegressionFunctor density;
    EXPECT_THROW(LoadBytes(FunctorRecord(0, {1, 2, 3}), [&](CArchive& ar) { density.Serialize(ar); }),
                 CArchiveException);
    CHenryRegressionFunctor henry;
    // The count announces a million solvents, but the record ends right there. The load has to
    // fail on the first missing entry.
    const std::vector<BYTE> hugeCount = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{1} << 1.0 << 1.0 << 1.0 << 1.0 << 1.0 << 1.0 << std::int32_t{1000000};
    });
    EXPECT_THROW(LoadBytes(hugeCount, [&](CArchive& ar) { henry.Serialize(ar); }), CArchiveException);
}

TEST(PropertyFunctor, CopyFromTakesStoredFieldsButNotTheHenryMap)
{
    CSimpleCPFunctor source;
    // CopyFrom takes this working value along, although a stored record leaves it out.
    source.m_lastValue = 3;
    source.m_gasTmax = 900;
    CSimpleCPFunctor target;
    target.CopyFrom(source);
    EXPECT_EQ(target.m_lastValue, 3.0);
    EXPECT_EQ(target.m_gasTmax, 900.0);

    CHenryRegressionFunctor henrySource;
    henrySource.m_A = 5;
    // One entry, even with zero coefficients, is enough to show whether the map travels. It does
    // not, so a copy that needs the solvents must get them through GetCoefficients and
    // SetCoefficients.
    henrySource.SetCoefficients({{3, {}}});
    CHenryRegressionFunctor henryTarget;
    henryTarget.CopyFrom(henrySource);
    HenryCoefficientMap solvents;
    henryTarget.GetCoefficients(solvents);
    EXPECT_EQ(henryTarget.m_A, 5.0);
    EXPECT_TRUE(solvents.empty());
}

/*
 * Builds the built-in components from a constant table and supplies default Henry coefficients. A
 * request for an ID picks one row, MakeFunctors copies its numbers into newly made functors, and
 * the new material receives them, so editing a material does not alter the table. The Henry sets
 * stand apart: MakeBuiltInMaterial does not apply them, and a caller has to match them to
 * components by ID. Rows are found and filled by position, which makes their order part of their
 * meaning.
 */
#include "engine/thermo/BuiltInMaterials.h"

#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/CPFunctor.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SingleValueFunctors.h"

#include <array>

namespace {

// Heat capacity: liquid cubic and gas quartic in kelvin with kelvin ranges.
struct CpRow {
    // The constant term comes first. Liquid water at 298 K: 92.053 - 11.906 - 18.740 + 14.150 =
    // 75.56 J/(mol K).
    std::array<double, 4> liquid;
    double liquidTmin, liquidTmax;
    std::array<double, 5> gas;
    double gasTmin, gasTmax;
};

// Enthalpy: gas c + T (a + b T), liquid T (a + b T), T in degrees C.
struct EnthalpyRow {
    // The liquid formula gives 0 at 0 degrees C, so gasC alone sets the gap between the phases
    // there. Methanol at 100 degrees: gas 37984 + 100 * (45.93 + 4.9) = 43067, liquid 100 * (78.05
    // + 3.1) = 8115, a difference of 34952.
    double gasA, gasB, gasC;
    double liquidA, liquidB;
    // These limits are in degrees C, so they cannot be copied from or to a CpRow: methanol's
    // liquid has -100 to 200 here and 176 to 461 there.
    double liquidTmin, liquidTmax;
    double gasTmin, gasTmax;
    double solid;
};

// Density: liquid a T^2 + b T + c, gas ideal with molar mass M.
struct DensityRow {
    // The constant comes last, the reverse of CpRow. Water at 20 degrees C: -0.003938 * 400 +
    // 0.1995 * 20 + 986.7 = 989.1.
    double a, b, c;
    double liquidTmin, liquidTmax;
    double gasTmin, gasTmax;
    // Kept apart from BuiltInMaterial::molecularWeight: this one goes to the density functor, the
    // other to the material, and changing one does not change the other.
    double molarMass;
    double solid;
};

// The table fills these structs by position. Swapping two fields of the same type, here or in the
// nested rows, still compiles but moves every row's numbers or strings to the wrong field.
struct BuiltInMaterial {
    UINT id;
    const char* name;
    const char* formula;
    const char* cas;
    double molecularWeight;
    // Five zeros make Tmin equal Tmax. The bubble and dew point searches leave such a law out when
    // they work out the temperatures over which the sum can change.
    EquilPFacs vapourPressure;
    PhaseEquilFacs phaseEquilibrium;
    CpRow cp;
    EnthalpyRow enthalpy;
    DensityRow density;
};

// Rows that several components share.
constexpr CpRow kOrganicSolidCp{{-21.381, 1.4482, -0.00373, 3.76e-6}, 273, 600,
                                {3.4201, 0.02174, 3.38e-5, -7.29e-8, 0}, 50, 1000};
constexpr CpRow kCopperCp{{-849.5, 6.09, -0.01131, 7.209e-6}, 273, 773,
                          {406.8, -3.335, 0.01274, -1.897e-5, 1.009e-8}, 273, 773};
constexpr EnthalpyRow kCopperEnthalpy{140, 0.0605, 68702.579, 55.12, 0.3742, 0, 500, 0, 500, 100};
constexpr EquilPFacs kCopperVapourPressure{9.179, 4549, 67.49, 0, 500};
// With all gas and liquid coefficients 0, both formulas give 0 at every temperature; only the
// solid value, 100, is left.
constexpr EnthalpyRow kZeroEnthalpy{0, 0, 0, 0, 0, -100, 200, -100, 500, 100};
// With a and b at 0 the liquid formula reduces to c, 638.883 at every temperature.
constexpr DensityRow kConstantSolidDensity{0, 0, 638.883, 0, 140, 0, 500, 12, 1000};

// Row i must hold ID i + 1, because MakeBuiltInMaterial finds a row by position and does not
// compare IDs. Too many rows fail to compile, but too few leave zeroed rows at the end with ID 0
// and null strings, so kBuiltInMaterialCount has to change together with the table.
const std::array<BuiltInMaterial, kBuiltInMaterialCount> kBuiltInMaterials{{
    {1, "甲醇", "CH4O", "cas1", 32, {7.23029, 1595.671, -32.245, 0, 160}, {0.3, 11.26},
     {{40.152, 0.31046, -0.0010291, 1.4598e-6}, 176, 461, {18.4, 0.10156, -2.868e-6, 0, 0}, 50, 1000},
     {45.93, 0.049, 37984, 78.05, 0.031, -100, 200, -100, 200, 100},
     {-0.001, -0.94, 824.7, 0, 140, 70, 140, 32, 1000}},
    {2, "丙烯酸", "C3H4O2", "cas2", 72, {6.93296, 1827.9, -43.15, 0, 160}, {0, 0},
     {{68.0, 0.26, 0, 0}, 286, 414, {10.0, 0.22, -1.1e-4, 0, 0}, 50, 1000},
     {80, 0.02, 46000, 145, 0.05, -100, 200, -100, 500, 100},
     {-0.0005, -1.02, 1072, 0, 140, 0, 500, 72, 1000}},
    {3, "水", "H2O", "cas3", 18, {7.074056, 1657.459, -46.13, 0, 370}, {11.56, 86.24},
     {{92.053, -0.039953, -0.00021103, 5.3469e-7}, 273, 615, {29.16, 0.001449, -2.022e-6, 0, 0}, 50, 1000},
     {72.84, 0.02077, 44843, 75.424, -6e-5, -100, 500, -100, 1700, 100},
     {-0.003938, 0.1995, 986.7, 0, 526.52, 0, 1500, 18, 1000}},
    {4, "丙烯酸甲酯", "C4H6O2", "cas4", 86, {6.5561, 1467.93, -30.849, 0, 160}, {87.45, 2.46},
     {{100.0, 0.195, 0, 0}, 196, 400, {15.0, 0.27, -1.2e-4, 0, 0}, 50, 1000},
     {90, 0.03, 34000, 158, 0.06, -100, 200, -100, 500, 100},
     {-0.0007, -1.15, 979.3, 0, 140, 0, 500, 86, 1000}},
    {5, "3-甲氧基丙酸甲酯", "C5H10O3", "cas5", 118, {7.0331, 1828.8, -43.18, 0, 160}, {0, 0},
     {{150.0, 0.27, 0, 0}, 273, 450, {20.0, 0.45, -1.8e-4, 0, 0}, 50, 1000},
     {140, 0.05, 45000, 230, 0.08, -100, 200, -100, 500, 100},
     {-0.0006, -1.05, 1030.2, 0, 140, 0, 500, 118, 1000}},
    {6, "3-丙烯酰氧基丙酸甲酯", "C7H10O4", "cas6", 158, {7.125, 1830.3, -44.2, 0, 160}, {0, 0}, kOrganicSolidCp,
     {200, 0.06, 55000, 290, 0.1, -100, 200, -100, 500, 100},
     {-0.0006, -1.0, 1100, 0, 140, 0, 500, 158, 1000}},
    {7, "碳", "C", "cas7", 12, {0, 0, 0, 0, 0}, {0, 0}, kOrganicSolidCp, kZeroEnthalpy, kConstantSolidDensity},
    {8, "氢气", "H2", "cas8", 2, {3.981, 36.31, -2.063, -273.15, 500}, {0, 0},
     {{19.0, 0, 0, 0}, 14, 33, {27.14, 0.009274, -1.381e-5, 7.645e-9, 0}, 50, 1000},
     {28.8, 0.0005, 900, 19, 0, -259, -253, -253, 1500, 100},
     {0, 0, 70.8, -259, -240, -253, 2000, 2, 1000}},
    {9, "一氧化碳", "CO", "cas9", 28, {4.668, 155.5, -23.34, -273.15, 500}, {0, 0},
     {{60.0, 0, 0, 0}, 68, 132, {30.87, -0.01285, 2.789e-5, -1.272e-8, 0}, 50, 1000},
     {29.1, 0.001, 6000, 60, 0, -205, -141, -191, 1500, 100},
     {0, -4.0, 25.0, -205, -141, -191, 2000, 28, 1000}},
    {10, "二氧化碳", "CO2", "cas10", 44, {7.168, 809.9, -38.29, -273.15, 500}, {0, 0},
     {{85.0, 0, 0, 0}, 217, 304, {19.80, 0.07344, -5.602e-5, 1.715e-8, 0}, 50, 1000},
     {37.1, 0.012, 16000, 85, 0, -56, 31, -78, 1500, 100},
     {-0.05, -5.5, 900, -56, 31, -78, 2000, 44, 1000}},
    {11, "硫化氢", "H2S", "cas11", 34, {7.629, 1197, 2.593, -273.15, 500}, {0, 0},
     {{68.0, 0, 0, 0}, 188, 373, {31.94, 0.001436, 2.432e-5, -1.176e-8, 0}, 50, 1000},
     {34.2, 0.008, 18700, 68, 0, -85, 100, -60, 1500, 100},
     {0, -1.7, 812, -85, 100, -60, 2000, 34, 1000}},
    {12, "氮气", "N2", "cas12", 28, {14.9542, 588.72, -6.6, -219.15, -183.15}, {0, 0},
     {{29.09, 0, 0, 0}, -205, -196, {27.016, 0.005812, -2.89e-7, 0, 0}, 26.85, 1226.85},
     {29.343, 0.0001, 7923.7, -19.941, -0.1911, -205, -196, -195, 1500, 100},
     {-0.1186, -49.772, -4371.4, -210, -146.95, -195.795, 2000, 28, 1000}},
    {13, "甲烷", "CH4", "cas13", 16, {15.2243, 987.84, -7.16, -181.15, -152.15}, {0, 0},
     {{55.0, 0, 0, 0}, 91, 190, {19.25, 0.05213, 1.197e-5, -1.132e-8, 0}, 50, 1000},
     {35.7, 0.025, 8200, 55, 0, -182, -83, -161, 1500, 100},
     {0, -1.68, 151.5, -182, -83, -161, 2000, 16, 1000}},
    {14, "氨", "NH3", "cas14", 17, {6.699, 1012, -24.39, -78, 132.3}, {0, 0},
     {{-16.01, 1.201, -0.005468, 8.574e-6}, 203.15, 363.15, {28.73, 0.01798, 2.394e-5, -1.424e-8, 0}, 250, 1500},
     {17.76, -0.1254, 21450, 78.95, 0.0514, -70, 50, -70, 1500, 100},
     {-0.001361, -1.327, 639.1, -75, 50, -33.327, 2000, 17, 1000}},
    {15, "二甲醚", "CH3OCH3", "cas15", 46, {6.28, 966.7, -22.32, -60, 126.8}, {0, 0},
     {{102.0, 0, 0, 0}, 132, 400, {17.02, 0.1791, -5.234e-5, -1.918e-9, 0}, 50, 1000},
     {65, 0.06, 21500, 102, 0.1, -100, 100, -25, 1500, 100},
     {-0.005, -1.5, 700, -100, 100, -25, 2000, 46, 1000}},
    {16, "氧气", "O2", "cas16", 32, {6.28, 966.7, -22.32, -60, 126.8}, {0, 0},
     {{54.0, 0, 0, 0}, 55, 150, {28.11, -3.68e-6, 1.746e-5, -1.065e-8, 0}, 50, 1000},
     {29.3, 0.002, 6800, 54, 0, -218, -183, -183, 1500, 100},
     {0, -4.5, 317.5, -218, -130, -183, 2000, 32, 1000}},
    {17, "液化石油气", "C3H8", "cas17", 44, {15.2243, 987.84, -7.16, -181.15, -152.15}, {0, 0},
     {{98.0, 0, 0, 0}, 85, 360, {-4.224, 0.3063, -1.586e-4, 3.215e-8, 0}, 50, 1000},
     {73.6, 0.09, 19000, 98, 0.15, -100, 90, -42, 1500, 100},
     {0, -1.29, 525.8, -100, 90, -42, 2000, 44, 1000}},
    {18, "柴油", "C16H34", "cas18", 226, {7.074056, 1657.459, -46.13, 0, 160}, {11.56, 86.24},
     {{350.0, 0.5, 0, 0}, 291, 560, {-13.02, 1.529, -8.537e-4, 1.850e-7, 0}, 50, 1000},
     {370, 0.4, 81000, 500, 0.5, -10, 280, 0, 1500, 100},
     {0, -0.7, 787, -10, 280, 100, 2000, 226, 1000}},
    {19, "硫", "S", "cas19", 32, {0, 0, 0, 0, 0}, {0, 0}, kOrganicSolidCp, kZeroEnthalpy, kConstantSolidDensity},
    {20, "3-甲氧基丙酸", "C4H8O3", "cas20", 104, {0, 0, 0, 0, 0}, {0, 0}, kOrganicSolidCp, kZeroEnthalpy,
     kConstantSolidDensity},
    {21, "对苯二酚", "C6H6O2", "cas21", 110, kCopperVapourPressure, {0, 0}, kCopperCp, kCopperEnthalpy,
     {0, -0.8, 1300, 0, 500, 0, 1500, 110, 1000}},
    {22, "铜", "Cu", "7440-50-8", 63.546, kCopperVapourPressure, {0, 0}, kCopperCp, kCopperEnthalpy,
     {0, 0, 8960, 0, 1500, 0, 1500, 63.546, 1000}},
    {23, "氧化铜", "CuO", "1317-38-0", 79.545, kCopperVapourPressure, {0, 0}, kCopperCp, kCopperEnthalpy,
     {0, 0, 6315, 0, 1500, 0, 1500, 79.545, 1000}},
}};

MaterialFunctors MakeFunctors(const BuiltInMaterial& row)
{
    // Starting from the defaults leaves a functor in place for whatever the table has no data for,
    // such as activity.
    MaterialFunctors functors = MaterialFunctors::MakeDefault();

    auto cp = std::make_unique<CSimpleCPFunctor>();
    // Replaces the class default of 10, so a phase other than liquid or gas answers 0 until a
    // first liquid or gas result exists.
    cp->m_lastValue = 0.0;
    cp->m_liquid = row.cp.liquid;
    cp->m_liquidTmin = row.cp.liquidTmin;
    cp->m_liquidTmax = row.cp.liquidTmax;
    cp->m_gas = row.cp.gas;
    cp->m_gasTmin = row.cp.gasTmin;
    cp->m_gasTmax = row.cp.gasTmax;
    functors.heatCapacity = std::move(cp);

    auto enthalpy = std::make_unique<CEnthalpyRegressionFunctor>();
    enthalpy->m_gasA = row.enthalpy.gasA;
    enthalpy->m_gasB = row.enthalpy.gasB;
    enthalpy->m_gasC = row.enthalpy.gasC;
    enthalpy->m_liquidA = row.enthalpy.liquidA;
    enthalpy->m_liquidB = row.enthalpy.liquidB;
    enthalpy->m_liquidTmin = row.enthalpy.liquidTmin;
    enthalpy->m_liquidTmax = row.enthalpy.liquidTmax;
    enthalpy->m_gasTmin = row.enthalpy.gasTmin;
    enthalpy->m_gasTmax = row.enthalpy.gasTmax;
    enthalpy->m_solidValue = row.enthalpy.solid;
    functors.enthalpy = std::move(enthalpy);

    auto density = std::make_unique<CDensityRegressionFunctor>();
    density->m_a = row.density.a;
    density->m_b = row.density.b;
    density->m_c = row.density.c;
    density->m_liquidTmin = row.density.liquidTmin;
    density->m_liquidTmax = row.density.liquidTmax;
    density->m_gasTmin = row.density.gasTmin;
    density->m_gasTmax = row.density.gasTmax;
    density->m_molarMass = row.density.molarMass;
    density->m_solidDensity = row.density.solid;
    functors.density = std::move(density);

    // These two are not replaced but filled through the default objects, without a null check:
    // MakeDefault must supply both, and of a type whose SetCoefficients stores what it gets.
    functors.vapourPressure->SetCoefficients(row.vapourPressure);
    functors.phaseEquilibrium->SetCoefficients(row.phaseEquilibrium);
    return functors;
}

} // namespace

std::unique_ptr<CSimuMaterial> MakeBuiltInMaterial(UINT materialID)
{
    // Tested before the subtraction below: the ID is unsigned, so 0 - 1 would wrap to a huge
    // index. ID 23 reads the last row, index 22.
    if (materialID < 1 || materialID > kBuiltInMaterialCount) {
        return nullptr;
    }
    const BuiltInMaterial& row = kBuiltInMaterials[materialID - 1];
    // The row lists formula before cas, while the call passes cas first. Both are plain strings,
    // so the compiler would not notice an exchange.
    return std::make_unique<CSimuMaterial>(row.id, row.name, row.cas, row.formula, row.molecularWeight,
                                           MakeFunctors(row));
}

// Built anew on each call, so a caller may change its copy freely. The outer keys are solutes 1,
// 8, 9, 10 and 11, the inner ones solvents 1 and 3; other pairs have no entry at all, and a lookup
// must allow for that.
std::map<UINT, HenryCoefficientMap> MakeDefaultHenrySets()
{
    return {
        {10, {{1, {1e7, 236813, 914.77, -6.3642, 0, 100}}, {3, {4.229e7, 6.848e6, -106200, 1358, 0, 100}}}},
        {11, {{1, {2e6, 62233, 603.32, 1.875, 0, 100}}, {3, {2.729e7, 826700, 14420, -123.2, 0, 100}}}},
        {8, {{1, {6.689e8, 2.746e6, -42010, -149.4, 0, 100}}, {3, {5.87e9, 5.825e7, -104900, -6247, 0, 100}}}},
        {9, {{1, {2.657e8, 688500, -11900, -11.87, 0, 100}}, {3, {3.557e9, 9.291e7, 134000, -6698, 0, 100}}}},
        {1, {{3, {0, 0, 0, 0, 0, 100}}}},
    };
}

/*
 * Checks the bank of 23 built-in components: its data, its lookups, its stored records and its
 * editing. Expected values stand in tables that the first tests walk row by row, reading the bank
 * through its functors. The record tests write a bank with StoreBank, or compose one with
 * BankRecord, and load the bytes into a separate bank, so the fixture's bank only supplies
 * components. The last test installs a scripted dialog handler, which changes working copies and
 * then confirms or cancels; the bank takes the changes over only on confirmation.
 */
#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/CPFunctor.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/ThermoDialogService.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

class MaterialBankTest : public BuiltInBankTest {
protected:
    // Both ends are included. The pointers are dereferenced when a record is written, so each ID
    // in the range must exist in the fixture's bank.
    std::vector<CSimuMaterial*> Components(UINT first, UINT last) const
    {
        std::vector<CSimuMaterial*> components;
        for (UINT id = first; id <= last; ++id) {
            components.push_back(Material(id));
        }
        return components;
    }
};

namespace {

struct ComponentRow {
    UINT id;
    const char* name;
    const char* formula;
    const char* cas;
    double molecularWeight;
};

// IDs run from 1 to 23 without a gap. The loops over this table cannot notice a component that has
// no row, so a new built-in component needs a row here as well as a higher count in the tests.
const ComponentRow kComponents[] = {
    {1, "甲醇", "CH4O", "cas1", 32},
    {2, "丙烯酸", "C3H4O2", "cas2", 72},
    {3, "水", "H2O", "cas3", 18},
    {4, "丙烯酸甲酯", "C4H6O2", "cas4", 86},
    {5, "3-甲氧基丙酸甲酯", "C5H10O3", "cas5", 118},
    {6, "3-丙烯酰氧基丙酸甲酯", "C7H10O4", "cas6", 158},
    {7, "碳", "C", "cas7", 12},
    {8, "氢气", "H2", "cas8", 2},
    {9, "一氧化碳", "CO", "cas9", 28},
    {10, "二氧化碳", "CO2", "cas10", 44},
    {11, "硫化氢", "H2S", "cas11", 34},
    {12, "氮气", "N2", "cas12", 28},
    {13, "甲烷", "CH4", "cas13", 16},
    {14, "氨", "NH3", "cas14", 17},
    {15, "二甲醚", "CH3OCH3", "cas15", 46},
    {16, "氧气", "O2", "cas16", 32},
    {17, "液化石油气", "C3H8", "cas17", 44},
    {18, "柴油", "C16H34", "cas18", 226},
    {19, "硫", "S", "cas19", 32},
    {20, "3-甲氧基丙酸", "C4H8O3", "cas20", 104},
    {21, "对苯二酚", "C6H6O2", "cas21", 110},
    {22, "铜", "Cu", "7440-50-8", 63.546},
    {23, "氧化铜", "CuO", "1317-38-0", 79.545},
};

// ID, Antoine A, B, C, Tmin, Tmax, phase-equilibrium a, b
const double kVapourPressureRows[][8] = {
    {1, 7.23029, 1595.671, -32.245, 0, 160, 0.3, 11.26},
    {2, 6.93296, 1827.9, -43.15, 0, 160, 0, 0},
    {3, 7.074056, 1657.459, -46.13, 0, 370, 11.56, 86.24},
    {4, 6.5561, 1467.93, -30.849, 0, 160, 87.45, 2.46},
    {5, 7.0331, 1828.8, -43.18, 0, 160, 0, 0},
    {6, 7.125, 1830.3, -44.2, 0, 160, 0, 0},
    {7, 0, 0, 0, 0, 0, 0, 0},
    {8, 3.981, 36.31, -2.063, -273.15, 500, 0, 0},
    {9, 4.668, 155.5, -23.34, -273.15, 500, 0, 0},
    {10, 7.168, 809.9, -38.29, -273.15, 500, 0, 0},
    {11, 7.629, 1197, 2.593, -273.15, 500, 0, 0},
    {12, 14.9542, 588.72, -6.6, -219.15, -183.15, 0, 0},
    {13, 15.2243, 987.84, -7.16, -181.15, -152.15, 0, 0},
    {14, 6.699, 1012, -24.39, -78, 132.3, 0, 0},
    {15, 6.28, 966.7, -22.32, -60, 126.8, 0, 0},
    {16, 6.28, 966.7, -22.32, -60, 126.8, 0, 0},
    {17, 15.2243, 987.84, -7.16, -181.15, -152.15, 0, 0},
    {18, 7.074056, 1657.459, -46.13, 0, 160, 11.56, 86.24},
    {19, 0, 0, 0, 0, 0, 0, 0},
    {20, 0, 0, 0, 0, 0, 0, 0},
    {21, 9.179, 4549, 67.49, 0, 500, 0, 0},
    {22, 9.179, 4549, 67.49, 0, 500, 0, 0},
    {23, 9.179, 4549, 67.49, 0, 500, 0, 0},
};

// solute, solvent, A, B, C, D, Tmin, Tmax
const double kHenryRows[][8] = {
    {10, 1, 1e7, 236813, 914.77, -6.3642, 0, 100},
    {10, 3, 4.229e7, 6.848e6, -106200, 1358, 0, 100},
    {11, 1, 2e6, 62233, 603.32, 1.875, 0, 100},
    {11, 3, 2.729e7, 826700, 14420, -123.2, 0, 100},
    {8, 1, 6.689e8, 2.746e6, -42010, -149.4, 0, 100},
    {8, 3, 5.87e9, 5.825e7, -104900, -6247, 0, 100},
    {9, 1, 2.657e8, 688500, -11900, -11.87, 0, 100},
    {9, 3, 3.557e9, 9.291e7, 134000, -6698, 0, 100},
    {1, 3, 0, 0, 0, 0, 0, 100},
};

// Reaches the fields that only the concrete class has. The caller names Functor and Base is
// deduced; the cast also checks that the bank installed the expected class.
template <typename Functor, typename Base>
Functor& As(Base* functor)
{
    auto* concrete = dynamic_cast<Functor*>(functor);
    EXPECT_NE(concrete, nullptr);
    return *concrete;
}

std::vector<BYTE> StoreBank(CSimuMaterialBank& bank)
{
    return StoreBytes([&](CArchive& ar) { bank.Serialize(ar); });
}

// A bank record of the given version holding the given components.
std::vector<BYTE> BankRecord(std::int32_t version, std::int32_t nextID, std::vector<CSimuMaterial*> components)
{
    return StoreBytes([&](CArchive& ar) {
        // Only this header depends on the arguments: each component writes itself the same way
        // whatever the version. The next ID is written as given, so a test can make it disagree
        // with the components that follow.
        ar << version << nextID << static_cast<std::int32_t>(components.size());
        for (CSimuMaterial* component : components) {
            component->Serialize(ar);
        }
    });
}

} // namespace

TEST_F(MaterialBankTest, BuiltInComponentsMatchTheTable)
{
    ASSERT_EQ(Bank()->GetMaterialCount(), 23);
    // This is the highest ID in use, not the first free one: IssueNewMaterialID raises it and
    // returns the result, here 24.
    EXPECT_EQ(Bank()->GetNextID(), 23);
    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.id);
        CSimuMaterial* m = Material(row.id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetCaption(), row.name);
        EXPECT_EQ(m->GetFormula(), row.formula);
        EXPECT_EQ(m->GetCAS(), row.cas);
        EXPECT_EQ(m->GetMolecularWeight(), row.molecularWeight);
        EXPECT_EQ(m->GetStdBoilPoint(), 100.0);
        EXPECT_EQ(m->GetStdDewPoint(), 100.0);
        EXPECT_EQ(m->GetStdLatentHeat(), 100.0);
        Activityies activity;
        m->GetActivityFunctor()->GetCoefficients(activity);
        EXPECT_EQ(activity, (Activityies{{1, 0, 0, 0, 0, 0, 0}}));
        EXPECT_EQ(As<CActivtyRegressionFunctor>(m->GetActivityFunctor()).m_tmax, 100.0);
        // This holds only until a liquid or gas heat capacity is calculated, because that call
        // overwrites the value.
        EXPECT_EQ(As<CSimpleCPFunctor>(m->GetCPFunctor()).m_lastValue, 0.0);
    }
    for (const auto& row : kVapourPressureRows) {
        SCOPED_TRACE(row[0]);
        CSimuMaterial* m = Material(static_cast<UINT>(row[0]));
        EquilPFacs vapourPressure;
        m->GetEquilPFunctor()->GetCoefficients(vapourPressure);
        EXPECT_EQ(vapourPressure, (EquilPFacs{row[1], row[2], row[3], row[4], row[5]}));
        PhaseEquilFacs phaseEquilibrium;
        m->GetPhaseEquilibriumFunctor()->GetCoefficients(phaseEquilibrium);
        EXPECT_EQ(phaseEquilibrium, (PhaseEquilFacs{row[6], row[7]}));
    }
}

TEST_F(MaterialBankTest, TellingRowsOfHeatCapacityEnthalpyAndDensity)
{
    const auto& water = As<CSimpleCPFunctor>(Material(WATER)->GetCPFunctor());
    EXPECT_EQ(water.m_liquid, (std::array<double, 4>{92.053, -0.039953, -0.00021103, 5.3469e-7}));
    EXPECT_EQ(water.m_gas, (std::array<double, 5>{29.16, 0.001449, -2.022e-6, 0, 0}));
    // Heat capacity ranges are in kelvin, while the enthalpy and density ranges below are in
    // degrees Celsius, hence their negative bounds.
    EXPECT_EQ(water.m_liquidTmin, 273.0);
    EXPECT_EQ(water.m_liquidTmax, 615.0);

    const auto& nitrogen = As<CEnthalpyRegressionFunctor>(Material(NITROGEN)->GetEnthalpyFunctor());
    EXPECT_EQ(nitrogen.m_gasC, 7923.7);
    EXPECT_EQ(nitrogen.m_liquidB, -0.1911);
    EXPECT_EQ(nitrogen.m_liquidTmin, -205.0);
    EXPECT_EQ(nitrogen.m_gasTmin, -195.0);

    const auto& ammonia = As<CDensityRegressionFunctor>(Material(14)->GetDensityFunctor());
    EXPECT_EQ(ammonia.m_a, -0.001361);
    EXPECT_EQ(ammonia.m_gasTmin, -33.327);
    EXPECT_EQ(ammonia.m_molarMass, 17.0);

    const auto& copper = As<CDensityRegressionFunctor>(Material(22)->GetDensityFunctor());
    EXPECT_EQ(copper.m_c, 8960.0);
    EXPECT_EQ(copper.m_molarMass, 63.546);

    // Shared rows.
    for (UINT id : {6u, 7u, 19u, 20u}) {
        EXPECT_EQ(As<CSimpleCPFunctor>(Material(id)->GetCPFunctor()).m_liquid,
                  (std::array<double, 4>{-21.381, 1.4482, -0.00373, 3.76e-6}));
    }
    for (UINT id : {7u, 19u, 20u}) {
        const auto& density = As<CDensityRegressionFunctor>(Material(id)->GetDensityFunctor());
        EXPECT_EQ(density.m_c, 638.883);
        // The density functor has a molar mass of its own, separate from GetMolecularWeight:
        // component 19 answers 32 there and 12 here.
        EXPECT_EQ(density.m_molarMass, 12.0);
        EXPECT_EQ(Material(id)->GetEnthalpy(50, 101325, 1), 0.0);
        EXPECT_EQ(Material(id)->GetEnthalpy(50, 101325, 2), 100.0);
    }
    for (UINT id : {21u, 23u}) {
        EXPECT_EQ(As<CEnthalpyRegressionFunctor>(Material(id)->GetEnthalpyFunctor()).m_gasC, 68702.579);
        EXPECT_EQ(As<CSimpleCPFunctor>(Material(id)->GetCPFunctor()).m_gas[4], 1.009e-8);
    }
}

TEST_F(MaterialBankTest, BuiltInPropertiesArePhysicallySound)
{
    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.id);
        CSimuMaterial* m = Material(row.id);
        // A liquid's density law holds its edge's value past its range, so a
        // light gas held in a liquid far above that range never reads a
        // density of 0 or below.
        for (const double t : {-273.0, -200.0, -100.0, 0.0, 20.0, 200.0, 600.0, 2000.0})
            EXPECT_GT(m->GetDensity(t, 101325, 0), 0.0) << t;
        EXPECT_GT(m->GetDensity(20, 101325, 1), 0.0);
        // The heat capacity of the liquid and the gas is their enthalpy's
        // slope (0 where a placeholder's enthalpy does not vary).
        for (const int phase : {0, 1})
            for (const double t : {-50.0, 25.0, 150.0, 240.0}) {
                // A central difference over 0.001 degrees on each side. It is exact for a
                // quadratic law apart from rounding, which the tolerance covers. A gas enthalpy
                // turns flat at the edge of its range, so a test temperature lying on such an edge
                // would blend two slopes and fail. A falling enthalpy counts as a heat capacity of
                // 0.
                const double slope = (m->GetEnthalpy(t + 1e-3, 101325, phase) - m->GetEnthalpy(t - 1e-3, 101325, phase)) / 2e-3;
                EXPECT_NEAR(m->GetCp(t, phase), std::max(0.0, slope), 1e-5 * std::fabs(slope) + 1e-6) << phase << " at " << t;
            }
    }
    // Water: liquid near 989 kg/m3 at 20 degrees, Cp near 75, boils at 100 at 101325 Pa.
    EXPECT_NEAR(Material(WATER)->GetDensity(20, 101325, 0), 989.1, 0.1);
    // The liquid row of water at 298.15 K gives 92.053 - 11.912 - 18.759 + 14.171 = 75.55.
    EXPECT_NEAR(Material(WATER)->GetCp(25, 0), 75.5, 0.5);
    // The vapour pressure row gives about 101317, so the tolerance of 10 leaves little room for
    // rounding its coefficients.
    EXPECT_NEAR(Material(WATER)->GetEquilP(100), 101325, 10);
}

TEST_F(MaterialBankTest, DefaultHenrySetsFillTheirSolutes)
{
    for (const auto& row : kHenryRows) {
        HenryCoefficientMap solvents;
        Material(static_cast<UINT>(row[0]))->GetHenryFunctor()->GetCoefficients(solvents);
        const auto found = solvents.find(static_cast<UINT>(row[1]));
        // Stops the test here, since the next line reads through the iterator.
        ASSERT_NE(found, solvents.end());
        EXPECT_EQ(found->second, (HenryRegressionCoefs{row[2], row[3], row[4], row[5], row[6], row[7]}));
    }
    HenryCoefficientMap carbonDioxide;
    Material(CARBON_DIOXIDE)->GetHenryFunctor()->GetCoefficients(carbonDioxide);
    EXPECT_EQ(carbonDioxide.size(), 2u);
    HenryCoefficientMap nitrogen;
    Material(NITROGEN)->GetHenryFunctor()->GetCoefficients(nitrogen);
    EXPECT_TRUE(nitrogen.empty());
    EXPECT_EQ(Material(NITROGEN)->GetHenryCoefficient(20, 101325, WATER), 1e20);
    // At 0 degrees the terms in T vanish and only A is left.
    EXPECT_DOUBLE_EQ(Material(CARBON_DIOXIDE)->GetHenryCoefficient(0, 101325, WATER), 4.229e7);
}

TEST_F(MaterialBankTest, LookupByNameIsExact)
{
    EXPECT_EQ(Bank()->GetMaterialByName("氮气"), Material(NITROGEN));
    // Left(3) leaves just the beginning of the name, which must not match.
    EXPECT_EQ(Bank()->GetMaterialByName(CString("氮气").Left(3)), nullptr);
    EXPECT_EQ(Bank()->GetMaterialByID(24), nullptr);
    // The failed lookups must not have added empty entries to the bank.
    EXPECT_EQ(Bank()->GetMaterialCount(), 23);
}

TEST_F(MaterialBankTest, CurrentRecordRoundTripsByteForByte)
{
    const std::vector<BYTE> bytes = StoreBank(*Bank());
    CSimuMaterialBank loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetMaterialCount(), 23);
    EXPECT_EQ(loaded.GetNextID(), 23);
    // Equal counts would not reveal a lost coefficient; storing the loaded bank again compares
    // each stored field, as well as the order of the components.
    EXPECT_EQ(StoreBank(loaded), bytes);
}

TEST_F(MaterialBankTest, OlderRecordsGainTheComponentsIntroducedSince)
{
    struct Case {
        std::int32_t version;
        UINT lastStored;
        std::int32_t storedNextID;
        int expectedNextID;
    };
    // Each version lacks the components above lastStored: version 0 gains 19 to 23, version 3
    // gains 22 and 23, and version 4 gains none. The next ID becomes the larger of the stored one
    // and 23, so 18 rises to 23 while 30 stays, even though no component has an ID above 23.
    const Case cases[] = {
        {0, 18, 18, 23},
        {1, 19, 19, 23},
        {2, 20, 20, 23},
        {3, 21, 21, 23},
        {4, 23, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CSimuMaterialBank loaded;
        LoadBytes(BankRecord(c.version, c.storedNextID, Components(1, c.lastStored)),
                  [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetMaterialCount(), 23);
        EXPECT_EQ(loaded.GetNextID(), c.expectedNextID);
        EXPECT_EQ(loaded.GetMaterialByID(20)->GetMolecularWeight(), 104.0);
        HenryCoefficientMap solvents;
        loaded.GetMaterialByID(20)->GetHenryFunctor()->GetCoefficients(solvents);
        EXPECT_TRUE(solvents.empty());
    }
}

TEST_F(MaterialBankTest, AnOlderRecordKeepsNewerIdsInUse)
{
    // A version-0 bank with a user component 25 above all built-in IDs.
    CSimuMaterial userComponent;
    userComponent.SetID(25);
    userComponent.SetCaption("自定义");
    const std::vector<BYTE> bytes = BankRecord(0, 25, {Material(METHANOL), &userComponent});
    CSimuMaterialBank loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Adding the built-in components must not lower the next ID to 23. Otherwise the second ID
    // issued after that would be 25, which the user's component already holds.
    EXPECT_EQ(loaded.GetNextID(), 25);
    EXPECT_EQ(loaded.GetMaterialByID(25)->GetCaption(), "自定义");
    EXPECT_EQ(loaded.IssueNewMaterialID(), 26u);
    EXPECT_EQ(loaded.GetMaterialByID(19)->GetCaption(), "硫");
}

TEST_F(MaterialBankTest, IssuedIdsNeverOverwriteAComponent)
{
    CSimuMaterialBank loaded;
    // The record claims 2 as its next ID although components up to 23 follow. Taken as it stands,
    // the next issued ID would be 3, the ID of water; loading raises it to the highest ID present.
    LoadBytes(BankRecord(4, 2, Components(1, 23)), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetNextID(), 23);
    EXPECT_EQ(loaded.IssueNewMaterialID(), 24u);
}

TEST_F(MaterialBankTest, StoredComponentWithABuiltInIdIsReplaced)
{
    CSimuMaterial stored;
    // ID 19 is built in only from version 1 on, so a version 0 record can hold something else
    // under it. The built-in component wins, unlike ID 25 above, which no built-in component
    // claims.
    stored.SetID(19);
    stored.SetCaption("旧硫");
    const std::vector<BYTE> bytes = BankRecord(0, 19, {&stored});
    CSimuMaterialBank loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetMaterialByID(19)->GetCaption(), "硫");
}

TEST_F(MaterialBankTest, TruncatedRecordKeepsWhatWasRead)
{
    std::vector<BYTE> bytes = BankRecord(4, 23, {Material(1), Material(2)});
    // The cut falls inside the second component. The first is already in the bank when the
    // exception is thrown, and the half-read one is not added, which leaves a count of 1.
    bytes.resize(bytes.size() - 10);
    CSimuMaterialBank loaded;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetMaterialCount(), 1);
}

namespace {

// A bank editor that renames component 3, adds one component and answers
// as told.
class ScriptedBankEditor : public CThermoDialogHandler {
public:
    explicit ScriptedBankEditor(bool confirm) : m_confirm(confirm) {}

    void EditActivity(CActivtyRegressionFunctor&) override {}
    void EditHeatCapacity(CSimpleCPFunctor&) override {}
    void EditDensity(CDensityRegressionFunctor&) override {}
    void EditEnthalpy(CEnthalpyRegressionFunctor&) override {}
    // Reached through DoEquilPConfigure on the working copy of component 3, so the change belongs
    // to that copy until the bank merges it.
    void EditVapourPressure(CEquilPRegressionFunctor& functor) override { functor.m_facs.A = 8.0; }
    void EditHenry(CHenryRegressionFunctor&) override {}
    void EditPhaseEquilibrium(CSimplePhaseEquilibriumFunctor&) override {}

    // Changes go to the copies, with one exception: issuing an ID acts on the bank itself at once.
    // The return value decides whether the bank takes the copies over.
    bool EditMaterialBank(MaterialWorkingMap& copies, CSimuMaterialBank& bank) override
    {
        copies[3]->SetCaption("纯水");
        copies[3]->DoEquilPConfigure();
        copies[3]->SetBoilPoint(99.5);
        auto added = std::make_unique<CSimuMaterial>();
        added->SetID(bank.IssueNewMaterialID());
        added->SetCaption("新组分");
        // The key must equal the component's own ID. Reading it here is in order, because
        // std::move is only a cast and the pointer is handed over later, inside the assignment.
        copies[added->GetID()] = std::move(added);
        return m_confirm;
    }

private:
    bool m_confirm;
};

} // namespace

TEST_F(MaterialBankTest, EditorChangesApplyOnlyWhenConfirmed)
{
    ScriptedBankEditor cancel(false);
    SetThermoDialogHandler(&cancel);
    Bank()->DoConfigure();
    // The cancelled edit has used up ID 24 although its component was dropped. IDs are not given
    // back, so the confirmed edit below gets 25.
    EXPECT_EQ(Bank()->GetNextID(), 24);
    EXPECT_EQ(Bank()->GetMaterialCount(), 23);
    EXPECT_EQ(Material(WATER)->GetCaption(), "水");

    ScriptedBankEditor confirm(true);
    SetThermoDialogHandler(&confirm);
    // Taken before the edit, to show that confirming updates the existing object and that pointers
    // to it stay valid.
    CSimuMaterial* water = Material(WATER);
    m_engine->DoMaterialSetConfg();
    // The handler is a pointer to a local of this test, so it is cleared before that object goes
    // out of scope.
    SetThermoDialogHandler(nullptr);
    EXPECT_EQ(Bank()->GetNextID(), 25);
    EXPECT_EQ(Material(WATER), water);  // merged in place
    EXPECT_EQ(water->GetCaption(), "纯水");
    EXPECT_EQ(water->GetStdBoilPoint(), 99.5);
    EquilPFacs vapourPressure;
    water->GetEquilPFunctor()->GetCoefficients(vapourPressure);
    EXPECT_EQ(vapourPressure.A, 8.0);
    HenryCoefficientMap henry;
    Material(METHANOL)->GetHenryFunctor()->GetCoefficients(henry);
    EXPECT_EQ(henry.size(), 1u);  // the merge leaves solvent maps as they were
    ASSERT_NE(Material(25), nullptr);
    EXPECT_EQ(Material(25)->GetCaption(), "新组分");
}

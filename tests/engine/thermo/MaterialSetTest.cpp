/*
 * Checks how compositions and phase lists are normalised, ordered, classified and stored, and when
 * a container accepts what a stream brings. The archive tests write records field by field and
 * compare bytes or read them back, which fixes the layout: a 32-bit count, then the entries. A
 * composition entry is a material ID and a value, a list entry the ID alone. The expected bytes
 * spell out the bank's IDs, 3 for WATER and 12 for NITROGEN.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuLiquidGasContainer.h"
#include "engine/thermo/SimuLiquidHoldup.h"
#include "engine/thermo/SimuMaterialHolder.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <cstdint>
#include <memory>

using MaterialSetTest = BuiltInBankTest;

TEST_F(MaterialSetTest, NormalisationRulesDifferInTheirTolerance)
{
    // The sum is 5e-6 short of 1: NormalizeMaterialSet accepts that and leaves the value
    // untouched, while NormalizeMaterialFractions still rescales it to 1.
    MaterialSet almostOne{{Material(WATER), 0.999995}};
    NormalizeMaterialSet(&almostOne);
    EXPECT_EQ(almostOne[Material(WATER)], 0.999995);
    NormalizeMaterialFractions(&almostOne);
    EXPECT_DOUBLE_EQ(almostOne[Material(WATER)], 1.0);

    // A zero sum gives nothing to scale by; both functions must leave the zeros as they are
    // instead of dividing them into NaN.
    MaterialSet zeros{{Material(WATER), 0.0}, {Material(METHANOL), 0.0}};
    NormalizeMaterialSet(&zeros);
    NormalizeMaterialFractions(&zeros);
    EXPECT_EQ(zeros[Material(WATER)], 0.0);

    MaterialSet amounts{{Material(WATER), 3.0}, {Material(METHANOL), 1.0}};
    NormalizeMaterialSet(&amounts);
    EXPECT_DOUBLE_EQ(amounts[Material(WATER)], 0.75);
}

TEST_F(MaterialSetTest, EntriesAreOrderedByMaterialIdNotAddress)
{
    MaterialSet set{{Material(NITROGEN), 1}, {Material(METHANOL), 2}, {Material(WATER), 3}};
    std::vector<DWORD> ids;
    for (const auto& entry : set) {
        ids.push_back(entry.first->GetID());
    }
    EXPECT_EQ(ids, (std::vector<DWORD>{METHANOL, WATER, NITROGEN}));
}

TEST(MaterialPhaseStateTest, PhaseStateOfAPhaseList)
{
    // The entries carry a null composition, so the state has to come without looking into one. The
    // length of the list counts too: {1, 1} gives the gas-solid state, three liquids the
    // three-phase state, and four entries give liquid, as an empty list does.
    auto state = [](std::vector<int> phases) {
        MixPMaterialSet list;
        for (int phase : phases) {
            list.push_back({phase, nullptr, 0.5});
        }
        return GetMixPMaterialPhaseState(&list);
    };
    EXPECT_EQ(state({}), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(state({2}), MATERIAL_PHASE_SOLID);
    EXPECT_EQ(state({1, 0}), MATERIAL_PHASE_LIQUID_GAS);
    EXPECT_EQ(state({2, 1}), MATERIAL_PHASE_GAS_SOLID);
    EXPECT_EQ(state({0, 2}), MATERIAL_PHASE_LIQUID_SOLID);
    EXPECT_EQ(state({1, 1}), MATERIAL_PHASE_GAS_SOLID);
    EXPECT_EQ(state({0, 0, 0}), MATERIAL_PHASE_LIQUID_GAS_SOLID);
    EXPECT_EQ(state({0, 1, 2, 0}), MATERIAL_PHASE_LIQUID);
}

TEST_F(MaterialSetTest, CompositionRecordSkipsIdsTheBankLacks)
{
    // The bank has no ID 99, yet its 0.5 must still be consumed, or the 7 behind the record would
    // be misread.
    const std::vector<BYTE> bytes = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{3} << DWORD{3} << 0.25 << DWORD{99} << 0.5 << DWORD{12} << 0.25;
        ar << std::int32_t{7};  // whatever follows stays in step
    });
    MaterialSet set{{Material(WATER), 0.9}, {Material(METHANOL), 0.1}};
    std::int32_t next = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
        ReadMaterialSet(ar, &set);
        ar >> next;
    });
    EXPECT_EQ(next, 7);
    // Reading merges into the set: water goes from 0.9 to 0.25, methanol, absent from the record,
    // keeps its 0.1, and the resulting sum of 0.6 is not normalised.
    EXPECT_EQ(set, (MaterialSet{{Material(METHANOL), 0.1}, {Material(WATER), 0.25}, {Material(NITROGEN), 0.25}}));
    EXPECT_EQ(Bank()->GetMaterialCount(), 23);
    EXPECT_EQ(Bank()->GetMaterialByID(99), nullptr);

    const MaterialSet written{{Material(NITROGEN), 0.5}, {Material(WATER), 0.5}};
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { WriteMaterialSet(written, ar); }),
              StoreBytes([](CArchive& ar) { ar << std::int32_t{2} << DWORD{3} << 0.5 << DWORD{12} << 0.5; }));
}

TEST_F(MaterialSetTest, MaterialListRecordKeepsListOrderAndAppends)
{
    MaterialList list{Material(NITROGEN), Material(WATER)};
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { WriteMaterialList(ar, &list); });
    EXPECT_EQ(bytes, StoreBytes([](CArchive& ar) { ar << std::int32_t{2} << DWORD{12} << DWORD{3}; }));

    MaterialList loaded{Material(METHANOL)};
    LoadBytes(bytes, [&](CArchive& ar) { ReadMaterialList(&loaded, ar); });
    EXPECT_EQ(loaded, (MaterialList{Material(METHANOL), Material(NITROGEN), Material(WATER)}));

    const std::vector<BYTE> withUnknown =
        StoreBytes([](CArchive& ar) { ar << std::int32_t{2} << DWORD{77} << DWORD{3}; });
    MaterialList partial;
    LoadBytes(withUnknown, [&](CArchive& ar) { ReadMaterialList(&partial, ar); });
    EXPECT_EQ(partial, (MaterialList{Material(WATER)}));
}

TEST_F(MaterialSetTest, ReadingACountBeyondTheFileRaises)
{
    // The count promises 500 entries but the bytes end after one, so the next read must raise
    // instead of leaving a short set that looks complete.
    const std::vector<BYTE> bytes = StoreBytes([](CArchive& ar) { ar << std::int32_t{500} << DWORD{3} << 1.0; });
    MaterialSet set;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { ReadMaterialSet(ar, &set); }), CArchiveException);
}

TEST_F(MaterialSetTest, SinglePhaseHolderStoresAndNormalises)
{
    CSimuMaterialHolder holder;
    // The returned pointer refers to the stored value itself: it shows 3 / (3 + 1) = 0.75 after
    // normalising, and setting the same material again gives back the same address.
    double* water = holder.SetMaterialFraction(Material(WATER), 3.0);
    holder.SetMaterialFraction(Material(METHANOL), 1.0);
    holder.NormalizeMaterialSet();
    EXPECT_DOUBLE_EQ(*water, 0.75);
    EXPECT_EQ(holder.SetMaterialFraction(Material(WATER), 0.5), water);

    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { holder.SaveMaterialSet(ar); });
    CSimuMaterialHolder loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.LoadMaterialSet(ar); });
    EXPECT_EQ(*loaded.GetComposition(), *holder.GetComposition());
}

TEST_F(MaterialSetTest, LiquidHoldupIsReadBackByItsClassName)
{
    CSimuLiquidHoldup holdup;
    holdup.SetID(41);
    holdup.SetMaterialFraction(Material(WATER), 1.0);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&holdup); });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { holdup.Serialize(ar); }),
              StoreBytes([&](CArchive& ar) {
                  holdup.CBaseSimuObject::Serialize(ar);
                  ar << std::int32_t{0} << 0.0 << 0.0 << std::int32_t{1} << DWORD{3} << 1.0 << std::int32_t{0};
              }));
    CObject* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(nullptr); });
    // The caller owns what ReadObject creates; taking it over before the assertion frees it even
    // when the cast fails and the test returns early.
    std::unique_ptr<CObject> owner(loaded);
    auto* read = dynamic_cast<CSimuLiquidHoldup*>(loaded);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetID(), 41u);
    EXPECT_EQ(*read->GetComposition(), *holdup.GetComposition());
}

TEST_F(MaterialSetTest, LiquidGasContainerTakesGasAnywhereAndLiquidBelowItsMark)
{
    CSimuLiquidGasContainer container(50);
    container.SetValues({1.0, 35.0, 3.0, 2.0});
    CSimuStream stream(52);  // outlives the point linked to it
    CSimuConnPoint point(51);
    // With no stream linked there is no phase to judge, so storage is refused, while the
    // temperature is still answered.
    EXPECT_FALSE(container.hasStorageSpace(&point));
    EXPECT_EQ(container.Temperature(&point), 35.0);

    point.SetLinkStream(&stream);
    struct Case {
        int phase;
        double z;
        bool storage;
    };
    // Phase 1 is accepted even at 5.0. Phases 0 and 3 must lie below the mark at 2 by a small
    // margin, so 1.99999 passes and 1.999995 does not. Phases 2 and 6 are refused even at 0.
    for (const Case& c : {Case{1, 5.0, true}, Case{0, 1.0, true}, Case{3, 1.99999, true}, Case{0, 1.999995, false},
                          Case{2, 0.0, false}, Case{6, 0.0, false}}) {
        stream.SetPhaseState(c.phase);
        point.SetXYZPosition(0, 0, c.z);
        EXPECT_EQ(container.hasStorageSpace(&point), c.storage) << c.phase << " " << c.z;
    }
}

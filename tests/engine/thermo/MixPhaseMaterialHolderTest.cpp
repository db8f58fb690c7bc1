/*
 * Checks how a holder of phase compositions keeps its list of phases, their fractions and their
 * components through setting, updating, mixing, saving and loading. The tests fill a holder, run
 * an operation and compare the list, the compositions and often the addresses of single component
 * values. Those addresses matter because properties read and write a component through them, so an
 * update must leave them valid. Phases appear as the numbers 0 for liquid, 1 for gas and 2 for
 * solid. Setting a phase with a fraction of 1 empties the phases set before it, while updating
 * keeps the composition entries already there.
 */
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "tests/engine/thermo/HolderContents.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <cstdint>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts from an empty holder and no
// address outlives the test that took it.
class MixPhaseHolderTest : public BuiltInBankTest {
protected:
    // Returns the phase numbers in list order, so comparing with a literal vector checks the order
    // of the phases as well as which ones are listed.
    std::vector<int> Phases() const
    {
        std::vector<int> phases;
        for (const PhaseMaterialSet& entry : *m_holder.GetPhaseList()) {
            phases.push_back(entry.phase);
        }
        return phases;
    }

    CSimuMixPhaseMaterialHolder m_holder;
};

} // namespace

TEST_F(MixPhaseHolderTest, PhaseFractionsAppendAndNeverRemove)
{
    m_holder.SetPhaseFraction(MATERIAL_PHASE_GAS, 0.4);
    // Neither zero nor a negative fraction removes the gas or changes its 0.4.
    m_holder.SetPhaseFraction(MATERIAL_PHASE_GAS, 0.0);
    m_holder.SetPhaseFraction(MATERIAL_PHASE_GAS, -1.0);
    // The combined state gets no entry of its own and is not split over its two phases: gas stays
    // at 0.4 and liquid still reads 0.0.
    m_holder.SetPhaseFraction(MATERIAL_PHASE_LIQUID_GAS, 0.5);
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_GAS), 0.4);
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.0);
    ASSERT_EQ(Phases(), std::vector<int>{1});
    // The listed entry points at the holder's own gas composition, so components written later
    // show through the list.
    EXPECT_EQ(m_holder.GetPhaseList()->front().composition, m_holder.GetPhaseComposition(MATERIAL_PHASE_GAS));
}

TEST_F(MixPhaseHolderTest, SetPhaseMaterialFractionReturnsTheBoundAddress)
{
    double* water = m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.7);
    EXPECT_EQ(*water, 0.7);
    // No fraction was set for the liquid: writing a component lists its phase with a fraction of
    // 1, whatever the component's own 0.7.
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
    EXPECT_EQ(m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.2), water);
    EXPECT_EQ(*water, 0.2);
}

TEST_F(MixPhaseHolderTest, SetPhaseMaterialSetWithEmptySource)
{
    const MaterialSet empty;
    const MaterialSet water = Set({{WATER, 1.0}});
    m_holder.SetPhaseMaterialSet(&water, 0.5, MATERIAL_PHASE_GAS);
    // An empty source with a partial fraction leaves the holder as it was: the liquid is not
    // listed and the gas stays.
    m_holder.SetPhaseMaterialSet(&empty, 0.5, MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(Phases(), std::vector<int>{1});
    // With a fraction of 1 the clearing happens even though the source is empty: the gas leaves
    // the list and loses its components, and the liquid adds nothing in their place.
    m_holder.SetPhaseMaterialSet(&empty, 1.0, MATERIAL_PHASE_LIQUID);
    EXPECT_TRUE(m_holder.GetPhaseList()->empty());
    EXPECT_TRUE(m_holder.GetPhaseComposition(MATERIAL_PHASE_GAS)->empty());
}

TEST_F(MixPhaseHolderTest, SetMixPMaterialSetLetsAFullFractionClearEarlierPhases)
{
    MaterialSet liquid = Set({{WATER, 1.0}});
    MaterialSet gas = Set({{NITROGEN, 1.0}});
    const MixPMaterialSet source{{0, &liquid, 0.3}, {1, &gas, 1.0}};
    // Entries are applied in source order. The liquid goes in with 0.3, then the gas with 1.0
    // empties it again, so one phase remains although the source lists two.
    m_holder.SetMixPMaterialSet(&source);
    EXPECT_EQ(Phases(), std::vector<int>{1});
    EXPECT_TRUE(m_holder.GetPhaseComposition(MATERIAL_PHASE_LIQUID)->empty());
    EXPECT_EQ(*m_holder.GetPhaseComposition(MATERIAL_PHASE_GAS), gas);

    // Copying a holder's own list onto itself follows the same rule.
    const MixPMaterialSet own{{1, m_holder.GetPhaseComposition(MATERIAL_PHASE_GAS), 0.5}};
    // The source points at the very composition being written. Emptying the target before reading
    // the source would lose the nitrogen; only the fraction may change, from 1.0 to 0.5.
    m_holder.SetMixPMaterialSet(&own);
    EXPECT_EQ(*m_holder.GetPhaseComposition(MATERIAL_PHASE_GAS), gas);
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_GAS), 0.5);
}

TEST_F(MixPhaseHolderTest, UpdatingKeepsEveryEntryAndItsAddress)
{
    double* water = m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.5);
    double* methanol = m_holder.SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_LIQUID, 0.5);
    double* nitrogen = m_holder.SetPhaseMaterialFraction(Material(NITROGEN), MATERIAL_PHASE_GAS, 1.0);

    MaterialSet liquid = Set({{WATER, 0.8}, {ACRYLIC_ACID, 0.2}});
    const MixPMaterialSet source{{0, &liquid, 1.0}};
    // Water is overwritten with 0.8 and acrylic acid is added. Methanol, which the source lacks,
    // drops to 0 instead of being erased, because a pointer to it is still held. The gas leaves
    // the list, so its fraction reads 0.
    m_holder.UpdateMixPMaterialSet(&source);
    EXPECT_EQ(*water, 0.8);
    EXPECT_EQ(*methanol, 0.0);
    EXPECT_EQ(*nitrogen, 1.0);  // the gas composition keeps its values
    EXPECT_EQ(Phases(), std::vector<int>{0});
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_GAS), 0.0);

    const MaterialSet more = Set({{METHANOL, 1.0}});
    // Blending, zeroing and then normalising an all-zero liquid may change values but must not
    // erase entries. The setter calls below show this by returning the addresses taken at the
    // start.
    m_holder.MixInPhaseMaterialSet(&more, MATERIAL_PHASE_LIQUID, 1.0);
    m_holder.ZeroPhaseMaterialSet(MATERIAL_PHASE_LIQUID);
    m_holder.NormalizeMixPMaterialSet();
    EXPECT_EQ(m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.1), water);
    EXPECT_EQ(m_holder.SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_LIQUID, 0.1), methanol);
}

TEST_F(MixPhaseHolderTest, MixInBlendsByThePhaseFraction)
{
    const MaterialSet a = Set({{WATER, 1.0}});
    const MaterialSet b = Set({{METHANOL, 1.0}});
    m_holder.SetPhaseMaterialSet(&a, 1.0, MATERIAL_PHASE_LIQUID);

    // A flow of weight 0 changes neither the composition nor the fraction; methanol does not even
    // appear as a zero entry.
    m_holder.MixInPhaseMaterialSet(&b, MATERIAL_PHASE_LIQUID, 0.0);
    EXPECT_EQ(*m_holder.GetPhaseComposition(MATERIAL_PHASE_LIQUID), a);
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);

    // The liquid held weighs 1 and the flow weighs 1, so each component gets 1 / 2 = 0.5. The
    // fraction is scaled back too: 2 / 2 = 1, not 2.
    m_holder.MixInPhaseMaterialSet(&b, MATERIAL_PHASE_LIQUID, 1.0);
    EXPECT_EQ(*m_holder.GetPhaseComposition(MATERIAL_PHASE_LIQUID), Set({{METHANOL, 0.5}, {WATER, 0.5}}));
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
    EXPECT_EQ(m_holder.GetMixPhaseState(), MATERIAL_PHASE_LIQUID);
}

TEST_F(MixPhaseHolderTest, MixInListAndAddMixedPhaseFlow)
{
    MaterialSet a = Set({{WATER, 1.0}});
    MaterialSet b = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    // The null entry is skipped together with its weight of 5, so the total is 3: water (1 * 1 + 2
    // * 0.5) / 3 = 2/3, methanol 2 * 0.5 / 3 = 1/3. Only the composition is written; the liquid is
    // not listed.
    m_holder.MixInMaterialSetList({{&a, 1.0}, {nullptr, 5.0}, {&b, 2.0}}, MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(*m_holder.GetPhaseComposition(MATERIAL_PHASE_LIQUID), Set({{METHANOL, 1.0 / 3}, {WATER, 2.0 / 3}}));
    EXPECT_TRUE(m_holder.GetPhaseList()->empty());

    CSimuMixPhaseMaterialHolder tee;
    MaterialSet gas = Set({{NITROGEN, 1.0}});
    const MixPMaterialSet flow{{0, &a, 0.75}, {1, &gas, 0.25}};
    // Into an empty holder the amount of 4 cancels out: the phases bring 3 and 1, which become
    // 0.75 and 0.25. The holder then counts as a mixture of weight 1, which the next flow is
    // measured against.
    tee.AddMixPMaterialSet(&flow, 4.0);
    EXPECT_DOUBLE_EQ(tee.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.75);
    EXPECT_DOUBLE_EQ(tee.GetPhaseFraction(MATERIAL_PHASE_GAS), 0.25);
    EXPECT_EQ(*tee.GetPhaseComposition(MATERIAL_PHASE_LIQUID), a);
    EXPECT_EQ(tee.GetMixPhaseState(), MATERIAL_PHASE_LIQUID_GAS);

    // A second flow, as large as what was added so far: each phase weighs
    // its components by the share of it each flow brought.
    MaterialSet methanol = Set({{METHANOL, 1.0}});
    MaterialSet oxygen = Set({{OXYGEN, 1.0}});
    const MixPMaterialSet second{{0, &methanol, 0.5}, {1, &oxygen, 0.5}};
    // Liquid: (0.75 + 0.5) / 2 = 0.625, of which water is 0.75 / 1.25 = 0.6. Gas: (0.25 + 0.5) / 2
    // = 0.375, of which oxygen is 0.5 / 0.75 = 2/3.
    tee.AddMixPMaterialSet(&second, 1.0);
    EXPECT_DOUBLE_EQ(tee.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.625);
    EXPECT_DOUBLE_EQ((*tee.GetPhaseComposition(MATERIAL_PHASE_LIQUID))[Material(WATER)], 0.6);
    EXPECT_DOUBLE_EQ((*tee.GetPhaseComposition(MATERIAL_PHASE_GAS))[Material(OXYGEN)], 2.0 / 3);

    // A single-phase flow joins its phase the same way: the gas held so far
    // (0.375 of the mixture: 0.125 nitrogen, 0.25 oxygen) keeps its weight,
    // the components the flow lacks included.
    const MaterialSet moreOxygen = Set({{OXYGEN, 1.0}});
    // The gas grows to 0.375 + 0.625 = 1, so nitrogen is 0.125 / 1. The whole mixture grows to
    // 1.625, which gives the gas a fraction of 1 / 1.625.
    tee.MixInPhaseMaterialSet(&moreOxygen, MATERIAL_PHASE_GAS, 0.625);
    EXPECT_DOUBLE_EQ((*tee.GetPhaseComposition(MATERIAL_PHASE_GAS))[Material(NITROGEN)], 0.125);
    EXPECT_DOUBLE_EQ(tee.GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0 / 1.625);
}

// A flow of gas carrying a trace of dust, its phases' shares summing to 1
// or above it by less than the normalisation's tolerance (as a gasifier's
// syngas): mixed in alone, each phase's composition is what the flow
// brought of it, so what the mixture passes on holds every component the
// flow brought, the dust and the gas beside it.
TEST_F(MixPhaseHolderTest, AMixedFlowKeepsEveryComponentWhateverItsPhasesShares)
{
    MaterialSet gas = Set({{NITROGEN, 0.9}, {CARBON_DIOXIDE, 0.1}});
    MaterialSet dust = Set({{CARBON, 1.0}});
    // Each pair is the gas share and the dust share. The first three keep the gas at a full 1.0,
    // so their sums pass 1 by up to 6.7e-6; the last three add up to 1.
    const std::pair<double, double> shares[] = {{1.0, 1e-9},          {1.0, 1e-6},          {1.0, 6.7e-6},
                                                {1.0 - 1e-6, 1e-6},   {1.0 - 6.7e-6, 6.7e-6}, {0.999, 1e-3}};
    for (const auto& [gasShare, trace] : shares) {
        const MixPMaterialSet flow{{MATERIAL_PHASE_GAS, &gas, gasShare}, {MATERIAL_PHASE_SOLID, &dust, trace}};
        CSimuMixPhaseMaterialHolder tee;
        tee.AddMixPMaterialSet(&flow, 1.0);
        MaterialSet brought;
        MaterialSet passed;
        TallyMoles(brought, flow, 1.0);
        TallyMoles(passed, *tee.GetPhaseList(), 1.0);
        // Indexing a component that got lost yields 0, which fails against its moles. The
        // tolerance scales with the moles, so a tiny trace of dust is held to the same relative
        // accuracy as the gas.
        for (const auto& [material, moles] : brought)
            EXPECT_NEAR(passed[material], moles, 1e-12 * moles)
                << material->GetID() << " with a trace of " << trace << " beside gas of " << gasShare;
    }
}

TEST_F(MixPhaseHolderTest, NitrogenFillsTheGasPhaseOnly)
{
    const MaterialSet water = Set({{WATER, 1.0}});
    m_holder.SetPhaseMaterialSet(&water, 0.6, MATERIAL_PHASE_LIQUID);
    m_holder.SetPhaseMaterialFraction(Material(CARBON_DIOXIDE), MATERIAL_PHASE_GAS, 1.0);
    // The component call above listed the gas with a fraction of 1, so its share is set after it.
    m_holder.SetPhaseFraction(MATERIAL_PHASE_GAS, 0.4);
    // The carbon dioxide is replaced, not diluted, and the gas fraction becomes 1. The liquid
    // keeps its 0.6, so the fractions add up to 1.6 here: filling does not normalise the list.
    double* nitrogen = m_holder.FillGasPhaseWithNitrogen();
    ASSERT_NE(nitrogen, nullptr);
    EXPECT_EQ(*m_holder.GetPhaseComposition(MATERIAL_PHASE_GAS), Set({{NITROGEN, 1.0}}));
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0);
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.6);
}

TEST_F(MixPhaseHolderTest, MixedPhaseRecordRoundTripsByteForByte)
{
    m_holder.SetPhaseMaterialFraction(Material(NITROGEN), MATERIAL_PHASE_GAS, 0.25);
    m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_GAS, 0.75);
    m_holder.SetPhaseFraction(MATERIAL_PHASE_GAS, 0.1);
    m_holder.SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_LIQUID, 1.0);
    m_holder.SetPhaseFraction(MATERIAL_PHASE_LIQUID, 0.9);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_holder.SaveMixPMaterialSet(ar); });
    EXPECT_EQ(bytes, StoreBytes([](CArchive& ar) {
                  // The record is a count of phases, then for each phase its number, fraction and
                  // count of components, then an identifier and a fraction per component. Phases
                  // keep list order, gas first here, but water (3) precedes nitrogen (12) although
                  // nitrogen was set first.
                  ar << std::int32_t{2};
                  ar << std::int32_t{1} << 0.1 << std::int32_t{2} << DWORD{3} << 0.75 << DWORD{12} << 0.25;
                  ar << std::int32_t{0} << 0.9 << std::int32_t{1} << DWORD{1} << 1.0;
              }));

    CSimuMixPhaseMaterialHolder loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.LoadMixPMaterialSet(ar); });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.SaveMixPMaterialSet(ar); }), bytes);
}

TEST_F(MixPhaseHolderTest, LoadingAListedPhaseMergesIntoIt)
{
    double* water = m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 1.0);
    const std::vector<BYTE> bytes = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{2};
        ar << std::int32_t{0} << 0.7 << std::int32_t{2} << DWORD{1} << 0.4 << DWORD{3} << 0.6;
        ar << std::int32_t{5} << 0.3;  // no phase set of its own: no record follows
    });
    // The listed liquid takes the stored fraction 0.7, and its water is overwritten at the address
    // already handed out while methanol joins it. Phase 5 is appended with a null composition, so
    // readers of the list must allow for null.
    LoadBytes(bytes, [&](CArchive& ar) { m_holder.LoadMixPMaterialSet(ar); });
    EXPECT_EQ(Phases(), (std::vector<int>{0, 5}));
    EXPECT_EQ(m_holder.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.7);
    EXPECT_EQ(*water, 0.6);
    EXPECT_EQ(m_holder.GetPhaseList()->back().composition, nullptr);
}

TEST_F(MixPhaseHolderTest, AStoredPhaseOfNoKindIsDamage)
{
    // The values lie on both sides of the accepted range: 5 loads in the test above, while -1 and
    // 7 are refused.
    for (const std::int32_t phase : {-1, 7, 319}) {
        SCOPED_TRACE(phase);
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << std::int32_t{1} << phase << 1.0; });
        CSimuMixPhaseMaterialHolder loaded;
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.LoadMixPMaterialSet(ar); }), CArchiveException);
    }
}

TEST_F(MixPhaseHolderTest, RegisteredPropertiesFollowThePhaseList)
{
    double* water = m_holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.4);
    m_holder.SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_LIQUID, 0.6);
    m_holder.SetPhaseMaterialFraction(Material(NITROGEN), MATERIAL_PHASE_GAS, 1.0);
    CSimuPropertyListComposition property(m_engine->GetnerateNewPropertyID(), 1, "组成", m_holder.GetPhaseList());
    // Registering builds one child per listed phase and below it one percent property per
    // component, bound to the component's address.
    m_holder.DoRegisterMixPCompostion(&property);

    CSimuPropertyComposition* liquid = property.GetChildProperty(MATERIAL_PHASE_LIQUID);
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(liquid->GetName(), "液相");
    CSimuPropertyPercent* waterPercent = liquid->GetMaterialProperty(WATER);
    ASSERT_NE(waterPercent, nullptr);
    EXPECT_EQ(waterPercent->GetName(), "水");
    EXPECT_DOUBLE_EQ(waterPercent->GetData(), 40.0);
    EXPECT_EQ(m_engine->GetPropertyByID(waterPercent->GetID()), waterPercent);
    ASSERT_NE(property.GetChildProperty(MATERIAL_PHASE_GAS), nullptr);

    // Updating keeps the bound entries; the gas phase leaves the list.
    MaterialSet next = Set({{WATER, 0.9}, {METHANOL, 0.1}});
    const MixPMaterialSet source{{0, &next, 1.0}};
    // The percent property shows 90 without registering again, because it reads the same double
    // that the update rewrote. Writing 25 % goes the other way and stores 0.25.
    m_holder.UpdateMixPMaterialSet(&source);
    EXPECT_DOUBLE_EQ(waterPercent->GetData(), 90.0);
    waterPercent->SetData(25.0);
    EXPECT_DOUBLE_EQ(*water, 0.25);
    // Registering again drops the child of the unlisted gas but reuses the liquid's objects, so
    // pointers to them stay good.
    m_holder.DoRegisterMixPCompostion(&property);
    EXPECT_EQ(property.GetChildProperty(MATERIAL_PHASE_GAS), nullptr);
    EXPECT_EQ(property.GetChildProperty(MATERIAL_PHASE_LIQUID), liquid);
    EXPECT_EQ(liquid->GetMaterialProperty(WATER), waterPercent);
}

namespace {

} // namespace

TEST_F(MixPhaseHolderTest, UpdatingInPlaceGivesWhatUpdatingPhaseByPhaseGives)
{
    struct Case {
        const char* what;
        MixPMaterialSet source;
        // The expected return value: true when the source fits the existing layout and only values
        // had to be written.
        bool inPlace;
    };
    MaterialSet water = Set({{WATER, 1.0}});
    MaterialSet lessWater = Set({{WATER, 0.7}});
    MaterialSet mixture = Set({{WATER, 0.5}, {METHANOL, 0.5}});
    MaterialSet otherMixture = Set({{WATER, 0.2}, {METHANOL, 0.8}});
    MaterialSet gas = Set({{NITROGEN, 1.0}});
    // The cases run in sequence on one holder, so each expectation depends on the list the case
    // before left behind. Swapping the phases counts as a new layout because order matters, and
    // the lone gas fits in place only because the cases before it left just the gas listed.
    const std::vector<Case> cases = {
        {"first contents", {{0, &water, 1.0}}, false},
        {"same layout, new values", {{0, &lessWater, 0.6}}, true},
        {"a material and a phase more", {{0, &mixture, 0.3}, {1, &gas, 0.7}}, false},
        {"same layout again", {{0, &otherMixture, 0.4}, {1, &gas, 0.6}}, true},
        {"phases swapped", {{1, &gas, 0.6}, {0, &otherMixture, 0.4}}, false},
        {"a phase without a share", {{1, &gas, 0.6}, {0, &otherMixture, 0.0}}, false},
        {"a mixed-phase entry", {{1, &gas, 0.6}, {3, nullptr, 0.4}}, false},
        {"a phase listed twice", {{1, &gas, 0.6}, {1, &gas, 0.4}}, false},
        {"the one phase left, whole", {{1, &gas, 1.0}}, true},
        {"no composition", {{1, nullptr, 1.0}}, false},
    };
    CSimuMixPhaseMaterialHolder reference;
    for (const Case& c : cases) {
        // Reads through the first listed phase, so every case but the last must leave either an
        // empty list or a first phase with at least one component.
        const double* firstValue = m_holder.GetPhaseList()->empty()
                                       ? nullptr
                                       : &m_holder.GetPhaseList()->front().composition->begin()->second;
        const bool inPlace = m_holder.UpdateMixPMaterialSet(&c.source);
        // Only the list is cleared. The compositions keep the entries gathered in earlier cases,
        // as those of the tested holder do, so both can be compared after every case.
        reference.GetPhaseList()->clear();
        for (const PhaseMaterialSet& entry : c.source) {
            reference.UpdatePhaseMaterialSet(entry.composition, entry.fraction,
                                             static_cast<MaterialPhaseState>(entry.phase));
        }
        EXPECT_EQ(inPlace, c.inPlace) << c.what;
        EXPECT_EQ(HolderContents(m_holder), HolderContents(reference)) << c.what;
        if (inPlace) {
            EXPECT_EQ(&m_holder.GetPhaseList()->front().composition->begin()->second, firstValue) << c.what;
        }
    }

    // The holder's own list as the source changes nothing.
    const std::vector<std::pair<double, double>> before = HolderContents(m_holder);
    // Source and target are the same list here, so clearing the target first would destroy the
    // source.
    EXPECT_TRUE(m_holder.UpdateMixPMaterialSet(m_holder.GetPhaseList()));
    EXPECT_EQ(HolderContents(m_holder), before);
}

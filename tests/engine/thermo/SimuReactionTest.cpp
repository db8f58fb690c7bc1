/*
 * Checks the built-in reactions and the arithmetic of a single reaction: its rate, the change it
 * gives each species, its heat and its stored form. The tests work on copies of the bank's
 * reactions, set the kinetics on the copy and pass in a map of species that holds concentrations
 * on the way in and changes on the way out. The heat depends on the rate calculated last, so the
 * rate has to be calculated first. Records are read back both as written now and in two older
 * layouts.
 */
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "engine/thermo/SimuReaction.h"
#include "tests/engine/thermo/ThermoTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <cmath>
#include <cstdint>

namespace {

class ReactionTest : public BuiltInBankTest {
protected:
    // A copy of a built-in reaction, as a reactor keeps it.
    CSimuReaction Copy(UINT id) const { return CSimuReaction(*Equations()->GetReactionByID(id)); }

    // The map is keyed by the bank's own material pointers. A species listed with concentration 0
    // is present and can receive a change, which is not the same as one left out: a reactant
    // missing from the map stops the reaction.
    ReactionSpeciesMap Species(std::initializer_list<std::pair<UINT, double>> concentrations) const
    {
        ReactionSpeciesMap species;
        for (const auto& [id, concentration] : concentrations) {
            species[Material(id)].concentration = concentration;
        }
        return species;
    }
};

} // namespace

TEST_F(ReactionTest, BuiltInReactionsMatchTheTable)
{
    struct Row {
        UINT id;
        const char* text;
        bool ordersFromCoefficients;
        // 0 stands for a reaction without a key component, for which the test expects a null
        // pointer.
        UINT key;
        int keyCoefficient;
    };
    const Row rows[] = {
        {1, "C + O2-->CO2", true, 0, 1},
        {2, "C + CO2-->2 CO", true, 0, 1},
        {3, "H2O + C-->H2 + CO", true, 0, 1},
        {4, "C + 2 H2-->CH4", true, 0, 1},
        {5, "H2O + CO-->H2 + CO2", true, 0, 1},
        {6, "H2O + CH4-->3 H2 + CO", true, 0, 1},
        {7, "CH4 + 2 O2-->2 H2O + CO2", true, 0, 1},
        {8, "49 O2 + 2 C16H34-->34 H2O + 32 CO2", false, 18, 2},
        {9, "2 H2 + CO-->CH4O", false, 9, 1},
        {10, "4 H2 + 2 CO-->H2O + CH3OCH3", false, 9, 2},
        {11, "H2 + S-->H2S", true, 0, 1},
        {12, "CH4O + C3H4O2<==>H2O + C4H6O2", false, 2, 1},
        {13, "2 CH4O + C3H4O2-->H2O + C5H10O3", false, 2, 1},
        {14, "CH4O + 2 C3H4O2-->H2O + C7H10O4", false, 2, 2},
        {15, "CH4O + C3H4O2-->C4H8O3", false, 2, 1},
        {16, "H2 + CuO-->H2O + Cu", false, 23, 1},
    };
    ASSERT_EQ(Equations()->GetReactionCount(), 16);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CSimuReaction* reaction = Equations()->GetReactionByID(row.id);
        ASSERT_NE(reaction, nullptr);
        EXPECT_EQ(reaction->GetEquationText(), row.text);
        EXPECT_EQ(reaction->IsReversible(), row.id == 12);
        EXPECT_EQ(reaction->AreOrdersFromCoefficients(), row.ordersFromCoefficients);
        EXPECT_EQ(reaction->GetKeyMaterial(), row.key == 0 ? nullptr : Material(row.key));
        EXPECT_EQ(reaction->GetKeyCoefficient(), row.keyCoefficient);
        EXPECT_EQ(reaction->GetMode(), row.id == 16 ? 2 : 0);
        EXPECT_FALSE(reaction->ArePhasesDefined());
        EXPECT_EQ(reaction->GetForwardK0(), 0.0);
    }
    EXPECT_EQ(Equations()->GetReactionByID(16)->GetSpeciesPhases().at(Material(23)), 2);
    // The IDs run from 1 to 16 without a gap, and an ID past the end answers null instead of
    // failing.
    EXPECT_EQ(Equations()->GetReactionByID(17), nullptr);
}

TEST_F(ReactionTest, ConditionalReactionsNeedTheirComponents)
{
    CSimuMaterialBank bank;
    CSimuEquationBank equations;
    CreateBuiltInReactions(&bank, &equations);
    // With an empty bank no reaction can find its components, so none is added and the same
    // equation bank can be filled again below.
    EXPECT_EQ(equations.GetReactionCount(), 0);

    // A bank holding only the components 1 to 19.
    for (UINT id = 1; id <= 19; ++id) {
        auto copy = Material(id)->MakeWorkingCopy();
        bank.MergeMaterial(*copy);
    }
    CreateBuiltInReactions(&bank, &equations);
    EXPECT_NE(equations.GetReactionByID(14), nullptr);
    // Reactions 15 and 16 each need a component outside 1 to 19; for 16 it is its key, component
    // 23. They are left out whole, not added with a species missing.
    EXPECT_EQ(equations.GetReactionByID(15), nullptr);
    EXPECT_EQ(equations.GetReactionByID(16), nullptr);
}

TEST_F(ReactionTest, CopyDefinesPhasesWhenEverySpeciesHasOne)
{
    CSimuReaction copper = Copy(16);
    // The bank's own reaction 16 answers false here. The flag is worked out when a reaction is
    // copied, and turns true only if each species has a phase.
    EXPECT_TRUE(copper.ArePhasesDefined());
    EXPECT_EQ(copper.GetMode(), 2);
    EXPECT_FALSE(Copy(9).ArePhasesDefined());

    CSimuMixPhaseMaterialHolder holder;
    holder.SetPhaseMaterialFraction(Material(HYDROGEN), MATERIAL_PHASE_LIQUID, 1.0);
    // The reaction's own phase for hydrogen, 1, wins over the liquid phase the holder has it in.
    EXPECT_EQ(copper.GetSpeciesPhase(Material(HYDROGEN), holder.GetPhaseList()), 1);
    const CSimuReaction methanol = Copy(9);
    // Reaction 9 sets no phases, so the holder decides: hydrogen is found in its liquid, index 0,
    // and carbon monoxide, which it doesn't hold, gives -1.
    EXPECT_EQ(methanol.GetSpeciesPhase(Material(HYDROGEN), holder.GetPhaseList()), 0);
    EXPECT_EQ(methanol.GetSpeciesPhase(Material(CARBON_MONOXIDE), holder.GetPhaseList()), -1);
}

TEST_F(ReactionTest, RateMovesEverySpeciesByItsCoefficient)
{
    CSimuReaction reaction = Copy(9);
    reaction.SetForwardKinetics(0.0, 1.0);
    ReactionSpeciesMap species = Species({{CARBON_MONOXIDE, 1000}, {HYDROGEN, 2000}, {METHANOL, 0}, {WATER, 5}});
    reaction.CalReactionRate(20, species, 1.0);
    // Concentrations are divided by 1000 before they enter the rate law, and the result is
    // multiplied by 1000 again: 1 * 1 * 2 * 1000 = 2000. Hydrogen counts to the first order
    // although its coefficient is 2; taking the order from the coefficient would give 4000.
    EXPECT_DOUBLE_EQ(reaction.GetRate(), 2000.0);
    EXPECT_DOUBLE_EQ(species[Material(CARBON_MONOXIDE)].change, -2000.0);
    EXPECT_DOUBLE_EQ(species[Material(HYDROGEN)].change, -4000.0);
    EXPECT_DOUBLE_EQ(species[Material(METHANOL)].change, 2000.0);
    // Water is in the map but not in the reaction, so it must stay untouched.
    EXPECT_EQ(species[Material(WATER)].change, 0.0);

    ReactionSpeciesMap withoutHydrogen = Species({{CARBON_MONOXIDE, 1000}, {METHANOL, 0}});
    reaction.CalReactionRate(20, withoutHydrogen, 1.0);
    EXPECT_EQ(reaction.GetRate(), 0.0);
    EXPECT_EQ(withoutHydrogen[Material(CARBON_MONOXIDE)].change, 0.0);
}

TEST_F(ReactionTest, ArrheniusOrdersReverseTermAndKeyCoefficient)
{
    CSimuReaction reaction = Copy(2);  // C + CO2 --> 2 CO, orders from coefficients
    reaction.SetForwardKinetics(8314.0, 2.0);
    ReactionSpeciesMap species = Species({{CARBON, 2000}, {CARBON_DIOXIDE, 500}, {CARBON_MONOXIDE, 3000}});
    reaction.CalReactionRate(726.85, species, 0.5);  // RT = 1000 x 8.314
    // The factors are k0, exp(-8314 / (8.314 * 1000)), the carbon at 2 and the carbon dioxide at
    // 0.5, about 0.736 in all. Times the volume 0.5 and 1000 the rate is about 368.
    const double forward = 2.0 * std::exp(-1.0) * 2.0 * 0.5;
    EXPECT_NEAR(reaction.GetRate(), forward * 0.5 * 1000, 1e-9);

    reaction.SetReversible(true);
    reaction.SetReverseKinetics(0.0, 1.0);
    reaction.SetKeyMaterial(Material(CARBON), 0);  // 0 counts as 1
    // The first run wrote its changes into the map, so the second starts from a fresh one.
    species = Species({{CARBON, 2000}, {CARBON_DIOXIDE, 500}, {CARBON_MONOXIDE, 3000}});
    reaction.CalReactionRate(726.85, species, 0.5);
    // The reverse term is 1 * 3 * 3 = 9, as carbon monoxide has the coefficient 2 and so the order
    // 2. It outweighs the forward term, and the rate turns negative, about -4132: carbon monoxide
    // is used up.
    EXPECT_NEAR(reaction.GetRate(), (forward - 9.0) * 0.5 * 1000, 1e-9);
    EXPECT_EQ(reaction.GetKeyCoefficient(), 1);
    EXPECT_NEAR(species[Material(CARBON_MONOXIDE)].change, 2 * reaction.GetRate(), 1e-9);
}

TEST_F(ReactionTest, SwitchedOffOrDisabledReactionsDoNotRun)
{
    for (int variant = 0; variant < 2; ++variant) {
        CSimuReaction reaction = Copy(16);
        reaction.SetForwardKinetics(0.0, 1.0);
        if (variant == 0) {
            reaction.SetMode(CSimuReaction::MODE_OFF);
        } else {
            reaction.SetEnabled(false);
        }
        // Both reactants are present and the forward constant is 1, so only the switch under test
        // can hold the rate at zero.
        ReactionSpeciesMap species = Species({{HYDROGEN, 1000}, {23, 1000}});
        reaction.CalReactionRate(20, species, 1.0);
        EXPECT_EQ(reaction.GetRate(), 0.0);
        EXPECT_EQ(species[Material(HYDROGEN)].change, 0.0);
    }
}

TEST_F(ReactionTest, HeatAddsProductAndSubtractsReactantEnthalpies)
{
    CSimuReaction reaction = Copy(9);
    CSimuMixPhaseMaterialHolder holder;
    // No rate has been calculated yet, so there is no heat either.
    EXPECT_EQ(reaction.CalReactionHeat(holder.GetPhaseList(), 1, 50, 101325), 0.0);

    reaction.SetForwardKinetics(0.0, 1.0);
    reaction.SetReactionHeat(10.0);
    ReactionSpeciesMap species = Species({{CARBON_MONOXIDE, 1000}, {HYDROGEN, 1000}});
    // 1 * 1 * 1 * 0.001 * 1000 makes the rate exactly 1, so the heat below can be compared without
    // a scale factor.
    reaction.CalReactionRate(50, species, 0.001);  // rate 1
    // The holder is empty and gives no species a phase, so the enthalpies are taken in phase 1,
    // the one passed to CalReactionHeat.
    auto h = [&](UINT id) { return Material(id)->GetEnthalpy(50, 101325, 1); };
    EXPECT_NEAR(reaction.CalReactionHeat(holder.GetPhaseList(), 1, 50, 101325),
                10.0 - 2 * h(HYDROGEN) - h(CARBON_MONOXIDE) + h(METHANOL), 1e-6);
}

TEST_F(ReactionTest, RecordRoundTripsAndResolvesItsSpecies)
{
    CSimuReaction reaction = Copy(16);
    reaction.SetForwardKinetics(5e4, 3.5);
    reaction.SetReactionHeat(-12.5);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << &reaction; });

    CSimuReaction* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    // Reading a pointer from the archive creates the object, and the caller has to delete it.
    std::unique_ptr<CSimuReaction> owner(loaded);
    EXPECT_EQ(loaded->GetID(), 16u);
    EXPECT_EQ(loaded->GetEquationText(), "H2 + CuO-->H2O + Cu");
    // Species are resolved to the bank's own materials, so comparing pointers is right here,
    // unlike for the key component below.
    EXPECT_EQ(loaded->GetReactants().begin()->first, Material(HYDROGEN));
    EXPECT_TRUE(loaded->ArePhasesDefined());
    EXPECT_EQ(loaded->GetSpeciesPhases().at(Material(WATER)), 1);
    EXPECT_EQ(loaded->GetMode(), 2);
    EXPECT_EQ(loaded->GetForwardEa(), 5e4);
    // The key component is an object of its own that matches the bank's by ID.
    ASSERT_NE(loaded->GetKeyMaterial(), nullptr);
    EXPECT_NE(loaded->GetKeyMaterial(), Material(23));
    EXPECT_EQ(loaded->GetKeyMaterial()->GetID(), 23u);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << loaded; }), bytes);
}

TEST_F(ReactionTest, ReactionsStoredTogetherShareTheirKeyComponent)
{
    CSimuReaction first = Copy(13);
    CSimuReaction second = Copy(14);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << &first << &second; });
    CSimuReaction* a = nullptr;
    CSimuReaction* b = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> a >> b; });
    std::unique_ptr<CSimuReaction> ownA(a);
    std::unique_ptr<CSimuReaction> ownB(b);
    // Both were written to one archive, which stores a shared object once and hands the same
    // pointer to each reader.
    EXPECT_EQ(a->GetKeyMaterial(), b->GetKeyMaterial());
    // The key must outlive whichever reaction goes first, and a copy must keep it alive after the
    // reaction it was copied from is gone.
    ownA.reset();
    EXPECT_EQ(b->GetKeyMaterial()->GetCaption(), "丙烯酸");
    const CSimuReaction copy(*b);
    ownB.reset();
    EXPECT_EQ(copy.GetKeyMaterial()->GetFormula(), "C3H4O2");
}

TEST_F(ReactionTest, OldRecordsTakeTheKeyFromTheBuiltInReaction)
{
    // Written field by field with fixed widths, since the current code no longer writes this
    // layout. Each species list is a count followed by pairs of ID and coefficient.
    const std::vector<BYTE> version3 = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{3} << std::int32_t{8} << BYTE{0} << 1.0 << 2.0 << 3.0 << 4.0;
        ar << BYTE{0} << 7.5 << BYTE{1};
        ar << std::int32_t{3} << DWORD{16} << std::int32_t{49} << DWORD{18} << std::int32_t{2} << DWORD{99}
           << std::int32_t{1};
        ar << std::int32_t{1} << DWORD{3} << std::int32_t{34};
    });
    CSimuReaction reaction;
    LoadBytes(version3, [&](CArchive& ar) { reaction.Serialize(ar); });
    // The record names no key. Its ID, 8, leads to the built-in reaction 8, whose key and
    // coefficient 2 are taken over.
    EXPECT_EQ(reaction.GetKeyMaterial(), Material(DIESEL));
    EXPECT_EQ(reaction.GetKeyCoefficient(), 2);
    EXPECT_EQ(reaction.GetReactionHeat(), 7.5);
    EXPECT_FALSE(reaction.AreOrdersFromCoefficients());
    EXPECT_EQ(reaction.GetMode(), 0);
    EXPECT_EQ(reaction.GetReactants().size(), 2u);  // ID 99 is skipped
    // The text is built from the species in the record, not taken from the built-in reaction, so
    // the carbon dioxide missing from the record is missing here too.
    EXPECT_EQ(reaction.GetEquationText(), "49 O2 + 2 C16H34-->34 H2O");

    const std::vector<BYTE> version0 = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{0} << std::int32_t{40} << BYTE{1} << 1.0 << 2.0 << 3.0 << 4.0;
        ar << std::int32_t{0} << std::int32_t{0};
    });
    CSimuReaction unknown;
    LoadBytes(version0, [&](CArchive& ar) { unknown.Serialize(ar); });
    // No built-in reaction has the ID 40, so there is no key to take, and what the short record
    // leaves out falls back to its defaults.
    EXPECT_EQ(unknown.GetKeyMaterial(), nullptr);
    EXPECT_EQ(unknown.GetKeyCoefficient(), 1);
    EXPECT_TRUE(unknown.IsEnabled());
    EXPECT_TRUE(unknown.AreOrdersFromCoefficients());
}

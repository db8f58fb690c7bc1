/*
 * Keeps reactions by ID and fills the bank from a constant table of built-in ones. For each table
 * row the components are looked up in the material bank, a reaction is built from them, and it is
 * stored only if the bank holds no equal one. The material bank therefore has to be filled first,
 * which EnsureBuiltInContents takes care of. The equation bank owns its reactions and hands out
 * plain pointers.
 */
#include "engine/thermo/SimuEquationBank.h"

#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/SimuReaction.h"

#include <initializer_list>
#include <utility>

CSimuEquationBank::CSimuEquationBank() = default;

CSimuEquationBank::~CSimuEquationBank() = default;

void CSimuEquationBank::AddReaction(std::unique_ptr<CSimuReaction> reaction)
{
    // The ID is read before the move, which leaves the pointer empty.
    const UINT id = reaction->GetID();
    // Assigning over an existing ID destroys the earlier reaction, so pointers obtained for it
    // become invalid.
    m_reactions[id] = std::move(reaction);
}

CSimuReaction* CSimuEquationBank::GetReactionByID(UINT reactionID) const
{
    // The bank keeps ownership; the pointer is good until the reaction is replaced or the bank is
    // destroyed.
    const auto found = m_reactions.find(reactionID);
    return found == m_reactions.end() ? nullptr : found->second.get();
}

namespace {

// Material IDs of the built-in components that reactions use.
enum : UINT {
    // These must agree with the IDs in the material bank, since table rows find their components
    // by them alone.
    kMethanol = 1,
    kAcrylicAcid = 2,
    kWater = 3,
    kMethylAcrylate = 4,
    kMethylMethoxyPropionate = 5,
    kAcryloxyPropionate = 6,
    kCarbon = 7,
    kHydrogen = 8,
    kCarbonMonoxide = 9,
    kCarbonDioxide = 10,
    kHydrogenSulfide = 11,
    kMethane = 13,
    kDimethylEther = 15,
    kOxygen = 16,
    kDiesel = 18,
    kSulfur = 19,
    kMethoxyPropionicAcid = 20,
    kCopper = 22,
    kCopperOxide = 23,
};

using Side = std::initializer_list<std::pair<UINT, int>>;

// One table row, with each side given as pairs of material ID and coefficient. A Side only refers
// to its elements without owning them, which works because the rows live in a static table; a Side
// kept from a temporary list would dangle.
struct BuiltInReaction {
    UINT id;
    Side reactants;
    Side products;
    bool reversible;
    bool ordersFromCoefficients;
    UINT keyMaterial; // 0: none
    // Repeats the key component's coefficient among the reactants, such as 2 for diesel in
    // reaction 8; it is 1 in rows without a key.
    int keyCoefficient;
};

// Row 8 reads 49 oxygen + 2 diesel -> 34 water + 32 carbon dioxide. Rows take one of two forms:
// orders from the coefficients and no key, or a key component and no such orders. Only reaction 12
// is reversible.
const BuiltInReaction kBuiltInReactions[] = {
    {1, {{kCarbon, 1}, {kOxygen, 1}}, {{kCarbonDioxide, 1}}, false, true, 0, 1},
    {2, {{kCarbon, 1}, {kCarbonDioxide, 1}}, {{kCarbonMonoxide, 2}}, false, true, 0, 1},
    {3, {{kWater, 1}, {kCarbon, 1}}, {{kHydrogen, 1}, {kCarbonMonoxide, 1}}, false, true, 0, 1},
    {4, {{kCarbon, 1}, {kHydrogen, 2}}, {{kMethane, 1}}, false, true, 0, 1},
    {5, {{kWater, 1}, {kCarbonMonoxide, 1}}, {{kHydrogen, 1}, {kCarbonDioxide, 1}}, false, true, 0, 1},
    {6, {{kWater, 1}, {kMethane, 1}}, {{kHydrogen, 3}, {kCarbonMonoxide, 1}}, false, true, 0, 1},
    {7, {{kMethane, 1}, {kOxygen, 2}}, {{kWater, 2}, {kCarbonDioxide, 1}}, false, true, 0, 1},
    {8, {{kOxygen, 49}, {kDiesel, 2}}, {{kWater, 34}, {kCarbonDioxide, 32}}, false, false, kDiesel, 2},
    {9, {{kHydrogen, 2}, {kCarbonMonoxide, 1}}, {{kMethanol, 1}}, false, false, kCarbonMonoxide, 1},
    {10, {{kHydrogen, 4}, {kCarbonMonoxide, 2}}, {{kWater, 1}, {kDimethylEther, 1}}, false, false, kCarbonMonoxide, 2},
    {11, {{kHydrogen, 1}, {kSulfur, 1}}, {{kHydrogenSulfide, 1}}, false, true, 0, 1},
    {12, {{kMethanol, 1}, {kAcrylicAcid, 1}}, {{kWater, 1}, {kMethylAcrylate, 1}}, true, false, kAcrylicAcid, 1},
    {13, {{kMethanol, 2}, {kAcrylicAcid, 1}}, {{kWater, 1}, {kMethylMethoxyPropionate, 1}}, false, false,
     kAcrylicAcid, 1},
    {14, {{kMethanol, 1}, {kAcrylicAcid, 2}}, {{kWater, 1}, {kAcryloxyPropionate, 1}}, false, false, kAcrylicAcid,
     2},
    {15, {{kMethanol, 1}, {kAcrylicAcid, 1}}, {{kMethoxyPropionicAcid, 1}}, false, false, kAcrylicAcid, 1},
    {16, {{kHydrogen, 1}, {kCopperOxide, 1}}, {{kWater, 1}, {kCopper, 1}}, false, false, kCopperOxide, 1},
};

constexpr UINT kCopperOxideReduction = 16;

bool HoldsAll(const CSimuMaterialBank& bank, Side side)
{
    for (const auto& [materialID, coefficient] : side) {
        if (bank.GetMaterialByID(materialID) == nullptr) {
            return false;
        }
    }
    return true;
}

// Call this only after HoldsAll has accepted both sides, because lookup results are passed on
// without a null test. The key needs no check of its own, as it is one of the row's reactants.
std::unique_ptr<CSimuReaction> MakeReaction(const CSimuMaterialBank& bank, const BuiltInReaction& row)
{
    auto reaction = std::make_unique<CSimuReaction>(row.id);
    for (const auto& [materialID, coefficient] : row.reactants) {
        reaction->AddReactant(bank.GetMaterialByID(materialID), coefficient);
    }
    for (const auto& [materialID, coefficient] : row.products) {
        reaction->AddProduct(bank.GetMaterialByID(materialID), coefficient);
    }
    reaction->SetReversible(row.reversible);
    reaction->SetOrdersFromCoefficients(row.ordersFromCoefficients);
    reaction->SetKeyMaterial(row.keyMaterial == 0 ? nullptr : bank.GetMaterialByID(row.keyMaterial),
                             row.keyCoefficient);
    // This row alone sets a mode and species phases, using 1 and 2, which MaterialPhaseState names
    // gas and solid. Other rows keep what CSimuReaction starts with.
    if (row.id == kCopperOxideReduction) {
        reaction->SetSpeciesPhase(bank.GetMaterialByID(kCopperOxide), 2);
        reaction->SetSpeciesPhase(bank.GetMaterialByID(kHydrogen), 1);
        reaction->SetSpeciesPhase(bank.GetMaterialByID(kCopper), 2);
        reaction->SetSpeciesPhase(bank.GetMaterialByID(kWater), 1);
        reaction->SetMode(CSimuReaction::MODE_ON);
    }
    return reaction;
}

} // namespace

void CreateBuiltInReactions(CSimuMaterialBank* materialBank, CSimuEquationBank* equationBank)
{
    if (materialBank->IsEmpty()) {
        return;
    }
    // Rows are only added or replaced: a reaction already held stays even if its components are no
    // longer in the material bank.
    for (const BuiltInReaction& row : kBuiltInReactions) {
        // Reactions whose components the bank lacks are left out.
        if (!HoldsAll(*materialBank, row.reactants) || !HoldsAll(*materialBank, row.products)) {
            continue;
        }
        // A reaction the bank holds as it would be built stays where it is:
        // dialogs list the bank's reactions while records are written.
        std::unique_ptr<CSimuReaction> built = MakeReaction(*materialBank, row);
        const CSimuReaction* held = equationBank->GetReactionByID(row.id);
        // When the held reaction is equal, the newly built one is simply released at the end of
        // the pass. Replacing it regardless would invalidate pointers to the held object on every
        // call.
        if (held == nullptr || !held->IsSameReactionAs(*built)) {
            equationBank->AddReaction(std::move(built));
        }
    }
}

void EnsureBuiltInContents(CSimuMaterialBank* materialBank, CSimuEquationBank* equationBank)
{
    // Components come first, since with an empty material bank no reaction would be created.
    if (materialBank->IsEmpty()) {
        materialBank->CreateDefaultMaterials();
    }
    CreateBuiltInReactions(materialBank, equationBank);
}

/*
 * Checks the reaction list a CSimuBaseReactor holds and what is derived from it: the species map,
 * the phase map, the catalyst composition, the stored bytes and the list edited by dialog. Each
 * test fills a bare CTestReactor, mostly with copies of the engine's bank reactions, then compares
 * ids, phases and values. The two maps are read after an explicit rebuild, except after an
 * accepted dialog, which brings the species map up to date itself.
 */
#include "engine/core/SimuEngine.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/thermo/SimuEquationBank.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/models/reactors/ReactorTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// The shared part alone, with its protected operations opened for the tests.
class CTestReactor : public CSimuBaseReactor {
public:
    using CSimuBaseReactor::EditReactionList;
    using CSimuBaseReactor::SetCopperCatalyst;
};

class SimuBaseReactorTest : public EquipmentTest {
protected:
    // Hands out the bank's own reaction, not a copy: a setter called on it changes what later
    // Bank(id) calls see. Tests that need a variant copy it into a local first. The id must exist,
    // since the result is dereferenced at once.
    CSimuReaction& Bank(UINT id) const { return *Engine().GetEquationBank()->GetReactionByID(id); }
    static std::vector<BYTE> StoredReactions(const CSimuBaseReactor& reactor)
    {
        return StoreBytes([&](CArchive& ar) { reactor.SaveReactions(ar); });
    }
    // Ids come out in the map's iteration order and are compared unsorted, so the expected lists
    // fix that order too.
    static std::vector<UINT> MaterialIds(const ReactionSpeciesMap& species)
    {
        std::vector<UINT> ids;
        for (const auto& [material, entry] : species)
            ids.push_back(material->GetID());
        return ids;
    }
};

} // namespace

TEST_F(SimuBaseReactorTest, CopiesOfOneBankReactionAreIndependentOfTheBankAndOfEachOther)
{
    CTestReactor reactor;
    CSimuReaction& bank = Bank(9);
    // Set before the copies are taken, so both must start with 2.0, the value GetForwardK0
    // returns.
    bank.SetForwardKinetics(5e4, 2.0);
    reactor.AddReaction(bank);
    reactor.AddReaction(bank);
    ASSERT_EQ(reactor.GetReactionCount(), 2u);
    CSimuReaction* first = reactor.GetReactionList()[0];
    CSimuReaction* second = reactor.GetReactionList()[1];
    EXPECT_NE(first, &bank);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetID(), 9u);
    EXPECT_EQ(first->GetForwardK0(), 2.0);

    // Changes now go both ways: the bank moves to 7.0 and off while the copies keep 2.0 and their
    // mode, and the first copy's heat reaches neither the second nor the bank.
    bank.SetForwardKinetics(1.0, 7.0);
    bank.SetMode(CSimuReaction::MODE_OFF);
    first->SetReactionHeat(-9e4);
    EXPECT_EQ(first->GetForwardK0(), 2.0);
    EXPECT_EQ(second->GetForwardK0(), 2.0);
    EXPECT_EQ(first->GetMode(), CSimuReaction::MODE_NO_SWITCH);
    EXPECT_EQ(second->GetReactionHeat(), 0.0);
    EXPECT_EQ(bank.GetReactionHeat(), 0.0);
}

// Species of the active reactions, one entry each; a reaction switched off
// adds none but stays listed; clearing leaves the tables to the next rebuild.
TEST_F(SimuBaseReactorTest, TheSpeciesMapHoldsEachSpeciesOfTheActiveReactionsOnce)
{
    CTestReactor reactor;
    reactor.RebuildSpeciesMap();
    EXPECT_TRUE(reactor.GetSpeciesMap().empty());

    reactor.AddReaction(Bank(9));  // 2 H2 + CO --> CH4O
    reactor.AddReaction(Bank(5));  // H2O + CO --> H2 + CO2
    CSimuReaction off(Bank(11));   // H2 + S --> H2S
    off.SetMode(CSimuReaction::MODE_OFF);
    reactor.AddReaction(off);
    reactor.RebuildSpeciesMap();
    // Reactions 9 and 5 name seven species between them, but H2 and CO occur in both, which leaves
    // five. The sulphur species of reaction 11, ids 11 and 19, must be absent.
    EXPECT_EQ(MaterialIds(reactor.GetSpeciesMap()), (std::vector<UINT>{1, 3, 8, 9, 10}));
    EXPECT_EQ(reactor.GetReactionCount(), 3u);

    // Both fields are made nonzero so the reset can be seen to clear the change and keep the
    // concentration.
    reactor.GetSpeciesMap().begin()->second = {5.0, -2.0};
    reactor.ResetSpeciesChanges();
    EXPECT_EQ(reactor.GetSpeciesMap().begin()->second.concentration, 5.0);
    EXPECT_EQ(reactor.GetSpeciesMap().begin()->second.change, 0.0);

    reactor.ClearReactions();
    EXPECT_EQ(reactor.GetReactionCount(), 0u);
    EXPECT_EQ(reactor.GetSpeciesMap().size(), 5u);
    reactor.RebuildSpeciesMap();
    EXPECT_TRUE(reactor.GetSpeciesMap().empty());
}

// The first reaction naming a species decides its phase; the phases of a
// reaction that left the list leave the map with it.
TEST_F(SimuBaseReactorTest, TheSpeciesPhaseMapFollowsTheActiveReactionsOnly)
{
    CTestReactor reactor;
    reactor.AddReaction(Bank(16));  // H2 + CuO --> H2O + Cu, phases given
    reactor.RebuildSpeciesPhaseMap();
    ASSERT_EQ(reactor.GetSpeciesPhaseMap().size(), 4u);
    EXPECT_EQ(reactor.GetSpeciesPhaseMap().at(Material(23)), MATERIAL_PHASE_SOLID);
    EXPECT_EQ(reactor.GetSpeciesPhaseMap().at(Material(8)), MATERIAL_PHASE_GAS);

    // The reaction stays listed, so the map empties because of its mode alone.
    reactor.GetReactionList()[0]->SetMode(CSimuReaction::MODE_OFF);
    reactor.RebuildSpeciesPhaseMap();
    EXPECT_TRUE(reactor.GetSpeciesPhaseMap().empty());

    reactor.ClearReactions();
    // Reactions 9 and 16 both name H2 (id 8). Reaction 16 gives it as gas, as checked above, so
    // liquid in the result shows that the earlier reaction won.
    CSimuReaction first(Bank(9));
    first.SetSpeciesPhase(Material(8), MATERIAL_PHASE_LIQUID);
    reactor.AddReaction(first);
    reactor.AddReaction(Bank(16));
    reactor.RebuildSpeciesPhaseMap();
    EXPECT_EQ(reactor.GetSpeciesPhaseMap().at(Material(8)), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(reactor.GetSpeciesPhaseMap().at(Material(22)), MATERIAL_PHASE_SOLID);
}

// The choice is all or nothing: a content above zero, even 1e-300, gives copper oxide 1 and copper
// 0, while zero, -3 and NaN give the reverse. The amount keeps the content as passed, negative or
// NaN included.
TEST_F(SimuBaseReactorTest, ThePositiveCopperOxideContentMakesTheCatalystCopperOxide)
{
    struct Case {
        double content;
        double copperOxide;
    };
    const Case cases[] = {{0.0, 0.0},    {1e-300, 1.0}, {250.0, 1.0},
                          {-3.0, 0.0},   {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    CTestReactor reactor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        reactor.SetCopperCatalyst(c.content);
        const MaterialSet& catalyst = reactor.GetCatalystMaterialSet();
        // The component with fraction 0 keeps its entry, so both lookups below succeed.
        ASSERT_EQ(catalyst.size(), 2u);
        EXPECT_EQ(catalyst.at(Material(23)), c.copperOxide);
        EXPECT_EQ(catalyst.at(Material(22)), 1.0 - c.copperOxide);
        // NaN never equals itself, so that case needs isnan instead of a comparison.
        EXPECT_TRUE(std::isnan(c.content) ? std::isnan(reactor.GetCatalystAmount())
                                          : reactor.GetCatalystAmount() == c.content);
    }
}

// An engine whose bank holds neither copper nor copper oxide gives an empty
// catalyst, never an entry for a missing component.
TEST_F(SimuBaseReactorTest, ACatalystComponentTheBankLacksIsLeftOut)
{
    CBaseQuorvel bare;
    CBaseQuorvel* published = GetSimuEngine();
    SetSimuEngine(&bare);
    CTestReactor reactor;
    reactor.SetCopperCatalyst(1.0);
    // The fixture's engine is put back before the checks, so nothing later in the test or its
    // teardown meets the local one, which dies with this scope.
    SetSimuEngine(published);
    EXPECT_TRUE(reactor.GetCatalystMaterialSet().empty());
    EXPECT_EQ(reactor.GetCatalystAmount(), 1.0);
}

// The stored form is a four-byte count followed by the reactions; a load that throws must leave
// the target's list as it was.
TEST_F(SimuBaseReactorTest, ReactionsRoundTripAndDamagedListsLoadNothing)
{
    CTestReactor empty;
    EXPECT_EQ(StoredReactions(empty), (std::vector<BYTE>{0, 0, 0, 0}));

    CTestReactor reactor;
    reactor.AddReaction(Bank(16));
    CSimuReaction off(Bank(9));
    off.SetMode(CSimuReaction::MODE_OFF);
    off.SetForwardKinetics(4e4, 3.5);
    reactor.AddReaction(off);
    const std::vector<BYTE> bytes = StoredReactions(reactor);

    CTestReactor loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.LoadReactions(ar); });
    ASSERT_EQ(loaded.GetReactionCount(), 2u);
    EXPECT_EQ(loaded.GetReactionList()[1]->GetMode(), CSimuReaction::MODE_OFF);
    EXPECT_EQ(loaded.GetReactionList()[1]->GetForwardK0(), 3.5);
    // Storing the loaded list again compares everything written, beyond the few fields checked
    // above.
    EXPECT_EQ(StoredReactions(loaded), bytes);

    // A count beyond the bytes left, a cut record, another class.
    std::vector<BYTE> tooMany = bytes;
    // The count's lowest byte comes first, so this turns 2 into 200 with only two records behind
    // it.
    tooMany[0] = 200;
    std::vector<std::vector<BYTE>> damaged{tooMany};
    // The first cut keeps just the count, promising two reactions with no bytes after it; the
    // later ones end 7 bytes further each time, always short of the full length.
    for (std::size_t cut = 4; cut < bytes.size(); cut += 7)
        damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    // The count is right and the object is whole, but it is a material, so only the check of its
    // class can reject it.
    damaged.push_back(StoreBytes([&](CArchive& ar) {
        ar << DWORD{1};
        ar.WriteObject(Engine().GetSimuMaterial(kWaterId));
    }));
    for (const std::vector<BYTE>& record : damaged) {
        CTestReactor target;
        // One reaction is already held, so a load that cleared the list or appended to it before
        // failing would show in the count.
        target.AddReaction(Bank(5));
        EXPECT_THROW(LoadBytes(record, [&](CArchive& ar) { target.LoadReactions(ar); }), CArchiveException);
        EXPECT_EQ(target.GetReactionCount(), 1u);
    }
}

// On OK the list becomes the dialog's rows and the species map follows;
// Cancel and a missing dialog change nothing.
TEST_F(SimuBaseReactorTest, TheReactionDialogReplacesTheListOnlyOnOk)
{
    CTestReactor reactor;
    reactor.AddReaction(Bank(9));
    EXPECT_FALSE(reactor.EditReactionList());

    // Constructing the object is enough for the reactor to find it. With no script set it answers
    // Cancel, yet still records what it was shown: the reactor's own pointer, not a copy.
    ScriptedReactionDialogs dialogs;
    EXPECT_FALSE(reactor.EditReactionList());
    ASSERT_EQ(dialogs.reactionsShown.size(), 1u);
    EXPECT_EQ(dialogs.reactionsShown[0], reactor.GetReactionList()[0]);
    EXPECT_EQ(reactor.GetReactionCount(), 1u);

    dialogs.reactionsScript = [&](const std::vector<CSimuReaction*>& shown) {
        std::vector<std::unique_ptr<CSimuReaction>> rows;
        rows.push_back(std::make_unique<CSimuReaction>(Bank(11)));
        // The second row is a copy of the reaction shown, so its new kinetics reach neither that
        // one nor the bank, whose value stays 0.
        rows.push_back(std::make_unique<CSimuReaction>(*shown[0]));
        rows.back()->SetForwardKinetics(1.0, 2.0);
        return std::optional(std::move(rows));
    };
    EXPECT_TRUE(reactor.EditReactionList());
    ASSERT_EQ(reactor.GetReactionCount(), 2u);
    EXPECT_EQ(reactor.GetReactionList()[0]->GetID(), 11u);
    EXPECT_EQ(reactor.GetReactionList()[1]->GetForwardK0(), 2.0);
    EXPECT_EQ(Bank(9).GetForwardK0(), 0.0);
    // No rebuild is called here. Reactions 11 and 9 share H2 (id 8), so their six mentions give
    // five entries.
    EXPECT_EQ(MaterialIds(reactor.GetSpeciesMap()), (std::vector<UINT>{1, 8, 9, 11, 19}));
}

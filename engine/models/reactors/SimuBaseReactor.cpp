/*
 * Owns a reactor's reactions and carries a time step from their rates to the holdup. The species
 * table links the stages: the deriving class fills in concentrations, RunReactions hands the table
 * to each reaction and sums the heat, and ApplySpeciesChanges moves the changes into the pools.
 * That last stage may scale the changes and the heat down together, so the step heat is final only
 * after it. Adding, clearing or loading reactions leaves the tables stale until they are rebuilt.
 */
#include "engine/models/reactors/SimuBaseReactor.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <algorithm>
#include <cmath>

namespace {

// A reaction record holds at least its version, ID, flags and kinetics.
constexpr std::uint64_t kMinReactionRecordBytes = 8;

bool IsActive(const CSimuReaction& reaction)
{
    return reaction.GetMode() != CSimuReaction::MODE_OFF;
}

} // namespace

CSimuBaseReactor::~CSimuBaseReactor()
{
    ClearReactions();
}

void CSimuBaseReactor::AddReaction(const CSimuReaction& source)
{
    m_reactions.push_back(std::make_unique<CSimuReaction>(source));
}

void CSimuBaseReactor::ClearReactions()
{
    // Resetting one by one fixes the order of deletion, which clearing the vector alone would not
    // promise.
    for (std::unique_ptr<CSimuReaction>& reaction : m_reactions)
        reaction.reset();
    m_reactions.clear();
}

void CSimuBaseReactor::SaveReactions(CArchive& ar) const
{
    if (ar.IsLoading())
        throw CArchiveException(CArchiveException::readOnly, "reactions stored into a loading archive");
    ar << static_cast<DWORD>(m_reactions.size());
    for (const std::unique_ptr<CSimuReaction>& reaction : m_reactions)
        ar.WriteObject(reaction.get());
}

void CSimuBaseReactor::LoadReactions(CArchive& ar)
{
    if (ar.IsStoring())
        throw CArchiveException(CArchiveException::writeOnly, "reactions loaded from a storing archive");
    DWORD count = 0;
    ar >> count;
    // The count comes from the archive, so it is checked against the bytes left before it sizes an
    // allocation.
    ar.CheckCount(count, kMinReactionRecordBytes);
    // Records are read into a separate list, so an exception part way through leaves m_reactions
    // untouched.
    std::vector<std::unique_ptr<CSimuReaction>> loaded;
    loaded.reserve(count);
    for (DWORD n = 0; n < count; ++n) {
        loaded.emplace_back(ReadNewObject<CSimuReaction>(ar));
        if (!loaded.back())
            throw CArchiveException(CArchiveException::badClass, "a stored reaction is missing");
    }
    for (std::unique_ptr<CSimuReaction>& reaction : loaded)
        m_reactions.push_back(std::move(reaction));
}

void CSimuBaseReactor::RebuildSpeciesMap()
{
    m_species.clear();
    for (const std::unique_ptr<CSimuReaction>& reaction : m_reactions) {
        if (!IsActive(*reaction))
            continue;
        // A species named by several reactions, or on both sides of one, still gets a single
        // entry. Clearing the map first also sets concentrations and changes back to 0.
        for (const StoichiometryMap* side : {&reaction->GetReactants(), &reaction->GetProducts()})
            for (const auto& [material, coefficient] : *side)
                m_species.try_emplace(material);
    }
}

void CSimuBaseReactor::ResetSpeciesChanges()
{
    for (auto& [material, entry] : m_species)
        entry.change = 0.0;
}

void CSimuBaseReactor::RebuildSpeciesPhaseMap()
{
    m_speciesPhases.clear();
    for (const std::unique_ptr<CSimuReaction>& reaction : m_reactions) {
        if (!IsActive(*reaction))
            continue;
        // try_emplace keeps the first phase found: if two active reactions place a material in
        // phases 1 and 2, the one earlier in the list decides.
        for (const auto& [material, phase] : reaction->GetSpeciesPhases())
            if (material)
                m_speciesPhases.try_emplace(material, phase);
    }
}

std::vector<CSimuReaction*> CSimuBaseReactor::GetReactionList() const
{
    std::vector<CSimuReaction*> list;
    list.reserve(m_reactions.size());
    for (const std::unique_ptr<CSimuReaction>& reaction : m_reactions)
        list.push_back(reaction.get());
    return list;
}

bool CSimuBaseReactor::EditReactionList()
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    if (!dialogs)
        return false;
    // The dialog sees the live reactions through borrowed pointers, so the old list must stay
    // alive until the call returns.
    std::optional<std::vector<std::unique_ptr<CSimuReaction>>> edited = dialogs->EditReactions(GetReactionList());
    if (!edited)
        return false;
    // From here on, pointers handed out earlier by GetReactionList dangle.
    ClearReactions();
    for (std::unique_ptr<CSimuReaction>& reaction : *edited)
        if (reaction)
            m_reactions.push_back(std::move(reaction));
    // Only the species map is rebuilt; the phase map is left to the caller.
    RebuildSpeciesMap();
    return true;
}

void CSimuBaseReactor::RunReactions(const std::function<ReactionTemperatures(const CSimuReaction&)>& temperatures,
                                    double volume, const MixPMaterialSet* phases, int defaultPhase, double p)
{
    // The heat starts afresh with each run, so a second run before the changes are applied would
    // lose the first one's heat.
    m_stepReactionHeat = 0.0;
    for (const std::unique_ptr<CSimuReaction>& reaction : m_reactions) {
        const ReactionTemperatures t = temperatures(*reaction);
        reaction->CalReactionRate(t.rate, m_species, volume);
        m_stepReactionHeat += reaction->CalReactionHeat(phases, defaultPhase, t.heat, p);
    }
}

void CSimuBaseReactor::RunReactions(double t, double volume, const MixPMaterialSet* phases, int defaultPhase,
                                    double p)
{
    RunReactions([t](const CSimuReaction&) { return ReactionTemperatures{t, t}; }, volume, phases, defaultPhase, p);
}

// Pool compositions must come in as fractions of their totals and go out as moles, so the caller
// has to normalise them before reading them as fractions again. The pools are first converted,
// then the scale is found over all species, and only then is anything applied, because one species
// can hold back every other.
double CSimuBaseReactor::ApplySpeciesChanges(std::span<const SpeciesPool> pools,
                                             const std::function<const SpeciesPool*(CSimuMaterial*)>& newPool)
{
    for (const SpeciesPool& pool : pools)
        for (auto& [material, value] : *pool.composition)
            value *= *pool.moles;
    // Pool order matters: a material present in two pools is only ever changed in the first, and
    // an entry of amount 0 still counts as holding it.
    const auto holder = [&](CSimuMaterial* material) -> const SpeciesPool* {
        for (const SpeciesPool& pool : pools)
            if (pool.composition->contains(material))
                return &pool;
        return nullptr;
    };

    double scale = 1.0;
    CSimuMaterial* limiting = nullptr;
    for (const auto& [material, entry] : m_species) {
        // Written as a negation so that a NaN change is skipped as well.
        if (!(entry.change < 0.0))
            continue;
        const SpeciesPool* pool = holder(material);
        const double available = pool ? pool->composition->at(material) : 0.0;
        // With 2 mol held and a change of -5 the scale becomes 0.4; a species with 3 mol and a
        // change of -4 would allow 0.75 and does not lower it. The second then loses 1.6 mol, not
        // 4. A consumed species that no pool holds has 0 available, which brings the scale to 0
        // and stops the whole step.
        if (available + entry.change < 0.0 && available / -entry.change < scale) {
            scale = available / -entry.change;
            limiting = material;
        }
    }
    for (const auto& [material, entry] : m_species) {
        const double change = scale * entry.change;
        if (const SpeciesPool* pool = holder(material)) {
            double& amount = (*pool->composition)[material];
            const double before = amount;
            // The limiting species ends at exactly nothing, not at a
            // rounding off it.
            amount = material == limiting ? 0.0 : std::max(0.0, amount + change);
            *pool->moles += amount - before;
            // The tally takes the difference actually made, after clamping, so it agrees with what
            // the pool gained or lost.
            m_reactedMoles[material] += amount - before;
        } else if (change > 0.0) {
            if (const SpeciesPool* target = newPool(material)) {
                (*target->composition)[material] = change;
                *target->moles += change;
                m_reactedMoles[material] += change;
            }
        }
    }
    for (const SpeciesPool& pool : pools)
        if (*pool.moles < 0.0)
            *pool.moles = 0.0;
    // The heat was summed for the unscaled changes, so it shrinks by the same factor.
    m_stepReactionHeat *= scale;
    ResetSpeciesChanges();
    return scale;
}

void CSimuBaseReactor::SetCopperCatalyst(double copperOxideContent)
{
    m_catalystAmount = copperOxideContent;
    CBaseQuorvel* engine = GetSimuEngine();
    CSimuMaterial* copperOxide = engine ? engine->GetSimuMaterial(kCopperOxideId) : nullptr;
    CSimuMaterial* copper = engine ? engine->GetSimuMaterial(kCopperId) : nullptr;
    // Written in place: properties are bound to the entries.
    std::erase_if(m_catalyst, [&](const auto& entry) { return entry.first != copperOxide && entry.first != copper; });
    // A NaN content fails this comparison and so counts as copper.
    const bool oxidised = 0.0 < copperOxideContent;
    if (copperOxide)
        m_catalyst[copperOxide] = oxidised ? 1.0 : 0.0;
    if (copper)
        m_catalyst[copper] = oxidised ? 0.0 : 1.0;
}

void CSimuBaseReactor::WriteCatalyst(CArchive& ar) const
{
    ar << m_catalystAmount;
    WriteMaterialSet(m_catalyst, ar);
}

void CSimuBaseReactor::ReadCatalyst(CArchive& ar)
{
    ar >> m_catalystAmount;
    // Written in place: the stored properties are bound to the entries.
    MaterialSet stored;
    ReadMaterialSet(ar, &stored);
    std::erase_if(m_catalyst, [&](const auto& entry) { return !stored.contains(entry.first); });
    for (const auto& [material, value] : stored)
        m_catalyst[material] = value;
}

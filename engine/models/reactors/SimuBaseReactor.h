#pragma once

// The part every reactor shares: its own copies of its reactions (the list
// owns them, in insertion order) and the working tables its step fills and
// reads: the species of the active reactions with their concentrations and
// changes, the step's reaction heat, the phase each species reacts in, and
// the catalyst composition with its amount. A reaction whose mode is off
// stays in the list (shown, stored) but enters no table.
//
// Reactor classes derive from their device base first and from this one
// after it; it is never made alone and has no record of its own: the owning
// reactor writes the list inside its record.

#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuReaction.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class CArchive;

class CSimuBaseReactor {
public:
    // Material IDs of the copper catalyst in the engine's material bank.
    static constexpr UINT kCopperId = 22;
    static constexpr UINT kCopperOxideId = 23;

    using SpeciesPhaseMap = std::map<CSimuMaterial*, int, CMaterialSortFunctor>;

    CSimuBaseReactor() = default;
    virtual ~CSimuBaseReactor();
    CSimuBaseReactor(const CSimuBaseReactor&) = delete;
    CSimuBaseReactor& operator=(const CSimuBaseReactor&) = delete;

    // Appends a copy of the source (its ID, kinetics and mode; rate 0): the
    // caller keeps the source, and later edits of either leave the other as
    // it is. The tables are not touched.
    void AddReaction(const CSimuReaction& source);
    // Deletes every reaction, in list order; the tables are not touched.
    void ClearReactions();
    // DWORD count, then each reaction as an object record.
    void SaveReactions(CArchive& ar) const;
    // Appends the stored reactions; an object of any other class, a count
    // beyond the bytes left or a cut record raises the archive exception
    // and leaves the list as it was.
    void LoadReactions(CArchive& ar);

    // One entry {0, 0} per species of the reactions whose mode is not off,
    // reactants before products, in list order.
    void RebuildSpeciesMap();
    void ResetSpeciesChanges();
    // The phase of each species of the active reactions, as the first
    // reaction naming it gives it; phases of reactions no longer listed or
    // active are dropped.
    void RebuildSpeciesPhaseMap();
    // The catalyst composition and amount; nothing in the base.
    virtual void UpdateCatalystMaterialSet() {}

    std::vector<CSimuReaction*> GetReactionList() const;
    std::size_t GetReactionCount() const { return m_reactions.size(); }
    ReactionSpeciesMap& GetSpeciesMap() { return m_species; }
    const SpeciesPhaseMap& GetSpeciesPhaseMap() const { return m_speciesPhases; }
    double GetStepReactionHeat() const { return m_stepReactionHeat; }
    const MaterialSet& GetCatalystMaterialSet() const { return m_catalyst; }
    // Moles of each species the reactions made (positive) or used up
    // (negative) since the reactor was made, as applied to the holdup.
    const MaterialSet& GetReactedMoles() const { return m_reactedMoles; }
    double GetCatalystAmount() const { return m_catalystAmount; }

protected:
    // The reaction parameter dialog over the list: on OK the list becomes
    // the dialog's rows (copies; neither the bank's reactions nor the old
    // ones are written into) and the species map is rebuilt; true. Cancel,
    // or no dialog installed, changes nothing; false.
    bool EditReactionList();
    // The temperatures (degrees C) a reaction rates at and takes its
    // species' enthalpies at.
    struct ReactionTemperatures {
        double rate;
        double heat;
    };
    // Rates of every reaction in that volume (m3), their heats at p (Pa)
    // summed into the step reaction heat.
    void RunReactions(const std::function<ReactionTemperatures(const CSimuReaction&)>& temperatures, double volume,
                      const MixPMaterialSet* phases, int defaultPhase, double p);
    // The same with one temperature for all.
    void RunReactions(double t, double volume, const MixPMaterialSet* phases, int defaultPhase, double p);
    // Where a reactor holds species: a composition and the moles it stands
    // for.
    struct SpeciesPool {
        MaterialSet* composition;
        double* moles;
    };
    // Applies the step's changes to the pools: each composition becomes
    // moles per component; a species takes its change in the first pool
    // holding it, or, when it is new and produced, in the pool newPool
    // names (none drops it). All changes and the step's heat are scaled by
    // one factor (at most 1) so that the most limiting species ends at
    // exactly 0 and none below; negative pool totals become 0 (NaN is left
    // for the caller to see). The changes are reset; the compositions stay
    // in moles. Answers the factor.
    double ApplySpeciesChanges(std::span<const SpeciesPool> pools,
                               const std::function<const SpeciesPool*(CSimuMaterial*)>& newPool);
    // The copper rule of the copper-catalyst reactors: the amount becomes
    // the copper-oxide content; a positive content makes the catalyst pure
    // copper oxide, any other (0, negative, NaN) pure copper. A component
    // the bank lacks is left out.
    void SetCopperCatalyst(double copperOxideContent);
    // The stored catalyst amount and composition (older records lack them).
    void WriteCatalyst(CArchive& ar) const;
    void ReadCatalyst(CArchive& ar);

    ReactionSpeciesMap m_species;
    double m_stepReactionHeat = 0.0;
    SpeciesPhaseMap m_speciesPhases;
    MaterialSet m_catalyst;
    double m_catalystAmount = 0.0;

private:
    std::vector<std::unique_ptr<CSimuReaction>> m_reactions;
    MaterialSet m_reactedMoles;
};

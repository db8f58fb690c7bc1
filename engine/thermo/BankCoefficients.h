#pragma once

// The coefficients of the component bank that devices lend their own to.
// Evaporators, flash drums, reboilers and columns keep activity,
// vapour-pressure and phase-equilibrium coefficients per component and put
// them into the bank's components (every device shares those) for the span
// of one calculation. Components are matched by material ID, so a map whose
// keys are not the bank's own objects still reaches them; IDs the bank does
// not hold are skipped.

#include "engine/thermo/CoefficientSetArchive.h"

// For every component of the map, what the bank's component of that ID
// holds now (zeros when it has no such functor or the bank lacks it).
ActivitySet BankActivityOf(const ActivitySet& components);
EquilPFacSet BankEquilPFacOf(const EquilPFacSet& components);
PhaseEquilFacSet BankPhaseEquilFacOf(const PhaseEquilFacSet& components);

// For every solute of the map that the bank holds, the solvent map its
// Henry functor holds now (empty without one).
SectionHenryMap BankHenryOf(const SectionHenryMap& solutes);
// The same for every component of the bank; empty while no engine is
// published.
SectionHenryMap BankHenrySet();

// Every component of the bank with the map's solvent map for it, or an
// empty one when the map has none: lent to the bank, only the map's
// components have Henry data (IDs the bank does not hold are dropped).
SectionHenryMap HenryOfOnly(const SectionHenryMap& henry);

// Writes the coefficients into the bank's components; a component without
// that functor keeps what it has.
void PutIntoBank(const ActivitySet& activity);
void PutIntoBank(const EquilPFacSet& equilPFac);
void PutIntoBank(const PhaseEquilFacSet& phaseEquilFac);
// Each solute's solvent map replaces what its Henry functor holds.
void PutIntoBank(const SectionHenryMap& henry);

// A device's activity and vapour-pressure coefficients lent to the bank for
// one calculation: construction takes a snapshot of what the bank's
// components hold and puts the device's in; destruction puts the snapshot
// back, so edits made to the bank meanwhile elsewhere are never undone by
// coefficients remembered earlier.
class CBankCoefficientSwap {
public:
    CBankCoefficientSwap(const ActivitySet& activity, const EquilPFacSet& equilPFac);
    ~CBankCoefficientSwap();
    CBankCoefficientSwap(const CBankCoefficientSwap&) = delete;
    CBankCoefficientSwap& operator=(const CBankCoefficientSwap&) = delete;

private:
    ActivitySet m_savedActivity;
    EquilPFacSet m_savedEquilPFac;
};

// A column section's Henry data lent to the bank while the section steps,
// in the same way: the solutes' own maps are snapshot and put back.
class CBankHenrySwap {
public:
    explicit CBankHenrySwap(const SectionHenryMap& henry);
    ~CBankHenrySwap();
    CBankHenrySwap(const CBankHenrySwap&) = delete;
    CBankHenrySwap& operator=(const CBankHenrySwap&) = delete;

private:
    SectionHenryMap m_saved;
};

// A device's phase-equilibrium coefficients lent to the bank in the same
// way: the listed components' own values are snapshot and put back.
class CBankPhaseEquilSwap {
public:
    explicit CBankPhaseEquilSwap(const PhaseEquilFacSet& phaseEquilFac);
    ~CBankPhaseEquilSwap();
    CBankPhaseEquilSwap(const CBankPhaseEquilSwap&) = delete;
    CBankPhaseEquilSwap& operator=(const CBankPhaseEquilSwap&) = delete;

private:
    PhaseEquilFacSet m_saved;
};

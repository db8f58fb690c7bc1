#pragma once

// The moles of each component of one holdup. Balances that must neither
// create nor destroy material work on amounts: what is taken out is limited,
// component by component, to what is there, and the holdup's amount is the
// sum of what is left.

#include "engine/thermo/MaterialSet.h"

class CMaterialAmounts {
public:
    CMaterialAmounts() = default;
    // moles of the given composition (mole fractions).
    CMaterialAmounts(const MaterialSet& composition, double moles);

    // Adds moles of a composition; a negative amount takes them out.
    // Returns the change of the total, negative when material was taken.
    double Exchange(const MaterialSet& composition, double moles);
    // Takes moles of a composition out, each component limited to what is
    // there; returns the moles actually taken.
    double Take(const MaterialSet& composition, double moles);
    // The same, moving what is taken into another holdup.
    double MoveTo(CMaterialAmounts& target, const MaterialSet& composition, double moles);
    // Everything leaves (into target when given); returns the moles.
    double TakeAll(CMaterialAmounts* target = nullptr);

    double Total() const;
    // The mole fractions; components that ran out keep their entry with 0.
    // A holdup emptied by TakeAll shows the composition it had.
    MaterialSet Composition() const;

private:
    double Remove(const MaterialSet& composition, double moles, CMaterialAmounts* target);
    void AddMoles(const MaterialSet& composition, double moles);

    MaterialSet m_amounts;
    MaterialSet m_emptiedComposition;
};

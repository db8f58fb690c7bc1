/*
 * Keeps the moles held of each material and adds, removes or moves them by a composition and a
 * total. Removal takes no more of a material than is held, so the moles returned can be fewer than
 * those asked for. Emptying with TakeAll remembers the last composition, which Composition answers
 * while nothing is held.
 */
#include "engine/thermo/MaterialAmounts.h"

#include "engine/thermo/CompositionArithmetic.h"

#include <algorithm>

CMaterialAmounts::CMaterialAmounts(const MaterialSet& composition, double moles)
{
    AddMoles(composition, moles);
}

double CMaterialAmounts::Exchange(const MaterialSet& composition, double moles)
{
    if (moles < 0)
        return -Take(composition, -moles);
    // The gain is measured because AddMoles drops negative shares and the fractions given need not
    // sum to 1.
    const double before = Total();
    AddMoles(composition, moles);
    return Total() - before;
}

double CMaterialAmounts::Take(const MaterialSet& composition, double moles)
{
    return Remove(composition, moles, nullptr);
}

double CMaterialAmounts::MoveTo(CMaterialAmounts& target, const MaterialSet& composition, double moles)
{
    return Remove(composition, moles, &target);
}

double CMaterialAmounts::TakeAll(CMaterialAmounts* target)
{
    const double total = Total();
    if (total <= 0)
        return 0;
    // Must come before the zeroing, which would leave no proportions to remember.
    m_emptiedComposition = Composition();
    // m_amounts already holds moles, hence the factor 1.
    if (target)
        target->AddMoles(m_amounts, 1.0);
    for (auto& entry : m_amounts)
        entry.second = 0;
    return total;
}

double CMaterialAmounts::Remove(const MaterialSet& composition, double moles, CMaterialAmounts* target)
{
    double removed = 0;
    for (const auto& [material, fraction] : composition) {
        double& held = m_amounts[material];
        // Holding 2 mol when 0.5 * 10 = 5 are asked for gives 2; the other 3 are not made up from
        // other materials.
        const double share = std::min(held, std::max(0.0, fraction * moles));
        held -= share;
        removed += share;
        if (target)
            target->m_amounts[material] += share;
    }
    return removed;
}

void CMaterialAmounts::AddMoles(const MaterialSet& composition, double moles)
{
    for (const auto& [material, fraction] : composition)
        m_amounts[material] += std::max(0.0, fraction * moles);
}

double CMaterialAmounts::Total() const
{
    double total = 0;
    for (const auto& entry : m_amounts)
        total += entry.second;
    return total;
}

MaterialSet CMaterialAmounts::Composition() const
{
    if (Total() <= 0 && !m_emptiedComposition.empty())
        return m_emptiedComposition;
    return GetNormalizedMaterialSet(m_amounts);
}

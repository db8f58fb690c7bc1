/*
 * Picks out of a phase the components that pass a test and reports their combined share and their
 * composition among themselves. The two public functions differ only in the phase and the test
 * they hand to PartOf.
 */
#include "engine/thermo/LiquidRange.h"

#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/SimuMaterial.h"

namespace {

template <typename Belongs>
PartOfPhase PartOf(const MaterialSet& phase, Belongs belongs)
{
    PartOfPhase part;
    for (const auto& [component, fraction] : phase) {
        if (fraction > 0.0 && component && belongs(*component)) {
            part.composition[component] = fraction;
            part.share += fraction;
        }
    }
    // Fractions 0.2 and 0.3 that belong give share 0.5 and become 0.4 and 0.6; with none, there is
    // no sum to divide by.
    if (part.share > 0.0)
        part.composition = GetNormalizedMaterialSet(std::move(part.composition));
    return part;
}

} // namespace

PartOfPhase WhatCannotStayLiquid(const MaterialSet& liquid, double T)
{
    return PartOf(liquid, [T](CSimuMaterial& component) { return component.CannotStayLiquid(T); });
}

PartOfPhase WhatCondenses(const MaterialSet& gas, double T, double P)
{
    return PartOf(gas, [T, P](CSimuMaterial& component) { return component.CondensesAt(T, P); });
}

#pragma once

// Mixing flows into a reactor's holdup on amounts: the composition is
// turned into moles per component, each flow adds (positive) or takes
// (negative) its moles of its composition, no component falls below 0, and
// the composition becomes fractions of what is held again. Entries are
// written in place (never erased), so properties bound to them stay valid.

#include "engine/thermo/MaterialSet.h"

#include <span>

struct CompositionFlow {
    const MaterialSet* composition;
    // mol; negative for what leaves.
    double moles;
};

// moles is the holdup's amount before and after: it changes by the sum of
// the flows. A holdup of (nearly) nothing holds only what the flows bring.
void MixFlowsIntoHoldup(MaterialSet& composition, double& moles, std::span<const CompositionFlow> flows);

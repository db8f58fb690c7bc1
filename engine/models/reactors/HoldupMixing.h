#pragma once

// Mixing flows into a reactor's holdup on amounts: the composition is
// turned into moles per component, each flow adds (positive) or takes
// (negative) its moles of its composition, no component falls below 0, and
// the composition becomes fractions of what is held again. Entries are
// written in place (never erased), so properties bound to them stay valid.

#include "engine/thermo/MaterialSet.h"

#include <span>
#include <vector>

struct CompositionFlow {
    const MaterialSet* composition;
    // mol; negative for what leaves.
    double moles;
};

// moles is the holdup's amount before and after: it changes by the sum of
// the flows. A holdup of (nearly) nothing holds only what the flows bring.
void MixFlowsIntoHoldup(MaterialSet& composition, double& moles, std::span<const CompositionFlow> flows);

// Every phase a stream carries as flows into (moles > 0) or out of a gas
// holdup: each phase's composition with its share of the moles. A liquid
// fed to a hot catalyst bed is taken into its gas, so nothing it brings is
// lost or counted twice.
std::vector<CompositionFlow> PhaseFlows(const MixPMaterialSet& phases, double moles);

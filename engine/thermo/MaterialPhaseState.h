#pragma once

// The phase of a composition. Only liquid, gas and solid name a composition
// of their own; the mixed states describe which of them a mixture holds.
enum MaterialPhaseState : int {
    MATERIAL_PHASE_LIQUID = 0,
    MATERIAL_PHASE_GAS = 1,
    MATERIAL_PHASE_SOLID = 2,
    MATERIAL_PHASE_LIQUID_GAS = 3,
    MATERIAL_PHASE_GAS_SOLID = 4,
    MATERIAL_PHASE_LIQUID_SOLID = 5,
    MATERIAL_PHASE_LIQUID_GAS_SOLID = 6,
};

inline bool IsSinglePhase(int phase)
{
    return phase >= MATERIAL_PHASE_LIQUID && phase <= MATERIAL_PHASE_SOLID;
}

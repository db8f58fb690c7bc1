/*
 * Turns a holder's volume into the moles that count as nothing: 2 m3 gives 2 * 55,400 * 1e-9 =
 * 1.108e-4 mol.
 */
#include "engine/core/HolderScale.h"

#include <cmath>
#include <numbers>

CHolderScale::CHolderScale(double volume)
    : m_nothing(kNothingShare * (std::isfinite(volume) && volume > 1.0 / kFullMolesPerCubicMetre
                                     ? volume * kFullMolesPerCubicMetre
                                     : 1.0))
{
}

CHolderScale CHolderScale::Cylinder(double radius, double length)
{
    return CHolderScale(std::numbers::pi * radius * radius * length);
}

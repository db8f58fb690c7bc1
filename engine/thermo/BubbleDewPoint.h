#pragma once

// Bubble and dew temperatures (degrees C) of mixtures at a pressure (Pa),
// by Newton iteration on the sum of the equilibrium fractions. Each answers
// -1000 and leaves its output untouched when it finds no temperature.

#include "engine/thermo/MaterialSet.h"

// The searches stop once a step moves the temperature less than this (K):
// what they answer lies within it of the point sought, so a mixture whose
// point they put this close to its temperature stands at that point.
inline constexpr double kBubbleDewPointResolution = 0.001;

// On success vapourOut holds the equilibrium vapour fractions (not
// normalised), one per component of the liquid.
double CalBubblePointT(const MaterialSet* liquid, MaterialSet* vapourOut, double p, double tGuess);
// On success liquidOut holds the equilibrium liquid fractions.
double CalDewPointT(const MaterialSet* vapour, MaterialSet* liquidOut, double p, double tGuess);
// The pressure (Pa) at which the liquid boils at t: the sum of its
// components' equilibrium pressures weighted by fraction and activity.
// vapourOut holds the equilibrium vapour fractions (normalised); 0 and an
// empty vapour when nothing in the liquid has a vapour pressure.
double CalBubblePointP(const MaterialSet* liquid, MaterialSet* vapourOut, double t);

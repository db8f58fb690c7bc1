#pragma once

// A heating medium (steam through a tank's coil or a reboiler's tubes)
// gives heat only to contents cooler than itself, and never more than
// brings it down to their temperature: it leaves no cooler than they are.
// Contents that do not boil take no more than brings them up to the
// medium's temperature. Within these bounds a device's own law of the duty
// stands.

#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <limits>
#include <span>

class CSimuMixPhaseMaterialHolder;

namespace equipment {

// The medium where it enters: flow (mol/s), temperature (degrees C) and
// molar enthalpy (J/mol).
struct HeatingMediumInlet {
    double flow = 0.0;
    double temperature = 0.0;
    double enthalpy = 0.0;
};

// The heat boiling contents take: they stay at their bubble point.
constexpr double kBoilingContentsRoom = std::numeric_limits<double>::infinity();

// The law's duty (W) bounded for contents at contentsTemperature: nothing
// when they are at or above the medium's temperature; otherwise no more
// than flow x (enthalpy - leavingEnthalpy), leavingEnthalpy (J/mol) being
// the medium's at the contents' temperature in the phases it leaves in,
// and no more than contentsRoom (J). A duty not above 0 (the contents
// heating the medium) stands.
double BoundHeatingDuty(double duty, const HeatingMediumInlet& medium, double leavingEnthalpy,
                        double contentsTemperature, double contentsRoom = kBoilingContentsRoom);

// How a medium leaves whose law sets the outlet's state (the temperature
// lawTemperature in the law's phases) and whose duty follows from it.
// Unchanged, the law's outlet stands. Otherwise it leaves at `temperature`,
// lawShare of it in the law's phases and the rest in the inlet's: all in
// the law's phases where its enthalpy has come down by the bounded duty at
// a temperature no hotter than it came; none (as it came) when it gives
// nothing; part, at the inlet's temperature, when it gives less than
// taking on the law's phases there would (steam condensing in part).
struct BoundLeaving {
    bool changed = false;
    double temperature = 0.0;
    double lawShare = 1.0;
};
BoundLeaving BoundLeavingMedium(const HeatingMediumInlet& medium, const MixPMaterialSet& lawPhases,
                                double lawTemperature, double contentsTemperature,
                                double contentsRoom = kBoilingContentsRoom);

// The contents' temperature through their lag towards target (steps,
// order), held at ceiling (the medium's temperature, or the bubble point
// they boil at). Where the target lies past the ceiling the history keeps
// the temperature they got, so that a later lag (cooling, or falling back
// once they run dry) starts from there, not from a target they never
// reached.
double LagHeldAt(double target, double ceiling, double steps, int order, std::span<CompensateStage> history);

// The phases a bound medium leaves in: the leaving's share of the law's
// phases, the rest of the inlet's, into an empty holder.
void BlendLeavingPhases(const BoundLeaving& leaving, const MixPMaterialSet& inletPhases,
                        const MixPMaterialSet& lawPhases, CSimuMixPhaseMaterialHolder& into);

} // namespace equipment

#include "engine/models/ThroughOutlet.h"

#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <cmath>

namespace equipment {

namespace {

// How far (K) the temperature solve may stop from the enthalpy it seeks.
constexpr double kSolvedWithin = 0.02;
// Steps along the slope from the solve's temperature, and the step (K)
// below which the temperature meets its enthalpy.
constexpr int kRefinements = 3;
constexpr double kRefined = 1e-9;
// The narrowest span (K) over which a capacity rate is taken from the
// enthalpy's rise.
constexpr double kNarrowestSpan = 1e-3;

} // namespace

void PassContentsOn(CSimuStream& inlet, CSimuStream& outlet)
{
    outlet.SetPhaseState(inlet.PhaseState());
    outlet.SetMixPhaseMaterialSet(*inlet.MixPhaseMaterialSet());
}

double TemperatureAfterHeat(const CSimuStream& inlet, double heat)
{
    const double flow = inlet.MoleFlow();
    const double temperature = inlet.GetInTemperature();
    if (std::fabs(flow) < kNegligible || heat == 0.0)
        return temperature;
    const MixPMaterialSet* phases = inlet.GetPhaseList();
    const double enthalpy = GetMixPMaterialSetEnthalpy(temperature, phases) + heat / flow;
    const double found = CalMixPMaterialSetTbyH(phases, enthalpy, temperature);
    if (found == kNoTemperature || !std::isfinite(found)) {
        const double cp = inlet.Cp();
        return std::fabs(cp) < kNegligible ? temperature : temperature + heat / (flow * cp);
    }
    // The solve stops within a hundredth of a kelvin of the enthalpy, where
    // its guess leaves it: steps along the slope meet the enthalpy itself,
    // whatever the guess (not across a jump of the law, where the solve
    // answers the jump's temperature).
    double t = found;
    for (int refinement = 0; refinement < kRefinements; ++refinement) {
        const double cp = GetMixPMaterialSetCp(t, phases);
        const double step = std::fabs(cp) < kNegligible ? 0.0 : (enthalpy - GetMixPMaterialSetEnthalpy(t, phases)) / cp;
        if (std::fabs(t + step - found) > kSolvedWithin)
            return found;
        t += step;
        if (std::fabs(step) <= kRefined)
            break;
    }
    return t;
}

double CapacityRateBetween(const CSimuStream& inlet, double from, double to)
{
    const MixPMaterialSet* phases = inlet.GetPhaseList();
    if (std::fabs(to - from) < kNarrowestSpan)
        return inlet.MoleFlow() * GetMixPMaterialSetCp(from, phases);
    return inlet.MoleFlow() *
           (GetMixPMaterialSetEnthalpy(to, phases) - GetMixPMaterialSetEnthalpy(from, phases)) / (to - from);
}

} // namespace equipment

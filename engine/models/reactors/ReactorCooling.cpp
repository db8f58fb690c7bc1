/*
 * Turns a conductance and a capacity rate into a bounded uptake share.
 */
#include "engine/models/reactors/ReactorCooling.h"

#include "engine/models/EquipmentConstants.h"

#include <algorithm>
#include <cmath>

double reactor_cooling::Effectiveness(double ua, double capacityRate)
{
    if (!std::isfinite(capacityRate) || std::fabs(capacityRate) < equipment::kNegligible)
        return 0.0;
    const double ratio = ua / capacityRate;
    const double share = ratio / (1.0 + ratio);
    // UA 300 over C 100 gives 0.75; a ratio of -1 gives infinity, hence 0.
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
}

/*
 * Turns the contents' molar enthalpy into a temperature and smooths it through the caller's lag
 * stages.
 */
#include "engine/models/columns/FlashTemperature.h"

#include "engine/thermo/TemperatureFromEnthalpy.h"

namespace {

constexpr double kLagSteps = 3.0;
constexpr int kLagOrder = 2;

} // namespace

double FollowFlashTemperature(const MixPMaterialSet& contents, double enthalpyPerMole, double temperature,
                              std::span<CompensateStage> lag)
{
    const double t = CalMixPMaterialSetTbyH(&contents, enthalpyPerMole, temperature);
    // A failed search leaves the lag stages untouched, so the next step continues from them.
    if (t == kNoTemperature)
        return temperature;
    return DoDynamicCompensate(t, kLagSteps, kLagOrder, lag);
}

/*
 * Finds the temperature that fits the holdup's enthalpy and passes it through the caller's lag
 * stages.
 */
#include "engine/models/columns/ContentsTemperature.h"

#include "engine/thermo/TemperatureFromEnthalpy.h"

namespace {

constexpr double kLagSteps = 3.0;
constexpr int kLagOrder = 2;

} // namespace

double FollowContentsTemperature(const MixPMaterialSet& contents, double enthalpy, double held,
                                 const CHolderScale& scale, double temperature, std::span<CompensateStage> lag)
{
    // This test must come before the division by held; returning here also leaves the lag stages
    // as they were.
    if (!scale.Holds(held))
        return temperature;
    const double t = CalMixPMaterialSetTbyH(&contents, enthalpy / held, temperature);
    if (t == kNoTemperature)
        return temperature;
    return DoDynamicCompensate(t, kLagSteps, kLagOrder, lag);
}

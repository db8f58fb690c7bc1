#include "engine/models/columns/ContentsTemperature.h"

#include "engine/thermo/TemperatureFromEnthalpy.h"

namespace {

constexpr double kLagSteps = 3.0;
constexpr int kLagOrder = 2;

} // namespace

double FollowContentsTemperature(const MixPMaterialSet& contents, double enthalpyPerMole, double temperature,
                              std::span<CompensateStage> lag)
{
    const double t = CalMixPMaterialSetTbyH(&contents, enthalpyPerMole, temperature);
    if (t == kNoTemperature)
        return temperature;
    return DoDynamicCompensate(t, kLagSteps, kLagOrder, lag);
}

/*
 * Converts linearly between world values and pixels along one axis, using a slope worked out once
 * in the constructor, so changing an end later does not update it.
 */
#include "trend/AxisMap.h"

#include <cmath>

namespace {

// Beyond this a pixel is off every screen; drawing code still gets an int.
constexpr double kFarPixel = 1.0e6;

} // namespace

AxisMap::AxisMap(double screenFrom, double screenTo, double worldFrom, double worldTo)
    : screenFrom(screenFrom), screenTo(screenTo), worldFrom(worldFrom), worldTo(worldTo),
      worldPerPixel(screenTo != screenFrom ? (worldTo - worldFrom) / (screenTo - screenFrom) : 0.0)
{
}

double AxisMap::ToScreen(double world) const
{
    // A zero slope covers both an empty screen and an empty world range, and would otherwise be a
    // divisor.
    if (worldPerPixel == 0.0)
        return screenFrom;
    return screenFrom + (world - worldFrom) / worldPerPixel;
}

int AxisMap::ToPixel(double world) const
{
    const double screen = ToScreen(world);
    // NaN passes both limits below, and converting it to int is undefined.
    if (std::isnan(screen))
        return static_cast<int>(screenFrom);
    if (screen > kFarPixel)
        return static_cast<int>(kFarPixel);
    if (screen < -kFarPixel)
        return static_cast<int>(-kFarPixel);
    return static_cast<int>(screen);
}

double AxisMap::ToWorld(double screen) const
{
    if (worldTo == worldFrom)
        return worldFrom;
    return worldFrom + (screen - screenFrom) * worldPerPixel;
}

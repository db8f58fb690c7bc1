/*
 * Computes response figures from the y values of a stretch of a curve. SamplesBetween picks the
 * samples, and the two Compute methods each set their own fields and leave the other's alone. Too
 * few samples put those fields back to their sentinels, so no older result remains.
 */
#include "trend/IseFigures.h"

#include "trend/PointsCollection.h"

#include <algorithm>
#include <cmath>

void IseFigures::ComputeIse(const std::vector<double>& samples, double setValue)
{
    if (samples.empty()) {
        ise = kNoValue;
        peakTime = kNoCount;
        overshoot = kNoValue;
        settlingTime = kNoCount;
        return;
    }
    ise = 0.0;
    // The squares are summed without a time step: samples 1 and 4 against 2 give 1 + 4 = 5.
    for (const double sample : samples)
        ise += (sample - setValue) * (sample - setValue);
    // max_element keeps the first of equal largest samples.
    const auto peak = std::max_element(samples.begin(), samples.end());
    peakTime = static_cast<int>(peak - samples.begin()) + 1;
    overshoot = *peak - setValue;
    settlingTime = static_cast<int>(samples.size());
}

void IseFigures::ComputeDecay(const std::vector<double>& samples, double setValue)
{
    if (samples.size() < 2) {
        decayRatio = kNoValue;
        oscillationPeriod = kNoCount;
        return;
    }
    const double lastError = samples.back() - setValue;
    // A last sample exactly on the set value would divide by zero, so the sentinel stands in.
    // Samples starting at 10 and ending at 6 against 5 give 5 / 1 = 5.
    decayRatio = lastError == 0.0 ? kNoValue : std::fabs((samples.front() - setValue) / lastError);
    oscillationPeriod = static_cast<int>(samples.size());
}

std::vector<double> SamplesBetween(const CPointsCollection& points, double low, double high)
{
    std::vector<double> samples;
    for (const GraphPoint& point : points.GetPoints()) {
        if (point.x >= low && point.x <= high)
            samples.push_back(point.y);
    }
    return samples;
}

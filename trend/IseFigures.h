#pragma once

// The figures of a curve's response over a stretch the user chose between
// two value lines, against a set value r: the integral of squared error, the
// overshoot and the sample at which the peak comes, the decay ratio from the
// ends of the stretch, and the settling time and oscillation period, both
// the number of samples in the stretch. A figure not computed yet, or that
// cannot be computed, holds its sentinel.

#include <vector>

class CPointsCollection;

struct IseFigures {
    static constexpr double kNoValue = 99999999.0;
    static constexpr int kNoCount = 99999;

    double ise = kNoValue;
    double overshoot = kNoValue;
    int settlingTime = kNoCount;
    int peakTime = kNoCount;
    double decayRatio = kNoValue;
    int oscillationPeriod = kNoCount;

    // "计算ISE等": ISE, overshoot and peak time (position of the first
    // largest sample, from 1), settling time.
    void ComputeIse(const std::vector<double>& samples, double setValue);
    // "计算衰减比振荡周期": decay ratio |(y0 - r) / (yn-1 - r)| and period.
    void ComputeDecay(const std::vector<double>& samples, double setValue);
};

// The y of every point whose x lies in [low, high], in stored order.
std::vector<double> SamplesBetween(const CPointsCollection& points, double low, double high);

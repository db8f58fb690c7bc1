#pragma once

// Tick positions of the rulers and the plot's grid: a step of the 1-2-5 kind
// chosen from the number of labels that fit, so that grid lines and ruler
// ticks coincide.

#include <vector>

struct AxisMap;

// The decimal exponent of v used to scale the ends: 0 for 0,
// trunc(log10 |v|) from 1 up (computed as ln |v| / ln 10, so 1000 gives 2),
// -trunc(|log10 |v|| + 1) below 1.
int DecimalExponent(double v);

// The smallest of 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, ... (0.1 and 0.2 at single
// precision) that is not below |a - b| / n; 0.1 when that is at most 0.1.
double NiceTickStep(int n, double a, double b);

struct AxisTicks {
    int exponent = 0;
    // In scaled units; a world step is step x 10^exponent.
    double step = 0.0;
    std::vector<double> screen;
    std::vector<double> world;

    int Count() const { return static_cast<int>(world.size()); }
    double WorldStep() const;
};

// The ticks of the map's world range for about wanted labels, from the end
// nearest the world start. An empty range gives wanted ticks at its one
// value; a range narrower than the step, or not finite, gives none.
AxisTicks ComputeTicks(const AxisMap& map, int wanted);

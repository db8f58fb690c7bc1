#pragma once

// One rule of each kind over one level, for the tests that grade a run,
// edit its rules and grade it again: the loop holds the level at 50, the
// watch scores its limits, the sum its total.

#include "scoring/AccumulativeRule.h"
#include "scoring/QualityRule.h"
#include "scoring/SafetyRule.h"

#include <cmath>

namespace graded_rules {

// The level climbs from 40 through the low bands into the band around 50,
// strays to 53 once, then settles with a little noise.
inline double Level(int n)
{
    if (n < 12)
        return 40.0 + n;
    if (n == 20)
        return 53.0;
    return 50.0 + 0.3 * std::sin(n);
}

inline CQualityRule Loop()
{
    CQualityRule rule;
    rule.name = rule.tagName = "LIC";
    rule.setpoint = 50.0;
    rule.upperLimit = 52.0;
    rule.lowerLimit = 48.0;
    rule.holdSamples = 10;
    rule.steadyScore = 4.0;
    rule.maxSettlingTime = 30.0;
    rule.maxDeviation = 15.0;
    rule.settlingScore = 2.0;
    rule.dynamicScore = 2.0;
    return rule;
}

// Within the limits 10, past low 5, past low-low 0 ("给分/不给分").
inline CSafetyRule Watch()
{
    CSafetyRule rule;
    rule.name = rule.tagName = "LI";
    rule.highHighLimit = 58.0;
    rule.highLimit = 55.0;
    rule.lowLimit = 45.0;
    rule.lowLowLimit = 42.0;
    rule.normalScore = 10.0;
    rule.bands = {{1, -1, -1, 0, 0.0, 1}, {3, -1, -1, 0, 0.0, 1}, {4, -1, -1, 0, 5.0, 1}};
    return rule;
}

inline CAccumulativeRule Sum()
{
    CAccumulativeRule rule;
    rule.name = rule.tagName = "LQ";
    rule.mode = CAccumulativeRule::kByIntervals;
    // Unused by intervals; its dialog takes no equal or zero ends.
    rule.minValue = 1000.0;
    rule.maxValue = 4000.0;
    rule.intervals = {{3, 2000.0, 5, 0.0, 10.0, 1}, {2, 2000.0, 5, 0.0, 4.0, 1}};
    return rule;
}

struct Rules {
    CQualityRule loop = Loop();
    CSafetyRule watch = Watch();
    CAccumulativeRule sum = Sum();
};

} // namespace graded_rules

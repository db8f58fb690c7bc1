/*
 * Decides whether an edited item is still the test that the run answered, which lets CarryOver
 * keep its result. Equality is exact, for doubles too, so changing a deviation from 5 to 5.1 makes
 * a new test.
 */
#include "scoring/OperationRecords.h"

bool SameTest(const OperationCondition& a, const OperationCondition& b)
{
    // The tag indices are left out: the names identify the tags. A new field that affects the test
    // must be added here, or a stale result would be kept.
    return a.variable == b.variable && a.relation == b.relation && a.referenceVariable == b.referenceVariable &&
           a.value == b.value && a.compareWithVariable == b.compareWithVariable && a.rangeForm == b.rangeForm &&
           a.upperDeviation == b.upperDeviation && a.lowerDeviation == b.lowerDeviation && a.duration == b.duration &&
           a.steady == b.steady && a.customEnd == b.customEnd && a.endVariable == b.endVariable &&
           a.endRelation == b.endRelation && a.endValue == b.endValue && a.endRangeForm == b.endRangeForm &&
           a.endUpperDeviation == b.endUpperDeviation && a.endLowerDeviation == b.endLowerDeviation;
}

bool SameTest(const OperationAction& a, const OperationAction& b)
{
    return a.kind == b.kind && a.object == b.object && a.value == b.value && a.valueGiven == b.valueGiven &&
           a.rangeForm == b.rangeForm && a.upperDeviation == b.upperDeviation && a.lowerDeviation == b.lowerDeviation &&
           a.minimumDuration == b.minimumDuration && a.completionTime == b.completionTime;
}

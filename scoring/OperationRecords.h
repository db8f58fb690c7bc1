#pragma once

// The records of an operation rule: its process conditions and operation
// requirements (one record type), its actions, and the tolerance band that
// a test builds around a reference.

#include "platform/afx/String.h"

// range form values.
inline constexpr int kRangePercent = 1;
inline constexpr int kRangeValue = 2;

// action kinds.
inline constexpr int kActionOpen = 0;
inline constexpr int kActionClose = 1;
inline constexpr int kActionAdjust = 2;

struct ValueBand {
    double upper = 0.0;
    double lower = 0.0;
};

// One process condition or operation requirement. The last seven fields
// serve only rate-of-change requirements.
struct OperationCondition {
    CString variable;
    // The tag's index in the data agent; -1 when it holds no such tag.
    int variableIndex = -1;
    // 0 "等于", 1 "大于", 2 "小于", 3 "大于等于", 4 "小于等于".
    int relation = 0;
    CString referenceVariable;
    int referenceIndex = -1;
    double value = 0.0;
    // 1: the reference is the reference variable's value; 0: the value.
    int compareWithVariable = 0;
    // 1 percent of the reference, any other value absolute.
    int rangeForm = kRangePercent;
    double upperDeviation = 0.0;
    double lowerDeviation = 0.0;
    // "最小持续时间" in seconds; sets the test window.
    int duration = 0;
    // 1 tests the value, 0 its change per second.
    int steady = 1;
    // The result of the latest test ("满足").
    int met = 0;
    // A requirement's own score.
    double score = 0.0;
    // "自定义变化率截止条件": tested over the whole phase once the end
    // condition holds.
    int customEnd = 0;
    CString endVariable;
    int endRelation = 0;
    double endValue = 0.0;
    int endRangeForm = 0;
    double endUpperDeviation = 0.0;
    double endLowerDeviation = 0.0;
    // Added by an edit after the run would have tested it, so the stored run
    // cannot say whether it was met; not stored, cleared by its next test
    // and at every start.
    bool unanswered = false;
};

// One action on a plant object.
struct OperationAction {
    // 0 "打开", 1 "关闭", 2 "调节".
    int kind = kActionOpen;
    CString object;
    int objectIndex = -1;
    // The value to reach; 0 when none was given.
    double value = 0.0;
    bool valueGiven = false;
    int rangeForm = kRangePercent;
    double upperDeviation = 0.0;
    double lowerDeviation = 0.0;
    // Stored and read back; nothing uses them.
    int minimumDuration = 0;
    int completionTime = 0;
    // The result of the latest test ("完成").
    int done = 0;
    double score = 0.0;
    // Added by an edit after the run would have tested it (as the
    // condition's); not stored.
    bool unanswered = false;
};

// Whether two items test the same thing the same way, whatever their scores
// and results.
bool SameTest(const OperationCondition& a, const OperationCondition& b);
bool SameTest(const OperationAction& a, const OperationAction& b);

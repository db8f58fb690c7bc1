#pragma once

// A control-loop rule ("控制回路"): whether one process variable ends its
// phase steady inside a band around its set value, how long it took to
// settle and how far it strayed meanwhile. Scored once, at the end of its
// phase, from the samples the data agent keeps.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <vector>

class CQualityRule : public CObject {
    DECLARE_SERIAL(CQualityRule)

public:
    // The results of a rule not yet scored, or scored as not steady.
    static constexpr int kNoSettlingTime = 99999;
    static constexpr double kNoDeviationArea = 999999.0;

    // The rule's part of the project file (written without a class tag).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQualityRule& other);
    // The results at the start of a run.
    void Reset();
    // Scores the rule from the last n samples of its variable (the phase's
    // counting steps); nothing happens while no data agent is set.
    void CalculateScore(int n);
    // Scores the rule at the end of a phase a run was reopened in, when the
    // agent holds only the samples taken since: what they decide is graded
    // as the whole phase's samples would grade it, and of the earlier ones
    // only what the grade saved with the run (atSave, over the phase's
    // first stepsBefore steps) says is known; whatever it cannot say counts
    // against the rule, so the grade is never above the run's unsaved one.
    void CalculateScoreAfterReopen(int n, const CQualityRule& atSave, int stepsBefore);
    // The results of another rule: the steady flag, the times, areas and
    // scores.
    void TakeResults(const CQualityRule& other);
    // After the rule's dialog changed a rule that a run graded (before is
    // the rule as graded): the grade follows the rule as it now stands
    // where the run's stored measures (steadiness, settling time, deviation
    // area, the steady part's share) answer it; where they cannot, each part
    // keeps what the run earned within its new range and the rule is marked
    // unanswered.
    void RegradeAfterEdit(const CQualityRule& before);

    CString name;
    CString tagName;
    int tagIndex = 0;
    double setpoint = 0.0;
    double upperLimit = 0.0;
    double lowerLimit = 0.0;
    // The "最小保持时间" window in samples.
    int holdSamples = 100;
    double totalScore = 0.0;
    double steadyScore = 0.0;
    double staticResult = 0.0;
    int policy = 1;
    double deviationArea = kNoDeviationArea;
    int settlingTime = kNoSettlingTime;
    int steady = 0;
    // Shown in the result but scored by hand: not in the final score.
    int manualOnly = 0;
    double conditionValue = 0.0;
    int conditionRelation = 0;
    // Empty: the settling clock starts with the phase.
    CString conditionTag;
    int conditionTagIndex = 0;
    // "最大调节时间" in seconds (samples).
    double maxSettlingTime = 1800.0;
    double maxDeviation = 1.0;
    double settlingScore = 0.0;
    double dynamicScore = 0.0;
    double settlingResult = 0.0;
    double dynamicResult = 0.0;
    // Changed after its run in a way the stored grade cannot answer; not
    // stored, cleared by Reset.
    bool unanswered = false;

private:
    // Whether both rules grade the same samples the same way: the same
    // variable, band, windows, limits and condition.
    bool MeasuresAsIn(const CQualityRule& other) const;
    // A sample lies in the band; how far it lies from the set value.
    bool InBand(double x) const;
    double Deviation(double x) const;
    // Each part's result from its measure: the steady window's area, the
    // settling time, the dynamic window's area.
    double StaticResultFor(double steadyArea) const;
    double SettlingResultFor(int time) const;
    double DynamicResultFor(double dynamicArea) const;
    // The grade of the reopened phase with its settling clock started
    // before the reopening (see the .cpp).
    void GradeFromBeforeTheReopening(const std::vector<double>& known, int n, const CQualityRule& atSave,
                                     int stepsBefore);
    // Takes the settling time and, where it alone decides the dynamic part
    // (beyond the longest settling time, or settled at once), grades that
    // part and finishes; false where the dynamic window is left to grade.
    bool GradeBySettlingTimeAlone(int time);
    void SetNotSteady();
    void Finish();
};

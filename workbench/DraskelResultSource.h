#pragma once

// The scoring module as the score command's result source: its final
// result, the score sheet it exported and the final score.

#include "workbench/experiment/ScoreSubmission.h"

class CDraskel;

class CDraskelResultSource : public CScoreResultSource {
public:
    explicit CDraskelResultSource(CDraskel& scoring) : m_scoring(scoring) {}

    bool ShowFinalResult(const CString& entrant, int exportAtOnce) override;
    CString GetExcelFilePath() override;
    double GetMonitorResult() override;

private:
    CDraskel& m_scoring;
};

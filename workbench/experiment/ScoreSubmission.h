#pragma once

// Showing and submitting the score: the scoring module shows the final
// result and exports the score sheet, then the sheet and the result record
// go to the experiment platform. Repeating it shows the result again and
// uploads nothing that was uploaded already; a result record posted only on
// a repeat carries the score and the moment of the sheet that was uploaded,
// and the trainee is told so.

#include "platform/afx/String.h"

class CExperimentPlatformClient;

// What submitting needs of the scoring module.
class CScoreResultSource {
public:
    virtual ~CScoreResultSource() = default;
    // Shows the final result for this entrant; exportAtOnce asks for the
    // score sheet to be written now. False when the trainee declined to end
    // an unfinished exercise.
    virtual bool ShowFinalResult(const CString& entrant, int exportAtOnce) = 0;
    virtual CString GetExcelFilePath() = 0;
    virtual double GetMonitorResult() = 0;
};

// True when the score sheet and the result are on the platform.
bool ShowAndSubmitScore(CExperimentPlatformClient& client, CScoreResultSource& scoring);

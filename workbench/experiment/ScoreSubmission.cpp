#include "workbench/experiment/ScoreSubmission.h"

#include "platform/afx/PromptService.h"
#include "workbench/experiment/ExperimentPlatformClient.h"

bool ShowAndSubmitScore(CExperimentPlatformClient& client, CScoreResultSource& scoring)
{
    const bool sheetUploadedBefore = client.IsFileUploaded();
    if (!scoring.ShowFinalResult(client.GetDisplayName(), sheetUploadedBefore ? 0 : 1))
        return false;
    if (!client.UploadFile(scoring.GetExcelFilePath(), scoring.GetMonitorResult()))
        return false;
    // A result posted after its sheet (a retry after a refused post) still
    // carries the score and the moment of the sheet the platform holds, not
    // the score the result shows now: the trainee is told before it goes.
    if (sheetUploadedBefore && !client.IsResultUploaded()) {
        CString notice;
        notice.Format("评分表已在先前上传，本次提交的是该评分表的成绩：%.2f", client.GetUploadedSheetScore());
        AfxMessageBox(notice, MB_OK | MB_ICONINFORMATION);
    }
    return client.UploadResult(client.GetUploadedSheetScore());
}

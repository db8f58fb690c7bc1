#include "workbench/experiment/ScoreSubmission.h"

#include "workbench/experiment/ExperimentPlatformClient.h"

bool ShowAndSubmitScore(CExperimentPlatformClient& client, CScoreResultSource& scoring)
{
    const int sheetNotUploaded = client.IsFileUploaded() ? 0 : 1;
    if (!scoring.ShowFinalResult(client.GetDisplayName(), sheetNotUploaded))
        return false;
    if (!client.UploadFile(scoring.GetExcelFilePath(), scoring.GetMonitorResult()))
        return false;
    // A result posted after its sheet (a retry after a refused post) still
    // carries the score of the sheet the platform holds, not the score the
    // result shows now.
    return client.UploadResult(client.GetUploadedSheetScore());
}

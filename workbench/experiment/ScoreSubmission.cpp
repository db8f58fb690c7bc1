#include "workbench/experiment/ScoreSubmission.h"

#include "workbench/experiment/ExperimentPlatformClient.h"

bool ShowAndSubmitScore(CExperimentPlatformClient& client, CScoreResultSource& scoring)
{
    const int sheetNotUploaded = client.IsFileUploaded() ? 0 : 1;
    if (!scoring.ShowFinalResult(client.GetDisplayName(), sheetNotUploaded))
        return false;
    if (!client.UploadFile(scoring.GetExcelFilePath()))
        return false;
    return client.UploadResult(scoring.GetMonitorResult());
}

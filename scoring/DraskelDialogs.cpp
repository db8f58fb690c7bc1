/*
 * Routes the scoring model's requests for dialogs and windows to one process-wide implementation.
 * DraskelDialogs() looks the pointer up at each call, so Install takes effect from the next
 * request, and until then a shared base object answers as if the user had cancelled.
 */
#include "scoring/DraskelDialogs.h"

#include "platform/afx/PromptService.h"
#include "scoring/FinalScore.h"
#include "scoring/ScoringState.h"

namespace {

// Not owned: Install neither copies nor deletes the object, so it must be removed with null before
// it is destroyed.
CDraskelDialogs* g_installed = nullptr;

} // namespace

int CDraskelDialogs::EditScoringRules(CDraskel&)
{
    return IDCANCEL;
}

bool CDraskelDialogs::EditQualityRule(CQualityRule&)
{
    return false;
}

bool CDraskelDialogs::EditSafetyRule(CSafetyRule&)
{
    return false;
}

bool CDraskelDialogs::EditAccumulativeRule(CAccumulativeRule&)
{
    return false;
}

bool CDraskelDialogs::EditConnectorLabel(int, bool, CString&)
{
    return false;
}

bool CDraskelDialogs::EditOperationRule(COperationRule&)
{
    return false;
}

void CDraskelDialogs::ShowOperationState() {}

void CDraskelDialogs::RefreshOperationState() {}

void CDraskelDialogs::DestroyOperationState() {}

ScoreResult CDraskelDialogs::ShowScoreResult(const CString&, int)
{
    // Only sums scores already stored in the phases; the empty path tells the caller that no
    // spreadsheet was written.
    return {ComputeFinalScore(Scoring().scorePhases), {}};
}

CRuleDiagramDocument* CDraskelDialogs::CreateRuleDiagram()
{
    return nullptr;
}

void CDraskelDialogs::Install(CDraskelDialogs* dialogs)
{
    g_installed = dialogs;
}

CDraskelDialogs* CDraskelDialogs::Installed()
{
    return g_installed;
}

CDraskelDialogs& DraskelDialogs()
{
    static CDraskelDialogs opensNothing;
    return g_installed ? *g_installed : opensNothing;
}

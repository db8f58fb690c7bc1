/*
 * Opens the scoring dialogs on request and reports how they ended. The edit calls run a modal
 * dialog on the caller's object and return whether it was accepted. The progress list is instead
 * kept in m_progress: ShowOperationState creates it once, RefreshOperationState updates it if it
 * exists, and DestroyOperationState drops it, after which the next show builds a new one.
 */
#include "scoring/ui/DraskelDialogService.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"
#include "scoring/ui/AccumulativeSetDlg.h"
#include "scoring/ui/AdapterConfigDlg.h"
#include "scoring/ui/DraskelConfgDlg.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/OpeartionRuleSetDlg.h"
#include "scoring/ui/OperationStateDlg.h"
#include "scoring/ui/PhaseScoreResultDlg.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/SafetyRuleSetDlg.h"

CDraskelDialogService::CDraskelDialogService(QWidget* parent) : m_parent(parent) {}

// Defined here because destroying m_progress needs the complete COperationStateDlg, which the
// header only declares.
CDraskelDialogService::~CDraskelDialogService() = default;

namespace {

// The rule diagrams' template: the host registers it fifth.
constexpr int kRuleDiagramTemplate = 4;

} // namespace

int CDraskelDialogService::EditScoringRules(CDraskel& module)
{
    CDraskelConfgDlg dialog(module, m_parent);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CDraskelDialogService::EditQualityRule(CQualityRule& rule)
{
    CQuaRuleSettingDlg dialog(rule, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool CDraskelDialogService::EditSafetyRule(CSafetyRule& rule)
{
    CSafetyRuleSetDlg dialog(rule, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool CDraskelDialogService::EditAccumulativeRule(CAccumulativeRule& rule)
{
    CAccumulativeSetDlg dialog(rule, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool CDraskelDialogService::EditConnectorLabel(int index, bool sink, CString& label)
{
    CAdapterConfigDlg dialog(index, sink, label, m_parent);
    // The caller's label changes on acceptance alone; a cancelled dialog leaves it untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    label = dialog.GetLabel();
    return true;
}

bool CDraskelDialogService::EditOperationRule(COperationRule& rule)
{
    COpeartionRuleSetDlg dialog(rule, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void CDraskelDialogService::ShowOperationState()
{
    // Created without a parent, so it is a top-level window that m_progress alone owns.
    if (!m_progress)
        m_progress = std::make_unique<COperationStateDlg>();
    m_progress->show();
    m_progress->raise();
}

void CDraskelDialogService::RefreshOperationState()
{
    if (m_progress)
        m_progress->Refresh();
}

void CDraskelDialogService::DestroyOperationState()
{
    m_progress.reset();
}

ScoreResult CDraskelDialogService::ShowScoreResult(const CString& entrant, int exportAtOnce)
{
    // Without a folder source the dialog gets an empty string. How it closes does not matter here:
    // the score and path are returned either way.
    CPhaseScoreResultDlg dialog(entrant, exportAtOnce, m_exportFolder ? m_exportFolder() : CString(), m_parent);
    dialog.exec();
    return {dialog.GetFinalScore(), dialog.GetExportPath()};
}

CRuleDiagramDocument* CDraskelDialogService::CreateRuleDiagram()
{
    CWinApp* app = AfxGetApp();
    // Template numbers count from 0, so 4 is the fifth. A missing application or template, a
    // failed opening and a document of another class all end in null.
    CMultiDocTemplate* diagrams = app ? app->GetDocTemplate(kRuleDiagramTemplate) : nullptr;
    auto* document = diagrams ? dynamic_cast<CDraskelDoc*>(diagrams->OpenDocumentFile(nullptr, true)) : nullptr;
    if (!document)
        return nullptr;
    document->SetTitle("评分规则");
    return document;
}

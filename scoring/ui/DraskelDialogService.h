#pragma once

// The scoring dialogs on screen: each one modal over the parent the host
// gives, built on the stack of the call that opens it, except the progress
// list, a window of its own that lives until the module goes.

#include "scoring/DraskelDialogs.h"

#include <functional>
#include <memory>

class COperationStateDlg;
class QWidget;

class CDraskelDialogService : public CDraskelDialogs {
public:
    explicit CDraskelDialogService(QWidget* parent = nullptr);
    ~CDraskelDialogService() override;

    int EditScoringRules(CDraskel& module) override;
    bool EditQualityRule(CQualityRule& rule) override;
    bool EditSafetyRule(CSafetyRule& rule) override;
    bool EditAccumulativeRule(CAccumulativeRule& rule) override;
    bool EditConnectorLabel(int index, bool sink, CString& label) override;
    bool EditOperationRule(COperationRule& rule) override;
    void ShowOperationState() override;
    void RefreshOperationState() override;
    void DestroyOperationState() override;
    ScoreResult ShowScoreResult(const CString& entrant, int exportAtOnce) override;
    // A new, visible document of the application's fifth template.
    CRuleDiagramDocument* CreateRuleDiagram() override;

    // Where the score sheet is proposed: the folder the source names, or
    // the user's documents while it names none.
    void SetExportFolderSource(std::function<CString()> source) { m_exportFolder = std::move(source); }

    // The progress list, null until it was first shown.
    COperationStateDlg* GetOperationStateDlg() const { return m_progress.get(); }

private:
    QWidget* m_parent;
    std::unique_ptr<COperationStateDlg> m_progress;
    std::function<CString()> m_exportFolder;
};

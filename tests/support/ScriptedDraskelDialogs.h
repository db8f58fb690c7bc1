/*
 * Lets a test run scoring code that opens dialogs with no window on screen. Calls reach the
 * overrides, which note them in public fields and pass the arguments to whatever std::function the
 * test assigned. A test makes the object, sets handlers and prepared results, runs the model, then
 * reads the record. The destructor reinstalls the dialogs found at construction, so lifetimes must
 * nest, last made first destroyed.
 */
#pragma once

// Installs itself as the scoring dialogs for its lifetime. Each dialog the
// model opens is recorded by name and answered by the test's handler (none:
// cancelled, as the default dialogs do).

#include "scoring/DraskelDialogs.h"

#include <functional>
#include <vector>

class ScriptedDraskelDialogs : public CDraskelDialogs {
public:
    // The member is initialized before the body runs, so it holds the earlier dialogs and not this
    // object.
    ScriptedDraskelDialogs() : m_previous(Installed()) { Install(this); }
    ~ScriptedDraskelDialogs() override { Install(m_previous); }
    // A copy's destructor would reinstall the previous dialogs while the original is still in use.
    ScriptedDraskelDialogs(const ScriptedDraskelDialogs&) = delete;
    ScriptedDraskelDialogs& operator=(const ScriptedDraskelDialogs&) = delete;

    int EditScoringRules(CDraskel& module) override
    {
        opened.push_back("EditScoringRules");
        return editScoringRules ? editScoringRules(module) : CDraskelDialogs::EditScoringRules(module);
    }
    bool EditConnectorLabel(int index, bool sink, CString& label) override
    {
        opened.push_back("EditConnectorLabel");
        // An empty std::function tests false, so without a handler the label stays untouched and
        // the answer is false.
        return editConnectorLabel && editConnectorLabel(index, sink, label);
    }
    bool EditOperationRule(COperationRule& rule) override
    {
        opened.push_back("EditOperationRule");
        return editOperationRule && editOperationRule(rule);
    }
    void ShowOperationState() override { opened.push_back("ShowOperationState"); }
    // Counted apart, so refreshes do not clutter the order of names in opened.
    void RefreshOperationState() override { ++stateRefreshes; }
    void DestroyOperationState() override { opened.push_back("DestroyOperationState"); }
    ScoreResult ShowScoreResult(const CString& entrant, int exportAtOnce) override
    {
        opened.push_back("ShowScoreResult");
        shownEntrant = entrant;
        shownExportAtOnce = exportAtOnce;
        ScoreResult result = CDraskelDialogs::ShowScoreResult(entrant, exportAtOnce);
        // Replaces just the path in the base result, even when resultPath is empty.
        result.excelFilePath = resultPath;
        return result;
    }
    CRuleDiagramDocument* CreateRuleDiagram() override
    {
        opened.push_back("CreateRuleDiagram");
        return ruleDiagram;
    }

    std::function<int(CDraskel&)> editScoringRules;
    std::function<bool(int index, bool sink, CString& label)> editConnectorLabel;
    std::function<bool(COperationRule&)> editOperationRule;
    CRuleDiagramDocument* ruleDiagram = nullptr;
    CString resultPath;

    std::vector<CString> opened;
    int stateRefreshes = 0;
    CString shownEntrant;
    int shownExportAtOnce = -1;

private:
    CDraskelDialogs* m_previous;
};

#pragma once

// The dialogs and windows the scoring model opens. The scoring user
// interface installs an implementation; tests install scripted ones. What no
// implementation offers (or while none is installed) opens nothing: nothing
// is edited, no window shows, and the result is the computed final score
// without a spreadsheet.

#include "platform/afx/String.h"

class CAccumulativeRule;
class CDraskel;
class COperationRule;
class CQualityRule;
class CRuleDiagramDocument;
class CSafetyRule;

// What the result dialog hands back when it closes.
struct ScoreResult {
    double finalScore = 0.0;
    // The spreadsheet written, empty when none was.
    CString excelFilePath;
};

class CDraskelDialogs {
public:
    virtual ~CDraskelDialogs() = default;

    // "评分规则配置" on the module's phases; IDOK when they were replaced.
    virtual int EditScoringRules(CDraskel& module);
    // The rule dialogs, each on the rule it edits (the caller's copy);
    // true on "确定".
    virtual bool EditQualityRule(CQualityRule& rule);
    virtual bool EditSafetyRule(CSafetyRule& rule);
    virtual bool EditAccumulativeRule(CAccumulativeRule& rule);
    // "转接符配置" of a sink or source; true on "确定" with the edited label.
    virtual bool EditConnectorLabel(int index, bool sink, CString& label);
    // "操作步骤设置" on a plain copy of an operation rule; true on "确定".
    virtual bool EditOperationRule(COperationRule& rule);
    // The modeless progress list: made on first use and shown, refreshed
    // after every scoring step while it exists, and destroyed with the
    // module.
    virtual void ShowOperationState();
    virtual void RefreshOperationState();
    virtual void DestroyOperationState();
    // "评分结果" for the entrant, exporting at once when asked.
    virtual ScoreResult ShowScoreResult(const CString& entrant, int exportAtOnce);
    // A new, visible rule diagram of the host's fifth document template;
    // null when none can be made.
    virtual CRuleDiagramDocument* CreateRuleDiagram();

    // The installed dialogs, or null; pass null to remove them.
    static void Install(CDraskelDialogs* dialogs);
    static CDraskelDialogs* Installed();
};

// The installed dialogs, or the ones that open nothing.
CDraskelDialogs& DraskelDialogs();

#pragma once

// The operation scoring module: the one object of this library the
// workbench creates and drives. It owns the scoring phases and their rules
// (through the scoring state, one per process), runs the scoring clock,
// keeps the rule diagrams, writes its part of the project file and ends the
// exercise with the final result. Process values reach it only through the
// workbench's data agent.
//
// A run is a sequence of phases of set minutes. The scoring timer steps
// every sampleRate milliseconds, but only once per fresh sample the host
// announces (the agent's newSample): a phase of m minutes counts m x 60
// steps and is scored at the step after.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <vector>

class CArchive;
class COperationBaseModule;
class CRuleDiagramDocument;
class CScoreSystemDataAgent;

class CDraskel : public CObject {
    DECLARE_DYNCREATE(CDraskel)

public:
    // The wished id of the window-less scoring timer.
    static constexpr UINT kScoringTimerEvent = 20109224;

    // Starts the scoring state afresh: no phases, stopped, 1000 ms.
    CDraskel();
    ~CDraskel() override;
    CDraskel(const CDraskel&) = delete;
    CDraskel& operator=(const CDraskel&) = delete;

    // The documents' parts, the entrant text, the sample rate and the
    // phases with their rules. Loading raises the archive exception on
    // damage and leaves the phases as they were; it ends with DoInitialize.
    void Serialize(CArchive& ar) override;
    virtual void OnSaved();
    virtual void DoAfterLoadFile();
    virtual BOOL DoTagInitialize();
    // Binds the first rule diagram's network: 1, or 0 (with one message
    // naming the shape) when a port has no place in its module.
    virtual BOOL DoInitialize();
    // The rule configuration dialog; DoInitialize after "确定".
    virtual void DoSystemRuleConfig();
    // Shows the first rule diagram.
    virtual void DoOperationConfig();
    virtual double GetMonitorResult() const { return m_monitorResult; }
    virtual CString GetStudentMsg() const { return m_studentMsg; }
    // The host's run: the diagram leaves design mode and scoring starts or
    // resumes.
    virtual void Begin();
    virtual void Pause();
    // The host's stop: the diagram returns to design mode and a running
    // scoring run pauses.
    virtual void End();
    // Once per simulation tick: every module's step, then the indicators.
    virtual void RunItOnce();

    // Not owned; kept for the rules too.
    void SetDataAgent(CScoreSystemDataAgent* agent);
    // Opens the rule diagram "评分规则"; 0 when none can be made.
    BOOL CreateConfigView();
    // Scores what is left and shows the result: false when the user
    // declines while the run is not over.
    bool ShowFinalResult(const CString& entrant, int exportAtOnce);
    // The phases' scoring has ended ("评分完毕", or the result was shown)
    // and no run scores since: the result stands whether the simulation
    // runs or not. Without phases nothing is scored, so nothing ends.
    bool IsScoringOver() const;
    CString GetExcelFilePath() const;

    // The scoring timer's period from the next start on; a period below
    // 1 ms is ignored.
    void SetSampleRate(int milliseconds);
    int GetSampleRate() const;
    void SetExperimentStarted();
    void SetExperimentPaused();
    void SetExperimentStoped();
    // Marks the phase being scored; no score depends on it.
    void SetDisturbAdded();
    // Ends the current phase at once, as its last step would.
    void OnNextScorePhase();
    // Chooses the start phase and resets it and every phase after.
    void ReSetRulesState();
    // Deletes every phase and rule; scoring is closed.
    void FreeResource();
    void CalculateQualityScore(int phase);
    void CalculateSafetyScore(int phase);
    void CalculateAccScore(int phase);
    void AddSafetyTick(int phase);
    void AddAccTick(int phase);
    void CalculateOperationScore(int phase);
    void ShowOperationState();
    void AddDocument(CRuleDiagramDocument* document);
    BOOL GetModified() const;
    // The first rule diagram, or null.
    CRuleDiagramDocument* GetActiveDoc() const;
    void UpdateIndicators();
    void ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const;
    const std::vector<COperationBaseModule*>& GetModuleList() const { return m_moduleList; }
    UINT GetTimerId() const { return m_timerId; }

    // The scoring step, run by the scoring timer on the module that started
    // the run.
    static void TimerProc();

private:
    // The phase ends: scored, and the run ends after the last.
    void EndPhase(std::size_t phase);
    void StartScoringTimer();
    void KillScoringTimer();
    void ClearNetwork();
    // The steps a run has reached graded as they stand and, while a run is
    // open, its current phase's loops, so the file keeps the grade the run
    // has reached.
    void GradeSoFar();
    // A run saved before it ended reopens paused where it stood: the file
    // keeps every phase's finished flag and clock and every rule's sums and
    // states, and the start phase, the phase clock and whether scoring has
    // closed follow from them. The loops of the phase it stood in keep the
    // grades they were saved with, to grade the phase's end from.
    void RestoreRunState();

    CScoreSystemDataAgent* m_dataAgent = nullptr;
    UINT m_timerId = 0;
    CString m_studentMsg;
    double m_monitorResult = 0.0;
    // Not owned: the document template owns the documents.
    std::vector<CRuleDiagramDocument*> m_docList;
    // The first diagram's modules in shape order; their shapes own them.
    std::vector<COperationBaseModule*> m_moduleList;
};

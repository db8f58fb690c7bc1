#pragma once

// The run state of operation scoring. There is one scoring module per
// process: its phases, its clock and its data agent are shared by the
// module, the rules, the operation network and the dialogs, and live in one
// object that a new module starts afresh.

#include "platform/afx/String.h"
#include "scoring/ScorePhase.h"

#include <map>
#include <vector>

class CDraskel;
class CLogicSinkFunction;
class CScoreSystemDataAgent;

// The phase a run was reopened in after some of its steps, and its loops'
// grades as saved.
struct ReopenedPhase {
    // -1 when the run was not reopened, or at a phase's start.
    int phase = -1;
    int stepsBefore = 0;
    // In the order of the phase's control-loop rules.
    std::vector<CQualityRule> loopsAtSave;
};

// runState values.
inline constexpr int kScoringRunning = 1;
inline constexpr int kScoringPaused = 2;
inline constexpr int kScoringStopped = 3;

struct ScoringState {
    std::vector<ScorePhase> scorePhases;
    // Not owned: the workbench's agent, set through CDraskel::SetDataAgent.
    CScoreSystemDataAgent* dataAgent = nullptr;
    int runState = kScoringStopped;
    // The scoring timer's period in milliseconds.
    int sampleRate = 1000;
    // Counting steps of the current phase; the operation rules' clock.
    int phaseTick = 0;
    // The first phase that is scored.
    int startPhase = 0;
    // 1 until a start and again once scoring has ended.
    int scoringClosed = 1;
    // A run reopened from its file in the middle of a phase: the agent's
    // samples of the phase's earlier steps are not in the file, so its loops
    // are graded from the samples since and the grades they were saved with.
    ReopenedPhase reopened;
    // The module that started the run; the scoring step works on it.
    CDraskel* activeModule = nullptr;
    // The spreadsheet the result dialog wrote last.
    CString excelFilePath;
    // The highest connector index handed to a sink so far.
    int sinkCounter = 0;
    // Connector sinks by index, refilled by CDraskel::DoInitialize; the
    // sinks belong to their diagram shapes.
    std::map<int, CLogicSinkFunction*> connectorIndex;
};

ScoringState& Scoring();

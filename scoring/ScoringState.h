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
    // The phase a run reopened from its file stood in, -1 when none: the
    // agent's samples of its earlier steps are not in the file.
    int reopenedPhase = -1;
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

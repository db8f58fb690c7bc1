/*
 * Runs the scoring of an experiment on the state that Scoring() shares with the rules.
 * DoInitialize collects the diagram's modules and operation rules; a timer then calls TimerProc,
 * which turns each new sample into one step of the current phase and hands it to the phase's
 * rules. EndPhase scores a phase whose steps are used up, and the following sample counts for the
 * next one. Saving grades the run as it stands, and loading brings an unfinished run back as
 * paused.
 */
#include "scoring/Draskel.h"

#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/afx/TimerService.h"
#include "platform/ui/ShowCommands.h"
#include "scoring/DraskelDialogs.h"
#include "scoring/LogicConnectorFunction.h"
#include "scoring/OpeartionLink.h"
#include "scoring/OperationPortError.h"
#include "scoring/OperationRule.h"
#include "scoring/RuleDiagramDocument.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

#include <optional>

IMPLEMENT_DYNCREATE(CDraskel, CObject)

namespace {

// The bytes of the shortest stored phase: its name empty, no rules.
constexpr std::uint64_t kMinPhaseBytes = 1 + 6 * 4 + 2 * 8 + 3 * 4;

// The phase being scored: the first one from the start phase on that has
// not finished.
std::optional<std::size_t> CurrentPhase()
{
    const ScoringState& state = Scoring();
    // A negative start phase counts as 0, and phases before the start are passed over even when
    // unfinished.
    for (std::size_t i = static_cast<std::size_t>(std::max(state.startPhase, 0)); i < state.scorePhases.size(); ++i) {
        if (state.scorePhases[i].finished == 0)
            return i;
    }
    return std::nullopt;
}

// The phases from the start phase on, each with its index.
template <typename Work>
void ForScoredPhases(Work work)
{
    std::vector<ScorePhase>& phases = Scoring().scorePhases;
    for (std::size_t i = static_cast<std::size_t>(std::max(Scoring().startPhase, 0)); i < phases.size(); ++i)
        work(phases[i], static_cast<int>(i));
}

// The last phase marked to start scoring at, the first when none is.
int ChosenStartPhase()
{
    const std::vector<ScorePhase>& phases = Scoring().scorePhases;
    int chosen = 0;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        // The loop goes on after a hit, so with phases 1 and 3 marked, 3 is chosen.
        if (phases[i].startHere)
            chosen = static_cast<int>(i);
    }
    return chosen;
}

// A run stands in the phase when the phase has counted steps, or an earlier
// scored phase finished, and the run has not ended: it ends when its last
// phase has counted all its steps.
bool RunStandsIn(std::size_t current)
{
    const ScoringState& state = Scoring();
    const ScorePhase& phase = state.scorePhases[current];
    const bool last = current + 1 == state.scorePhases.size();
    // EndPhase does not mark the last phase finished, so its end is recognised by the steps: 600
    // for 10 minutes. The product is formed in long long so that a large number of minutes cannot
    // overflow.
    if (last && static_cast<long long>(phase.elapsedTicks) >= static_cast<long long>(phase.minutes) * 60)
        return false;
    // The second test covers a save made just after a phase change, when the new phase has counted
    // no step yet.
    return phase.elapsedTicks > 0 || current > static_cast<std::size_t>(std::max(state.startPhase, 0));
}

// The final scores of the rules that are scored again at the end.
void ScoreAtTheEnd(ScorePhase& phase)
{
    // Quality rules are left out here; CalculateQualityScore handles them separately.
    for (const auto& rule : phase.safetyRules)
        rule->CalculateScore();
    for (COperationRule* rule : phase.operationRules)
        rule->FinalScore();
    for (const auto& rule : phase.accumulativeRules)
        rule->CalculateScore();
}

} // namespace

CDraskel::CDraskel()
{
    // A new module starts the shared state over, dropping any phases an earlier one left there.
    Scoring() = ScoringState{};
}

CDraskel::~CDraskel()
{
    // The timer stops first, because TimerProc uses the module and the phases taken down next.
    // Pointers to diagram modules are dropped before the document list.
    KillScoringTimer();
    FreeResource();
    DraskelDialogs().DestroyOperationState();
    ClearNetwork();
    m_docList.clear();
    // Another module may have become the active one since; its entry must stay.
    if (Scoring().activeModule == this)
        Scoring().activeModule = nullptr;
}

void CDraskel::SetDataAgent(CScoreSystemDataAgent* agent)
{
    // Kept in two places that have to agree: DoTagInitialize uses the member, TimerProc and the
    // rules the shared pointer.
    m_dataAgent = agent;
    Scoring().dataAgent = agent;
}

BOOL CDraskel::CreateConfigView()
{
    CRuleDiagramDocument* document = DraskelDialogs().CreateRuleDiagram();
    if (!document)
        return FALSE;
    AddDocument(document);
    return TRUE;
}

void CDraskel::Serialize(CArchive& ar)
{
    ScoringState& state = Scoring();
    // The steps are stored with their diagrams: graded first.
    if (ar.IsStoring())
        GradeSoFar();
    // The diagrams come first in both directions and their number is not written here, so loading
    // needs the same documents in the list as saving had.
    for (CRuleDiagramDocument* document : m_docList)
        document->Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_studentMsg << state.sampleRate << static_cast<std::int32_t>(state.scorePhases.size());
        for (ScorePhase& phase : state.scorePhases)
            phase.Serialize(ar);
        return;
    }
    // Read aside: damage leaves the phases as they were.
    CString studentMsg;
    std::int32_t sampleRate = 0;
    std::int32_t count = 0;
    ar >> studentMsg >> sampleRate >> count;
    // The rate becomes the timer interval, and SetSampleRate keeps the same lower bound of 1.
    if (sampleRate < 1)
        throw CArchiveException(CArchiveException::genericException,
                                "scoring sample rate " + std::to_string(sampleRate) + " ms");
    ar.CheckCount(count, kMinPhaseBytes);
    std::vector<ScorePhase> phases(static_cast<std::size_t>(count));
    for (ScorePhase& phase : phases)
        phase.Serialize(ar);
    // The order counts from here: FreeResource closes scoring, DoInitialize needs the new phases
    // in place to attach operation rules to the first, and RestoreRunState reopens scoring if the
    // file holds an unfinished run.
    FreeResource();
    state.scorePhases = std::move(phases);
    m_studentMsg = studentMsg;
    state.sampleRate = sampleRate;
    DoInitialize();
    RestoreRunState();
}

void CDraskel::OnSaved()
{
    for (CRuleDiagramDocument* document : m_docList)
        document->SetModifiedFlag(false);
}

void CDraskel::DoAfterLoadFile()
{
    for (CRuleDiagramDocument* document : m_docList)
        document->DoAfterLoadFile();
}

BOOL CDraskel::DoTagInitialize()
{
    if (m_dataAgent)
        m_dataAgent->DoTagInitialize();
    return TRUE;
}

void CDraskel::ClearNetwork()
{
    // These containers point at modules of the diagram, so they are emptied together before a
    // rebuild. Only the first phase is cleared because DoInitialize attaches operation rules to no
    // other.
    m_moduleList.clear();
    Scoring().connectorIndex.clear();
    if (!Scoring().scorePhases.empty())
        Scoring().scorePhases.front().operationRules.clear();
}

BOOL CDraskel::DoInitialize()
{
    ClearNetwork();
    const CRuleDiagramDocument* document = GetActiveDoc();
    // Without a diagram the network stays empty, which counts as success.
    if (!document)
        return TRUE;
    ScoringState& state = Scoring();
    for (const OperationNetworkItem& item : document->GetNetworkItems()) {
        if (item.link) {
            item.link->ResetSignal();
            continue;
        }
        if (!item.module)
            continue;
        try {
            item.module->InitConnections();
        } catch (const COperationPortError& error) {
            // Nothing half-bound takes part in the run.
            ClearNetwork();
            CString message;
            message.Format("评分规则图中的“%s”：%s", item.shapeName.GetString(), error.what());
            AfxMessageBox(message, MB_OK | MB_ICONERROR);
            return FALSE;
        }
        m_moduleList.push_back(item.module);
        // An operation rule is listed twice: as a module that RunItOnce runs, and in the first
        // phase, where it is scored.
        if (auto* rule = dynamic_cast<COperationRule*>(item.module); rule && !state.scorePhases.empty())
            state.scorePhases.front().operationRules.push_back(rule);
        // When two sinks share an index, the later one in the diagram replaces the earlier.
        if (auto* sink = dynamic_cast<CLogicSinkFunction*>(item.module))
            state.connectorIndex[sink->GetIndex()] = sink;
    }
    return TRUE;
}

void CDraskel::DoSystemRuleConfig()
{
    if (DraskelDialogs().EditScoringRules(*this) == IDOK)
        DoInitialize();
}

void CDraskel::DoOperationConfig()
{
    ShowWindow(SW_SHOWNORMAL);
}

void CDraskel::Begin()
{
    if (CRuleDiagramDocument* document = GetActiveDoc())
        document->OnStartRun();
    SetExperimentStarted();
}

void CDraskel::Pause() {}

void CDraskel::End()
{
    if (CRuleDiagramDocument* document = GetActiveDoc())
        document->OnStopRun();
    // Ending the run only pauses scoring, so a later Begin resumes it with its counts kept.
    // SetExperimentStoped and ShowFinalResult stop it.
    SetExperimentPaused();
}

void CDraskel::RunItOnce()
{
    // The indicators are updated once all modules have run, so they show the result of a whole
    // pass.
    for (COperationBaseModule* module : m_moduleList)
        module->RunOnce();
    UpdateIndicators();
}

bool CDraskel::ShowFinalResult(const CString& entrant, int exportAtOnce)
{
    ScoringState& state = Scoring();
    m_studentMsg = entrant;
    if (state.scoringClosed == 0) {
        // Declining leaves the run going; only the entrant's name has been taken over by then.
        if (AfxMessageBox("实验尚未结束,查看并上传分数？", MB_YESNO | MB_ICONQUESTION, "再次确认") != IDYES)
            return false;
        ForScoredPhases([this](ScorePhase& phase, int index) {
            // Phases that EndPhase finished already have their quality scores, so just the
            // remaining ones are scored here.
            if (phase.finished == 0) {
                CalculateQualityScore(index);
                phase.finished = 1;
            }
            ScoreAtTheEnd(phase);
        });
    } else {
        ForScoredPhases([](ScorePhase& phase, int) { ScoreAtTheEnd(phase); });
    }
    const ScoreResult result = DraskelDialogs().ShowScoreResult(m_studentMsg, exportAtOnce);
    m_monitorResult = result.finalScore;
    state.excelFilePath = result.excelFilePath;
    state.runState = kScoringStopped;
    // Once closed, a further call skips the question and only repeats the end scoring.
    state.scoringClosed = 1;
    KillScoringTimer();
    return true;
}

bool CDraskel::IsScoringOver() const
{
    // FreeResource also sets scoringClosed, so without the first test a project with no phases
    // would count as scored.
    return !Scoring().scorePhases.empty() && Scoring().scoringClosed != 0;
}

CString CDraskel::GetExcelFilePath() const
{
    return Scoring().excelFilePath;
}

void CDraskel::SetSampleRate(int milliseconds)
{
    if (milliseconds >= 1)
        Scoring().sampleRate = milliseconds;
}

int CDraskel::GetSampleRate() const
{
    return Scoring().sampleRate;
}

void CDraskel::SetExperimentStarted()
{
    ScoringState& state = Scoring();
    // Resuming skips ReSetRulesState, so sums, scores and step counts carry on.
    if (state.runState == kScoringPaused) {
        state.runState = kScoringRunning;
        // A run reopened from its file resumes on a timer of its own.
        if (m_timerId == 0)
            StartScoringTimer();
        return;
    }
    if (state.runState != kScoringStopped || state.scorePhases.empty())
        return;
    // Has to come before the timer starts: it picks the start phase and clears the results the
    // first step builds on.
    ReSetRulesState();
    state.runState = kScoringRunning;
    state.activeModule = this;
    state.phaseTick = 0;
    StartScoringTimer();
}

void CDraskel::SetExperimentPaused()
{
    // The timer keeps firing during a pause; TimerProc returns early until the state is running
    // again.
    if (Scoring().runState == kScoringRunning)
        Scoring().runState = kScoringPaused;
}

void CDraskel::SetExperimentStoped()
{
    KillScoringTimer();
    Scoring().runState = kScoringStopped;
}

void CDraskel::SetDisturbAdded()
{
    if (const std::optional<std::size_t> phase = CurrentPhase())
        Scoring().scorePhases[*phase].disturbed = 1;
}

void CDraskel::OnNextScorePhase()
{
    // A phase may also be ended early during a pause, but not once the run has stopped.
    const int runState = Scoring().runState;
    if (runState != kScoringRunning && runState != kScoringPaused)
        return;
    if (const std::optional<std::size_t> phase = CurrentPhase())
        EndPhase(*phase);
}

void CDraskel::ReSetRulesState()
{
    ScoringState& state = Scoring();
    state.scoringClosed = 0;
    state.reopened = ReopenedPhase{};
    // Set before the loop below, which resets phases from this index on.
    state.startPhase = ChosenStartPhase();
    ForScoredPhases([](ScorePhase& phase, int) { phase.ResetForScoring(); });
}

void CDraskel::FreeResource()
{
    Scoring().scorePhases.clear();
    Scoring().scoringClosed = 1;
}

void CDraskel::CalculateQualityScore(int phase)
{
    // An index outside the list makes at() throw std::out_of_range; a negative one does too, as
    // the cast turns it huge.
    ScorePhase& scored = Scoring().scorePhases.at(static_cast<std::size_t>(phase));
    const ReopenedPhase& reopened = Scoring().reopened;
    for (std::size_t i = 0; i < scored.qualityRules.size(); ++i) {
        CQualityRule& rule = *scored.qualityRules[i];
        // Only the phase reopened from a file has saved copies. They pair with its rules by index,
        // and a rule without a copy is scored the usual way.
        if (phase == reopened.phase && i < reopened.loopsAtSave.size())
            rule.CalculateScoreAfterReopen(scored.elapsedTicks, reopened.loopsAtSave[i], reopened.stepsBefore);
        else
            rule.CalculateScore(scored.elapsedTicks);
    }
}

void CDraskel::CalculateSafetyScore(int phase)
{
    for (const auto& rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).safetyRules)
        rule->CalculateScore();
}

void CDraskel::CalculateAccScore(int phase)
{
    for (const auto& rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).accumulativeRules)
        rule->CalculateScore();
}

void CDraskel::AddSafetyTick(int phase)
{
    for (const auto& rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).safetyRules)
        rule->AddTick();
}

void CDraskel::AddAccTick(int phase)
{
    for (const auto& rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).accumulativeRules)
        rule->AddTick();
}

void CDraskel::CalculateOperationScore(int phase)
{
    for (COperationRule* rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).operationRules)
        rule->ScoreStep(phase);
    DraskelDialogs().RefreshOperationState();
}

void CDraskel::ShowOperationState()
{
    DraskelDialogs().ShowOperationState();
}

void CDraskel::AddDocument(CRuleDiagramDocument* document)
{
    m_docList.push_back(document);
}

BOOL CDraskel::GetModified() const
{
    for (const CRuleDiagramDocument* document : m_docList) {
        if (document->IsModified())
            return TRUE;
    }
    return FALSE;
}

CRuleDiagramDocument* CDraskel::GetActiveDoc() const
{
    return m_docList.empty() ? nullptr : m_docList.front();
}

void CDraskel::UpdateIndicators()
{
    for (CRuleDiagramDocument* document : m_docList)
        document->UpdateIndicators();
}

void CDraskel::ShowWindow(int cmdShow)
{
    if (CRuleDiagramDocument* document = GetActiveDoc())
        document->ShowFrame(cmdShow);
}

BOOL CDraskel::IsWindowVisible() const
{
    const CRuleDiagramDocument* document = GetActiveDoc();
    return document && document->IsFrameVisible() ? TRUE : FALSE;
}

void CDraskel::StartScoringTimer()
{
    // The rate is read only when the timer starts, so a later SetSampleRate does not alter a
    // running timer. The callback is static and finds its module through activeModule.
    m_timerId = AfxSetTimer(kScoringTimerEvent, static_cast<UINT>(Scoring().sampleRate), &CDraskel::TimerProc);
}

void CDraskel::GradeSoFar()
{
    // A step's remarks are not stored: loading reads them back from its
    // grade, which must therefore be the grade of the step as it stands.
    for (ScorePhase& phase : Scoring().scorePhases) {
        for (COperationRule* rule : phase.operationRules) {
            // A waiting rule has no grade to refresh.
            if (rule->state != kRuleWaiting)
                rule->FinalScore();
        }
    }
    // Once scoring is closed the quality scores are final and are saved unchanged.
    if (Scoring().scoringClosed != 0)
        return;
    if (const std::optional<std::size_t> current = CurrentPhase())
        CalculateQualityScore(static_cast<int>(*current));
}

void CDraskel::RestoreRunState()
{
    ScoringState& state = Scoring();
    // A timer left from the run before loading must not step the phases just read.
    KillScoringTimer();
    state.runState = kScoringStopped;
    state.startPhase = ChosenStartPhase();
    state.reopened = ReopenedPhase{};
    const std::optional<std::size_t> current = CurrentPhase();
    if (!current || !RunStandsIn(*current))
        return;
    const ScorePhase& phase = state.scorePhases[*current];
    state.runState = kScoringPaused;
    state.scoringClosed = 0;
    // Counting goes on where the file stopped: after 120 saved steps the next one is number 121.
    state.phaseTick = phase.elapsedTicks;
    state.activeModule = this;
    if (phase.elapsedTicks == 0)
        return;
    state.reopened.phase = static_cast<int>(*current);
    state.reopened.stepsBefore = phase.elapsedTicks;
    // Copied before new steps change the rules, in the order CalculateQualityScore looks them up.
    for (const auto& rule : phase.qualityRules)
        state.reopened.loopsAtSave.push_back(*rule);
}

void CDraskel::KillScoringTimer()
{
    AfxKillTimer(m_timerId);
    // 0 marks that no timer runs; SetExperimentStarted tests for it when resuming.
    m_timerId = 0;
}

void CDraskel::EndPhase(std::size_t phase)
{
    ScoringState& state = Scoring();
    const int index = static_cast<int>(phase);
    // Scored before the phase is marked finished. A phase ended early is judged on the steps it
    // has counted so far.
    CalculateQualityScore(index);
    CalculateAccScore(index);
    CalculateSafetyScore(index);
    if (phase + 1 == state.scorePhases.size()) {
        // Steps dispatched while the message is open find the run over.
        state.runState = kScoringStopped;
        AfxMessageBox("评分完毕！", MB_OK);
        state.scoringClosed = 1;
        KillScoringTimer();
        return;
    }
    // This flag moves CurrentPhase on to the next phase. Only phaseTick restarts at 0;
    // elapsedTicks keeps the ended phase's count for later scoring.
    state.scorePhases[phase].finished = 1;
    state.phaseTick = 0;
}

void CDraskel::TimerProc()
{
    ScoringState& state = Scoring();
    CDraskel* module = state.activeModule;
    if (state.runState != kScoringRunning || !module)
        return;
    CScoreSystemDataAgent* agent = state.dataAgent;
    // newSample lets one sample count as one step at most: a timer call that finds no new sample
    // does nothing.
    if (!agent || agent->newSample == 0)
        return;
    agent->RefreshTagValues();
    agent->newSample = 0;
    const std::optional<std::size_t> current = CurrentPhase();
    if (!current)
        return;
    ScorePhase& phase = state.scorePhases[*current];
    // A minute stands for 60 steps whatever the timer rate. The test precedes the count, so with 1
    // minute the samples 1 to 60 are counted, while the 61st only ends the phase and reaches no
    // rule.
    if (static_cast<long long>(state.phaseTick) == static_cast<long long>(phase.minutes) * 60) {
        module->EndPhase(*current);
        return;
    }
    ++state.phaseTick;
    // Kept in the phase as well, since quality scoring and RestoreRunState read the count from
    // there.
    phase.elapsedTicks = state.phaseTick;
    const int index = static_cast<int>(*current);
    module->AddSafetyTick(index);
    module->AddAccTick(index);
    module->CalculateOperationScore(index);
}

// Scoring in the project: created with its rule diagram and agent, run by
// the project's start, ticks and stop, kept through save and open byte for
// byte, and the score shown and submitted to the experiment platform.

#include "NextModalDialog.h"
#include "WorkbenchFixture.h"

#include "tests/scoring/ScoreSheetFixture.h"
#include "tests/scoring/SheetReadBack.h"
#include "tests/support/qt/UserInput.h"
#include "tests/workbench/experiment/PlatformTestServers.h"
#include "tests/workbench/experiment/TypedLogin.h"

#include "platform/afx/TimerService.h"
#include "scoring/Draskel.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/QualityRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/ExtDataModel.h"
#include "scoring/ui/OperationPortShape.h"
#include "scoring/ui/OperationStepShapes.h"
#include "scoring/ui/PhaseScoreResultDlg.h"
#include "scoring/ui/RuleDiagramTypes.h"
#include "workbench/CommandIds.h"
#include "workbench/DraskelResultSource.h"
#include "workbench/EvalutionSystemAgent.h"
#include "workbench/experiment/ExperimentPlatformClient.h"
#include "workbench/experiment/ScoreSubmission.h"

#include <QFile>

#include <cstdlib>
#include <fstream>

namespace {

// Runs scoring through the workbench: the tests create a project with the scoring module, fill its
// rule diagram and the global scoring state, then check what the run, the saved file and the
// submission make of them. Scoring() is the project's CDraskel, while ::Scoring() is the state
// holding the phases, the phase clock and the run state. A sample passes through two calls: OnTick
// marks it as new on the agent, and CDraskel::TimerProc consumes it. The submission tests talk to
// a local test platform and register their dialog hooks and file answers before the call that
// needs them.
class ScoringProjectTest : public WorkbenchTest {
protected:
    // Dereferences both pointers unchecked, so a project with the scoring module must have been
    // created first.
    CDraskel& Scoring() const { return *Project()->GetScoring(); }
    // Gives null when the active document is not a rule diagram, so one ASSERT_NE checks both its
    // presence and its type.
    CDraskelDoc* RuleDiagram() const { return dynamic_cast<CDraskelDoc*>(Scoring().GetActiveDoc()); }

    // Two steps in a row, the first waiting for a tag of the agent.
    void DrawSteps()
    {
        draskel::CExtDataModel& model = *RuleDiagram()->GetExtDataModel();
        CRect firstBox(100, 100, 220, 160);
        CRect secondBox(300, 100, 420, 160);
        // The cast yields null both when no shape was added and when the shape has another type,
        // so the single assertion below covers both cases. GetRule() is then reached through the
        // step type.
        auto* first = dynamic_cast<COperationStepShape*>(model.AddShapeByType(kBasicalOperationType, firstBox));
        auto* second = dynamic_cast<COperationStepShape*>(model.AddShapeByType(kBasicalOperationType, secondBox));
        ASSERT_TRUE(first && second);
        // The link leaves the first step by its port 1 and enters the second by its port 0.
        // AddLinkShape takes the two end points as well as the ports, so both are read from the
        // same port objects and agree.
        CFOPortShape* out = first->GetPortAt(1);
        CFOPortShape* in = second->GetPortAt(0);
        ASSERT_NE(model.AddLinkShape(kOperationLinkType, {out->GetSpotPoint(), in->GetSpotPoint()}, out, in, 0),
                  nullptr);
        auto& agent = dynamic_cast<CEvalutionSystemAgent&>(*Project()->GetScoreAgent());
        agent.RegisterTag({11, "TI-101", {}, "反应器温度"});
        // The condition names its tag and also carries the tag's index. TI-101 is the first tag
        // registered here, so index 0 matches what GetTagIndex returns; the save and open test
        // checks that this still holds afterwards.
        first->GetRule()->conditions.push_back({});
        first->GetRule()->conditions.back().variable = "TI-101";
        first->GetRule()->conditions.back().variableIndex = 0;
        first->GetRule()->orderScore = 2.0;
    }
};

} // namespace

TEST_F(ScoringProjectTest, ANewProjectOpensTheRuleDiagramAndItsCommandsFollowTheRun)
{
    NewProjectWith(ProjectModule::Scoring, "评分");
    ASSERT_NE(Project()->GetScoring(), nullptr);
    EXPECT_NE(dynamic_cast<CEvalutionSystemAgent*>(Project()->GetScoreAgent()), nullptr);
    ASSERT_NE(RuleDiagram(), nullptr);
    EXPECT_EQ(RuleDiagram()->GetTitle(), "评分规则");
    EXPECT_TRUE(RuleDiagram()->IsFrameVisible());
    EXPECT_TRUE(Project()->PresentModules().Has(ProjectModule::Scoring));

    for (UINT id : {ID_SCORING_RULE_CONFIG, ID_SCORING_OPERATION_CONFIG, ID_SCORING_SHOW_RESULT})
        EXPECT_TRUE(Enabled(id)) << id;
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    // A run takes the diagram out of design mode. The rules are then locked and the result is
    // withheld, but the command that brings up the diagram stays available.
    EXPECT_FALSE(RuleDiagram()->GetModel()->IsDesignMode());
    EXPECT_FALSE(Enabled(ID_SCORING_RULE_CONFIG));
    EXPECT_TRUE(Enabled(ID_SCORING_OPERATION_CONFIG));
    EXPECT_FALSE(Enabled(ID_SCORING_SHOW_RESULT));
    Frame()->OnCommand(ID_STOP);
    EXPECT_TRUE(RuleDiagram()->GetModel()->IsDesignMode());
    EXPECT_TRUE(Enabled(ID_SCORING_SHOW_RESULT));

    // Closing the diagram's frame only hides it; the command shows it again.
    RuleDiagram()->ShowFrame(0);
    EXPECT_FALSE(RuleDiagram()->IsFrameVisible());
    Frame()->OnCommand(ID_SCORING_OPERATION_CONFIG);
    EXPECT_TRUE(RuleDiagram()->IsFrameVisible());
}

TEST_F(ScoringProjectTest, StartTicksAndStopDriveTheScoringClockOncePerSample)
{
    NewProjectWith(ProjectModule::Scoring, "运行");
    DrawSteps();
    // scorePhases lives in the global state, and the reference stays valid only while no further
    // phase is added to the vector.
    ScorePhase& phase = ::Scoring().scorePhases.emplace_back();
    phase.name = "开车";
    phase.minutes = 1;

    ASSERT_EQ(Project()->Start(), 1);
    EXPECT_EQ(Project()->GetScoreAgent()->newSample, 0);
    ASSERT_NE(Scoring().GetTimerId(), 0u);
    // One tick sets newSample to 1 and the next timer call puts it back to 0. The test calls the
    // timer function itself, so it need not wait for the real timer.
    Project()->OnTick();
    EXPECT_EQ(Project()->GetScoreAgent()->newSample, 1);
    CDraskel::TimerProc();
    EXPECT_EQ(Project()->GetScoreAgent()->newSample, 0);
    EXPECT_EQ(::Scoring().phaseTick, 1);
    // The phase was added without operation rules, so these two come from the two steps drawn in
    // the diagram.
    EXPECT_EQ(::Scoring().scorePhases[0].operationRules.size(), 2u);
    // No fresh sample, no step.
    CDraskel::TimerProc();
    EXPECT_EQ(::Scoring().phaseTick, 1);
    Project()->Stop();
    EXPECT_EQ(::Scoring().runState, kScoringPaused);
}

// The result is offered once scoring has ended ("评分完毕"), though the
// simulation runs on, not only after Stop.
TEST_F(ScoringProjectTest, TheResultIsOfferedOnceScoringHasEndedWhileTheSimulationRunsOn)
{
    NewProjectWith(ProjectModule::Scoring, "评分完毕");
    ScorePhase& phase = ::Scoring().scorePhases.emplace_back();
    phase.name = "开车";
    phase.minutes = 1;
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    ASSERT_EQ(Project()->GetRunState(), CVelmoraProject::kRunning);
    // A phase of 1 minute takes 60 samples, one for each pair of tick and timer call. After these
    // 60 pairs the phase still counts as running; the 61st pair below is the one that ends the
    // scoring.
    for (int second = 0; second < 60; ++second) {
        Project()->OnTick();
        CDraskel::TimerProc();
    }
    EXPECT_FALSE(Enabled(ID_SCORING_SHOW_RESULT)) << "the phase is still being scored";
    Project()->OnTick();
    CDraskel::TimerProc();
    ASSERT_EQ(Prompts().MessageTexts().back(), CString("评分完毕！"));
    EXPECT_EQ(Project()->GetRunState(), CVelmoraProject::kRunning);
    EXPECT_TRUE(Enabled(ID_SCORING_SHOW_RESULT));
    EXPECT_FALSE(Enabled(ID_SCORING_RULE_CONFIG)) << "the rules still wait for Stop";
    Frame()->OnCommand(ID_STOP);
}

TEST_F(ScoringProjectTest, AProjectWithPhasesRulesAndANetworkSavesOpensAndSavesTheSameBytes)
{
    NewProjectWith(ProjectModule::Scoring, "往返");
    DrawSteps();
    ScorePhase& phase = ::Scoring().scorePhases.emplace_back();
    phase.name = "开车";
    phase.minutes = 3;
    auto loop = std::make_unique<CQualityRule>();
    loop->tagName = "TI-101";
    phase.qualityRules.push_back(std::move(loop));
    ASSERT_EQ(Project()->Save(), 1);
    // The calculation below leaves out 8 * 4 + 2 * 4 = 40 bytes of flags, type and mode, then 1 +
    // 4 for the name and 1 plus the path's length for the folder. With a folder path of 20 bytes,
    // the first 66 bytes are not compared.
    const QByteArray saved = ReadFile(PathOf("往返.vrex"));
    // What follows the frame (flags, type, mode, then the name, four bytes
    // in CP936, and the folder, each after its length byte).
    const qsizetype parts = saved.size() - (8 * 4 + 2 * 4 + 1 + 4 + 1 + m_folder.path().toUtf8().size());

    ASSERT_NE(m_app.OpenDocumentFile(PathOf("往返.vrex")), nullptr);
    ASSERT_NE(RuleDiagram(), nullptr);
    EXPECT_TRUE(RuleDiagram()->GetModel()->IsDesignMode());
    EXPECT_EQ(RuleDiagram()->GetModel()->GetPageBkColor(), RGB(255, 255, 255));
    // Two steps and the link between them make three items.
    EXPECT_EQ(RuleDiagram()->GetNetworkItems().size(), 3u);
    ASSERT_EQ(::Scoring().scorePhases.size(), 1u);
    EXPECT_EQ(::Scoring().scorePhases[0].operationRules.size(), 2u);
    EXPECT_EQ(Project()->GetScoreAgent()->GetTagIndex("TI-101"), 0);
    EXPECT_FALSE(Project()->IsModified());
    ASSERT_EQ(Project()->Save(), 1);
    // Only the tail is compared after the first reopening, because the frame in front of it may
    // change its name and folder. The second reopening below compares whole files.
    EXPECT_EQ(ReadFile(PathOf("往返.vrex")).right(parts), saved.right(parts));
    // The frame now names the file and its folder; from here on the bytes
    // stay.
    const QByteArray resaved = ReadFile(PathOf("往返.vrex"));
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("往返.vrex")), nullptr);
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_EQ(ReadFile(PathOf("往返.vrex")), resaved);
}

TEST_F(ScoringProjectTest, TheScoreCommandUploadsTheSheetAndTheResultWithHandScoresOnce)
{
    StandinPlatform platform;
    // The address is set before the client is fetched and logs in. The menu command takes no
    // client as an argument, so the test logs in the shared instance.
    setenv("VELMORA_PLATFORM_ADDRESS", platform.Address().c_str(), 1);
    setenv("VELMORA_PLATFORM_CONFIG", PathOf("no-platform.conf").str().c_str(), 1);
    CExperimentPlatformClient* client = CExperimentPlatformClient::GetInstance();
    TypedLogin login{{"demo", "demo123"}};
    ASSERT_TRUE(client->Login(login));

    NewProjectWith(ProjectModule::Scoring, "提交");
    // The phases are moved out of the fixture into the scoring state, so sheet.phases must not be
    // read after that.
    ScoreSheetFixture sheet;
    ::Scoring().scorePhases = std::move(sheet.phases);
    const CString path = PathOf("演示学员.xlsx");
    Prompts().AnswerFile(path);
    double computed = 0.0;
    double shown = 0.0;
    // OnCommand blocks while the dialog is open, so the hook must be in place before it. The hook
    // writes into computed and shown by reference, and both outlive the command.
    WhenNextModalOpens<CPhaseScoreResultDlg>([&](CPhaseScoreResultDlg& dialog) {
        // The control loop scored by hand gets 5 points.
        computed = dialog.GetFinalScore();
        // Row 7 holds the control loop. The score is read before and after typing, so the
        // assertion below can tell the 5 added points from the computed part.
        TypeIntoCell(dialog.Grid(), 7, CScoreResultTable::kScoreCol, QStringLiteral("5"));
        shown = dialog.GetFinalScore();
        Click(dialog.QuitButton());
    });
    Frame()->OnCommand(ID_SCORING_SHOW_RESULT);
    ASSERT_EQ(Prompts().FileChoices().size(), 1u);
    EXPECT_EQ(Prompts().FileChoices()[0].fileName, path);

    ASSERT_EQ(platform.Server().Uploads().size(), 1u);
    QFile file(ToQString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The uploaded content must be byte for byte the file written at the chosen path, not a second
    // rendering of the sheet.
    EXPECT_EQ(platform.Server().Uploads()[0].content, file.readAll().toStdString());
    ASSERT_EQ(platform.Server().Results().size(), 1u);
    EXPECT_DOUBLE_EQ(shown, computed + 5.0);
    EXPECT_DOUBLE_EQ(Scoring().GetMonitorResult(), shown);
    // The comma closes the number, so a longer one cannot match by its beginning: a score of 85 is
    // searched as "score":85, and is not found in "score":85.5,.
    const std::string posted = "\"score\":" + QString::number(shown).toStdString() + ",";
    EXPECT_NE(platform.Server().Results()[0].find(posted), std::string::npos) << platform.Server().Results()[0];

    // Again: the result shows, nothing is uploaded twice.
    WhenNextModalOpens<CPhaseScoreResultDlg>([](CPhaseScoreResultDlg& dialog) { Click(dialog.QuitButton()); });
    Frame()->OnCommand(ID_SCORING_SHOW_RESULT);
    EXPECT_EQ(platform.Server().Uploads().size(), 1u);
    EXPECT_EQ(platform.Server().Results().size(), 1u);
    unsetenv("VELMORA_PLATFORM_ADDRESS");
    unsetenv("VELMORA_PLATFORM_CONFIG");
}

namespace {

// The final score a score sheet's bytes show: the number right of
// "最终得分", as a spreadsheet reader finds it.
double FinalScoreOfSheet(const std::string& bytes, const std::filesystem::path& scratch)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before ReadBack opens the file. Binary mode keeps line end translation from altering them.
    std::ofstream(scratch, std::ios::binary) << bytes;
    const SheetDump dump = ReadBack(scratch);
    for (const auto& [ref, cell] : dump.cells) {
        // The row is what remains of the reference after its first character, so the label must
        // stand in a column of one letter: a label in F12 leads to G12. If that cell is absent,
        // at() throws instead of giving a false score.
        if (cell.value == "最终得分")
            return std::stod(dump.cells.at("G" + ref.substr(1)).value);
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value must still
    // be returned.
    ADD_FAILURE() << "no 最终得分 in the sheet";
    return -1;
}

} // namespace

TEST_F(ScoringProjectTest, AResultPostedAfterARefusalCarriesTheScoreOfTheUploadedSheet)
{
    CPlatformStandin::Options options;
    // The test platform refuses one result post and accepts the next. The first submission thus
    // gets its sheet uploaded but leaves no result behind.
    options.failingResultPosts = 1;
    StandinPlatform platform(options);
    CExperimentPlatformClient client(platform.Settings());
    TypedLogin login{{"demo", "demo123"}};
    ASSERT_TRUE(client.Login(login));

    NewProjectWith(ProjectModule::Scoring, "重试");
    ScoreSheetFixture fixture;
    ::Scoring().scorePhases = std::move(fixture.phases);
    Prompts().AnswerFile(PathOf("演示学员.xlsx"));
    CDraskelResultSource scoring(Scoring());
    WhenNextModalOpens<CPhaseScoreResultDlg>([](CPhaseScoreResultDlg& dialog) { Click(dialog.QuitButton()); });
    EXPECT_FALSE(ShowAndSubmitScore(client, scoring));
    ASSERT_EQ(platform.Server().Uploads().size(), 1u);
    EXPECT_TRUE(platform.Server().Results().empty());
    // Find returning 0 means that the message begins with this text; details may follow it.
    EXPECT_EQ(Prompts().Messages().back().text.Find("上传成绩失败！！"), 0) << Prompts().Messages().back().text;
    const double sheetScore = FinalScoreOfSheet(platform.Server().Uploads()[0].content, PathOf("received.xlsx").str());

    // Submitted again once the result shows another score (the control loop
    // scored by hand meanwhile): the sheet stays, the record follows it.
    double shownLater = 0.0;
    WhenNextModalOpens<CPhaseScoreResultDlg>([&](CPhaseScoreResultDlg& dialog) {
        TypeIntoCell(dialog.Grid(), 7, CScoreResultTable::kScoreCol, QStringLiteral("5"));
        shownLater = dialog.GetFinalScore();
        Click(dialog.QuitButton());
    });
    EXPECT_TRUE(ShowAndSubmitScore(client, scoring));
    EXPECT_DOUBLE_EQ(shownLater, sheetScore + 5.0);
    EXPECT_EQ(platform.Server().Uploads().size(), 1u);
    ASSERT_EQ(platform.Server().Results().size(), 1u);
    // The record must carry the score of the uploaded sheet, not the one shown last. If the sheet
    // says 70 and the dialog now shows 75, the post must contain "score":70,.
    const std::string posted = "\"score\":" + QString::number(sheetScore).toStdString() + ",";
    EXPECT_NE(platform.Server().Results()[0].find(posted), std::string::npos) << platform.Server().Results()[0];
}

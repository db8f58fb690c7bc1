/*
 * Checks how the main frame runs a project: the run command starts a timer, each expiry ticks the
 * project by the speed factor, and stop or closing the project ends the timer. The tests call the
 * command and timer handlers directly, so the number of ticks does not depend on real time. They
 * follow the state through the tick counter, the enabled commands, the window title and the status
 * bar. The last test needs a plant with a recycle loop, which BuildPumpedLoop sets up.
 */
#include "WorkbenchFixture.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/thermo/SimuEquationBank.h"
#include "processdata/ProcessHoldane.h"
#include "tests/engine/models/SoakPlants.h"
#include "workbench/CommandIds.h"

#include <string>

namespace {

// Methanol fed into a tee, through a shell-and-tube exchanger to a second
// tee, pumped back to the first and let off into a tank: a recycle loop.
void BuildPumpedLoop(CMarvoltSimuEngine& engine)
{
    // The banks are filled first, since the source below is made of methanol from them.
    EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
    CEnginePlantBuilder plant(engine);
    CSimuConnDevice* mixer = plant.AddDevice(SIMUOBJECT_TRIPLET);
    CSimuConnDevice* exchanger = plant.AddDevice(SIMUOBJECT_HEAT_EXCHANGER_D);
    CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
    CSimuPump* pump = RunningPump(plant);
    // On this tee port 1 receives the pumped return, while on the splitter port 1 leads out to the
    // pump, so the direction is set here.
    Port(mixer, 1)->SetStreamDirection(1);
    plant.ThroughValve(Port(plant.AddSource(4e5, 40.0, {{MATERIAL_PHASE_LIQUID, METHANOL, 1.0}}), 0), Port(mixer, 0),
                       5.0);
    plant.Pipe(Port(mixer, 2), Port(exchanger, 0));
    plant.ThroughValve(Port(exchanger, 1), Port(splitter, 0), 50.0);
    plant.Pipe(Port(splitter, 1), Port(pump, 0));
    // This connection closes the loop: mixer, exchanger, splitter, pump and back to the mixer.
    plant.ThroughValve(Port(pump, 1), Port(mixer, 1), 30.0);
    plant.ThroughValve(Port(splitter, 2), Port(plant.AddDevice(SIMUOBJECT_TANK_VERTICAL), 0), 30.0);
}

} // namespace

TEST_F(WorkbenchTest, RunStartsTheTimerAndEveryExpiryTicksOnce)
{
    EXPECT_FALSE(Enabled(ID_RUN));
    CVelmoraProject* project = NewProject();
    EXPECT_TRUE(Enabled(ID_RUN));
    EXPECT_FALSE(Enabled(ID_STOP));

    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    EXPECT_EQ(project->GetRunState(), CVelmoraProject::kRunning);
    EXPECT_TRUE(Frame()->IsTimerRunning(kRunTimerId));
    EXPECT_EQ(Frame()->GetTimerPeriod(kRunTimerId), kRunTimerPeriodMs);
    EXPECT_FALSE(Enabled(ID_RUN));
    EXPECT_TRUE(Enabled(ID_STOP));
    EXPECT_FALSE(Enabled(ID_RESET_TICKS));
    EXPECT_FALSE(Enabled(ID_RESET_COLD_STATE));

    for (int expiry = 1; expiry <= 3; ++expiry) {
        Frame()->OnTimer(kRunTimerId);
        EXPECT_EQ(project->GetHoldane()->GetNowTicks(), expiry);
    }
    // Other timers of the frame do not tick.
    Frame()->OnTimer(2);
    EXPECT_EQ(project->GetHoldane()->GetNowTicks(), 3);
    // The speed commands, sent while stopped, make every expiry tick more.
    Frame()->OnCommand(ID_STOP);
    ASSERT_TRUE(Frame()->OnCmdMsg(ID_SPEED_4, nullptr));
    EXPECT_EQ(Frame()->GetSpeedFactor(), 4);
    Frame()->OnCommand(ID_RUN);
    Frame()->OnTimer(kRunTimerId);
    // One expiry at factor 4 adds four ticks to the three from before; stopping and running again
    // did not reset the counter.
    EXPECT_EQ(project->GetHoldane()->GetNowTicks(), 7);
    EXPECT_TRUE(project->IsModified());
}

TEST_F(WorkbenchTest, TheTitleIsMarkedFromARunsFirstTickUntilTheProjectIsSaved)
{
    NewProject("运行");
    EXPECT_EQ(Frame()->GetWindowText(), "运行 - Velmora");
    Frame()->OnCommand(ID_RUN);
    // Starting the run changes nothing that would be saved, so the mark waits for the first tick.
    EXPECT_EQ(Frame()->GetWindowText(), "运行 - Velmora");
    Frame()->OnTimer(kRunTimerId);
    EXPECT_EQ(Frame()->GetWindowText(), "运行 * - Velmora");
    Frame()->OnCommand(ID_STOP);
    // Stopping does not take the mark away; only the save below does.
    EXPECT_EQ(Frame()->GetWindowText(), "运行 * - Velmora");
    Frame()->OnCommand(ID_PROJECT_SAVE);
    EXPECT_EQ(Frame()->GetWindowText(), "运行 - Velmora");
}

TEST_F(WorkbenchTest, StopKillsTheTimerAndStopsTheProject)
{
    CVelmoraProject* project = NewProject();
    Frame()->OnCommand(ID_RUN);
    ASSERT_TRUE(Frame()->OnCommand(ID_STOP));
    EXPECT_EQ(project->GetRunState(), CVelmoraProject::kStopped);
    EXPECT_FALSE(Frame()->IsTimerRunning(kRunTimerId));
    EXPECT_FALSE(Enabled(ID_STOP));
    EXPECT_TRUE(Enabled(ID_RUN));
    // Twice in a row is harmless.
    EXPECT_EQ(project->Stop(), 1);
    EXPECT_EQ(project->GetRunState(), CVelmoraProject::kStopped);
}

TEST_F(WorkbenchTest, RunWhileRunningOnlyRestartsTheTimer)
{
    CVelmoraProject* project = NewProject();
    Frame()->OnCommand(ID_RUN);
    // The timer is killed behind the project's back, so that finding it running again can only be
    // the work of the second run command.
    Frame()->KillTimer(kRunTimerId);
    // The command is disabled while running; the handler itself still
    // restarts the timer without starting the modules again.
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    EXPECT_TRUE(Frame()->IsTimerRunning(kRunTimerId));
    EXPECT_EQ(project->GetRunState(), CVelmoraProject::kRunning);
}

TEST_F(WorkbenchTest, ATimerExpiryAfterTheProjectClosedDoesNothing)
{
    NewProject();
    Frame()->OnCommand(ID_RUN);
    Prompts().Answer(IDNO);
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_FALSE(Frame()->IsTimerRunning(kRunTimerId));
    // This plays an expiry that arrives late, after the timer was stopped and the project is gone;
    // the handler must cope with having no project.
    Frame()->OnTimer(kRunTimerId);
    EXPECT_EQ(Project(), nullptr);
}

TEST_F(WorkbenchTest, ResetsAskFirstWithNoPreselectedAndObeyTheAnswer)
{
    struct Case {
        UINT command;
        const char* questionStart;
        int answer;
        LONG ticksAfter;
    };
    const Case cases[] = {
        {ID_RESET_TICKS, "重设系统时间从零开始", IDNO, 3},
        {ID_RESET_TICKS, "重设系统时间从零开始", IDYES, 0},
        // The cold state leaves the tick counter alone.
        {ID_RESET_COLD_STATE, "您是否确定要恢复到冷态？", IDNO, 3},
        {ID_RESET_COLD_STATE, "您是否确定要恢复到冷态？", IDYES, 3},
    };
    for (const Case& c : cases) {
        CVelmoraProject* project = NewProject();
        for (int tick = 0; tick < 3; ++tick)
            project->OnTick();
        // Saving after the three ticks clears the modified state, so the last check of the round
        // sees only what the reset did.
        ASSERT_EQ(project->Save(), 1);
        ScriptedPrompts prompts({c.answer});
        ASSERT_TRUE(Frame()->OnCommand(c.command));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        const ScriptedPrompts::Shown& shown = prompts.Messages()[0];
        // Position 0 means that the message begins with the question; more text may follow.
        EXPECT_EQ(shown.text.Find(c.questionStart), 0);
        EXPECT_EQ(shown.caption, "Velmora");
        EXPECT_EQ(shown.type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        EXPECT_EQ(project->GetHoldane()->GetNowTicks(), c.ticksAfter);
        // A confirmed cold state also marks the project modified, even though the counter stays at
        // 3.
        EXPECT_EQ(project->IsModified(), c.answer == IDYES);
    }
}

// A recycle loop whose solve does not settle within its bound (no round at
// all here, so every tick's is unsettled): the run says so once, in its log
// and in the status bar, and goes on; the next run starts with nothing
// said.
TEST_F(WorkbenchTest, ARunSaysOnceInItsLogAndStatusBarThatALoopsSolveDidNotSettle)
{
    CVelmoraProject* project = NewProject();
    BuildPumpedLoop(*project->GetEngine());
    project->GetEngine()->SetRecycleLoopRounds(0);
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    // The capture starts after the run command and covers just the expiries, so the log searched
    // holds what the ticks wrote to stderr.
    testing::internal::CaptureStderr();
    for (int expiry = 0; expiry < 20; ++expiry)
        Frame()->OnTimer(kRunTimerId);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string said = "循环回路在0轮求解后仍未平衡";
    const std::size_t first = log.find(said);
    ASSERT_NE(first, std::string::npos) << log;
    // The search goes on one position after the first find; a second find would mean the notice
    // was repeated during the 20 unsettled ticks.
    EXPECT_EQ(log.find(said, first + 1), std::string::npos) << log;
    EXPECT_FALSE(project->GetRunNotice().IsEmpty());
    EXPECT_EQ(Frame()->GetRunNoticePane()->text(), ToQString(project->GetRunNotice()));
    EXPECT_EQ(project->GetHoldane()->GetNowTicks(), 20);

    Frame()->OnCommand(ID_STOP);
    Frame()->OnCommand(ID_RUN);
    // Both the project's notice and the pane must be empty before the new run's first tick.
    EXPECT_TRUE(project->GetRunNotice().IsEmpty());
    EXPECT_TRUE(Frame()->GetRunNoticePane()->text().isEmpty());
    Frame()->OnCommand(ID_STOP);
}

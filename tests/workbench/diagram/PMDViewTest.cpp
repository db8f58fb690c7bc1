// The process diagram as a user edits it: mouse and keys on the canvas of
// the real workbench, and the main frame's diagram commands.

#include "tests/workbench/diagram/PMDViewFixture.h"

#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/ProjectFileDialog.h"

#include "engine/core/SimuObjectType.h"
#include "platform/diagramkit/FOClipboard.h"
#include "workbench/CommandIds.h"
#include "workbench/diagram/PMDPageBox.h"
#include "workbench/diagram/PMDTickRefresh.h"

#include <QToolBar>

namespace {

// Drives the diagram with mouse and keys and after each action compares what the canvas shows with
// what the engine lists. Shapes are placed through the fixture, pipes are dragged from port to
// port, and edits are undone and redone from the keyboard. Several tests keep pointers to removed
// shapes and streams, so they count on undo holding those objects. Others follow the frame's
// commands through design mode, the tool box, opening and closing. The last one needs no workbench
// and checks the tick refresh by kit type alone.
TEST_F(PMDViewTest, APipeDrawnWithTheMouseJoinsTheEnginePointsThroughUndoRedoDeleteAndReopening)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    // Saving with both devices in place leaves the pipe as the only unsaved change, so a single
    // undo can bring the project back to its saved state.
    ASSERT_EQ(Project()->Save(), 1);
    DrawPipe(Outlet(pump), Inlet(tank));
    EXPECT_TRUE(Frame()->windowTitle().startsWith(QStringLiteral("流程图 * - Velmora")))
        << Frame()->windowTitle().toStdString();

    CPMDBaseLink* pipe = OnlyPipe();
    ASSERT_NE(pipe, nullptr);
    CSimuStream* stream = pipe->GetStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), 1u);
    EXPECT_EQ(stream->GetFromConnPoint(), Outlet(pump)->GetConnPoint());
    EXPECT_EQ(stream->GetToConnPoint(), Inlet(tank)->GetConnPoint());
    EXPECT_EQ(Outlet(pump)->GetConnPoint()->GetLinkStream(), stream);
    EXPECT_EQ(Inlet(tank)->GetConnPoint()->GetLinkStream(), stream);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(OnlyPipe(), nullptr);
    EXPECT_FALSE(EngineListsStream(stream));
    EXPECT_EQ(Outlet(pump)->GetConnPoint()->GetLinkStream(), nullptr);
    // Undone back to what was saved: nothing to save, no mark.
    EXPECT_FALSE(Project()->IsModified());
    EXPECT_FALSE(Frame()->windowTitle().contains('*')) << Frame()->windowTitle().toStdString();
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Redo must bring back the same pipe object, not an equal one. The stream pointer taken before
    // the undo is used again as well, so both have to survive while they are off the diagram.
    ASSERT_EQ(OnlyPipe(), pipe);
    EXPECT_TRUE(EngineListsStream(stream));
    EXPECT_EQ(stream->GetFromConnPoint(), Outlet(pump)->GetConnPoint());
    EXPECT_EQ(stream->GetToConnPoint(), Inlet(tank)->GetConnPoint());

    // The tank goes with its pipe; undo brings both back.
    Click(tank->GetSnapRect().CenterPoint());
    Key(Qt::Key_Delete);
    EXPECT_LT(Model()->IndexOf(tank), 0);
    EXPECT_EQ(OnlyPipe(), nullptr);
    EXPECT_FALSE(EngineListsDevice(tank->GetDevice()));
    EXPECT_FALSE(EngineListsStream(stream));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_GE(Model()->IndexOf(tank), 0);
    EXPECT_TRUE(EngineListsDevice(tank->GetDevice()));
    EXPECT_TRUE(EngineListsStream(stream));
    ExpectEngineListsAgree();

    // Pointers taken now cannot identify anything in the reopened project, so the IDs are noted
    // first and compared afterwards.
    const DWORD pumpId = pump->GetDevice()->GetID();
    const DWORD tankId = tank->GetDevice()->GetID();
    const DWORD streamId = stream->GetID();
    ReopenProject();
    CPMDBaseLink* reopened = OnlyPipe();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->GetStream(), nullptr);
    EXPECT_EQ(reopened->GetStream()->GetID(), streamId);
    ASSERT_NE(reopened->GetStream()->GetFromConnPoint(), nullptr);
    ASSERT_NE(reopened->GetStream()->GetToConnPoint(), nullptr);
    EXPECT_EQ(reopened->GetStream()->GetFromConnPoint()->GetOwner()->GetID(), pumpId);
    EXPECT_EQ(reopened->GetStream()->GetToConnPoint()->GetOwner()->GetID(), tankId);
    // The pipe's port and its stream must lead to the same connection point after loading, which
    // shows that drawing and engine were joined again.
    auto* from = dynamic_cast<CPMDPortShape*>(reopened->GetFromPort());
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->GetConnPoint(), reopened->GetStream()->GetFromConnPoint());
    ExpectEngineListsAgree();
}

// Sets two devices without a visible shape against each other: one that never had a shape and must
// go, and one whose shape was deleted but can still be undone and must stay.
TEST_F(PMDViewTest, ReleasingTheMouseDeletesEngineObjectsThatNoShapeStandsFor)
{
    CSimuConnDevice* orphan = Engine()->CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE);
    Engine()->AddSimuDevice(orphan);
    // The ID is kept because the device may be deleted by the clicks below, after which its
    // pointer could no longer be used.
    const DWORD orphanId = orphan->GetID();
    CPMDTestDeviceShape* valve = AddDevice(100, 100);
    Click(valve->GetSnapRect().CenterPoint());
    Key(Qt::Key_Delete);

    Click(CPoint(600, 500));
    EXPECT_EQ(Engine()->GetSimuObjectByID(orphanId), nullptr);
    // A shape removed for undo still stands for its device.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_GE(Model()->IndexOf(valve), 0);
    EXPECT_TRUE(EngineListsDevice(valve->GetDevice()));
    ExpectEngineListsAgree();
}

// A device shape that counts the double-clicks it is given.
class CountingShape : public CPMDTestDeviceShape {
public:
    // The double-click is only recorded, with its point in logical units, and is not passed on to
    // the base class.
    void OnLButtonDblClk(UINT /*flags*/, const CPoint& point) override
    {
        ++m_clicks;
        m_lastPoint = point;
    }
    int m_clicks = 0;
    CPoint m_lastPoint;
};

TEST_F(PMDViewTest, ADoubleClickGoesToTheShapeUnderTheMouseAndOnEmptyCanvasDoesNothing)
{
    // The shape is made by hand because AddDevice gives the plain class. Place takes ownership, so
    // only the pointer it returns is used from there on.
    auto made = std::make_unique<CountingShape>();
    CRect box(200, 200, 260, 240);
    made->Create(box);
    CountingShape* shape = Place(std::move(made));

    DoubleClick(CPoint(600, 500));
    EXPECT_EQ(shape->m_clicks, 0);
    // (230, 220) is the centre of the box from (200, 200) to (260, 240), while the earlier point
    // lies outside it.
    DoubleClick(CPoint(230, 220));
    EXPECT_EQ(shape->m_clicks, 1);
    EXPECT_EQ(shape->m_lastPoint, CPoint(230, 220));
    EXPECT_TRUE(Prompts().Messages().empty());
}

// A pipe copied without its two devices cannot come along: the paste names
// it and makes nothing of it.
TEST_F(PMDViewTest, APipeCopiedWithoutItsEndsIsNamedAndNotPasted)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    // The clipboard is reached through a shared instance, so what was copied before could
    // otherwise be pasted by the first Ctrl+V.
    CFOClipboard::Get().Clear();
    const int shapes = Model()->GetShapeCount();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Model()->GetShapeCount(), shapes) << "nothing copied";

    DrawPipe(Outlet(pump), Inlet(tank));
    ASSERT_NE(OnlyPipe(), nullptr);
    View()->SelectShape(OnlyPipe());
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text,
              "连线须与两端的图形一同复制，以下连线没有粘贴：" + OnlyPipe()->GetObjectName());
    EXPECT_EQ(Prompts().Messages()[0].caption, kAppTitle);
    // The count was taken before the pipe was drawn, so the one extra shape is the original pipe
    // and the paste added none. The single stream below says the same of the engine.
    EXPECT_EQ(Model()->GetShapeCount(), shapes + 1);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), 1u);
}

TEST_F(PMDViewTest, TheToolBoxCommandsShowAndHideIt)
{
    EXPECT_FALSE(DiagramFrame()->IsControlBarVisible(DiagramFrame()->GetPageBox()));
    EXPECT_TRUE(Enabled(ID_MODELER_CONFIG));
    EXPECT_TRUE(Enabled(ID_MODELER_SHOW_TOOLBOX));
    // Show and hide are enabled in turn, so only the command that would change the present state
    // can be used.
    EXPECT_FALSE(Enabled(ID_MODELER_HIDE_TOOLBOX));
    Frame()->OnCmdMsg(ID_MODELER_SHOW_TOOLBOX, nullptr);
    EXPECT_TRUE(Doc()->IsPageBoxVisible());
    EXPECT_FALSE(Enabled(ID_MODELER_SHOW_TOOLBOX));
    EXPECT_TRUE(Enabled(ID_MODELER_HIDE_TOOLBOX));
    Frame()->OnCmdMsg(ID_MODELER_HIDE_TOOLBOX, nullptr);
    EXPECT_FALSE(Doc()->IsPageBoxVisible());
}

// The main tool bar's button of the command, clicked.
void ClickToolButton(CMainFrame* frame, UINT id)
{
    // The states are refreshed first because the action's enabled flag is read next, and a
    // disabled button would ignore the click.
    frame->UpdateCommandUI();
    QAction* action = frame->FindCommandAction(id);
    // A failure here returns from this helper only; the calling test goes on with its own checks.
    ASSERT_TRUE(action->isEnabled()) << id;
    QTest::mouseClick(frame->GetToolBar()->widgetForAction(action), Qt::LeftButton);
}

TEST_F(PMDViewTest, DesignModeIsOnWhileStoppedAndTheToolBoxSaysWhenItIsNot)
{
    // Where the modeller left design mode, Run took the diagram out of it.
    struct Step {
        UINT command;
        bool design;
    };
    // Command 0 clicks nothing and checks the starting state. Run is entered once from design mode
    // and once from outside it, and Stop must lead back to design mode both times.
    const Step steps[] = {{0, true},         {ID_LEAVE_DESIGN_MODE, false}, {ID_ENTER_DESIGN_MODE, true},
                          {ID_RUN, false},   {ID_STOP, true},               {ID_LEAVE_DESIGN_MODE, false},
                          {ID_RUN, false},   {ID_STOP, true}};
    int placed = 0;
    CFODrawShape* last = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        if (step.command != 0)
            ClickToolButton(Frame(), step.command);
        EXPECT_EQ(Model()->IsDesignMode(), step.design);
        EXPECT_EQ(Project()->GetModeler()->GetDesignFlag(), step.design ? 1 : 0);
        const bool stopped = Project()->GetRunState() == CVelmoraProject::kStopped;
        // At most one of the two commands is enabled, and while the project runs neither is,
        // whatever the design flag says.
        EXPECT_EQ(Enabled(ID_LEAVE_DESIGN_MODE), stopped && step.design);
        EXPECT_EQ(Enabled(ID_ENTER_DESIGN_MODE), stopped && !step.design);

        // The tool box places with a click on it and one on the canvas
        // exactly while it is lit; greyed, it says why.
        CFODrawShape* pump = Drop(1304, CPoint(120 + 120 * placed, 200));
        EXPECT_EQ(pump != nullptr, step.design);
        EXPECT_EQ(PageBox()->GetToolBox()->isEnabled(), step.design);
        EXPECT_EQ(PageBox()->GetToolBox()->toolTip(), step.design ? "" : "进入设计模式后可放置设备");
        if (pump) {
            last = pump;
            ++placed;
        }
        if (step.command == ID_RUN) {
            EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "toolbox-outside-design-mode.png"));
        }
    }
    // Four of the eight steps are in design mode: the start, the return to it and both stops.
    EXPECT_EQ(placed, 4);
    // Delete works again after Stop.
    ASSERT_NE(last, nullptr);
    Click(last->GetSnapRect().CenterPoint());
    Key(Qt::Key_Delete);
    EXPECT_LT(Model()->IndexOf(last), 0);
}

TEST_F(PMDViewTest, RedoAnswersCtrlYAndCtrlShiftZ)
{
    const std::pair<int, Qt::KeyboardModifiers> redoKeys[] = {{Qt::Key_Y, Qt::ControlModifier},
                                                              {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [key, keys] : redoKeys) {
        AddDevice(100, 100);
        // Counted after the device is added, so the device left by the first round is included and
        // each key is tested on a step of its own.
        const int shapes = Model()->GetShapeCount();
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Model()->GetShapeCount(), shapes - 1);
        Key(key, keys);
        EXPECT_EQ(Model()->GetShapeCount(), shapes) << key;
    }
}

TEST_F(PMDViewTest, CancellingTheSaveQuestionOfOpenLeavesTheDiagramAsItWas)
{
    // The copy gives Open a real project to choose, and is made before the device is added.
    WriteFile(PathOf("另一个.vrex"), ReadFile(PathOf("流程图.vrex")));
    AddDevice(100, 100);
    // The zoom is changed, the tool box shown and a device left unsaved, so that each would reveal
    // it if the project were opened in spite of the cancel.
    View()->SetZoomScale(150);
    Frame()->OnCmdMsg(ID_MODELER_SHOW_TOOLBOX, nullptr);
    const CPMDDataModel* model = Model();
    const int steps = UndoSteps();

    // The one scripted answer is for the save question, and the single message recorded shows that
    // it was asked once.
    ScriptedPrompts prompts({IDCANCEL});
    ChooseInTheFileDialog(Frame(), prompts, ID_PROJECT_OPEN, PathOf("另一个.vrex"));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // Compares addresses: the diagram must still be the same model object, not one loaded again
    // with equal content.
    EXPECT_EQ(Model(), model);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_TRUE(Model()->IsDesignMode());
    EXPECT_EQ(View()->GetZoomScale(), 150);
    EXPECT_TRUE(Doc()->IsPageBoxVisible());
}

TEST_F(PMDViewTest, ClosingTheDiagramFrameHidesItAndTheProjectStillSavesTheDiagram)
{
    EXPECT_FALSE(Model()->IsShowGrid());
    EXPECT_EQ(Model()->GetPageBkColor(), RGB(255, 255, 255));
    AddDevice(100, 100);
    CPMDFrame* frame = DiagramFrame();
    frame->close();
    DeleteDestroyedWindows();
    EXPECT_TRUE(frame->isHidden());
    // The view keeps the same frame as its parent, so closing has only hidden it, and the
    // configure command below can show that frame again.
    EXPECT_EQ(Doc()->GetFirstView()->GetParentFrame(), frame);

    Frame()->OnCmdMsg(ID_MODELER_CONFIG, nullptr);
    EXPECT_FALSE(frame->isHidden());
    ReopenProject();
    // The one bound shape is the device added before the frame was closed, so it was saved and
    // loaded although its window had been hidden in between.
    EXPECT_EQ(Model()->GetBoundShapes().size(), 1u);
}

TEST(PMDTickRefresh, TextIndicatorsInstrumentsAndSwitchLampsAreRedrawnEachTick)
{
    // A bare shape with nothing but its type set is enough, since no engine object is bound to it.
    // Neighbouring numbers do not decide: 1324 and 1325 are refreshed, 1310 is not, and 604 is
    // while 615 is not.
    for (const auto& [type, refreshed] : {std::pair{604u, true}, std::pair{1325u, true}, std::pair{1365u, true},
                                          std::pair{1324u, true}, std::pair{1310u, false}, std::pair{615u, false}}) {
        CFODrawShape shape;
        shape.SetType(type);
        EXPECT_EQ(IsRefreshedEachTick(shape), refreshed) << type;
    }
}

} // namespace

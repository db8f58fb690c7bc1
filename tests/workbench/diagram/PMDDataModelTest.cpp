// The process diagram's model in a real project: the path from the project
// to the diagram, pipes and their streams, removal and undo against the
// engine's lists, and saving and reopening.

#include "tests/workbench/diagram/PMDProjectFixture.h"
#include "tests/workbench/diagram/PMDTestBoundShape.h"

#include "engine/core/SimuStream.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/diagramkit/FOEllipseShape.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDShapeTable.h"

namespace {

// The two lookups take no arguments, so their answer depends on which project is current at the
// call. The test moves through three states: a project without a diagram, one with a modeler, and
// none at all. The engine is there in the first two, the diagram's model only in the second.
TEST_F(WorkbenchTest, TheDiagramModelIsReachedThroughTheCurrentProjectsModeler)
{
    NewProject("无流程图");
    EXPECT_EQ(GetCurrentPMDDataModel(), nullptr);
    EXPECT_EQ(GetCurrentSimuEngine(), Project()->GetEngine());

    ASSERT_NE(NewProjectWith(ProjectModule::Modeler, "流程图"), nullptr);
    CPMDDoc* document = Project()->GetModeler()->GetActiveDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "仿真建模");
    EXPECT_EQ(GetCurrentPMDDataModel(), document->GetPMDDataModel());
    EXPECT_EQ(GetCurrentSimuEngine(), Project()->GetEngine());
    EXPECT_TRUE(Project()->PresentModules().Has(ProjectModule::Modeler));

    // Closing must turn both lookups back to null, or callers would go on reaching the model and
    // engine of a project that is gone.
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_EQ(GetCurrentPMDDataModel(), nullptr);
    EXPECT_EQ(GetCurrentSimuEngine(), nullptr);
}

TEST_F(PMDProjectTest, AChangedDiagramIsAChangedProjectUntilItIsSaved)
{
    EXPECT_FALSE(Project()->IsModified());
    AddDevice(100, 100);
    EXPECT_TRUE(Project()->IsModified());
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_FALSE(Project()->IsModified());
    EXPECT_FALSE(Doc()->IsModified());

    // The second device makes the saved project a changed one again, so that closing has something
    // to ask about.
    AddDevice(200, 100);
    // The answer is set before the call that asks. IDCANCEL leaves the project open with its
    // change, so the same unsaved device is still there for the second attempt, answered with
    // IDYES.
    Prompts().Answer(IDCANCEL);
    EXPECT_FALSE(m_app.CloseProject()) << "closing asks first";
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, "工程“流程图”有未保存的修改。\n在实验关闭前，是否要保存当前状态？");
    Prompts().Answer(IDYES);
    EXPECT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("流程图.vrex")), nullptr);
    // One device was saved by the explicit Save, the other only through the IDYES answer; a count
    // of 1 would mean that closing dropped the change.
    EXPECT_EQ(Model()->GetShapeCount(), 2);
}

TEST_F(PMDProjectTest, ADrawnDeviceIsTheEnginesAndStandsOnceInTheBoundList)
{
    CPMDTestDeviceShape* valve = AddDevice(100, 100);
    ASSERT_NE(valve->GetDevice(), nullptr);
    // Looking the device up by its ID must give the very pointer the shape holds: shape and engine
    // share one object, not two equal ones.
    EXPECT_EQ(Engine()->GetSimuDeviceByID(valve->GetDevice()->GetID()), valve->GetDevice());
    ASSERT_EQ(valve->GetPortsCount(), 2);
    EXPECT_EQ(Inlet(valve)->GetConnPoint()->GetStreamDirection(), CPMDPortShape::kInlet);
    EXPECT_EQ(Outlet(valve)->GetConnPoint()->GetStreamDirection(), CPMDPortShape::kOutlet);
    // Comparing with a whole one-element list, rather than searching it, also fails when the shape
    // was entered twice.
    EXPECT_EQ(Model()->GetBoundShapes(), std::vector<CPMDBaseShape*>{valve});
    EXPECT_EQ(Project()->GetModeler()->GetSimuObjectIDs(), std::vector<DWORD>{valve->GetDevice()->GetID()});
}

TEST_F(PMDProjectTest, APipeFromAnOutletToAnInletIsOneStreamAndOneUndoStep)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    // The counts are taken after both devices are placed, so that only what the pipe adds is
    // measured.
    const int stepsBefore = UndoSteps();
    const std::size_t streamsBefore = Engine()->GetSimuStreamCount();

    CPMDBaseLink* pipe = Join(Outlet(pump), Inlet(tank));
    ASSERT_NE(pipe, nullptr);
    CSimuStream* stream = pipe->GetStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(pipe->GetType(), PMD_COMP_PIPE);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), streamsBefore + 1);
    // The connection is recorded from both sides: the stream names its two connection points, and
    // each point names the stream. Undo and redo have to change all of these together.
    EXPECT_EQ(stream->GetFromConnPoint(), Outlet(pump)->GetConnPoint());
    EXPECT_EQ(stream->GetToConnPoint(), Inlet(tank)->GetConnPoint());
    EXPECT_EQ(Outlet(pump)->GetConnPoint()->GetLinkStream(), stream);
    EXPECT_EQ(Inlet(tank)->GetConnPoint()->GetLinkStream(), stream);
    EXPECT_EQ(Model()->GetBoundShapes().back(), pipe);
    EXPECT_EQ(Model()->GetBoundShapes().size(), 3u);
    EXPECT_EQ(UndoSteps(), stepsBefore + 1);
    EXPECT_TRUE(Model()->IsModified());
    ExpectEngineListsAgree();

    Model()->Undo();
    // IndexOf is negative for a shape that is not on the diagram. The pipe and its stream are
    // still used below, so undo must take them off the lists without deleting them.
    EXPECT_LT(Model()->IndexOf(pipe), 0);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), streamsBefore);
    EXPECT_EQ(Engine()->GetSimuObjectByID(stream->GetID()), nullptr);
    EXPECT_EQ(Outlet(pump)->GetConnPoint()->GetLinkStream(), nullptr);
    EXPECT_EQ(Inlet(tank)->GetConnPoint()->GetLinkStream(), nullptr);
    ExpectEngineListsAgree();

    Model()->Redo();
    EXPECT_GE(Model()->IndexOf(pipe), 0);
    // Redo is checked by pointer: it has to bring back the same pipe on the same stream, not build
    // new ones that look alike.
    EXPECT_EQ(pipe->GetStream(), stream);
    EXPECT_EQ(pipe->GetFromPort(), Outlet(pump));
    EXPECT_EQ(pipe->GetToPort(), Inlet(tank));
    EXPECT_EQ(stream->GetFromConnPoint(), Outlet(pump)->GetConnPoint());
    EXPECT_EQ(stream->GetToConnPoint(), Inlet(tank)->GetConnPoint());
    EXPECT_EQ(Inlet(tank)->GetConnPoint()->GetLinkStream(), stream);
    EXPECT_EQ(Engine()->GetSimuObjectByID(stream->GetID()), stream);
    ExpectEngineListsAgree();
}

TEST_F(PMDProjectTest, PipesAgainstTheFlowOntoATakenPointOrWithinOneDeviceAreRefused)
{
    CPMDTestDeviceShape* a = AddDevice(100, 100);
    CPMDTestDeviceShape* b = AddDevice(300, 100);
    CPMDTestDeviceShape* c = AddDevice(500, 100);
    // This one valid pipe takes the outlet of a and the inlet of b; the refusals about taken
    // points below rest on it.
    ASSERT_NE(Join(Outlet(a), Inlet(b)), nullptr);
    // Clears the flag the setup raised, so that the check after the loop shows whether a refused
    // pipe marks the diagram as changed.
    Model()->SetModifiedFlag(FALSE);
    struct Case {
        CPMDPortShape* from;
        CPMDPortShape* to;
        const char* message;
    };
    // The first case breaks two rules, since both ends are inlets and the inlet of b is taken; the
    // expected text shows that direction is judged before occupancy. The third finds only its
    // target taken, the fourth only its start. In the last both points are free and the direction
    // is right, which leaves the shared device as the sole reason.
    const Case cases[] = {
        {Inlet(c), Inlet(b), "连线方向不正确！"},
        {Outlet(b), Outlet(c), "连线方向不正确！"},
        {Outlet(c), Inlet(b), "连接点已有管路连接，不能再连线！"},
        {Outlet(a), Inlet(c), "连接点已有管路连接，不能再连线！"},
        {Outlet(c), Inlet(c), "不能在同一设备的两个连接点之间连线！"},
    };
    const int shapes = Model()->GetShapeCount();
    const int steps = UndoSteps();
    const std::size_t streams = Engine()->GetSimuStreamCount();
    for (const Case& refused : cases) {
        // Messages pile up over the cases, so each one is measured from the count before it: a
        // refusal shows exactly one more.
        const std::size_t shown = Prompts().Messages().size();
        EXPECT_EQ(Join(refused.from, refused.to), nullptr) << refused.message;
        ASSERT_EQ(Prompts().Messages().size(), shown + 1);
        EXPECT_EQ(Prompts().Messages().back().text, refused.message);
        EXPECT_EQ(Prompts().Messages().back().caption, "Velmora");
    }
    EXPECT_EQ(Model()->GetShapeCount(), shapes);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), streams);
    EXPECT_FALSE(Model()->IsModified());
    // Both points were named in refused cases. That they can be joined now shows that a refusal
    // leaves no half-made connection on them.
    EXPECT_EQ(Join(Outlet(b), Inlet(c))->GetStream()->GetToConnPoint(), Inlet(c)->GetConnPoint());
}

TEST_F(PMDProjectTest, RemovalTakesEngineObjectsOffTheListsAndUndoPutsThemBack)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    CPMDBaseLink* pipe = Join(Outlet(pump), Inlet(tank));
    // Device and stream are fetched while everything is in place. The checks after undo compare
    // with these pointers, so removal must keep the objects alive and undo must list the same ones
    // again.
    CSimuConnDevice* device = pump->GetDevice();
    CSimuStream* stream = pipe->GetStream();

    // The pump goes, and its pipe with it.
    ASSERT_TRUE(Model()->RemoveShapes({pump}));
    EXPECT_EQ(Engine()->GetSimuObjectByID(device->GetID()), nullptr);
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), nullptr);
    EXPECT_EQ(Engine()->GetSimuObjectByID(stream->GetID()), nullptr);
    // The tank stays on the diagram, so its inlet has to be released; a point that still named the
    // stream would count as taken and refuse a new pipe.
    EXPECT_EQ(Inlet(tank)->GetConnPoint()->GetLinkStream(), nullptr);
    ExpectEngineListsAgree();
    // Verification keeps what the shapes held for undo refer to.
    Project()->DoModelVerify();

    Model()->Undo();
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);
    EXPECT_EQ(Engine()->GetSimuObjectByID(stream->GetID()), stream);
    EXPECT_EQ(stream->GetFromConnPoint(), Outlet(pump)->GetConnPoint());
    EXPECT_EQ(Inlet(tank)->GetConnPoint()->GetLinkStream(), stream);
    ExpectEngineListsAgree();
    // Verification after undo is the opposite check: the device is listed again, and it stays
    // because its shape refers to it again.
    Project()->DoModelVerify();
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);

    Model()->Redo();
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), nullptr);
    ExpectEngineListsAgree();
    Model()->Undo();
    EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);
}

TEST_F(PMDProjectTest, InstrumentsAndSwitchesLeaveAndReturnToTheirOwnLists)
{
    // Each object is made when its case runs: verification deletes listed
    // objects that no shape refers to.
    struct Case {
        // Chooses both the engine call that makes the object and the list it is looked for in.
        bool isSwitch;
        SIMUOBJECT_TYPE type;
    };
    for (const Case& c : {Case{false, SIMUOBJECT_INDICATOR}, Case{false, SIMUOBJECT_INDICATOR_OF_MATERIAL},
                          Case{true, SIMUOBJECT_SWITCH}}) {
        CBaseSimuObject* object = c.isSwitch ? Engine()->CreateSimuSwitchByTypeID(c.type)
                                             : Engine()->CreateSimuIndicatorByTypeID(c.type);
        const CBaseQuorvel::ObjectList& list = c.isSwitch ? Engine()->GetSwitchList() : Engine()->GetIndicatorList();
        ASSERT_NE(object, nullptr);
        auto shape = std::make_unique<CPMDTestBoundShape>(object);
        CRect box(10, 10, 50, 30);
        shape->Create(box);
        // Ownership moves into Place and leaves the local pointer empty, so the later steps use
        // only the pointer it returns.
        CPMDTestBoundShape* added = Place(std::move(shape));
        // Counts instead of searching, so an undo that listed the object twice gives 2 and fails.
        // The list is read afresh at each call.
        auto listed = [&] { return std::count(list.begin(), list.end(), object); };

        ASSERT_TRUE(Model()->RemoveShape(added));
        EXPECT_EQ(listed(), 0);
        EXPECT_EQ(Engine()->GetSimuObjectByID(object->GetID()), nullptr);
        // Run between removal and undo, when no shape on the diagram shows the object. It must
        // survive this, or undo would have nothing to put back.
        Project()->DoModelVerify();
        Model()->Undo();
        EXPECT_EQ(listed(), 1);
        EXPECT_EQ(Engine()->GetSimuObjectByID(object->GetID()), object);
    }
}

// The project after saving and reopening: what the engine holds and what the
// diagram shows agree, whatever the undo stack went through.
TEST_F(PMDProjectTest, SavingAfterRemoveUndoAndRedoKeepsDiagramAndEngineInStep)
{
    struct Case {
        // Steps run in order on the model after the tank has been removed and before the project
        // is saved.
        std::vector<void (CFODataModel::*)()> edits;
        std::size_t devices, streams;
        int shapes;
    };
    // Two devices and a pipe make three shapes. Removing the tank takes the pipe along and leaves
    // 1 device, 0 streams and 1 shape. One undo gives 2, 1 and 3 again, and a redo after it
    // returns to 1, 0 and 1.
    const Case cases[] = {{{}, 1, 0, 1}, {{&CFODataModel::Undo}, 2, 1, 3}, {{&CFODataModel::Undo, &CFODataModel::Redo}, 1, 0, 1}};
    for (const Case& c : cases) {
        CPMDTestDeviceShape* pump = AddDevice(100, 100);
        CPMDTestDeviceShape* tank = AddDevice(300, 100);
        Join(Outlet(pump), Inlet(tank));
        ASSERT_TRUE(Model()->RemoveShape(tank));
        for (auto edit : c.edits)
            (Model()->*edit)();
        ReopenProject();
        EXPECT_EQ(Engine()->GetSimuDeviceCount(), c.devices);
        EXPECT_EQ(Engine()->GetSimuStreamCount(), c.streams);
        // The total must be just the devices and streams; an object left behind by the removed
        // tank or pipe would raise it.
        EXPECT_EQ(Engine()->GetSimuObjectCount(), c.devices + c.streams);
        EXPECT_EQ(Model()->GetShapeCount(), c.shapes);
        ExpectEngineListsAgree();
        // Clears the ground for the next case. The shapes go first, because verification deletes
        // only objects that no shape refers to; run the other way round, it would keep them all.
        // The assertion stops the test if something remains, since the next counts start from
        // zero.
        Model()->ResetContent();
        Project()->DoModelVerify();
        ASSERT_EQ(Engine()->GetSimuObjectCount(), 0u);
    }
}

TEST_F(PMDProjectTest, ReopeningTheProjectRebindsEveryShapePortAndPipe)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    Join(Outlet(pump), Inlet(tank));
    // Only the IDs are carried over the reopening, because the shapes and devices held so far
    // belong to the project being closed.
    const DWORD pumpId = pump->GetDevice()->GetID();
    const DWORD tankId = tank->GetDevice()->GetID();
    ReopenProject();
    ASSERT_NE(Model(), nullptr);
    // A reopened project does not start in design mode.
    EXPECT_FALSE(Model()->IsDesignMode());
    ASSERT_EQ(Model()->GetShapeCount(), 3);
    // Shapes come back in the order they were drawn: pump, tank, then pipe.
    auto* pump2 = dynamic_cast<CPMDTestDeviceShape*>(Model()->GetShapeAt(0));
    auto* tank2 = dynamic_cast<CPMDTestDeviceShape*>(Model()->GetShapeAt(1));
    auto* pipe2 = dynamic_cast<CPMDBaseLink*>(Model()->GetShapeAt(2));
    ASSERT_TRUE(pump2 && tank2 && pipe2);
    EXPECT_EQ(pump2->GetDevice(), Engine()->GetSimuDeviceByID(pumpId));
    EXPECT_EQ(tank2->GetDevice(), Engine()->GetSimuDeviceByID(tankId));
    ASSERT_NE(pump2->GetDevice(), nullptr);
    // On this device, connection point 0 is the inlet and 1 the outlet, so a port bound to the
    // wrong one of the two shows up here.
    EXPECT_EQ(Outlet(pump2)->GetConnPoint(), pump2->GetDevice()->GetConnPointByIndex(1));
    EXPECT_EQ(Inlet(tank2)->GetConnPoint(), tank2->GetDevice()->GetConnPointByIndex(0));
    CSimuStream* stream = pipe2->GetStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(pipe2->GetFromPort(), Outlet(pump2));
    EXPECT_EQ(stream->GetFromConnPoint(), Outlet(pump2)->GetConnPoint());
    EXPECT_EQ(stream->GetToConnPoint(), Inlet(tank2)->GetConnPoint());
    EXPECT_EQ(Inlet(tank2)->GetConnPoint()->GetLinkStream(), stream);
    EXPECT_EQ(Model()->GetBoundShapes().size(), 3u);
    ExpectEngineListsAgree();
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(PMDProjectTest, AProjectOpenedAndSavedAgainWritesTheBytesItRead)
{
    // Each shape read makes a device of its own before it binds the stored
    // one; the IDs those took must not pile up in the file.
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    Join(Outlet(pump), Inlet(tank));
    // The reference bytes come from a project that has itself been read from a file, so both saves
    // compared below follow a load.
    ReopenProject();
    ASSERT_EQ(Project()->Save(), 1);
    const CString path = Project()->GetDocument()->GetPathName();
    const QByteArray saved = ReadFile(path);
    const DWORD lastObjectId = Engine()->GetLastObjectID();
    ReopenProject();
    // Would be higher if the IDs used up while loading were kept, and would grow with every
    // opening.
    EXPECT_EQ(Engine()->GetLastObjectID(), lastObjectId);
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_EQ(ReadFile(path), saved);
}

TEST_F(PMDProjectTest, AProjectFileCutInsideItsDiagramShowsOneMessageAndOpensNothing)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    Join(Outlet(pump), Inlet(tank));
    ASSERT_EQ(Project()->Save(), 1);
    const QByteArray good = ReadFile(Project()->GetDocument()->GetPathName());
    ASSERT_TRUE(m_app.CloseProject());

    constexpr int kCuts = 24;
    for (int cut = 1; cut < kCuts; ++cut) {
        // Cuts from just past the middle to just short of the end. A file of 4800 bytes is cut to
        // 2500 bytes first and to 4700 last. The loop stops before kCuts, where the file would be
        // whole. Multiplying before dividing keeps the steps even in integer arithmetic.
        const qsizetype length = good.size() / 2 + good.size() / 2 * cut / kCuts;
        SCOPED_TRACE(length);
        WriteFile(PathOf("cut.vrex"), good.left(length));
        // Made anew for each cut, so the single message expected below belongs to this attempt
        // alone.
        ScriptedPrompts prompts;
        EXPECT_EQ(m_app.OpenDocumentFile(PathOf("cut.vrex")), nullptr);
        EXPECT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(Project(), nullptr);
        // Clears away windows that were already destroyed, so that the next check sees only frames
        // left open by the failed load.
        DeleteDestroyedWindows();
        EXPECT_TRUE(Frame()->GetChildFrames().empty());
    }
}

TEST_F(PMDProjectTest, AStoredIDTheEngineLacksLeavesThatShapeUnbound)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    CMemFile file;
    {
        // The archive lives in its own block because closing it writes out what it has buffered;
        // without that the file could be short when it is read back.
        CArchive ar(&file, CArchive::store);
        Model()->Serialize(ar);
    }
    const DWORD tankId = tank->GetDevice()->GetID();
    ASSERT_TRUE(Model()->RemoveShape(tank));  // the engine lacks it now

    CPMDDataModel copy;
    // Storing left the position at the end of the data, and loading has to begin at the start.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    // Reading and binding are separate steps here: Serialize brings in the stored IDs, and this
    // call looks them up in the current engine, which has the pump but no longer the tank.
    copy.RebindSimuObjects();
    ASSERT_EQ(copy.GetShapeCount(), 2);
    auto* pumpCopy = dynamic_cast<CPMDTestDeviceShape*>(copy.GetShapeAt(0));
    auto* tankCopy = dynamic_cast<CPMDTestDeviceShape*>(copy.GetShapeAt(1));
    EXPECT_EQ(pumpCopy->GetDevice(), pump->GetDevice());
    EXPECT_EQ(tankCopy->GetDevice(), nullptr);
    // The shape keeps the stored ID even with no device behind it, and still counts among the
    // bound shapes.
    EXPECT_EQ(tankCopy->GetSimuObjectID(), tankId);
    EXPECT_EQ(copy.GetBoundShapes().size(), 2u);
    // Still two after the tank's removal, so the size of this list does not tell how many shapes
    // are on the diagram.
    EXPECT_EQ(Model()->GetBoundShapes().size(), 2u) << "the current diagram keeps its own";

    // Only the project's diagram takes objects off the engine's lists.
    ASSERT_TRUE(copy.RemoveShape(pumpCopy));
    EXPECT_EQ(Engine()->GetSimuDeviceByID(pump->GetDevice()->GetID()), pump->GetDevice());
}

TEST_F(PMDProjectTest, TheFrameTitleMarksAChangedDiagramOnce)
{
    CPMDDoc* document = Doc();
    Model()->ModifyFrameTitle(document);
    EXPECT_EQ(document->GetTitle(), "仿真建模");
    AddDevice(100, 100);
    Model()->ModifyFrameTitle(document);
    EXPECT_EQ(document->GetTitle(), "仿真建模 *");
    // A second call on an unchanged state must not add another mark.
    Model()->ModifyFrameTitle(document);
    EXPECT_EQ(document->GetTitle(), "仿真建模 *");
    Model()->Undo();
    Model()->ModifyFrameTitle(document);
    EXPECT_EQ(document->GetTitle(), "仿真建模");

    Model()->SetDocTitle("反应*工段");
    AddDevice(100, 100);
    Model()->ModifyFrameTitle(document);
    // The diagram is changed, yet no mark is added: a star anywhere in the title counts as one
    // already there.
    EXPECT_EQ(document->GetTitle(), "反应*工段");
    Model()->ModifyFrameTitle(nullptr);

    // A title holds 519 bytes and never half a character.
    CString longTitle = "a";
    for (int i = 0; i < 300; ++i)
        longTitle += "中";
    // At three bytes for each Chinese character the title is 1 + 300 * 3 = 901 bytes long. Within
    // 519 bytes fit the first letter and 172 characters, 1 + 172 * 3 = 517; one more would need
    // 520. The diagram is still changed, but the shortened title carries no mark.
    Model()->SetDocTitle(longTitle);
    Model()->ModifyFrameTitle(document);
    EXPECT_EQ(document->GetTitle(), longTitle.Left(517));
}

TEST_F(PMDProjectTest, ModelAndPortFilesSaveAndOpenAndAnEmptyFileReadsNothing)
{
    CPMDTestDeviceShape* pump = AddDevice(100, 100);
    CPMDTestDeviceShape* tank = AddDevice(300, 100);
    CPMDBaseLink* pipe = Join(Outlet(pump), Inlet(tank));

    const CString empty = PathOf("empty.vmd");
    WriteFile(empty, QByteArray());
    // An empty file opens with success and leaves the three shapes of the model as they were,
    // instead of clearing them.
    EXPECT_TRUE(Model()->OpenDocument(empty));
    EXPECT_EQ(Model()->GetShapeCount(), 3);

    const CString modelFile = PathOf("model.vmd");
    ASSERT_TRUE(Model()->SaveDocument(modelFile));
    CPMDDataModel reopened;
    ASSERT_TRUE(reopened.OpenDocument(modelFile));
    EXPECT_EQ(reopened.GetShapeCount(), 3);
    auto* pipeCopy = dynamic_cast<CPMDBaseLink*>(reopened.GetShapeAt(2));
    ASSERT_NE(pipeCopy, nullptr);
    // The same stream by pointer, with no call to RebindSimuObjects here: opening a document file
    // also binds what it reads to the current engine.
    EXPECT_EQ(pipeCopy->GetStream(), pipe->GetStream());

    const CString portFile = PathOf("port.vmd");
    ASSERT_TRUE(Outlet(pump)->SaveDocument(portFile));
    CPMDPortShape port;
    ASSERT_TRUE(port.OpenDocument(portFile));
    EXPECT_EQ(port.GetDirection(), CPMDPortShape::kOutlet);
    // A port read on its own, with no device shape around it, still knows the ID of its connection
    // point.
    EXPECT_EQ(port.GetSimuObjectID(), Outlet(pump)->GetConnPoint()->GetID());
}

TEST_F(PMDProjectTest, TheFactoryMakesNoPipesNorUnboundValvesAndPassesOtherTypesToTheKit)
{
    for (UINT type : {0u, 607u, 1301u, 1303u, 1311u}) {
        CRect rect(10, 10, 10, 10);
        EXPECT_EQ(Model()->DoCreateShapeByType(type, rect, "", nullptr), nullptr) << type;
    }
    CRect rect(10, 10, 90, 60);
    // The factory hands the shape to the caller and does not place it on the diagram.
    std::unique_ptr<CFODrawShape> ellipse = Model()->DoCreateShapeByType(FO_COMP_ELLIPSE, rect, "", nullptr);
    ASSERT_NE(dynamic_cast<CFOEllipseShape*>(ellipse.get()), nullptr);
    EXPECT_EQ(ellipse->GetSnapRect(), rect);
}

TEST_F(PMDProjectTest, TheDiagramIsDesignedWhileStoppedAndItsToolBoxShowsOnRequest)
{
    EXPECT_TRUE(Model()->IsDesignMode());
    ASSERT_EQ(Project()->Start(), 1);
    EXPECT_FALSE(Model()->IsDesignMode());
    EXPECT_EQ(Project()->GetModeler()->GetDesignFlag(), 0);
    Project()->Stop();
    // Stopping ends the run; design mode is then entered by a call of its own. The modeler's flag
    // and the model's state have to agree before and after.
    Project()->GetModeler()->EnterDesignMode();
    EXPECT_TRUE(Model()->IsDesignMode());
    EXPECT_EQ(Project()->GetModeler()->GetDesignFlag(), 1);

    EXPECT_FALSE(Doc()->IsPageBoxVisible());
    Doc()->ShowPageBox();
    EXPECT_TRUE(Doc()->IsPageBoxVisible());
    Doc()->HidePageBox();
    EXPECT_FALSE(Doc()->IsPageBoxVisible());
}

// A pipe deleted after a run leaves the engine's lines naming a stream the
// engine no longer lists; the project still saves, reopens and runs.
TEST_F(PMDProjectTest, APipeRemovedAfterARunLeavesAProjectThatSavesReopensAndRuns)
{
    CPMDTestDeviceShape* source = AddDevice(100, 100, SIMUOBJECT_SOURCE);
    CPMDTestDeviceShape* valve = AddDevice(200, 100);
    CPMDTestDeviceShape* sink = AddDevice(300, 100, SIMUOBJECT_SINK);
    ASSERT_EQ(source->GetPortsCount(), 1);
    ASSERT_EQ(sink->GetPortsCount(), 1);
    // Source and sink have a single port each, so it is taken by index 0.
    CPMDBaseLink* feed = Join(dynamic_cast<CPMDPortShape*>(source->GetPortAt(0)), Inlet(valve));
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(Join(Outlet(valve), dynamic_cast<CPMDPortShape*>(sink->GetPortAt(0))), nullptr);
    ASSERT_EQ(Project()->Start(), 1);
    for (int tick = 0; tick < 5; ++tick)
        Project()->OnTick();
    Project()->Stop();
    // Makes sure the run did build stream lines; without them the removal below would not test
    // anything about lines that name a lost stream.
    ASSERT_FALSE(Engine()->GetStreamLines().empty());

    ASSERT_TRUE(Model()->RemoveShape(feed));
    ReopenProject();
    EXPECT_EQ(Engine()->GetSimuStreamCount(), 1u);
    // Three devices and the pipe from valve to sink remain.
    EXPECT_EQ(Model()->GetShapeCount(), 4);
    ExpectEngineListsAgree();
    ASSERT_EQ(Project()->Start(), 1);
    for (int tick = 0; tick < 5; ++tick)
        Project()->OnTick();
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST(PMDShapeBoxTest, SmallRectanglesGetTheDefaultBoxAroundTheirTopLeftCorner)
{
    struct Case {
        CRect rect;
        int width, height;
        CRect box;
    };
    // 11 x 5 and 5 x 20 keep their size while 10 x 19 does not, so one long enough side will do,
    // but 50 x 0 shows that a side of zero will not. The default box is centred on the corner: 160
    // wide at x = 100 runs from 20 to 180, and 19 high at y = 100 from 91 to 110, as half of 19 is
    // cut to 9. The last rectangle has its corners put in order and then is large enough.
    const Case cases[] = {
        {{100, 100, 100, 100}, 20, 20, {90, 90, 110, 110}},
        {{100, 100, 110, 119}, 20, 20, {90, 90, 110, 110}},  // 10 x 19
        {{100, 100, 150, 100}, 20, 20, {90, 90, 110, 110}},  // 50 x 0
        {{100, 100, 111, 105}, 20, 20, {100, 100, 111, 105}},  // 11 x 5
        {{100, 100, 105, 120}, 20, 20, {100, 100, 105, 120}},  // 5 x 20
        {{100, 100, 100, 100}, 160, 19, {20, 91, 180, 110}},
        {{100, 100, 100, 100}, 80, 19, {60, 91, 140, 110}},
        {{150, 130, 100, 100}, 20, 20, {100, 100, 150, 130}},  // turned round
    };
    for (const Case& c : cases)
        EXPECT_EQ(PMDShapeBox(c.rect, c.width, c.height), c.box);
}

} // namespace

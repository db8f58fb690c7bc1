// The control logic in the project: created with it, shown, run and
// stopped with it, written and read in its file.

#include "WorkbenchFixture.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLDynamicModules.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/SLUtFunctionModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelDoc.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuObjectType.h"
#include "engine/core/SimuProperty.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "workbench/CommandIds.h"

namespace {

// The accessors look the project, module and document up afresh on each call, so they stay usable
// after a test closes the project and opens it again. They need an open project that holds control
// logic: without it GetControlLogic() is null and Model() would call through that null.
class ControlLogicProjectTest : public WorkbenchTest {
protected:
    CCorvane* Module() const { return Project()->GetControlLogic(); }
    corvane::CExtDataModel* Model() const { return Module()->GetActiveDoc()->GetExtDataModel(); }
    // The rectangle has no extent, x and y serving as both corners, so only the position is chosen
    // here. The result is handed back unchecked.
    CFODrawShape* Add(UINT type, int x, int y)
    {
        CRect at(x, y, x, y);
        return Model()->AddShapeByType(type, at);
    }
    // Ports are given by zero-based index, output side first. On the PID blocks below, port 0
    // takes the source, port 1 the other PID's output, and port 2 is the output.
    void Link(CFODrawShape* from, int fromPort, CFODrawShape* to, int toPort)
    {
        Model()->AddLinkShape(CSLBaseLink::kKitType, {}, from->GetPortAt(fromPort), to->GetPortAt(toPort), 0);
    }
    // A data source linked to a data output, placed through the diagram's factory.
    void AddSourceToOutput()
    {
        // Adds three shapes to the diagram, the two blocks and their link; the shape count after
        // reopening relies on this.
        CFODrawShape* source = Add(701, 100, 100);
        CFODrawShape* sink = Add(801, 300, 100);
        static_cast<CSLPlugInPortModule*>(source->GetSLModule())->SetItemID(5);
        Link(source, 0, sink, 0);
    }
    // Every kind: two PIDs setting each other's set point (a loop reachable
    // from the sources), their outputs to a data output and to a DCS tag.
    // Returns the first PID's module.
    CSLPIDCtrlModule* AddEveryKind()
    {
        // Six blocks and six links, so twelve shapes. Together with the three of AddSourceToOutput
        // that makes the 15 the round-trip test counts.
        CFODrawShape* first = Add(701, 100, 300);
        CFODrawShape* second = Add(701, 100, 500);
        CFODrawShape* outer = Add(901, 300, 300);
        CFODrawShape* inner = Add(901, 300, 500);
        CFODrawShape* output = Add(801, 500, 300);
        CFODrawShape* toDcs = Add(802, 500, 500);
        auto* outerPID = static_cast<CSLPIDCtrlModule*>(outer->GetSLModule());
        // Only the outer PID gets a mode and a set point; the inner one keeps those it was created
        // with.
        outerPID->SetTag("TIC1");
        outerPID->SetMode(SL_MODE_AUTO);
        outerPID->SetSP(30.0);
        static_cast<CSLPIDCtrlModule*>(inner->GetSLModule())->SetTag("FIC1");
        static_cast<CSLPlugOutPortToDCSModule*>(toDcs->GetSLModule())->SetTag("FIC1");
        Link(first, 0, outer, 0);
        Link(second, 0, inner, 0);
        // These two links close the loop: each PID's port 2 feeds port 1 of the other. Port 2 of
        // each is used again below, so one output carries two links.
        Link(outer, 2, inner, 1);
        Link(inner, 2, outer, 1);
        Link(inner, 2, output, 0);
        Link(outer, 2, toDcs, 0);
        return outerPID;
    }
};

TEST_F(ControlLogicProjectTest, ANewProjectShowsItsDiagramAndTheMenuReachesIt)
{
    EXPECT_TRUE(CVelmoraProject::AvailableModules().Has(ProjectModule::ControlLogic));
    // A project without the module comes first, to show that the commands are disabled by its
    // absence and not merely enabled everywhere.
    NewProject("无内控");
    EXPECT_EQ(Project()->GetControlLogic(), nullptr);
    EXPECT_FALSE(Enabled(ID_CONTROL_LOGIC_CONFIG));
    EXPECT_FALSE(Enabled(ID_CONTROL_LOGIC_PAGE_SETUP));

    NewProjectWith(ProjectModule::ControlLogic, "内控");
    ASSERT_NE(Module(), nullptr);
    EXPECT_EQ(Module()->GetActiveDoc()->GetTitle(), "控制器组态");
    EXPECT_EQ(Module()->IsWindowVisible(), 1);
    EXPECT_TRUE(Project()->PresentModules().Has(ProjectModule::ControlLogic));
    EXPECT_TRUE(Enabled(ID_CONTROL_LOGIC_CONFIG));
    EXPECT_TRUE(Enabled(ID_CONTROL_LOGIC_PAGE_SETUP));
    // Hidden first, so that the visibility checked afterwards can only come from the command.
    Module()->ShowWindow(0);
    Frame()->OnCommand(ID_CONTROL_LOGIC_CONFIG);
    EXPECT_EQ(Module()->IsWindowVisible(), 1);
}

TEST_F(ControlLogicProjectTest, RunAndStopSwitchTheDiagramAndItsChangesMarkTheProject)
{
    NewProjectWith(ProjectModule::ControlLogic, "运行");
    // Checked before anything is placed; otherwise the later modified mark could have been there
    // from the project's creation.
    EXPECT_FALSE(Project()->IsModified());
    AddSourceToOutput();
    EXPECT_TRUE(Project()->IsModified());
    Frame()->OnCommand(ID_RUN);
    EXPECT_FALSE(Model()->IsDesignMode());
    // The source and the data output make the two entries; the link between them is a shape but is
    // not counted in the calculation order.
    EXPECT_EQ(Module()->GetSolver()->GetCalcOrder().size(), 2u);
    Frame()->OnCommand(ID_STOP);
    EXPECT_TRUE(Model()->IsDesignMode());
    Project()->Save();
    // Saving goes through the project, yet the module carries a modified mark of its own, which
    // has to be cleared with it.
    EXPECT_EQ(Module()->GetModified(), 0);
}

TEST_F(ControlLogicProjectTest, SaveOpenSaveGivesTheSameBytesAndADamagedDiagramOpensNothing)
{
    NewProjectWith(ProjectModule::ControlLogic, "往返");
    AddSourceToOutput();
    AddEveryKind();
    ASSERT_EQ(Project()->Save(), 1);
    // The first opening takes the folder from the file's place; from then
    // on every save writes the same bytes.
    QByteArray saved;
    // Round 0 only fills saved, which is still empty then; round 1 compares its own save with that
    // of round 0. The file saved before the loop is not compared at all.
    for (int round = 0; round < 2; ++round) {
        // Closing first makes the shapes counted below come from the file and not from the project
        // still in memory.
        ASSERT_TRUE(m_app.CloseProject());
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("往返.vrex")), nullptr);
        EXPECT_EQ(Model()->GetShapeCount(), 15);
        // Loading adds shapes just as a user does, but must not leave the project marked as
        // changed.
        EXPECT_FALSE(Project()->IsModified());
        EXPECT_EQ(Module()->IsWindowVisible(), 1);
        ASSERT_EQ(Project()->Save(), 1);
        if (round == 1) {
            EXPECT_EQ(ReadFile(PathOf("往返.vrex")), saved);
        }
        saved = ReadFile(PathOf("往返.vrex"));
    }
    ASSERT_TRUE(m_app.CloseProject());

    // The last good save without its final 20 bytes, so the file begins correctly and breaks off
    // at the end.
    WriteFile(PathOf("坏.vrex"), saved.left(saved.size() - 20));
    // Created only now, so the single message expected below belongs to the failed opening.
    ScriptedPrompts prompts;
    EXPECT_EQ(m_app.OpenDocumentFile(PathOf("坏.vrex")), nullptr);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // Find gives the position of the text or -1, so this asks only that the message contains it
    // somewhere.
    EXPECT_GE(prompts.Messages()[0].text.Find("已损坏"), 0);
    EXPECT_EQ(Project(), nullptr);
    DeleteDestroyedWindows();
    EXPECT_TRUE(Frame()->GetChildFrames().empty());
}

TEST_F(ControlLogicProjectTest, BlocksKeepTheirStateThroughStopRunAndTheColdReset)
{
    NewProjectWith(ProjectModule::ControlLogic, "保持");
    CSLPIDCtrlModule* pid = AddEveryKind();
    // The sources read a value of an engine device.
    CMarvoltSimuEngine* engine = Project()->GetEngine();
    // The sources need an item that exists in the engine; the first property of a new source
    // device supplies the ID.
    CSimuConnDevice* device = engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE);
    engine->AddSimuDevice(device);
    const int pressure = static_cast<int>(device->GetPropertySet().front()->GetID());
    for (CFODrawShape* shape : Model()->GetFormObjects()) {
        // A shape whose module is of another kind, or which has none, yields null from the cast
        // and is passed over; both sources get the same item.
        if (auto* source = dynamic_cast<CSLPlugInPortModule*>(shape->GetSLModule())) source->SetItemID(pressure);
    }
    Frame()->OnCommand(ID_RUN);
    for (int tick = 0; tick < 5; ++tick)
        Project()->OnTick();
    const double op = pid->GetOP();
    const double err1 = pid->GetErr1();
    // Without a nonzero output the comparison after the restart would also hold for a PID reset to
    // zero.
    EXPECT_NE(op, 0.0);
    Frame()->OnCommand(ID_STOP);
    Project()->ResetColdState();
    Frame()->OnCommand(ID_RUN);
    // Compared after the second run command but before any tick, so equal values mean the state
    // was kept and not calculated anew.
    EXPECT_DOUBLE_EQ(pid->GetOP(), op);
    EXPECT_DOUBLE_EQ(pid->GetErr1(), err1);
    Frame()->OnCommand(ID_STOP);
}

TEST_F(ControlLogicProjectTest, EveryComputingKindKeepsItsStateInTheProjectFile)
{
    NewProjectWith(ProjectModule::ControlLogic, "计算");
    // time function -> every computing kind in turn, each on U1 -> data output
    CFODrawShape* previous = Add(703, 60, 60);
    CFODrawShape* integration = nullptr;
    // (the square root before the reverser, whose output is negative)
    const UINT kinds[] = {702,  1001, 1002, 1003, 1004, 1006, 1005, 1007, 1008, 1101, 1102, 1103,
                          1104, 1105, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 801};
    int x = 160;
    for (const UINT kind : kinds) {
        // Staggers the blocks over two rows by integer division: x = 160 gives 1 and y = 140, x =
        // 260 gives 2 and y = 60.
        CFODrawShape* block = Add(kind, x, 60 + (x / 100) % 2 * 80);
        x += 100;
        ASSERT_NE(block, nullptr) << kind;
        // The switch passes its open U2 (0): the integration's open U2 of 1
        // keeps it counting.
        if (kind == 1104) {
            integration = block;
            static_cast<CSLIntegrationModule*>(block->GetSLModule())->SetDefault(1, 1.0);
        }
        if (kind == 702) continue;  // a source: it stands apart
        // The last port is taken as the output of the previous block. 801 stands at the end of the
        // list, so it is never asked for one.
        Link(previous, previous->GetPortsCount() - 1, block, 0);
        previous = block;
    }
    Frame()->OnCommand(ID_RUN);
    for (int tick = 0; tick < 4; ++tick)
        Project()->OnTick();
    Frame()->OnCommand(ID_STOP);
    // Copied as a number before the project is closed, because the integration block does not
    // outlive it. Four ticks adding 1 each give 4.0.
    const double xn = static_cast<CSLIntegrationModule*>(integration->GetSLModule())->GetXn();
    EXPECT_DOUBLE_EQ(xn, 4.0);
    ASSERT_EQ(Project()->Save(), 1);

    QByteArray saved;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_app.CloseProject());
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("计算.vrex")), nullptr);
        ASSERT_EQ(Model()->GetShapeCount(), 24 + 22);
        ASSERT_EQ(Project()->Save(), 1);
        if (round == 1) {
            EXPECT_EQ(ReadFile(PathOf("计算.vrex")), saved);
        }
        saved = ReadFile(PathOf("计算.vrex"));
    }
    // Reopening created new shapes, so the blocks are found by the type of their module instead of
    // through the old pointers.
    for (CFODrawShape* shape : Model()->GetFormObjects()) {
        if (auto* loaded = dynamic_cast<CSLIntegrationModule*>(shape->GetSLModule())) {
            EXPECT_DOUBLE_EQ(loaded->GetXn(), xn);
        }
        if (auto* ut = dynamic_cast<CSLUtFunctionModule*>(shape->GetSLModule())) {
            EXPECT_DOUBLE_EQ(ut->GetTime(), 4.0);
        }
    }
}

} // namespace

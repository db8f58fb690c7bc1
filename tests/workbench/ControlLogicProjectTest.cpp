// The control logic in the project: created with it, shown, run and
// stopped with it, written and read in its file.

#include "WorkbenchFixture.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelDoc.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "workbench/CommandIds.h"

namespace {

class ControlLogicProjectTest : public WorkbenchTest {
protected:
    CVelmoraProject* NewControlProject(const char* name)
    {
        NewProjectSettings settings = Settings(name);
        settings.modules.Set(ProjectModule::ControlLogic);
        EXPECT_TRUE(m_app.CreateProject(settings));
        return Project();
    }
    CCorvane* Module() const { return Project()->GetControlLogic(); }
    corvane::CExtDataModel* Model() const { return Module()->GetActiveDoc()->GetExtDataModel(); }
    // A data source linked to a data output, placed through the diagram's factory.
    void AddSourceToOutput()
    {
        CRect at(100, 100, 100, 100);
        CFODrawShape* source = Model()->AddShapeByType(701, at);
        CRect there(300, 100, 300, 100);
        CFODrawShape* sink = Model()->AddShapeByType(801, there);
        static_cast<CSLPlugInPortModule*>(source->GetSLModule())->SetItemID(5);
        Model()->AddLinkShape(CSLBaseLink::kKitType, {}, source->GetPortAt(0), sink->GetPortAt(0), 0);
    }
};

TEST_F(ControlLogicProjectTest, ANewProjectShowsItsDiagramAndTheMenuReachesIt)
{
    EXPECT_TRUE(CVelmoraProject::AvailableModules().Has(ProjectModule::ControlLogic));
    NewProject("无内控");
    EXPECT_EQ(Project()->GetControlLogic(), nullptr);
    EXPECT_FALSE(Enabled(ID_CONTROL_LOGIC_CONFIG));
    EXPECT_FALSE(Enabled(ID_CONTROL_LOGIC_PAGE_SETUP));

    NewControlProject("内控");
    ASSERT_NE(Module(), nullptr);
    EXPECT_EQ(Module()->GetActiveDoc()->GetTitle(), "控制器组态");
    EXPECT_EQ(Module()->IsWindowVisible(), 1);
    EXPECT_TRUE(Project()->PresentModules().Has(ProjectModule::ControlLogic));
    EXPECT_TRUE(Enabled(ID_CONTROL_LOGIC_CONFIG));
    EXPECT_TRUE(Enabled(ID_CONTROL_LOGIC_PAGE_SETUP));
    Module()->ShowWindow(0);
    Frame()->OnCommand(ID_CONTROL_LOGIC_CONFIG);
    EXPECT_EQ(Module()->IsWindowVisible(), 1);
}

TEST_F(ControlLogicProjectTest, RunAndStopSwitchTheDiagramAndItsChangesMarkTheProject)
{
    NewControlProject("运行");
    EXPECT_FALSE(Project()->IsModified());
    AddSourceToOutput();
    EXPECT_TRUE(Project()->IsModified());
    Frame()->OnCommand(ID_RUN);
    EXPECT_FALSE(Model()->IsDesignMode());
    EXPECT_EQ(Module()->GetSolver()->GetCalcOrder().size(), 2u);
    Frame()->OnCommand(ID_STOP);
    EXPECT_TRUE(Model()->IsDesignMode());
    Project()->Save();
    EXPECT_EQ(Module()->GetModified(), 0);
}

TEST_F(ControlLogicProjectTest, SaveOpenSaveGivesTheSameBytesAndADamagedDiagramOpensNothing)
{
    NewControlProject("往返");
    AddSourceToOutput();
    ASSERT_EQ(Project()->Save(), 1);
    // The first opening takes the folder from the file's place; from then
    // on every save writes the same bytes.
    QByteArray saved;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_app.CloseProject());
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("往返.vrex")), nullptr);
        EXPECT_EQ(Model()->GetShapeCount(), 3);
        EXPECT_FALSE(Project()->IsModified());
        EXPECT_EQ(Module()->IsWindowVisible(), 1);
        ASSERT_EQ(Project()->Save(), 1);
        if (round == 1) EXPECT_EQ(ReadFile(PathOf("往返.vrex")), saved);
        saved = ReadFile(PathOf("往返.vrex"));
    }
    ASSERT_TRUE(m_app.CloseProject());

    WriteFile(PathOf("坏.vrex"), saved.left(saved.size() - 20));
    ScriptedPrompts prompts;
    EXPECT_EQ(m_app.OpenDocumentFile(PathOf("坏.vrex")), nullptr);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_GE(prompts.Messages()[0].text.Find("已损坏"), 0);
    EXPECT_EQ(Project(), nullptr);
    DeleteDestroyedWindows();
    EXPECT_TRUE(Frame()->GetChildFrames().empty());
}

} // namespace

// A flow loop on the running workbench operated from the DCS: the control
// logic's PID block (tag FIC101) holds the flow of source -> control valve
// -> sink; the PID shape on a DCS page, tagged through its dialog, shows the
// block's values, and what the operator enters on its faceplate reaches the
// block at its next step and moves the plant.

#include "tests/workbench/dcs/DCSRunningPlantFixture.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/DCSUnits.h"
#include "dcs/ui/DCSComboBox.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/PIDControllerDlg.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/PIDFaceplatePanel.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/workbench/NextModalDialog.h"
#include "workbench/CommandIds.h"
#include "workbench/VelmoraDoc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

namespace {

void ClickField(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(5, widget.height() / 2)); }

class DCSPIDLoopTest : public DCSRunningPlantTest {
protected:
    DCSPIDLoopTest() : DCSRunningPlantTest(CONTROL_INTERNAL) {}

    void AddModules(ProjectModuleFlags& modules) override
    {
        DCSRunningPlantTest::AddModules(modules);
        modules.Set(ProjectModule::ControlLogic);
    }
    void BeforeThePageOpens() override { BuildLoop(); }

    // Flow (kg/s) -> PID FIC101 -> valve opening, in automatic with the set
    // point at 80 % of the half-open flow, found by running the plant alone.
    void BuildLoop()
    {
        Frame()->OnCmdMsg(ID_RUN, nullptr);
        for (int tick = 0; tick < 20; ++tick)
            Step();
        Frame()->OnCmdMsg(ID_STOP, nullptr);
        m_halfOpenFlow = m_massFlow->GetData();
        ASSERT_GT(m_halfOpenFlow, 1.0);

        corvane::CExtDataModel* diagram = Project()->GetControlLogic()->GetActiveDoc()->GetExtDataModel();
        auto add = [diagram](UINT type, int x) {
            CRect at(x, 100, x, 100);
            return diagram->AddShapeByType(type, at);
        };
        CFODrawShape* source = add(701, 100);
        CFODrawShape* pid = add(901, 300);
        CFODrawShape* output = add(801, 500);
        static_cast<CSLPlugInPortModule*>(source->GetSLModule())->SetItemID(static_cast<int>(m_massFlow->GetID()));
        static_cast<CSLPlugOutPortModule*>(output->GetSLModule())->SetItemID(static_cast<int>(m_opening->GetID()));
        diagram->AddLinkShape(CSLBaseLink::kKitType, {}, source->GetPortAt(0), pid->GetPortAt(0), 0);
        diagram->AddLinkShape(CSLBaseLink::kKitType, {}, pid->GetPortAt(2), output->GetPortAt(0), 0);
        m_block = static_cast<CSLPIDCtrlModule*>(pid->GetSLModule());
        m_block->SetTag("FIC101");
        m_block->SetPVHigh(3.0 * m_halfOpenFlow);
        m_block->SetMode(SL_MODE_AUTO);
        m_block->SetAction(SL_ACTION_REVERSE);
        m_block->SetKc(0.5);
        m_block->SetTi(5.0);
        m_block->SetOP(50.0);
        m_block->SetSP(0.8 * m_halfOpenFlow);
    }
    void Steps(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            Step();
    }
    // A PID shape on the page tagged FIC101 through its tag dialog, in kg/h.
    CPIDControllerShape* TaggedFaceplate()
    {
        CRect box(60, 60, 180, 220);
        auto* shape = dynamic_cast<CPIDControllerShape*>(Page()->GetModel()->AddShapeByType(6001, box));
        if (shape == nullptr)
            return nullptr;
        WhenNextModalOpens<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& dialog) {
            dialog.TagEdit().setText("FIC101");
            dialog.FillUnitList();
            dialog.UnitCombo().setCurrentIndex(0);
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        DoubleClick(*shape, Qt::ControlModifier);
        return shape;
    }
    // The page's PID shape, its face painted.
    static CPIDControllerShape* PaintedFaceplate()
    {
        CPIDControllerShape* found = nullptr;
        for (CFODrawShape* shape : Page()->GetModel()->GetFormObjects())
            if (auto* controller = dynamic_cast<CPIDControllerShape*>(shape))
                found = controller;
        if (found != nullptr) {
            PageView()->GetCanvasViewport()->repaint();
            QApplication::processEvents();
        }
        return found;
    }
    // On the shape's faceplate: manual, then the output typed as MAN; the
    // faceplate closes.
    void SetManualOutput(CPIDControllerShape& shape, const char* output)
    {
        WhenNextModalOpens<CPIDControllerDlg>([output](CPIDControllerDlg& faceplate) {
            AnswerChoice(1);
            ClickField(faceplate.Panel().ModeBox());
            AnswerValueEntry(output);
            ClickField(faceplate.Panel().ManualEdit());
            faceplate.reject();
        });
        DoubleClick(shape);
    }
    static CString FaceText(double kilogramsPerSecond)
    {
        CString text;
        text.Format("%0.2f", ConvertUnit("kg/s", "kg/h", kilogramsPerSecond));
        return text;
    }

    CSLPIDCtrlModule* m_block = nullptr;
    double m_halfOpenFlow = 0.0;
};

} // namespace

TEST_F(DCSPIDLoopTest, FaceplateEntriesReachTheControlBlockAndMoveThePlant)
{
    CPIDControllerShape* shape = TaggedFaceplate();
    ASSERT_NE(shape, nullptr);
    PIDModuleParameters& record = shape->GetParameters();
    ASSERT_EQ(GetModuleParameterCenter()->GetPIDModuleParameterFromDCS("fic101"), &record) << "found case-blind";
    ASSERT_EQ(shape->GetDisplayUnit(), "kg/h");

    // The block holds its set point and tells the record.
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    Steps(400);
    const double first = 0.8 * m_halfOpenFlow;
    EXPECT_NEAR(m_massFlow->GetData(), first, 0.01 * first);
    EXPECT_EQ(record.PVUnit, "kg/s");
    EXPECT_DOUBLE_EQ(record.SP, first);
    EXPECT_NEAR(record.PV, m_massFlow->GetData(), 0.02 * first);
    EXPECT_EQ(record.SettingsChanged, 0);

    // A new set point typed in kg/h on the faceplate; the block takes it
    // (in kg/s) at its next step while the faceplate stays open.
    const double second = 0.5 * m_halfOpenFlow;
    CString typed;
    typed.Format("%.3f", ConvertUnit("kg/s", "kg/h", second));
    WhenNextModalOpens<CPIDControllerDlg>([&](CPIDControllerDlg& faceplate) {
        AnswerValueEntry(typed);
        ClickField(faceplate.Panel().SetPointEdit());
        EXPECT_EQ(record.SettingsChanged, 1);
        Step();
        EXPECT_NEAR(m_block->GetSP(), second, 1e-6 * second);
        EXPECT_EQ(record.SettingsChanged, 0) << "the block took the entry";
        faceplate.reject();
    });
    DoubleClick(*shape);
    Steps(400);
    EXPECT_NEAR(m_massFlow->GetData(), second, 0.01 * second);

    // Manual with MAN 80: the block writes 80 into the valve opening.
    SetManualOutput(*shape, "80");
    EXPECT_EQ(record.Mode, SL_MODE_MANUAL);
    EXPECT_EQ(record.SettingsChanged, 1) << "left to the block when the faceplate closes";
    Steps(3);
    EXPECT_EQ(m_block->GetMode(), SL_MODE_MANUAL);
    EXPECT_DOUBLE_EQ(m_opening->GetData(), 80.0);
    EXPECT_GT(m_massFlow->GetData(), m_halfOpenFlow);

    // Auto at the low set point, then manual while the faceplate stays
    // open: its SP field follows the set point the loop now tracks to the
    // measurement, as the tag box shows it.
    WhenNextModalOpens<CPIDControllerDlg>([&](CPIDControllerDlg& faceplate) {
        AnswerChoice(0);
        ClickField(faceplate.Panel().ModeBox());
        AnswerValueEntry(typed);
        ClickField(faceplate.Panel().SetPointEdit());
        Steps(3);
        AnswerChoice(1);
        ClickField(faceplate.Panel().ModeBox());
        Steps(3);
        ASSERT_EQ(m_block->GetMode(), SL_MODE_MANUAL);
        const double shown = faceplate.Panel().SetPointEdit().text().toDouble();
        EXPECT_NEAR(shown, ConvertUnit("kg/s", "kg/h", record.SP), 1e-3);
        const double flow = ConvertUnit("kg/s", "kg/h", m_massFlow->GetData());
        EXPECT_NEAR(shown, flow, 0.05 * flow);
        EXPECT_GT(shown, 1.5 * std::atof(typed)) << "no longer the typed set point";
        faceplate.reject();
    });
    DoubleClick(*shape);
}

// Before the first step of a run the face shows the block and the
// measurement as they stand, as the page's instruments show their items:
// when the project opens (here one saved before its loop ever ran) and
// after the models return to their cold state.
TEST_F(DCSPIDLoopTest, BeforeTheFirstStepTheFaceShowsTheLoopAsItStands)
{
    ASSERT_NE(TaggedFaceplate(), nullptr);
    const DWORD flowID = m_massFlow->GetID();
    const CString path = Project()->GetDocument()->GetPathName();
    ASSERT_EQ(Project()->Save(), 1);
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
    CProcessDataItem* flow = Project()->GetEngine()->GetProcessDataItemByID(flowID);
    ASSERT_NE(flow, nullptr);
    ASSERT_GT(flow->GetData(), 1.0);
    CPIDControllerShape* shape = PaintedFaceplate();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->m_strValueText, FaceText(flow->GetData())) << "opened";
    EXPECT_EQ(shape->GetParameters().PVUnit, "kg/s");
    EXPECT_EQ(shape->GetParameters().Mode, SL_MODE_AUTO) << "the block's mode";

    Frame()->OnCmdMsg(ID_RUN, nullptr);
    Steps(20);
    Frame()->OnCmdMsg(ID_STOP, nullptr);
    const double running = flow->GetData();
    Prompts().Answer(IDYES);
    ASSERT_TRUE(Frame()->OnCommand(ID_RESET_COLD_STATE));
    ASSERT_NE(flow->GetData(), running);
    EXPECT_EQ(PaintedFaceplate()->m_strValueText, FaceText(flow->GetData())) << "back at the cold state";
}

// A manual output set on the faceplate while the run stands still is the
// operator's until the block's next step takes it: neither the return to the
// cold state nor saving and reopening the project puts the block's old
// output back into the record, and three steps later the valve stands at it.
TEST_F(DCSPIDLoopTest, AManualOutputSetOnTheFaceplateSurvivesColdResetAndReopening)
{
    ASSERT_NE(TaggedFaceplate(), nullptr);
    const CString path = Project()->GetDocument()->GetPathName();
    const DWORD openingID = m_opening->GetID();
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "saved and reopened" : "cold state");
        Frame()->OnCmdMsg(ID_RUN, nullptr);
        Steps(50);
        Frame()->OnCmdMsg(ID_STOP, nullptr);
        CPIDControllerShape* shape = PaintedFaceplate();
        ASSERT_NE(shape, nullptr);
        PIDModuleParameters& record = shape->GetParameters();
        ASSERT_EQ(record.Mode, SL_MODE_AUTO);
        ASSERT_GT(std::abs(record.OP - 80.0), 1.0) << "the loop's own output is elsewhere";
        SetManualOutput(*shape, "80");
        ASSERT_EQ(record.Mode, SL_MODE_MANUAL);
        ASSERT_DOUBLE_EQ(record.OP, 80.0);
        ASSERT_EQ(record.SettingsChanged, 1);

        if (reopen) {
            ASSERT_EQ(Project()->Save(), 1);
            ASSERT_TRUE(m_app.CloseProject());
            ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
            ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
        } else {
            Prompts().Answer(IDYES);
            ASSERT_TRUE(Frame()->OnCommand(ID_RESET_COLD_STATE));
        }
        shape = PaintedFaceplate();
        ASSERT_NE(shape, nullptr);
        const PIDModuleParameters& kept = shape->GetParameters();
        EXPECT_EQ(kept.Mode, SL_MODE_MANUAL);
        EXPECT_DOUBLE_EQ(kept.OP, 80.0);
        EXPECT_EQ(kept.SettingsChanged, 1);

        Frame()->OnCmdMsg(ID_RUN, nullptr);
        Steps(3);
        Frame()->OnCmdMsg(ID_STOP, nullptr);
        CProcessDataItem* opening = Project()->GetEngine()->GetProcessDataItemByID(openingID);
        ASSERT_NE(opening, nullptr);
        EXPECT_DOUBLE_EQ(opening->GetData(), 80.0) << "the valve";
        EXPECT_EQ(kept.SettingsChanged, 0) << "the block took the change";
        EXPECT_DOUBLE_EQ(kept.OP, 80.0);
        // Back to automatic for the next round.
        WhenNextModalOpens<CPIDControllerDlg>([&](CPIDControllerDlg& faceplate) {
            AnswerChoice(0);
            ClickField(faceplate.Panel().ModeBox());
            faceplate.reject();
        });
        DoubleClick(*shape);
    }
}

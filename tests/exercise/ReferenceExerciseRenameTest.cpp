// A name a user binds by, changed in the reference exercise: every user
// either reaches the new name or, where it bound by the old text, shows at
// once that it is unbound, the same after a tick of a run and after the
// project is saved and reopened; the rename tells which users it left.
//
// The PID controller's tag is a text each side keeps (the faceplate on the
// DCS page and the control logic's PID controller and output to the DCS):
// a retag on one side leaves the other. Everything else binds the level of
// V201 by its item, so renaming the tank reaches every user.

#include "tests/exercise/ReferenceExerciseCopyTest.h"
#include "tests/exercise/ReferenceExerciseUsers.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/NextModalDialog.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"
#include "controllogic/ui/WendrelView.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuProperty.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "workbench/CommandIds.h"
#include "workbench/EthernetDataAgent.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <string>

namespace {

using namespace exercise_users;

// DisplayLabel finds the label again by this text after the rename and after reopening, so it has
// to stay the same as the prefix SetUp gives.
const char* const kLabelPrefix = "V201液位";

// Each value needs a branch in MakeTheRename: a value without one would change nothing, and its
// row would test an exercise that was never renamed.
enum class Rename {
    // 位号设置 of LIC201's faceplate: LIC201 -> LIC301.
    Faceplate,
    // PID控制器配置 of the PID controller LIC201: LIC201 -> LIC301.
    Controller,
    // Both, one after the other.
    FaceplateAndController,
    // 位号 of the tank V201 in 属性配置: V201 -> V301.
    Device,
    // The PID controller LIC201 deleted from the control logic: its
    // faceplate is left as a retag leaves it.
    ControllerDeleted,
};

// Declared ahead because NameUser holds a pointer to a member of this class, while the class takes
// NameUser as its parameter type.
class ReferenceExerciseRenameTest;

// One row of the table at the end: a user, the rename made to it, and what it must show
// afterwards.
struct NameUser {
    const char* name;
    Rename rename;
    // What the user shows: "follows" while it shows the level of the tank
    // (a faceplate or output bound to its controller), "unbound" while it
    // shows the unbound state, else what it shows.
    std::string (ReferenceExerciseRenameTest::*shows)() const;
    // Holds at all four checks after the rename: at once, running, reopened, and reopened and
    // running. Before the rename every row must show "follows", whatever stands here.
    const char* expected;
    // Every user the rename's messages say it left behind.
    std::vector<CString> toldLeft;
    // Where the page of LIC201's faceplate is saved, running after the
    // rename, when screenshots are asked for.
    const char* screenshot = nullptr;
};

// These three must match a line of the rename's message character for character, since ToldLeft's
// result is compared as whole strings.
const CString kControllerLeft = "“控制器组态”中位号为LIC201的PID控制器";
// The quoted part is the output block's own label, the same text OutputToDcs searches for. It
// includes the mode and set value, so changing either in the exercise means changing both places.
const CString kOutputLeft = "“控制器组态”中的PID控制输出点“LIC201 AUTO SP 50.00”";
const CString kFaceplateLeft = "仿DCS画面上的PID控制器“LIC201”";

class ReferenceExerciseRenameTest : public ReferenceExerciseCopyTest,
                                    public testing::WithParamInterface<NameUser> {
protected:
    void SetUp() override
    {
        // The base has to come first: Level() and the label below both need the open project.
        ReferenceExerciseCopyTest::SetUp();
        // Level() searches by caption here because m_levelId is still 0. From this line on it
        // searches by ID.
        m_levelId = Level()->GetID();
        CRect box(40, 20, 240, 40);
        auto* label = dynamic_cast<CPMDTextIndicatorShape*>(
            Project()->GetPMDDataModel()->AddShapeByType(CPMDTextIndicatorShape::kShapeType, box));
        // A fatal failure in SetUp makes the test framework skip the test body, so no row runs
        // without its label.
        ASSERT_NE(label, nullptr);
        label->SetPrefix(kLabelPrefix);
        label->SetUnit("%");
        // Binds by the item's ID and not by its caption, so the label has no old name to hold on
        // to.
        label->SetDataItemID(static_cast<int>(m_levelId));
    }
    void TearDown() override { Frame()->OnCommand(ID_STOP); }

    // Looks the property up afresh on each call, since reopening the project replaces its objects.
    // Gives null if nothing matches, so callers need a project that holds the tank.
    CSimuProperty* Level() const
    {
        for (CSimuConnDevice* device : Project()->GetEngine()->GetSimuDeviceList()) {
            // The conditional binds more loosely than &&, so caption and name together form the
            // second choice, used only while the ID is unknown. After the tank becomes V301 that
            // choice would find nothing.
            for (CSimuProperty* property : device->GetPropertySet())
                if (m_levelId != 0 ? property->GetID() == m_levelId
                                   : device->GetCaption() == "V201" && property->GetName() == "液位")
                    return property;
        }
        return nullptr;
    }
    // Compares with the level as it is now, so what a user shows must not be older than the last
    // tick. The default tolerance suits values passed on as doubles; callers pass 0.05 for values
    // that may be rounded to one decimal.
    bool ShowsTheLevel(double value, double tolerance = 1e-6) const
    {
        return std::abs(value - Level()->GetData()) <= tolerance;
    }
    static std::string Text(const CString& text) { return text.GetString(); }

    // Fires the timers by hand, so the number of ticks does not depend on the clock. The run is
    // stopped again before returning, which keeps the level still while the users are read.
    void RunTicks(int count)
    {
        ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
        for (int tick = 0; tick < count; ++tick) {
            Frame()->OnTimer(kRunTimerId);
            // Comes after the run timer's call, so that scoring sees the state this tick left.
            CDraskel::TimerProc();
        }
        Frame()->OnCommand(ID_STOP);
        // Lets Qt deliver pending events, such as repaints, before anyone reads what the shapes
        // show.
        QApplication::processEvents();
    }

    // The renames, as the modeller makes them.
    void RetagFaceplate()
    {
        CPIDControllerShape* faceplate = DcsShapeTagged<CPIDControllerShape>("LIC201");
        ASSERT_NE(faceplate, nullptr);
        // Registered before the double-click below, because that call opens a modal dialog and
        // nothing after it could run until the dialog closes.
        WhenNextModalOpens<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& dialog) {
            dialog.TagEdit().setText("LIC301");
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        faceplate->OnLButtonDblClk(0, CPoint(10, 10));
    }
    // The controller LIC201 selected in its diagram's view, or null.
    CWendrelView* SelectController()
    {
        // Only the active diagram is searched, so the controller must be on it.
        CWendrelDoc* diagram = Project()->GetControlLogic()->GetActiveDoc();
        auto* view = dynamic_cast<CWendrelView*>(diagram->GetFirstView());
        for (CFODrawShape* shape : diagram->GetExtDataModel()->GetFormObjects()) {
            const auto* controller = dynamic_cast<const CSLPIDCtrlModule*>(shape->GetSLModule());
            if (view != nullptr && controller != nullptr && controller->GetTag() == "LIC201") {
                view->SelectShape(shape);
                return view;
            }
        }
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the caller's ASSERT_NE on the null ends the caller.
        ADD_FAILURE() << "no controller LIC201";
        return nullptr;
    }
    void RetagController()
    {
        CWendrelView* view = SelectController();
        ASSERT_NE(view, nullptr);
        // The handler is set up first, as in RetagFaceplate; the property command then works on
        // the shape SelectController selected.
        WhenNextModalOpens<CSLPIDCtrlConfgDlg>([](CSLPIDCtrlConfgDlg& dialog) {
            dialog.Edit(4030).setText("LIC301");
            QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
        });
        view->OnMenuSlProperty();
    }
    void DeleteController()
    {
        CWendrelView* view = SelectController();
        ASSERT_NE(view, nullptr);
        // The key goes to the canvas as a user's would. The row for this case expects no message
        // naming users left behind, unlike a retag.
        QTest::keyClick(view->GetCanvasViewport(), Qt::Key_Delete);
    }
    // Sets the tag property directly, with no dialog.
    void RenameDevice()
    {
        for (CSimuConnDevice* device : Project()->GetEngine()->GetSimuDeviceList()) {
            if (device->GetCaption() != "V201")
                continue;
            for (CSimuProperty* property : device->GetPropertySet())
                if (property->GetName() == "位号")
                    property->SetValue("V301");
        }
        // Level() finds the property by its ID here, so this checks that the new tag reached the
        // caption of the same item.
        ASSERT_EQ(Level()->GetCaption(), "V301-液位");
    }
    // For both retags the faceplate goes first, and its message names the controller and the
    // output. The other way round the controller's message would name the faceplate instead, and
    // the row's expected list would no longer fit.
    void MakeTheRename(Rename rename)
    {
        if (rename == Rename::Faceplate || rename == Rename::FaceplateAndController)
            RetagFaceplate();
        if (rename == Rename::Controller || rename == Rename::FaceplateAndController)
            RetagController();
        if (rename == Rename::Device)
            RenameDevice();
        if (rename == Rename::ControllerDeleted)
            DeleteController();
    }
    // Collects from every message shown so far. A message counts if its first line says the users
    // are no longer connected; each further line is then one user, so a heading with two lines
    // below it gives two entries. With no such message the list is empty.
    std::vector<CString> ToldLeft() const
    {
        std::vector<CString> users;
        for (const CString& text : m_prompts->MessageTexts()) {
            const QStringList lines = ToQString(text).split(QLatin1Char('\n'));
            if (lines.size() > 1 && lines.front().contains(QStringLiteral("已不再与之相连")))
                for (qsizetype n = 1; n < lines.size(); ++n) users.push_back(ToCString(lines[n]));
        }
        return users;
    }

public:
    // The users.
    std::string Faceplate(const char* tag) const
    {
        const CPIDControllerShape* shape = DrawnDcsShapeTagged<CPIDControllerShape>(tag);
        if (shape == nullptr)
            return std::string("no faceplate ") + tag;
        const PIDModuleParameters& p = shape->GetParameters();
        // Tested before the level: an unbound faceplate has PV 0 and would pass as following if
        // the tank stood at 0.
        if (p.SP == 0.0 && p.PV == 0.0 && p.OP == 0.0 && p.Mode == 1)
            return "unbound";
        if (ShowsTheLevel(p.PV))
            return "follows";
        return "SP " + std::to_string(p.SP) + " PV " + std::to_string(p.PV) + " OP " + std::to_string(p.OP) +
               " mode " + std::to_string(p.Mode);
    }
    // NameUser::shows takes no arguments, so the tag is fixed here. The methods are public because
    // the table takes their addresses outside the class.
    std::string FaceplateLIC201() const { return Faceplate("LIC201"); }
    // LIC201's faceplate, LIC301 once it was retagged.
    std::string RetaggedFaceplate() const { return Faceplate(m_renamed ? "LIC301" : "LIC201"); }
    // Finds the block by its old label, which a retag of the faceplate leaves alone. Rows that
    // retag the controller do not use it.
    std::string OutputToDcs() const
    {
        const auto* output = Block<CSLPlugOutPortToDCSModule>(*Project(), [](CSLPlugOutPortToDCSModule& block) {
            return block.GetLabel() == "LIC201 AUTO SP 50.00";
        });
        if (output == nullptr)
            return "no output to the DCS";
        return output->IsOutputValid() ? "follows" : "unbound";
    }
    std::string Instrument() const
    {
        const auto* shape = DrawnDcsShapeTagged<CDataInstrumentShape>("LI201");
        // The instrument is read through its displayed text: a level of 49.96 shown as 50.0 is
        // 0.04 off and still follows.
        return ShowsTheLevel(std::atof(shape->m_strValueText), 0.05) ? "follows" : Text(shape->m_strValueText);
    }
    std::string LevelColumn() const
    {
        // Shares the tag LI201 with the data instrument; the shape type tells the two apart.
        const auto* shape = DrawnDcsShapeTagged<CLevelInstrumentShape>("LI201");
        return ShowsTheLevel(shape->m_dValue, 0.05) ? "follows" : std::to_string(shape->m_dValue);
    }
    std::string DataSource() const
    {
        const auto* source = Block<CSLPlugInPortModule>(*Project(), [this](CSLPlugInPortModule& block) {
            return block.GetItemID() == static_cast<int>(m_levelId);
        });
        if (source == nullptr)
            return "no data source";
        return source->IsOutputValid() && ShowsTheLevel(source->GetOutput()) ? "follows"
                                                                             : std::to_string(source->GetOutput());
    }
    std::string TrendCurve() const
    {
        // The newest point is compared. The curve must also have points right after reopening,
        // before any tick, or the row fails.
        const CGraphProps* curve = CurveOf(*Project(), m_levelId);
        if (curve == nullptr || curve->Points().GetPoints().empty())
            return "no curve";
        return ShowsTheLevel(curve->Points().GetPoints().back().y) ? "follows" : "another value";
    }
    std::string ScoringTag() const
    {
        // A reopened project's tags start without samples.
        auto* agent = dynamic_cast<CEvalutionSystemAgent*>(Project()->GetScoreAgent());
        // Tags are matched by ID, but their samples are fetched by position in the list, hence the
        // index loop.
        for (std::size_t n = 0; n < agent->GetTags().size(); ++n) {
            if (agent->GetTags()[n].id != m_levelId)
                continue;
            const std::vector<double> newest = agent->GetTagValues(static_cast<int>(n), 1);
            return newest.empty() || ShowsTheLevel(newest.back()) ? "follows" : std::to_string(newest.back());
        }
        return "no tag";
    }
    std::string DisplayLabel() const
    {
        for (CFODrawShape* shape : Project()->GetPMDDataModel()->GetFormObjects()) {
            const auto* label = dynamic_cast<const CPMDTextIndicatorShape*>(shape);
            if (label == nullptr || label->GetPrefix() != kLabelPrefix)
                continue;
            CString expected;
            // "%%" prints the unit SetUp gave, so a level of 50 reads "V201液位: 50.0000 %". The
            // match is exact, to four decimals.
            expected.Format("%s: %0.4f %%", kLabelPrefix, Level()->GetData());
            return label->GetShownText() == expected ? "follows" : Text(label->GetShownText());
        }
        return "no label";
    }
    std::string PlcPoint() const
    {
        const CPlcLinkConfig& config = Project()->GetPlcLink()->GetManager()->GetAgent()->GetConfig();
        // Only analog points sent to the PLC are searched. The ID must lead to the very object
        // Level() returns, not just to an equal value.
        for (const CDataSource& point : config.m_AnalogToPlc)
            if (point.m_nDataID == m_levelId)
                return Project()->GetHoldane()->GetProcessDataItemByID(point.m_nDataID) == Level() ? "follows"
                                                                                                  : "another item";
        return "no point";
    }

protected:
    // 0 until SetUp has found the level. The ID must survive both the rename and the saved file,
    // as every later lookup of the level relies on it.
    DWORD m_levelId = 0;
    // Set after any rename, not just a faceplate's, so RetaggedFaceplate fits only rows that retag
    // the faceplate.
    bool m_renamed = false;
};

TEST_P(ReferenceExerciseRenameTest, EveryUserReachesTheNewNameOrShowsAtOnceThatItIsLeft)
{
    const NameUser& row = GetParam();
    RunTicks(2);
    ASSERT_EQ((this->*row.shows)(), "follows") << "bound before the rename";

    MakeTheRename(row.rename);
    m_renamed = true;
    // No tick has run since the rename, so the rename itself must have updated the user.
    EXPECT_EQ((this->*row.shows)(), row.expected) << "at once";
    EXPECT_EQ(ToldLeft(), row.toldLeft);
    RunTicks(2);
    EXPECT_EQ((this->*row.shows)(), row.expected) << "running";
    if (row.screenshot != nullptr && ScreenshotPath(row.screenshot)) {
        // The flag is already true here, so a row that names a screenshot must have retagged the
        // faceplate to LIC301.
        const CPIDControllerShape* faceplate = DcsShapeTagged<CPIDControllerShape>(m_renamed ? "LIC301" : "LIC201");
        ASSERT_NE(faceplate, nullptr);
        // The page is brought up before the tick, so that the tick's values are drawn on it.
        CHaldrin::GetDCSDocumentManager()->ShowPage(faceplate->m_nPageKey);
        RunTicks(1);
        EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), row.screenshot));
    }

    const CString saved = PathOf("renamed.vrex");
    ASSERT_TRUE(m_app.SaveProjectAs(saved));
    ASSERT_TRUE(m_app.CloseProject());
    // Shapes and blocks from before the close are gone; the check methods look theirs up again
    // through the new project.
    ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
    // Read before any tick, so the state must come from opening the file.
    EXPECT_EQ((this->*row.shows)(), row.expected) << "reopened";
    RunTicks(2);
    EXPECT_EQ((this->*row.shows)(), row.expected) << "reopened and running";
}

using Test = ReferenceExerciseRenameTest;
// The last argument turns each row's name into the test's name, so names must be unique and use
// only letters, digits and underscores. Rows that leave out the last field get no screenshot.
INSTANTIATE_TEST_SUITE_P(
    NameUsers, ReferenceExerciseRenameTest,
    testing::Values(
        NameUser{"RetaggedFaceplate", Rename::Faceplate, &Test::RetaggedFaceplate, "unbound",
                 {kControllerLeft, kOutputLeft}, "renamed-faceplate.png"},
        NameUser{"OutputToTheRetaggedFaceplate", Rename::Faceplate, &Test::OutputToDcs, "unbound",
                 {kControllerLeft, kOutputLeft}},
        NameUser{"FaceplateOfTheRetaggedController", Rename::Controller, &Test::FaceplateLIC201, "unbound",
                 {kFaceplateLeft}},
        NameUser{"FaceplateOfTheDeletedController", Rename::ControllerDeleted, &Test::FaceplateLIC201, "unbound", {}},
        NameUser{"FaceplateAndControllerRetaggedAlike", Rename::FaceplateAndController, &Test::RetaggedFaceplate,
                 "follows", {kControllerLeft, kOutputLeft}},
        NameUser{"FaceplateOfTheRenamedTank", Rename::Device, &Test::FaceplateLIC201, "follows", {}},
        NameUser{"InstrumentOfTheRenamedTank", Rename::Device, &Test::Instrument, "follows", {}},
        NameUser{"LevelColumnOfTheRenamedTank", Rename::Device, &Test::LevelColumn, "follows", {}},
        NameUser{"DataSourceOfTheRenamedTank", Rename::Device, &Test::DataSource, "follows", {}},
        NameUser{"TrendCurveOfTheRenamedTank", Rename::Device, &Test::TrendCurve, "follows", {}},
        NameUser{"ScoringTagOfTheRenamedTank", Rename::Device, &Test::ScoringTag, "follows", {}},
        NameUser{"DisplayLabelOfTheRenamedTank", Rename::Device, &Test::DisplayLabel, "follows", {}},
        NameUser{"PlcPointOfTheRenamedTank", Rename::Device, &Test::PlcPoint, "follows", {}}),
    [](const testing::TestParamInfo<NameUser>& info) { return std::string(info.param.name); });

} // namespace

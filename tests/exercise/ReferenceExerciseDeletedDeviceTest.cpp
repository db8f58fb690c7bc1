// The reference exercise's first tank V201 deleted from the process diagram
// while every module uses its level: the DCS instrument LI201 and its level
// column, LIC201's data source, a display label, LI201's trend curve and
// the scoring tag. At once they show what they show once the project is
// saved and reopened without the tank (the data source its error state);
// undo brings them all back, redo takes them again.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/exercise/ReferenceExerciseUsers.h"
#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/Screenshot.h"

#include "controllogic/SLPlugInPortModule.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuProperty.h"
#include "scoring/Draskel.h"
#include "workbench/CommandIds.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDBaseShape.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/PMDView.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

#include <QMdiArea>
#include <QTest>

#include <ostream>

namespace {

// What the users of V201's level show.
struct UsersShow {
    // The value text as drawn, so "0.0" is compared as a string.
    CString instrument;
    double column;
    bool sourceValid;
    // Read from the DCS record of LIC201, not from the control logic block.
    double controllerPV;
    CString label;
    // -1 if the level has no scoring tag, which keeps that apart from a score of 0.
    double scored;
    // Whether the trend curve took a point in the last tick.
    bool curveGrew;

    // Compares every member, the doubles exactly, so a member added later joins the comparison of
    // the deleted, redone and reopened states.
    friend bool operator==(const UsersShow&, const UsersShow&) = default;
    // GoogleTest prints the two sides of a failed EXPECT_EQ through this, so the user that differs
    // can be read off.
    friend std::ostream& operator<<(std::ostream& out, const UsersShow& shown)
    {
        return out << "LI201 " << shown.instrument.GetString() << ", column " << shown.column << ", data source "
                   << (shown.sourceValid ? "valid" : "in error") << ", LIC201 PV " << shown.controllerPV
                   << ", label \"" << shown.label.GetString() << "\", scored " << shown.scored << ", curve "
                   << (shown.curveGrew ? "grew" : "stood");
    }
};

// Finds the level's users by its property ID or by their tags, not through the tank, so the same
// reading works while V201 is there, deleted, restored or absent from a reopened file.
class ReferenceExerciseDeletedDeviceTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
        // Taken while the tank still exists; nothing could supply it after the deletion.
        m_levelId = Level()->GetID();
        CRect box(40, 20, 240, 40);
        // The new label becomes the diagram's last shape, and AfterATick looks for it at that
        // place.
        auto* label = dynamic_cast<CPMDTextIndicatorShape*>(
            Project()->GetPMDDataModel()->AddShapeByType(CPMDTextIndicatorShape::kShapeType, box));
        ASSERT_NE(label, nullptr);
        label->SetPrefix("V201液位");
        label->SetUnit("%");
        label->SetDataItemID(static_cast<int>(m_levelId));
        m_label = label;
    }
    // RunTicks leaves the run going, so it is stopped here, also when an assertion ended the test
    // early.
    void TearDown() override { Frame()->OnCommand(ID_STOP); }

    // Searches by the device's caption and the property's name 液位 (level), and returns the first
    // match.
    CSimuProperty* Level() const
    {
        for (CSimuConnDevice* device : Project()->GetEngine()->GetSimuDeviceList()) {
            if (device->GetCaption() != "V201")
                continue;
            for (CSimuProperty* property : device->GetPropertySet())
                if (property->GetName() == "液位")
                    return property;
        }
        ADD_FAILURE() << "no V201";
        return nullptr;
    }
    // Searches afresh on each call, so null tells the test that the tank is gone and a result that
    // undo brought it back. Shapes with no engine object are passed over.
    CFODrawShape* TankShape() const
    {
        for (CFODrawShape* shape : Project()->GetPMDDataModel()->GetFormObjects()) {
            const auto* bound = dynamic_cast<const CPMDBaseShape*>(shape);
            CBaseSimuObject* object = bound ? bound->GetSimuObject() : nullptr;
            if (object != nullptr && object->GetCaption() == "V201")
                return shape;
        }
        return nullptr;
    }
    CPMDView* DiagramView() const
    {
        return dynamic_cast<CPMDView*>(Project()->GetModeler()->GetActiveDoc()->GetFirstView());
    }
    // The modeller's hands on the process diagram: stopped, in design mode.
    void OnTheDiagram(int key, Qt::KeyboardModifiers keys = {})
    {
        // AfterATick leaves the project running, so the run must be ended before design mode is
        // entered and the key is sent.
        Frame()->OnCommand(ID_STOP);
        Frame()->OnCommand(ID_ENTER_DESIGN_MODE);
        Project()->GetModeler()->DoConfig();
        // The key goes to the canvas as a user's would, so Delete, Ctrl+Z and Ctrl+Y pass through
        // the view's own key handling.
        QTest::keyClick(DiagramView()->GetCanvasViewport(), Qt::Key(key), keys);
    }
    // Calls the timer handlers itself, so the number of ticks is exact and does not hang on the
    // clock. The run is not stopped afterwards.
    void RunTicks(int count)
    {
        ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
        for (int tick = 0; tick < count; ++tick) {
            Frame()->OnTimer(kRunTimerId);
            // Comes after the frame's tick, so scoring follows the run's step in each round.
            CDraskel::TimerProc();
        }
        // Delivers what the ticks left in the event queue before anything is read.
        QApplication::processEvents();
    }

    // Looks the curve up by ID, so it is expected to stay, with its points, after the tank is
    // deleted. A missing curve fails the test but lets it go on with 0.
    std::size_t CurvePoints() const
    {
        const CGraphProps* curve = exercise_users::CurveOf(*Project(), m_levelId);
        EXPECT_NE(curve, nullptr) << "no curve of the level";
        return curve ? curve->Points().GetPoints().size() : 0;
    }
    double Scored() const
    {
        const std::optional<double> scored = exercise_users::Scored(*Project(), m_levelId);
        EXPECT_TRUE(scored) << "no scoring tag of the level";
        return scored.value_or(-1.0);
    }
    // What the users show after a tick of a run.
    UsersShow AfterATick()
    {
        // Counted before the tick and again as the last member below: 4 points then 5 means the
        // curve grew, 4 and 4 that it stood.
        const std::size_t points = CurvePoints();
        RunTicks(1);
        // The block is expected to keep its item ID while the item is gone; otherwise it could not
        // be found in its error state.
        auto* source = exercise_users::Block<CSLPlugInPortModule>(
            *Project(), [this](CSLPlugInPortModule& block) { return block.GetItemID() == static_cast<int>(m_levelId); });
        // Found by position, since a reopened project has new shape objects. If the last shape is
        // no label, the text reads "no label".
        auto* label = dynamic_cast<CPMDTextIndicatorShape*>(Project()->GetPMDDataModel()->GetShapeAt(
            Project()->GetPMDDataModel()->GetShapeCount() - 1));
        return {exercise_users::DrawnDcsShapeTagged<CDataInstrumentShape>("LI201")->m_strValueText,
                exercise_users::DrawnDcsShapeTagged<CLevelInstrumentShape>("LI201")->m_dValue,
                source->IsOutputValid(),
                GetModuleParameterCenter()->GetPIDModuleParameterFromDCS("LIC201")->PV,
                label ? label->GetShownText() : CString("no label"),
                Scored(),
                CurvePoints() > points};
    }

    // Set once in SetUp and never changed, it serves across deletion, undo, redo and reopening.
    DWORD m_levelId = 0;
    CPMDTextIndicatorShape* m_label = nullptr;
};

TEST_F(ReferenceExerciseDeletedDeviceTest, ItsUsersShowAtOnceWhatTheyShowReopenedAndUndoBringsThemBack)
{
    // Three ticks, and a fourth inside AfterATick, give the level, its curve and its score
    // something to show before the tank goes.
    RunTicks(3);
    const UsersShow bound = AfterATick();
    EXPECT_NE(bound.instrument, "0.0");
    EXPECT_TRUE(bound.sourceValid);
    EXPECT_TRUE(bound.curveGrew);
    EXPECT_GT(bound.scored, 0.0);
    EXPECT_GT(bound.column, 0.0);

    // Delete acts on the selection, which must last through the switch to design mode that
    // OnTheDiagram makes first.
    DiagramView()->SelectShape(TankShape());
    OnTheDiagram(Qt::Key_Delete);
    ASSERT_EQ(TankShape(), nullptr);
    const UsersShow deleted = AfterATick();
    EXPECT_EQ(deleted.instrument, "0.0");
    EXPECT_EQ(deleted.column, 0.0);
    EXPECT_FALSE(deleted.sourceValid);
    // Prefix, colon and unit stay while the value between them is empty, hence the two spaces.
    EXPECT_EQ(deleted.label, "V201液位:  %");
    EXPECT_EQ(deleted.scored, 0.0);
    EXPECT_FALSE(deleted.curveGrew);
    EXPECT_EQ(deleted.controllerPV, 0.0);
    // Done only when a picture is wanted, because it rearranges the windows and runs one more
    // tick.
    if (ScreenshotPath("deleted-tank-users.png")) {
        // The control logic beside the tank's DCS page, as the modeller
        // looks at them.
        Project()->GetControlLogic()->ShowWindow(1);
        CHaldrin::GetDCSDocumentManager()->ShowPage(0);
        Frame()->GetMdiArea()->tileSubWindows();
        RunTicks(1);
        EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "deleted-tank-users.png"));
    }

    OnTheDiagram(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(TankShape(), nullptr);
    const UsersShow undone = AfterATick();
    EXPECT_NE(undone.instrument, "0.0");
    EXPECT_TRUE(undone.sourceValid);
    EXPECT_TRUE(undone.curveGrew);
    EXPECT_GT(undone.scored, 0.0);
    // The restored level depends on the run, so the label is only required to differ from its
    // empty form.
    EXPECT_NE(undone.label, deleted.label);

    OnTheDiagram(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(TankShape(), nullptr);
    const UsersShow redone = AfterATick();
    // One comparison covers every user: redo must lead to exactly the state the first deletion
    // gave.
    EXPECT_EQ(redone, deleted);

    Frame()->OnCommand(ID_STOP);
    const CString saved = PathOf("without-V201.vrex");
    ASSERT_TRUE(m_app.SaveProjectAs(saved));
    ASSERT_TRUE(m_app.CloseProject());
    // The project was closed first, so everything read next comes from the saved file and not from
    // objects still in memory.
    ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
    // Ties the two halves together: what the users showed right after the deletion must equal what
    // they show from a file without the tank.
    EXPECT_EQ(AfterATick(), deleted);
}

} // namespace

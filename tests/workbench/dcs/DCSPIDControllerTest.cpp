// A PID controller on a DCS page: tagged through its dialog by a modified
// double-click, found by the control logic's lookup whatever the letter
// case, and filed again with its settings when the saved project is opened.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/PIDControllerShape.h"
#include "workbench/VelmoraDoc.h"

// Configures a PID shape through its dialog, then looks it up by tag before and after the project
// is saved, closed and reopened. Both times the lookup must return the parameters held by the
// shape on the page.
TEST_F(DCSWorkbenchTest, APIDTaggedOnItsPageIsFoundAndFiledAgainAfterReopening)
{
    AddPage(1, 1);
    CRect box(100, 100, 180, 180);
    auto* shape = dynamic_cast<CPIDControllerShape*>(Page(0)->GetModel()->AddShapeByType(6001, box));
    ASSERT_NE(shape, nullptr);
    QWidget* canvas = View(0)->GetCanvasViewport();
    // The box runs from 100 to 180 both ways, so 140 is its middle, converted to device
    // coordinates for the mouse.
    const QPoint centre = ToQPoint(View(0)->FOLPtoDP(CPoint(140, 140)));

    // Armed before the double-click, because the modal dialog runs inside that call.
    WhenNextModalOpens<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& dialog) {
        dialog.TagEdit().setText("FIC101");
        // Fills the list first, so that index 0 has an entry to select.
        dialog.FillUnitList();
        dialog.UnitCombo().setCurrentIndex(0);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::ControlModifier, centre);
    ASSERT_EQ(shape->GetParameters().Tag, "FIC101");
    EXPECT_EQ(shape->GetDisplayUnit(), "kg/h");
    EXPECT_EQ(GetModuleParameterCenter()->GetPIDModuleParameterFromDCS("fic101"), &shape->GetParameters());

    shape->GetParameters().SP = 2.5;
    // Differs from the display unit kg/h, so mixing up the two on saving or loading would show
    // below.
    shape->GetParameters().PVUnit = "kg/s";
    shape->GetParameters().Gain = 0.8;
    ASSERT_EQ(Project()->Save(), 1);
    const CString path = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());
    // With no parameter center left after closing, the later lookup can only find what reopening
    // filed.
    EXPECT_EQ(GetModuleParameterCenter(), nullptr);

    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    const PIDModuleParameters* found = GetModuleParameterCenter()->GetPIDModuleParameterFromDCS("Fic101");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->SP, 2.5);
    EXPECT_EQ(found->PVUnit, "kg/s");
    EXPECT_EQ(found->Gain, 0.8);
    auto* loaded = dynamic_cast<CPIDControllerShape*>(Page(0)->GetModel()->GetShapeAt(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(&loaded->GetParameters(), found);
    EXPECT_EQ(loaded->GetDisplayUnit(), "kg/h");
}

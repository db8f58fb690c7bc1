/*
 * Covers the switch indicator, the switch control and the valve operation shape, from painting
 * through their dialogs to the value in the data center. Painting makes a shape read its bound
 * item, so tests change the item, paint, and then look at the lamp pixel or the shape's value.
 * Writing goes the other way, from dialog to data center, which refuses items that another writer
 * controls. Dialog handlers are queued before the double-click or press that opens the dialog,
 * because that call returns only after the dialog has closed.
 */
#include "dcs/UINameManager.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/OperationDlg.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SwitchDlg.h"
#include "dcs/ui/SwitchShapes.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "tests/dcs/ui/DCSInstrumentFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr DWORD kPump = 11;     // written by the simulated DCS
constexpr DWORD kFan = 12;      // written by the control logic
constexpr DWORD kValve = 13;    // written by the simulated DCS
constexpr DWORD kDamper = 14;   // written by the control logic

// Holds two items the dialogs may write and two marked CONTROL_INTERNAL, whose values must survive
// a write from a dialog. The starting values 37.8 and 20.0 are not zero, so an unwanted reset
// would be noticed.
class SwitchAndValveTest : public DCSInstrumentTest {
protected:
    SwitchAndValveTest()
    {
        m_center.Add(kPump, "P101-运行", 0.0);
        m_center.Add(kFan, "F101-运行", 0.0, "", CONTROL_INTERNAL);
        m_center.Add(kValve, "FV101-开度", 37.8, "%");
        m_center.Add(kDamper, "FV102-开度", 20.0, "%", CONTROL_INTERNAL);
        // With section 1 and document 2 active, the switch faceplate finds the name filed under 12
        // and heads itself SIS_泵房/P101. This 12 is a name key and has nothing to do with kFan.
        CHaldrinState::SetActiveSectionNumber(1);
        CHaldrinState::SetActiveDocNumber(2);
        m_stores.GetUINameManager()->SetUIName("泵房", 12);
    }
    // Makes the shape through the model, as a click at (100, 100) would, and then binds it
    // directly without the configuration dialog. The type number must be one for which the factory
    // makes a Shape, since the cast result is used at once.
    template <typename Shape>
    std::unique_ptr<Shape> Make(UINT type, const char* tag, DWORD item)
    {
        CSimuDCSDataModel model;
        CRect click(100, 100, 100, 100);
        std::unique_ptr<CFODrawShape> made = model.DoCreateShapeByType(type, click, "", nullptr);
        std::unique_ptr<Shape> shape(dynamic_cast<Shape*>(made.release()));
        shape->m_strTag = tag;
        shape->m_dwDataItemID = item;
        return shape;
    }
    // Reads the data center and not the shape, so a test sees whether a write really arrived. The
    // ID must be a listed item.
    double ValueOf(DWORD id) { return m_center.GetProcessDataItemByID(id)->GetData(); }
    QColor Lamp(CFODrawShape& shape)
    {
        // Painting comes first because it is what makes the shape fetch its value; the colour is
        // then taken from the middle of the lamp.
        return CentreOf(Paint(shape, QSize(200, 200)), CDCSLampPanelShape::LampRect(shape.GetSnapRect()));
    }
};

const QColor kLitGreen(0, 255, 0);
const QColor kGrey(128, 128, 128);

// The choice dialog a press on the command list opens: picks "On" (0) or
// "Off" (1) and executes.
void AnswerCommand(int choice)
{
    // The choice is captured by value because the handler runs after this function has returned.
    WhenNextModalOpens<CSetModeValueDlg>([choice](CSetModeValueDlg& entry) {
        EXPECT_EQ(entry.windowTitle(), "Command");
        QAbstractButton& option = choice == 0 ? entry.FirstOption() : entry.SecondOption();
        // Near the left edge, where the option's indicator is; the rest of a wide option may not
        // react.
        QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(6, option.height() / 2));
        QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
    });
}

} // namespace

TEST(SwitchState, OnExactlyWhenTheValueTruncatesToOne)
{
    // The fraction is dropped before comparing with 1: 1.7 becomes 1 and is on, 0.99 becomes 0 and
    // is off. Other whole values, such as 2 and -1, are off as well, so on does not mean "not
    // zero".
    const std::pair<double, bool> cases[] = {{1.0, true}, {1.7, true}, {0.99, false}, {2.0, false}, {-1.0, false},
                                             {0.0, false}};
    for (const auto& [value, on] : cases)
        EXPECT_EQ(IsSwitchedOn(value), on) << value;
}

TEST_F(SwitchAndValveTest, LampsFollowTheItemAndGoOffWithoutOne)
{
    const auto indicator = Make<CSwitchInstrumentShape>(kDCSSwitchInstrumentType, "P101", kPump);
    const auto control = Make<CSwitchShape>(kDCSSwitchType, "P101", kPump);
    // The indicator is 30 by 30 by default, so a click at 100 gives 85 to 115.
    EXPECT_EQ(indicator->GetSnapRect(), CRect(85, 85, 115, 115));
    EXPECT_TRUE(indicator->HasImage());
    EXPECT_EQ(Lamp(*indicator), kGrey);
    EXPECT_EQ(Lamp(*control), kGrey);
    m_center.GetProcessDataItemByID(kPump)->SetData(1.7);
    EXPECT_EQ(Lamp(*indicator), kLitGreen);
    EXPECT_EQ(Lamp(*control), kLitGreen);
    // The lamp works from the truncated value, but the shape keeps the value as read.
    EXPECT_EQ(control->m_dValue, 1.7);

    // An item that is not there (its device deleted), or no data center:
    // nothing of the last state stays.
    indicator->m_dwDataItemID = 99;
    control->m_dwDataItemID = 99;
    EXPECT_EQ(Lamp(*indicator), kGrey);
    EXPECT_EQ(Lamp(*control), kGrey);
    EXPECT_EQ(indicator->m_nLampState, 0);
    // The item still holds 1.7, so binding it again lights the lamp with no new write.
    indicator->m_dwDataItemID = kPump;
    EXPECT_EQ(Lamp(*indicator), kLitGreen);
    // Only the published pointer goes; m_center still holds the lit value, so grey shows that the
    // shape no longer reaches it.
    CHaldrinState::SetHoldane(nullptr);
    EXPECT_EQ(Lamp(*indicator), kGrey);
}

TEST_F(SwitchAndValveTest, ATagWiderThanTheIndicatorIsCutInItsMiddleAndWholeInTheTip)
{
    const auto indicator = Make<CSwitchInstrumentShape>(kDCSSwitchInstrumentType, "01运行-开关", kPump);
    const CRect box = indicator->GetSnapRect();
    const QImage drawn = Paint(*indicator, QSize(200, 200));
    int outside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The right edge is exclusive, so column box.right already lies outside. Only columns
            // beside the box are counted; drawing above or below it is not judged here.
            if ((x < box.left || x >= box.right) && drawn.pixelColor(x, y) != QColor(Qt::white))
                ++outside;
        }
    }
    EXPECT_EQ(outside, 0) << "nothing of the tag beside the shape";
    // Cutting affects the drawing alone: the tip still gives the full tag.
    EXPECT_EQ(indicator->GetToolTipText(), "01运行-开关");
}

TEST_F(SwitchAndValveTest, SwitchFaceplateWritesAsTheSimulatedDCSAndShowsWhatTheItemTook)
{
    const auto pump = Make<CSwitchShape>(kDCSSwitchType, "P101", kPump);
    WhenNextModalOpens<CSwitchDlg>([&](CSwitchDlg& faceplate) {
        EXPECT_EQ(faceplate.windowTitle(), "开关");
        EXPECT_EQ(faceplate.Heading().text(), "SIS_泵房/P101");
        EXPECT_EQ(faceplate.OutputField().text(), "Off");
        EXPECT_EQ(faceplate.CommandList().currentText(), "Off");
        EXPECT_TRUE(faceplate.BumplessCheck().isChecked());

        QComboBox& command = faceplate.CommandList();
        // One notch of the wheel. A plain combo box would step to another entry, which here would
        // change a command without the choice dialog.
        QWheelEvent wheel(QPointF(5, 5), command.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent straight to the widget, so the result does not depend on where the real pointer is.
        QApplication::sendEvent(&command, &wheel);
        EXPECT_EQ(command.currentText(), "Off");

        // Queued first: the press on the list opens the choice dialog in place of the usual popup
        // and waits for it.
        AnswerCommand(0);
        QTest::mouseClick(&command, Qt::LeftButton);
        // On is written as 1.0 and Off, further down, as 0.0. The output field is checked along
        // with the item each time, because it has to follow what the item holds.
        EXPECT_EQ(ValueOf(kPump), 1.0);
        EXPECT_EQ(faceplate.OutputField().text(), "On");
        AnswerCommand(1);
        QTest::mouseClick(&command, Qt::LeftButton);
        EXPECT_EQ(ValueOf(kPump), 0.0);
        EXPECT_EQ(faceplate.OutputField().text(), "Off");
        faceplate.reject();
    });
    // Without the control key the double-click opens the faceplate, and the handler above runs
    // inside this call.
    pump->OnLButtonDblClk(MK_LBUTTON, CPoint(10, 10));

    // An item another writer controls keeps its value, and the faceplate
    // says so.
    const auto fan = Make<CSwitchShape>(kDCSSwitchType, "F101", kFan);
    WhenNextModalOpens<CSwitchDlg>([&](CSwitchDlg& faceplate) {
        AnswerCommand(0);
        QTest::mouseClick(&faceplate.CommandList(), Qt::LeftButton);
        // The data center turns the write down, so the item, the shape and the output field all
        // stay at off although "On" was chosen.
        EXPECT_EQ(ValueOf(kFan), 0.0);
        EXPECT_EQ(fan->m_dValue, 0.0);
        EXPECT_EQ(faceplate.OutputField().text(), "Off");
        faceplate.reject();
    });
    fan->OnLButtonDblClk(MK_LBUTTON, CPoint(10, 10));
    EXPECT_EQ(ValueOf(kPump), 0.0) << "another item keeps its value";
}

TEST_F(SwitchAndValveTest, OtherDoubleClicksConfigureTheBindingAndTheIndicatorHasNoFaceplate)
{
    // No tag and item 0, so the binding found afterwards must come from the dialog.
    const auto indicator = Make<CSwitchInstrumentShape>(kDCSSwitchInstrumentType, "", 0);
    const auto control = Make<CSwitchShape>(kDCSSwitchType, "", 0);
    const auto valve = Make<COperationShape>(kDCSOperationType, "", 0);
    // The item that the Browse button will answer with.
    m_center.m_pick = kPump;
    // The list type is spelled out because the three pointers have different classes and no common
    // type could be deduced.
    for (CBaseComponent* binding : std::initializer_list<CBaseComponent*>{indicator.get(), control.get(), valve.get()}) {
        WhenNextModalOpens<CDataSourceConfgDlg>([](CDataSourceConfgDlg& dialog) {
            QTest::mouseClick(&dialog.BrowseButton(), Qt::LeftButton);
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        // The control key leads to the binding dialog for all three shapes. The cast goes sideways
        // from the component base to the drawing base of the same object.
        dynamic_cast<CFODrawShape*>(binding)->OnLButtonDblClk(MK_LBUTTON | MK_CONTROL, CPoint(30, 40));
        EXPECT_EQ(binding->m_dwDataItemID, kPump);
        // The tag is the part of the item's name before the hyphen: P101-运行 gives P101.
        EXPECT_EQ(binding->m_strTag, "P101");
    }
    // A plain double-click on the indicator opens nothing (no modal dialog
    // would be there to close).
    indicator->OnLButtonDblClk(MK_LBUTTON, CPoint(30, 40));
}

TEST_F(SwitchAndValveTest, CopiesKeepTheirBindingAndTheValveCopyStartsWithoutTag)
{
    const auto indicator = Make<CSwitchInstrumentShape>(kDCSSwitchInstrumentType, "P101", kPump);
    indicator->m_strCaption = "P101-运行";
    // Set by hand, without painting, so the copy must take the state from the source shape and not
    // from the item.
    indicator->m_nLampState = 1;
    const auto control = Make<CSwitchShape>(kDCSSwitchType, "P101", kPump);
    control->m_dValue = 1.0;
    const auto valve = Make<COperationShape>(kDCSOperationType, "FV101", kValve);
    valve->m_strCaption = "FV101-开度";

    const std::unique_ptr<CFODrawShape> copies[] = {indicator->Copy(), control->Copy(), valve->Copy()};
    const auto* indicatorCopy = dynamic_cast<CSwitchInstrumentShape*>(copies[0].get());
    const auto* controlCopy = dynamic_cast<CSwitchShape*>(copies[1].get());
    const auto* valveCopy = dynamic_cast<COperationShape*>(copies[2].get());
    // The pointers are read without further checks from here on.
    ASSERT_TRUE(indicatorCopy && controlCopy && valveCopy);
    EXPECT_EQ(indicatorCopy->m_nLampState, 1);
    EXPECT_EQ(indicatorCopy->m_strCaption, "P101-运行");
    EXPECT_EQ(indicatorCopy->m_dwDataItemID, kPump);
    EXPECT_EQ(controlCopy->m_strTag, "P101");
    EXPECT_EQ(controlCopy->m_dwDataItemID, kPump);
    EXPECT_EQ(controlCopy->m_dValue, 1.0);
    // The valve differs from the two switch shapes: its copy drops the tag but keeps the caption
    // and the item, so it still operates the same valve.
    EXPECT_EQ(valveCopy->m_strTag, "");
    EXPECT_EQ(valveCopy->m_strCaption, "FV101-开度");
    EXPECT_EQ(valveCopy->m_dwDataItemID, kValve);
    // The object caption is a separate text from m_strCaption, which holds the item's name.
    EXPECT_EQ(valveCopy->GetObjectCaption(), "操作");

    WhenNextModalOpens<COperationDlg>([](COperationDlg& dialog) {
        // The group title comes from the tag, which the copy does not have.
        EXPECT_EQ(dialog.TagGroup().title(), "");
        RetypeText(dialog.OpeningEdit(), "60");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    copies[2]->OnLButtonDblClk(MK_LBUTTON, CPoint(0, 0));
    EXPECT_EQ(ValueOf(kValve), 60.0) << "the copy operates the same item";
}

TEST_F(SwitchAndValveTest, ValveWritesOnlyAChangedWholeOpeningWithinZeroToHundred)
{
    // Answers the message boxes and records their texts, so refused entries can be counted.
    ScriptedPrompts prompts;
    const auto valve = Make<COperationShape>(kDCSOperationType, "FV101", kValve);
    EXPECT_EQ(valve->GetSnapRect(), CRect(80, 90, 120, 110));
    WhenNextModalOpens<COperationDlg>([](COperationDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "阀门");
        EXPECT_EQ(dialog.TagGroup().title(), "FV101");
        // The edit takes whole numbers, so 37.8 is shown as 37.
        EXPECT_EQ(dialog.OpeningEdit().text(), "37");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    valve->OnLButtonDblClk(MK_LBUTTON, CPoint(0, 0));
    // Pressing OK with the 37 untouched must not write 37, or merely looking at the valve would
    // lose the 0.8.
    EXPECT_EQ(ValueOf(kValve), 37.8) << "an unchanged opening writes nothing";

    WhenNextModalOpens<COperationDlg>([&](COperationDlg& dialog) {
        // One above the range, one below it, one that is no number, one with a fraction and one
        // empty.
        for (const char* refused : {"101", "-1", "abc", "12.5", ""}) {
            RetypeText(dialog.OpeningEdit(), refused);
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
            // A refused entry leaves the dialog open for another try and the item as it was.
            EXPECT_TRUE(dialog.isVisible()) << refused;
            EXPECT_EQ(ValueOf(kValve), 37.8) << refused;
        }
        // One message for each refused entry.
        EXPECT_EQ(prompts.Messages().size(), 5u);
        // The up-down control and the arrow keys stop at the ends.
        RetypeText(dialog.OpeningEdit(), "99");
        QTest::mouseClick(&dialog.Spin().UpButton(), Qt::LeftButton);
        // The first click goes from 99 to 100; this one has to stay there.
        QTest::mouseClick(&dialog.Spin().UpButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.OpeningEdit().text(), "100");
        RetypeText(dialog.OpeningEdit(), "1");
        QTest::keyClick(&dialog.OpeningEdit(), Qt::Key_Down);
        // Likewise at the bottom: 1 goes to 0 and a further step down stays at 0.
        QTest::keyClick(&dialog.OpeningEdit(), Qt::Key_Down);
        EXPECT_EQ(dialog.OpeningEdit().text(), "0");
        // Back up to 1, which OK then writes as the item's new value.
        QTest::keyClick(&dialog.OpeningEdit(), Qt::Key_Up);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    valve->OnLButtonDblClk(MK_LBUTTON, CPoint(0, 0));
    EXPECT_EQ(ValueOf(kValve), 1.0);

    // Escape after a change asks, and 否 writes nothing; an item another
    // writer controls keeps its value.
    prompts.Answer(IDNO);
    // The prompt is answered with No in advance, because Escape raises it while this handler is
    // still running.
    WhenNextModalOpens<COperationDlg>([](COperationDlg& dialog) {
        RetypeText(dialog.OpeningEdit(), "80");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    valve->OnLButtonDblClk(MK_LBUTTON, CPoint(0, 0));
    // Still the 1 from the round before, not the 80 typed.
    EXPECT_EQ(ValueOf(kValve), 1.0);
    EXPECT_EQ(prompts.MessageTexts().back(), CString("是否保留所做的修改？"));
    // 80 is within the range, so the dialog accepts it; it is the data center that keeps the item
    // at 20.
    const auto damper = Make<COperationShape>(kDCSOperationType, "FV102", kDamper);
    WhenNextModalOpens<COperationDlg>([](COperationDlg& dialog) {
        RetypeText(dialog.OpeningEdit(), "80");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    damper->OnLButtonDblClk(MK_LBUTTON, CPoint(0, 0));
    EXPECT_EQ(ValueOf(kDamper), 20.0);
    // The shape must not keep the refused 80 either.
    EXPECT_EQ(damper->m_dValue, 20.0);
}

TEST_F(SwitchAndValveTest, RecordsReadBackAndEveryCutFails)
{
    const auto indicator = Make<CSwitchInstrumentShape>(kDCSSwitchInstrumentType, "P101", kPump);
    const auto control = Make<CSwitchShape>(kDCSSwitchType, "P102", kFan);
    const auto valve = Make<COperationShape>(kDCSOperationType, "FV101", kValve);
    // A value and a caption that a new shape would not have, so a field lost in the record shows
    // up below.
    control->m_dValue = 1.0;
    valve->m_strCaption = "FV101-开度";
    const std::vector<CFODrawShape*> shapes{indicator.get(), control.get(), valve.get()};
    for (CFODrawShape* shape : shapes) {
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
        // Makes an empty shape of the same class through its runtime class, so this one loop
        // serves all three kinds.
        const auto make = [shape] {
            std::unique_ptr<CFODrawShape> fresh(dynamic_cast<CFODrawShape*>(shape->GetRuntimeClass()->CreateObject()));
            return fresh;
        };
        const std::unique_ptr<CFODrawShape> loaded = make();
        LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
        // The tag, caption, item and value live in the component base, reached by a sideways cast
        // from the drawing base.
        const auto* binding = dynamic_cast<CBaseComponent*>(loaded.get());
        const auto* source = dynamic_cast<CBaseComponent*>(shape);
        EXPECT_EQ(binding->m_strTag, source->m_strTag);
        EXPECT_EQ(binding->m_strCaption, source->m_strCaption);
        EXPECT_EQ(binding->m_dwDataItemID, source->m_dwDataItemID);
        EXPECT_EQ(binding->m_dValue, source->m_dValue);
        EXPECT_EQ(loaded->GetType(), shape->GetType());
        // Takes the maker instead of one shape, so a failed read need not leave its traces in the
        // next try.
        ExpectEveryCutFails(bytes, make);
    }
}

/*
 * Checks the alarm switch from its drawing to its dialog. The shape paints a lamp from the
 * class-wide alarm flag, and a double click on it opens a dialog with an Off/On list. A click on
 * that list opens a second dialog, whose answer is written to the flag at once. Since both dialogs
 * are modal, each test step that answers one is set up before the action that opens it.
 */
#include "dcs/ui/AlarmSwitchDlg.h"
#include "dcs/ui/AlarmSwitchShape.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// The model exists only during this call, so the returned shape has to work without it.
std::unique_ptr<CFODrawShape> MakeSwitch(CRect box)
{
    CSimuDCSDataModel model;
    return model.DoCreateShapeByType(kDCSAlarmSwitchType, box, CString(), nullptr);
}

QColor LampCentreColour(CFODrawShape& shape)
{
    QImage image(200, 100, QImage::Format_RGB32);
    // On white, a lamp that was not painted can be mistaken for neither green nor grey.
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    shape.OnDraw(&dc);
    // The painter must be finished before the image is read.
    painter.end();
    const CRect lamp = CAlarmSwitchShape::LampRect(shape.GetSnapRect());
    return image.pixelColor((lamp.left + lamp.right) / 2, (lamp.top + lamp.bottom) / 2);
}

void TurnWheel(QWidget& widget)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    // One wheel notch downwards, sent straight to the widget and handled before sendEvent returns.
    QWheelEvent wheel(at, widget.mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// The mode entry dialog opened by a click on the switch list: chooses an
// option (0 or 1) and executes, or cancels (-1).
void AnswerModeEntry(int option)
{
    // This only registers the answer. It has to be called before the click, because the click does
    // not return until the entry dialog has closed.
    WhenNextModalOpens<CSetModeValueDlg>([option](CSetModeValueDlg& entry) {
        EXPECT_EQ(entry.windowTitle(), "AlarmEnable");
        EXPECT_EQ(entry.FirstOption().text(), "Off");
        EXPECT_EQ(entry.SecondOption().text(), "On");
        if (option < 0) {
            entry.reject();
            return;
        }
        QAbstractButton& choice = option == 0 ? entry.FirstOption() : entry.SecondOption();
        QTest::mouseClick(&choice, Qt::LeftButton, {}, QPoint(6, choice.height() / 2));
        QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
    });
}

} // namespace

TEST(AlarmSwitchShape, LampSitsInTheLeftEleventhsOfTheLowerHalf)
{
    struct Case {
        CRect position;
        CRect lamp;
    };
    // The rows fit a lamp centred one and a half elevenths from the left and three quarters down,
    // with a radius of that distance or a quarter of the height, whichever is smaller. For 110 by
    // 40 the centre is 15,30 and the radius min(15, 10) = 10; for 22 by 100 the radius is min(3,
    // 25) = 3.
    const Case cases[] = {
        {CRect(0, 0, 110, 40), CRect(5, 20, 25, 40)},
        // Narrow: the width decides the lamp.
        {CRect(0, 0, 22, 100), CRect(0, 72, 6, 78)},
        // Drawn bottom-up: the same as top-down.
        {CRect(10, 60, 120, 20), CRect(15, 40, 35, 60)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAlarmSwitchShape::LampRect(c.position), c.lamp) << c.position.left << "," << c.position.top;
}

TEST(AlarmSwitchShape, LampIsGreenWhileAlarmsAreOnAndGreyWhenOff)
{
    ScopedHaldrinState state;
    const std::unique_ptr<CFODrawShape> shape = MakeSwitch(CRect(10, 10, 130, 70));
    ASSERT_NE(dynamic_cast<CAlarmSwitchShape*>(shape.get()), nullptr);
    EXPECT_EQ(shape->GetType(), kDCSAlarmSwitchType);
    CHaldrinState::SetAlarmEnable(1);
    EXPECT_EQ(LampCentreColour(*shape), QColor(0, 255, 0));
    // The same shape is drawn again with nothing set on it, so the colour must be taken from the
    // flag at each drawing.
    CHaldrinState::SetAlarmEnable(0);
    EXPECT_EQ(LampCentreColour(*shape), QColor(128, 128, 128));
    // A copy is an alarm switch too.
    EXPECT_NE(dynamic_cast<CAlarmSwitchShape*>(shape->Copy().get()), nullptr);
}

TEST(AlarmSwitchDlg, AClickOnTheListSwitchesAlarmsTheWheelAndCancelDoNot)
{
    ScopedHaldrinState state;
    CHaldrinState::SetAlarmEnable(1);
    const std::unique_ptr<CFODrawShape> shape = MakeSwitch(CRect(0, 0, 40, 20));
    WhenNextModalOpens<CAlarmSwitchDlg>([](CAlarmSwitchDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "AlarmEnable");
        QComboBox& list = dialog.SwitchList();
        EXPECT_EQ(list.currentText(), "On");

        TurnWheel(list);
        EXPECT_EQ(list.currentIndex(), 1);
        EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 1);

        AnswerModeEntry(-1);
        QTest::mouseClick(&list, Qt::LeftButton);
        // Cancelling must leave the list and the flag in step, both still at On, which is index 1.
        EXPECT_EQ(list.currentIndex(), 1);
        EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 1);

        AnswerModeEntry(0);
        QTest::mouseClick(&list, Qt::LeftButton);
        EXPECT_EQ(list.currentText(), "Off");
        EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 0) << "switched at once, before the dialog closes";
        // Return closes the dialog and lets the double click below come back.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    shape->OnLButtonDblClk(0, CPoint(0, 0));
    EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 0);
}

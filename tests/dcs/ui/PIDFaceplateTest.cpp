/*
 * Drives the PID faceplate dialogs with simulated mouse clicks and checks the values that reach
 * the shape's parameter record and those the fields then show. A modal dialog holds up the click
 * that opens it, so the handler that will answer it is queued first. A handler that clicks an
 * entry queues the next one inside itself. The fixture's record is in Pa and shown in KPa, so a
 * typed pressure differs from the stored one by a factor of 1000.
 */
#include "dcs/HaldrinStores.h"
#include "dcs/ui/DCSComboBox.h"
#include "dcs/ui/PIDControllerDetailDlg.h"
#include "dcs/ui/PIDControllerDlg.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/PIDFaceplatePanel.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The value entry the next click opens: its title, then the value entered.
void AnswerValue(const char* title, const char* value)
{
    // The handler runs after this function has returned, so it holds its own copies of both
    // pointers.
    WhenNextModalOpens<CSetDoubleValueDlg>([title, value](CSetDoubleValueDlg& entry) {
        EXPECT_EQ(entry.windowTitle(), QString::fromUtf8(title));
        entry.ValueEdit().setText(QString::fromUtf8(value));
        QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
    });
}

void AnswerChoice(const char* title, int option)
{
    WhenNextModalOpens<CSetModeValueDlg>([title, option](CSetModeValueDlg& entry) {
        EXPECT_EQ(entry.windowTitle(), QString::fromUtf8(title));
        QAbstractButton& choice = option == 0 ? entry.FirstOption() : entry.SecondOption();
        // A radio button answers clicks on its indicator and text, not over its full width, so the
        // click lands near the left edge.
        QTest::mouseClick(&choice, Qt::LeftButton, {}, QPoint(6, choice.height() / 2));
        QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
    });
}

void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(5, widget.height() / 2)); }

// The picture is thrown away; what counts is that OnDraw also refreshes an open faceplate.
void Repaint(CFODrawShape& shape)
{
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    shape.OnDraw(&dc);
}

// The state and the stores are declared before the shape, so they exist before it is made and are
// destroyed after it.
class PIDFaceplateTest : public testing::Test {
protected:
    PIDFaceplateTest()
    {
        CSimuDCSDataModel model;
        CRect box(0, 0, 80, 80);
        std::unique_ptr<CFODrawShape> made = model.DoCreateShapeByType(kDCSPIDControllerType, box, CString(), nullptr);
        shape.reset(dynamic_cast<CPIDControllerShape*>(made.release()));
        PIDModuleParameters& p = shape->GetParameters();
        p.Tag = "PIC1";
        p.PVUnit = "Pa";
        // Stored in Pa: the PV of 101300 shows as 101.30 in KPa and the SP of 100000 as 100.
        p.PVHigh = 200000;
        p.SP = 100000;
        p.PV = 101300;
        p.Mode = 0;
        shape->SetDisplayUnit("KPa");
    }

    PIDModuleParameters& Record() const { return shape->GetParameters(); }

    ScopedHaldrinState state;
    CHaldrinStores stores;
    std::unique_ptr<CPIDControllerShape> shape;
};

} // namespace

TEST_F(PIDFaceplateTest, ThePlainDoubleClickOpensTheFaceplateWhoseEntriesReachTheRecord)
{
    WhenNextModalOpens<CPIDControllerDlg>([this](CPIDControllerDlg& faceplate) {
        EXPECT_EQ(Record().SettingsChanged, 1) << "opening hands the settings to the block";
        EXPECT_EQ(faceplate.windowTitle(), "PIC1 PID Control");
        EXPECT_EQ(faceplate.Heading().text(), "PIC1/PIC1");
        CPIDFaceplatePanel& panel = faceplate.Panel();
        EXPECT_EQ(panel.ValueEdit().text(), "101.30");
        EXPECT_EQ(panel.SetPointEdit().text(), "100");
        EXPECT_EQ(panel.ModeBox().currentIndex(), 0);
        // The fixture does not set SPLinked; the detail test sets it before it uses the source
        // box.
        EXPECT_FALSE(panel.SourceBox().isEnabled());

        // A step of the block: the shape's repaint refreshes the faceplate.
        Record().SettingsChanged = 0;
        Record().PV = 99000;
        Repaint(*shape);
        EXPECT_EQ(panel.ValueEdit().text(), "99.00");

        AnswerValue("SP", "150");
        Click(panel.SetPointEdit());
        EXPECT_DOUBLE_EQ(Record().SP, 150000.0);
        // The flag was cleared after opening, so this 1 comes from the SP entry: 150 KPa typed,
        // 150000 Pa stored.
        EXPECT_EQ(Record().SettingsChanged, 1);
        EXPECT_EQ(panel.SetPointEdit().text(), "150");

        // MAN only in manual.
        Click(panel.ManualEdit());
        // Mode is still 0, so the click must open no entry and the faceplate stays the active
        // modal widget.
        EXPECT_EQ(QApplication::activeModalWidget(), &faceplate);
        AnswerChoice("Mode", 1);
        Click(panel.ModeBox());
        EXPECT_EQ(Record().Mode, 1);
        EXPECT_EQ(panel.ModeBox().currentIndex(), 1);
        AnswerValue("MAN", "37.8");
        Click(panel.ManualEdit());
        EXPECT_EQ(Record().OP, 37.8);
        EXPECT_EQ(panel.ManualEdit().text(), "37.80");
        faceplate.reject();
    });
    // Returns only once the handler has rejected the faceplate, so the shape must have let go of
    // it by now.
    shape->OnLButtonDblClk(1, CPoint(20, 20));
    EXPECT_EQ(shape->GetFaceplate(), nullptr);
    EXPECT_EQ(Record().SettingsChanged, 1) << "an entry just before closing is left to the block";
}

TEST_F(PIDFaceplateTest, TheDetailFaceplateEntersSettingsLimitsAndAlarms)
{
    Record().SPLinked = true;
    WhenNextModalOpens<CPIDControllerDlg>([this](CPIDControllerDlg& faceplate) {
        WhenNextModalOpens<CPIDControllerDetailDlg>([this, &faceplate](CPIDControllerDetailDlg& detail) {
            EXPECT_TRUE(detail.BumplessCheck().isChecked());
            EXPECT_TRUE(detail.RampOffCheck().isChecked());
            EXPECT_EQ(detail.AlarmAreaValueEdit().text(), "101.30");
            // The record splits a signed gain: -2.5 is stored as Gain 2.5 with ActionSign 1, and
            // the field joins the two again.
            AnswerValue("Kc", "-2.5");
            Click(detail.EntryField(PIDEntry::Gain));
            EXPECT_EQ(Record().Gain, 2.5);
            EXPECT_EQ(Record().ActionSign, 1);
            EXPECT_EQ(detail.EntryField(PIDEntry::Gain).text(), "-2.500");
            // A negative integral time ends up as zero.
            AnswerValue("Ti", "-1");
            Click(detail.EntryField(PIDEntry::IntegralTime));
            EXPECT_EQ(Record().TI, 0.0);
            // This limit lives on the shape, not in the record, and an entry of 120 is held to
            // 100.
            AnswerValue("PV高报警界限", "120");
            Click(detail.EntryField(PIDEntry::HighAlarm));
            EXPECT_EQ(shape->m_dHighLimit, 100.0);
            // 80 KPa becomes 80000 Pa, which is below the SP of 100000, so the SP is pulled down
            // to 80000 with it.
            AnswerValue("PV上限", "80");
            Click(detail.EntryField(PIDEntry::SetPointHigh));
            EXPECT_DOUBLE_EQ(Record().PVHigh, 80000.0);
            EXPECT_EQ(faceplate.Panel().SetPointEdit().text(), "80") << "the compact faceplate shows it too";

            // Cascade through the source box; the mode box cannot leave it.
            AnswerChoice("SetPoint", 1);
            Click(detail.Panel().SourceBox());
            EXPECT_EQ(Record().Mode, 2);
            Click(detail.Panel().ModeBox());
            // No answer is queued for this click: in mode 2 the mode box must open nothing.
            EXPECT_EQ(QApplication::activeModalWidget(), &detail);
            EXPECT_EQ(Record().Mode, 2);
            detail.reject();
        });
        // The detail dialog runs inside this click and is gone when the click returns.
        QTest::mouseClick(&faceplate.MoreButton(), Qt::LeftButton);
        EXPECT_EQ(faceplate.GetDetailDlg(), nullptr);
        // Closing the detail reads the SP from the record again: the one the
        // lower limit clamped.
        EXPECT_EQ(faceplate.Panel().SetPointEdit().text(), "80");
        EXPECT_DOUBLE_EQ(Record().SP, 80000.0);
        faceplate.reject();
    });
    shape->OnLButtonDblClk(1, CPoint(20, 20));
}

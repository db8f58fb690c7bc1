/*
 * Follows a PID controller's faceplate and its parameter record through loading, copying,
 * renaming, stepping and drawing. The record lives in the shape, and the parameter centre files
 * the address of that same record under its tag, so the tests compare addresses and check that the
 * entry leaves with the shape. Loading or renaming files a record; merely creating a shape does
 * not. Drawing alone shows the current values, but alarms are judged in TakeStep, on the value
 * shown before that step, so a new value can raise one only at the second step.
 */
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/HaldrinState.h"
#include "dcs/HaldrinStores.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/DCSShapeFont.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QImage>

#include <algorithm>
#include <functional>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Returns null if the model makes no shape or one of another kind. The cast is tried while made
// still owns the object, so in that case it is freed; ownership is handed over only after the cast
// has succeeded.
std::unique_ptr<CPIDControllerShape> MakePID(CRect box = CRect(0, 0, 80, 80))
{
    CSimuDCSDataModel model;
    std::unique_ptr<CFODrawShape> made = model.DoCreateShapeByType(kDCSPIDControllerType, box, CString(), nullptr);
    auto* pid = dynamic_cast<CPIDControllerShape*>(made.get());
    if (pid == nullptr)
        return nullptr;
    made.release();
    return std::unique_ptr<CPIDControllerShape>(pid);
}

std::vector<BYTE> Stored(CPIDControllerShape& shape)
{
    return StoreBytes([&shape](CArchive& ar) { shape.Serialize(ar); });
}

// Draws without a step, so alarms are not judged and lamps do not blink on between two calls. The
// image covers 0 to 99 both ways on white, so a face must lie in that area to be seen whole.
QImage Drawn(CFODrawShape& shape)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    shape.OnDraw(&dc);
    return image;
}

// One step of the shape's page, then the shape drawn.
QImage SteppedAndDrawn(CPIDControllerShape& shape)
{
    shape.TakeStep();
    return Drawn(shape);
}

// Sends the event straight to the widget, so no window needs the real focus. A line edit reports
// its editing as finished on losing focus, which setText alone does not cause.
void LoseFocus(QWidget& widget)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&widget, &out);
}

// The state is declared first, so it is set up before the stores and torn down after them.
// Center() asks for the centre at each call instead of keeping a pointer.
class PIDControllerShapeTest : public testing::Test {
protected:
    ScopedHaldrinState state;
    CHaldrinStores stores;
    CControllerModuleParameterCenter& Center() const { return *GetModuleParameterCenter(); }
};

} // namespace

TEST_F(PIDControllerShapeTest, ARecordSavedWithItsShapeIsFiledAgainOnLoadingAndLeavesWithTheShape)
{
    const auto shape = MakePID();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->HasImage());
    PIDModuleParameters& p = shape->GetParameters();
    // The values follow the member order: SP, PV, OP, the PV and OP limits, mode, tag, unit, gain,
    // TI, TD, sign, link and the pending mark. The ten doubles all differ, so two fields swapped
    // in the stored record would show.
    p = {12.5, 11, 40, 30, 5, 90, 10, 2, "FIC101", "kg/s", 1.5, 20, 0.5, -1, true, 1};
    shape->SetDisplayUnit("kg/h");
    shape->m_dHighLimit = 80;
    const std::vector<BYTE> bytes = Stored(*shape);
    EXPECT_EQ(Center().GetCount(), 0) << "a shape is filed only once loaded or renamed";

    auto loaded = MakePID();
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    const PIDModuleParameters& q = loaded->GetParameters();
    // Filed as "FIC101" and found as "fic101": the lookup ignores case. Comparing addresses shows
    // that it returns the shape's own record and not a copy.
    EXPECT_EQ(Center().GetPIDModuleParameterFromDCS("fic101"), &q);
    EXPECT_EQ(q.Tag, "FIC101");
    EXPECT_EQ(std::vector<double>({q.SP, q.PV, q.OP, q.PVHigh, q.PVLow, q.OPHigh, q.OPLow, q.Gain, q.TI, q.TD}),
              std::vector<double>({12.5, 11, 40, 30, 5, 90, 10, 1.5, 20, 0.5}));
    EXPECT_EQ(q.PVUnit, "kg/s");
    EXPECT_EQ(q.Mode, 2);
    EXPECT_EQ(q.ActionSign, -1);
    EXPECT_TRUE(q.SPLinked);
    EXPECT_EQ(q.SettingsChanged, 1) << "the block takes a pending entry over after loading";
    EXPECT_EQ(loaded->GetDisplayUnit(), "kg/h");
    EXPECT_EQ(loaded->m_dHighLimit, 80.0);

    // The centre holds an address inside the shape, so the entry must go when the shape is
    // destroyed or the lookup would return a dangling pointer.
    loaded.reset();
    EXPECT_EQ(Center().GetPIDModuleParameterFromDCS("FIC101"), nullptr);
}

TEST_F(PIDControllerShapeTest, AnOlderRecordShowsThePVUnitAndADamagedOneFilesNothing)
{
    const auto shape = MakePID();
    shape->GetParameters().Tag = "PIC7";
    shape->GetParameters().PVUnit = "Pa";
    shape->SetDisplayUnit("KPa");
    std::vector<BYTE> bytes = Stored(*shape);

    // Version 0: no display unit at the end ("KPa" is 4 bytes stored).
    // After the version: tag, 7 doubles, unit, 2 ints, 3 doubles, a byte
    // and an int.
    const std::size_t versionAt = bytes.size() - 4 - (5 + 56 + 3 + 8 + 24 + 1 + 4) - 4;
    // A short string is stored as a length byte and its text, so "PIC7" takes 5 bytes and "Pa" 3.
    // The fields after the version add up to 101; with 4 for "KPa" and 4 for the version itself,
    // the version starts 109 bytes before the end. Its low byte comes first, so changing this one
    // byte turns 1 into 0. The check stops the test if the layout has moved, before a wrong byte
    // is altered.
    ASSERT_EQ(bytes[versionAt], 1);
    std::vector<BYTE> older(bytes.begin(), bytes.end() - 4);
    older[versionAt] = 0;
    auto loaded = MakePID();
    LoadBytes(older, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(loaded->GetDisplayUnit(), "Pa");
    // Its record is filed under "PIC7" and would make the count 1, so it has to go before the loop
    // expects 0.
    loaded.reset();

    // The loop stops one byte short of the full size, since the whole record loads. The count is
    // taken while the damaged shape still exists, so an empty centre means that a partly read
    // record is not left filed.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        auto damaged = MakePID();
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadBytes(part, [&](CArchive& ar) { damaged->Serialize(ar); }), CArchiveException) << cut;
        EXPECT_EQ(Center().GetCount(), 0) << cut;
    }
}

TEST_F(PIDControllerShapeTest, ACopyOwnsARecordWithTheSettingsButNoTagAndNoLiveValues)
{
    const auto shape = MakePID();
    shape->GetParameters().Tag = "FIC101";
    shape->GetParameters().Gain = 3;
    shape->GetParameters().PVHigh = 200;
    shape->GetParameters().PVUnit = "kg/h";
    // The live values are set away from what the copy must start with: SP, PV and OP are not 0 and
    // the mode is not 1.
    shape->GetParameters().SP = 24.9;
    shape->GetParameters().PV = 25.04;
    shape->GetParameters().OP = 100;
    shape->GetParameters().Mode = 0;
    shape->SetDisplayUnit("kg/h");
    shape->m_dHighLimit = 70;
    // MakePID does not file the record, so it is done by hand. The lookup at the end shows that
    // copying left this entry in place.
    Center().AddModuleParameter(&shape->GetParameters());
    const std::unique_ptr<CFODrawShape> copied = shape->Copy();
    auto* copy = dynamic_cast<CPIDControllerShape*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(&copy->GetParameters(), &shape->GetParameters());
    EXPECT_EQ(copy->GetParameters().Gain, 3.0);
    EXPECT_EQ(copy->GetParameters().PVHigh, 200.0);
    EXPECT_EQ(copy->GetParameters().PVUnit, "kg/h");
    EXPECT_TRUE(copy->GetParameters().Tag.IsEmpty());
    // Not the source's frozen values: what an unbound faceplate shows.
    EXPECT_EQ(copy->GetParameters().SP, 0.0);
    EXPECT_EQ(copy->GetParameters().PV, 0.0);
    EXPECT_EQ(copy->GetParameters().OP, 0.0);
    EXPECT_EQ(copy->GetParameters().Mode, 1);
    EXPECT_EQ(copy->GetDisplayUnit(), "kg/h");
    EXPECT_EQ(copy->m_dHighLimit, 70.0);
    EXPECT_EQ(copy->GetFaceplate(), nullptr);
    EXPECT_EQ(Center().GetPIDModuleParameterFromDCS("FIC101"), &shape->GetParameters());
}

TEST(PIDControllerShape, FaceNumbersShowAPointWhenWhole)
{
    EXPECT_EQ(CPIDControllerShape::FaceNumberText(50), "50.");
    // Whether a number is whole is decided before rounding: 49.996 rounds to 50.00 and keeps its
    // decimals, while 50 itself gets just the point.
    EXPECT_EQ(CPIDControllerShape::FaceNumberText(49.996), "50.00");
    EXPECT_EQ(CPIDControllerShape::FaceNumberText(-3.25), "-3.25");
}

TEST_F(PIDControllerShapeTest, TheModeBoxIsGreenInAutoAndCascadeAndAlarmsFollowTheRecordsTag)
{
    const auto shape = MakePID(CRect(0, 0, 84, 84));
    // The boxes take the lowest 3/14 of the face, 18 of its 84 rows, and so start at y = 66. This
    // point is just inside the upper left corner of the first one.
    const QPoint modeBox(1, 67);
    for (const auto& [mode, green] : {std::pair{0, true}, {1, false}, {2, true}}) {
        shape->GetParameters().Mode = mode;
        EXPECT_EQ(Drawn(*shape).pixelColor(modeBox) == QColor(0, 255, 0), green) << mode;
    }

    // Alarms are evaluated at each step on the PV shown before, under the
    // record's tag; the alarm box blinks dark and red.
    shape->GetParameters().Tag = "TIC5";
    shape->GetParameters().PV = 150;
    ScopedHaldrinState::RunWithAlarms();
    const QPoint alarmBox(37, 67);
    // The first step only brings 150 into view, so its image is ignored. The second judges it and
    // shows the dark phase, the third the red one; an extra step in between would swap the
    // colours.
    SteppedAndDrawn(*shape);
    EXPECT_EQ(SteppedAndDrawn(*shape).pixelColor(alarmBox), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(shape->m_strTag, "TIC5");
    EXPECT_EQ(shape->m_nAlarmState, 1);
    EXPECT_EQ(SteppedAndDrawn(*shape).pixelColor(alarmBox), QColor(255, 0, 0));
    CHaldrinState::SetAlarmEnable(0);
    EXPECT_NE(SteppedAndDrawn(*shape).pixelColor(alarmBox), QColor(255, 0, 0)) << "no boxes while alarms are off";
}

TEST_F(PIDControllerShapeTest, ItsFirstStepFilesNoAlarmForAValueNotYetShown)
{
    const auto shape = MakePID();
    shape->GetParameters().Tag = "LIC201";
    shape->GetParameters().PV = 50;
    // Low limits are the telling ones here: a starting value of 0, judged in place of the 50,
    // would lie below both 10 and 20.
    shape->m_dLowLowLimit = 10;
    shape->m_dLowLimit = 20;
    ScopedHaldrinState::RunWithAlarms();
    SteppedAndDrawn(*shape);
    EXPECT_EQ(shape->m_nAlarmState, 0);
    EXPECT_EQ(shape->m_nWarningState, 0);
    EXPECT_EQ(CHaldrinState::GetAlarmRecordManager()->FindAlarmRecord(shape->m_nPageKey, "LIC201", kDCSAlarmKind), nullptr);

    shape->GetParameters().PV = 5;
    // The first step still judges the 50 shown before; only the second judges the 5.
    SteppedAndDrawn(*shape);
    SteppedAndDrawn(*shape);
    EXPECT_EQ(shape->m_nAlarmState, 1) << "a value shown below the low-low limit still alarms";
}

TEST_F(PIDControllerShapeTest, TheModeLetterIsCondensedIntoItsGreenBox)
{
    // A face 60 wide from x = 10 and 80 high: the green box spans x 10..20;
    // the letter's font, 20 high, is 60 / 15 wide on average, so "A" lies
    // inside the box (at its natural width it would reach out of the face).
    const auto shape = MakePID(CRect(10, 0, 70, 80));
    shape->GetParameters().Mode = 0;
    const QImage face = Drawn(*shape);
    // These start values cannot come from ink: if no black pixel is found, inkRight stays -1 and
    // the test stops instead of passing on an empty box.
    int inkLeft = 100;
    int inkRight = -1;
    // In integers the boxes start at y = 80 - 17 = 63. The scan runs to x = 22, slightly past the
    // box's edge at 20, so a letter reaching out on the right is still caught. Only pure black
    // counts, not the blended pixels at the letter's edges.
    for (int y = 80 - 3 * 80 / 14; y < 80; ++y) {
        for (int x = 0; x < 10 + 60 / 20 + 60 / 6; ++x) {
            if (face.pixelColor(x, y) == QColor(0, 0, 0)) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_GE(inkRight, 0) << "the letter is drawn";
    EXPECT_GE(inkLeft, 10);
    EXPECT_LE(inkRight, 10 + 60 / 100 + 60 / 6);
}

TEST_F(PIDControllerShapeTest, LargeValuesAndLongTagsStayInsideTheFace)
{
    // A face 60 wide from x = 20: nothing is drawn left or right of it.
    const auto shape = MakePID(CRect(20, 0, 80, 80));
    PIDModuleParameters& record = shape->GetParameters();
    record.Tag = "PIC-20155-LONG";
    record.PVUnit = "Pa";
    shape->SetDisplayUnit("Pa");
    // Each number goes into all three values, so no line of the face is tested with short text
    // only. The last one, 5.5, covers the case where little or no condensing is needed.
    for (const double value : {197057.55, -1234567.89, 5.5}) {
        SCOPED_TRACE(value);
        record.PV = value;
        record.SP = value;
        record.OP = value;
        const QImage face = Drawn(*shape);
        int outside = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Only the columns decide: x = 19 and x = 80 are outside, x = 20 and x = 79 are
                // not, whatever the row.
                if ((x < 20 || x >= 80) && face.pixelColor(x, y) != QColor(Qt::white))
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(PIDControllerShapeTest, TheTagDialogOffersUnitsByTheTagsFirstLetterAndRefilesARename)
{
    const auto shape = MakePID();
    PIDModuleParameters& p = shape->GetParameters();
    // These steps run while the double-click below waits in the dialog, so they are registered
    // first. A new shape has no tag yet, which leaves "%" as the only unit offered.
    WhenNextModalOpens<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "位号设置");
        EXPECT_EQ(ComboTexts(dialog.UnitCombo()), QStringList{"%"});
        dialog.TagEdit().setText("pic1");
        LoseFocus(dialog.TagEdit());
        EXPECT_EQ(ComboTexts(dialog.UnitCombo()), QStringList{"%"}) << "compared with case";
        dialog.TagEdit().setText("PIC1");
        LoseFocus(dialog.TagEdit());
        EXPECT_EQ(ComboTexts(dialog.UnitCombo()), (QStringList{"MPa", "KPa", "Pa"}));
        // The index is chosen after the focus loss has refilled the list; 1 is then "KPa".
        dialog.UnitCombo().setCurrentIndex(1);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    shape->OnLButtonDblClk(0, CPoint(10, 10));
    EXPECT_EQ(p.Tag, "PIC1");
    EXPECT_EQ(shape->GetDisplayUnit(), "KPa");
    EXPECT_EQ(Center().GetPIDModuleParameterFromDCS("pic1"), &p);

    // Reopened, the unit shown is selected; another case is a rename.
    p.SettingsChanged = 1;
    WhenNextModalOpens<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& dialog) {
        EXPECT_EQ(dialog.UnitCombo().currentText(), "KPa");
        dialog.TagEdit().setText("Pic1");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    shape->OnLButtonDblClk(2, CPoint(10, 10));
    EXPECT_EQ(p.Tag, "Pic1");
    // The mark was 1 before the dialog, so the 0 shows that a rename drops a pending entry. The
    // count of 1 shows that the old filing did not stay beside the new one, which a lookup that
    // ignores case could not tell.
    EXPECT_EQ(p.SettingsChanged, 0);
    EXPECT_EQ(Center().GetCount(), 1);
    EXPECT_EQ(shape->GetDisplayUnit(), "KPa");
}

TEST_F(PIDControllerShapeTest, UnderAViewsZoomAUnitCondensedToItsRoomIsDrawnWhole)
{
    // A face 118 wide whose "degC" is condensed into the room right of its
    // value, drawn at a page zoom of 98.3 %: the unit's ink is that of the
    // text drawn alone, unclipped, at its place (from centre + 18 to the
    // face's right edge less its frame, 3/160 of its width, and 2).
    const auto shape = MakePID(CRect(0, 0, 118, 160));
    shape->GetParameters().PVUnit = "℃";
    shape->GetParameters().PV = 53.93;
    shape->SetDisplayUnit("degC");
    const double zoom = 0.983;
    // Both pictures get the same zoom and font and so differ only in what draw paints. The font is
    // selected before draw runs, so GetTextExtent measures with the font the lone text is drawn
    // in.
    const auto drawnAt = [zoom](const std::function<void(CDC&, QPainter&)>& draw) {
        QImage image(140, 170, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        CDC dc(&painter);
        dc.SelectFont(DCSShapeFont(160 * 50 / 40, 550));
        draw(dc, painter);
        return image;
    };
    const QImage face = drawnAt([&](CDC& dc, QPainter&) { shape->OnDraw(&dc); });
    int top = 0;
    int height = 0;
    // This call also sets top and height, which the pixel scan below depends on.
    const QImage alone = drawnAt([&](CDC& dc, QPainter& painter) {
        const CSize extent = dc.GetTextExtent("degC");
        top = 96 - (extent.cy + 160 / 5) / 2;
        height = extent.cy;
        painter.translate(59 + 18, 0);
        // The room is 118 - 2 - 2 - 59 - 18 = 37 wide, with the frame's 118 * 3 / 160 cut down to
        // 2. Translating before scaling keeps the offset of 77 unsqueezed, and the cast avoids an
        // integer division that would give 0 for a text wider than the room.
        painter.scale((118 - 2 - 118 * 3 / 160 - 59 - 18) / static_cast<double>(extent.cx), 1.0);
        painter.drawText(QRect(0, top, extent.cx, extent.cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, "degC");
    });
    int ink = 0;
    int missing = 0;
    // top and height are in page units, so they are multiplied by the zoom to get image rows.
    for (int y = static_cast<int>(top * zoom); y < (top + height) * zoom; ++y) {
        for (int x = 70; x < 140; ++x) {
            // Only pixels clearly dark in the lone text are checked, and one is missing only where
            // the face is clearly light. The gap between 100 and 160 allows for slightly different
            // smoothing at the edges.
            if (qGray(alone.pixel(x, y)) >= 100)
                continue;
            ++ink;
            if (qGray(face.pixel(x, y)) > 160)
                ++missing;
        }
    }
    // Without enough ink in the lone text, a count of 0 missing pixels would prove nothing.
    ASSERT_GT(ink, 50) << "the unit is drawn";
    EXPECT_EQ(missing, 0);
}

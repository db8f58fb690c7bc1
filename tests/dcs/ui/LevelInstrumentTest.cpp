/*
 * Checks how a level column is painted, configured and stored, using pixels read from painted
 * images and a dialog driven while it is modal. The fixture adds one item with the value 50 to the
 * test's data centre and Make binds a fresh shape to it by id. A test then changes the item or the
 * shape, paints, and reads back the image or the fields; m_dValue follows the item only once Paint
 * has run. Dialog steps must be registered before the double-click that opens the dialog, because
 * that call returns only after the dialog has closed.
 */
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/ui/LevelInstrumentConfgDlg.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/ui/QtText.h"
#include "tests/dcs/ui/DCSInstrumentFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

constexpr DWORD kLevel = 21;
const QColor kColumn(128, 128, 128);
const QColor kBar(0, 255, 0);

class LevelInstrumentTest : public DCSInstrumentTest {
protected:
    // With the shape's starting range of 0 to 100, a test that changes nothing sees a half-full
    // column.
    LevelInstrumentTest() { m_center.Add(kLevel, "LI101-液位", 50.0, "%"); }
    // The model only builds the shape and is gone on return, so the caller is the shape's sole
    // owner. Creation is given a type and a box but no item, so the id is set afterwards. The
    // default box is 72 high; tests that count rows pass one 100 high, where one row stands for 1
    // %.
    std::unique_ptr<CLevelInstrumentShape> Make(CRect box = CRect(20, 20, 38, 92))
    {
        CSimuDCSDataModel model;
        std::unique_ptr<CFODrawShape> made = model.DoCreateShapeByType(kDCSLevelInstrumentType, box, "", nullptr);
        std::unique_ptr<CLevelInstrumentShape> shape(dynamic_cast<CLevelInstrumentShape*>(made.release()));
        shape->m_dwDataItemID = kLevel;
        return shape;
    }
    void SetLevel(double value) { m_center.GetProcessDataItemByID(kLevel)->SetData(value); }
    // The rows of the column's middle line that are green.
    static int GreenRows(const QImage& image, const CRect& box)
    {
        int rows = 0;
        // The bottom edge is left out, so a box from 20 to 120 gives exactly 100 rows. With left
        // 20 and right 38 the line sampled is x = 29. Only the exact bar colour counts.
        for (int y = box.top; y < box.bottom; ++y)
            rows += image.pixelColor((box.left + box.right) / 2, y) == kBar ? 1 : 0;
        return rows;
    }
};

} // namespace

TEST_F(LevelInstrumentTest, TheBarShowsTheValueWithinTheRange)
{
    const std::unique_ptr<CLevelInstrumentShape> shape = Make(CRect(20, 20, 38, 120));
    EXPECT_EQ(shape->GetObjectCaption(), "液位指示");
    const CRect box = shape->GetSnapRect();
    QImage image = Paint(*shape);
    // Half of the range fills half of the 100 rows. The point (22, 30) lies in the empty upper
    // half and so has the column's grey.
    EXPECT_EQ(GreenRows(image, box), 50);
    EXPECT_EQ(image.pixelColor(22, 30), kColumn);
    // Only the column and the bar: nothing right of it.
    EXPECT_EQ(image.pixelColor(box.right + 8, (box.top + box.bottom) / 2), QColor(Qt::white));

    // Values outside the range are clamped: 250 fills all 100 rows and m_dValue itself is held at
    // 100, while -5 leaves no green row.
    SetLevel(250.0);
    EXPECT_EQ(GreenRows(Paint(*shape), box), 100);
    EXPECT_EQ(shape->m_dValue, 100.0);
    SetLevel(-5.0);
    EXPECT_EQ(GreenRows(Paint(*shape), box), 0);
    // An equal range draws the column without a bar.
    SetLevel(50.0);
    // The value 50 now sits at both ends of a range whose span is 0, so it has no fraction of the
    // column to fill.
    shape->m_dMax = shape->m_dMin = 50.0;
    EXPECT_EQ(GreenRows(Paint(*shape), box), 0);
    // Without its item (its device deleted) the column shows no level.
    shape->m_dMax = 100.0;
    shape->m_dMin = 0.0;
    // The bar has to be back first; otherwise the 0 after the id changes could still come from the
    // equal range.
    EXPECT_EQ(GreenRows(Paint(*shape), box), 50);
    shape->m_dwDataItemID = 99;
    EXPECT_EQ(GreenRows(Paint(*shape), box), 0);
}

TEST_F(LevelInstrumentTest, ScaleDivisionsAndNumbersStandRightOfTheColumn)
{
    // The change comes just above 200: a length of 200 still gets two divisions, 201 gets five.
    EXPECT_EQ(CLevelInstrumentShape::DivisionsFor(201), 5);
    EXPECT_EQ(CLevelInstrumentShape::DivisionsFor(200), 2);
    const std::unique_ptr<CLevelInstrumentShape> shape = Make(CRect(20, 20, 38, 120));
    shape->m_bShowScale = 1;
    const QImage image = Paint(*shape);
    // The line 5 to the right, ticks to 15 at the top, middle and bottom.
    EXPECT_EQ(image.pixelColor(43, 70), QColor(Qt::black));
    // The column's right edge is 38, so the line stands at x = 43 and a tick runs on to 53; x = 50
    // is on a tick but off the line. Two divisions of 100 rows put a tick at y = 70. Five would
    // put one every 20 rows and blacken y = 60 as well.
    EXPECT_EQ(image.pixelColor(50, 70), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(Qt::white));
    EXPECT_GE(shape->GetMaxRect().right, shape->GetSnapRect().right + 60) << "room for the numbers";
}

// A scale number longer than its room (123456789.0 in 60 px) ends in "…"
// where it is cut, never in a digit that reads as the number's last.
TEST_F(LevelInstrumentTest, AScaleNumberLongerThanItsRoomEndsInAnEllipsis)
{
    const std::unique_ptr<CLevelInstrumentShape> shape = Make(CRect(20, 20, 38, 120));
    shape->m_bShowValues = 1;
    shape->m_dMax = 123456789.0;
    const QImage painted = Paint(*shape);
    // The top number's room, right of the ticks.
    const CRect box = shape->GetSnapRect();
    // The text rectangle starts at box.right + 15, where the tick ends. The comparison starts one
    // pixel further right, so the tick does not count as a difference.
    const QRect room(box.right + 16, box.top - 10, 59, 20);
    QImage expected(painted.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    CDC dc(&painter);
    // The font is selected before the metrics are read, because where the text is cut depends on
    // the widths of its glyphs.
    dc.SelectFont(shape->GetDefaultProperty()->GetFont());
    dc.SetTextColor(shape->GetDefaultProperty()->GetFontColor());
    const QString elided = painter.fontMetrics().elidedText(QStringLiteral("123456789.0"), Qt::ElideRight, 60);
    // If the whole number fitted, the comparison below would say nothing about the cut, so the
    // test stops here.
    ASSERT_TRUE(elided.endsWith(QChar(0x2026))) << "the number does not fit its room";
    dc.DrawText(ToCString(elided), CRect(box.right + 15, box.top - 10, box.right + 75, box.top + 10),
                DT_LEFT | DT_TOP | DT_SINGLELINE);
    painter.end();
    EXPECT_TRUE(painted.copy(room) == expected.copy(room)) << "the top number is not drawn as \""
                                                           << elided.toStdString() << "\"";
    if (const std::optional<QString> path = ScreenshotPath("level-scale-ellipsis.png")) {
        EXPECT_TRUE(painted.scaled(painted.size() * 2).save(*path));
    }
}

TEST_F(LevelInstrumentTest, NeverFilesAlarmRecords)
{
    const std::unique_ptr<CLevelInstrumentShape> shape = Make();
    // The level of 50 is above both limits, so a shape that judged alarms would have something to
    // file. The page keys 0 to 59 are all searched, so the result does not depend on which key the
    // shape has.
    shape->m_dHighLimit = 1.0;
    shape->m_dHighHighLimit = 2.0;
    ScopedHaldrinState::RunWithAlarms();
    for (int tick = 0; tick < 3; ++tick)
        Paint(*shape);
    for (int page = 0; page < 60; ++page)
        EXPECT_TRUE(m_stores.GetAlarmRecordManager()->GetPageRecords(page).empty()) << page;
}

TEST_F(LevelInstrumentTest, ConfigurationRefusesAnEmptyRangeAndBindsOnlyByBrowsing)
{
    ScriptedPrompts prompts;
    const std::unique_ptr<CLevelInstrumentShape> shape = Make();
    shape->m_strTag = "LI101-液位";
    m_center.Add(22, "LI102-液位", 3.0, "m");
    // The first dialog never presses Browse, so the pick must have no effect until the second one
    // does.
    m_center.m_pick = 22;
    // Each refusal keeps the dialog open and adds one prompt: 5 to 5 is an empty range and "x" is
    // not a number, which makes two. The range -5 to 5 is then accepted.
    WhenNextModalOpens<CLevelInstrumentConfgDlg>([&](CLevelInstrumentConfgDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "柱状仪表配置");
        EXPECT_EQ(dialog.CaptionEdit().text(), "LI101-液位");
        EXPECT_EQ(dialog.MaximumEdit().text(), "100");
        EXPECT_EQ(dialog.MinimumEdit().text(), "0");
        RetypeText(dialog.CaptionEdit(), "typed");
        RetypeText(dialog.MaximumEdit(), "5");
        RetypeText(dialog.MinimumEdit(), "5");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        RetypeText(dialog.MinimumEdit(), "x");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompts.Messages().size(), 2u);
        RetypeText(dialog.MinimumEdit(), "-5");
        dialog.ScaleCheck().setChecked(true);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    shape->OnLButtonDblClk(MK_LBUTTON | MK_CONTROL, CPoint(0, 0));
    EXPECT_EQ(shape->m_dMax, 5.0);
    EXPECT_EQ(shape->m_dMin, -5.0);
    EXPECT_EQ(shape->m_bShowScale, 1);
    EXPECT_EQ(shape->m_bShowValues, 0);
    EXPECT_EQ(shape->m_strTag, "typed");
    EXPECT_EQ(shape->m_dwDataItemID, kLevel) << "typing keeps the item";

    WhenNextModalOpens<CLevelInstrumentConfgDlg>([](CLevelInstrumentConfgDlg& dialog) {
        QTest::mouseClick(&dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.CaptionEdit().text(), "LI102-液位");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    shape->OnLButtonDblClk(0, CPoint(0, 0));
    EXPECT_EQ(shape->m_dwDataItemID, 22u);
    EXPECT_EQ(shape->m_strTag, "LI102-液位");

    WhenNextModalOpens<CLevelInstrumentConfgDlg>([](CLevelInstrumentConfgDlg& dialog) {
        // An edit followed by a cancel: 1000 must not reach the shape, which keeps 5.
        RetypeText(dialog.MaximumEdit(), "1000");
        dialog.reject();
    });
    shape->OnLButtonDblClk(0, CPoint(0, 0));
    EXPECT_EQ(shape->m_dMax, 5.0);
    // A plain double-click operates nothing.
    shape->OnLButtonDblClk(MK_LBUTTON, CPoint(0, 0));
}

TEST_F(LevelInstrumentTest, RecordAndOwnFileReadBackAndDamageLeavesTheShapeAsItWas)
{
    const std::unique_ptr<CLevelInstrumentShape> shape = Make();
    shape->m_strTag = "LI101-液位";
    // Range and value differ from each other and from the starting 0 and 100, so a field that was
    // skipped or swapped on reading would show.
    shape->m_dMax = 8.0;
    shape->m_dMin = 2.0;
    shape->m_dValue = 4.0;
    shape->m_bShowValues = 1;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    CLevelInstrumentShape loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_strTag, "LI101-液位");
    EXPECT_EQ(loaded.m_dMax, 8.0);
    EXPECT_EQ(loaded.m_dMin, 2.0);
    EXPECT_EQ(loaded.m_dValue, 4.0);
    EXPECT_EQ(loaded.m_dwDataItemID, kLevel);
    EXPECT_EQ(loaded.m_bShowValues, 1);
    EXPECT_EQ(loaded.GetSnapRect(), shape->GetSnapRect());
    ExpectEveryCutFails(bytes, [] { return std::make_unique<CLevelInstrumentShape>(); });

    const QTemporaryDir folder;
    const CString path = QDir(folder.path()).filePath("level.shp").toUtf8().constData();
    ASSERT_TRUE(shape->SaveDocument(path));
    CLevelInstrumentShape opened;
    ASSERT_TRUE(opened.OpenDocument(path));
    EXPECT_EQ(opened.m_dMax, 8.0);
    EXPECT_EQ(opened.m_strTag, "LI101-液位");

    QFile file(path.GetString());
    // Opening for writing empties the file, and closing it puts the half record on disk before it
    // is read.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size() / 2));
    file.close();
    // 9 differs from the stored 8, so a failed load that had already overwritten the field would
    // be noticed.
    opened.m_dMax = 9.0;
    EXPECT_FALSE(opened.OpenDocument(path));
    EXPECT_EQ(opened.m_dMax, 9.0);
    EXPECT_FALSE(opened.OpenDocument(CString(path + ".missing")));
}

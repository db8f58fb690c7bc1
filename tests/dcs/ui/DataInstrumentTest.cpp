/*
 * Exercises the measured-value instrument of a DCS page, from its painted pixels and alarm records
 * to the dialogs a double click opens. A test sets an item's value, paints the shape and reads the
 * value text, the image or the alarm store. Value checks need only a paint, while the lamp checks
 * take a page step first. Modal dialogs block their caller, so the code that answers one is
 * registered before the click that opens it.
 */
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/DataInstrumentConfgDlg.h"
#include "dcs/ui/DataInstrumentDlg.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/ui/QtText.h"
#include "tests/dcs/ui/DCSInstrumentFixture.h"
#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// Ids the item center is filled with. 0 and 99 stay unused, because tests bind an instrument to
// them to get a lookup that finds nothing.
constexpr DWORD kPressure = 7;
constexpr DWORD kFlow = 8;
constexpr DWORD kLevelPercent = 9;

// The box of the pixels of an image area that pass the test; empty when none.
QRect InkBox(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& ink)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first hit
    // needs no special case. Both loops include the last row and column, as QRect's right() and
    // bottom() lie inside the area.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ink(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

class DataInstrumentTest : public DCSInstrumentTest {
protected:
    DataInstrumentTest()
    {
        m_center.Add(kPressure, "PI101-仪表数据", 123456.0, "Pa");
        m_center.Add(kFlow, "FI101-仪表数据", 2.5, "kg/s");
        m_center.Add(kLevelPercent, "LI201-仪表数据", 50.0, "%");
        // Section 1 and document 2 give a new instrument the page key 12, which the first test
        // checks. The name must be stored under that same key for the shape and its alarm records
        // to show it.
        CHaldrinState::SetActiveSectionNumber(1);
        CHaldrinState::SetActiveDocNumber(2);
        m_stores.GetUINameManager()->SetUIName("回流罐", 12);
    }
    std::unique_ptr<CDataInstrumentShape> Make(CRect box = CRect(0, 0, 160, 30))
    {
        CSimuDCSDataModel model;
        std::unique_ptr<CFODrawShape> shape = model.DoCreateShapeByType(kDCSDataInstrumentType, box, "", nullptr);
        return std::unique_ptr<CDataInstrumentShape>(dynamic_cast<CDataInstrumentShape*>(shape.release()));
    }
    // A pressure instrument shown in KPa.
    std::unique_ptr<CDataInstrumentShape> MakePressure()
    {
        // The item delivers Pa and the shape shows KPa, so a painted value passes through the
        // conversion: 123456 Pa becomes 123.456 and is shown as 123.46.
        std::unique_ptr<CDataInstrumentShape> shape = Make();
        shape->m_strTag = "PI101";
        shape->m_dwDataItemID = kPressure;
        shape->m_strItemUnit = "Pa";
        shape->m_strDisplayUnit = "KPa";
        return shape;
    }
    static QColor LampColour(const QImage& image, const CRect& lamp)
    {
        return image.pixelColor(lamp.left + 1, lamp.top + 1);
    }
    CDCSAlarmReacordManager& Store() { return *m_stores.GetAlarmRecordManager(); }
};

// The value entry a press on a limit field opens: checks its bounds, enters
// the text and executes.
void AnswerValueEntry(const char* title, double high, double low, const char* text)
{
    // Registers the answer and returns; the checks run later, when the click opens the entry.
    // Hence the capture by copy: the parameters are gone by then. Only the title and text pointers
    // are copied, not their characters, so callers must pass strings that live on, such as
    // literals.
    WhenNextModalOpens<CSetDoubleValueDlg>([=](CSetDoubleValueDlg& entry) {
        EXPECT_EQ(entry.windowTitle(), title);
        EXPECT_EQ(entry.m_dHighLimit, high) << title;
        EXPECT_EQ(entry.m_dLowLimit, low) << title;
        entry.ValueEdit().setText(text);
        QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
    });
}

} // namespace

TEST_F(DataInstrumentTest, ANewInstrumentShowsZeroUntilBoundThenTheConvertedValue)
{
    const std::unique_ptr<CDataInstrumentShape> shape = Make();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->m_strTag, "位号");
    EXPECT_EQ(shape->m_dwDataItemID, CDataInstrumentShape::kNoItem);
    EXPECT_EQ(shape->m_nPageKey, 12);
    EXPECT_EQ(shape->m_dHighHighLimit, 100);
    EXPECT_EQ(shape->m_dBarLow, -10);
    EXPECT_TRUE(shape->HasImage());
    Stepped(*shape);
    EXPECT_EQ(shape->m_strValueText, "0.0");
    EXPECT_EQ(shape->m_strPageName, "回流罐");

    std::unique_ptr<CDataInstrumentShape> pressure = MakePressure();
    Paint(*pressure);
    EXPECT_EQ(pressure->m_strValueText, "123.46");
    // Once its item is gone (its device deleted), or without a data center,
    // it shows what an unbound one shows.
    pressure->m_dwDataItemID = 99;
    Paint(*pressure);
    EXPECT_EQ(pressure->m_strValueText, "0.0");
    pressure = MakePressure();
    // Painted once while the data center is there, so that the shape holds 123.46 and the 0.0
    // afterwards proves the old text was overwritten.
    Paint(*pressure);
    CHaldrinState::SetHoldane(nullptr);
    Paint(*pressure);
    EXPECT_EQ(pressure->m_strValueText, "0.0");
}

TEST_F(DataInstrumentTest, TheValueAndItsUnitStandWholeInTheLightWindowAsLargeAsItHoldsThem)
{
    // The plate as the reference exercise sizes it: its light window spans
    // x 65..205 and y 16..37, the lamps x 69..140 from y 27 down.
    const CRect box(0, 0, 208, 39);
    // QRect takes a width and a height, hence the subtractions: 140 by 21 pixels. Its right() is
    // then 204 and its bottom() 36, one less than the edges named above.
    const QRect window(65, 16, 205 - 65, 37 - 16);
    const CRect lamps(CDataInstrumentShape::AlarmLampRect(box).left, CDataInstrumentShape::AlarmLampRect(box).top,
                      CDataInstrumentShape::WarningLampRect(box).right, box.bottom);
    const auto green = [](const QColor& c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; };
    const auto black = [](const QColor& c) { return c.lightness() < 60; };
    struct Case {
        DWORD item;
        const char* unit;
        bool besideTheLamps;
    };
    // 50 % is short enough to stand right of the lamps, while 123456 Pa needs the width above
    // them, so the two cases have different bounds to meet.
    for (const Case& c : {Case{kLevelPercent, "%", true}, Case{kPressure, "Pa", false}}) {
        SCOPED_TRACE(c.unit);
        std::unique_ptr<CDataInstrumentShape> shape = Make(box);
        shape->m_dwDataItemID = c.item;
        shape->m_strItemUnit = shape->m_strDisplayUnit = c.unit;
        const QImage image = Paint(*shape);
        // The digits must be measured first: the search for the unit starts one column after the
        // last green pixel and ends at x = 205.
        const QRect value = InkBox(image, QRect(0, 0, 208, 39), green);
        // The unit is the black right of the value, inside the plate's frame.
        const QRect unit = InkBox(image, QRect(value.right() + 1, window.top(), 206 - value.right() - 1, window.height()),
                                  black);
        ASSERT_FALSE(value.isEmpty());
        ASSERT_FALSE(unit.isEmpty());
        EXPECT_GE(value.left(), window.left());
        EXPECT_LT(unit.right(), window.right()) << "the unit stands whole off the frame";
        EXPECT_GE(value.top(), window.top() - 1);
        if (c.besideTheLamps) {
            EXPECT_GE(value.height(), window.height() / 2) << "digits " << value.height() << " high";
            EXPECT_GE(value.left(), lamps.right);
        } else {
            EXPECT_LT(value.bottom(), lamps.top) << "a value over the lamps' columns stands above them";
        }
    }
}

TEST_F(DataInstrumentTest, LampsBlinkWhileUnacknowledgedAndStaySteadyAfterwards)
{
    const std::unique_ptr<CDataInstrumentShape> shape = MakePressure();
    const CRect box = shape->GetSnapRect();
    const CRect alarmLamp = CDataInstrumentShape::AlarmLampRect(box);
    const CRect warningLamp = CDataInstrumentShape::WarningLampRect(box);
    EXPECT_EQ(alarmLamp, CRect(53, 21, 80, 30));
    EXPECT_EQ(warningLamp, CRect(81, 21, 108, 30));

    // Alarms on but stopped: nothing evaluated, the lamps (off) not drawn.
    CHaldrinState::SetAlarmEnable(1);
    Stepped(*shape);
    EXPECT_TRUE(Store().GetPageRecords(12).empty());

    ScopedHaldrinState::RunWithAlarms();
    // 123.46 KPa lies above HH - hysteresis: an alarm and a warning.
    QImage image = Stepped(*shape);
    ASSERT_EQ(Store().GetPageRecords(12).size(), 2u);
    EXPECT_EQ(Store().GetPageRecords(12)[0]->m_strPageName, "回流罐");
    // The first step after the alarm appears shows the lamps in their dark phase, the next one
    // lit. The colours expected here depend on the number of steps taken, so an extra Stepped call
    // would turn them round.
    EXPECT_EQ(LampColour(image, alarmLamp), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(LampColour(image, warningLamp), QColor(0x5A, 0x5A, 0x5A));
    image = Stepped(*shape);
    EXPECT_EQ(LampColour(image, alarmLamp), QColor(255, 0, 0));
    EXPECT_EQ(LampColour(image, warningLamp), QColor(255, 255, 0));

    Store().AcknowledgeAllAlarmRecords(12);
    // Three steps in a row, because a lamp still blinking would be dark in at least one of them.
    for (int tick = 0; tick < 3; ++tick) {
        image = Stepped(*shape);
        EXPECT_EQ(LampColour(image, alarmLamp), QColor(255, 0, 0)) << tick;
    }
    // Stopped: the lamps keep their phase; switched off: none is drawn.
    CHaldrinState::SetRunStatus(0);
    EXPECT_EQ(LampColour(Stepped(*shape), alarmLamp), QColor(255, 0, 0));
    CHaldrinState::SetAlarmEnable(0);
    EXPECT_NE(LampColour(Stepped(*shape), alarmLamp), QColor(255, 0, 0));

    // Back in the normal band the records go.
    CHaldrinState::SetAlarmEnable(1);
    CHaldrinState::SetRunStatus(1);
    // 50000 Pa is 50 KPa and lies in the normal band. The unconverted number would be far above HH
    // = 100, so this also shows that the limits are compared in the display unit.
    m_center.GetProcessDataItemByID(kPressure)->SetData(50000.0);
    image = Stepped(*shape);
    EXPECT_TRUE(Store().GetPageRecords(12).empty());
    EXPECT_EQ(LampColour(image, alarmLamp), LampColour(Paint(*Make()), alarmLamp)) << "no lamp drawn";
}

TEST_F(DataInstrumentTest, RecordReadsBackAndOlderRecordsShowTheItemUnit)
{
    const std::unique_ptr<CDataInstrumentShape> shape = MakePressure();
    shape->m_dHysteresis = 2.5;
    shape->m_nWarningState = 2;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    CDataInstrumentShape loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_dwDataItemID, kPressure);
    EXPECT_EQ(loaded.m_strItemUnit, "Pa");
    EXPECT_EQ(loaded.m_strDisplayUnit, "KPa");
    EXPECT_EQ(loaded.m_strTag, "PI101");
    EXPECT_EQ(loaded.m_dHysteresis, 2.5);
    EXPECT_EQ(loaded.m_nWarningState, 2);
    EXPECT_TRUE(loaded.HasImage());
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);

    // Schema 0 ends after the item unit.
    shape->m_strDisplayUnit = "";
    // The display unit ends the record and, without text, takes one byte. Dropping that byte
    // leaves a record that stops after the item unit.
    std::vector<BYTE> older = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    older.pop_back();
    CDataInstrumentShape fromOlder;
    LoadBytes(older, [&](CArchive& ar) {
        // Serialize is called directly here, so the test sets the schema itself, and before the
        // call, since the reading depends on it. With schema 0 the missing display unit is filled
        // from the item unit.
        ar.SetObjectSchema(0);
        fromOlder.Serialize(ar);
    });
    EXPECT_EQ(fromOlder.m_strDisplayUnit, "Pa");

    // No schema is set here, so even the record that lacks just its last byte must throw instead
    // of being taken for an older one. Each cut gets a new shape.
    ExpectEveryCutFails(bytes, [] { return std::make_unique<CDataInstrumentShape>(); });
}

TEST_F(DataInstrumentTest, ACopyKeepsItsBindingAndStartsWithoutAlarms)
{
    const std::unique_ptr<CDataInstrumentShape> shape = MakePressure();
    shape->m_nAlarmState = 1;
    shape->m_nAlarmLamp = CBaseComponentWithAlarm::kLampLit;
    shape->m_nPageKey = 3;
    const std::unique_ptr<CFODrawShape> copied = shape->Copy();
    auto* copy = dynamic_cast<CDataInstrumentShape*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_strTag, "PI101");
    EXPECT_EQ(copy->m_dwDataItemID, kPressure);
    EXPECT_EQ(copy->m_strItemUnit, "Pa");
    EXPECT_EQ(copy->m_strDisplayUnit, "KPa");
    // Taken from the active page, not from the original's 3: a copy belongs to the page it is made
    // on.
    EXPECT_EQ(copy->m_nPageKey, 12);
    EXPECT_EQ(copy->m_nAlarmState, 0);
    EXPECT_EQ(copy->m_nAlarmLamp, CBaseComponentWithAlarm::kLampOff);
    EXPECT_EQ(copy->m_pFaceplateDlg, nullptr);
}

TEST_F(DataInstrumentTest, FaceplateShowsLiveValuesAndKeepsEnteredLimitsInOrder)
{
    const std::unique_ptr<CDataInstrumentShape> shape = MakePressure();
    Paint(*shape);
    // The body runs inside the double click at the end of the test, while the faceplate's modal
    // loop holds it. Capturing locals by reference works because they outlive that call.
    WhenNextModalOpens<CDataInstrumentDlg>([&](CDataInstrumentDlg& faceplate) {
        EXPECT_EQ(shape->m_pFaceplateDlg, &faceplate);
        EXPECT_EQ(faceplate.windowTitle(), "PI101 Meas.value monitoring block");
        EXPECT_EQ(faceplate.ValueField().text(), "123.46");
        EXPECT_EQ(faceplate.UnitLabel().text(), "KPa");
        EXPECT_EQ(faceplate.LimitField(CDataInstrumentDlg::kHighHigh).text(), "100");

        // The page repaints after a step: the faceplate follows.
        m_center.GetProcessDataItemByID(kPressure)->SetData(99000.0);
        // 99000 Pa is 99.00 KPa. The shape is painted between the change and the check, because
        // the faceplate follows the shape's painting.
        Paint(*shape);
        EXPECT_EQ(faceplate.ValueField().text(), "99.00");

        // One limit to enter: the title and bounds its value entry must show, the text typed, and
        // the field of the shape with the value it must end up with.
        struct Entry {
            CDataInstrumentDlg::Limit limit;
            const char* title;
            double high;
            double low;
            const char* typed;
            double CBaseComponentWithAlarm::*field;
            double stored;
        };
        // The order of the rows matters, as a stored limit becomes a bound of later ones. H is
        // held to HH = 100, so 120 gives 100. LL becomes -8, and then L, now bounded by -8 and
        // 100, turns -20 into -8. Bar LL is held to 110, which is next the lower bound of Bar UL.
        // 1e20 and -1e20 stand for an open side.
        const Entry entries[] = {
            {CDataInstrumentDlg::kHigh, "H alarm", 100, -3, "120", &CBaseComponentWithAlarm::m_dHighLimit, 100},
            {CDataInstrumentDlg::kHysteresis, "Hysteresis", 1e20, 0, "-1", &CBaseComponentWithAlarm::m_dHysteresis, 0},
            {CDataInstrumentDlg::kLowLow, "LL alarm", -3, -1e20, "-8", &CBaseComponentWithAlarm::m_dLowLowLimit, -8},
            {CDataInstrumentDlg::kLow, "L alarm", 100, -8, "-20", &CBaseComponentWithAlarm::m_dLowLimit, -8},
            {CDataInstrumentDlg::kHighHigh, "HH alarm", 1e20, 100, "150", &CBaseComponentWithAlarm::m_dHighHighLimit,
             150},
            {CDataInstrumentDlg::kBarLow, "Bar LL", 110, -1e20, "200", &CBaseComponentWithAlarm::m_dBarLow, 110},
            {CDataInstrumentDlg::kBarHigh, "Bar UL", 1e20, 110, "300", &CBaseComponentWithAlarm::m_dBarHigh, 300},
        };
        for (const Entry& e : entries) {
            AnswerValueEntry(e.title, e.high, e.low, e.typed);
            QTest::mouseClick(&faceplate.LimitField(e.limit), Qt::LeftButton);
            EXPECT_EQ(shape.get()->*e.field, e.stored) << e.title;
        }
        EXPECT_EQ(faceplate.LimitField(CDataInstrumentDlg::kHigh).text(), "100");

        // The wheel changes nothing and opens nothing.
        QLineEdit& hh = faceplate.LimitField(CDataInstrumentDlg::kHighHigh);
        QWheelEvent wheel(QPointF(5, 5), hh.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&hh, &wheel);
        EXPECT_EQ(shape->m_dHighHighLimit, 150);
        faceplate.reject();
    });
    // The point lies below the 30 pixel high shape, so the flags and not the position choose the
    // dialog: the left button by itself opens the faceplate.
    shape->OnLButtonDblClk(MK_LBUTTON, CPoint(100, 100));
    EXPECT_EQ(shape->m_pFaceplateDlg, nullptr);
    // The page repaints after the faceplate went.
    Paint(*shape);
    EXPECT_EQ(shape->m_strValueText, "99.00");
}

TEST_F(DataInstrumentTest, ConfigurationOffersUnitsByTagOrItemAndKeepsTheItemUnlessBrowsed)
{
    const std::unique_ptr<CDataInstrumentShape> shape = MakePressure();
    WhenNextModalOpens<CDataInstrumentConfgDlg>([&](CDataInstrumentConfgDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "数据仪表配置");
        EXPECT_EQ(dialog.TagEdit().text(), "PI101");
        EXPECT_EQ(dialog.CaptionEdit().text(), "PI101-仪表数据") << "the bound item";
        // Only 浏览 changes the item: its name takes no typing.
        RetypeText(dialog.CaptionEdit(), "PI999");
        EXPECT_EQ(dialog.CaptionEdit().text(), "PI101-仪表数据");
        EXPECT_TRUE(dialog.CaptionEdit().isReadOnly());
        // The list follows the first letter of the tag: P gives the pressure units, T the
        // temperature unit, and x, which names no quantity, falls back to %.
        EXPECT_EQ(ComboTexts(dialog.UnitList()), QStringList({"Pa", "KPa", "MPa"}));
        EXPECT_EQ(dialog.UnitList().currentText(), "KPa");
        RetypeText(dialog.TagEdit(), "TI5");
        EXPECT_EQ(ComboTexts(dialog.UnitList()), QStringList({"degC"}));
        RetypeText(dialog.TagEdit(), "xI5");
        EXPECT_EQ(ComboTexts(dialog.UnitList()), QStringList({"%"}));
        RetypeText(dialog.TagEdit(), "PI102");
        EXPECT_EQ(dialog.UnitList().currentText(), "Pa");
        dialog.UnitList().setCurrentIndex(2);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    shape->OnLButtonDblClk(MK_LBUTTON | MK_CONTROL, CPoint(0, 0));
    EXPECT_EQ(shape->m_strTag, "PI102");
    EXPECT_EQ(shape->m_strDisplayUnit, "MPa");
    EXPECT_EQ(shape->m_dwDataItemID, kPressure) << "no browse, same item";
    EXPECT_EQ(shape->m_strItemUnit, "Pa") << "no browse, same item unit";

    m_center.m_pick = kFlow;
    WhenNextModalOpens<CDataInstrumentConfgDlg>([&](CDataInstrumentConfgDlg& dialog) {
        QTest::mouseClick(&dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.CaptionEdit().text(), "FI101-仪表数据");
        // The tag is the item's caption up to the hyphen, FI101 from FI101-仪表数据, and the units now
        // come from the item's kg/s.
        EXPECT_EQ(dialog.TagEdit().text(), "FI101");
        EXPECT_EQ(ComboTexts(dialog.UnitList()), QStringList({"kg/s", "kg/h"}));
        // After a browse the tag no longer decides the units.
        RetypeText(dialog.TagEdit(), "P9");
        EXPECT_EQ(ComboTexts(dialog.UnitList()), QStringList({"kg/s", "kg/h"}));
        dialog.UnitList().setCurrentIndex(1);
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    shape->OnLButtonDblClk(0, CPoint(0, 0));
    EXPECT_EQ(shape->m_dwDataItemID, kFlow);
    EXPECT_EQ(shape->m_strItemUnit, "kg/s");
    EXPECT_EQ(shape->m_strDisplayUnit, "kg/h");
    Paint(*shape);
    // 2.5 kg/s times 3600 gives 9000 kg/h.
    EXPECT_EQ(shape->m_strValueText, "9000.00");

    WhenNextModalOpens<CDataInstrumentConfgDlg>([&](CDataInstrumentConfgDlg& dialog) {
        RetypeText(dialog.TagEdit(), "X");
        dialog.reject();
    });
    shape->OnLButtonDblClk(0, CPoint(0, 0));
    // P9 is the tag typed after the browse and confirmed with OK; X went with the rejected dialog.
    EXPECT_EQ(shape->m_strTag, "P9");

    // Unbound, or bound to an item the data center no longer has: nothing
    // to name.
    for (const DWORD id : {DWORD{0}, DWORD{99}}) {
        shape->m_dwDataItemID = id;
        WhenNextModalOpens<CDataInstrumentConfgDlg>([&](CDataInstrumentConfgDlg& dialog) {
            EXPECT_EQ(dialog.CaptionEdit().text(), "") << id;
            dialog.reject();
        });
        shape->OnLButtonDblClk(0, CPoint(0, 0));
    }
}

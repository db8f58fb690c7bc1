/*
 * Checks the shapes that display live engine objects: a lamp for a switch, and instruments for an
 * indicator's tag, reading and unit. A value travels from an engine property through the
 * indicator, which applies its fault, into the text the shape shows. Taking a step fetches the
 * reading, while painting draws what was last taken; the lamp instead looks up its switch's state
 * whenever it is asked. The remaining tests cover binding by ID when a shape is read back, the
 * dialogs opened by a double click, and shapes left unbound by copying or by the lack of a
 * project.
 */
#include "tests/workbench/diagram/shapes/BoundShapeFixture.h"
#include "tests/workbench/diagram/shapes/PaintedShape.h"

#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSwitch.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"

#include <QImage>

#include <functional>

namespace {

// A shape painted alone on a white page of 200 × 60 units.
QImage Painted(CFODrawShape& shape)
{
    // The shape keeps its own coordinates on the page, so a test can use a point of the shape
    // directly as a pixel. Boxes used here must therefore lie within 200 by 60.
    return PaintedOnWhite(shape, 200, 60);
}

// Gives the pixel in the form of the shapes' colour constants, so that the two can be compared
// directly; the alpha channel is dropped.
COLORREF ColorAt(const QImage& image, const CPoint& point)
{
    const QColor colour = image.pixelColor(point.x, point.y);
    return RGB(colour.red(), colour.green(), colour.blue());
}

// Adds helpers that change engine objects behind the shapes' backs. The tests then show that a
// shape picks up the change by itself, without being told.
class LiveShapeTest : public BoundShapeTest {
protected:
    // The switch's operated state "开关".
    static void Turn(CSimuSwitch& simuSwitch, bool on)
    {
        for (CSimuProperty* property : simuSwitch.GetPropertySet()) {
            if (property->GetName() == CString("开关")) property->SetData(on ? 1.0 : 0.0);
        }
    }
    // An instrument reading the temperature of a new feed, set to value.
    CSimuProperty* FeedTemperature(double value)
    {
        // The feed joins the engine before its property is handed out, because Aim passes the
        // indicator just the property's ID and not a pointer to it.
        CSimuConnDevice* feed = Engine()->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE);
        Engine()->AddSimuDevice(feed);
        for (CSimuProperty* property : feed->GetPropertySet()) {
            if (property->GetName() == CString("温度")) {
                property->SetData(value);
                return property;
            }
        }
        // Null when the feed has no property of that name; the tests assert against it before
        // aiming.
        return nullptr;
    }
    // The link is made through the property's ID alone. Later changes of the property reach the
    // next reading without aiming again.
    static void Aim(CSimuIndicator& indicator, CSimuProperty& target, const char* tag, const char* unit)
    {
        indicator.SetSimuGlobalProperty_ID(target.GetID());
        indicator.SetTag(tag);
        indicator.SetUnitText(unit);
        indicator.SetUpLimit(200.0);
    }
};

TEST_F(LiveShapeTest, LampShowsTheSwitchStateAtEveryRepaint)
{
    // In this box of 60 by 24 the lamp is a square of 16 units, 5 from the right edge and 4 from
    // top and bottom, so the pixel examined is (47, 12).
    auto lamp = Placed<CPMDSwitchShape>({0, 0, 60, 24});
    CSimuSwitch* simuSwitch = lamp->GetSwitch();
    ASSERT_NE(simuSwitch, nullptr);
    EXPECT_EQ(Engine()->GetSimuSwitchByID(simuSwitch->GetID()), simuSwitch);
    const CPoint centre = lamp->GetLampRect().CenterPoint();
    EXPECT_EQ(lamp->GetLampRect(), CRect(39, 4, 55, 20));

    EXPECT_EQ(lamp->GetLampColor(), CPMDSwitchShape::kLampOffColor);
    EXPECT_EQ(ColorAt(Painted(*lamp), centre), CPMDSwitchShape::kLampOffColor);
    // Nothing is called on the lamp between the switch's change and the next look at it, so a
    // colour cached in the shape would fail here.
    Turn(*simuSwitch, true);
    EXPECT_EQ(lamp->GetLampColor(), CPMDSwitchShape::kLampOnColor);
    EXPECT_EQ(ColorAt(Painted(*lamp), centre), CPMDSwitchShape::kLampOnColor);
}

TEST_F(LiveShapeTest, InstrumentShowsTagReadingAndUnitWithItsFaultApplied)
{
    auto shape = Placed<CPMDInstrumentIndicatorShape>({0, 0, 160, 19});
    CSimuIndicator* indicator = shape->GetIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(Engine()->GetSimuIndicatorByID(indicator->GetID()), indicator);
    CSimuProperty* temperature = FeedTemperature(85.127);
    ASSERT_NE(temperature, nullptr);
    Aim(*indicator, *temperature, "TI101", "℃");

    // Two decimals are shown, so 85.127 is rounded to 85.13.
    EXPECT_EQ(shape->GetReadingText(), CString("TI101: 85.13 ℃"));
    temperature->SetData(90.0);
    EXPECT_EQ(shape->GetReadingText(), CString("TI101: 90.00 ℃"));
    // The fault acts on the reading and not on the feed: the property stays at 90 while the
    // instrument shows 108.
    indicator->SetFaultIndex(CSimuIndicator::FAULT_POSITIVE_DEVIATION);
    EXPECT_EQ(shape->GetReadingText(), CString("TI101: 108.00 ℃"));
    // The step takes the reading, and painting shows it; painting takes
    // none.
    indicator->SetFaultIndex(CSimuIndicator::FAULT_ZERO);
    // The 108 expected after painting was stored by the reading text asked for above, before the
    // fault was changed. It turns to 0 only with the step that follows.
    Painted(*shape);
    EXPECT_EQ(indicator->GetPropertyByIndex(0)->GetData(), 108.0);
    shape->TakeStep();
    EXPECT_EQ(indicator->GetPropertyByIndex(0)->GetData(), 0.0);
    EXPECT_EQ(shape->GetShownText(), CString("TI101: 0.00 ℃"));

    // An empty tag and unit leave the colon and both spaces in place, so the text is not trimmed.
    // The zero fault is still set, hence the 0.00.
    indicator->SetTag("");
    indicator->SetUnitText("");
    EXPECT_EQ(shape->GetReadingText(), CString(": 0.00 "));
}

// A step takes the reading and shows whatever of tag, reading and unit
// changed, the reading's text made again only when the reading moved; a
// change that leaves the text as it was is no change of the drawing.
TEST_F(LiveShapeTest, AStepShowsWhateverChangedOfTagReadingAndUnit)
{
    auto shape = Placed<CPMDInstrumentIndicatorShape>({0, 0, 160, 19});
    CSimuIndicator* indicator = shape->GetIndicator();
    CSimuProperty* temperature = FeedTemperature(85.127);
    ASSERT_TRUE(indicator && temperature);
    Aim(*indicator, *temperature, "TI101", "℃");
    // The first step fills the shown text and so counts as a change. It sets the state from which
    // the table below starts.
    ASSERT_TRUE(shape->TakeStep());
    const struct {
        // The rows build on one another and cannot be reordered: the unit K stays until the last
        // row sets it back, and the zero fault from the row before still holds there. The second
        // row moves the reading from 85.127 to 85.1271, which rounds to the same 85.13 and so must
        // not count as a change.
        const char* change;
        std::function<void()> apply;
        bool drawsOtherwise;
        const char* shown;
    } steps[] = {
        {"nothing", [] {}, false, "TI101: 85.13 ℃"},
        {"the reading within its last digit", [&] { temperature->SetData(85.1271); }, false, "TI101: 85.13 ℃"},
        {"the tag", [&] { indicator->SetTag("TI102"); }, true, "TI102: 85.13 ℃"},
        {"the unit", [&] { indicator->SetUnitText("K"); }, true, "TI102: 85.13 K"},
        {"the reading", [&] { temperature->SetData(90.0); }, true, "TI102: 90.00 K"},
        {"a fault", [&] { indicator->SetFaultIndex(CSimuIndicator::FAULT_ZERO); }, true, "TI102: 0.00 K"},
        {"the tag and unit back", [&] {
             indicator->SetTag("TI101");
             indicator->SetUnitText("℃");
         }, true, "TI101: 0.00 ℃"},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(shape->TakeStep(), step.drawsOtherwise) << step.change;
        EXPECT_EQ(shape->GetShownText(), CString(step.shown)) << step.change;
    }
}

TEST_F(LiveShapeTest, CompositionInstrumentShowsFourDecimals)
{
    auto shape = Placed<CPMDInstrumentIndicatorOfMaterialShape>({0, 0, 160, 19});
    auto* indicator = dynamic_cast<CSimuIndicatorOfMaterial*>(shape->GetIndicator());
    ASSERT_NE(indicator, nullptr);
    // The instrument is not aimed at any property, so its reading is zero, and the text shows the
    // number of decimals alone.
    indicator->SetTag("AI201");
    indicator->SetUnitText("%");
    EXPECT_EQ(shape->GetReadingText(), CString("AI201: 0.0000 %"));
}

TEST_F(LiveShapeTest, ReadBackShapesBindByIDAndOnlyToTheirClassOfObject)
{
    auto lamp = Placed<CPMDSwitchShape>({0, 0, 60, 24});
    auto plain = Placed<CPMDInstrumentIndicatorShape>({0, 30, 160, 49});
    auto material = Placed<CPMDInstrumentIndicatorOfMaterialShape>({0, 50, 160, 69});

    // A shape read back must find the very object its original is bound to, not make another, and
    // must also join the model's list of bound shapes.
    auto lampBack = ReadBack(*lamp);
    EXPECT_EQ(lampBack->GetSwitch(), lamp->GetSwitch());
    auto plainBack = ReadBack(*plain);
    EXPECT_EQ(plainBack->GetIndicator(), plain->GetIndicator());
    const auto& bound = Model()->GetBoundShapes();
    EXPECT_NE(std::find(bound.begin(), bound.end(), lampBack.get()), bound.end());
    EXPECT_NE(std::find(bound.begin(), bound.end(), plainBack.get()), bound.end());

    // A composition instrument is an instrument; a plain one is not a
    // composition instrument.
    plain->SetSimuObject(material->GetIndicator());
    EXPECT_EQ(ReadBack(*plain)->GetIndicator(), material->GetIndicator());
    // The class check works in one direction only: the plain instrument above accepted the
    // composition indicator, while here the plain indicator leaves the composition instrument
    // unbound.
    material->SetSimuObject(Engine()->CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR));
    EXPECT_EQ(material->GetIndicator(), nullptr);
    // A stored ID that names a switch leaves an instrument unbound.
    plain->SetSimuObject(lamp->GetSwitch());
    EXPECT_EQ(plain->GetIndicator(), nullptr);
}

TEST_F(LiveShapeTest, DoubleClickOpensTheBoundObjectsSettings)
{
    auto lamp = Placed<CPMDSwitchShape>({0, 0, 60, 24});
    // The switch arrives at the recorder's edited object, an instrument's indicator at its
    // configured one, so mixing up the two dialogs would show.
    lamp->OnLButtonDblClk(0, {});
    EXPECT_EQ(m_dialogs.edited, lamp->GetSwitch());
    auto shape = Placed<CPMDInstrumentIndicatorShape>({0, 30, 160, 49});
    shape->OnLButtonDblClk(0, {});
    EXPECT_EQ(m_dialogs.configured, shape->GetIndicator());
}

TEST_F(LiveShapeTest, CopiesAndUnboundShapesPaintTheirBodyAndIgnoreCommands)
{
    auto lamp = Placed<CPMDSwitchShape>({0, 0, 60, 24});
    // The switch is turned on before the copy is made, so a copy that had kept the link would
    // paint the lit lamp where the body's fill is expected.
    Turn(*lamp->GetSwitch(), true);
    std::unique_ptr<CFODrawShape> lampCopy = lamp->Copy();
    auto* copiedLamp = dynamic_cast<CPMDSwitchShape*>(lampCopy.get());
    ASSERT_NE(copiedLamp, nullptr);
    EXPECT_EQ(copiedLamp->GetSwitch(), nullptr);
    EXPECT_EQ(copiedLamp->GetSimuObjectID(), 0U);
    // No lamp: the body's fill shows where the lamp would be.
    EXPECT_EQ(ColorAt(Painted(*copiedLamp), copiedLamp->GetLampRect().CenterPoint()), copiedLamp->GetBkColor());
    copiedLamp->OnLButtonDblClk(0, {});
    EXPECT_EQ(m_dialogs.edited, nullptr);

    auto shape = Placed<CPMDInstrumentIndicatorOfMaterialShape>({0, 30, 160, 49});
    std::unique_ptr<CFODrawShape> copy = shape->Copy();
    auto* copied = dynamic_cast<CPMDInstrumentIndicatorOfMaterialShape*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetIndicator(), nullptr);
    EXPECT_EQ(copied->GetReadingText(), CString());
    // Painting an unbound instrument has only to run through without an indicator; the picture
    // itself is not examined.
    Painted(*copied);
    copied->OnLButtonDblClk(0, {});
    EXPECT_EQ(m_dialogs.configured, nullptr);
}

// Uses no fixture, so there is no project from which a shape could get an object. Painting and
// double-clicking must cope with that, and the bindings stay null.
TEST(LiveShapeWithoutProjectTest, ShapesMadeOutsideAProjectStayUnbound)
{
    CPMDSwitchShape lamp;
    CRect box(0, 0, 60, 24);
    lamp.Create(box, CString());
    EXPECT_EQ(lamp.GetSwitch(), nullptr);
    CPMDInstrumentIndicatorShape instrument;
    CRect line(0, 30, 160, 49);
    instrument.Create(line, CString());
    EXPECT_EQ(instrument.GetIndicator(), nullptr);
    Painted(lamp);
    Painted(instrument);
    lamp.OnLButtonDblClk(0, {});
    instrument.OnLButtonDblClk(0, {});
    // Read back without a project: nothing to bind, nothing to join.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&lamp); });
    std::unique_ptr<CObject> back;
    LoadBytes(bytes, [&](CArchive& ar) { back.reset(ar.ReadObject(RUNTIME_CLASS(CPMDSwitchShape))); });
    EXPECT_EQ(static_cast<CPMDSwitchShape*>(back.get())->GetSwitch(), nullptr);
}

} // namespace

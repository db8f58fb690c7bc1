#include "tests/workbench/diagram/PMDViewFixture.h"
#include "tests/workbench/diagram/shapes/BoundShapeFixture.h"

#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuSwitch.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDSourceShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"

namespace {

// The node and instrument shapes on the diagram's window.
class NodeShapeViewTest : public PMDViewTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the recorder installed next is the one in force
        // when the test body runs.
        PMDViewTest::SetUp();
        CSimuEngineDialogs::Install(&m_dialogs);
    }

    // Drops the shape by its kit type at a point, passed as an empty rectangle. The cast gives
    // null when the model made another class.
    template <class Shape>
    Shape* Drop(int x, int y)
    {
        CRect point(x, y, x, y);
        return dynamic_cast<Shape*>(Model()->AddShapeByType(Shape::kKitType, point));
    }
    // The shape pasted last (the model's topmost).
    template <class Shape>
    Shape* Last() const
    {
        return dynamic_cast<Shape*>(Model()->GetShapeAt(Model()->GetShapeCount() - 1));
    }
    // The selection has to be made first, because the copy key works on the selected shape. The
    // keys go through the window, so the tests cover the view's key handling as well as the
    // model's paste.
    void CopyAndPaste(CFODrawShape* shape)
    {
        View()->SelectShape(shape);
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);
    }

    // Installed by address, so it has to outlive the dialog calls of a test; as a fixture member
    // it does.
    RecordingEngineDialogs m_dialogs;
};

TEST_F(NodeShapeViewTest, PastedInstrumentsAndLampsCopyTheirEngineObjectsSettings)
{
    auto* instrument = Drop<CPMDInstrumentIndicatorShape>(200, 100);
    CSimuIndicator* indicator = instrument->GetIndicator();
    indicator->SetTag("TI101");
    indicator->SetUnitText("℃");
    // The number is just copied and compared here; no property with this ID has to exist.
    indicator->SetSimuGlobalProperty_ID(1234);
    CopyAndPaste(instrument);
    auto* pastedInstrument = Last<CPMDInstrumentIndicatorShape>();
    ASSERT_NE(pastedInstrument, nullptr);
    // Without this check a paste that did nothing would go unnoticed: the topmost shape would
    // still be the original, and its settings would match trivially.
    ASSERT_NE(pastedInstrument, instrument);
    EXPECT_EQ(pastedInstrument->GetSnapRect().TopLeft(), instrument->GetSnapRect().TopLeft() + CPoint(5, 5));
    CSimuIndicator* pastedIndicator = pastedInstrument->GetIndicator();
    ASSERT_NE(pastedIndicator, nullptr);
    // The copy needs an engine object of its own; sharing one would tie the settings of both
    // instruments together.
    EXPECT_NE(pastedIndicator, indicator);
    EXPECT_EQ(pastedIndicator->GetTag(), CString("TI101"));
    EXPECT_EQ(pastedIndicator->GetUnitText(), CString("℃"));
    EXPECT_EQ(pastedIndicator->GetSimuGlobalProperty_ID(), 1234U);

    auto* material = Drop<CPMDInstrumentIndicatorOfMaterialShape>(200, 200);
    auto* composition = static_cast<CSimuIndicatorOfMaterial*>(material->GetIndicator());
    composition->SetMaterialName("甲醇");
    composition->SetPhase(1);
    CopyAndPaste(material);
    auto* pastedComposition =
        dynamic_cast<CSimuIndicatorOfMaterial*>(Last<CPMDInstrumentIndicatorOfMaterialShape>()->GetIndicator());
    ASSERT_NE(pastedComposition, nullptr);
    EXPECT_NE(pastedComposition, composition);
    EXPECT_EQ(pastedComposition->GetMaterialName(), CString("甲醇"));
    EXPECT_EQ(pastedComposition->GetPhase(), 1);

    auto* lamp = Drop<CPMDSwitchShape>(200, 300);
    lamp->GetSwitch()->SetCaption("XV201");
    CopyAndPaste(lamp);
    CSimuSwitch* pastedSwitch = Last<CPMDSwitchShape>()->GetSwitch();
    ASSERT_NE(pastedSwitch, nullptr);
    // Captions are not copied verbatim as the tag is: the paste appends a suffix, for the lamp's
    // switch as for the source's device.
    EXPECT_EQ(pastedSwitch->GetCaption(), CString("XV201新的复制"));

    auto* source = Drop<CPMDSourceShape>(200, 400);
    source->GetDevice()->SetCaption("原料");
    CopyAndPaste(source);
    EXPECT_EQ(Last<CPMDSourceShape>()->GetDevice()->GetCaption(), CString("原料新的复制"));
}

TEST_F(NodeShapeViewTest, DoubleClickOnTheCanvasOpensTheShapesSettingsAndMarksTheDiagramModifiedWhenChanged)
{
    // The settings dialogs write into the model as they go: a dialog that
    // changed nothing leaves the diagram unmarked, one that did marks it.
    const auto doubleClickOnSaved = [this](CFODrawShape* shape) {
        // Clearing the flag is needed because dropping the shape has itself changed the model.
        Model()->SetModifiedFlag(FALSE);
        // An empty name makes the recorder leave the object alone, so the first double-click
        // stands for a dialog closed without a change.
        m_dialogs.renameTo = CString();
        DoubleClick(shape->GetSnapRect().CenterPoint());
        EXPECT_FALSE(Model()->IsModified());
        m_dialogs.renameTo = "改名";
        DoubleClick(shape->GetSnapRect().CenterPoint());
        EXPECT_TRUE(Model()->IsModified());
    };
    auto* lamp = Drop<CPMDSwitchShape>(200, 100);
    doubleClickOnSaved(lamp);
    // The recorder keeps the object it was last called with. Lamps and sources arrive in one field
    // and instruments in another, which tells the two kinds of dialog apart.
    EXPECT_EQ(m_dialogs.edited, lamp->GetSwitch());
    auto* instrument = Drop<CPMDInstrumentIndicatorShape>(200, 200);
    doubleClickOnSaved(instrument);
    EXPECT_EQ(m_dialogs.configured, instrument->GetIndicator());
    auto* source = Drop<CPMDSourceShape>(400, 100);
    doubleClickOnSaved(source);
    EXPECT_EQ(m_dialogs.edited, source->GetDevice());
}

TEST_F(NodeShapeViewTest, EveryTickRepaintsInstrumentsWithTheirCurrentReading)
{
    auto* source = Drop<CPMDSourceShape>(100, 100);
    auto* instrument = Drop<CPMDInstrumentIndicatorShape>(300, 100);
    CSimuProperty* temperature = nullptr;
    // The property is found by name and linked by ID, since the instrument refers to its source
    // through the global property ID.
    for (CSimuProperty* property : source->GetDevice()->GetPropertySet()) {
        if (property->GetName() == CString("温度")) temperature = property;
    }
    ASSERT_NE(temperature, nullptr);
    CSimuIndicator* indicator = instrument->GetIndicator();
    indicator->SetSimuGlobalProperty_ID(temperature->GetID());
    // The instrument stores its reading only when it is read, that is when
    // its shape paints.
    CProcessDataItem* reading = indicator->GetPropertyByIndex(0);
    temperature->SetData(42.0);
    ASSERT_EQ(Project()->Start(), 1);
    // A tick on its own does not show a new reading: the repaint it asks for is carried out when
    // the events are processed below, and that paint stores the value.
    ASSERT_EQ(Project()->OnTick(), 1);
    QCoreApplication::processEvents();
    // Compared with the property's present value and not with 42, so the check also holds if the
    // tick itself moves the temperature.
    EXPECT_DOUBLE_EQ(reading->GetData(), temperature->GetData());
    indicator->SetFaultIndex(CSimuIndicator::FAULT_NEGATIVE_DEVIATION);
    temperature->SetData(55.0);
    ASSERT_EQ(Project()->OnTick(), 1);
    QCoreApplication::processEvents();
    // The negative deviation fault shows four fifths of the true value: 55 * 0.8 = 44. The
    // property itself keeps 55.
    EXPECT_DOUBLE_EQ(reading->GetData(), 44.0);
    Project()->Stop();
}

} // namespace

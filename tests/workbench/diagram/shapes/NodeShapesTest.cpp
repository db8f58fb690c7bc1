/*
 * Tests source, sink and tee shapes directly, without the diagram's window: how a placed shape
 * gets its device, its outline and one port per connection point, and what reading back, copying
 * and double-clicking do to them. The fixture places shapes in an open project, records the engine
 * dialogs and collects message prompts. The keys held in a double-click choose between device
 * settings, connection points and the tee's test settings. One test works without a project, where
 * shapes have no device but still have to draw.
 */
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/shapes/BoundShapeFixture.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuTriplet.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDPortShape.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"
#include "workbench/diagram/shapes/PMDSinkShape.h"
#include "workbench/diagram/shapes/PMDSourceShape.h"
#include "workbench/diagram/shapes/PMDTripletShape.h"

#include <QImage>
#include <QPushButton>
#include <QPainter>

namespace {

using NodeShapeTest = BoundShapeTest;

// The cast is unchecked, so the index has to be valid and the shape's ports have to be of this
// class, as those of the node shapes are.
CPMDPortShape* PortOf(const CFODrawPortsShape& shape, int index)
{
    return static_cast<CPMDPortShape*>(shape.GetPortAt(index));
}

// Each port is bound to the device's point at the same position.
void ExpectPortsMatchPoints(const CPMDNodeShape& shape)
{
    // The assertions here return from this helper alone; the calling test goes on after a failure.
    // The counts are compared before the loop, which uses one index for both ports and points.
    CSimuConnDevice* device = shape.GetDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(static_cast<std::size_t>(shape.GetPortsCount()), device->GetConnPointsCount());
    for (int i = 0; i < shape.GetPortsCount(); ++i)
        EXPECT_EQ(PortOf(shape, i)->GetSimuObject(), device->GetConnPointByIndex(static_cast<std::size_t>(i)));
}

TEST_F(NodeShapeTest, PlacedNodesListTheirDeviceWithOnePortPerConnectionPoint)
{
    auto source = Placed<CPMDSourceShape>({0, 0, 60, 24});
    auto sink = Placed<CPMDSinkShape>({100, 0, 160, 24});
    auto tee = Placed<CPMDTripletShape>({200, 0, 220, 10});

    EXPECT_TRUE(source->GetDevice()->IsKindOf(RUNTIME_CLASS(CSimuSource)));
    EXPECT_TRUE(sink->GetDevice()->IsKindOf(RUNTIME_CLASS(CSimuSink)));
    EXPECT_TRUE(tee->GetDevice()->IsKindOf(RUNTIME_CLASS(CSimuTriplet)));
    // The casts give the three different pointer types one common base, which the list needs.
    for (const CPMDNodeShape* shape : {static_cast<CPMDNodeShape*>(source.get()), static_cast<CPMDNodeShape*>(sink.get()),
                                       static_cast<CPMDNodeShape*>(tee.get())}) {
        // Looking the device up by ID shows that placing the shape also listed the device with the
        // engine.
        EXPECT_EQ(Engine()->GetSimuDeviceByID(shape->GetDevice()->GetID()), shape->GetDevice());
        ExpectPortsMatchPoints(*shape);
    }
    EXPECT_EQ(tee->GetPortsCount(), 3);
    // The feed's outlet sits at the arrow's tip, the product's inlet at the
    // tag's point.
    EXPECT_EQ(PortOf(*source, 0)->GetSimuObject()->GetID(), source->GetDevice()->GetConnPointByIndex(0)->GetID());
    // The 60 by 24 box shrinks to the outline's extent, 38 by 19, measured from the box's upper
    // left corner. The sink's left edge therefore stays at 100.
    EXPECT_EQ(source->GetSnapRect(), CRect(0, 0, 38, 19));
    EXPECT_EQ(sink->GetSnapRect(), CRect(100, 0, 138, 19));
}

TEST_F(NodeShapeTest, OutlineShorterThanTheBoxBecomesTheShapesBox)
{
    auto source = Placed<CPMDSourceShape>({0, 0, 40, 40});
    EXPECT_EQ(source->GetPointArray(), (std::vector<CPoint>{{0, 0}, {0, 32}, {17, 32}, {25, 16}, {17, 0}, {0, 0}}));
    // The outline's largest x is 25 and its largest y is 32, so the 40 by 40 box given at first is
    // not kept.
    EXPECT_EQ(source->GetSnapRect(), CRect(0, 0, 25, 32));
    auto tee = Placed<CPMDTripletShape>({100, 50, 140, 90});
    EXPECT_EQ(tee->GetPointArray(), (std::vector<CPoint>{{100, 50}, {140, 50}, {140, 90}, {100, 90}}));
}

TEST_F(NodeShapeTest, ReadBackTeeBindsItsDeviceAndItsPortsByPointID)
{
    auto tee = Placed<CPMDTripletShape>({0, 0, 20, 10});
    CSimuConnDevice* device = tee->GetDevice();
    // Counted once the tee's own device is listed, so any device the read-back leaves behind shows
    // as a difference.
    const std::size_t listed = Engine()->GetSimuDeviceCount();

    auto loaded = ReadBack(*tee);

    EXPECT_EQ(loaded->GetDevice(), device);
    EXPECT_EQ(loaded->GetSimuObjectID(), device->GetID());
    ASSERT_EQ(loaded->GetPortsCount(), 3);
    // Both shapes now refer to the same points: the loaded ports find them by ID in the device
    // that is already there, and none are made anew.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PortOf(*loaded, i)->GetSimuObject(), PortOf(*tee, i)->GetSimuObject());
    // The device the loaded shape's constructor made is gone, not listed.
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), listed);
    const auto& bound = Model()->GetBoundShapes();
    EXPECT_NE(std::find(bound.begin(), bound.end(), loaded.get()), bound.end());
}

TEST_F(NodeShapeTest, DoubleClickOpensTheDeviceSettingsOrTheTeeTestSettingsWithCtrlShift)
{
    auto source = Placed<CPMDSourceShape>({0, 0, 60, 24});
    // A source has no test settings, so the same keys that single out the tee's open its ordinary
    // device settings.
    source->OnLButtonDblClk(MK_CONTROL | MK_SHIFT, {});
    EXPECT_EQ(m_dialogs.edited, source->GetDevice());

    auto tee = Placed<CPMDTripletShape>({0, 0, 20, 10});
    // The recorder still holds the source's device from above; without the reset the next check
    // could not show that the settings stayed closed.
    m_dialogs.edited = nullptr;
    tee->OnLButtonDblClk(MK_CONTROL | MK_SHIFT, {});
    EXPECT_EQ(m_dialogs.edited, nullptr);
    EXPECT_TRUE(Prompts().Messages().empty());
    // Shift alone brings the tee back to the ordinary settings, so it takes Ctrl and Shift
    // together to reach the other command.
    tee->OnLButtonDblClk(MK_SHIFT, {});
    EXPECT_EQ(m_dialogs.edited, tee->GetDevice());
}

TEST_F(NodeShapeTest, TeeRefusesItsConnectionPointsWhileAPipeIsAttached)
{
    auto tee = Placed<CPMDTripletShape>({0, 0, 20, 10});
    CSimuConnPoint* point = tee->GetDevice()->GetConnPointByIndex(0);
    // One linked stream on one of the points is enough to block the editing of them all.
    point->SetLinkStream(Engine()->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM));
    const std::size_t points = tee->GetDevice()->GetConnPointsCount();

    tee->OnLButtonDblClk(MK_CONTROL, {});

    // Exactly one message, and both the device's points and the shape's ports stay as they were.
    ASSERT_EQ(Prompts().Messages().size(), 1U);
    EXPECT_EQ(Prompts().Messages()[0].text, CString("配置连接点时，请确保无任何管路连接到连接点！"));
    EXPECT_EQ(tee->GetDevice()->GetConnPointsCount(), points);
    EXPECT_EQ(tee->GetPortsCount(), static_cast<int>(points));
}

TEST_F(NodeShapeTest, CtrlDoubleClickOnAFreeTeeEditsItsConnectionPoints)
{
    auto tee = Placed<CPMDTripletShape>({0, 0, 20, 10});
    bool opened = false;
    // The handler has to be in place before the double-click, because the modal dialog holds up
    // that call until it is closed.
    WhenNextModalOpens<CPMDShapeConnPointConfgDlg>([&](CPMDShapeConnPointConfgDlg& dialog) {
        opened = true;
        EXPECT_FALSE(dialog.AddButton().isHidden());
        // Adding, applying and accepting follow the order of a user's clicks. The tee starts with
        // 3 points, so one added point makes 4.
        dialog.OnAdd();
        dialog.OnApply();
        dialog.accept();
    });
    tee->OnLButtonDblClk(MK_CONTROL, {});
    // Shows that the handler ran; the checks inside it count for nothing if no dialog opened.
    EXPECT_TRUE(opened);
    EXPECT_EQ(tee->GetDevice()->GetConnPointsCount(), 4U);
    // The new point needs a port too, and the ports already there have to stay matched with their
    // points.
    ExpectPortsMatchPoints(*tee);
    EXPECT_TRUE(Prompts().Messages().empty());
}

// Uses no fixture, so there is no project to make a device in. The shapes have to cope with a null
// device in creation, double-click, drawing and copying.
TEST(NodeShapeWithoutProjectTest, ShapeMadeOutsideAProjectDrawsAndIgnoresCommands)
{
    CPMDSourceShape source;
    CRect box(0, 0, 60, 24);
    source.Create(box, CString());
    EXPECT_EQ(source.GetDevice(), nullptr);
    EXPECT_EQ(source.GetPortsCount(), 0);
    source.OnLButtonDblClk(0, {});

    CPMDTripletShape tee;
    CRect teeBox(0, 0, 20, 10);
    tee.Create(teeBox, CString());
    tee.OnLButtonDblClk(MK_CONTROL, {});

    QImage image(80, 40, QImage::Format_ARGB32);
    // A new image has undefined pixels until it is filled. The painter is declared after the
    // image, so it is destroyed first, as Qt requires.
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    source.OnDraw(&dc);
    tee.OnDraw(&dc);
    // The copy of an unbound shape is unbound as well.
    EXPECT_EQ(static_cast<CPMDNodeShape*>(tee.Copy().get())->GetDevice(), nullptr);
}

// A copy stays without a device of its own, and the engine's device count does not change. Listing
// one here would leave a device in the plant for a shape that may never be placed.
TEST_F(NodeShapeTest, CopyTakesTheOutlineAndNoDevice)
{
    auto sink = Placed<CPMDSinkShape>({0, 0, 60, 24});
    const std::size_t listed = Engine()->GetSimuDeviceCount();
    std::unique_ptr<CFODrawShape> copy = sink->Copy();
    auto* copied = dynamic_cast<CPMDSinkShape*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetDevice(), nullptr);
    EXPECT_EQ(copied->GetPointArray(), sink->GetPointArray());
    EXPECT_EQ(copied->GetType(), CPMDSinkShape::kKitType);
    EXPECT_EQ(Engine()->GetSimuDeviceCount(), listed);
}

} // namespace

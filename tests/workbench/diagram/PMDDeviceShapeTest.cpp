// The port algorithms of the device binding part, without a project: the
// engine is only published, as the model objects need it.

#include "tests/workbench/diagram/PMDTestDeviceShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "workbench/diagram/PMDPortShape.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// The published pointer has to outlive every shape a test makes. The shapes are locals of the test
// bodies, so they are gone before the fixture's destructor withdraws the engine.
class PMDDeviceShapeTest : public testing::Test {
protected:
    // The body runs once m_engine is constructed, and the destructor's body runs before m_engine
    // is destroyed, so the published pointer never refers to a dead engine.
    PMDDeviceShapeTest() { SetSimuEngine(&m_engine); }
    ~PMDDeviceShapeTest() override { SetSimuEngine(nullptr); }

    // A shape with the box (0, 0, 40, 40) and the device of its
    // constructor, stripped of its default points.
    std::unique_ptr<CPMDTestDeviceShape> MakeShape()
    {
        auto shape = std::make_unique<CPMDTestDeviceShape>();
        CRect box(0, 0, 40, 40);
        // The qualified call runs the kit's Create directly and bypasses any override in the
        // device shape classes.
        shape->CFODrawPortsShape::Create(box);
        // With the default points gone, counts start at zero and index 0 is the first point or
        // port the test itself adds.
        shape->GetDevice()->ClearAllConnPoint();
        return shape;
    }
    // Null if the port at the index is of another class; the callers pass only indexes of ports
    // they have just added.
    static CPMDPortShape* PortAt(const CFODrawPortsShape& shape, int index)
    {
        return dynamic_cast<CPMDPortShape*>(shape.GetPortAt(index));
    }

    CMarvoltSimuEngine m_engine;
};

TEST_F(PMDDeviceShapeTest, APortSitsAtItsFractionOfTheBoxCountedFromTheBottomLeft)
{
    auto shape = MakeShape();
    struct Case {
        double x, y;
        CPoint spot;
    };
    // The fraction y counts upwards while the box's coordinates grow downwards: y = 0.0 lands on
    // the bottom edge at 40 and y = 1.0 on the top edge at 0. Across, x = 0.25 of the width 40
    // gives 10.
    for (const Case& c : {Case{1.0, 0.5, {40, 20}}, Case{0.0, 0.0, {0, 40}}, Case{0.25, 1.0, {10, 0}}}) {
        CPMDPortShape* port = shape->AddPort(shape.get(), c.x, c.y, CPMDPortShape::kOutlet);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetSpotPoint(), c.spot) << c.x << ", " << c.y;
        EXPECT_EQ(port->GetParentComp(), shape.get());
        EXPECT_EQ(port->GetOwnerDevice(), shape.get());
        EXPECT_EQ(port->GetDirection(), CPMDPortShape::kOutlet);
        EXPECT_DOUBLE_EQ(port->GetScaleX(), c.x);
        EXPECT_DOUBLE_EQ(port->GetScaleY(), c.y);
    }
    EXPECT_EQ(shape->GetPortsCount(), 3);
    // Without a parent component no port is made and the caller gets null.
    EXPECT_EQ(shape->AddPort(nullptr, 0.5, 0.5, 1), nullptr);
}

TEST_F(PMDDeviceShapeTest, APortWithAConnectionPointLiesAtXAcrossAndZUp)
{
    auto shape = MakeShape();
    // The three fractions are x, y and z, and the flat picture uses only x and z: 0.25 * 40 = 10
    // across and 40 - 0.75 * 40 = 10 down. The y of 0.9 is kept in the point; if it placed the
    // port, the spot would be at 4 instead of 10.
    shape->AddPortWithConnPoint(shape.get(), 0.25, 0.9, 0.75, CPMDPortShape::kOutlet);
    ASSERT_EQ(shape->GetPortsCount(), 1);
    ASSERT_EQ(shape->GetDevice()->GetConnPointsCount(), 1u);
    CSimuConnPoint* point = shape->GetDevice()->GetConnPointByIndex(0);
    EXPECT_EQ(PortAt(*shape, 0)->GetConnPoint(), point);
    EXPECT_EQ(PortAt(*shape, 0)->GetSpotPoint(), CPoint(10, 10));
    EXPECT_DOUBLE_EQ(point->X(), 0.25);
    EXPECT_DOUBLE_EQ(point->Y(), 0.9);
    EXPECT_DOUBLE_EQ(point->Z(), 0.75);
    EXPECT_EQ(point->GetStreamDirection(), CPMDPortShape::kOutlet);
}

TEST_F(PMDDeviceShapeTest, BindingInOrderNeedsAsManyPortsAsPoints)
{
    auto shape = MakeShape();
    CSimuConnDevice* device = shape->GetDevice();
    device->CreateConnPoint();
    device->CreateConnPoint();
    for (int i = 0; i < 3; ++i)
        shape->AddPort(shape.get(), 0.5, 0.5, 1);
    // Three ports face two points. On a mismatch no port is bound, not even the two that would
    // have a partner.
    shape->BindPortsInOrder(shape.get(), device);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PortAt(*shape, i)->GetConnPoint(), nullptr);

    // The port being removed is unbound, so the device keeps both of its points and the counts now
    // match.
    shape->CPMDDeviceShape::RemovePort(shape.get(), PortAt(*shape, 2));
    shape->BindPortsInOrder(shape.get(), device);
    EXPECT_EQ(PortAt(*shape, 0)->GetConnPoint(), device->GetConnPointByIndex(0));
    EXPECT_EQ(PortAt(*shape, 1)->GetConnPoint(), device->GetConnPointByIndex(1));
}

TEST_F(PMDDeviceShapeTest, RebuildingGivesOnePortPerPointInTheDevicesOrder)
{
    auto shape = MakeShape();
    CSimuConnDevice* device = shape->GetDevice();
    shape->AddPort(shape.get(), 0.5, 0.5, 1);  // an old port that must go
    struct Spot {
        double x, y, z;
        int direction;
        CPoint expected;
    };
    // Each expected spot comes from x and z alone: the second point, x = 1.0 and z = 0.25, gives
    // 40 across and 40 - 10 = 30 down. The differing y values must not show in the result.
    const Spot spots[] = {{0.0, 0.3, 0.5, 1, {0, 20}}, {1.0, 0.0, 0.25, -1, {40, 30}}, {0.5, 0.5, 1.0, -1, {20, 0}}};
    for (const Spot& s : spots) {
        // Position and direction have to be set before the rebuild, which takes both from the
        // point when it makes the port.
        CSimuConnPoint* point = device->CreateConnPoint();
        point->SetXYZPosition(s.x, s.y, s.z);
        point->SetStreamDirection(s.direction);
    }
    shape->RebuildPortsFromConnPoints(shape.get());
    ASSERT_EQ(shape->GetPortsCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CPMDPortShape* port = PortAt(*shape, i);
        EXPECT_EQ(port->GetConnPoint(), device->GetConnPointByIndex(static_cast<std::size_t>(i)));
        EXPECT_EQ(port->GetDirection(), spots[i].direction);
        EXPECT_EQ(port->GetSpotPoint(), spots[i].expected);
    }
}

TEST_F(PMDDeviceShapeTest, RebindingFindsPointsByTheStoredIDAndKeepsWhatItCannotFind)
{
    auto shape = MakeShape();
    shape->AddPortWithConnPoint(shape.get(), 0.0, 0.5, 0.5, 1);
    shape->AddPortWithConnPoint(shape.get(), 1.0, 0.5, 0.5, -1);
    CSimuConnDevice* device = shape->GetDevice();
    CSimuConnPoint* inlet = device->GetConnPointByIndex(0);
    // A port read from a file knows only the stored ID.
    CPMDPortShape* port = PortAt(*shape, 1);
    // Clearing the object leaves the port without a point and without an ID to search by, so the
    // first RebindPorts has nothing to find.
    port->SetSimuObject(nullptr);
    shape->RebindPorts(shape.get(), device);
    EXPECT_EQ(port->GetConnPoint(), nullptr) << "nothing stored yet";

    CMemFile file;
    {
        // The archive lives in its own block so that it is closed, and its buffer written out,
        // before the file is rewound.
        CArchive ar(&file, CArchive::store);
        // Port 0 is written and port 1 reads it back, so port 1 receives the ID of the inlet
        // although it was made for the outlet. Binding by order or by position would therefore
        // give the wrong point below.
        PortAt(*shape, 0)->CPMDBaseShape::Serialize(ar);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        port->CPMDBaseShape::Serialize(ar);
    }
    // Loading brings back only the ID; it is RebindPorts that looks the point up on the device.
    EXPECT_EQ(port->GetSimuObjectID(), inlet->GetID());
    shape->RebindPorts(shape.get(), device);
    EXPECT_EQ(port->GetConnPoint(), inlet);
}

TEST_F(PMDDeviceShapeTest, RemovingAPortTakesItsPointOffTheDevice)
{
    auto shape = MakeShape();
    shape->AddPortWithConnPoint(shape.get(), 0.0, 0.5, 0.5, 1);
    shape->AddPortWithConnPoint(shape.get(), 1.0, 0.5, 0.5, -1);
    CSimuConnPoint* outlet = shape->GetDevice()->GetConnPointByIndex(1);
    // The first port is removed, so the remaining point moves from index 1 to 0. Comparing
    // pointers proves that the right one stayed, which the count alone would not.
    shape->CPMDDeviceShape::RemovePort(shape.get(), PortAt(*shape, 0));
    EXPECT_EQ(shape->GetPortsCount(), 1);
    ASSERT_EQ(shape->GetDevice()->GetConnPointsCount(), 1u);
    EXPECT_EQ(shape->GetDevice()->GetConnPointByIndex(0), outlet);
}

TEST_F(PMDDeviceShapeTest, AShapeNeverDeletesADeviceTheEngineHolds)
{
    CSimuConnDevice* held = m_engine.CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE);
    // From here on the engine lists the device, and this is what must keep the shape from deleting
    // it.
    m_engine.AddSimuDevice(held);
    auto shape = std::make_unique<CPMDTestDeviceShape>();
    ASSERT_NE(shape->GetDevice(), nullptr);
    shape->SetSimuObject(held);  // the device of its constructor goes here
    EXPECT_EQ(shape->GetDevice(), held);
    shape.reset();
    // An assertion rather than an expectation, so the test stops before the next line reads the
    // device's points if the engine no longer has it.
    ASSERT_EQ(m_engine.GetSimuDeviceByID(held->GetID()), held);
    EXPECT_EQ(held->GetConnPointsCount(), 2u) << "the valve's own points, untouched";
}

// Whether the port paints black just off its spot (inside the direction
// mark, clear of the kit's cross through the spot).
bool PaintsBlackInsideTheMark(CPMDPortShape& port)
{
    // At four pixels per unit the box of 40 units fills the image of 160 pixels.
    constexpr int kZoom = 4;
    const CPoint spot = port.GetSpotPoint();
    QImage target(160, 160, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.scale(kZoom, kZoom);
    CDC dc(&painter);
    port.OnDraw(&dc);
    painter.end();
    // Three pixels are 0.75 of a unit, to the right and down. For a spot at (20, 20) the pixel
    // read is (83, 83).
    const QColor colour = target.pixelColor(spot.x * kZoom + 3, spot.y * kZoom + 3);
    return colour.lightness() < 64;
}

TEST_F(PMDDeviceShapeTest, AnOutletIsDrawnAsADotAndAnInletAsARing)
{
    auto shape = MakeShape();
    shape->AddPortWithConnPoint(shape.get(), 0.5, 0.5, 0.5, CPMDPortShape::kInlet);
    CPMDPortShape* port = PortAt(*shape, 0);
    EXPECT_FALSE(PaintsBlackInsideTheMark(*port));
    // Only the point is changed and the port is not told, so OnDraw has to ask the bound point for
    // its direction on each paint.
    port->GetConnPoint()->SetStreamDirection(CPMDPortShape::kOutlet);
    EXPECT_TRUE(PaintsBlackInsideTheMark(*port)) << "the point's direction counts";

    // Unbound, the port's own direction counts.
    auto unbound = shape->AddPort(shape.get(), 0.5, 0.5, CPMDPortShape::kOutlet);
    // Both ports share a spot, but each is painted alone on a fresh image, so the first cannot
    // colour this result.
    EXPECT_TRUE(PaintsBlackInsideTheMark(*unbound));
    unbound->SetDirection(CPMDPortShape::kInlet);
    EXPECT_FALSE(PaintsBlackInsideTheMark(*unbound));
}

TEST_F(PMDDeviceShapeTest, ACopiedPortStartsUnboundWithTheSameDirection)
{
    auto shape = MakeShape();
    shape->AddPortWithConnPoint(shape.get(), 1.0, 0.5, 0.5, CPMDPortShape::kOutlet);
    std::unique_ptr<CFODrawShape> copy = PortAt(*shape, 0)->Copy();
    auto* port = dynamic_cast<CPMDPortShape*>(copy.get());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetConnPoint(), nullptr);
    EXPECT_EQ(port->GetOwnerDevice(), nullptr);
    // With no ID stored, a later rebinding by ID cannot tie the copy to the point of the original.
    EXPECT_EQ(port->GetSimuObjectID(), 0u);
    EXPECT_EQ(port->GetDirection(), CPMDPortShape::kOutlet);
    EXPECT_EQ(port->GetSpotPoint(), PortAt(*shape, 0)->GetSpotPoint());
}

} // namespace

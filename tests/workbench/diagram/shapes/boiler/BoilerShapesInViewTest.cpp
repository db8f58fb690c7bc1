// The boiler-plant shapes in the diagram editor: placed from the tool box
// with the mouse, moved and resized, saved with the project and read back.

#include "tests/support/ArchiveBytes.h"
#include "tests/workbench/diagram/PMDViewFixture.h"

#include "platform/diagramkit/FOPortShape.h"
#include "workbench/diagram/shapes/boiler/PDBoilerShapes.h"
#include "workbench/diagram/shapes/boiler/PDSwitchShape.h"

#include <string>

namespace {

// Runs the boiler shapes through the diagram view as a user would, then asks the model's factory
// directly. In the first test each step builds on the one before: the five shapes are dropped,
// moved, resized, turned into bytes, and compared with what the model holds after the project is
// reopened. The row order of the table is therefore also the expected order of the shapes in the
// model. The second test covers kit types the factory turns down and a rectangle dragged
// backwards.
struct DroppedShape {
    UINT kitType;
    const char* className;
    const char* caption;
    // The drop point, which becomes the middle of the default box and not its corner.
    CPoint at;
    CSize defaultBox;
};

// The drop points are far enough apart that the default boxes do not overlap: the valve spans x =
// 105 to 135 and the pump 205 to 235.
const DroppedShape kToolBoxShapes[] = {
    {601, "CPDAutoValveShape", "调节阀", {120, 120}, {30, 50}},
    {603, "CPDPumpShape", "泵", {220, 120}, {30, 30}},
    {605, "CPDSwitchShape", "开关", {320, 120}, {24, 24}},
    {608, "CPDAirBlowerShape", "鼓风机", {460, 200}, {90, 240}},
    {609, "CPDEvaporatorShape", "蒸发器", {640, 200}, {80, 240}},
};

// A point on the shape that is not on one of its ports, nearest its middle.
CPoint GripPoint(const CFODrawShape& shape)
{
    // A reference cast throws std::bad_cast for a shape that has no ports, so such a shape fails
    // at once.
    const auto& ports = dynamic_cast<const CFODrawPortsShape&>(shape);
    const CRect box = shape.GetSnapRect();
    const CPoint middle = box.CenterPoint();
    CPoint best = middle;
    // Negative means nothing found yet; zero is a real result, when the middle itself qualifies.
    // If no point qualifies, the middle is returned.
    long bestDistance = -1;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const CPoint p(x, y);
            // Being in the rectangle is not enough, the point must hit the shape itself. Points
            // that hit a port with the argument 8 are passed over, so that the drag takes hold of
            // the body.
            if (!shape.PtInShape(p) || ports.HitTestPort(p, 8) != nullptr) continue;
            // Squared distances rank the points just as well, so no root is needed.
            const long distance = (x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y);
            if (bestDistance < 0 || distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The rectangle of an outline shape is its outline's bounding box; the
// switch's is its box.
void ExpectRectangleFollowsTheOutline(const CFODrawShape& shape)
{
    if (dynamic_cast<const CPDOutlineShape*>(&shape) != nullptr) {
        EXPECT_EQ(shape.GetPosition(), BoundingRectOf(shape.GetPointArray()));
    }
}

// One pass over the whole life of the shapes, since the saved state should include the moves and
// resizes and not just the fresh defaults.
TEST_F(PMDViewTest, BoilerShapesArePlacedMovedResizedSavedAndReadBack)
{
    std::vector<CFODrawShape*> placed;
    for (const DroppedShape& dropped : kToolBoxShapes) {
        SCOPED_TRACE(dropped.className);
        CFODrawShape* shape = Drop(dropped.kitType, dropped.at);
        ASSERT_NE(shape, nullptr);
        EXPECT_STREQ(shape->GetRuntimeClass()->m_lpszClassName, dropped.className);
        EXPECT_EQ(shape->GetObjectCaption(), CString(dropped.caption));
        const CSize box = dropped.defaultBox;
        // Half the size goes to the left and above, the remainder to the right and below, so an
        // odd size would keep its full width. The valve dropped at (120, 120) gets (105, 95)-(135,
        // 145).
        const CRect created(dropped.at.x - box.cx / 2, dropped.at.y - box.cy / 2, dropped.at.x + box.cx - box.cx / 2,
                            dropped.at.y + box.cy - box.cy / 2);
        if (auto* outline = dynamic_cast<CPDOutlineShape*>(shape)) {
            EXPECT_EQ(outline->GetPointArray(), outline->GetTraits().outline->build(created));
        } else {
            EXPECT_EQ(shape->GetPosition(), created);
        }
        ExpectRectangleFollowsTheOutline(*shape);
        const auto& bound = Model()->GetBoundShapes();
        // A shape that was only dropped must not turn up in the model's list of bound shapes.
        EXPECT_EQ(std::find(bound.begin(), bound.end(), dynamic_cast<CPMDBaseShape*>(shape)), bound.end());
        placed.push_back(shape);
    }

    for (CFODrawShape* shape : placed) {
        SCOPED_TRACE(shape->GetRuntimeClass()->m_lpszClassName);
        // Moved by its body.
        const std::vector<CPoint> before = shape->GetPointArray();
        const CPoint grip = GripPoint(*shape);
        Drag(grip, grip + CPoint(30, 40));
        ASSERT_EQ(shape->GetPointCount(), static_cast<int>(before.size()));
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(shape->GetPointArray()[i], before[i] + CPoint(30, 40)) << i;
        ExpectRectangleFollowsTheOutline(*shape);
        // Resized by the handle at the bottom-right corner.
        const CRect moved = shape->GetSnapRect();
        Drag(CPoint(moved.right, moved.bottom), CPoint(moved.right + 40, moved.bottom + 60));
        EXPECT_EQ(shape->GetSnapRect().TopLeft(), moved.TopLeft());
        // Only growth is asked for, not the exact 40 and 60 of the drag; the opposite corner must
        // stay put.
        EXPECT_GT(shape->GetSnapRect().Width(), moved.Width());
        EXPECT_GT(shape->GetSnapRect().Height(), moved.Height());
        ExpectRectangleFollowsTheOutline(*shape);
    }

    std::vector<std::vector<BYTE>> records;
    // Taken before the project is reopened. After that the old pointers are not followed any more;
    // only their number is used.
    for (CFODrawShape* shape : placed) records.push_back(SerializedBytes(*shape));
    ReopenProject();
    ASSERT_EQ(Model()->GetShapeCount(), static_cast<int>(placed.size()));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        CFODrawShape* read = Model()->GetShapeAt(static_cast<int>(i));
        SCOPED_TRACE(read->GetRuntimeClass()->m_lpszClassName);
        EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, kToolBoxShapes[i].className);
        // Same points, ports and extra ints.
        EXPECT_EQ(SerializedBytes(*read), records[i]);
    }
}

// These eight kit types belong to boiler classes too, but the factory must answer null for them.
TEST_F(PMDViewTest, TheFactoryMakesOnlyTheFiveBoilerShapesOfTheToolBox)
{
    for (const UINT type : {610u, 611u, 612u, 613u, 614u, 617u, 618u, 619u}) {
        CRect rect(100, 100, 100, 100);
        EXPECT_EQ(Model()->DoCreateShapeByType(type, rect, "", nullptr), nullptr) << type;
    }
    // A drop rectangle large enough is the box itself, normalised.
    CRect dragged(300, 400, 200, 100);
    const std::unique_ptr<CFODrawShape> valve = Model()->DoCreateShapeByType(601, dragged, "", nullptr);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->GetPointArray(), ControlValveOutline(CRect(200, 100, 300, 400)));
}

} // namespace

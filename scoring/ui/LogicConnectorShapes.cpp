/*
 * Gives the two connector shapes their outline, port and module. Each constructor hands a fresh
 * connector function to the node base class, which owns it and asks the overrides here for the
 * outline, the port places and the text when the shape is created or drawn.
 */
#include "scoring/ui/LogicConnectorShapes.h"

#include "scoring/LogicConnectorFunction.h"
#include "scoring/ui/RuleDiagramTypes.h"

IMPLEMENT_SERIAL(CLogicSourceShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CLogicSinkShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

namespace {

// The depth of the source's tip and of the sink's notch.
constexpr int kPointDepth = 5;

} // namespace

// The text is asked from the module at each call, so a changed configuration shows at the next
// drawing without a stored caption to update.
CString CLogicConnectorShape::CaptionText() const
{
    return GetModule()->GetDisplayText();
}

CLogicSourceShape::CLogicSourceShape()
    : CLogicConnectorShape(kLogicSourceType, std::make_unique<CLogicSourceFunction>(), true)
{
}

// The copy gets a module of its own; the base constructor then copies the source module's stored
// record into it.
CLogicSourceShape::CLogicSourceShape(const CLogicSourceShape& source)
    : CLogicConnectorShape(source, std::make_unique<CLogicSourceFunction>())
{
}

std::unique_ptr<CFODrawShape> CLogicSourceShape::Copy() const
{
    return std::make_unique<CLogicSourceShape>(*this);
}

std::vector<CPoint> CLogicSourceShape::Outline(const CRect& box) const
{
    // In a 30 x 30 box at the origin the slanted edges start at x = 25 and meet at (30, 15).
    const int x = box.right - kPointDepth;
    return {{box.left, box.top}, {box.left, box.bottom}, {x, box.bottom}, {box.right, box.top + box.Height() / 2},
            {x, box.top},        {box.left, box.top}};
}

std::vector<OperationPortPlace> CLogicSourceShape::PortPlaces() const
{
    // One output, index 0, at the middle of the right side, where the tip is.
    return {{1, 0, 1.0, 0.5}};
}

CLogicSinkShape::CLogicSinkShape()
    : CLogicConnectorShape(kLogicSinkType, std::make_unique<CLogicSinkFunction>(), true)
{
}

CLogicSinkShape::CLogicSinkShape(const CLogicSinkShape& source)
    : CLogicConnectorShape(source, std::make_unique<CLogicSinkFunction>())
{
}

std::unique_ptr<CFODrawShape> CLogicSinkShape::Copy() const
{
    return std::make_unique<CLogicSinkShape>(*this);
}

std::vector<CPoint> CLogicSinkShape::Outline(const CRect& box) const
{
    // In a 30 x 30 box at the origin the left corners lie at x = 5, and the outline touches the
    // left edge only at (0, 15), where the input port sits.
    const int middle = box.top + box.Height() / 2;
    return {{box.left, middle},   {box.left + kPointDepth, box.top}, {box.right, box.top},
            {box.right, box.bottom}, {box.left + kPointDepth, box.bottom}, {box.left, middle}};
}

std::vector<OperationPortPlace> CLogicSinkShape::PortPlaces() const
{
    return {{0, 0, 0.0, 0.5}};
}

CPoint CLogicSinkShape::CaptionOrigin(CDC* dc, const CString& text, const CRect& box) const
{
    // The shift keeps the text off the slanted left side: in a box 30 wide it starts at 30 / 13 +
    // 5 = 7 units from the left.
    const CPoint origin = CLogicConnectorShape::CaptionOrigin(dc, text, box);
    return {origin.x + kPointDepth, origin.y};
}

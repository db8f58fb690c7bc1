/*
 * Defines the gates and the synchronisation bar as outlines with fixed port places around a module
 * of the scoring network. AND and OR share one triangle class and differ only in type, module and
 * word, while the bar derives straight from the node class. Copies get a new module, which the
 * node's copy constructor fills from the source's record.
 */
#include "scoring/ui/LogicGateShapes.h"

#include "scoring/LogicGateFunction.h"
#include "scoring/LogicParaFunction.h"
#include "scoring/ui/RuleDiagramTypes.h"

IMPLEMENT_SERIAL(CLogicAndShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CLogicOrShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CParallelShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

CLogicGateShape::CLogicGateShape(UINT type, std::unique_ptr<COperationBaseModule> gate, const char* word)
    : COperationNodeShape(type, std::move(gate), false), m_word(word)
{
}

// Only the pointer to the word is copied; the words given here are string literals, which last as
// long as the program.
CLogicGateShape::CLogicGateShape(const CLogicGateShape& source, std::unique_ptr<COperationBaseModule> gate)
    : COperationNodeShape(source, std::move(gate)), m_word(source.m_word)
{
}

std::vector<CPoint> CLogicGateShape::Outline(const CRect& box) const
{
    // A 30 x 30 box at the origin gives (0, 0), (30, 15) and (0, 30).
    return {{box.left, box.top}, {box.right, box.top + box.Height() / 2}, {box.left, box.bottom}};
}

std::vector<OperationPortPlace> CLogicGateShape::PortPlaces() const
{
    // Each place is direction, index, then x and y as fractions: input 0 at 0.8 of the height,
    // input 1 at 0.2, and the output at the tip. The indices identify the ports to the module, so
    // changing them changes what the module sees.
    return {{0, 0, 0.0, 0.8}, {0, 1, 0.0, 0.2}, {1, 0, 1.0, 0.5}};
}

CLogicAndShape::CLogicAndShape() : CLogicGateShape(kLogicAndType, std::make_unique<CLogicAndFunction>(), "AND") {}

CLogicAndShape::CLogicAndShape(const CLogicAndShape& source)
    : CLogicGateShape(source, std::make_unique<CLogicAndFunction>())
{
}

std::unique_ptr<CFODrawShape> CLogicAndShape::Copy() const
{
    return std::make_unique<CLogicAndShape>(*this);
}

CLogicOrShape::CLogicOrShape() : CLogicGateShape(kLogicOrType, std::make_unique<CLogicOrFunction>(), "OR") {}

CLogicOrShape::CLogicOrShape(const CLogicOrShape& source)
    : CLogicGateShape(source, std::make_unique<CLogicOrFunction>())
{
}

std::unique_ptr<CFODrawShape> CLogicOrShape::Copy() const
{
    return std::make_unique<CLogicOrShape>(*this);
}

CParallelShape::CParallelShape()
    : COperationNodeShape(kParallelType, std::make_unique<CLogicParaFunction>(), false)
{
}

CParallelShape::CParallelShape(const CParallelShape& source)
    : COperationNodeShape(source, std::make_unique<CLogicParaFunction>())
{
}

std::unique_ptr<CFODrawShape> CParallelShape::Copy() const
{
    return std::make_unique<CParallelShape>(*this);
}

std::vector<CPoint> CParallelShape::Outline(const CRect& box) const
{
    // A box 30 wide gives a bar of 30 / 4 = 7 units. Below a width of 4 the division gives 0, and
    // the minimum of 1 keeps the bar from collapsing to a line.
    const int bar = box.left + std::max(1, box.Width() / 4);
    return {{box.left, box.top}, {bar, box.top}, {bar, box.bottom}, {box.left, box.bottom}};
}

std::vector<OperationPortPlace> CParallelShape::PortPlaces() const
{
    // The gate's places mirrored: one input at mid-height, and outputs 0 and 1 at 0.8 and 0.2 of
    // the height.
    return {{0, 0, 0.0, 0.5}, {1, 0, 1.0, 0.8}, {1, 1, 1.0, 0.2}};
}

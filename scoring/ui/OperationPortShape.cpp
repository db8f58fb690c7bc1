/*
 * Passes link changes on a diagram port through to the module behind its node. The kit's own list
 * changes first; then the port asks its parent node for its position, and the module's port at
 * that position gains or loses the link. If the parent is no operation node, has no module or does
 * not know the port, only the kit's side changes.
 */
#include "scoring/ui/OperationPortShape.h"

#include "platform/afx/Archive.h"
#include "scoring/OperationBaseModule.h"
#include "scoring/ui/OperationLinkShape.h"
#include "scoring/ui/OperationNodeShape.h"
#include "scoring/ui/RuleDiagramTypes.h"

#include <cstdint>

IMPLEMENT_SERIAL(COperationPortShape, CFOPortShape, VERSIONABLE_SCHEMA | 0)

namespace {

// The module's port list and the position of the port in it, or null.
COperationPortList* ModulePortsOf(const COperationPortShape& port, std::size_t& position)
{
    auto* node = dynamic_cast<COperationNodeShape*>(port.GetParentComp());
    if (!node || !node->GetModule())
        return nullptr;
    // The position counts all ports of the node, unlike m_index, which counts within one
    // direction. A step's input and output both have index 0 but stand at positions 0 and 1, so
    // m_index would confuse them.
    const int found = node->FindPort(&port);
    if (found < 0)
        return nullptr;
    position = static_cast<std::size_t>(found);
    return &node->GetModule()->Ports();
}

} // namespace

COperationPortShape::COperationPortShape() : COperationPortShape(0, 0) {}

COperationPortShape::COperationPortShape(int direction, int index) : m_direction(direction), m_index(index)
{
    SetType(kOperationPortType);
    SetLineColor(RGB(0, 0, 0));
}

std::unique_ptr<CFODrawShape> COperationPortShape::Copy() const
{
    return std::make_unique<COperationPortShape>(*this);
}

void COperationPortShape::AddLinkShape(CFOLinkShape* link)
{
    CFOPortShape::AddLinkShape(link);
    std::size_t position = 0;
    auto* operationLink = dynamic_cast<COperationLinkShape*>(link);
    if (COperationPortList* ports = ModulePortsOf(*this, position); ports && operationLink)
        ports->AttachLink(position, operationLink->GetLink());
}

void COperationPortShape::RemoveLinkShape(CFOLinkShape* link)
{
    CFOPortShape::RemoveLinkShape(link);
    std::size_t position = 0;
    auto* operationLink = dynamic_cast<COperationLinkShape*>(link);
    // The link shape is still read after the kit has dropped it, so it must outlive this call.
    if (COperationPortList* ports = ModulePortsOf(*this, position); ports && operationLink)
        ports->DetachLink(position, operationLink->GetLink());
}

void COperationPortShape::DrawSpot(CDC* dc)
{
    const CPoint spot = GetSpotPoint();
    // A third of the port's size is the radius: a width of 12 gives 4, while a width of 2 would
    // give 0 and is raised to 1.
    const int rx = std::max(1, GetPortWidth() / 3);
    const int ry = std::max(1, GetPortHeight() / 3);
    dc->SaveDC();
    dc->SelectPen(RGB(0, 0, 0));
    if (m_direction == 1)
        dc->SelectSolidBrush(RGB(0, 0, 0));
    else
        dc->SelectNullBrush();
    dc->Ellipse({spot.x - rx, spot.y - ry, spot.x + rx, spot.y + ry});
    dc->RestoreDC();
}

void COperationPortShape::OnDraw3d(CDC* dc)
{
    DrawSpot(dc);
}

void COperationPortShape::OnDrawFlat(CDC* dc)
{
    DrawSpot(dc);
}

void COperationPortShape::Serialize(CArchive& ar)
{
    CFOPortShape::Serialize(ar);
    if (ar.IsStoring()) {
        // Fixed 32-bit values keep the record the same size whatever the width of int.
        ar << static_cast<std::int32_t>(m_direction) << static_cast<std::int32_t>(m_index);
        return;
    }
    std::int32_t direction = 0;
    std::int32_t index = 0;
    ar >> direction >> index;
    m_direction = direction;
    m_index = index;
}

/*
 * Links a drawn port to a connection point of the engine. While a point is bound, joining or
 * parting a pipe is passed on to it as a change of stream, and the drawn direction comes from it;
 * an unbound port only does the kit's part and draws its own stored direction.
 */
#include "workbench/diagram/PMDPortShape.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "platform/afx/Archive.h"
#include "workbench/diagram/PMDBaseLink.h"

#include <cstdint>

IMPLEMENT_SERIAL(CPMDPortShape, CFOPortShape, VERSIONABLE_SCHEMA | 0)

CPMDPortShape::CPMDPortShape()
{
    SetLineColor(RGB(0, 0, 0));
}

// The owner device and the connection point stay null, so linking a pipe to a copy cannot change
// the stream of the original's point.
CPMDPortShape::CPMDPortShape(const CPMDPortShape& source) : CFOPortShape(source), m_nDirection(source.m_nDirection) {}

CPMDPortShape::~CPMDPortShape() = default;

std::unique_ptr<CFODrawShape> CPMDPortShape::Copy() const
{
    return std::unique_ptr<CFODrawShape>(new CPMDPortShape(*this));
}

void CPMDPortShape::InitSimuObject() {}

CBaseSimuObject* CPMDPortShape::GetSimuObject() const
{
    return m_pConnPoint;
}

void CPMDPortShape::SetSimuObject(CBaseSimuObject* object)
{
    m_pConnPoint = dynamic_cast<CSimuConnPoint*>(object);
}

int CPMDPortShape::GetFlowDirection() const
{
    return m_pConnPoint ? m_pConnPoint->GetStreamDirection() : m_nDirection;
}

void CPMDPortShape::AddLinkShape(CFOLinkShape* link)
{
    CFOPortShape::AddLinkShape(link);
    if (m_pConnPoint == nullptr)
        return;
    const auto* pipe = dynamic_cast<const CPMDBaseLink*>(link);
    // A link that is not a CPMDBaseLink has no stream to offer, so the point gets null.
    m_pConnPoint->SetLinkStream(pipe ? pipe->GetStream() : nullptr);
}

void CPMDPortShape::RemoveLinkShape(CFOLinkShape* link)
{
    CFOPortShape::RemoveLinkShape(link);
    if (m_pConnPoint != nullptr)
        m_pConnPoint->SetLinkStream(nullptr);
}

void CPMDPortShape::OnDraw3d(CDC* dc)
{
    // The mark is drawn after the kit's port so that it lies on top.
    CFOPortShape::OnDraw3d(dc);
    DrawDirectionMark(dc);
}

void CPMDPortShape::DrawDirectionMark(CDC* dc)
{
    if (GetPointCount() != 1)
        return;
    const CPoint spot = GetPoints()[0];
    // Integer division: a port 10 wide gives dx 3 and a mark 6 wide; below 3 the mark has no
    // width.
    const int dx = GetPortWidth() / 3;
    const int dy = GetPortHeight() / 3;
    const CRect square(spot.x - dx, spot.y - dy, spot.x + dx, spot.y + dy);
    dc->SaveDC();
    if (GetFlowDirection() == kOutlet) {
        dc->SelectSolidBrush(RGB(0, 0, 0));
        dc->Ellipse(square);
    } else {
        // Equal start and end points make Arc draw the full outline without filling it.
        dc->Arc(square, square.TopLeft(), square.TopLeft());
    }
    dc->RestoreDC();
}

void CPMDPortShape::Serialize(CArchive& ar)
{
    CFOPortShape::Serialize(ar);
    SerializeBoundRecord(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{m_nDirection};
        return;
    }
    std::int32_t direction = 0;
    ar >> direction;
    m_nDirection = direction;
}

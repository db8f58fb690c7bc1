/*
 * A block's port: the kit's port shape extended by a direction and an index, which are stored
 * after the kit's own record. The 3D and the flat drawing both go through DrawSpot, so a port
 * looks the same in either.
 */
#include "controllogic/ui/WendrelPortShape.h"

#include "controllogic/SLPort.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CWendrelPortShape, CFOPortShape, 0)

CWendrelPortShape::CWendrelPortShape()
{
    SetType(kKitType);
    SetLineColor(RGB(0, 0, 0));
}

CWendrelPortShape::CWendrelPortShape(int direction, int index) : CWendrelPortShape()
{
    m_nDirection = direction;
    m_nIndex = index;
}

std::unique_ptr<CFODrawShape> CWendrelPortShape::Copy() const { return std::make_unique<CWendrelPortShape>(*this); }

void CWendrelPortShape::DrawSpot(CDC* dc)
{
    const CPoint spot = GetSpotPoint();
    const int width = GetPortWidth() * 2 / 3;
    const int height = GetPortHeight() * 2 / 3;
    // Right and bottom are the left and top plus the full size, so halving an odd size loses no
    // pixel: a port width of 8 gives a circle width of 5, from x - 2 to x + 3.
    const CRect circle(spot.x - width / 2, spot.y - height / 2, spot.x - width / 2 + width, spot.y - height / 2 + height);
    dc->SaveDC();
    dc->SelectPen(RGB(0, 0, 0));
    if (m_nDirection == SL_PORT_OUTPUT) dc->SelectSolidBrush(RGB(0, 0, 0));
    else dc->SelectNullBrush();
    dc->Ellipse(circle);
    dc->RestoreDC();
}

void CWendrelPortShape::OnDraw3d(CDC* dc) { DrawSpot(dc); }

void CWendrelPortShape::OnDrawFlat(CDC* dc) { DrawSpot(dc); }

void CWendrelPortShape::Serialize(CArchive& ar)
{
    CFOPortShape::Serialize(ar);
    if (ar.IsStoring()) {
        // Written as 32-bit values in the order the reading branch expects.
        ar << static_cast<std::int32_t>(m_nDirection) << static_cast<std::int32_t>(m_nIndex);
        return;
    }
    std::int32_t direction = 0;
    std::int32_t index = 0;
    ar >> direction >> index;
    m_nDirection = direction;
    m_nIndex = index;
}

/*
 * Draws a rounded button, flat or raised, and flips its pressed state on each left button press.
 * Both drawing entry points go through DrawButton, and the state is stored after the base class's
 * data.
 */
#include "platform/diagramkit/FORoundButtonShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/QtBridge.h"

#include <QPainter>

IMPLEMENT_SERIAL(CFORoundButtonShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

CFORoundButtonShape::CFORoundButtonShape() { SetBkColor(RGB(212, 208, 200)); }

std::unique_ptr<CFODrawShape> CFORoundButtonShape::Copy() const
{
    return std::make_unique<CFORoundButtonShape>(*this);
}

void CFORoundButtonShape::OnLButtonDown(UINT /*flags*/, const CPoint& /*point*/) { m_bPressed = !m_bPressed; }

void CFORoundButtonShape::DrawButton(CDC* dc, bool raised)
{
    const CRect box = GetSnapRect();
    // A quarter of the shorter side: a box of 80 by 24 gets a radius of 6.
    const int radius = std::min(box.Width(), box.Height()) / 4;
    QPainter* painter = dc->GetPainter();
    painter->save();
    if (raised) {
        const QColor light(255, 255, 255);
        const QColor dark(128, 128, 128);
        // The gradient runs from top to bottom, light to dark when released and dark to light when
        // pressed, which makes the edge look raised or sunken.
        QLinearGradient shade(box.left, box.top, box.left, box.bottom);
        shade.setColorAt(0, m_bPressed ? dark : light);
        shade.setColorAt(1, m_bPressed ? light : dark);
        painter->setBrush(shade);
        painter->drawRoundedRect(QRect(box.left, box.top, box.Width(), box.Height()), radius, radius);
        // Drops the gradient brush and saves again, so the restore after the branches still has
        // its match.
        painter->restore();
        painter->save();
        CRect face = box;
        // The face is inset by 2 units and covers the gradient except for a rim, which is all that
        // shows of it.
        face.DeflateRect(2, 2);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ToQColor(GetBkColor()));
        painter->drawRoundedRect(QRect(face.left, face.top, face.Width(), face.Height()), radius, radius);
    } else {
        painter->setBrush(ToQColor(GetBkColor()));
        painter->drawRoundedRect(QRect(box.left, box.top, box.Width(), box.Height()), radius, radius);
    }
    painter->restore();
    // Drawn after the restore, so the missing pen and the face brush no longer apply.
    if (!GetObjectCaption().IsEmpty()) DrawText(dc, GetObjectCaption(), box, GetDrawFormatType());
}

void CFORoundButtonShape::OnDrawFlat(CDC* dc) { DrawButton(dc, false); }

void CFORoundButtonShape::OnDraw3d(CDC* dc) { DrawButton(dc, true); }

void CFORoundButtonShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    if (ar.IsStoring()) ar << m_bPressed;
    else ar >> m_bPressed;
}

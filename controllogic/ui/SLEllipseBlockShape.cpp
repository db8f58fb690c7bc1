#include "controllogic/ui/SLEllipseBlockShape.h"

#include "controllogic/ui/SLBaseShape.h"
#include "platform/diagramkit/QtBridge.h"

#include <QFontMetrics>

IMPLEMENT_DYNAMIC(CSLEllipseBlockShape, CFOEllipseShape)

namespace {

// 10 points in logical units (1/96 inch).
constexpr int kEllipseLabelPixelHeight = 13;

} // namespace

CSLEllipseBlockShape::CSLEllipseBlockShape(UINT type, const char* kindText)
    : CSLBlockShape<CFOEllipseShape>(type), m_strKindText(kindText)
{
}

CFont CSLEllipseBlockShape::LabelFont()
{
    CFont font;
    font.m_nHeight = kEllipseLabelPixelHeight;
    return font;
}

CRect CSLEllipseBlockShape::LabelRect(const CString& text, bool above) const
{
    const QFontMetrics metrics(ToQFont(LabelFont()));
    const int width = metrics.horizontalAdvance(ToQString(text));
    const int height = metrics.height();
    const CRect box = GetSnapRect();
    CRect label(box.left, above ? box.top - height - 2 : box.bottom + 2, box.right,
                above ? box.top - 2 : box.bottom + 2 + height);
    const int grow = (width - box.Width()) / 2;
    label.left -= grow;
    label.right += grow;
    return label;
}

CRect CSLEllipseBlockShape::GetUpperLabelRect() const { return LabelRect(GetUpperLabel(), true); }

CRect CSLEllipseBlockShape::GetLowerLabelRect() const { return LabelRect(m_strKindText, false); }

CRect CSLEllipseBlockShape::GetMaxRect() const
{
    return CSLBlockShape<CFOEllipseShape>::GetMaxRect().United(GetUpperLabelRect()).United(GetLowerLabelRect());
}

void CSLEllipseBlockShape::DrawBlock(CDC* dc)
{
    CSLBaseShape::SelectStatePen(dc, *GetModule());
    dc->Ellipse(GetSnapRect());
    dc->SelectFont(LabelFont());
    dc->DrawText(GetUpperLabel(), GetUpperLabelRect(), DT_CENTER | DT_SINGLELINE);
    dc->DrawText(m_strKindText, GetLowerLabelRect(), DT_CENTER | DT_SINGLELINE);
}

void CSLEllipseBlockShape::OnDraw3d(CDC* dc) { DrawBlock(dc); }

void CSLEllipseBlockShape::OnDrawFlat(CDC* dc) { DrawBlock(dc); }

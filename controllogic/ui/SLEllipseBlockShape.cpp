/*
 * Draws an ellipse with a centred text line above and below it, and counts both lines in the
 * block's extent. Painting and extent take their boxes from the same LabelRect, so what is drawn
 * stays within what GetMaxRect reports. Text sizes come from one store shared by these blocks,
 * which measures in the font that DrawBlock selects.
 */
#include "controllogic/ui/SLEllipseBlockShape.h"

#include "controllogic/ui/SLBaseShape.h"
#include "platform/diagramkit/QtBridge.h"

#include <QFontMetrics>

#include <unordered_map>

IMPLEMENT_DYNAMIC(CSLEllipseBlockShape, CFOEllipseShape)

namespace {

// 10 points in logical units (1/96 inch).
constexpr int kEllipseLabelPixelHeight = 13;
// More texts than a diagram's labels; the store starts again beyond it.
constexpr std::size_t kMaxMeasuredTexts = 4096;

// The labels' line height and each text's width in their font, measured
// once: a diagram's extent takes every label's box whenever it changes
// (while a project opens, at every shape read).
class CLabelMeasures {
public:
    int LineHeight()
    {
        // -1 means not measured yet.
        if (m_lineHeight < 0)
            m_lineHeight = Metrics().height();
        return m_lineHeight;
    }
    int Width(const CString& text)
    {
        // Emptying comes before the insertion, since clearing afterwards would leave the entry
        // returned below dangling.
        if (m_widths.size() >= kMaxMeasuredTexts)
            m_widths.clear();
        // A new text enters with width 0 and is measured at once; a known text is answered without
        // building font metrics.
        auto [entry, added] = m_widths.try_emplace(text, 0);
        if (added)
            entry->second = Metrics().horizontalAdvance(ToQString(text));
        return entry->second;
    }

private:
    static QFontMetrics Metrics() { return QFontMetrics(ToQFont(CSLEllipseBlockShape::LabelFont())); }

    int m_lineHeight = -1;
    std::unordered_map<CString, int> m_widths;
};

CLabelMeasures& LabelMeasures()
{
    static CLabelMeasures measures;
    return measures;
}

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
    const int width = LabelMeasures().Width(text);
    const int height = LabelMeasures().LineHeight();
    const CRect box = GetSnapRect();
    CRect label(box.left, above ? box.top - height - 2 : box.bottom + 2, box.right,
                above ? box.top - 2 : box.bottom + 2 + height);
    // Half the difference goes to each side. A text 100 wide over an ellipse from 80 to 120 gives
    // 30, so the label runs from 50 to 150; a text 20 wide gives -10 and the label shrinks to 90
    // to 110.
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
    // The module decides the pen, so the block must have one before it is drawn.
    CSLBaseShape::SelectStatePen(dc, *GetModule());
    dc->Ellipse(GetSnapRect());
    dc->SelectFont(LabelFont());
    dc->DrawText(GetUpperLabel(), GetUpperLabelRect(), DT_CENTER | DT_SINGLELINE);
    dc->DrawText(m_strKindText, GetLowerLabelRect(), DT_CENTER | DT_SINGLELINE);
}

void CSLEllipseBlockShape::OnDraw3d(CDC* dc) { DrawBlock(dc); }

void CSLEllipseBlockShape::OnDrawFlat(CDC* dc) { DrawBlock(dc); }

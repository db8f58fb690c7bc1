/*
 * Draws shapes, lines, text and images through a QPainter, steered by a state of font, pen, brush
 * and text colour. Font and pen are handed to the painter as soon as they are selected; brush and
 * text colour are only stored and looked up when something is drawn. Filled shapes become a path
 * that DrawShape fills and then outlines. SaveDC and RestoreDC move the stored state and the
 * painter's state together, so calls must be paired. Text extents and shortened captions come from
 * bounded caches, one set per thread, whose keys include the font.
 */
#include "platform/diagramkit/DC.h"

#include "platform/diagramkit/BoundedCache.h"
#include "platform/diagramkit/FittingSize.h"
#include "platform/diagramkit/LaidOutText.h"
#include "platform/diagramkit/QtBridge.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace {

// More texts than the shapes of any diagram show; past it the kept extents
// and cut texts are dropped and worked out again as they are asked for.
constexpr std::size_t kKeptExtents = 4096;
constexpr std::size_t kKeptElidedTexts = 1024;

// A text in a font, within a width where it is cut to one (else 0).
struct TextInFont {
    CFont font;
    CString text;
    int width = 0;
    friend bool operator==(const TextInFont&, const TextInFont&) = default;
};

// Mixes in each field that operator== compares, so equal keys hash alike. The width counts too,
// which spreads one caption cut to several widths.
struct TextInFontHash {
    std::size_t operator()(const TextInFont& key) const
    {
        return (CFontHash{}(key.font) * 31 + std::hash<std::string_view>{}(key.text.GetString())) * 31 +
               std::hash<int>{}(key.width);
    }
};

using KeptExtents = CBoundedCache<TextInFont, CSize, TextInFontHash>;
using KeptElidedTexts = CBoundedCache<TextInFont, CString, TextInFontHash>;

// ElidedText and KeptElidedTexts share this one cache, so the reported size is that of the cache
// in use. Being thread_local, it needs no lock.
KeptElidedTexts& ElidedTexts()
{
    thread_local KeptElidedTexts kept(kKeptElidedTexts);
    return kept;
}

// Types 2 to 7 pick a hatch and 8 to 14 a density, matching the 6 and 7 entries of the tables: 9
// gives dense[1], Dense2Pattern. Other values are solid, which DrawShape takes as no pattern.
Qt::BrushStyle HatchStyle(int brushType)
{
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    static const Qt::BrushStyle dense[] = {Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern,
                                           Qt::Dense4Pattern, Qt::Dense5Pattern, Qt::Dense6Pattern,
                                           Qt::Dense7Pattern};
    if (brushType >= 2 && brushType <= 7) return hatches[brushType - 2];
    if (brushType >= 8 && brushType <= 14) return dense[brushType - 8];
    return Qt::SolidPattern;
}

QPolygon ToPolygon(const CPoint* points, int count)
{
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon.append(QPoint(points[i].x, points[i].y));
    return polygon;
}

// The Qt text flags of DrawText's format.
int TextFlags(UINT format)
{
    // Centring wins over right alignment when both are set. Vertical alignment counts only for a
    // single line and word wrap only without DT_SINGLELINE; text of several lines starts at the
    // top.
    int flags = 0;
    if (format & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM) flags |= Qt::AlignBottom;
        else flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    return flags;
}

} // namespace

CDC::CDC(QPainter* painter) : m_painter(painter)
{
    // The painter may arrive with another pen and font; both are set from the initial state so
    // that the two agree from the start. The painter must not be null.
    ApplyPen();
    m_painter->setFont(ToQFont(m_state.font));
}

CDC::~CDC() = default;

CFont CDC::SelectFont(const CFont& font)
{
    CFont previous = m_state.font;
    m_state.font = font;
    m_painter->setFont(ToQFont(font));
    return previous;
}

void CDC::ShrinkFontToFit(int minHeight, const std::function<bool()>& fits)
{
    CFont font = m_state.font;
    // Each trial height is selected before fits runs, so fits can measure with this object. The
    // last height tried need not be the one found, hence the final SelectFont. The font stays
    // shrunk afterwards; a caller that needs the old size has to restore it.
    font.m_nHeight = LargestFittingSize(minHeight, font.m_nHeight, [&](int height) {
        font.m_nHeight = height;
        SelectFont(font);
        return fits();
    });
    SelectFont(font);
}

void CDC::SelectPen(COLORREF colour, int width, int style)
{
    m_state.penColour = colour;
    m_state.penWidth = width;
    m_state.penStyle = style;
    ApplyPen();
}

void CDC::SelectBrush(COLORREF fill, COLORREF pattern, int brushType)
{
    m_state.fill = fill;
    m_state.pattern = pattern;
    m_state.brushType = brushType;
}

void CDC::SetTextColor(COLORREF colour) { m_state.textColour = colour; }

void CDC::SaveDC()
{
    m_saved.push_back(m_state);
    m_painter->save();
}

void CDC::RestoreDC()
{
    // A call without a matching SaveDC does nothing. Otherwise the painter's restore brings back
    // its font and pen, so neither has to be applied again.
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
    m_painter->restore();
}

CSize CDC::GetTextExtent(const CString& text) const
{
    // Shapes measure the same texts in the same fonts at every paint (tags,
    // units, a value until it changes, and each size a text is fitted at):
    // each text's extent is measured once per font and kept.
    thread_local KeptExtents kept(kKeptExtents);
    // The key's width stays 0, as nothing is cut here. The height is that of the font's line
    // whatever the text, so an empty text has width 0 but full height.
    return kept.Get({m_state.font, text}, [&] {
        const QFontMetrics metrics(ToQFont(m_state.font));
        return CSize{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
    });
}

CString CDC::ElidedText(const CString& text, int width) const
{
    // The captions of lamps and faces are cut to their boxes at every
    // paint: each is cut once per font and width and kept.
    const int room = std::max(0, width);
    // The key holds the clamped width, so all negative widths share the entry for 0. Cutting in
    // the middle keeps both the start and the end of a caption readable.
    return ElidedTexts().Get({m_state.font, text, room}, [&] {
        const QFontMetrics metrics(ToQFont(m_state.font));
        return ToCString(metrics.elidedText(ToQString(text), Qt::ElideMiddle, room));
    });
}

// Counts the entries of the calling thread only.
std::size_t CDC::KeptElidedTexts() { return ElidedTexts().Size(); }

void CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    const QFontMetrics fm(ToQFont(m_state.font));
    metrics->tmHeight = fm.height();
    metrics->tmAscent = fm.ascent();
    metrics->tmDescent = fm.descent();
}

void CDC::ApplyPen()
{
    if (m_state.penStyle == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(m_state.penColour));
    // Qt draws a pen of width 0 one pixel wide whatever the scale; negative widths end up there
    // too. Styles other than null, dash and dot stay solid.
    pen.setWidth(std::max(0, m_state.penWidth));
    if (m_state.penStyle == PS_DASH) pen.setStyle(Qt::DashLine);
    if (m_state.penStyle == PS_DOT) pen.setStyle(Qt::DotLine);
    m_painter->setPen(pen);
}

void CDC::DrawShape(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    const QColor fill = ToQColor(m_state.fill);
    const QColor pattern = ToQColor(m_state.pattern);
    switch (m_state.brushType) {
    // Without a brush the inside stays as it is, but the outline below is still drawn.
    case FO_BRUSH_NULL:
        break;
    case FO_BRUSH_SHADE_HORZ:
    case FO_BRUSH_SHADE_VERT: {
        // The colour runs from fill at the left or top edge to pattern at the opposite one. In a
        // shape 100 wide, a horizontal shade is an even mix at 50.
        const bool horizontal = m_state.brushType == FO_BRUSH_SHADE_HORZ;
        QLinearGradient gradient(bounds.topLeft(), horizontal ? bounds.topRight() : bounds.bottomLeft());
        gradient.setColorAt(0, fill);
        gradient.setColorAt(1, pattern);
        m_painter->fillPath(path, gradient);
        break;
    }
    case FO_BRUSH_CYLINDER: {
        QLinearGradient gradient(bounds.topLeft(), bounds.topRight());
        gradient.setColorAt(0, pattern);
        // The fill colour peaks a little left of the middle and fades to the pattern colour at
        // both sides: for a shape 200 wide, at 90 from its left edge.
        gradient.setColorAt(0.45, fill);
        gradient.setColorAt(1, pattern);
        m_painter->fillPath(path, gradient);
        break;
    }
    default: {
        // A hatch draws the pattern colour over the fill colour.
        m_painter->fillPath(path, fill);
        const Qt::BrushStyle style = HatchStyle(m_state.brushType);
        if (style != Qt::SolidPattern) m_painter->fillPath(path, QBrush(pattern, style));
        break;
    }
    }
    // Stroked last, so that the fill does not cover the inner half of the outline. With PS_NULL
    // the painter has no pen and nothing shows.
    m_painter->strokePath(path, m_painter->pen());
}

void CDC::Rectangle(const CRect& rect)
{
    const CRect r = rect.Normalized();
    QPainterPath path;
    path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    DrawShape(path);
}

void CDC::Ellipse(const CRect& rect)
{
    const CRect r = rect.Normalized();
    QPainterPath path;
    path.addEllipse(QRectF(r.left, r.top, r.Width(), r.Height()));
    DrawShape(path);
}

void CDC::Arc(const CRect& rect, const CPoint& start, const CPoint& end)
{
    const CRect r = rect.Normalized();
    const QRectF box(r.left, r.top, r.Width(), r.Height());
    const QPointF centre = box.center();
    auto angleOf = [&](const CPoint& p) {
        // Device y grows downwards while Qt counts angles counterclockwise, so y is negated: a
        // point straight above the centre is at 90 degrees.
        return std::atan2(-(p.y - centre.y()), p.x - centre.x()) * 180.0 / M_PI;
    };
    const double from = angleOf(start);
    double span = angleOf(end) - from;
    // Keeps the arc counterclockwise from start to end. From 90 to 0 degrees the difference is
    // -90, which becomes 270; equal angles give the full 360.
    if (span <= 0) span += 360.0;
    // drawArc takes sixteenths of a degree: 90 degrees is 1440.
    m_painter->drawArc(box, static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16)));
}

void CDC::Polygon(const CPoint* points, int count)
{
    if (count <= 0) return;
    QPainterPath path;
    path.addPolygon(QPolygonF(ToPolygon(points, count)));
    // Adds the edge from the last point to the first, so the outline is closed as well.
    path.closeSubpath();
    DrawShape(path);
}

void CDC::Polyline(const CPoint* points, int count)
{
    if (count <= 0) return;
    m_painter->drawPolyline(ToPolygon(points, count));
}

void CDC::PolyBezier(const CPoint* points, int count, bool filled)
{
    if (count < 4) return;
    QPainterPath path(QPointF(points[0].x, points[0].y));
    // After the first point each curve takes two control points and an end point. 7 points make
    // two curves; of 8, the last is left unused.
    for (int i = 1; i + 2 < count; i += 3) {
        path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                     QPointF(points[i + 2].x, points[i + 2].y));
    }
    if (filled) {
        path.closeSubpath();
        DrawShape(path);
    } else {
        m_painter->strokePath(path, m_painter->pen());
    }
}

void CDC::LineTo(const CPoint& point)
{
    m_painter->drawLine(QPoint(m_current.x, m_current.y), QPoint(point.x, point.y));
    // The end becomes the start of the next line, so successive calls draw a connected path.
    m_current = point;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    const CRect r = rect.Normalized();
    m_painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(colour));
}

int CDC::DrawText(const CString& text, const CRect& rect, UINT format)
{
    const CRect r = rect.Normalized();
    // Qt draws text with the painter's pen, so the text colour replaces it for the moment; without
    // putting it back, later outlines would take that colour.
    const QPen previous = m_painter->pen();
    m_painter->setPen(ToQColor(m_state.textColour));
    QString shown = ToQString(text);
    // elidedText shortens a single line, so the ellipsis is applied only together with
    // DT_SINGLELINE.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        shown = m_painter->fontMetrics().elidedText(shown, Qt::ElideRight, r.Width());
    const QRect bounding =
        DrawLaidOutText(*m_painter, QRect(r.left, r.top, r.Width(), r.Height()), TextFlags(format), shown);
    m_painter->setPen(previous);
    return bounding.height();
}

CSize CDC::GetTextExtentIn(const CString& text, int width, UINT format) const
{
    const QFontMetrics metrics(ToQFont(m_state.font));
    // The height is practically unlimited, so only the width makes text wrap. Half of the int
    // maximum leaves headroom for sums of coordinates. A width below 1 is measured as 1.
    const QRect room(0, 0, std::max(1, width), std::numeric_limits<int>::max() / 2);
    const QRect bounding = metrics.boundingRect(room, TextFlags(format), ToQString(text));
    return {bounding.width(), bounding.height()};
}

void CDC::DrawImage(const QImage& image, const CRect& rect)
{
    if (image.isNull()) return;
    const CRect r = rect.Normalized();
    // The image is scaled to fill the rectangle, without keeping its proportions.
    m_painter->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), image);
}

#pragma once

// Conversions between the kit's platform types and Qt's (texts cross with
// the platform's ToQString and ToCString).

#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/Geometry.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

inline QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
inline COLORREF FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

inline QPoint ToQPoint(const CPoint& p) { return {p.x, p.y}; }
inline CPoint FromQPoint(const QPoint& p) { return {p.x(), p.y()}; }
inline QRect ToQRect(const CRect& r)
{
    const CRect n = r.Normalized();
    return {n.left, n.top, n.Width(), n.Height()};
}

inline QFont ToQFont(const CFont& font)
{
    QFont qfont;
    qfont.setFamilies(TextFacesFor(ToQString(font.m_strFaceName)));
    qfont.setPixelSize(std::max(1, font.m_nHeight));
    qfont.setWeight(font.m_nWeight >= 600 ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.m_bItalic);
    qfont.setUnderline(font.m_bUnderline);
    return qfont;
}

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

// The Qt font of a kit font. Each font is made once per thread and kept:
// a font that names its fallback faces costs a search through them the
// first time it is measured or drawn, and a font made anew for every text
// would pay it, and shape its glyphs with engines made anew, each time.
QFont ToQFont(const CFont& font);

#pragma once

// Whether what a shape draws stays inside its outline: the dark pixels of a
// printed page (scale pixels per logical unit) within an area (logical)
// that lie outside every one of the polygons, farther than an outline's
// stroke from its edges and its line joins from its corners.

#include "platform/diagramkit/FOArea.h"
#include "platform/diagramkit/FOPortShape.h"

#include <QImage>

#include <cmath>
#include <vector>

inline int InkOutside(const QImage& page, int scale, const std::vector<std::vector<CPoint>>& polygons,
                      const CRect& area)
{
    auto onOutline = [&polygons](double x, double y) {
        const CPoint point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        for (const std::vector<CPoint>& polygon : polygons) {
            std::vector<CPoint> closed = polygon;
            closed.push_back(polygon.front());
            if (PointInPolygon(polygon, point) || DistanceToPolyline(closed, point) <= 1.5)
                return true;
            for (const CPoint& corner : polygon) {
                if (std::hypot(x - corner.x, y - corner.y) <= 4)
                    return true;
            }
        }
        return false;
    };
    int count = 0;
    for (int y = std::max(0, area.top * scale); y < std::min(page.height(), area.bottom * scale); ++y) {
        for (int x = std::max(0, area.left * scale); x < std::min(page.width(), area.right * scale); ++x) {
            if (page.pixelColor(x, y).lightness() < 100 && !onOutline((x + 0.5) / scale, (y + 0.5) / scale))
                ++count;
        }
    }
    return count;
}

// The shape's outline polygons with the boxes of its ports, where their
// marks (pins, flow directions) are drawn.
inline std::vector<std::vector<CPoint>> WithPortBoxes(const CFODrawShape& shape,
                                                      std::vector<std::vector<CPoint>> polygons)
{
    for (int n = 0; n < shape.GetPortsCount(); ++n) {
        const CFOPortShape* port = shape.GetPortAt(n);
        const CPoint spot = port->GetSpotPoint();
        const int w = port->GetPortWidth() / 2;
        const int h = port->GetPortHeight() / 2;
        polygons.push_back({{spot.x - w, spot.y - h}, {spot.x + w, spot.y - h}, {spot.x + w, spot.y + h},
                            {spot.x - w, spot.y + h}});
    }
    return polygons;
}

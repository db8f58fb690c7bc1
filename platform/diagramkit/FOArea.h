#pragma once

// CFOArea: the region a shape covers, built from the parts of its outline
// (polygons, Bezier curves and open point lists). Shapes hand their outline
// to it when their geometry changes; it answers the bounding rectangle and
// whether a point lies inside.

#include "platform/afx/AfxTypes.h"
#include "platform/diagramkit/Geometry.h"

#include <vector>

class CFOArea {
public:
    void Clear() { m_parts.clear(); }
    bool IsEmpty() const { return m_parts.empty(); }

    void AddPolygon(const CPoint* points, int count);
    // A closed Bezier part is filled; an open one is only a curve.
    void AddBezier(const CPoint* points, int count, BOOL closed);
    // A point list is filled as a polygon when closed, else it is a line.
    void AddPointList(const CPoint* points, int count, BOOL closed);

    // The rectangle holding every point of every part; empty without parts.
    CRect GetBoundingRect() const;
    // Inside a filled part, or within tolerance of an open one.
    bool PtInArea(const CPoint& point, int tolerance = 3) const;

private:
    struct Part {
        std::vector<CPoint> points;
        bool filled = true;
    };
    void AddPart(const CPoint* points, int count, bool filled);

    std::vector<Part> m_parts;
};

// Geometry helpers shared by the shapes and the view.
bool PointInPolygon(const std::vector<CPoint>& polygon, const CPoint& point);
// Whether a text box written from the left ends inside the polygon, clear
// of its outline: its right edge's two corners, moved right by the
// clearance, lie inside.
bool TextEndInPolygon(const std::vector<CPoint>& polygon, const CRect& textBox, int clearance = 2);
double DistanceToSegment(const CPoint& point, const CPoint& a, const CPoint& b);
double DistanceToPolyline(const std::vector<CPoint>& line, const CPoint& point);
CRect BoundingRectOf(const std::vector<CPoint>& points);

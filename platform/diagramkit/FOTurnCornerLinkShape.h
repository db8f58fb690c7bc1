#pragma once

// CFOTurnCornerLinkShape: a link routed in horizontal and vertical runs.
// Each end leaves its port away from the owner's box (through the side the
// port is nearest to), and the two ends meet with one or two corners.

#include "platform/diagramkit/FOLinkShape.h"

class CFOTurnCornerLinkShape : public CFOLinkShape {
    DECLARE_SERIAL(CFOTurnCornerLinkShape)

public:
    CFOTurnCornerLinkShape();
    std::unique_ptr<CFODrawShape> Copy() const override;
    void RelayoutPoints() override;

    // Length of the straight run out of a port before the first corner.
    static constexpr int kLeadLength = 12;
};

// The orthogonal route from start to end leaving start along startDir and
// entering end against endDir (each one of (±1, 0), (0, ±1)); consecutive
// points share x or y, and no point repeats its predecessor.
std::vector<CPoint> RouteTurnCorner(const CPoint& start, const CPoint& startDir, const CPoint& end,
                                    const CPoint& endDir, int lead);
// The way out of a box through its side nearest to the point.
CPoint ExitDirection(const CRect& box, const CPoint& point);

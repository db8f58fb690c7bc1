#pragma once

// CFOUpRightLinkShape: a link with one right-angled corner: it leaves its
// start port the way the port faces (across or up and down) and turns once
// towards the end port.

#include "platform/diagramkit/FOLinkShape.h"

class CFOUpRightLinkShape : public CFOLinkShape {
    DECLARE_SERIAL(CFOUpRightLinkShape)

public:
    CFOUpRightLinkShape();
    std::unique_ptr<CFODrawShape> Copy() const override;
    void RelayoutPoints() override;
};

// The route from start to end with one corner; horizontalFirst chooses the
// first run. Points on one line give a straight route.
std::vector<CPoint> RouteUpRight(const CPoint& start, const CPoint& end, bool horizontalFirst);

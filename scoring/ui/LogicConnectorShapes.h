#pragma once

// The connector pair of the rule diagram: the source (kit type 5005,
// CLogicSourceFunction), an arrow-ended box with its output at the tip, and
// the sink (5006, CLogicSinkFunction), a box with a notch on the left where
// its input is. Both are drawn flat with their connector's text; a
// double-click opens the connector dialog.

#include "scoring/ui/OperationNodeShape.h"

class CLogicConnectorShape : public COperationNodeShape {
protected:
    using COperationNodeShape::COperationNodeShape;

    CString CaptionText() const override;
    bool IsConfigurable() const override { return true; }
};

class CLogicSourceShape : public CLogicConnectorShape {
    DECLARE_SERIAL(CLogicSourceShape)

public:
    CLogicSourceShape();
    CLogicSourceShape(const CLogicSourceShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    // The box to five units before its right side, then a tip at the side.
    std::vector<CPoint> Outline(const CRect& box) const override;
    std::vector<OperationPortPlace> PortPlaces() const override;
};

class CLogicSinkShape : public CLogicConnectorShape {
    DECLARE_SERIAL(CLogicSinkShape)

public:
    CLogicSinkShape();
    CLogicSinkShape(const CLogicSinkShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    // A notch of five units on the left side, the box's other sides.
    std::vector<CPoint> Outline(const CRect& box) const override;
    std::vector<OperationPortPlace> PortPlaces() const override;
    // Five units further right than the other nodes' text.
    CPoint CaptionOrigin(CDC* dc, const CString& text, const CRect& box) const override;
};

#pragma once

// The step shapes of the rule diagram: the basic operation (kit type 5000,
// a COperationNormalRule) and the action-order operation (5004, a
// COperationActionSortRule). Both are the box they were drawn in, with an
// input at the middle of the left side and an output at the middle of the
// right; they show their rule's text and colour after its state (waiting
// white, in progress green, complete grey), and a double-click opens the
// step dialog. At every tick they take a step (the rule's state and text),
// so the view repaints a step only when that changed.

#include "platform/diagramkit/FOLiveShape.h"
#include "scoring/ui/OperationNodeShape.h"

class COperationRule;

class COperationStepShape : public COperationNodeShape, public CFOLiveShape {
public:
    COperationRule* GetRule() const;

protected:
    COperationStepShape(UINT type, std::unique_ptr<COperationRule> rule, bool flat, COLORREF completeColour);
    COperationStepShape(const COperationStepShape& source, std::unique_ptr<COperationRule> rule);

    std::vector<CPoint> Outline(const CRect& box) const override;
    std::vector<OperationPortPlace> PortPlaces() const override;
    CString CaptionText() const override;
    // The rule's text from ten units in from the top-left corner.
    CPoint CaptionOrigin(CDC* dc, const CString& text, const CRect& box) const override;
    // Long action texts go on over further lines rather than past the edge.
    bool WrapsCaption() const override { return true; }
    // The background after the rule's state.
    COLORREF FillColour() const override;
    bool IsConfigurable() const override { return true; }
    void Step() override;
    CDrawnState DrawnState() const override;

private:
    COLORREF m_completeColour;
    COLORREF m_stepColour = 0;
    CString m_stepText;
};

class CBasicalOperationShape : public COperationStepShape {
    DECLARE_SERIAL(CBasicalOperationShape)

public:
    CBasicalOperationShape();
    CBasicalOperationShape(const CBasicalOperationShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;
};

// Drawn flat with a dark frame of two units.
class COperationActionSortShape : public COperationStepShape {
    DECLARE_SERIAL(COperationActionSortShape)

public:
    COperationActionSortShape();
    COperationActionSortShape(const COperationActionSortShape& source);
    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    void DrawBody(CDC* dc) override;
};

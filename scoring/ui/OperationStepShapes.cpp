/*
 * Gives a scoring rule its box in the diagram, with the fill chosen by the rule's state and the
 * text supplied by the rule. Colour and text are read from the rule on each call, while Step keeps
 * a copy of both that DrawnState reports, so that two moments can be compared. The two concrete
 * shapes differ in the rule they create, the grey of a finished step, and the flat look with its
 * frame.
 */
#include "scoring/ui/OperationStepShapes.h"

#include "scoring/OperationActionSortRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ui/RuleDiagramTypes.h"

// The step and node classes in between declare no runtime class of their own, so the kit's class
// is named as the base.
IMPLEMENT_SERIAL(CBasicalOperationShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(COperationActionSortShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr COLORREF kWaitingColour = RGB(255, 255, 255);
constexpr COLORREF kInProgressColour = RGB(0, 255, 0);
constexpr COLORREF kCompleteGrey = RGB(169, 169, 169);
constexpr COLORREF kCompleteLightGrey = RGB(189, 189, 189);
constexpr COLORREF kActionOrderFrame = RGB(51, 51, 51);
constexpr int kCaptionInset = 10;

} // namespace

COperationStepShape::COperationStepShape(UINT type, std::unique_ptr<COperationRule> rule, bool flat,
                                         COLORREF completeColour)
    : COperationNodeShape(type, std::move(rule), flat), m_completeColour(completeColour)
{
}

// The copy gets its own rule, so editing one step leaves the other alone. The remembered colour
// and text are not taken over; they start as 0 and empty until Step runs on the copy.
COperationStepShape::COperationStepShape(const COperationStepShape& source, std::unique_ptr<COperationRule> rule)
    : COperationNodeShape(source, std::move(rule)), CFOLiveShape(source), m_completeColour(source.m_completeColour)
{
}

// The cast holds because both constructors accept only a COperationRule. Callers here use the
// result without a null check, so a step must always have its rule.
COperationRule* COperationStepShape::GetRule() const
{
    return static_cast<COperationRule*>(GetModule());
}

std::vector<CPoint> COperationStepShape::Outline(const CRect& box) const
{
    return {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

std::vector<OperationPortPlace> COperationStepShape::PortPlaces() const
{
    // Input first, output second: this order fixes their positions in the module's port list. For
    // a box from (100, 50) to (300, 130) the ports sit at (100, 90) and (300, 90).
    return {{0, 0, 0.0, 0.5}, {1, 0, 1.0, 0.5}};
}

CString COperationStepShape::CaptionText() const
{
    return GetRule()->GetDisplayText();
}

CPoint COperationStepShape::CaptionOrigin(CDC*, const CString&, const CRect& box) const
{
    return {box.left + kCaptionInset, box.top + kCaptionInset};
}

COLORREF COperationStepShape::FillColour() const
{
    switch (GetRule()->state) {
    case kRuleInProgress: return kInProgressColour;
    case kRuleComplete: return m_completeColour;
    default: return kWaitingColour;
    }
}

void COperationStepShape::Step()
{
    m_stepColour = FillColour();
    m_stepText = CaptionText();
}

CDrawnState COperationStepShape::DrawnState() const
{
    CDrawnState state;
    // Whatever else comes to affect how a step looks must be added here as well, or its change
    // will not count as one.
    state << static_cast<unsigned>(m_stepColour) << m_stepText;
    return state;
}

CBasicalOperationShape::CBasicalOperationShape()
    : COperationStepShape(kBasicalOperationType, std::make_unique<COperationNormalRule>(), false, kCompleteGrey)
{
}

// The new rule starts blank; the node's copy constructor fills it with the source rule's record.
CBasicalOperationShape::CBasicalOperationShape(const CBasicalOperationShape& source)
    : COperationStepShape(source, std::make_unique<COperationNormalRule>())
{
}

std::unique_ptr<CFODrawShape> CBasicalOperationShape::Copy() const
{
    return std::make_unique<CBasicalOperationShape>(*this);
}

COperationActionSortShape::COperationActionSortShape()
    : COperationStepShape(kOperationActionSortType, std::make_unique<COperationActionSortRule>(), true,
                          kCompleteLightGrey)
{
}

COperationActionSortShape::COperationActionSortShape(const COperationActionSortShape& source)
    : COperationStepShape(source, std::make_unique<COperationActionSortRule>())
{
}

std::unique_ptr<CFODrawShape> COperationActionSortShape::Copy() const
{
    return std::make_unique<COperationActionSortShape>(*this);
}

void COperationActionSortShape::DrawBody(CDC* dc)
{
    dc->SaveDC();
    // The frame pen must be in place before the base class draws the body; the save and restore
    // around it give the caller its own pen back.
    dc->SelectPen(kActionOrderFrame, 2);
    COperationStepShape::DrawBody(dc);
    dc->RestoreDC();
}

/*
 * Draws a diagram link and ties the pipe it owns to the blocks at its two ends. SyncPipeEnds
 * derives those ends from the ports, and AddToWendrelGraph runs it before handing the pipe over.
 * Step captures what the view compares between ticks, while the drawing itself reads the pipe.
 */
#include "controllogic/ui/SLBaseLink.h"

#include "controllogic/SLBasePipe.h"
#include "controllogic/WendrelGraph.h"
#include "controllogic/ui/WendrelPortShape.h"

IMPLEMENT_SERIAL(CSLBaseLink, CFOUpRightLinkShape, 0)

namespace {

bool& ValuesShown()
{
    static bool shown = false;
    return shown;
}

constexpr COLORREF kInvalidColour = RGB(255, 255, 0);

CSLBaseModule* ModuleOf(const CFOPortShape* port)
{
    // Null for a missing port or one without an owning shape.
    const CFODrawShape* owner = port ? port->GetParentComp() : nullptr;
    return owner ? owner->GetSLModule() : nullptr;
}

} // namespace

CSLBaseLink::CSLBaseLink() : m_pipe(std::make_unique<CSLBasePipe>()) { SetType(kKitType); }

// The new pipe takes neither ends nor value from the source; the ends are set when SyncPipeEnds
// runs on the copy.
CSLBaseLink::CSLBaseLink(const CSLBaseLink& source)
    : CFOUpRightLinkShape(source), CWendrelGraphMember(source), CFOLiveShape(source),
      m_pipe(std::make_unique<CSLBasePipe>())
{
}

CSLBaseLink::~CSLBaseLink() = default;

std::unique_ptr<CFODrawShape> CSLBaseLink::Copy() const { return std::make_unique<CSLBaseLink>(*this); }

void CSLBaseLink::SyncPipeEnds()
{
    const auto* end = dynamic_cast<const CWendrelPortShape*>(GetToPort());
    // -1 stands for a missing port or one of another class.
    m_pipe->SetEnds(ModuleOf(GetFromPort()), ModuleOf(GetToPort()), end ? end->GetIndex() : -1);
}

void CSLBaseLink::AddToWendrelGraph(CWendrelGraph& graph)
{
    SyncPipeEnds();
    graph.AddLink(m_pipe.get());
}

bool CSLBaseLink::AreValuesShown() { return ValuesShown(); }

void CSLBaseLink::ToggleValuesShown() { ValuesShown() = !ValuesShown(); }

void CSLBaseLink::DrawState(CDC* dc, bool raised)
{
    if (m_pipe->IsValid()) {
        if (raised) CFOUpRightLinkShape::OnDraw3d(dc);
        else CFOUpRightLinkShape::OnDrawFlat(dc);
    } else {
        // Saving and restoring keeps the yellow pen and brush away from the value text.
        dc->SaveDC();
        dc->SelectPen(kInvalidColour, 3);
        dc->SelectSolidBrush(kInvalidColour);
        CFOUpRightLinkShape::OnDrawFlat(dc);
        dc->RestoreDC();
    }
    if (!ValuesShown()) return;
    const CString value = ValueText();
    // The text box: the route's box, at least one line high.
    CRect box = GetSnapRect();
    const int height = dc->GetTextExtent(value).cy;
    // Rounds up: text 15 high over a route 4 high adds 6 above and below, giving 16.
    if (box.Height() < height) box.InflateRect(0, (height - box.Height() + 1) / 2);
    dc->DrawText(value, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CString CSLBaseLink::ValueText() const
{
    CString value;
    value.Format("%4.4f", m_pipe->GetValue());
    return value;
}

void CSLBaseLink::Step()
{
    m_bStepValid = m_pipe->IsValid();
    // Empty while values are hidden, so a changing value alone causes no repaint.
    m_stepValue = ValuesShown() ? ValueText() : CString();
}

CDrawnState CSLBaseLink::DrawnState() const
{
    CDrawnState state;
    state << (m_bStepValid ? 1 : 0) << m_stepValue;
    return state;
}

void CSLBaseLink::OnDraw3d(CDC* dc) { DrawState(dc, true); }

void CSLBaseLink::OnDrawFlat(CDC* dc) { DrawState(dc, false); }

/*
 * Turns mouse input, zooming, scrolling and edit commands on a canvas into selections and model
 * changes, and draws the page. In design mode a press chooses a Track value, moves update
 * m_current, and the release carries out the tracked action. Anchor and current point are kept in
 * logical units, while click distances and handle hits are judged in device units. The model
 * reports back through OnModelChanged and OnModelDestroyed, which drop pointers to shapes that are
 * gone. The invalidating and scroll range methods are empty here.
 */
#include "platform/diagramkit/FOPCanvasCore.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOClipboard.h"
#include "platform/diagramkit/FOGeometryAction.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Moves shorter than this (device units) are clicks.
constexpr int kDragThreshold = 3;
// Room around the canvas.
constexpr int kCanvasMargin = 20;
// Distance between two pastes.
constexpr int kPasteStep = 10;

const char* const kForeignShapesMessage = "复制的图形中有不属于这种图的图形（来自另一种图），没有粘贴。";
const char* const kLinksLeftBehindMessage = "连线须与两端的图形一同复制，以下连线没有粘贴：";

// Rounds to the nearest whole number with halves going up, also below zero: 150/100 gives 2 and
// -150/100 gives -1. Plain integer division would round toward zero and treat the two sides of the
// origin differently.
int RoundDiv(long long value, int divisor)
{
    const double q = static_cast<double>(value) / divisor;
    return static_cast<int>(std::floor(q + 0.5));
}

} // namespace

CFOPCanvasCore::CFOPCanvasCore() = default;

CFOPCanvasCore::~CFOPCanvasCore()
{
    // The model would otherwise keep a pointer to a destroyed observer. OnModelDestroyed has set
    // m_pModel to null if the model went first.
    if (m_pModel != nullptr) m_pModel->RemoveObserver(this);
}

void CFOPCanvasCore::SetCurrentModel(CFODataModel* model)
{
    if (m_pModel == model) return;
    if (m_pModel != nullptr) m_pModel->RemoveObserver(this);
    m_pModel = model;
    // Selection and pressed shape are bare pointers to shapes of the old model, so they are
    // dropped together with any drag in progress.
    m_selection.clear();
    m_track = Track::none;
    m_pPressed = nullptr;
    if (m_pModel != nullptr) {
        m_pModel->AddObserver(this);
        DoChangeModel(m_pModel);
    }
    OnDesignModeChanged();
    UpdateScrollRange();
    InvalidateAll();
}

void CFOPCanvasCore::DoChangeModel(CFODataModel* /*model*/) {}

void CFOPCanvasCore::SetZoomScale(int percent)
{
    // The lower bound also keeps zero away from FODPtoLP and DrawSelection, which divide by the
    // zoom.
    m_nZoom = std::clamp(percent, 10, 800);
    UpdateScrollRange();
    InvalidateAll();
}

// Whole percents lose the fraction: 100 goes to 125 and then 156, but zooming out from 156 gives
// 124, so steps in and out need not cancel.
void CFOPCanvasCore::ZoomIn() { SetZoomScale(m_nZoom * 5 / 4); }

void CFOPCanvasCore::ZoomOut() { SetZoomScale(m_nZoom * 4 / 5); }

void CFOPCanvasCore::SetScrollPos(const CPoint& position)
{
    const CSize size = GetScrollSize();
    // The upper limit is the full scaled size of the canvas; the size of the window is not taken
    // off here.
    m_scroll = CPoint(std::clamp(position.x, 0, std::max(0, size.cx)), std::clamp(position.y, 0, std::max(0, size.cy)));
    InvalidateAll();
}

CPoint CFOPCanvasCore::GetOrigin() const
{
    if (m_pModel == nullptr) return {};
    const CRect canvas = m_pModel->GetCanvasRect();
    // The logical point shown at device (0, 0) when unscrolled. A canvas starting at 30 gives -20
    // and one starting at -50 gives -70, so the origin can shift when the canvas rectangle grows
    // to the left or upward.
    return {std::min(0, canvas.left) - kCanvasMargin, std::min(0, canvas.top) - kCanvasMargin};
}

CPoint CFOPCanvasCore::FODPtoLP(const CPoint& device) const
{
    const CPoint origin = GetOrigin();
    // At zoom 200, unscrolled and with origin -20, device 100 becomes -20 + 50 = 30, and
    // LogicalToDevice takes 30 back to 100. The two formulas must stay inverses of each other.
    return {origin.x + RoundDiv(static_cast<long long>(device.x + m_scroll.x) * 100, m_nZoom),
            origin.y + RoundDiv(static_cast<long long>(device.y + m_scroll.y) * 100, m_nZoom)};
}

CPoint CFOPCanvasCore::FOLPtoDP(const CPoint& logical) const { return LogicalToDevice(logical, GetOrigin()); }

CRect CFOPCanvasCore::FOLPtoDP(const CRect& logical) const { return LogicalToDevice(logical, GetOrigin()); }

CPoint CFOPCanvasCore::LogicalToDevice(const CPoint& logical, const CPoint& origin) const
{
    return {RoundDiv(static_cast<long long>(logical.x - origin.x) * m_nZoom, 100) - m_scroll.x,
            RoundDiv(static_cast<long long>(logical.y - origin.y) * m_nZoom, 100) - m_scroll.y};
}

CRect CFOPCanvasCore::LogicalToDevice(const CRect& logical, const CPoint& origin) const
{
    // Corners are rounded one by one instead of rounding a width, so boxes that touch in logical
    // units still share an edge on the screen.
    return CRect(LogicalToDevice(logical.TopLeft(), origin), LogicalToDevice(logical.BottomRight(), origin))
        .Normalized();
}

CSize CFOPCanvasCore::GetScrollSize() const
{
    if (m_pModel == nullptr) return {};
    const CRect canvas = m_pModel->GetCanvasRect();
    const CPoint origin = GetOrigin();
    // The origin already holds the left and top margin and this adds the right and bottom one: a
    // canvas of 0..1000 at 100 percent needs 1000 + 20 + 20 = 1040.
    return {RoundDiv(static_cast<long long>(canvas.right + kCanvasMargin - origin.x) * m_nZoom, 100),
            RoundDiv(static_cast<long long>(canvas.bottom + kCanvasMargin - origin.y) * m_nZoom, 100)};
}

BOOL CFOPCanvasCore::IsSelected(const CFODrawShape* shape) const
{
    return std::find(m_selection.begin(), m_selection.end(), shape) != m_selection.end() ? TRUE : FALSE;
}

void CFOPCanvasCore::SelectShape(CFODrawShape* shape, BOOL add)
{
    if (!add) m_selection.clear();
    // A shape is listed at most once, which IsSelected ensures. Passing null without add just
    // clears the selection.
    if (shape != nullptr && !IsSelected(shape)) m_selection.push_back(shape);
    InvalidateAll();
}

void CFOPCanvasCore::DeselectShape(CFODrawShape* shape)
{
    std::erase(m_selection, shape);
    InvalidateAll();
}

void CFOPCanvasCore::DeselectAll()
{
    m_selection.clear();
    InvalidateAll();
}

void CFOPCanvasCore::SelectAll()
{
    m_selection = m_pModel != nullptr ? m_pModel->GetFormObjects() : CFODrawShapeList();
    InvalidateAll();
}

void CFOPCanvasCore::BeginCreateShape(const CFOToolBoxItem& item)
{
    // The shape tool and the link tool exclude each other: starting one resets the other and drops
    // any drag under way.
    m_linkTool.reset();
    m_creating = item;
    m_track = Track::none;
    OnToolChanged();
}

void CFOPCanvasCore::CancelCreateShape()
{
    m_creating.reset();
    // Only a drag of this tool is given up; any other kind of drag goes on.
    if (m_track == Track::create) m_track = Track::none;
    OnToolChanged();
    InvalidateAll();
}

void CFOPCanvasCore::BeginCreateLink(UINT type)
{
    m_creating.reset();
    m_linkTool = type;
    m_track = Track::none;
    OnToolChanged();
}

void CFOPCanvasCore::CancelCreateLink()
{
    m_linkTool.reset();
    if (m_track == Track::link) m_track = Track::none;
    OnToolChanged();
    InvalidateAll();
}

void CFOPCanvasCore::OnToolChanged() {}

void CFOPCanvasCore::OnDesignModeChanged() {}

std::vector<CFOHandle> CFOPCanvasCore::DoGenInitItems(const CFODrawShape* shape) const
{
    std::vector<CFOHandle> handles;
    if (const CFOLinkShape* link = const_cast<CFODrawShape*>(shape)->AsLink()) {
        for (const CPoint& point : link->GetPointArray()) handles.push_back({static_cast<int>(handles.size()), point});
        return handles;
    }
    const CRect r = shape->GetSnapRect();
    const CPoint c = r.CenterPoint();
    // The order fixes the handle ids, clockwise from the top left: 0 is that corner, 1 the top
    // middle, 4 the bottom right corner, 7 the left middle. ResizedRect depends on this numbering.
    const CPoint corners[] = {{r.left, r.top},     {c.x, r.top},    {r.right, r.top}, {r.right, c.y},
                              {r.right, r.bottom}, {c.x, r.bottom}, {r.left, r.bottom}, {r.left, c.y}};
    for (const CPoint& point : corners) handles.push_back({static_cast<int>(handles.size()), point});
    return handles;
}

void CFOPCanvasCore::DoWhenClickAddi(int /*id*/, CFODrawShape* /*shape*/) {}

int CFOPCanvasCore::HandleAt(const CPoint& logical) const
{
    // Handles can be grabbed only when a single shape that is not a link is selected.
    // DrawSelection still draws them for links and for larger selections. The result -1 means no
    // handle.
    if (m_selection.size() != 1 || m_selection[0]->AsLink() != nullptr) return -1;
    // The comparison is made in device units, so a handle is equally easy to hit at every zoom.
    const CPoint device = FOLPtoDP(logical);
    for (const CFOHandle& handle : DoGenInitItems(m_selection[0])) {
        const CPoint h = FOLPtoDP(handle.point);
        if (std::abs(h.x - device.x) <= kHandleSize / 2 + 1 && std::abs(h.y - device.y) <= kHandleSize / 2 + 1)
            return handle.id;
    }
    return -1;
}

// In design mode the press is tried in a fixed order: shape tool, link tool, handle, port, shape,
// empty canvas. The first that applies takes it and returns, so a handle wins over a shape lying
// under it.
void CFOPCanvasCore::OnLButtonDown(UINT flags, const CPoint& point)
{
    if (m_pModel == nullptr) return;
    const CPoint logical = FODPtoLP(point);
    m_anchor = m_current = logical;
    if (!m_pModel->IsDesignMode()) {
        // While the module is not being designed the shape itself handles the press. It is
        // remembered so that the release reaches the same shape even if the pointer has left it;
        // m_track is not set.
        m_pPressed = m_pModel->HitTest(logical);
        if (m_pPressed != nullptr) {
            m_pPressed->OnLButtonDown(flags, logical);
            UpdateShapes({m_pPressed}, {});
        }
        return;
    }
    if (m_creating) {
        // The start is snapped at once, so the preview and the finished shape begin at the same
        // point.
        m_anchor = m_current = m_pModel->SnapPoint(logical);
        m_track = Track::create;
        return;
    }
    if (m_linkTool) {
        // With the link tool a press must hit a port; a press elsewhere puts the tool away.
        if (CFOPortShape* port = m_pModel->HitTestPort(logical)) {
            m_pLinkFrom = port;
            m_nTrackLinkType = *m_linkTool;
            m_track = Track::link;
        } else {
            CancelCreateLink();
        }
        return;
    }
    m_nHandle = HandleAt(logical);
    // Extra handles act on the press and start no drag. HandleAt returns an id only for a single
    // selected shape, so m_selection[0] exists here.
    if (m_nHandle >= FO_FIRST_EXTRA_HANDLE) {
        DoWhenClickAddi(m_nHandle, m_selection[0]);
        m_nHandle = -1;
        return;
    }
    if (m_nHandle >= 0) {
        // Every preview and the final size are worked out from this starting rectangle, so no
        // rounding builds up during the drag.
        m_rcTrackStart = m_selection[0]->GetSnapRect();
        m_track = Track::resize;
        return;
    }
    if (CFOPortShape* port = m_bPortLinking ? m_pModel->HitTestPort(logical) : nullptr) {
        m_pLinkFrom = port;
        m_nTrackLinkType = FO_COMP_LINK;
        m_track = Track::link;
        return;
    }
    CFODrawShape* shape = m_pModel->HitTest(logical);
    const bool extend = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
    if (shape != nullptr) {
        // With Shift or Ctrl a press toggles the shape. Without them, a press on a shape already
        // selected leaves the whole selection alone, so that it can be dragged together; if no
        // drag follows, the release narrows it to this shape.
        if (extend && IsSelected(shape)) DeselectShape(shape);
        else if (!IsSelected(shape)) SelectShape(shape, extend ? TRUE : FALSE);
        // A shape just toggled off must not start a move, hence the second look at the selection.
        m_track = IsSelected(shape) ? Track::pending : Track::none;
        m_pPressed = shape;
        return;
    }
    if (!extend) DeselectAll();
    m_track = Track::rubberBand;
}

void CFOPCanvasCore::OnRButtonDown(UINT /*flags*/, const CPoint& point)
{
    // Not while the left button drags something.
    if (m_pModel == nullptr || !m_pModel->IsDesignMode() || m_track != Track::none) return;
    // A right press inside a larger selection keeps it; on an unselected shape it selects that one
    // alone, and on empty canvas it clears the selection.
    CFODrawShape* shape = m_pModel->HitTest(FODPtoLP(point));
    if (shape == nullptr) DeselectAll();
    else if (!IsSelected(shape)) SelectShape(shape);
}

void CFOPCanvasCore::OnMouseMove(UINT /*flags*/, const CPoint& point)
{
    if (m_track == Track::none || m_pModel == nullptr) return;
    m_current = FODPtoLP(point);
    if (m_track == Track::pending) {
        const CPoint a = FOLPtoDP(m_anchor);
        // Moving by 2 in both directions is still a click, while 3 in either one starts the move.
        // After that the track is no longer pending, so going back to the start does not make it a
        // click again.
        if (std::abs(a.x - point.x) < kDragThreshold && std::abs(a.y - point.y) < kDragThreshold) return;
        m_track = Track::move;
    }
    InvalidateAll();
}

CRect CFOPCanvasCore::TrackedRect() const { return CRect(m_anchor, m_current).Normalized(); }

CRect CFOPCanvasCore::ResizedRect() const
{
    CRect r = m_rcTrackStart;
    const CPoint p = m_pModel->SnapPoint(m_current);
    switch (m_nHandle) {
    case 0: r.left = p.x; r.top = p.y; break;
    case 1: r.top = p.y; break;
    case 2: r.right = p.x; r.top = p.y; break;
    case 3: r.right = p.x; break;
    case 4: r.right = p.x; r.bottom = p.y; break;
    case 5: r.bottom = p.y; break;
    case 6: r.left = p.x; r.bottom = p.y; break;
    case 7: r.left = p.x; break;
    default: break;
    }
    // A side may be dragged past the opposite one: pulling the left side of 10..50 to 70 gives
    // 70..50, which becomes 50..70.
    return r.Normalized();
}

// Links are left out here, so moving, rotating, mirroring and the outline drawn during a move
// apply to the other selected shapes only.
CFODrawShapeList CFOPCanvasCore::MovableSelection() const
{
    CFODrawShapeList movable;
    for (CFODrawShape* shape : m_selection) {
        if (shape->AsLink() == nullptr) movable.push_back(shape);
    }
    return movable;
}

void CFOPCanvasCore::ApplyGeometry(const CFODrawShapeList& shapes, const std::function<void(CFODrawShape*)>& change,
                                   const CString& label)
{
    if (shapes.empty() || m_pModel == nullptr) return;
    std::vector<CFOGeometryAction::Change> changes;
    for (CFODrawShape* shape : shapes) {
        CFOGeometryAction::Change c;
        c.shape = shape;
        // The geometry is captured on both sides of the change, which is made directly on the
        // shape. When the action reaches Do the shapes already have their new geometry.
        c.before = shape->CaptureGeometry();
        change(shape);
        c.after = shape->CaptureGeometry();
        changes.push_back(std::move(c));
    }
    m_pModel->Do(std::make_unique<CFOGeometryAction>(m_pModel, std::move(changes), label));
    UpdateScrollRange();
}

void CFOPCanvasCore::OnLButtonUp(UINT flags, const CPoint& point)
{
    if (m_pModel == nullptr) return;
    m_current = FODPtoLP(point);
    // The track is cleared before anything is carried out, so whatever the cases below set off
    // finds no drag in progress.
    const Track track = m_track;
    m_track = Track::none;
    if (!m_pModel->IsDesignMode()) {
        // The shape may have left the model since the press, so it gets the release only while the
        // model still has it.
        if (m_pPressed != nullptr && m_pModel->IndexOf(m_pPressed) >= 0) {
            m_pPressed->OnLButtonUp(flags, m_current);
            UpdateShapes({m_pPressed}, {});
        }
        m_pPressed = nullptr;
        return;
    }
    switch (track) {
    case Track::create: {
        // Copied because the reset on the next line destroys the stored item. The tool serves one
        // shape and must be chosen again for the next.
        const CFOToolBoxItem item = *m_creating;
        m_creating.reset();
        OnToolChanged();
        const CPoint end = m_pModel->SnapPoint(m_current);
        CRect rect(m_anchor, end);
        // A click (no real drag) leaves the size to the factory.
        const CPoint a = FOLPtoDP(m_anchor);
        if (std::abs(a.x - point.x) < kDragThreshold && std::abs(a.y - point.y) < kDragThreshold)
            rect = CRect(m_anchor, m_anchor);
        if (CFODrawShape* shape = m_pModel->AddShapeByType(item.m_nType, rect, item.m_strCaption, &item))
            SelectShape(shape);
        UpdateScrollRange();
        break;
    }
    case Track::resize: {
        const CRect target = ResizedRect();
        // An unchanged rectangle, or one with no width or height, is ignored and leaves no action
        // behind.
        if (target != m_rcTrackStart && !target.IsRectEmpty()) {
            const CRect from = m_rcTrackStart;
            ApplyGeometry(m_selection, [&](CFODrawShape* s) { s->ScaleShape(from, target); }, "改变大小");
        }
        break;
    }
    case Track::move: {
        const CPoint start = m_pModel->SnapPoint(m_anchor);
        const CPoint end = m_pModel->SnapPoint(m_current);
        // The shift is the difference of two snapped points, not a snapped shape position.
        // DrawTracking computes it in the same way, so the outline shows where the shapes will
        // land.
        const int dx = end.x - start.x;
        const int dy = end.y - start.y;
        if (dx != 0 || dy != 0) MoveSelection(dx, dy);
        break;
    }
    case Track::rubberBand: {
        const CFODrawShapeList inside = m_pModel->ShapesInRect(TrackedRect());
        const bool extend = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
        // Without Shift or Ctrl the enclosed shapes replace the selection; with either key they
        // join it, and those already in it are not added twice.
        if (!extend) m_selection.clear();
        for (CFODrawShape* shape : inside) {
            if (!IsSelected(shape)) m_selection.push_back(shape);
        }
        break;
    }
    case Track::link: {
        CFOPortShape* to = m_pModel->HitTestPort(m_current);
        // Releasing over no port, or over the port where the drag began, makes no link.
        if (to != nullptr && to != m_pLinkFrom) {
            if (CFOLinkShape* link = m_pModel->AddLinkShape(m_nTrackLinkType, {m_pLinkFrom->GetSpotPoint(), to->GetSpotPoint()},
                                                            m_pLinkFrom, to, 0))
                SelectShape(link);
        }
        m_pLinkFrom = nullptr;
        // The link tool is used up by one drag, whether or not a link came of it. A drag started
        // straight from a port had no tool to put away.
        if (m_linkTool) {
            m_linkTool.reset();
            OnToolChanged();
        }
        break;
    }
    case Track::pending:
        // A plain click on a shape of a larger selection selects it alone.
        if ((flags & (MK_SHIFT | MK_CONTROL)) == 0 && m_pPressed != nullptr) SelectShape(m_pPressed);
        break;
    case Track::none:
        break;
    }
    m_pPressed = nullptr;
    InvalidateAll();
}

void CFOPCanvasCore::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (m_pModel == nullptr) return;
    const CPoint logical = FODPtoLP(point);
    // There is no check for design mode: the shape under the pointer gets a double click in either
    // mode.
    if (CFODrawShape* shape = m_pModel->HitTest(logical)) {
        shape->OnLButtonDblClk(flags, logical);
        InvalidateAll();
    }
}

void CFOPCanvasCore::OnFOPEditCopy()
{
    if (m_pModel == nullptr || m_selection.empty()) return;
    CFOClipboard::Get().Copy(m_selection);
    // Starting again at zero puts the first paste after a copy 10 units from the original, the
    // second 20, and so on.
    m_nPasteCount = 0;
}

BOOL CFOPCanvasCore::CanPaste() const { return CFOClipboard::Get().IsEmpty() ? FALSE : TRUE; }

CSize CFOPCanvasCore::GetPasteOffset(int paste) const { return CSize(kPasteStep * paste, kPasteStep * paste); }

void CFOPCanvasCore::OnFOPEditPaste()
{
    const CFOClipboard& clipboard = CFOClipboard::Get();
    if (m_pModel == nullptr || clipboard.IsEmpty()) return;
    // All shapes are made before the model is touched. One that does not belong gives up the whole
    // paste, and the unique pointers free those already made.
    std::vector<std::unique_ptr<CFODrawShape>> pasted;
    for (const CFOClipboard::Shape& shape : clipboard.GetShapes()) {
        std::unique_ptr<CFODrawShape> made;
        if (m_pModel->IsOwnShapeType(shape.copy->GetType()))
            made = m_pModel->DoCreatePastedShape(*shape.copy);
        if (!made) {
            AfxMessageBox(kForeignShapesMessage, MB_OK);
            return;
        }
        pasted.push_back(std::move(made));
    }
    // Link types are checked now as well, since after AddShapes a refusal would leave half a paste
    // in the model.
    for (const CFOClipboard::Link& link : clipboard.GetLinks()) {
        if (!m_pModel->IsOwnShapeType(link.copy->GetType())) {
            AfxMessageBox(kForeignShapesMessage, MB_OK);
            return;
        }
    }
    // Counted only after the checks, so a refused paste uses up no step.
    const CSize offset = GetPasteOffset(++m_nPasteCount);
    for (auto& shape : pasted) shape->OffsetShape(offset.cx, offset.cy);
    if (!pasted.empty()) {
        // The group lasts to the end of this block and so spans both the shapes and the links
        // between them.
        CFOUndoGroup group(*m_pModel, "粘贴");
        const CFODrawShapeList added = m_pModel->AddShapes(std::move(pasted));
        m_selection = added;
        for (const CFOClipboard::Link& link : clipboard.GetLinks()) {
            // Link ends are stored as positions in the clipboard's shape list, so added has to be
            // in the same order as pasted.
            if (CFODrawShape* joined = PasteLink(*link.copy, added[link.fromShape]->GetPortAt(link.fromPort),
                                                  added[link.toShape]->GetPortAt(link.toPort), offset))
                m_selection.push_back(joined);
        }
    }
    UpdateScrollRange();
    InvalidateAll();
    // Reported after the paste: links left behind do not stop the rest from being pasted.
    if (!clipboard.GetLinksLeftBehind().empty()) {
        CString names;
        for (const CString& name : clipboard.GetLinksLeftBehind()) names += (names.IsEmpty() ? "" : "、") + name;
        AfxMessageBox(CString(kLinksLeftBehindMessage) + names, MB_OK);
    }
}

CFODrawShape* CFOPCanvasCore::PasteLink(const CFODrawShape& copy, CFOPortShape* from, CFOPortShape* to,
                                        const CSize& offset)
{
    // The bend points take the same offset as the shapes. The model then creates a new link
    // between the given ports, and of the copied link's own settings only the arrow types are
    // carried over here.
    std::vector<CPoint> points = copy.GetPointArray();
    for (CPoint& point : points) point.Offset(offset.cx, offset.cy);
    CFOLinkShape* link = m_pModel->AddLinkShape(copy.GetType(), points, from, to, 0);
    const auto* copied = dynamic_cast<const CFOLinkShape*>(&copy);
    if (link != nullptr && copied != nullptr) {
        link->SetStartArrowType(copied->GetStartArrowType());
        link->SetEndArrowType(copied->GetEndArrowType());
    }
    return link;
}

void CFOPCanvasCore::DoDeleteAction()
{
    if (m_pModel == nullptr || m_selection.empty()) return;
    // Attached links go together with their shapes. The list is gathered while the selection still
    // exists, and the selection is emptied before the removal so that it never points at removed
    // shapes.
    const CFODrawShapeList doomed = m_pModel->WithAttachedLinks(m_selection);
    m_selection.clear();
    m_pModel->RemoveShapes(doomed);
    InvalidateAll();
}

void CFOPCanvasCore::MoveSelection(int dx, int dy)
{
    ApplyGeometry(MovableSelection(), [dx, dy](CFODrawShape* s) { s->OffsetShape(dx, dy); }, "移动");
}

void CFOPCanvasCore::RotateSelection(int angle)
{
    ApplyGeometry(MovableSelection(), [angle](CFODrawShape* s) {
        // Each shape turns about its own centre, so the centres of a larger selection stay where
        // they are.
        const CPoint c = s->GetSnapRect().CenterPoint();
        s->RotateShape(angle, c.x, c.y);
    }, "旋转");
}

void CFOPCanvasCore::MirrorSelection(BOOL horizontal)
{
    ApplyGeometry(MovableSelection(), [horizontal](CFODrawShape* s) { s->MirrorShape(horizontal); }, "镜像");
}

void CFOPCanvasCore::DrawPage(CDC* dc, const CRect& clip)
{
    const CSize page = m_pModel->GetPageSize();
    const CRect pageRect(0, 0, page.cx, page.cy);
    QPainter* painter = dc->GetPainter();
    if (m_pModel->IsShowGrid()) {
        const int spacing = m_pModel->GetGridSpacing();
        // Dots closer than 4 device units are not drawn: a spacing of 10 is hidden at 30 percent
        // (3) and shown at 40 percent (4).
        if (spacing * m_nZoom / 100 >= 4) {
            painter->save();
            painter->setPen(QColor(180, 180, 180));
            // Starts at the grid line at or before the clip edge, so the dots stay in place in
            // partial repaints: edge 37 with spacing 10 starts at 30.
            const int left = std::max(0, clip.left - clip.left % spacing);
            const int top = std::max(0, clip.top - clip.top % spacing);
            for (int x = left; x <= std::min(clip.right, page.cx); x += spacing) {
                for (int y = top; y <= std::min(clip.bottom, page.cy); y += spacing) painter->drawPoint(x, y);
            }
            painter->restore();
        }
    }
    if (m_pModel->IsShowMargin()) {
        dc->SaveDC();
        dc->SelectPen(RGB(160, 160, 255), 0, PS_DOT);
        dc->SelectNullBrush();
        CRect margin = pageRect;
        margin.DeflateRect(m_pModel->GetMargin(), m_pModel->GetMargin());
        dc->Rectangle(margin);
        dc->RestoreDC();
    }
    if (m_pModel->IsBorderShow()) {
        dc->SaveDC();
        dc->SelectPen(RGB(0, 0, 0), 0);
        dc->SelectNullBrush();
        dc->Rectangle(pageRect);
        dc->RestoreDC();
    }
}

void CFOPCanvasCore::DrawSelection(CDC* dc)
{
    // Turns the handle size back into logical units, so it stays about the same on the screen at
    // any zoom; the minimum of 1 keeps handles visible when zoomed far in.
    const int half = std::max(1, kHandleSize * 100 / m_nZoom / 2);
    dc->SaveDC();
    dc->SelectPen(RGB(0, 0, 0), 0);
    dc->SelectSolidBrush(RGB(0, 200, 0));
    for (const CFODrawShape* shape : m_selection) {
        for (const CFOHandle& handle : DoGenInitItems(shape)) {
            const CPoint& p = handle.point;
            dc->Rectangle({p.x - half, p.y - half, p.x + half, p.y + half});
        }
    }
    dc->RestoreDC();
}

void CFOPCanvasCore::DrawTracking(CDC* dc)
{
    dc->SaveDC();
    dc->SelectPen(RGB(0, 0, 255), 0, PS_DASH);
    dc->SelectNullBrush();
    QPainter* painter = dc->GetPainter();
    switch (m_track) {
    case Track::move: {
        const CPoint start = m_pModel->SnapPoint(m_anchor);
        const CPoint end = m_pModel->SnapPoint(m_current);
        // The painter is shifted instead of the shapes, which keep their geometry until the
        // release.
        painter->translate(end.x - start.x, end.y - start.y);
        for (CFODrawShape* shape : MovableSelection()) shape->OnDrawTrackCustom(dc);
        break;
    }
    case Track::resize:
        // The release uses the same rectangle, so the preview and the result agree.
        dc->Rectangle(ResizedRect());
        break;
    case Track::rubberBand:
    case Track::create:
        dc->Rectangle(TrackedRect());
        break;
    case Track::link:
        if (m_pLinkFrom != nullptr) {
            dc->MoveTo(m_pLinkFrom->GetSpotPoint());
            dc->LineTo(m_current);
        }
        break;
    case Track::pending:
    case Track::none:
        break;
    }
    dc->RestoreDC();
}

void CFOPCanvasCore::Draw(CDC* dc, const std::vector<CRect>& logicalAreas)
{
    if (m_pModel == nullptr || logicalAreas.empty()) return;
    const CSize page = m_pModel->GetPageSize();
    dc->FillSolidRect({0, 0, page.cx, page.cy}, m_pModel->GetPageBkColor());
    // The union only limits the grid. Shapes are tested against each area separately, so two small
    // areas far apart do not cause everything between them to be drawn.
    CRect bounds = logicalAreas.front();
    for (const CRect& area : logicalAreas) bounds = bounds.United(area);
    DrawPage(dc, bounds);
    DrawShapes(dc, logicalAreas);
    if (m_pModel->IsDesignMode()) DrawSelection(dc);
    DrawTracking(dc);
}

void CFOPCanvasCore::DrawShapes(CDC* dc, const std::vector<CRect>& logicalAreas)
{
    if (m_pModel == nullptr) return;
    for (CFODrawShape* shape : m_pModel->GetFormObjects()) {
        const CRect box = shape->GetMaxRect();
        if (std::any_of(logicalAreas.begin(), logicalAreas.end(), [&](const CRect& area) { return box.Intersects(area); }))
            shape->OnDraw(dc);
    }
}

void CFOPCanvasCore::UpdateShapes(const CFODrawShapeSet& shapes, const CPoint& offset)
{
    // The origin spans every shape of the model: taken once, not per shape.
    const CPoint origin = GetOrigin();
    for (const CFODrawShape* shape : shapes) {
        CRect box = shape->GetMaxRect();
        // The box is shifted before it is invalidated, so a caller can repaint where shapes would
        // lie after a move; a zero offset repaints them in place.
        box.OffsetRect(offset.x, offset.y);
        InvalidateDevice(LogicalToDevice(box, origin));
    }
}

void CFOPCanvasCore::RepaintChangedShapes(const std::vector<LiveShapeChange>& changes)
{
    // A canvas that is not shown skips the work. Each change's box already covers the drawing
    // before and after it.
    if (changes.empty() || !IsCanvasShown())
        return;
    const CPoint origin = GetOrigin();
    for (const LiveShapeChange& change : changes)
        InvalidateDevice(LogicalToDevice(change.box, origin));
}

void CFOPCanvasCore::UpdateAreaOfShapes(const CFODrawShapeSet& shapes)
{
    if (shapes.empty()) return;
    // Joins all boxes into one invalidated rectangle, where UpdateShapes invalidates one per
    // shape. The first element is read directly, hence the check for an empty set.
    CRect area = shapes.front()->GetMaxRect();
    for (const CFODrawShape* shape : shapes) area = area.United(shape->GetMaxRect());
    InvalidateDevice(FOLPtoDP(area));
}

void CFOPCanvasCore::DropRemovedFromSelection()
{
    if (m_pModel == nullptr) return;
    // The selection does not own its shapes, so after a change of contents it must lose those the
    // model no longer lists before the next drawing or command uses them.
    std::erase_if(m_selection, [this](CFODrawShape* shape) { return !m_pModel->IsListed(shape); });
    if (m_pPressed != nullptr && !m_pModel->IsListed(m_pPressed)) m_pPressed = nullptr;
}

void CFOPCanvasCore::OnModelChanged(int hint, CObject* /*object*/)
{
    if (hint == FO_HINT_CONTENTS) DropRemovedFromSelection();
    // Leaving design mode drops the selection and both tools; entering it leaves them as they are.
    if (hint == FO_HINT_DESIGN_MODE && m_pModel != nullptr && !m_pModel->IsDesignMode()) {
        m_selection.clear();
        m_creating.reset();
        m_linkTool.reset();
        OnToolChanged();
    }
    if (hint == FO_HINT_DESIGN_MODE) OnDesignModeChanged();
    // A change of the modified state alone alters nothing on the canvas, so it causes no repaint.
    if (hint != FO_HINT_MODIFIED) {
        UpdateScrollRange();
        InvalidateAll();
    }
}

void CFOPCanvasCore::OnModelDestroyed(CFODataModel* model)
{
    if (model != m_pModel) return;
    // With the pointer cleared, the destructor and SetCurrentModel no longer call RemoveObserver
    // on the destroyed model.
    m_pModel = nullptr;
    m_selection.clear();
    m_track = Track::none;
    m_pPressed = nullptr;
    m_pLinkFrom = nullptr;
    InvalidateAll();
}

void CFOPCanvasCore::InvalidateDevice(const CRect& /*rect*/) {}

void CFOPCanvasCore::InvalidateAll() {}

void CFOPCanvasCore::UpdateScrollRange() {}

/*
 * Owns a diagram's shapes in two lists, the drawn one and one of detached shapes that undo may
 * still need, and moves shapes between them while actions run. An edit parks its new shape with
 * KeepDetached, then hands an action to Do, which executes it, puts it on the Qt undo stack and
 * tells the observers. A set and three name registers mirror the two lists, so a change to a list
 * must update them too, through List, Unlist or ListAllShapes and, for m_names, on first entry.
 * Loading builds everything aside and swaps it in at the end.
 */
#include "platform/diagramkit/FODataModel.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/ArchiveFile.h"
#include "platform/diagramkit/FOCompsActions.h"
#include "platform/diagramkit/FOEllipseShape.h"
#include "platform/diagramkit/FOLinkActions.h"
#include "platform/diagramkit/OutlineBounds.h"
#include "platform/diagramkit/FORoundButtonShape.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "platform/diagramkit/FOTurnCornerLinkShape.h"
#include "platform/diagramkit/FOUndoCommand.h"
#include "platform/diagramkit/FOPortShape.h"
#include "platform/ui/WinApp.h"

#include <QUndoStack>

#include <algorithm>

IMPLEMENT_SERIAL(CFODataModel, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// WritePage puts this number first in the record and ReadPage accepts 1 up to it. Fields are
// stored without tags, so a change to them needs a higher number and a branch in ReadPage for
// older records.
constexpr std::int32_t kModelVersion = 1;

} // namespace

CRect FODefaultBoxIfSmall(const CRect& rect, int width, int height)
{
    const CRect normal = rect.Normalized();
    if (!normal.IsRectEmpty() && (normal.Width() > 10 || normal.Height() >= 20)) return normal;
    // A click at (100, 100) with 80 x 40 gives (60, 80, 140, 120). An odd size keeps its full
    // length because the second half is width - width / 2: 61 splits into 30 and 31. A drag 200
    // wide but 0 high also lands here, since it counts as empty.
    return {rect.left - width / 2, rect.top - height / 2, rect.left + (width - width / 2),
            rect.top + (height - height / 2)};
}

CFODataModel::CFODataModel() : m_undoStack(std::make_unique<QUndoStack>())
{
    // The stack emits this signal when an edit, an undo, a redo or setClean crosses the clean
    // point. The lambda captures this, so the stack must not signal once the model is being torn
    // down.
    QObject::connect(m_undoStack.get(), &QUndoStack::cleanChanged, [this](bool) { OnModifiedChanged(); });
}

CFODataModel::~CFODataModel()
{
    // Observers hear of the end first, while the shapes still exist. The copy lets them call
    // RemoveObserver from the callback. Parts of derived models are already destroyed here, so
    // virtual calls made by an observer reach this class's versions.
    const std::vector<CFOModelObserver*> observers = m_observers;
    for (CFOModelObserver* observer : observers) observer->OnModelDestroyed(this);
    // Commands hold actions that point at shapes: they go first, and a
    // model going away changes nothing anybody is told about.
    m_undoStack->blockSignals(true);
    m_undoStack->clear();
    m_undoStack.reset();
    m_shapes.clear();
    m_detached.clear();
}

void CFODataModel::DoInitData()
{
    ShowGrid(TRUE);
    SetSnapToGrid(FALSE);
    SetDesignMode(TRUE);
}

CFODrawShapeList CFODataModel::GetFormObjects() const
{
    CFODrawShapeList list;
    list.reserve(m_shapes.size());
    for (const auto& shape : m_shapes) list.push_back(shape.get());
    return list;
}

CFODrawShape* CFODataModel::GetShapeAt(int index) const
{
    if (index < 0 || index >= GetShapeCount()) return nullptr;
    return m_shapes[static_cast<std::size_t>(index)].get();
}

int CFODataModel::IndexOf(const CFODrawShape* shape) const
{
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        if (m_shapes[i].get() == shape) return static_cast<int>(i);
    }
    return -1;
}

CFODrawShape* CFODataModel::InsertShape(std::unique_ptr<CFODrawShape> shape, int index)
{
    if (!shape) return nullptr;
    CFODrawShape* raw = shape.get();
    raw->SetModel(this);
    if (index < 0 || index > GetShapeCount()) m_shapes.push_back(std::move(shape));
    else m_shapes.insert(m_shapes.begin() + index, std::move(shape));
    // List fills only the registers of the drawn list, so m_names is filled here. AttachShape does
    // not do this, because KeepDetached has already entered the name of the shapes it handles.
    m_names.Add(raw->GetObjectName());
    List(*raw);
    NotifyObserver(FO_HINT_CONTENTS, nullptr);
    return raw;
}

// The result belongs to the caller and is unknown to the model until KeepDetached or InsertShape
// takes it. Overrides that fall back to this version get null for a type it does not make, links
// and ports included.
std::unique_ptr<CFODrawShape> CFODataModel::DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                               const CFOToolBoxItem* /*item*/)
{
    std::unique_ptr<CFODrawShape> shape;
    CRect box;
    switch (type) {
    case FO_COMP_RECTANGLE:
        shape = std::make_unique<CFODrawPortsShape>();
        box = FODefaultBoxIfSmall(rect, 80, 40);
        break;
    case FO_COMP_ELLIPSE:
        shape = std::make_unique<CFOEllipseShape>();
        box = FODefaultBoxIfSmall(rect, 60, 60);
        break;
    case FO_COMP_STATIC:
        shape = std::make_unique<CFOStaticShape>();
        box = FODefaultBoxIfSmall(rect, 100, 30);
        break;
    case FO_COMP_ROUNDBUTTON:
        shape = std::make_unique<CFORoundButtonShape>();
        box = FODefaultBoxIfSmall(rect, 60, 30);
        break;
    default:
        return nullptr;
    }
    shape->SetType(type);
    shape->Create(box, caption);
    return shape;
}

CFODrawShape* CFODataModel::AddShapeByType(UINT type, CRect& rect, const CString& caption,
                                           const CFOToolBoxItem* item)
{
    std::unique_ptr<CFODrawShape> shape = DoCreateShapeByType(type, rect, caption, item);
    if (!shape) return nullptr;
    // The name has to be settled before KeepDetached, which enters the shape's current name in
    // m_names.
    if (shape->GetObjectName().IsEmpty()) shape->SetObjectName(GetUniqueName(shape->GetType()));
    // The model takes ownership before the action runs: the action gets only a plain pointer, and
    // AttachShape finds shapes nowhere but in m_detached.
    CFODrawShape* raw = KeepDetached(std::move(shape));
    Do(std::make_unique<CFOAddCompsAction>(this, CFODrawShapeList{raw}));
    return raw;
}

CFODrawShapeList CFODataModel::AddShapes(std::vector<std::unique_ptr<CFODrawShape>> shapes)
{
    CFODrawShapeList added;
    for (auto& shape : shapes) {
        if (!shape) continue;
        // Each shape is registered by KeepDetached before the next one is looked at, so names
        // within one batch are kept apart as well. If two shapes arrive as "Shape3" and that name
        // is free, the first keeps it and the second gets the first free number.
        if (shape->GetObjectName().IsEmpty() || IsNameTaken(shape->GetObjectName()))
            shape->SetObjectName(GetUniqueName(shape->GetType()));
        added.push_back(KeepDetached(std::move(shape)));
    }
    if (!added.empty()) Do(std::make_unique<CFOAddCompsAction>(this, added));
    return added;
}

BOOL CFODataModel::IsOwnShapeType(UINT type) const
{
    switch (type) {
    case FO_COMP_RECTANGLE:
    case FO_COMP_ELLIPSE:
    case FO_COMP_STATIC:
    case FO_COMP_ROUNDBUTTON:
    case FO_COMP_LINK:
        return TRUE;
    default:
        return FALSE;
    }
}

std::unique_ptr<CFODrawShape> CFODataModel::DoCreatePastedShape(const CFODrawShape& copy)
{
    return copy.Copy();
}

CFOLinkShape* CFODataModel::AddLinkShape(UINT /*type*/, const std::vector<CPoint>& points, CFOPortShape* from,
                                         CFOPortShape* to, int /*flag*/)
{
    // Two null ends are not the same port: they pass this test, and the next one lets them through
    // only when hole links are allowed. That gives a link with both ends free.
    if (from != nullptr && from == to) return nullptr;
    if ((from == nullptr || to == nullptr) && !m_bAllowHoleLink) return nullptr;
    auto link = std::make_unique<CFOTurnCornerLinkShape>();
    link->SetType(FO_COMP_LINK);
    link->Create(points, from, to);
    link->SetObjectName(GetUniqueName(FO_COMP_LINK));
    link->SetEndArrowType(FO_ARROW_FILLED);
    CFOLinkShape* raw = static_cast<CFOLinkShape*>(KeepDetached(std::move(link)));
    auto action = std::make_unique<CFOAddLinkAction>(this, raw);
    action->SetFromPort(from);
    action->SetToPort(to);
    Do(std::move(action));
    return raw;
}

BOOL CFODataModel::RemoveShape(CFODrawShape* shape) { return RemoveShapes(CFODrawShapeList{shape}); }

BOOL CFODataModel::RemoveShapes(const CFODrawShapeList& shapes)
{
    return Do(std::make_unique<CFORemoveCompsAction>(this, shapes));
}

CFODrawShapeList CFODataModel::WithAttachedLinks(const CFODrawShapeList& shapes) const
{
    CFODrawShapeList all = shapes;
    // The walk goes over the given shapes, not over the growing result, so links that hang on an
    // added link are not followed. A link between two given shapes is met twice but listed once.
    // Null entries are passed over here yet stay in the result.
    for (CFODrawShape* shape : shapes) {
        if (shape == nullptr) continue;
        for (CFODrawShape* link : shape->GetAttachedLinks()) {
            if (std::find(all.begin(), all.end(), link) == all.end()) all.push_back(link);
        }
    }
    return all;
}

CFODrawShape* CFODataModel::HitTest(const CPoint& point) const
{
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        CFODrawShape* shape = it->get();
        if (!shape->IsVisible()) continue;
        if (shape->PtInShape(point)) return shape;
        // Ports are tried before moving to the next shape down, so a port that sticks out of an
        // upper shape wins over the body of a lower one.
        for (int i = 0; i < shape->GetPortsCount(); ++i) {
            if (shape->GetPortAt(i)->PtInShape(point)) return shape;
        }
    }
    return nullptr;
}

CFOPortShape* CFODataModel::HitTestPort(const CPoint& point, int tolerance) const
{
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        CFODrawShape* shape = it->get();
        if (!shape->IsVisible()) continue;
        for (int i = shape->GetPortsCount() - 1; i >= 0; --i) {
            CFOPortShape* port = shape->GetPortAt(i);
            CRect box = port->GetSnapRect();
            box.InflateRect(tolerance, tolerance);
            // PtInRect leaves out the right and bottom edges, so one is added to make the
            // tolerance equal on all sides. A port from 10 to 16 with tolerance 3 is hit from 7 to
            // 19 inclusive.
            box.right += 1;
            box.bottom += 1;
            if (box.PtInRect(point)) return port;
        }
    }
    return nullptr;
}

CFODrawShapeList CFODataModel::ShapesInRect(const CRect& rect) const
{
    const CRect area = rect.Normalized();
    CFODrawShapeList inside;
    for (const auto& shape : m_shapes) {
        const CRect box = shape->GetSnapRect();
        // Edges that coincide with the area's still count as inside. The result keeps drawing
        // order, and hidden shapes are left out.
        if (shape->IsVisible() && box.left >= area.left && box.right <= area.right && box.top >= area.top &&
            box.bottom <= area.bottom)
            inside.push_back(shape.get());
    }
    return inside;
}

CString CFODataModel::CreateBaseName(UINT type)
{
    switch (type) {
    case FO_COMP_LINK:
        return "Link";
    case FO_COMP_PORT:
        return "Port";
    default:
        return "Shape";
    }
}

// Goes through the virtual CreateBaseName, so an editor that overrides only the name base changes
// the captions with it.
CString CFODataModel::CreateBaseCaption(UINT type) { return CreateBaseName(type); }

// Removed shapes keep their names taken: with Shape1 deleted the next one is Shape2, and undo can
// bring Shape1 back without a clash. The call reserves nothing, so two calls with no registration
// between them return the same name.
CString CFODataModel::GetUniqueName(UINT type) { return m_names.FirstFreeNumbered(CreateBaseName(type)); }

CString CFODataModel::GetUniqueCaption(UINT type) { return FirstFreeCaption(CreateBaseCaption(type)); }

BOOL CFODataModel::IsNameTaken(const CString& name) const { return m_names.IsTaken(name) ? TRUE : FALSE; }

// The returned reference is to the cache itself, which is refilled by the first call after a list
// change, so don't hold it across edits. GetLiveShape is asked only while gathering; a shape whose
// answer changes later is not noticed until the list changes.
const CFODrawShapeList& CFODataModel::GetLiveShapes() const
{
    if (!m_bLiveShapesKnown) {
        m_liveShapes.clear();
        for (const auto& shape : m_shapes) {
            if (shape->GetLiveShape() != nullptr) m_liveShapes.push_back(shape.get());
        }
        m_bLiveShapesKnown = true;
    }
    return m_liveShapes;
}

void CFODataModel::List(const CFODrawShape& shape)
{
    m_bLiveShapesKnown = false;
    m_listed.insert(&shape);
    m_listedNames.Add(shape.GetObjectName());
    m_listedCaptions.Add(shape.GetObjectCaption());
}

// Removes the name and caption the shape has now. This matches what List added only if every
// rename in between was reported through OnShapeRenamed.
void CFODataModel::Unlist(const CFODrawShape& shape)
{
    m_bLiveShapesKnown = false;
    m_listed.erase(&shape);
    m_listedNames.Remove(shape.GetObjectName());
    m_listedCaptions.Remove(shape.GetObjectCaption());
}

void CFODataModel::ListAllShapes()
{
    m_bLiveShapesKnown = false;
    m_listed.clear();
    // m_names covers both lists, the other two registers only the drawn one. That is why the
    // detached shapes are added to m_names alone at the end.
    for (CFONameRegister* names : {&m_names, &m_listedNames, &m_listedCaptions}) names->Clear();
    for (const auto& shape : m_shapes) {
        m_names.Add(shape->GetObjectName());
        List(*shape);
    }
    for (const auto& shape : m_detached) m_names.Add(shape->GetObjectName());
}

void CFODataModel::OnShapeRenamed(const CFODrawShape& shape, const CString& formerName, const CString& formerCaption)
{
    // Every shape that names this model as its own is in the list or kept
    // out of it.
    m_names.Remove(formerName);
    m_names.Add(shape.GetObjectName());
    // The shape already carries its new name and caption, hence the former ones as arguments. A
    // detached shape is only in m_names, because Unlist took it out of the other two registers;
    // List enters its current values when it returns.
    if (!IsListed(&shape)) return;
    m_listedNames.Remove(formerName);
    m_listedNames.Add(shape.GetObjectName());
    m_listedCaptions.Remove(formerCaption);
    m_listedCaptions.Add(shape.GetObjectCaption());
}

BOOL CFODataModel::Do(std::unique_ptr<CFOAction> action, BOOL keep)
{
    if (!action || !action->Execute()) return FALSE;
    if (keep) {
        // The stack takes ownership of the command and drops any steps that could still be redone.
        // QUndoStack::push also calls the command's redo at once, after the action has already
        // been executed above.
        m_undoStack->push(new CFOUndoCommand(std::move(action)));
    } else if (!m_bModified) {
        // The undo stack knows nothing of an action that is not kept, so this flag records the
        // change instead. Undoing back to the clean point does not reset it;
        // SetModifiedFlag(FALSE), ResetContent and loading do.
        m_bModified = true;
        OnModifiedChanged();
    }
    NotifyObserver(FO_HINT_CONTENTS, nullptr);
    return TRUE;
}

// Must be matched by EndUndoGroup, which CFOUndoGroup does by its lifetime. While a macro is open,
// QUndoStack refuses to undo or redo. A group in which nothing was done still leaves a step on the
// stack.
void CFODataModel::BeginUndoGroup(const CString& label) { m_undoStack->beginMacro(ToQString(label)); }

void CFODataModel::EndUndoGroup() { m_undoStack->endMacro(); }

void CFODataModel::Undo() { m_undoStack->undo(); }

void CFODataModel::Redo() { m_undoStack->redo(); }

BOOL CFODataModel::CanUndo() const { return m_undoStack->canUndo() ? TRUE : FALSE; }

BOOL CFODataModel::CanRedo() const { return m_undoStack->canRedo() ? TRUE : FALSE; }

BOOL CFODataModel::IsDirty() const { return m_undoStack->isClean() ? FALSE : TRUE; }

void CFODataModel::SetModifiedFlag(BOOL modified)
{
    // Set before setClean, because setClean may emit cleanChanged and observers then ask
    // IsModified at once. In that case they are told twice, the second time by the call below.
    m_bModified = modified != FALSE;
    if (!modified) m_undoStack->setClean();
    OnModifiedChanged();
}

void CFODataModel::OnModifiedChanged()
{
    NotifyObserver(FO_HINT_MODIFIED, nullptr);
    AfxUpdateModifiedMark();
}

BOOL CFODataModel::IsModified() const { return (m_bModified || !m_undoStack->isClean()) ? TRUE : FALSE; }

void CFODataModel::SetDesignMode(BOOL design)
{
    m_bDesignMode = design != FALSE;
    NotifyObserver(FO_HINT_DESIGN_MODE, nullptr);
}

// The pointers are not owned, so an observer has to call RemoveObserver before it is destroyed.
// One added during a notification is first told at the next, since NotifyObserver walks a copy.
void CFODataModel::AddObserver(CFOModelObserver* observer)
{
    if (observer != nullptr && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CFODataModel::RemoveObserver(CFOModelObserver* observer) { std::erase(m_observers, observer); }

void CFODataModel::NotifyObserver(int hint, CObject* object)
{
    // An observer may remove itself while it is told.
    const std::vector<CFOModelObserver*> observers = m_observers;
    for (CFOModelObserver* observer : observers) observer->OnModelChanged(hint, object);
}

CPoint CFODataModel::SnapPoint(const CPoint& point) const
{
    if (!m_bSnapToGrid) return point;
    auto snap = [this](int v) {
        const int g = m_nGridSpacing;
        // Integer division cuts towards zero, so negative values are mirrored to round like
        // positive ones. With spacing 10, 14 gives 10 and 15 gives 20, while -14 gives -10 and -15
        // gives -20. The spacing is never 0, as SetGridSpacing and ReadPage keep it at 2 or more.
        return (v >= 0 ? (v + g / 2) / g : -((-v + g / 2) / g)) * g;
    };
    return {snap(point.x), snap(point.y)};
}

void CFODataModel::SetPrintOrientation(int orientation)
{
    m_nOrientation = orientation == 2 ? 2 : 1;
    // Sorting the sides first makes repeated calls harmless: 794 x 1123 turned to landscape
    // becomes 1123 x 794 and stays so on a second call. A value other than 2 means portrait.
    const int shortSide = std::min(m_pageSize.cx, m_pageSize.cy);
    const int longSide = std::max(m_pageSize.cx, m_pageSize.cy);
    m_pageSize = m_nOrientation == 2 ? CSize(longSide, shortSide) : CSize(shortSide, longSide);
    NotifyObserver(FO_HINT_PAGE, nullptr);
}

void CFODataModel::SetPageSize(const CSize& size)
{
    m_pageSize = CSize(std::max(50, size.cx), std::max(50, size.cy));
    // The orientation follows from the sides after the lower limit of 50 is applied; a square page
    // counts as portrait.
    m_nOrientation = m_pageSize.cx > m_pageSize.cy ? 2 : 1;
    NotifyObserver(FO_HINT_PAGE, nullptr);
}

CRect CFODataModel::GetCanvasRect() const
{
    CRect canvas(0, 0, m_pageSize.cx, m_pageSize.cy);
    // Shapes left of or above the page pull the canvas below 0, so its origin need not be (0, 0).
    // Hidden shapes count, detached ones do not.
    for (const auto& shape : m_shapes) canvas = canvas.United(shape->GetMaxRect());
    return canvas;
}

namespace {

// The index of the tile of the given size that holds the coordinate.
int PrintTileOf(int coordinate, int size)
{
    // Rounds down for negative coordinates too, where plain division would put -1 into tile 0.
    // With size 794, 793 gives 0 and 794 gives 1, while -1 and -794 give -1 and -795 gives -2.
    return coordinate >= 0 ? coordinate / size : -((-coordinate + size - 1) / size);
}

} // namespace

std::vector<CRect> CFODataModel::GetPrintPages() const
{
    const int width = std::max(1, m_pageSize.cx);
    const int height = std::max(1, m_pageSize.cy);
    const CRect canvas = GetCanvasRect();
    std::vector<CRect> pages;
    // Right and bottom lie just outside the canvas, hence the - 1: a canvas 1123 high on pages of
    // 1123 ends in row 0 and gives no extra row. A shape reaching to x = 800 on pages 794 wide
    // brings in column 1, whose page runs from 794 to 1588.
    for (int row = PrintTileOf(canvas.top, height); row <= PrintTileOf(canvas.bottom - 1, height); ++row) {
        for (int column = PrintTileOf(canvas.left, width); column <= PrintTileOf(canvas.right - 1, width); ++column) {
            const CRect page(column * width, row * height, (column + 1) * width, (row + 1) * height);
            const bool used = std::any_of(m_shapes.begin(), m_shapes.end(), [&page](const auto& shape) {
                return shape->GetMaxRect().Intersects(page);
            });
            if (used) pages.push_back(page);
        }
    }
    if (pages.empty()) pages.emplace_back(0, 0, width, height);
    return pages;
}

void CFODataModel::ResetContent()
{
    // The commands go before the shapes their actions point at. ListAllShapes comes after both
    // lists are empty, so it clears the registers, the set and the live cache.
    m_undoStack->clear();
    m_shapes.clear();
    m_detached.clear();
    ListAllShapes();
    m_bModified = false;
    NotifyObserver(FO_HINT_CONTENTS, nullptr);
}

void CFODataModel::WritePage(CArchive& ar) const
{
    // The order and the fixed widths are the record's format, and ReadPage must mirror them. The
    // design mode goes through StoredDesignMode, so a derived model can store another mode than
    // the current one.
    ar << kModelVersion << m_bShowGrid << m_bSnapToGrid << static_cast<std::int32_t>(m_nGridSpacing)
       << m_bShowBorder << m_bShowMargin << m_bAllowHoleLink << static_cast<DWORD>(m_crPage)
       << static_cast<DWORD>(m_crCanvas) << static_cast<std::int32_t>(m_nOrientation)
       << static_cast<std::int32_t>(m_pageSize.cx) << static_cast<std::int32_t>(m_pageSize.cy)
       << static_cast<std::int32_t>(m_nMargin) << StoredDesignMode();
}

void CFODataModel::ReadPage(CArchive& ar)
{
    std::int32_t version = 0;
    ar >> version;
    if (version < 1 || version > kModelVersion)
        throw CArchiveException(CArchiveException::badSchema, "unknown diagram record version");
    std::int32_t grid = 0, orientation = 0, width = 0, height = 0, margin = 0;
    DWORD page = 0, canvas = 0;
    // Some values go straight into the members before the checks below have run. Serialize
    // therefore calls this on a scratch model, so that a record that fails halfway leaves the real
    // one unchanged.
    ar >> m_bShowGrid >> m_bSnapToGrid >> grid >> m_bShowBorder >> m_bShowMargin >> m_bAllowHoleLink >> page >>
        canvas >> orientation >> width >> height >> margin >> m_bDesignMode;
    // Negative lengths are checked as 0 and then raised to the same minimums the setters use: a
    // stored width of -5 becomes 50, a grid of 0 becomes 2.
    CheckOutlineLength(std::max(0, width), kMaxPageSide);
    CheckOutlineLength(std::max(0, height), kMaxPageSide);
    CheckOutlineLength(std::max(0, margin), kMaxPageSide);
    CheckOutlineLength(std::max(0, grid), kMaxPageSide);
    m_nGridSpacing = std::max(2, grid);
    m_crPage = page;
    m_crCanvas = canvas;
    m_nOrientation = orientation == 2 ? 2 : 1;
    m_pageSize = CSize(std::max(50, width), std::max(50, height));
    m_nMargin = std::max(0, margin);
}

void CFODataModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WritePage(ar);
        // The shapes with ports go before the links, so that a link's ports
        // are always known when the link is read; the flags keep the order.
        ar << static_cast<std::int32_t>(m_shapes.size());
        for (const auto& shape : m_shapes) ar << static_cast<BYTE>(shape->AsLink() != nullptr ? 1 : 0);
        for (bool links : {false, true}) {
            for (const auto& shape : m_shapes) {
                if ((shape->AsLink() != nullptr) == links) ar << static_cast<const CObject*>(shape.get());
            }
        }
        return;
    }
    // Read aside; the model takes the result only when all of it was read.
    CFODataModel scratch;
    scratch.ReadPage(ar);
    std::int32_t count = 0;
    ar >> count;
    // The count comes from the file, so it is checked before it sizes the vector.
    ar.CheckCount(count, 2);
    std::vector<BYTE> isLink(static_cast<std::size_t>(count));
    for (BYTE& flag : isLink) ar >> flag;
    std::vector<std::unique_ptr<CFODrawShape>> shapes;
    std::vector<std::unique_ptr<CFODrawShape>> links;
    for (bool wantLinks : {false, true}) {
        for (BYTE flag : isLink) {
            if ((flag != 0) != wantLinks) continue;
            CFODrawShape* shape = nullptr;
            ar >> shape;
            if (shape == nullptr) throw CArchiveException(CArchiveException::badIndex, "an empty shape entry");
            std::unique_ptr<CFODrawShape> owned(shape);
            const bool readLink = shape->AsLink() != nullptr;
            // The archive may return an object it has already delivered, or one owned by a parent
            // shape. Both lists are searched because a link entry can refer back to an ordinary
            // shape. Such a pointer must be released from owned before the throw, or it would be
            // deleted twice.
            const bool seen = std::any_of(shapes.begin(), shapes.end(), [shape](const auto& s) { return s.get() == shape; }) ||
                              std::any_of(links.begin(), links.end(), [shape](const auto& s) { return s.get() == shape; });
            if (seen || shape->GetParentComp() != nullptr) {
                owned.release();  // a back-reference: someone owns it already
                throw CArchiveException(CArchiveException::badIndex, "a shape stored twice");
            }
            if (readLink != wantLinks)
                throw CArchiveException(CArchiveException::badIndex, "a shape out of place");
            (wantLinks ? links : shapes).push_back(std::move(owned));
        }
    }
    std::vector<std::unique_ptr<CFODrawShape>> ordered;
    ordered.reserve(isLink.size());
    std::size_t nextShape = 0;
    std::size_t nextLink = 0;
    // The flags merge the two groups back into drawing order. A list A, L, B with L a link is
    // stored as flags 0 1 0 followed by A, B, L; here the flags pick A, then L, then B.
    for (BYTE flag : isLink) ordered.push_back(std::move(flag != 0 ? links[nextLink++] : shapes[nextShape++]));

    // From here on the real model changes. The undo commands go first, since they point at shapes
    // that the next two lines destroy.
    m_undoStack->clear();
    m_detached.clear();
    m_shapes = std::move(ordered);
    for (const auto& shape : m_shapes) shape->SetModel(this);
    ListAllShapes();
    // A new page field has to be copied here as well as written and read, or loading drops it. The
    // title and file name are not in the record and keep their values.
    m_bShowGrid = scratch.m_bShowGrid;
    m_bSnapToGrid = scratch.m_bSnapToGrid;
    m_nGridSpacing = scratch.m_nGridSpacing;
    m_bShowBorder = scratch.m_bShowBorder;
    m_bShowMargin = scratch.m_bShowMargin;
    m_bAllowHoleLink = scratch.m_bAllowHoleLink;
    m_crPage = scratch.m_crPage;
    m_crCanvas = scratch.m_crCanvas;
    m_nOrientation = scratch.m_nOrientation;
    m_pageSize = scratch.m_pageSize;
    m_nMargin = scratch.m_nMargin;
    m_bDesignMode = scratch.m_bDesignMode;
    m_bModified = false;
    // The members were set without their setters, so this hint also has to stand for the new page
    // look and design mode.
    NotifyObserver(FO_HINT_CONTENTS, nullptr);
}

// Leaves the modified flag and the stack's clean point alone; marking the document as saved takes
// a SetModifiedFlag(FALSE) from the caller.
BOOL CFODataModel::SaveDocument(const CString& path)
{
    m_strFileName = path;
    return SaveArchiveFile(path, [this](CArchive& ar) { Serialize(ar); }) ? TRUE : FALSE;
}

// Does not take over the path as SaveDocument does; SetFileName is up to the caller.
BOOL CFODataModel::OpenDocument(const CString& path)
{
    return LoadArchiveFile(path, [this](CArchive& ar) { Serialize(ar); }) ? TRUE : FALSE;
}

// InsertShape and loading do not call this hook, so an editor that keeps data of its own per shape
// must cover those two ways in separately.
void CFODataModel::OnShapesInserted(const CFODrawShapeList& /*shapes*/) {}

void CFODataModel::OnShapesRemoved(const CFODrawShapeList& /*shapes*/) {}

int CFODataModel::DetachShape(CFODrawShape* shape)
{
    const int index = IndexOf(shape);
    if (index < 0) return -1;
    Unlist(*shape);
    m_detached.push_back(std::move(m_shapes[static_cast<std::size_t>(index)]));
    m_shapes.erase(m_shapes.begin() + index);
    // The index is the position at the moment of removal, so several shapes must go back in
    // reverse order. Taking B and then C out of A B C D returns 1 both times; C put back at 1 and
    // then B at 1 restores the order, the other way round gives A C B D.
    return index;
}

void CFODataModel::AttachShape(CFODrawShape* shape, int index)
{
    const auto it = std::find_if(m_detached.begin(), m_detached.end(), [shape](const auto& s) { return s.get() == shape; });
    // A shape that is not detached is left alone, so attaching it a second time changes nothing.
    if (it == m_detached.end()) return;
    std::unique_ptr<CFODrawShape> owned = std::move(*it);
    m_detached.erase(it);
    if (index < 0 || index > GetShapeCount()) m_shapes.push_back(std::move(owned));
    else m_shapes.insert(m_shapes.begin() + index, std::move(owned));
    List(*shape);
}

CFODrawShape* CFODataModel::KeepDetached(std::unique_ptr<CFODrawShape> shape)
{
    if (!shape) return nullptr;
    shape->SetModel(this);
    m_detached.push_back(std::move(shape));
    // The name stays in m_names when the shape later moves between the lists, so it must be
    // entered just once, here. The returned pointer stays valid through those moves, because only
    // the unique_ptr changes place.
    m_names.Add(m_detached.back()->GetObjectName());
    return m_detached.back().get();
}

BOOL CFODataModel::IsDetached(const CFODrawShape* shape) const
{
    return std::any_of(m_detached.begin(), m_detached.end(), [shape](const auto& s) { return s.get() == shape; })
               ? TRUE
               : FALSE;
}

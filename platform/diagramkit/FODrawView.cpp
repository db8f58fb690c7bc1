/*
 * Joins a Qt canvas widget to the diagram kit: events arrive in device pixels, are turned into
 * logical units and act on the current model or the selection. Painting runs the other way, from
 * logical units through zoom, origin and scroll to the pixels that need it. The scroll position
 * lives both in the canvas core and in the scroll bars, and the methods here keep the two in step.
 * A caption edit holds an editor widget and a shape from EditCaption until EndCaptionEdit, which
 * hands the new text to the model as an action. Printing and page images skip the scroll and zoom
 * state and map the page straight to their target.
 */
#include "platform/diagramkit/FODrawView.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOCanvasWidget.h"
#include "platform/diagramkit/FOCaptionAction.h"
#include "platform/diagramkit/FOCaptionEditor.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "platform/diagramkit/FODoc.h"
#include "platform/diagramkit/FOPMDIChildWnd.h"
#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/QtText.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

IMPLEMENT_DYNCREATE(CFODrawView, CView)

namespace {

// Redo answers Ctrl+Y and Ctrl+Shift+Z on every desktop, whatever the
// desktop's own key scheme binds (X11 desktops bind only Ctrl+Shift+Z).
bool IsRedoKey(const QKeyEvent& event)
{
    // The keypad bit is dropped because the comparisons below are exact: with it set, Ctrl+Y would
    // not equal plain Ctrl. Exactness also means that Ctrl+Alt+Y does not match here.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.matches(QKeySequence::Redo) || (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Y) ||
           (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_Z);
}

} // namespace

// The canvas fills the view without margins and is its focus proxy, so focus given to the view
// lands on the canvas, where the keys are handled.
CFODrawView::CFODrawView() : m_canvas(new CFOCanvasWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    setFocusProxy(m_canvas);
    MapEditCommands();
}

// A caption still being edited ends here, as leaving its box ends it: its
// text is kept while the view is still whole. Left to the child widgets'
// teardown, the editor would lose its focus and finish through a view
// already taken apart.
CFODrawView::~CFODrawView()
{
    EndPendingEdit();
}

QWidget* CFODrawView::GetCanvasViewport() const { return m_canvas->viewport(); }

CRect CFODrawView::GetShownLogicalRect() const
{
    // QRect::bottomRight is the last pixel inside, so a viewport of 800 by 600 is converted from
    // (0, 0) and (799, 599).
    const QRect shown = m_canvas->viewport()->rect();
    return {FODPtoLP(FromQPoint(shown.topLeft())), FODPtoLP(FromQPoint(shown.bottomRight()))};
}

// TRUE also promises that there is a model. Code that has passed this check, such as the key
// handling and the editing menu, uses GetCurrentModel() without testing it again.
BOOL CFODrawView::IsEditable() const
{
    return GetCurrentModel() != nullptr && GetCurrentModel()->IsDesignMode() ? TRUE : FALSE;
}

void CFODrawView::MapEditCommands()
{
    auto editable = [this](CCmdUI* ui) { ui->Enable(IsEditable()); };
    auto withSelection = [this](CCmdUI* ui) { ui->Enable(IsEditable() && !GetSelectShapes().empty()); };
    MapCommand(ID_EDIT_COPY, [this] { OnFOPEditCopy(); });
    MapUpdate(ID_EDIT_COPY, withSelection);
    MapCommand(ID_EDIT_PASTE, [this] { OnFOPEditPaste(); });
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) { ui->Enable(IsEditable() && CanPaste()); });
    MapCommand(ID_EDIT_CLEAR, [this] { DoDeleteAction(); });
    MapUpdate(ID_EDIT_CLEAR, withSelection);
    MapCommand(ID_EDIT_SELECT_ALL, [this] { SelectAll(); });
    MapUpdate(ID_EDIT_SELECT_ALL, editable);
    MapCommand(ID_EDIT_UNDO, [this] { GetCurrentModel()->Undo(); });
    // IsEditable must stay on the left of the &&: it yields FALSE without a model, and CanUndo is
    // then not called on a null pointer. The same holds for redo below.
    MapUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(IsEditable() && GetCurrentModel()->CanUndo()); });
    MapCommand(ID_EDIT_REDO, [this] { GetCurrentModel()->Redo(); });
    MapUpdate(ID_EDIT_REDO, [this](CCmdUI* ui) { ui->Enable(IsEditable() && GetCurrentModel()->CanRedo()); });
    MapCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
    MapUpdate(ID_EDIT_CUT, withSelection);
    MapCommand(ID_ZOOM_IN, [this] { ZoomIn(); });
    MapCommand(ID_ZOOM_OUT, [this] { ZoomOut(); });
    MapCommand(ID_ZOOM_100, [this] { SetZoomScale(100); });
    MapCommand(ID_ZOOM_SELECTION, [this] { ZoomToSelection(); });
    MapUpdate(ID_ZOOM_SELECTION, [this](CCmdUI* ui) { ui->Enable(!GetSelectShapes().empty()); });
    MapPrintCommands();
}

void CFODrawView::OnInitialUpdate()
{
    // The model is set before the base class runs its initial update, so that update already finds
    // it. With a document of another class the current model is left as it is.
    if (auto* document = dynamic_cast<CFODoc*>(GetDocument())) SetCurrentModel(document->GetModel());
    CView::OnInitialUpdate();
}

// Paints the device pixels in area: first the canvas colour beside the page, then the page and
// shapes through Draw. Without a model the whole area gets the grey fill.
void CFODrawView::PaintCanvas(QPainter& painter, const QRegion& area)
{
    CFODataModel* model = GetCurrentModel();
    const COLORREF canvas = model != nullptr ? model->GetBkColor() : RGB(192, 192, 192);
    // The page fills its own pixels: the canvas colour goes only beside it.
    const QRegion besidePage = model != nullptr ? area.subtracted(PageInteriorOnDevice()) : area;
    for (const QRect& rect : besidePage) painter.fillRect(rect, ToQColor(canvas));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double scale = GetZoomScale() / 100.0;
    const CPoint origin = GetOrigin();
    CDC dc(&painter);
    // A shape is drawn where its box comes within a handle's size of the
    // area (an antialiased edge may reach a pixel past its box).
    const auto logicalReach = [this](QRect rect) {
        // The margin is added in device pixels, before the conversion, so it stays the same width
        // on screen at any zoom.
        rect.adjust(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
        return CRect(FODPtoLP(FromQPoint(rect.topLeft())), FODPtoLP(FromQPoint(rect.bottomRight())));
    };
    // The painter applies the last transform first, so a logical x lands at (x - origin) * scale -
    // scroll, the same formula as in PageInteriorOnDevice. With zoom 200, origin -50 and scroll
    // 30, x = 100 lands at 150 * 2 - 30 = 270.
    const auto drawIn = [&](const std::vector<CRect>& logicalAreas) {
        painter.save();
        painter.translate(-GetScrollPos().x, -GetScrollPos().y);
        painter.scale(scale, scale);
        painter.translate(-origin.x, -origin.y);
        Draw(&dc, logicalAreas);
        painter.restore();
    };
    // In this mode the rectangles of a split area are drawn one by one, each under its own clip.
    // The save and restore around the clip are needed: the rectangles of a region do not overlap,
    // so intersecting a second one with the first would leave nothing to paint.
    if (m_paintsBoxByBox && area.rectCount() > 1) {
        for (const QRect& rect : area) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            drawIn({logicalReach(rect)});
            painter.restore();
        }
        return;
    }
    std::vector<CRect> logicalAreas;
    for (const QRect& rect : area) logicalAreas.push_back(logicalReach(rect));
    drawIn(logicalAreas);
}

// The pixels the page covers completely; needs a current model. The left and top edges round up
// and the right and bottom round down, so a pixel the page covers in part still gets the canvas
// colour underneath. A page 101 wide at zoom 50, with origin and scroll 0, ends at 50.5: right
// becomes 50 and the last pixel is 49, as a QRect built from two points includes both.
QRect CFODrawView::PageInteriorOnDevice() const
{
    const CSize page = GetCurrentModel()->GetPageSize();
    const double scale = GetZoomScale() / 100.0;
    const CPoint origin = GetOrigin();
    const auto toDevice = [&](int logical, int originAt, int scroll) { return (logical - originAt) * scale - scroll; };
    const int left = static_cast<int>(std::ceil(toDevice(0, origin.x, GetScrollPos().x)));
    const int top = static_cast<int>(std::ceil(toDevice(0, origin.y, GetScrollPos().y)));
    const int right = static_cast<int>(std::floor(toDevice(page.cx, origin.x, GetScrollPos().x)));
    const int bottom = static_cast<int>(std::floor(toDevice(page.cy, origin.y, GetScrollPos().y)));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Returns whether the key was used up. Escape comes before the IsEditable check, so a started
// shape or link can be cancelled in any mode. F2 counts as used only if an editor really opened,
// while the editing keys below count as used even when there was nothing to act on.
bool CFODrawView::OnCanvasKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CancelCreateShape();
        CancelCreateLink();
        return true;
    }
    if (!IsEditable()) return false;
    if (event->key() == Qt::Key_F2) return EditCaption(SelectedCaptionShape()) != FALSE;
    // Shift makes the arrow keys move the selection by 10 instead of 1.
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    if (IsRedoKey(*event)) GetCurrentModel()->Redo();
    else if (event->matches(QKeySequence::Copy)) OnFOPEditCopy();
    else if (event->matches(QKeySequence::Paste)) OnFOPEditPaste();
    else if (event->matches(QKeySequence::Undo)) GetCurrentModel()->Undo();
    else if (event->matches(QKeySequence::SelectAll)) SelectAll();
    else if (event->key() == Qt::Key_Delete) DoDeleteAction();
    else if (event->key() == Qt::Key_Left) MoveSelection(-step, 0);
    else if (event->key() == Qt::Key_Right) MoveSelection(step, 0);
    else if (event->key() == Qt::Key_Up) MoveSelection(0, -step);
    else if (event->key() == Qt::Key_Down) MoveSelection(0, step);
    else return false;
    return true;
}

// Without Ctrl the event is handed back unused. With Ctrl it is used up even if it has no vertical
// part, and only the sign of the delta counts: one event is one zoom step, however large the
// delta.
bool CFODrawView::OnCanvasWheel(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    if (event->angleDelta().y() > 0) ZoomIn();
    else if (event->angleDelta().y() < 0) ZoomOut();
    return true;
}

void CFODrawView::OnCanvasToolTip(const QPoint& point, const QPoint& globalPosition)
{
    CFODataModel* model = GetCurrentModel();
    const CFODrawShape* shape = model ? model->HitTest(FODPtoLP(FromQPoint(point))) : nullptr;
    const CString tip = shape ? shape->GetToolTipText() : CString();
    // An empty tip hides the one on show, so the text of a shape does not linger once the mouse
    // rests beside it.
    if (tip.IsEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPosition, ToQString(tip), GetCanvasViewport());
}

void CFODrawView::OnCanvasContextMenu(const QPoint& globalPosition)
{
    if (!IsEditable()) return;
    QMenu menu(this);
    AddEditingItems(menu);
    menu.exec(globalPosition);
}

// Needs a current model, which OnCanvasContextMenu ensures through IsEditable. The enabled states
// are worked out once, while the menu is filled, and the undo and redo items keep the bare model
// pointer, so fill a new menu for each showing and do not let it outlive the model. The caption
// item looks up the selected shape again when its timer fires, and the timer is dropped if the
// view is gone by then.
void CFODrawView::AddEditingItems(QMenu& menu)
{
    CFODataModel* model = GetCurrentModel();
    const bool selection = !GetSelectShapes().empty();
    menu.addAction("撤销", [model] { model->Undo(); })->setEnabled(model->CanUndo());
    menu.addAction("重做", [model] { model->Redo(); })->setEnabled(model->CanRedo());
    menu.addSeparator();
    menu.addAction("复制", [this] { OnFOPEditCopy(); })->setEnabled(selection);
    menu.addAction("粘贴", [this] { OnFOPEditPaste(); })->setEnabled(CanPaste());
    menu.addAction("删除", [this] { DoDeleteAction(); })->setEnabled(selection);
    menu.addSeparator();
    menu.addAction("旋转90度", [this] { RotateSelection(90); })->setEnabled(selection);
    menu.addAction("水平镜像", [this] { MirrorSelection(TRUE); })->setEnabled(selection);
    menu.addAction("垂直镜像", [this] { MirrorSelection(FALSE); })->setEnabled(selection);
    // The editor opens once the menu has closed and given the focus back.
    menu.addAction("编辑文字", [this] { QTimer::singleShot(0, this, [this] { EditCaption(SelectedCaptionShape()); }); })
        ->setEnabled(SelectedCaptionShape() != nullptr);
    menu.addSeparator();
    menu.addAction("放大", [this] { ZoomIn(); });
    menu.addAction("缩小", [this] { ZoomOut(); });
    menu.addAction("页面设置...", [this] { OnPageSetup(); });
}

// The bars have already moved, so only the core is told. Calling the view's own SetScrollPos here
// would set the bars a second time from within their own change.
void CFODrawView::OnCanvasScrolled(const CPoint& position)
{
    CFOPCanvasCore::SetScrollPos(position);
}

void CFODrawView::SetScrollPos(const CPoint& position)
{
    CFOPCanvasCore::SetScrollPos(position);
    // The bars take the position the core holds after the call, not the argument, so they follow
    // the core should the two differ.
    m_canvas->horizontalScrollBar()->setValue(GetScrollPos().x);
    m_canvas->verticalScrollBar()->setValue(GetScrollPos().y);
}

void CFODrawView::OnToolChanged()
{
    const bool armed = IsCreatingShape() || IsCreatingLink();
    m_canvas->viewport()->setCursor(armed ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CFODrawView::OnDesignModeChanged()
{
    if (auto* frame = dynamic_cast<CFOPMDIChildWnd*>(GetParentFrame())) frame->SetToolBoxesActive(IsEditable());
}

// Widened by a handle's size on each side, matching the reach PaintCanvas uses, so that handles
// sticking out of the rectangle are repainted too. The update is queued, not painted at once.
void CFODrawView::InvalidateDevice(const CRect& rect)
{
    QRect area = ToQRect(rect);
    area.adjust(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
    m_canvas->viewport()->update(area);
}

void CFODrawView::InvalidateAll() { m_canvas->viewport()->update(); }

bool CFODrawView::IsCanvasShown() const { return m_canvas->viewport()->isVisible(); }

// A bar runs over the part that does not fit: content 1500 wide in a viewport of 800 gives 0 to
// 700, and content that fits gives 0 to 0. Qt pulls a bar's value into its new range, so the
// position is read back from the bars at the end: at 700, with the viewport grown to 1000, the
// range ends at 500 and the core is told 500.
void CFODrawView::UpdateScrollRange()
{
    const CSize size = GetScrollSize();
    const QSize visible = m_canvas->viewport()->size();
    QScrollBar* horizontal = m_canvas->horizontalScrollBar();
    QScrollBar* vertical = m_canvas->verticalScrollBar();
    horizontal->setRange(0, std::max(0, size.cx - visible.width()));
    vertical->setRange(0, std::max(0, size.cy - visible.height()));
    horizontal->setPageStep(visible.width());
    vertical->setPageStep(visible.height());
    CFOPCanvasCore::SetScrollPos({horizontal->value(), vertical->value()});
}

void CFODrawView::OnEditCut()
{
    // The copy has to come first, while the selected shapes are still there to be copied.
    OnFOPEditCopy();
    DoDeleteAction();
}

void CFODrawView::ZoomToSelection()
{
    if (GetSelectShapes().empty()) return;
    CRect area = GetSelectShapes().front()->GetMaxRect();
    for (const CFODrawShape* shape : GetSelectShapes()) area = area.United(shape->GetMaxRect());
    const QSize visible = m_canvas->viewport()->size();
    // At least 1, so that a selection without width or height does not divide by zero below.
    const int width = std::max(1, area.Width());
    const int height = std::max(1, area.Height());
    // The smaller ratio lets both directions fit: a viewport of 800 by 600 and an area of 400 by
    // 200 give 200 and 300, so the zoom asked for is 200.
    SetZoomScale(std::min(visible.width() * 100 / width, visible.height() * 100 / height));
    // Must follow the zoom change, as the corner is converted with the new scale. The result is
    // relative to the present scroll position, so adding the two brings the corner to the top
    // left: a corner shown at 120 with scroll 30 asks for 150.
    const CPoint corner = FOLPtoDP(area.TopLeft());
    SetScrollPos({GetScrollPos().x + corner.x, GetScrollPos().y + corner.y});
}

BOOL CFODrawView::OnPageSetup()
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return FALSE;
    CFOPageSetupDialog dialog(model->GetPageSize(), model->GetMargin(), this);
    if (dialog.exec() != QDialog::Accepted) return FALSE;
    model->SetPageSize(dialog.GetPageSize());
    model->SetMargin(dialog.GetMargin());
    return TRUE;
}

// Measuring the caption needs a device context, and Qt allows painting on a widget only during its
// paint event. A one-pixel image stands in, so the box can be asked for at any time.
CRect CFODrawView::CaptionBoxOf(CFODrawShape* shape)
{
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    CDC dc(&painter);
    return shape->GetCaptionBox(&dc);
}

// The one selected shape if its caption can be edited in place, else null. Null is a fit argument
// for EditCaption, which then returns FALSE.
CFODrawShape* CFODrawView::SelectedCaptionShape() const
{
    const CFODrawShapeList& selection = GetSelectShapes();
    if (selection.size() != 1 || CaptionBoxOf(selection.front()).IsRectEmpty()) return nullptr;
    return selection.front();
}

// Takes device coordinates. FALSE means that no editor was opened and the click is still free for
// another use, as with Ctrl or Shift held.
BOOL CFODrawView::EditCaptionAt(UINT flags, const CPoint& point)
{
    if (!IsEditable() || (flags & (MK_CONTROL | MK_SHIFT)) != 0) return FALSE;
    const CPoint logical = FODPtoLP(point);
    CFODrawShape* shape = GetCurrentModel()->HitTest(logical);
    if (shape == nullptr) return FALSE;
    // Where the caption strip covers most of a small shape (a hand valve's),
    // the double-click keeps the shape's own meaning; F2 and "编辑文字" still
    // edit the caption.
    const CRect box = CaptionBoxOf(shape);
    // The strip may take up to half the shape's height: in a shape 40 high a box of 20 opens the
    // editor (2 * 20 is not above 40), a box of 21 does not.
    if (!box.PtInRect(logical) || 2 * box.Height() > shape->GetSnapRect().Height()) return FALSE;
    return EditCaption(shape);
}

// Opens an editor over the caption box, one at a time: while one is open a second call returns
// FALSE and leaves the first alone.
BOOL CFODrawView::EditCaption(CFODrawShape* shape)
{
    if (shape == nullptr || !IsEditable() || m_captionEditor != nullptr) return FALSE;
    const CRect box = CaptionBoxOf(shape);
    if (box.IsRectEmpty()) return FALSE;
    const double scale = GetZoomScale() / 100.0;
    QFont font = ToQFont(shape->GetDefaultProperty()->GetFont());
    // The editor is an ordinary widget that the painter's zoom does not reach, so its font is
    // scaled here: 15 pixels at 150 percent become 22. QFont refuses a pixel size of 0, hence the
    // lower bound of 1.
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    Qt::Alignment alignment = Qt::AlignLeft;
    if (shape->GetTextHorzAlignment() == FO_TEXT_CENTER) alignment = Qt::AlignHCenter;
    else if (shape->GetTextHorzAlignment() == FO_TEXT_RIGHT) alignment = Qt::AlignRight;
    // Set together with m_captionEditor and cleared together with it; EndCaptionEdit relies on
    // both when the editor calls back.
    m_pCaptionShape = shape;
    m_captionEditor = new CFOCaptionEditor(GetCanvasViewport(), ToQString(shape->GetObjectCaption()), font, alignment,
                                           [this](bool keep) { EndCaptionEdit(keep); });
    // At least one line high, whatever the box.
    QRect area(ToQPoint(FOLPtoDP(box.TopLeft())), ToQPoint(FOLPtoDP(box.BottomRight())));
    area.setHeight(std::max(area.height(), QFontMetrics(font).height() + 4));
    m_captionEditor->setGeometry(area);
    // Set before the repaint is asked for, so the shape is drawn without its text under the
    // editor.
    shape->SetCaptionEditing(TRUE);
    shape->Invalidate();
    m_captionEditor->show();
    m_captionEditor->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CFODrawView::EndPendingEdit()
{
    if (m_captionEditor != nullptr) m_captionEditor->Finish(true);
}

// Reached through the editor's callback, with keep telling whether the text is to be stored. The
// shape is touched before the model is asked about it, so it must still exist here even if it has
// left the model.
void CFODrawView::EndCaptionEdit(bool keep)
{
    CFODrawShape* shape = m_pCaptionShape;
    const CString text = ToCString(m_captionEditor->toPlainText());
    m_captionEditor->hide();
    // The editor is still running the call that led here, so it is deleted later from the event
    // loop and not at once.
    m_captionEditor->deleteLater();
    // Both members are cleared before the model and the focus change, so whatever those set off
    // finds no edit open.
    m_captionEditor = nullptr;
    m_pCaptionShape = nullptr;
    shape->SetCaptionEditing(FALSE);
    shape->Invalidate();
    CFODataModel* model = GetCurrentModel();
    // Text for a shape that is no longer in the model is dropped. Otherwise the change goes
    // through Do with the old and new caption, which puts it among the actions Undo can take back.
    if (keep && model != nullptr && model->IndexOf(shape) >= 0)
        model->Do(std::make_unique<CFOCaptionAction>(model, shape, shape->GetObjectCaption(), text));
    // Gives the keys back to the canvas, so shortcuts and arrow keys work again without a click.
    m_canvas->setFocus(Qt::OtherFocusReason);
}

QPageLayout CFODrawView::GetPrintPageLayout() const
{
    const CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return CView::GetPrintPageLayout();
    // Logical units are 1/96 inch, points 1/72.
    const CSize page = model->GetPageSize();
    // The paper size is given upright and the orientation apart from it: a page of 1123 by 794
    // units becomes 595.5 by 842.25 points, Landscape. A square page counts as Portrait.
    const QSizeF portrait(std::min(page.cx, page.cy) * 0.75, std::max(page.cx, page.cy) * 0.75);
    // A margin leaves at least half the paper's short side to print on.
    const double margin = std::min(model->GetMargin() * 0.75, portrait.width() / 4);
    const auto orientation = page.cx > page.cy ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(portrait, QPageSize::Point), orientation, QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Point);
}

bool CFODrawView::OnPreparePrinting(CPrintInfo& info)
{
    const CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return false;
    // Taken once for the job: the page count reported here and the rectangles OnPrint draws come
    // from the same list.
    m_printPages = model->GetPrintPages();
    info.m_nMaxPage = static_cast<UINT>(m_printPages.size());
    return true;
}

void CFODrawView::OnPrint(QPainter& painter, const CPrintInfo& info)
{
    // Page numbers start at 1; a number outside the prepared list prints nothing.
    if (info.m_nCurPage < 1 || info.m_nCurPage > m_printPages.size()) return;
    const CRect page = m_printPages[info.m_nCurPage - 1];
    const QRect area = info.m_rectDraw;
    // The smaller ratio keeps the page whole and in proportion, and the space left over is split
    // evenly. A page of 1000 by 500 in an area of 2000 by 2000 gets scale 2 and starts 500 down.
    const double scale = std::min(area.width() / static_cast<double>(page.Width()),
                                  area.height() / static_cast<double>(page.Height()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(area.x() + (area.width() - page.Width() * scale) / 2,
                      area.y() + (area.height() - page.Height() * scale) / 2);
    painter.scale(scale, scale);
    painter.translate(-page.left, -page.top);
    // Set after the transforms, so the clip is in logical units. It cuts off shapes that reach
    // over into a neighbouring page.
    painter.setClipRect(ToQRect(page));
    CDC dc(&painter);
    dc.SetPrinting(true);
    DrawShapes(&dc, {page});
}

// The whole page as an image, whatever the view's zoom and scroll; a null image without a model.
// Sizes are cut to whole pixels, so 1123 units at 50 percent give 561. The percentage must leave
// at least one pixel each way, since a QImage without width or height is null and cannot be
// painted on.
QImage CFODrawView::RenderPage(int zoomPercent)
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return {};
    const CSize page = model->GetPageSize();
    const double scale = zoomPercent / 100.0;
    QImage image(static_cast<int>(page.cx * scale), static_cast<int>(page.cy * scale), QImage::Format_ARGB32);
    image.fill(ToQColor(model->GetPageBkColor()));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    CDC dc(&painter);
    DrawShapes(&dc, {CRect(0, 0, page.cx, page.cy)});
    return image;
}

#include "platform/diagramkit/FODrawView.h"

#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/diagramkit/QtBridge.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QWheelEvent>

CFODrawView::CFODrawView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

CFODrawView::~CFODrawView() = default;

UINT CFODrawView::MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

void CFODrawView::PaintModel(QPainter& painter, bool withMarks)
{
    const double scale = GetZoomScale() / 100.0;
    const CPoint origin = GetOrigin();
    painter.translate(-GetScrollPos().x, -GetScrollPos().y);
    painter.scale(scale, scale);
    painter.translate(-origin.x, -origin.y);
    const QRect deviceClip = viewport()->rect();
    const CRect clip(FODPtoLP(FromQPoint(deviceClip.topLeft())), FODPtoLP(FromQPoint(deviceClip.bottomRight())));
    CDC dc(&painter);
    if (withMarks) Draw(&dc, clip);
    else DrawShapes(&dc, clip);
}

void CFODrawView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    const COLORREF canvas = GetCurrentModel() != nullptr ? GetCurrentModel()->GetBkColor() : RGB(192, 192, 192);
    painter.fillRect(viewport()->rect(), ToQColor(canvas));
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintModel(painter, true);
}

void CFODrawView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) OnLButtonDown(MouseFlags(event), FromQPoint(event->position().toPoint()));
}

void CFODrawView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(MouseFlags(event), FromQPoint(event->position().toPoint()));
}

void CFODrawView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) OnLButtonUp(MouseFlags(event), FromQPoint(event->position().toPoint()));
}

void CFODrawView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) OnLButtonDblClk(MouseFlags(event), FromQPoint(event->position().toPoint()));
}

void CFODrawView::keyPressEvent(QKeyEvent* event)
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return QAbstractScrollArea::keyPressEvent(event);
    const bool design = model->IsDesignMode();
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    if (event->matches(QKeySequence::Copy) && design) OnFOPEditCopy();
    else if (event->matches(QKeySequence::Paste) && design) OnFOPEditPaste();
    else if (event->matches(QKeySequence::Undo) && design) model->Undo();
    else if (event->matches(QKeySequence::Redo) && design) model->Redo();
    else if (event->matches(QKeySequence::SelectAll) && design) SelectAll();
    else if (event->key() == Qt::Key_Delete && design) DoDeleteAction();
    else if (event->key() == Qt::Key_Escape) CancelCreateShape();
    else if (event->key() == Qt::Key_Left && design) MoveSelection(-step, 0);
    else if (event->key() == Qt::Key_Right && design) MoveSelection(step, 0);
    else if (event->key() == Qt::Key_Up && design) MoveSelection(0, -step);
    else if (event->key() == Qt::Key_Down && design) MoveSelection(0, step);
    else QAbstractScrollArea::keyPressEvent(event);
}

void CFODrawView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
    if (event->angleDelta().y() > 0) ZoomIn();
    else if (event->angleDelta().y() < 0) ZoomOut();
}

void CFODrawView::contextMenuEvent(QContextMenuEvent* event)
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr || !model->IsDesignMode()) return;
    const bool selection = !GetSelectShapes().empty();
    QMenu menu(this);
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
    menu.addSeparator();
    menu.addAction("放大", [this] { ZoomIn(); });
    menu.addAction("缩小", [this] { ZoomOut(); });
    menu.addAction("页面设置...", [this] { OnPageSetup(); });
    menu.exec(event->globalPos());
}

void CFODrawView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    CFOPCanvasCore::SetScrollPos({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

void CFODrawView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CFODrawView::SetScrollPos(const CPoint& position)
{
    CFOPCanvasCore::SetScrollPos(position);
    horizontalScrollBar()->setValue(GetScrollPos().x);
    verticalScrollBar()->setValue(GetScrollPos().y);
}

void CFODrawView::InvalidateDevice(const CRect& rect)
{
    QRect area = ToQRect(rect);
    area.adjust(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
    viewport()->update(area);
}

void CFODrawView::InvalidateAll() { viewport()->update(); }

void CFODrawView::UpdateScrollRange()
{
    const CSize size = GetScrollSize();
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.cx - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.cy - visible.height()));
    horizontalScrollBar()->setPageStep(visible.width());
    verticalScrollBar()->setPageStep(visible.height());
    CFOPCanvasCore::SetScrollPos({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

BOOL CFODrawView::OnPageSetup()
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return FALSE;
    CFOPageSetupDialog dialog(model->GetPageSize(), model->GetMargin(), this);
    if (dialog.exec() != QDialog::Accepted) return FALSE;
    model->SetPageSize(dialog.GetPageSize());
    model->SetMargin(dialog.GetMargin());
    model->SetModifiedFlag(TRUE);
    return TRUE;
}

void CFODrawView::OnFilePrint()
{
    const QString path = QFileDialog::getSaveFileName(this, "打印到 PDF 文件", QString(), "PDF (*.pdf)");
    if (!path.isEmpty()) PrintToPdf(FromQString(path));
}

BOOL CFODrawView::PrintToPdf(const CString& path)
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return FALSE;
    const CSize page = model->GetPageSize();
    QPdfWriter writer(ToQString(path));
    // Logical units are 1/96 inch: the PDF page has the model's page size.
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(page.cx / 96.0 * 25.4, page.cy / 96.0 * 25.4), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return FALSE;
    painter.setRenderHint(QPainter::Antialiasing, true);
    CDC dc(&painter);
    DrawShapes(&dc, CRect(0, 0, page.cx, page.cy));
    return painter.end() ? TRUE : FALSE;
}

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
    DrawShapes(&dc, CRect(0, 0, page.cx, page.cy));
    return image;
}

#include "platform/diagramkit/FODrawView.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOCanvasWidget.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "platform/diagramkit/FODoc.h"
#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/diagramkit/QtBridge.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

IMPLEMENT_DYNCREATE(CFODrawView, CView)

CFODrawView::CFODrawView() : m_canvas(new CFOCanvasWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    setFocusProxy(m_canvas);
    MapEditCommands();
}

CFODrawView::~CFODrawView() = default;

QWidget* CFODrawView::GetCanvasViewport() const { return m_canvas->viewport(); }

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
    MapCommand(ID_FILE_PAGE_SETUP, [this] { OnPageSetup(); });
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
}

void CFODrawView::OnInitialUpdate()
{
    if (auto* document = dynamic_cast<CFODoc*>(GetDocument())) SetCurrentModel(document->GetModel());
    CView::OnInitialUpdate();
}

void CFODrawView::PaintCanvas(QPainter& painter, const QRect& area)
{
    const COLORREF canvas = GetCurrentModel() != nullptr ? GetCurrentModel()->GetBkColor() : RGB(192, 192, 192);
    painter.fillRect(area, ToQColor(canvas));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double scale = GetZoomScale() / 100.0;
    const CPoint origin = GetOrigin();
    painter.translate(-GetScrollPos().x, -GetScrollPos().y);
    painter.scale(scale, scale);
    painter.translate(-origin.x, -origin.y);
    const CRect clip(FODPtoLP(FromQPoint(area.topLeft())), FODPtoLP(FromQPoint(area.bottomRight())));
    CDC dc(&painter);
    Draw(&dc, clip);
}

bool CFODrawView::OnCanvasKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CancelCreateShape();
        CancelCreateLink();
        return true;
    }
    if (!IsEditable()) return false;
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    if (event->matches(QKeySequence::Copy)) OnFOPEditCopy();
    else if (event->matches(QKeySequence::Paste)) OnFOPEditPaste();
    else if (event->matches(QKeySequence::Undo)) GetCurrentModel()->Undo();
    else if (event->matches(QKeySequence::Redo)) GetCurrentModel()->Redo();
    else if (event->matches(QKeySequence::SelectAll)) SelectAll();
    else if (event->key() == Qt::Key_Delete) DoDeleteAction();
    else if (event->key() == Qt::Key_Left) MoveSelection(-step, 0);
    else if (event->key() == Qt::Key_Right) MoveSelection(step, 0);
    else if (event->key() == Qt::Key_Up) MoveSelection(0, -step);
    else if (event->key() == Qt::Key_Down) MoveSelection(0, step);
    else return false;
    return true;
}

bool CFODrawView::OnCanvasWheel(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    if (event->angleDelta().y() > 0) ZoomIn();
    else if (event->angleDelta().y() < 0) ZoomOut();
    return true;
}

void CFODrawView::OnCanvasContextMenu(const QPoint& globalPosition)
{
    if (!IsEditable()) return;
    QMenu menu(this);
    AddEditingItems(menu);
    menu.exec(globalPosition);
}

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
    menu.addSeparator();
    menu.addAction("放大", [this] { ZoomIn(); });
    menu.addAction("缩小", [this] { ZoomOut(); });
    menu.addAction("页面设置...", [this] { OnPageSetup(); });
}

void CFODrawView::OnCanvasScrolled(const CPoint& position)
{
    CFOPCanvasCore::SetScrollPos(position);
}

void CFODrawView::SetScrollPos(const CPoint& position)
{
    CFOPCanvasCore::SetScrollPos(position);
    m_canvas->horizontalScrollBar()->setValue(GetScrollPos().x);
    m_canvas->verticalScrollBar()->setValue(GetScrollPos().y);
}

void CFODrawView::OnToolChanged()
{
    const bool armed = IsCreatingShape() || IsCreatingLink();
    m_canvas->viewport()->setCursor(armed ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CFODrawView::InvalidateDevice(const CRect& rect)
{
    QRect area = ToQRect(rect);
    area.adjust(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
    m_canvas->viewport()->update(area);
}

void CFODrawView::InvalidateAll() { m_canvas->viewport()->update(); }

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
    OnFOPEditCopy();
    DoDeleteAction();
}

void CFODrawView::ZoomToSelection()
{
    if (GetSelectShapes().empty()) return;
    CRect area = GetSelectShapes().front()->GetMaxRect();
    for (const CFODrawShape* shape : GetSelectShapes()) area = area.United(shape->GetMaxRect());
    const QSize visible = m_canvas->viewport()->size();
    const int width = std::max(1, area.Width());
    const int height = std::max(1, area.Height());
    SetZoomScale(std::min(visible.width() * 100 / width, visible.height() * 100 / height));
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
    model->SetModifiedFlag(TRUE);
    return TRUE;
}

void CFODrawView::OnFilePrint()
{
    const QString path = QFileDialog::getSaveFileName(this, "打印到 PDF 文件", QString(), "PDF (*.pdf)");
    if (!path.isEmpty() && !PrintToPdf(ToCString(path))) AfxMessageBox("无法写入文件：" + ToCString(path));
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

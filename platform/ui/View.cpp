/*
 * Supplies the default behaviour of a view, so that a derived class overrides only what differs.
 * An update leads to a paint event, which opens a painter on the widget and hands it to OnDraw;
 * OnPrint passes the printer's painter to the same OnDraw.
 */
#include "platform/ui/View.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/ViewPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

IMPLEMENT_DYNCREATE(CView, CCmdTarget)

CView::CView() : m_timers([this](UINT id) { OnTimer(id); }) {}

CView::~CView()
{
    // Either pointer may be null, for a view outside a frame or without a document.
    if (m_pFrame)
        m_pFrame->OnViewDestroyed(this);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, std::intptr_t, CObject*)
{
    // update() only queues a paint event, so several changes in a row are normally drawn once.
    update();
}

void CView::OnDraw(QPainter*) {}

void CView::OnTimer(UINT) {}

bool CView::OnCmdMsg(UINT id, CCmdUI* ui)
{
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, ui);
}

QPageLayout CView::GetPrintPageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

bool CView::OnPreparePrinting(CPrintInfo&)
{
    return true;
}

void CView::OnPrint(QPainter& painter, const CPrintInfo&)
{
    OnDraw(&painter);
}

void CView::MapPrintCommands()
{
    // Each command makes a CViewPrinter that lives only for the call; the printer chosen last is
    // kept outside it.
    MapCommand(ID_FILE_PRINT, [this] { CViewPrinter(*this).PrintWithDialog(); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { CViewPrinter(*this).PrintDirect(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { CViewPrinter(*this).PrintPreview(); });
}

void CView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(&painter);
}

#include "platform/ui/View.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"

#include <QPainter>

IMPLEMENT_DYNCREATE(CView, CCmdTarget)

CView::CView() : m_timers([this](UINT id) { OnTimer(id); }) {}

CView::~CView()
{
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

void CView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(&painter);
}

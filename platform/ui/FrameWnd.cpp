/*
 * Implements what frame windows share, working through the QWidget that GetWidget returns. Showing
 * goes from ActivateFrame through ShowWindow, where a derived frame can postpone a maximize.
 * Captions and commands both start from GetActiveView, which is virtual, so a derived frame can
 * redirect them together. DestroyWindow detaches the views first and leaves deletion to the event
 * loop.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/ui/Document.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/View.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CFrameWnd, CCmdTarget)

CFrameWnd::CFrameWnd() : m_timers([this](UINT id) { OnTimer(id); }) {}

CFrameWnd::~CFrameWnd() = default;

CDocument* CFrameWnd::GetActiveDocument() const
{
    const CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    QWidget* widget = GetWidget();
    // A visible frame gets SW_SHOW, which leaves a maximized one maximized; a hidden one comes up
    // at normal size.
    if (nCmdShow == -1)
        nCmdShow = widget->isVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    widget->raise();
    widget->activateWindow();
}

void CFrameWnd::ShowWindow(int nCmdShow)
{
    QWidget* widget = GetWidget();
    switch (nCmdShow) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMAXIMIZED:
        // While the maximize is deferred, a frame that is already maximized stays so and another
        // is shown normal.
        if (!DefersMaximize())
            widget->showMaximized();
        else if (widget->isMaximized())
            widget->show();
        else
            widget->showNormal();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: widget->showMinimized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: widget->showNormal(); break;
    default: widget->show(); break;
    }
}

bool CFrameWnd::IsWindowVisible()
{
    return GetWidget()->isVisible();
}

void CFrameWnd::SetWindowText(const CString& text)
{
    GetWidget()->setWindowTitle(ToQString(text));
}

CString CFrameWnd::GetWindowText()
{
    return ToCString(GetWidget()->windowTitle());
}

void CFrameWnd::SetTitle(const CString& title)
{
    m_title = title;
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    const CDocument* document = GetActiveDocument();
    if (!m_title.IsEmpty())
        SetWindowText(MarkedTitle(m_title, document && document->IsModified()));
    else if (document)
        SetWindowText(document->GetFrameTitle());
}

void CFrameWnd::OnTimer(UINT) {}

bool CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, ui))
        return true;
    return CCmdTarget::OnCmdMsg(id, ui);
}

void CFrameWnd::AddFrameView(CView* view)
{
    m_views.push_back(view);
    if (!m_activeView)
        m_activeView = view;
}

void CFrameWnd::OnViewDestroyed(CView* view)
{
    std::erase(m_views, view);
    // The view was erased above, so front() is the oldest one left and can't be the one leaving.
    if (m_activeView == view)
        m_activeView = m_views.empty() ? nullptr : m_views.front();
}

void CFrameWnd::DestroyWindow()
{
    if (m_destroying)
        return;
    // Set before the views leave: RemoveView can close the document, and a call that comes back
    // here must return at once.
    m_destroying = true;
    for (CView* view : m_views) {
        if (CDocument* document = view->GetDocument())
            document->RemoveView(view);
    }
    GetWidget()->hide();
    GetWidget()->deleteLater();
}

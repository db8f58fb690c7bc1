/*
 * Creates a child frame's view, shows the frame in the MDI area and takes it out again. LoadFrame
 * joins the area before OnCreateClient runs; CreateView then ties the new view to the frame and to
 * the context's document. A close request goes from closeEvent to OnClose, which ends with either
 * the document or just this frame being closed.
 */
#include "platform/ui/MDIChildWnd.h"

#include "platform/ui/CreateContext.h"
#include "platform/ui/CreateFromClass.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/View.h"

#include <QCloseEvent>
#include <QMdiArea>


IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd()
{
    // Closing must not delete the frame on its own; DestroyWindow schedules that with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// The loop runs over a copy of the list, because OnViewDestroyed erases from the original.
CMDIChildWnd::~CMDIChildWnd()
{
    // The views go while the frame is whole, so they can still detach.
    for (CView* view : std::vector<CView*>(GetViews()))
        delete view;
}

bool CMDIChildWnd::LoadFrame(CCreateContext* context, CMDIFrameWnd* mainFrame)
{
    m_mainFrame = mainFrame;
    if (mainFrame) {
        mainFrame->GetMdiArea()->addSubWindow(this);
        // A new frame stays hidden until its template shows it.
        hide();
    }
    if (!OnCreateClient(context))
        return false;
    if (QMdiArea* area = mdiArea())
        resize(DefaultSize(*area));
    return true;
}

QSize CMDIChildWnd::DefaultSize(const QMdiArea& area) const
{
    // An area of 1200 by 800 gives 900 by 600; a larger minimum width or height replaces that
    // dimension.
    return (area.viewport()->size() * 3 / 4).expandedTo(minimumSizeHint());
}

bool CMDIChildWnd::OnCreateClient(CCreateContext* context)
{
    CView* view = CreateView(context);
    if (!view)
        return false;
    setWidget(view);
    return true;
}

CView* CMDIChildWnd::CreateView(CCreateContext* context, QWidget* parent)
{
    auto* view = context ? CreateFromClass<CView>(context->m_pNewViewClass) : nullptr;
    if (!view)
        return nullptr;
    if (parent)
        view->setParent(parent);
    // The frame link is set before AddView, so a document that looks up its views' frames finds
    // this one.
    view->m_pFrame = this;
    AddFrameView(view);
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    return view;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CFrameWnd::ActivateFrame(nCmdShow);
    if (nCmdShow == SW_HIDE)
        return;
    MDIActivate();
    // The keys go to the view shown (a frame with a tool box would keep
    // them in its client otherwise).
    if (CView* view = GetActiveView())
        view->setFocus(Qt::OtherFocusReason);
}

bool CMDIChildWnd::DefersMaximize()
{
    return m_mainFrame && m_mainFrame->DefersMaximizeOfChild();
}

void CMDIChildWnd::MDIActivate()
{
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CMDIChildWnd::DestroyWindow()
{
    if (IsBeingDestroyed())
        return;
    // Taken out of the area before the delayed deletion, so MDIGetActive and GetChildFrames no
    // longer return a frame that is going away.
    if (QMdiArea* area = mdiArea())
        area->removeSubWindow(this);
    CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    // With other frames still showing the document, only this one is destroyed and the document
    // stays open.
    const bool lastFrame = document && document->GetFrames().size() == 1;
    if (lastFrame)
        document->OnCloseDocument();
    else
        DestroyWindow();
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    // OnClose decides; the window itself goes through DestroyWindow.
    event->ignore();
    OnClose();
}

/*
 * Lays out one page's frame and moves the shared tool box in and out of it. m_boxBarShown carries
 * the bar's visibility across the time another frame holds it: ReleaseToolBox records it and
 * TakeSharedBoxBar passes it on when the bar returns. GetBoxBar checks the holder each time, so no
 * pointer to the bar is kept here.
 */
#include "dcs/ui/SimuDCSChildFrame.h"

#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSBoxBar.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "dcs/ui/ViewSwitchSplitter.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/View.h"

#include <QMainWindow>

IMPLEMENT_DYNCREATE(CSimuDCSChildFrame, CFOPMDIChildWnd)

CSimuDCSChildFrame::CSimuDCSChildFrame() = default;

CSimuDCSChildFrame::~CSimuDCSChildFrame() { ReleaseHeldBoxBar(); }

bool CSimuDCSChildFrame::OnCreateClient(CCreateContext* context)
{
    if (context == nullptr)
        return false;
    // The splitter comes first because it is the parent of both views. The context is copied so
    // that only the console's view class is replaced and the page keeps its own.
    m_splitter = new CViewSwitchSplitter(GetClientWindow());
    CCreateContext consoleContext = *context;
    consoleContext.m_pNewViewClass = RUNTIME_CLASS(CViewSwitchConsole);
    CView* console = CreateView(&consoleContext, m_splitter);
    CView* page = CreateView(context, m_splitter);
    if (console == nullptr || page == nullptr)
        return false;
    m_splitter->addWidget(console);
    m_splitter->addWidget(page);
    m_splitter->SetTopRowHeight(kConsoleHeight);
    SetActiveView(page);
    GetClientWindow()->setCentralWidget(m_splitter);
    setWidget(GetClientWindow());
    return true;
}

CSimuDCSBoxBar* CSimuDCSChildFrame::SharedBoxBar()
{
    CDCSDocumentManager* pages = CHaldrin::GetDCSDocumentManager();
    return pages ? pages->GetToolBox() : nullptr;
}

CSimuDCSBoxBar* CSimuDCSChildFrame::GetBoxBar() const
{
    CSimuDCSBoxBar* bar = SharedBoxBar();
    return bar && HolderOf(bar) == this ? bar : nullptr;
}

void CSimuDCSChildFrame::TakeSharedBoxBar() { TakeToolBox(SharedBoxBar(), m_boxBarShown); }

void CSimuDCSChildFrame::ReleaseHeldBoxBar()
{
    if (CSimuDCSBoxBar* bar = GetBoxBar())
        ReleaseToolBox(bar);
}

void CSimuDCSChildFrame::ReleaseToolBox(CFOMultiToolBoxBar* bar)
{
    // Recorded before the base class lets the bar go, and only by its holder, or another frame's
    // state would be stored. isHidden() tells an explicit hide from a bar that is merely inside a
    // hidden frame.
    if (bar != nullptr && HolderOf(bar) == this)
        m_boxBarShown = !bar->isHidden();
    CFOPMDIChildWnd::ReleaseToolBox(bar);
}

void CSimuDCSChildFrame::ActivateFrame(int nCmdShow)
{
    if (nCmdShow != SW_HIDE)
        TakeSharedBoxBar();
    CFOPMDIChildWnd::ActivateFrame(nCmdShow);
}

void CSimuDCSChildFrame::DestroyWindow()
{
    // The bar belongs to the page manager, so it is handed back before the window goes.
    ReleaseHeldBoxBar();
    CFOPMDIChildWnd::DestroyWindow();
}

void CSimuDCSChildFrame::ShowView(int page, int section)
{
    const CView* view = GetActiveView();
    auto* document = view ? dynamic_cast<CSimuDCSDoc*>(view->GetDocument()) : nullptr;
    if (document && document->GetHaldrin())
        document->GetHaldrin()->ShowView(page, section);
}

void CSimuDCSChildFrame::ShowFileBar()
{
    // Set before the take, which passes it on. A hidden frame does not fetch the bar; the flag
    // then applies at its next activation.
    m_boxBarShown = true;
    if (!isHidden())
        TakeSharedBoxBar();
    ShowControlBar(GetBoxBar(), TRUE, FALSE);
}

void CSimuDCSChildFrame::HideFileBar()
{
    m_boxBarShown = false;
    ShowControlBar(GetBoxBar(), FALSE, FALSE);
}

BOOL CSimuDCSChildFrame::FileBarState() const
{
    const CSimuDCSBoxBar* bar = GetBoxBar();
    return bar ? IsControlBarVisible(bar) : (m_boxBarShown ? TRUE : FALSE);
}

void CSimuDCSChildFrame::OnClose() { ShowWindow(SW_HIDE); }

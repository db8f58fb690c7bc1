#include "dcs/ui/SimuDCSChildFrame.h"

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

namespace {

const char* const kBoxBarTitle = "功能组件";
constexpr UINT kBoxBarId = 1212;

} // namespace

CSimuDCSChildFrame::CSimuDCSChildFrame() : m_boxBar(new CSimuDCSBoxBar(GetClientWindow())) {}

CSimuDCSChildFrame::~CSimuDCSChildFrame() = default;

bool CSimuDCSChildFrame::OnCreateClient(CCreateContext* context)
{
    if (context == nullptr)
        return false;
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
    return DockToolBox(m_boxBar, kBoxBarTitle, kBoxBarId) != FALSE;
}

void CSimuDCSChildFrame::ShowView(int page, int section)
{
    const CView* view = GetActiveView();
    auto* document = view ? dynamic_cast<CSimuDCSDoc*>(view->GetDocument()) : nullptr;
    if (document && document->GetHaldrin())
        document->GetHaldrin()->ShowView(page, section);
}

void CSimuDCSChildFrame::ShowFileBar() { ShowControlBar(m_boxBar, TRUE, FALSE); }

void CSimuDCSChildFrame::HideFileBar() { ShowControlBar(m_boxBar, FALSE, FALSE); }

BOOL CSimuDCSChildFrame::FileBarState() const { return IsControlBarVisible(m_boxBar); }

void CSimuDCSChildFrame::OnClose() { ShowWindow(SW_HIDE); }

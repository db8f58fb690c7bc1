#include "workbench/diagram/PMDFrame.h"

#include "platform/ui/ShowCommands.h"
#include "workbench/diagram/PMDPageBox.h"

#include <QMainWindow>

IMPLEMENT_DYNCREATE(CPMDFrame, CFOPMDIChildWnd)

namespace {

const char* const kPageBoxTitle = "功能组件";
constexpr UINT kPageBoxId = 1212;
constexpr double kPageBoxShare = 0.5;
constexpr int kPageBoxWidth = 200;

} // namespace

CPMDFrame::CPMDFrame() : m_pageBox(new CPMDPageBox(GetClientWindow())) {}

CPMDFrame::~CPMDFrame() = default;

bool CPMDFrame::OnCreateClient(CCreateContext* context)
{
    if (!CFOPMDIChildWnd::OnCreateClient(context)) return false;
    if (!m_pageBox->Create(GetClientWindow(), kPageBoxTitle, kPageBoxId)) return false;
    m_pageBox->EnableDocking(CBRS_ALIGN_LEFT);
    m_pageBox->setWindowTitle(QString::fromUtf8(kPageBoxTitle));
    EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBarEx(m_pageBox, AFX_IDW_DOCKBAR_LEFT, kPageBoxShare, kPageBoxWidth);
    ShowControlBar(m_pageBox, FALSE, FALSE);
    AttachToolBox(m_pageBox);
    return true;
}

void CPMDFrame::OnClose() { ShowWindow(SW_HIDE); }

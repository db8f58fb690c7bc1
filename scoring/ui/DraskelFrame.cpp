/*
 * Assembles the child window of a rule diagram in two stages. The constructor makes the tool box
 * under the client window, and OnCreateClient later makes the view, adds the tool bar and docks
 * the box. Closing hides the window, so the same frame can be shown again.
 */
#include "scoring/ui/DraskelFrame.h"

#include "platform/ui/ShowCommands.h"
#include "scoring/ui/DraskelBoxBar.h"
#include "scoring/ui/DraskelView.h"

#include <QMainWindow>

IMPLEMENT_DYNCREATE(CDraskelFrame, CFOPMDIChildWnd)

namespace {

const char* const kBoxBarTitle = "功能组件";
constexpr UINT kBoxBarId = 1214;
constexpr double kBoxBarShare = 0.5;
constexpr int kBoxBarWidth = 200;

const std::vector<CFOToolButton>& ToolButtons()
{
    static const std::vector<CFOToolButton> buttons = {
        {CDraskelView::kPageSetupCommand, ":/scoring/icons/page-setup.svg", "页面设置"},
    };
    return buttons;
}

} // namespace

CDraskelFrame::CDraskelFrame() : m_boxBar(new CDraskelBoxBar(GetClientWindow())) {}

CDraskelFrame::~CDraskelFrame() = default;

bool CDraskelFrame::OnCreateClient(CCreateContext* context)
{
    if (!CFOPMDIChildWnd::OnCreateClient(context))
        return false;
    m_toolBar = AddToolBar(ToolButtons());
    // The box object exists since the constructor, but it must be created here before it can be
    // docked and attached below.
    if (!m_boxBar->Create(GetClientWindow(), kBoxBarTitle, kBoxBarId))
        return false;
    m_boxBar->EnableDocking(CBRS_ALIGN_LEFT);
    m_boxBar->setWindowTitle(QString::fromUtf8(kBoxBarTitle));
    EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBarEx(m_boxBar, AFX_IDW_DOCKBAR_LEFT, kBoxBarShare, kBoxBarWidth);
    AttachToolBox(m_boxBar);
    return true;
}

void CDraskelFrame::OnClose()
{
    ShowWindow(SW_HIDE);
}

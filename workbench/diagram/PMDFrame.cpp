/*
 * Builds a diagram's child frame in two stages: the constructor makes the tool box on the client
 * window, and OnCreateClient docks it once the base class has made its part.
 */
#include "workbench/diagram/PMDFrame.h"

#include "platform/ui/ShowCommands.h"
#include "workbench/diagram/PMDPageBox.h"

#include <QMainWindow>

IMPLEMENT_DYNCREATE(CPMDFrame, CFOPMDIChildWnd)

namespace {

const char* const kPageBoxTitle = "功能组件";
constexpr UINT kPageBoxId = 1212;

} // namespace

CPMDFrame::CPMDFrame() : m_pageBox(new CPMDPageBox(GetClientWindow())) {}

CPMDFrame::~CPMDFrame() = default;

bool CPMDFrame::OnCreateClient(CCreateContext* context)
{
    if (!CFOPMDIChildWnd::OnCreateClient(context)) return false;
    return DockToolBox(m_pageBox, kPageBoxTitle, kPageBoxId) != FALSE;
}

void CPMDFrame::OnClose() { ShowWindow(SW_HIDE); }

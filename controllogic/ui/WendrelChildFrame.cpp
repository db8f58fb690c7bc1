/*
 * Assembles the window around a control-logic diagram. The tool box object exists from
 * construction on, but its window is made in OnCreateClient, which runs the base class's part
 * first, then adds the tool bar, then creates, docks and attaches the tool box. Closing hides the
 * frame.
 */
#include "controllogic/ui/WendrelChildFrame.h"

#include "controllogic/ui/TemplatePageBox.h"
#include "controllogic/ui/WendrelCommandIds.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "platform/ui/ShowCommands.h"

#include <QMainWindow>

IMPLEMENT_DYNCREATE(CWendrelChildFrame, CFOPMDIChildWnd)

namespace {

const char* const kPageBoxTitle = "控制组件";
const char* const kPageBoxText = "功能组件";
constexpr UINT kPageBoxId = 1213;
constexpr double kPageBoxShare = 0.5;
constexpr int kPageBoxWidth = 200;

const std::vector<CFOToolButton>& ToolButtons()
{
    // Built once, on the first call, and shared by the frames after that. Entries with command 0
    // and no icon stand between the groups.
    static const std::vector<CFOToolButton> buttons = {
        {ID_WENDREL_BASELINK, ":/controllogic/icons/base-link.svg", "基本连接线"},
        {0, "", ""},
        {ID_EDIT_UNDO, ":/controllogic/icons/undo.svg", "撤销"},
        {ID_EDIT_REDO, ":/controllogic/icons/redo.svg", "重做"},
        {0, "", ""},
        {ID_ZOOM_IN, ":/controllogic/icons/zoom-in.svg", "放大"},
        {ID_ZOOM_OUT, ":/controllogic/icons/zoom-out.svg", "缩小"},
        {ID_ZOOM_100, ":/controllogic/icons/zoom-100.svg", "100%"},
        {ID_ZOOM_SELECTION, ":/controllogic/icons/zoom-selection.svg", "缩放到选择"},
        {0, "", ""},
        {ID_EDIT_CUT, ":/controllogic/icons/cut.svg", "剪切"},
        {ID_EDIT_COPY, ":/controllogic/icons/copy.svg", "复制"},
        {ID_EDIT_PASTE, ":/controllogic/icons/paste.svg", "粘贴"},
        {0, "", ""},
        {ID_WENDREL_CREATE_CTRLFACER, ":/controllogic/icons/faceplate.svg", "控制器面板"},
        {ID_MENU_SL_PROPERTY, ":/controllogic/icons/properties.svg", "属性"},
    };
    return buttons;
}

} // namespace

// The base class is constructed before this initialiser runs, so its client window can be asked
// for here and becomes the tool box's parent.
CWendrelChildFrame::CWendrelChildFrame() : m_pageBox(new CTemplatePageBox(GetClientWindow())) {}

CWendrelChildFrame::~CWendrelChildFrame() = default;

bool CWendrelChildFrame::OnCreateClient(CCreateContext* context)
{
    if (!CFOPMDIChildWnd::OnCreateClient(context)) return false;
    m_toolBar = AddToolBar(ToolButtons());
    // A failure here returns with the tool bar already added and m_toolBar set.
    if (!m_pageBox->Create(GetClientWindow(), kPageBoxTitle, kPageBoxId)) return false;
    m_pageBox->EnableDocking(CBRS_ALIGN_LEFT);
    m_pageBox->setWindowTitle(QString::fromUtf8(kPageBoxText));
    // As in MFC, the bar and the frame both enable the left side before the bar is docked there.
    EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBarEx(m_pageBox, AFX_IDW_DOCKBAR_LEFT, kPageBoxShare, kPageBoxWidth);
    AttachToolBox(m_pageBox);
    return true;
}

// The base class's close is not called, so the frame and its widgets stay and can be shown again.
void CWendrelChildFrame::OnClose() { ShowWindow(SW_HIDE); }

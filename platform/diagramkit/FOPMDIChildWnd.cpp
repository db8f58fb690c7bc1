/*
 * Wraps the diagram view in an inner QMainWindow, so Qt's docking can hold tool boxes and tool
 * bars around it. A tool box passes through docking, showing or hiding, and attaching; once
 * attached, a click on one of its items reaches the view that is active at that moment. A shared
 * tool box can move between frames, with its parent chain telling who holds it and m_toolBoxes
 * kept in step. Tool-bar buttons send their commands through OnCmdMsg and take their state from
 * the same route.
 */
#include "platform/diagramkit/FOPMDIChildWnd.h"

#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOMultiToolBoxBar.h"
#include "platform/ui/View.h"

#include <QAction>
#include <QDockWidget>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

IMPLEMENT_DYNCREATE(CFOPMDIChildWnd, CMDIChildWnd)

Qt::DockWidgetAreas FODockAreasOf(DWORD sides)
{
    // The sides add up bit by bit: 0x3000 gives left and top, 0 gives an empty set, and other bits
    // are ignored.
    Qt::DockWidgetAreas areas;
    if (sides & CBRS_ALIGN_LEFT) areas |= Qt::LeftDockWidgetArea;
    if (sides & CBRS_ALIGN_TOP) areas |= Qt::TopDockWidgetArea;
    if (sides & CBRS_ALIGN_RIGHT) areas |= Qt::RightDockWidgetArea;
    if (sides & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomDockWidgetArea;
    return areas;
}

namespace {

// How often the tool-bar buttons follow their update handlers.
constexpr int kToolUpdateMs = 250;

Qt::DockWidgetArea AreaOf(UINT dockPlace)
{
    switch (dockPlace) {
    case AFX_IDW_DOCKBAR_TOP:
        return Qt::TopDockWidgetArea;
    case AFX_IDW_DOCKBAR_RIGHT:
        return Qt::RightDockWidgetArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::LeftDockWidgetArea;
    }
}

} // namespace

CFOPMDIChildWnd::CFOPMDIChildWnd() : m_client(new QMainWindow(this))
{
    // QMainWindow makes itself a top-level window even with a parent; plain widget flags let it
    // sit inside this frame.
    m_client->setWindowFlags(Qt::Widget);
}

CFOPMDIChildWnd::~CFOPMDIChildWnd() = default;

bool CFOPMDIChildWnd::OnCreateClient(CCreateContext* context)
{
    CView* view = CreateView(context, m_client);
    if (view == nullptr) return false;
    m_client->setCentralWidget(view);
    setWidget(m_client);
    return true;
}

void CFOPMDIChildWnd::EnableDocking(DWORD sides)
{
    // Each call replaces the earlier sides. Only later docking is tested against them; bars
    // already docked stay where they are.
    m_dockSides = sides;
    m_client->setDockNestingEnabled(false);
}

void CFOPMDIChildWnd::DockControlBarEx(QDockWidget* bar, UINT dockPlace, double share, int width)
{
    if (bar == nullptr) return;
    const Qt::DockWidgetArea area = AreaOf(dockPlace);
    // Once sides are set, a place outside them leaves the bar untouched; while m_dockSides is 0
    // this test is skipped.
    if (m_dockSides != 0 && !(FODockAreasOf(m_dockSides) & area)) return;
    const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    // A tool box keeps its width through every later layout of the frame.
    if (auto* box = dynamic_cast<CFOMultiToolBoxBar*>(bar); box != nullptr && vertical) box->SetDockedWidth(width);
    m_client->addDockWidget(area, bar);
    // A bar gone or docked elsewhere (a shared tool box moved on) by the
    // time the frame is laid out is left alone.
    const auto size = [this, held = QPointer<QDockWidget>(bar), vertical, share, width] {
        if (held.isNull() || held->parentWidget() != m_client) return;
        QDockWidget* bar = held.data();
        // The width is measured across the dock place, so for a bar at the top or bottom it sets
        // the height.
        m_client->resizeDocks({bar}, {width}, vertical ? Qt::Horizontal : Qt::Vertical);
        // The share of the length along the dock place, among the bars there.
        const int length = vertical ? m_client->height() : m_client->width();
        // With a share of 0.5 and a client 600 high, a bar at the left gets 300. A share of 0 or
        // less, or of 1 or more, leaves the length to Qt.
        if (share > 0.0 && share < 1.0 && length > 0)
            m_client->resizeDocks({bar}, {static_cast<int>(length * share)}, vertical ? Qt::Vertical : Qt::Horizontal);
    };
    size();
    // A frame not laid out yet takes the sizes once it is.
    QTimer::singleShot(0, m_client, size);
}

void CFOPMDIChildWnd::ShowControlBar(QDockWidget* bar, BOOL show, BOOL /*delay*/)
{
    if (bar != nullptr) bar->setVisible(show != FALSE);
}

BOOL CFOPMDIChildWnd::IsControlBarVisible(const QDockWidget* bar) const
{
    // isHidden tells the bar's own state, so a bar not hidden itself counts as visible even while
    // its frame is not on the screen.
    return bar != nullptr && !bar->isHidden() ? TRUE : FALSE;
}

BOOL CFOPMDIChildWnd::DockToolBox(CFOMultiToolBoxBar* bar, const CString& title, UINT id)
{
    if (bar == nullptr || !bar->Create(m_client, title, id, true)) return FALSE;
    DockAtLeft(bar);
    ShowControlBar(bar, FALSE, FALSE);
    AttachToolBox(bar);
    return TRUE;
}

void CFOPMDIChildWnd::DockAtLeft(CFOMultiToolBoxBar* bar)
{
    constexpr double kToolBoxShare = 0.5;
    constexpr int kToolBoxWidth = 200;
    bar->EnableDocking(CBRS_ALIGN_LEFT);
    // This must come before DockControlBarEx, which tests the frame's sides. It also narrows them
    // to the left for later bars.
    EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBarEx(bar, AFX_IDW_DOCKBAR_LEFT, kToolBoxShare, kToolBoxWidth);
}

void CFOPMDIChildWnd::TakeToolBox(CFOMultiToolBoxBar* bar, bool shown)
{
    if (bar == nullptr) return;
    CFOPMDIChildWnd* holder = HolderOf(bar);
    if (holder == this) return;
    // The old holder lets go before the bar is docked here: afterwards HolderOf would name this
    // frame, and the old one would refuse the release and keep its pointer.
    if (holder != nullptr) holder->ReleaseToolBox(bar);
    DockAtLeft(bar);
    ShowControlBar(bar, shown ? TRUE : FALSE, FALSE);
    AttachToolBox(bar);
    if (auto* view = dynamic_cast<CFODrawView*>(GetActiveView())) view->OnDesignModeChanged();
}

void CFOPMDIChildWnd::ReleaseToolBox(CFOMultiToolBoxBar* bar)
{
    if (bar == nullptr || HolderOf(bar) != this) return;
    std::erase(m_toolBoxes, bar);
    bar->SetItemHandler({});
    m_client->removeDockWidget(bar);
    bar->hide();
    // removeDockWidget leaves the client as parent, and Qt deletes children with their parent;
    // clearing it lets the bar outlive this frame.
    bar->setParent(nullptr);
}

CFOPMDIChildWnd* CFOPMDIChildWnd::HolderOf(const QDockWidget* bar)
{
    for (QWidget* up = bar ? bar->parentWidget() : nullptr; up != nullptr; up = up->parentWidget()) {
        if (auto* frame = dynamic_cast<CFOPMDIChildWnd*>(up)) return frame;
    }
    return nullptr;
}

void CFOPMDIChildWnd::AttachToolBox(CFOMultiToolBoxBar* bar)
{
    if (bar == nullptr) return;
    // Nothing here looks for duplicates; the early return in TakeToolBox keeps a bar already held
    // from being entered again.
    m_toolBoxes.push_back(bar);
    bar->SetItemHandler([this](const CFOToolBoxItem& item) {
        auto* view = dynamic_cast<CFODrawView*>(GetActiveView());
        // Without an active diagram view, a model or design mode the click does nothing.
        if (view == nullptr || view->GetCurrentModel() == nullptr || !view->GetCurrentModel()->IsDesignMode()) return;
        view->BeginCreateShape(item);
        view->setFocus(Qt::OtherFocusReason);
    });
}

void CFOPMDIChildWnd::SetToolBoxesActive(BOOL active)
{
    for (CFOMultiToolBoxBar* bar : m_toolBoxes) bar->SetActive(active);
}

QToolBar* CFOPMDIChildWnd::AddToolBar(const std::vector<CFOToolButton>& buttons)
{
    auto* bar = new QToolBar(m_client);
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    for (const CFOToolButton& button : buttons) {
        if (button.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QIcon(QString::fromUtf8(button.icon)), QString::fromUtf8(button.tip));
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setData(button.id);
        const UINT id = button.id;
        QObject::connect(action, &QAction::triggered, bar, [this, id] {
            OnCmdMsg(id, nullptr);
            // Qt flips a checkable action on a click, so the real state is set again at once
            // instead of up to 250 ms later.
            UpdateToolBarButtons();
        });
        m_toolActions.emplace_back(id, action);
    }
    m_client->addToolBar(Qt::TopToolBarArea, bar);
    // One timer serves the buttons of every bar, since m_toolActions gathers them all.
    if (m_toolUpdate == nullptr) {
        m_toolUpdate = new QTimer(bar);
        QObject::connect(m_toolUpdate, &QTimer::timeout, bar, [this] {
            if (isVisible()) UpdateToolBarButtons();
        });
        m_toolUpdate->start(kToolUpdateMs);
    }
    UpdateToolBarButtons();
    return bar;
}

void CFOPMDIChildWnd::UpdateToolBarButtons()
{
    for (const auto& [id, action] : m_toolActions) {
        CCmdUI ui(id);
        const bool known = OnCmdMsg(id, &ui);
        // A command that finds no handler is greyed, whatever the CCmdUI says.
        action->setEnabled(known && ui.IsEnabled());
        action->setCheckable(ui.GetCheck() >= 0);
        // A negative check means a plain button, 1 is checked and other values show unchecked.
        // setChecked does not emit triggered, so this update runs no command.
        if (ui.GetCheck() >= 0) action->setChecked(ui.GetCheck() == 1);
    }
}

/*
 * Runs the main window: it holds the MDI area, routes commands and keeps one QAction per command
 * id. A triggered action calls OnCommand, which sends the id through OnCmdMsg to the active child,
 * this frame and then the application. UpdateCommandUI sends the same ids along the same route
 * with a CCmdUI to learn what to enable or check; it runs on a timer, before a menu opens and
 * after a command. FrontMaximizedAtEnd holds back maximizing while a row of frames is shown,
 * sharing its counter and flag with DefersMaximizeOfChild.
 */
#include "platform/ui/MDIFrameWnd.h"

#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <utility>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

namespace {

// How often the tool-bar buttons follow the update handlers.
constexpr int kIdleUpdateMs = 250;

} // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this)), m_idleUpdate(new QTimer(this))
{
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    QObject::connect(m_idleUpdate, &QTimer::timeout, [this] {
        // Nobody sees the buttons of a hidden frame, so the handlers aren't asked then.
        if (isVisible())
            UpdateCommandUI();
    });
    m_idleUpdate->start(kIdleUpdateMs);
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Child frames go first, while the routes they use still exist.
    for (CMDIChildWnd* child : GetChildFrames())
        delete child;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // currentSubWindow, unlike activeSubWindow, still gives the child while another top-level
    // window is active, so commands keep their target.
    return dynamic_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(window))
            children.push_back(child);
    }
    return children;
}

CMDIFrameWnd::FrontMaximizedAtEnd::FrontMaximizedAtEnd(CMDIFrameWnd* frame) : m_frame(frame)
{
    // Only the outermost of nested objects does the work. With two, the counter goes 0, 1, 2; the
    // inner destructor brings it to 1 and returns, and the outer one reaches 0 and finishes. A
    // null frame makes the object do nothing.
    if (!m_frame || m_frame->m_maximizeDeferrals++ > 0)
        return;
    QMdiArea& area = *m_frame->m_mdiArea;
    // Remembers whether the area passes the maximized state on at activation, so that the
    // destructor can put the option back as it was.
    m_handsOnMaximized = !area.testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A frame maximized before the row began hands its state on as one
    // maximized in the row does; it stays so until the end.
    for (const QMdiSubWindow* window : area.subWindowList()) {
        if (window->isVisible() && window->isMaximized())
            m_frame->m_frontMaximizeOwed = true;
    }
}

CMDIFrameWnd::FrontMaximizedAtEnd::~FrontMaximizedAtEnd()
{
    if (!m_frame || --m_frame->m_maximizeDeferrals > 0)
        return;
    QMdiArea& area = *m_frame->m_mdiArea;
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !m_handsOnMaximized);
    // Clears the flag as it reads it, so the next row starts with no maximize owed.
    if (!std::exchange(m_frame->m_frontMaximizeOwed, false))
        return;
    QMdiSubWindow* front = area.activeSubWindow();
    // The other frames return to normal first, which leaves the front one as the only visible
    // maximized frame.
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (window != front && window->isVisible() && window->isMaximized())
            window->showNormal();
    }
    if (front && !front->isMaximized())
        front->showMaximized();
}

bool CMDIFrameWnd::DefersMaximizeOfChild()
{
    if (m_maximizeDeferrals == 0)
        return false;
    // Asking is also recording: ShowWindow asks only when a maximize was requested, and the end of
    // the row then carries it out on the front frame.
    m_frontMaximizeOwed = true;
    return true;
}

// The active view is the active child's, not one stored here, so GetActiveDocument and the caption
// follow the child too.
CView* CMDIFrameWnd::GetActiveView() const
{
    const CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

QAction* CMDIFrameWnd::GetCommandAction(UINT id, const CString& text)
{
    // The reference points into the map: a new id gets a null slot that is filled below. Later
    // calls return the same action and ignore their text, so menus and tool bars share its state.
    QAction*& action = m_actions[id];
    if (!action) {
        action = new QAction(ToQString(text), this);
        QObject::connect(action, &QAction::triggered, [this, id] { OnCommand(id); });
    }
    return action;
}

QAction* CMDIFrameWnd::FindCommandAction(UINT id) const
{
    // Looks up without operator[], which would add a null action that UpdateCommandUI then
    // dereferences.
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

std::vector<UINT> CMDIFrameWnd::GetCommandIds() const
{
    std::vector<UINT> ids;
    for (const auto& entry : m_actions)
        ids.push_back(entry.first);
    return ids;
}

QMenu* CMDIFrameWnd::AddMenu(const CString& text, QMenu* parent)
{
    QMenu* menu = parent ? parent->addMenu(ToQString(text)) : menuBar()->addMenu(ToQString(text));
    QObject::connect(menu, &QMenu::aboutToShow, [this] { UpdateCommandUI(); });
    return menu;
}

QAction* CMDIFrameWnd::AddCommandToMenu(QMenu* menu, UINT id, const CString& text)
{
    QAction* action = GetCommandAction(id, text);
    // An action first created without a text takes the menu's; one that has a text keeps it.
    if (action->text().isEmpty())
        action->setText(ToQString(text));
    menu->addAction(action);
    return action;
}

bool CMDIFrameWnd::OnCommand(UINT id)
{
    // A null CCmdUI asks for the command to be carried out; UpdateCommandUI passes one to ask only
    // for its state.
    const bool handled = OnCmdMsg(id, nullptr);
    UpdateCommandUI();
    return handled;
}

void CMDIFrameWnd::UpdateCommandUI()
{
    for (const auto& [id, action] : m_actions) {
        CCmdUI ui(id);
        const bool handled = OnCmdMsg(id, &ui);
        // A command that nobody on the route handles is disabled.
        action->setEnabled(handled && ui.IsEnabled());
        // A negative check means that no handler set one, so the action isn't made checkable.
        // setChecked doesn't emit triggered, so updating never runs the command.
        if (ui.GetCheck() >= 0) {
            action->setCheckable(true);
            action->setChecked(ui.GetCheck() != 0);
        }
    }
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, ui))
        return true;
    // Calls CCmdTarget directly, because CFrameWnd::OnCmdMsg would ask the active child's view a
    // second time.
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    return AfxGetApp() && AfxGetApp()->OnCmdMsg(id, ui);
}

bool CMDIFrameWnd::OnClose()
{
    // False keeps the window open, as closeEvent then ignores the event; with no application
    // object there is nothing to ask.
    return !AfxGetApp() || AfxGetApp()->SaveAllModified();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}

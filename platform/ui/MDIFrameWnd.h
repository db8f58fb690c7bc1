#pragma once

// The main window: a menu bar, tool bars and a status bar around an MDI area
// that holds the child frames. Every menu item and tool-bar button is the
// QAction of one command id; choosing it routes the id through the active
// child frame (its view and document), this frame and the application, and
// the update handlers on the same route enable and check the actions.

#include "platform/ui/FrameWnd.h"

#include <QMainWindow>

#include <map>
#include <vector>

class CMDIChildWnd;
class QAction;
class QMdiArea;
class QMenu;
class QTimer;

class CMDIFrameWnd : public QMainWindow, public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)

public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    QWidget* GetWidget() override { return this; }
    QMdiArea* GetMdiArea() const { return m_mdiArea; }

    // The current child frame, or null.
    CMDIChildWnd* MDIGetActive() const;
    std::vector<CMDIChildWnd*> GetChildFrames() const;

    // The active child's view.
    CView* GetActiveView() const override;

    // The action of a command id, made on first use with the given text.
    QAction* GetCommandAction(UINT id, const CString& text = CString());
    // Null when no menu or tool bar carries the id.
    QAction* FindCommandAction(UINT id) const;
    // The ids of every command action, ascending.
    std::vector<UINT> GetCommandIds() const;
    // A pop-up on the menu bar, or inside parent; opening it updates the
    // command states.
    QMenu* AddMenu(const CString& text, QMenu* parent = nullptr);
    // A menu item of the command.
    QAction* AddCommandToMenu(QMenu* menu, UINT id, const CString& text);

    // Runs the command through the route; false when nobody handles it.
    bool OnCommand(UINT id);
    // Enables and checks every action from the update handlers. Runs when a
    // menu opens, after each command and while the window is idle.
    void UpdateCommandUI();

    // The active child (its view, then its document, then itself), this
    // frame, the application.
    bool OnCmdMsg(UINT id, CCmdUI* ui) override;

    // The close box of the main window; ends the program when it returns
    // true.
    virtual bool OnClose();

    // Held while a row of child frames is shown, each activated in turn.
    // Shown one by one, each would take the maximized state from the one
    // before it (the area maximizes a frame activated over a maximized one
    // and restores that one), the menu bar laid out and every caption
    // elided again at each step. While this is held the area hands nothing
    // on and a frame asked to show maximized shows as it is (normal when
    // it is not maximized yet); at its end the frame in front is maximized
    // and every other restored when any was, which is where the maximized
    // state ends either way.
    class FrontMaximizedAtEnd {
    public:
        explicit FrontMaximizedAtEnd(CMDIFrameWnd* frame);
        ~FrontMaximizedAtEnd();
        FrontMaximizedAtEnd(const FrontMaximizedAtEnd&) = delete;
        FrontMaximizedAtEnd& operator=(const FrontMaximizedAtEnd&) = delete;

    private:
        CMDIFrameWnd* m_frame;
        bool m_handsOnMaximized = true;
    };
    // True while a FrontMaximizedAtEnd is held; the maximize is then owed
    // to the frame in front at its end.
    bool DefersMaximizeOfChild();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_mdiArea;
    QTimer* m_idleUpdate;
    int m_maximizeDeferrals = 0;
    bool m_frontMaximizeOwed = false;
    std::map<UINT, QAction*> m_actions;
};

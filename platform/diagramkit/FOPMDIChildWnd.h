#pragma once

// CFOPMDIChildWnd: the MDI child frame of a diagram. Its client is a small
// main window: the view in the middle and docking places around it for
// tool boxes (CFOMultiToolBoxBar).

#include "platform/afx/String.h"
#include "platform/ui/MDIChildWnd.h"

#include <Qt>

#include <utility>
#include <vector>

class CFOMultiToolBoxBar;
class QDockWidget;
class QMainWindow;
class QAction;
class QTimer;
class QToolBar;

// A button of a child frame's tool bar: its command, its icon (a resource
// path) and its tip; id 0 is a separator.
struct CFOToolButton {
    UINT id;
    const char* icon;
    const char* tip;
};

// Docking sides (EnableDocking) and the left dock place (DockControlBarEx).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 59419;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 59420;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 59421;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 59422;

// The Qt dock areas of CBRS_ALIGN_* sides.
Qt::DockWidgetAreas FODockAreasOf(DWORD sides);

class CFOPMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CFOPMDIChildWnd)

public:
    CFOPMDIChildWnd();
    ~CFOPMDIChildWnd() override;

    // The sides bars may dock at (CBRS_ALIGN_*; 0 none).
    void EnableDocking(DWORD sides);
    // Docks the bar at a dock place (AFX_IDW_DOCKBAR_*) with the given
    // share of the frame's height and width in pixels.
    void DockControlBarEx(QDockWidget* bar, UINT dockPlace, double share, int width);
    void ShowControlBar(QDockWidget* bar, BOOL show, BOOL delay);
    BOOL IsControlBarVisible(const QDockWidget* bar) const;

    // A click on an item of the tool box arms the active diagram view to
    // place that shape.
    void AttachToolBox(CFOMultiToolBoxBar* bar);
    // The attached tool boxes work only while the view's diagram is in
    // design mode; the view tells whenever that changes.
    void SetToolBoxesActive(BOOL active);
    // An editor's tool box: created with the title and id (its pages built
    // when it is first shown), docked at the left (half the height, 200
    // pixels wide), hidden until shown, attached. FALSE when the bar cannot
    // be created.
    BOOL DockToolBox(CFOMultiToolBoxBar* bar, const CString& title, UINT id);
    // A tool box shared by frames of one kind, created by its owner: it
    // leaves the frame that holds it (ReleaseToolBox) and is docked here as
    // DockToolBox docks one, shown or hidden, attached, and greyed as this
    // frame's view asks. Nothing when this frame holds it already.
    void TakeToolBox(CFOMultiToolBoxBar* bar, bool shown);
    // The bar leaves this frame: no longer attached, hidden and without a
    // parent (its owner keeps it).
    virtual void ReleaseToolBox(CFOMultiToolBoxBar* bar);
    // The frame whose client holds the bar, or null.
    static CFOPMDIChildWnd* HolderOf(const QDockWidget* bar);

    // The window the view and the bars live in.
    QMainWindow* GetClientWindow() const { return m_client; }

    // A flat tool bar at the top of the client whose buttons run their
    // commands through this frame (its active view and document first);
    // their states follow the update handlers while the frame is shown.
    // Each button's action carries its command id as data.
    QToolBar* AddToolBar(const std::vector<CFOToolButton>& buttons);
    // Enables and checks the tool-bar buttons from the update handlers.
    void UpdateToolBarButtons();

protected:
    bool OnCreateClient(CCreateContext* context) override;

private:
    // Docks the bar at the left, half the height and 200 pixels wide.
    void DockAtLeft(CFOMultiToolBoxBar* bar);

    QMainWindow* m_client;
    DWORD m_dockSides = 0;
    std::vector<std::pair<UINT, QAction*>> m_toolActions;
    std::vector<CFOMultiToolBoxBar*> m_toolBoxes;
    QTimer* m_toolUpdate = nullptr;
};

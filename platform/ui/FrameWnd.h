#pragma once

// What every frame window offers, whatever Qt widget carries it: its views,
// the active view and document, showing and activating, the caption, the
// numbered timers and command routing through the active view.

#include "platform/afx/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WndTimers.h"

#include <vector>

class CDocument;
class CView;
class QWidget;

class CFrameWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CFrameWnd)

public:
    ~CFrameWnd() override;

    // The Qt widget that is this frame.
    virtual QWidget* GetWidget() = 0;

    virtual CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view) { m_activeView = view; }
    CDocument* GetActiveDocument() const;

    // Shows the frame with the show command (-1: as it was) and activates it.
    virtual void ActivateFrame(int nCmdShow = -1);
    // SW_HIDE, SW_SHOW, SW_SHOWMAXIMIZED, SW_MINIMIZE, SW_RESTORE, ...
    void ShowWindow(int nCmdShow);
    bool IsWindowVisible();
    void SetWindowText(const CString& text);
    CString GetWindowText();

    // The title what the window shows gives it (a faceplate's tag), kept
    // whatever its document is called; empty, the window is titled by its
    // active document.
    void SetTitle(const CString& title);

    // The caption: the window's own title or its active document's, marked
    // " *" while that document is modified.
    virtual void OnUpdateFrameTitle();

    UINT SetTimer(UINT id, UINT periodMs) { return m_timers.Set(id, periodMs); }
    bool KillTimer(UINT id) { return m_timers.Kill(id); }
    bool IsTimerRunning(UINT id) const { return m_timers.IsRunning(id); }
    UINT GetTimerPeriod(UINT id) const { return m_timers.GetPeriod(id); }
    virtual void OnTimer(UINT id);

    // The active view (and its document) first, then this frame.
    bool OnCmdMsg(UINT id, CCmdUI* ui) override;

    // The views created in this frame, in creation order.
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddFrameView(CView* view);
    // A view of this frame is going away.
    virtual void OnViewDestroyed(CView* view);

    // The views leave their documents at once; the window goes when control
    // returns to the event loop, so this is safe inside its own handlers.
    virtual void DestroyWindow();
    bool IsBeingDestroyed() const { return m_destroying; }

protected:
    CFrameWnd();

    // True when a maximize asked of this frame now is left to the end of a
    // row of frames being shown (the frame shown normal meanwhile).
    virtual bool DefersMaximize() { return false; }

private:
    std::vector<CView*> m_views;
    CView* m_activeView = nullptr;
    bool m_destroying = false;
    CString m_title;
    CWndTimers m_timers;
};

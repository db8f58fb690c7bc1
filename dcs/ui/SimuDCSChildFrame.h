#pragma once

// CSimuDCSChildFrame: the frame of one DCS page: the tool box "功能组件" at
// its left (hidden until shown), and a splitter with the page console in a
// 100-pixel row on top of the page view. The pages share one tool box, which
// their page manager owns: a frame takes it whenever it is shown, shown or
// hidden as it last was in this frame. Closing the frame only hides it: the
// page stays with the project.

#include "platform/diagramkit/FOPMDIChildWnd.h"

class CSimuDCSBoxBar;
class CViewSwitchSplitter;

class CSimuDCSChildFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(CSimuDCSChildFrame)

public:
    static constexpr int kConsoleHeight = 100;

    CSimuDCSChildFrame();
    // Hands the shared tool box back first.
    ~CSimuDCSChildFrame() override;

    // The pages' tool box while this frame holds it, else null.
    CSimuDCSBoxBar* GetBoxBar() const;
    CViewSwitchSplitter* GetSplitter() const { return m_splitter; }

    // The active view's page module shows that page or section.
    void ShowView(int page, int section);
    void ShowFileBar();
    void HideFileBar();
    // Whether the tool box shows in this frame (held and shown, or shown
    // when it last left this frame).
    BOOL FileBarState() const;

    // Shown, the frame first takes the pages' tool box.
    void ActivateFrame(int nCmdShow = -1) override;
    void DestroyWindow() override;
    void ReleaseToolBox(CFOMultiToolBoxBar* bar) override;
    void OnClose() override;

protected:
    // The console and the page view in the splitter (console first); false
    // when either view cannot be made.
    bool OnCreateClient(CCreateContext* context) override;

private:
    // The pages' tool box (made by the page manager at its first use), or
    // null without a manager.
    static CSimuDCSBoxBar* SharedBoxBar();
    void TakeSharedBoxBar();
    void ReleaseHeldBoxBar();

    // A child widget of the frame's client window, which deletes it.
    CViewSwitchSplitter* m_splitter = nullptr;
    // Whether the tool box was shown here when it left this frame.
    bool m_boxBarShown = false;
};

#pragma once

// CSimuDCSChildFrame: the frame of one DCS page: the tool box "功能组件" at
// its left (hidden until shown), and a splitter with the page console in a
// 100-pixel row on top of the page view. Closing the frame only hides it:
// the page stays with the project.

#include "platform/diagramkit/FOPMDIChildWnd.h"

class CSimuDCSBoxBar;
class CViewSwitchSplitter;

class CSimuDCSChildFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(CSimuDCSChildFrame)

public:
    static constexpr int kConsoleHeight = 100;

    CSimuDCSChildFrame();
    ~CSimuDCSChildFrame() override;

    CSimuDCSBoxBar* GetBoxBar() const { return m_boxBar; }
    CViewSwitchSplitter* GetSplitter() const { return m_splitter; }

    // The active view's page module shows that page or section.
    void ShowView(int page, int section);
    void ShowFileBar();
    void HideFileBar();
    BOOL FileBarState() const;

    void OnClose() override;

protected:
    // The console and the page view in the splitter (console first), then
    // the tool box; false when either view cannot be made.
    bool OnCreateClient(CCreateContext* context) override;

private:
    // Child widgets of the frame's client window, which deletes them.
    CSimuDCSBoxBar* m_boxBar;
    CViewSwitchSplitter* m_splitter = nullptr;
};

#pragma once

// CPMDFrame: the child frame of a process diagram, with the tool box
// "功能组件" docked at its left, hidden until the main frame's command shows
// it. Closing the frame only hides it: the project keeps the diagram.

#include "platform/diagramkit/FOPMDIChildWnd.h"

class CPMDPageBox;

class CPMDFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(CPMDFrame)

public:
    CPMDFrame();
    ~CPMDFrame() override;

    CPMDPageBox* GetPageBox() const { return m_pageBox; }

    void OnClose() override;

protected:
    // The view, then the tool box; false when either cannot be made.
    bool OnCreateClient(CCreateContext* context) override;

private:
    // A child widget of the frame's client window, which deletes it.
    CPMDPageBox* m_pageBox;
};

#pragma once

// CDraskelFrame: the child frame of a scoring rule diagram: a tool bar with
// the page set-up, the view and the tool box "功能组件" docked at the left.
// Closing the frame only hides it: the scoring module keeps the diagram.

#include "platform/diagramkit/FOPMDIChildWnd.h"

class CDraskelBoxBar;
class QToolBar;

class CDraskelFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(CDraskelFrame)

public:
    CDraskelFrame();
    ~CDraskelFrame() override;

    CDraskelBoxBar* GetBoxBar() const { return m_boxBar; }
    QToolBar* GetToolBar() const { return m_toolBar; }

    void OnClose() override;

protected:
    // The view, the tool bar, then the tool box; false when the view or the
    // tool box cannot be made.
    bool OnCreateClient(CCreateContext* context) override;

private:
    // A child widget of the frame's client window, which deletes it.
    CDraskelBoxBar* m_boxBar;
    QToolBar* m_toolBar = nullptr;
};

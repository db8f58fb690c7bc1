#pragma once

// CDraskelFrame: the child frame of a scoring rule diagram: the view and
// the tool box "功能组件" docked at the left. Closing the frame only hides
// it: the scoring module keeps the diagram.

#include "platform/diagramkit/FOPMDIChildWnd.h"

class CDraskelBoxBar;

class CDraskelFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(CDraskelFrame)

public:
    CDraskelFrame();
    ~CDraskelFrame() override;

    CDraskelBoxBar* GetBoxBar() const { return m_boxBar; }

    void OnClose() override;

protected:
    // The view, then the tool box; false when either cannot be made.
    bool OnCreateClient(CCreateContext* context) override;

private:
    // A child widget of the frame's client window, which deletes it.
    CDraskelBoxBar* m_boxBar;
};

#pragma once

// CCtrlFacerChildFrame: the frame of a faceplate: a small tool window of its
// own over the main window (not a window of its MDI area, so it neither
// takes nor changes the maximised state of the pages and stays above them
// while they switch), with a caption (the controller's tag) and a close box,
// no resizing border and no minimise or maximise box. It takes the size of
// its view's form.

#include "platform/ui/MDIChildWnd.h"

class CCtrlFacerChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CCtrlFacerChildFrame)

public:
    CCtrlFacerChildFrame();

    // The tool window carrying the frame: it is what shows, holds the
    // caption and goes when the frame is destroyed.
    QWidget* GetWidget() override { return m_window; }

    // Makes the tool window over the main frame (a window of its own when
    // there is no main frame) and the view inside it.
    bool LoadFrame(CCreateContext* context, CMDIFrameWnd* mainFrame) override;
    void ActivateFrame(int nCmdShow = -1) override;

protected:
    bool OnCreateClient(CCreateContext* context) override;

private:
    // A CCtrlFacerToolWindow, owning this frame; null until LoadFrame.
    QWidget* m_window = nullptr;
    bool m_placed = false;
};

#pragma once

// CCtrlFacerToolWindow: the top-level window a faceplate's frame lives in:
// a tool window over its owner (the main frame) that stays on top, with a
// caption and a close box only. The close box asks the frame, which closes
// its document and with it this window.

#include <QWidget>

class CMDIChildWnd;

class CCtrlFacerToolWindow : public QWidget {
public:
    // The frame becomes the window's only content.
    CCtrlFacerToolWindow(QWidget* owner, CMDIChildWnd& frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMDIChildWnd& m_frame;
};

#pragma once

// CCtrlFacerChildFrame: the frame of a faceplate: a small tool window that
// stays above the other windows, with a caption (the controller's tag) and
// a close box, no resizing border and no minimise or maximise box. It
// takes the size of its view's form.

#include "platform/ui/MDIChildWnd.h"

class CCtrlFacerChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CCtrlFacerChildFrame)

public:
    CCtrlFacerChildFrame();

protected:
    bool OnCreateClient(CCreateContext* context) override;
};

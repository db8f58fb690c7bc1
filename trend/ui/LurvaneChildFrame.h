#pragma once

// The frame of a trend window. Closing it only hides it: the window keeps
// recording and comes back through the trend command.

#include "platform/ui/MDIChildWnd.h"

class CLurvaneChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CLurvaneChildFrame)

public:
    void OnClose() override;
};

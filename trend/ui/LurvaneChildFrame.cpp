/*
 * Answers a close by hiding the frame and passing 0 to CStrovik::Set_IsVisiable.
 */
#include "trend/ui/LurvaneChildFrame.h"

#include "platform/ui/ShowCommands.h"
#include "trend/ui/Strovik.h"

IMPLEMENT_DYNCREATE(CLurvaneChildFrame, CMDIChildWnd)

void CLurvaneChildFrame::OnClose()
{
    ShowWindow(SW_HIDE);
    CStrovik::Set_IsVisiable(0);
}

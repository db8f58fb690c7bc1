#include "controllogic/ui/CtrlFacerChildFrame.h"

#include "platform/ui/View.h"

IMPLEMENT_DYNCREATE(CCtrlFacerChildFrame, CMDIChildWnd)

CCtrlFacerChildFrame::CCtrlFacerChildFrame()
{
    setWindowFlags(Qt::SubWindow | Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

bool CCtrlFacerChildFrame::OnCreateClient(CCreateContext* context)
{
    if (!CMDIChildWnd::OnCreateClient(context)) return false;
    // The frame fits the form and keeps that size.
    adjustSize();
    setFixedSize(sizeHint());
    return true;
}

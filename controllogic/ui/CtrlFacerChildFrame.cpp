#include "controllogic/ui/CtrlFacerChildFrame.h"

#include "controllogic/ui/CtrlFacerToolWindow.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

IMPLEMENT_DYNCREATE(CCtrlFacerChildFrame, CMDIChildWnd)

CCtrlFacerChildFrame::CCtrlFacerChildFrame()
{
    // The tool window draws the caption; the frame itself is only the
    // view's holder inside it.
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
}

bool CCtrlFacerChildFrame::LoadFrame(CCreateContext* context, CMDIFrameWnd* mainFrame)
{
    m_window = new CCtrlFacerToolWindow(mainFrame ? mainFrame->GetWidget() : nullptr, *this);
    return OnCreateClient(context);
}

bool CCtrlFacerChildFrame::OnCreateClient(CCreateContext* context)
{
    if (!CMDIChildWnd::OnCreateClient(context)) return false;
    // The frame fits the form and keeps that size.
    adjustSize();
    setFixedSize(sizeHint());
    if (m_window != nullptr) m_window->setFixedSize(m_window->sizeHint());
    return true;
}

void CCtrlFacerChildFrame::ActivateFrame(int nCmdShow)
{
    if (!m_placed && m_window != nullptr) {
        // It first shows where the operator asked for it, inside the screen.
        m_placed = true;
        QPoint at = QCursor::pos();
        if (const QScreen* screen = QGuiApplication::screenAt(at)) {
            const QRect free = screen->availableGeometry();
            at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - m_window->width())));
            at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - m_window->height())));
        }
        m_window->move(at);
    }
    CFrameWnd::ActivateFrame(nCmdShow);
}

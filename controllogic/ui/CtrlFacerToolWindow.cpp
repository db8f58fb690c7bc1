/*
 * Wraps a faceplate's frame in a top-level tool window and passes the close box's request on to
 * the frame, so the window never closes by itself.
 */
#include "controllogic/ui/CtrlFacerToolWindow.h"

#include "platform/ui/MDIChildWnd.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

// CustomizeWindowHint drops the platform's default decorations, leaving just those listed here.
constexpr Qt::WindowFlags kToolWindowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                             Qt::WindowStaysOnTopHint;

} // namespace

CCtrlFacerToolWindow::CCtrlFacerToolWindow(QWidget* owner, CMDIChildWnd& frame)
    : QWidget(owner, kToolWindowFlags), m_frame(frame)
{
    if (owner != nullptr) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the frame to the layout makes it a child of this window, which then deletes it.
    layout->addWidget(&frame);
}

void CCtrlFacerToolWindow::closeEvent(QCloseEvent* event)
{
    // The frame decides; the window goes when its document closes.
    event->ignore();
    m_frame.OnClose();
}

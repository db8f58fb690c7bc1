#pragma once

// A child frame inside the main frame's MDI area. It makes its views from
// the create context (one view by default; OnCreateClient may build more),
// takes its caption from its document and closes it with its last frame.

#include "platform/ui/FrameWnd.h"

#include <QMdiSubWindow>

struct CCreateContext;
class CMDIFrameWnd;

class CMDIChildWnd : public QMdiSubWindow, public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    QWidget* GetWidget() override { return this; }

    // Joins the main frame's MDI area (when there is one), makes the client
    // and takes the default size; false when the client could not be made.
    virtual bool LoadFrame(CCreateContext* context, CMDIFrameWnd* mainFrame);
    // The main frame this child belongs to, or null.
    CMDIFrameWnd* GetMDIFrame() const { return m_mainFrame; }

    // Shows, raises and activates the frame in the MDI area, the keyboard
    // in its view.
    void ActivateFrame(int nCmdShow = -1) override;
    void MDIActivate();
    void DestroyWindow() override;

    // The close box: asks the document when this is its last frame, then
    // closes the document or only this frame.
    virtual void OnClose();

protected:
    // The size a new frame takes, which it comes back to when restored
    // before the user sized it (a frame first shown maximised): three
    // quarters of the area, at least the frame's minimum.
    QSize DefaultSize(const QMdiArea& area) const;
    // Makes the views: by default one view of the context's class filling
    // the frame.
    virtual bool OnCreateClient(CCreateContext* context);
    // A view of the context's class on the context's document, placed in
    // parent (the frame itself when null).
    CView* CreateView(CCreateContext* context, QWidget* parent = nullptr);

    void closeEvent(QCloseEvent* event) override;
    bool DefersMaximize() override;

private:
    CMDIFrameWnd* m_mainFrame = nullptr;
};

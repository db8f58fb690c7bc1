#pragma once

// CWendrelChildFrame: the child frame of a control-logic diagram: the view,
// a tool bar (the block link, undo and redo, zoom, cut, copy and paste, the
// faceplate and the block's settings) and the tool box "功能组件" of block
// templates docked at the left. Closing the frame only hides it: the
// project keeps the diagram.

#include "platform/diagramkit/FOPMDIChildWnd.h"

class CTemplatePageBox;

class CWendrelChildFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(CWendrelChildFrame)

public:
    CWendrelChildFrame();
    ~CWendrelChildFrame() override;

    CTemplatePageBox* GetPageBox() const { return m_pageBox; }
    QToolBar* GetToolBar() const { return m_toolBar; }

    void OnClose() override;

protected:
    // The view, the tool bar, then the tool box; false when one cannot be
    // made.
    bool OnCreateClient(CCreateContext* context) override;

private:
    // Child widgets of the frame's client window, which deletes them.
    CTemplatePageBox* m_pageBox;
    QToolBar* m_toolBar = nullptr;
};

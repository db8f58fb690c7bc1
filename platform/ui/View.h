#pragma once

// A view: the widget that shows a document inside a frame. It draws in
// OnDraw, hears of document changes in OnUpdate and has its own numbered
// timers. Commands reach the view first, then its document. A view that
// prints maps the print commands (MapPrintCommands) and draws its pages in
// OnPrint; the print path (CViewPrinter) does the rest.

#include "platform/ui/CmdTarget.h"
#include "platform/ui/WndTimers.h"

#include <QWidget>

#include <cstdint>

class CDocument;
class CFrameWnd;
class QPageLayout;
class QPainter;
struct CPrintInfo;

class CView : public QWidget, public CCmdTarget {
    DECLARE_DYNCREATE(CView)

public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view was created in; null for a view outside any frame.
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Once, after the frame and the document are ready; calls OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); repaints by default.
    virtual void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject);
    virtual void OnDraw(QPainter* painter);

    UINT SetTimer(UINT id, UINT periodMs) { return m_timers.Set(id, periodMs); }
    bool KillTimer(UINT id) { return m_timers.Kill(id); }
    bool IsTimerRunning(UINT id) const { return m_timers.IsRunning(id); }
    virtual void OnTimer(UINT id);

    // Ends an edit still open in the view (text typed in place) as the
    // user's Enter would, so that a save holds it; nothing by default.
    virtual void EndPendingEdit() {}

    // Its own commands first, then the document's.
    bool OnCmdMsg(UINT id, CCmdUI* ui) override;

    // The paper, orientation and margins the view prints on (A4 portrait
    // with 10 mm margins unless the view has a page set-up of its own).
    virtual QPageLayout GetPrintPageLayout() const;
    // Before printing: sets the page count; false cancels the print.
    virtual bool OnPreparePrinting(CPrintInfo& info);
    // Draws one page into info.m_rectDraw; by default what OnDraw draws.
    virtual void OnPrint(QPainter& painter, const CPrintInfo& info);

protected:
    // "打印..." (the print dialog), print direct (the printer used last)
    // and "打印预览" (the preview window) print this view.
    void MapPrintCommands();

    void paintEvent(QPaintEvent* event) override;

private:
    friend class CDocument;
    friend class CMDIChildWnd;

    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CWndTimers m_timers;
};

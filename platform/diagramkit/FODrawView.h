#pragma once

// CFODrawView: the diagram canvas as a view of a document. It shows the
// model of its CFODoc (or any model given to SetCurrentModel) on a
// scrolling surface, passes mouse and keys to the canvas work of
// CFOPCanvasCore, answers the edit commands (copy, paste, delete, undo,
// redo, select all) and offers the page set-up and printing: each page of
// the diagram fills one sheet of the paper set up for it. In design mode a
// shape's caption is edited in place: a plain double-click on its caption
// box, F2 or "编辑文字" opens an edit box over it, and the text it keeps is
// one undoable step.

#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/ui/View.h"

#include <vector>

class CFOCanvasWidget;
class CFOCaptionEditor;
class QImage;
class QKeyEvent;
class QMenu;
class QRegion;
class QWheelEvent;

class CFODrawView : public CView, public CFOPCanvasCore {
    DECLARE_DYNCREATE(CFODrawView)

public:
    CFODrawView();
    ~CFODrawView() override;

    // The document's model becomes the canvas's model.
    void OnInitialUpdate() override;

    // The surface that takes the mouse (tests drive it).
    CFOCanvasWidget* GetCanvasWidget() const { return m_canvas; }
    QWidget* GetCanvasViewport() const;
    // The part of the diagram the viewport shows, in logical units.
    CRect GetShownLogicalRect() const;

    // Page size, orientation and margin in a dialog; TRUE when changed.
    virtual BOOL OnPageSetup();
    // The model's page size, orientation and margin.
    QPageLayout GetPrintPageLayout() const override;
    // One printed page for each page of the diagram that holds shapes.
    bool OnPreparePrinting(CPrintInfo& info) override;
    // The page's shapes, without the editing marks, scaled to fit the
    // printable area and centred in it.
    void OnPrint(QPainter& painter, const CPrintInfo& info) override;
    // The selection fills the window (at most 800 %).
    void ZoomToSelection();
    // Copy, then delete the selection.
    void OnEditCut();

    // The editor over the shape's caption box, in design mode and for a
    // shape that has one; FALSE when none is opened.
    BOOL EditCaption(CFODrawShape* shape);
    // A double-click without Ctrl or Shift on a caption box in design mode
    // opens its editor; TRUE when it did (the shape's own double-click then
    // does not run).
    BOOL EditCaptionAt(UINT flags, const CPoint& point);
    // The open caption editor, or null.
    CFOCaptionEditor* GetCaptionEditor() const { return m_captionEditor; }
    // An open caption editor keeps its text, as Enter does.
    void EndPendingEdit() override;

    // The page with its shapes as a picture at the given zoom.
    QImage RenderPage(int zoomPercent = 100);

    void SetScrollPos(const CPoint& position) override;
    // A cross while a shape or link tool is armed.
    void OnToolChanged() override;
    // The frame's tool boxes work only in design mode.
    void OnDesignModeChanged() override;

    // The surface's work. Painting covers the area (device units) and draws
    // only the shapes that reach into it; with PaintBoxByBox, each of the
    // area's rectangles under a clip of its own.
    void PaintCanvas(QPainter& painter, const QRegion& area);
    bool OnCanvasKey(QKeyEvent* event);
    bool OnCanvasWheel(QWheelEvent* event);
    // The editing menu while the model is editable; views add their own.
    virtual void OnCanvasContextMenu(const QPoint& globalPosition);
    void OnCanvasScrolled(const CPoint& position);
    // The tip of the shape under the point (canvas coordinates), or none.
    void OnCanvasToolTip(const QPoint& point, const QPoint& globalPosition);

protected:
    BOOL IsEditable() const;
    // For a view whose ticks repaint many small boxes at once (the process
    // diagram's instruments): Qt blends every antialiased pixel under a
    // clip of many rectangles several times slower than under one, so each
    // rectangle of a paint's area is painted under a clip of its own. A
    // pixel lies in one rectangle, so it gets the same shapes in the same
    // order, and the same pixels as under the whole area's clip (a picture
    // is sampled whole whatever the clip).
    void PaintBoxByBox() { m_paintsBoxByBox = true; }
    // Undo, redo, copy, paste, delete, turning, zoom and page setup.
    void AddEditingItems(QMenu& menu);

    void InvalidateDevice(const CRect& rect) override;
    void InvalidateAll() override;
    bool IsCanvasShown() const override;
    void UpdateScrollRange() override;

private:
    void MapEditCommands();
    // The device pixels the page covers whole at the current zoom and
    // scroll.
    QRect PageInteriorOnDevice() const;

    // Ends the caption editing; keep puts the text in as an undoable step.
    void EndCaptionEdit(bool keep);
    // The shape's caption box, measured in its font.
    static CRect CaptionBoxOf(CFODrawShape* shape);
    // The single selected shape when it has a caption box, else null.
    CFODrawShape* SelectedCaptionShape() const;

    CFOCanvasWidget* m_canvas;
    bool m_paintsBoxByBox = false;
    CFOCaptionEditor* m_captionEditor = nullptr;
    CFODrawShape* m_pCaptionShape = nullptr;
    // The diagram's pages being printed.
    std::vector<CRect> m_printPages;
};

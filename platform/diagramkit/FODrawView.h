#pragma once

// CFODrawView: the diagram canvas as a view of a document. It shows the
// model of its CFODoc (or any model given to SetCurrentModel) on a
// scrolling surface, passes mouse and keys to the canvas work of
// CFOPCanvasCore, answers the edit commands (copy, paste, delete, undo,
// redo, select all) and offers the page set-up and printing to a PDF file.

#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/ui/View.h"

class CFOCanvasWidget;
class QImage;
class QKeyEvent;
class QMenu;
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

    // Page size, orientation and margin in a dialog; TRUE when changed.
    virtual BOOL OnPageSetup();
    // Asks for a PDF file and prints the page into it.
    virtual void OnFilePrint();
    // Prints the page (the shapes, without the editing marks) into a PDF
    // file of the model's page size; FALSE when it cannot be written.
    BOOL PrintToPdf(const CString& path);
    // The selection fills the window (at most 800 %).
    void ZoomToSelection();
    // Copy, then delete the selection.
    void OnEditCut();

    // The page with its shapes as a picture at the given zoom.
    QImage RenderPage(int zoomPercent = 100);

    void SetScrollPos(const CPoint& position) override;
    // A cross while a shape or link tool is armed.
    void OnToolChanged() override;

    // The surface's work.
    void PaintCanvas(QPainter& painter, const QRect& area);
    bool OnCanvasKey(QKeyEvent* event);
    bool OnCanvasWheel(QWheelEvent* event);
    // The editing menu while the model is editable; views add their own.
    virtual void OnCanvasContextMenu(const QPoint& globalPosition);
    void OnCanvasScrolled(const CPoint& position);

protected:
    BOOL IsEditable() const;
    // Undo, redo, copy, paste, delete, turning, zoom and page setup.
    void AddEditingItems(QMenu& menu);

    void InvalidateDevice(const CRect& rect) override;
    void InvalidateAll() override;
    void UpdateScrollRange() override;

private:
    void MapEditCommands();

    CFOCanvasWidget* m_canvas;
};

#pragma once

// CFODrawView: the diagram canvas window, a scroll area that paints its
// model through CFOPCanvasCore and passes mouse and keys to it. It also
// offers the page set-up and printing (to a PDF file).

#include "platform/diagramkit/FOPCanvasCore.h"

#include <QAbstractScrollArea>

class CFODrawView : public QAbstractScrollArea, public CFOPCanvasCore {
public:
    explicit CFODrawView(QWidget* parent = nullptr);
    ~CFODrawView() override;

    // Page size, orientation and margin in a dialog; TRUE when changed.
    virtual BOOL OnPageSetup();
    // Asks for a PDF file and prints the page into it.
    virtual void OnFilePrint();
    // Prints the page (everything on it, the editing marks left out) into a
    // PDF file, fitted to the model's page; FALSE when it cannot be written.
    BOOL PrintToPdf(const CString& path);
    // Paints the whole page into a picture at the given zoom.
    QImage RenderPage(int zoomPercent = 100);

    void SetScrollPos(const CPoint& position) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

    void InvalidateDevice(const CRect& rect) override;
    void InvalidateAll() override;
    void UpdateScrollRange() override;

private:
    static UINT MouseFlags(const QMouseEvent* event);
    void PaintModel(QPainter& painter, bool withMarks);
};

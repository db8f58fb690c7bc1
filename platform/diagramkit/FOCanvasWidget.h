#pragma once

// The scrolling surface of a CFODrawView: it paints the view's canvas and
// hands mouse, keys and the context menu to the view.

#include <QAbstractScrollArea>

class CFODrawView;

class CFOCanvasWidget : public QAbstractScrollArea {
public:
    explicit CFOCanvasWidget(CFODrawView* view);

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
    bool viewportEvent(QEvent* event) override;

private:
    CFODrawView* m_view;
};

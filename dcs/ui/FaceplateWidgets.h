#pragma once

// Controls the DCS faceplates draw into: a label with a coloured strip
// along its bottom (DrawUnderline) and an area whose painting is the
// faceplate's (a bar graph, a title strip).

#include "platform/diagramkit/DC.h"

#include <QLabel>

#include <functional>

class CUnderlinedLabel : public QLabel {
public:
    CUnderlinedLabel(const QString& text, COLORREF underline, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_underline;
};

class CFaceplatePaintArea : public QWidget {
public:
    // paint draws into the area while it paints.
    CFaceplatePaintArea(std::function<void(QWidget&)> paint, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QWidget&)> m_paint;
};

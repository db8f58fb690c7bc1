#pragma once

// CTextImgButton: a picture button with a coloured caption drawn over the
// picture: centred, one pixel right and down while pressed, greyed while
// disabled. It keeps four pictures: normal, pressed, focused, disabled.

#include "platform/diagramkit/DC.h"

#include <QAbstractButton>
#include <QPixmap>

class CTextImgButton : public QAbstractButton {
public:
    explicit CTextImgButton(QWidget* parent = nullptr);

    // A null picture falls back to the normal one.
    void SetPictures(const QPixmap& normal, const QPixmap& pressed = QPixmap(), const QPixmap& focused = QPixmap(),
                     const QPixmap& disabled = QPixmap());
    const QPixmap& GetNormalPicture() const { return m_normal; }

    COLORREF m_crText = RGB(0, 0, 0);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& PictureForState() const;

    QPixmap m_normal;
    QPixmap m_pressed;
    QPixmap m_focused;
    QPixmap m_disabled;
};

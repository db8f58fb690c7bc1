/*
 * Draws a button from the picture that fits its state, with the caption on top, and falls back to
 * the normal picture where a state has none.
 */
#include "dcs/ui/TextImgButton.h"

#include <QPainter>

// Focus comes by the Tab key and not by a click, so a clicked button does not stay in its focused
// picture.
CTextImgButton::CTextImgButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::TabFocus); }

void CTextImgButton::SetPictures(const QPixmap& normal, const QPixmap& pressed, const QPixmap& focused,
                                 const QPixmap& disabled)
{
    m_normal = normal;
    m_pressed = pressed;
    m_focused = focused;
    m_disabled = disabled;
    update();
}

QSize CTextImgButton::sizeHint() const { return m_normal.isNull() ? QSize(60, 20) : m_normal.size(); }

const QPixmap& CTextImgButton::PictureForState() const
{
    // The order decides when states overlap: disabled goes before pressed, and pressed before
    // focused.
    if (!isEnabled() && !m_disabled.isNull())
        return m_disabled;
    if (isDown() && !m_pressed.isNull())
        return m_pressed;
    if (hasFocus() && !m_focused.isNull())
        return m_focused;
    return m_normal;
}

void CTextImgButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& picture = PictureForState();
    // The picture is stretched to the button's size, whatever its own.
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
    QRect textRect = rect();
    if (isDown())
        textRect.translate(1, 1);
    const QColor colour = isEnabled() ? QColor(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText))
                                      : palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(colour);
    painter.setFont(font());
    // With the mnemonic flag a single & is not drawn but underlines the next letter: "A&B" shows
    // as AB.
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

#include "platform/diagramkit/LaidOutText.h"

#include "platform/diagramkit/BoundedCache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace {

// The flags laid out here; a text drawn with any other goes to drawText.
constexpr int kLaidOutFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom |
                              Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextWordWrap | Qt::TextDontClip;

struct TextInBox {
    QFont font;
    int dpi;
    QString text;
    int flags;
    // The width the lines break at (0 when they do not break).
    int wrapWidth;
    friend bool operator==(const TextInBox&, const TextInBox&) = default;
};

struct TextInBoxHash {
    std::size_t operator()(const TextInBox& key) const
    {
        return qHashMulti(0, key.font, key.dpi, key.text, key.flags, key.wrapWidth);
    }
};

// The lines of a text placed from the box's corner, and the room they take.
struct LaidOut {
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

using KeptLayouts = CBoundedCache<TextInBox, std::unique_ptr<LaidOut>, TextInBoxHash>;

KeptLayouts& Kept()
{
    thread_local KeptLayouts kept(kKeptTextLayouts);
    return kept;
}

// What drawText takes over as it is: no decorations to draw, no length
// variants, left to right, and only the flags laid out here.
bool IsLaidOutHere(const QPainter& painter, int flags, const QString& text)
{
    const QFont& font = painter.font();
    return (flags & ~kLaidOutFlags) == 0 && !font.underline() && !font.strikeOut() && !font.overline() &&
           painter.layoutDirection() != Qt::RightToLeft && !text.contains(QChar(0x9C));
}

// As drawText lays a text out: carriage returns (and, on a single line,
// line feeds) and tabs become blanks, line feeds break lines; the lines are
// as wide as the box when they break at words, else unbounded, and stand
// on whole pixels one leading apart.
std::unique_ptr<LaidOut> LayOut(const TextInBox& key)
{
    QString text = key.text;
    const bool singleLine = key.flags & Qt::TextSingleLine;
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    auto laid = std::make_unique<LaidOut>();
    QTextLayout& layout = laid->layout;
    layout.setText(text);
    layout.setFont(key.font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(key.font).leading();
    const qreal lineWidth = key.flags & Qt::TextWordWrap ? key.wrapWidth : 0x01000000;
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        laid->width = std::max(laid->width, line.naturalTextWidth());
    }
    layout.endLayout();
    laid->height = height;
    return laid;
}

} // namespace

QRect DrawLaidOutText(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    if (!painter.isActive() || text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return {};
    if (!IsLaidOutHere(painter, flags, text)) {
        QRect bounding;
        painter.drawText(box, flags, text, &bounding);
        return bounding;
    }
    const TextInBox key{painter.font(), painter.device()->logicalDpiY(), text, flags,
                        flags & Qt::TextWordWrap ? std::max(0, box.width()) : 0};
    const LaidOut& laid = *Kept().Get(key, [&key] { return LayOut(key); });

    const QRectF room(box);
    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = room.height() - laid.height;
    else if (flags & Qt::AlignVCenter)
        top = (room.height() - laid.height) / 2;
    qreal left = 0;
    if (flags & Qt::AlignRight)
        left = room.width() - laid.width;
    else if (flags & Qt::AlignHCenter)
        left = (room.width() - laid.width) / 2;
    const QRectF bounds(room.x() + left, room.y() + top, laid.width, laid.height);

    const bool clipped = !(flags & Qt::TextDontClip) && !room.contains(bounds);
    if (clipped) {
        painter.save();
        painter.setClipRect(room, Qt::IntersectClip);
    }
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        qreal lineLeft = 0;
        if (flags & Qt::AlignRight)
            lineLeft = room.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            lineLeft = (room.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(room.x() + lineLeft, room.y() + top));
    }
    if (clipped)
        painter.restore();
    return bounds.toAlignedRect();
}

std::size_t KeptTextLayouts() { return Kept().Size(); }

#pragma once

// Texts drawn in a box as QPainter::drawText(QRect, flags) draws them, with
// the same glyphs at the same places, but laid out (shaped, broken into
// lines and placed) once per font, text, flags and box size and kept: the
// shapes of a diagram draw the same tags, units and captions at every
// paint. At most kKeptTextLayouts are kept per thread; past that they are
// dropped and laid out again as they are asked for.

#include <QRect>

#include <cstddef>

class QPainter;
class QString;

inline constexpr std::size_t kKeptTextLayouts = 1024;

// Draws the text in the painter's font and pen; returns the rectangle the
// text takes (as drawText's bounding rectangle; empty for an empty text).
QRect DrawLaidOutText(QPainter& painter, const QRect& box, int flags, const QString& text);

// How many laid-out texts this thread keeps.
std::size_t KeptTextLayouts();

#pragma once

// Where two pictures differ: empty when they are the same size and equal
// pixel for pixel, else the size difference or the number of differing
// pixels with the first of them and both its colours.

#include <QColor>
#include <QImage>

#include <string>

inline std::string ImageDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " against " +
               std::to_string(expected.width()) + "x" + std::to_string(expected.height());
    int differing = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (a == e)
                continue;
            if (differing++ == 0)
                first = " pixels differ, the first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                        QColor(a).name().toStdString() + " against " + QColor(e).name().toStdString();
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + first;
}

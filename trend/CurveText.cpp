/*
 * Streams the stored points in queue order into one string; an empty curve gives an empty string.
 */
#include "trend/CurveText.h"

#include "trend/PointsCollection.h"

#include <locale>
#include <sstream>

std::string CurveText(const CPointsCollection& points)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot and the digits ungrouped, whatever the
    // global locale is.
    text.imbue(std::locale::classic());
    bool first = true;
    for (const GraphPoint& point : points.GetPoints()) {
        if (!first)
            text << "\r\n";
        text << point.x << ' ' << point.y;
        first = false;
    }
    return text.str();
}

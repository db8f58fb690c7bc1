/*
 * Makes Arial fonts sized in tenths of a point at 96 pixels per inch: 240 tenths give 32 pixels.
 */
#include "dcs/ui/DCSShapeFont.h"

#include <algorithm>

int HeightOfTenthsOfPoint(int tenths) { return std::max(1, tenths * 96 / 720); }

CFont DCSShapeFont(int tenthsOfPoint, int weight)
{
    CFont font;
    font.m_strFaceName = "Arial";
    font.m_nHeight = HeightOfTenthsOfPoint(tenthsOfPoint);
    font.m_nWeight = weight;
    return font;
}

/*
 * Range checks that return quietly when the value fits and throw CArchiveException with badIndex
 * when it does not. Points and rectangles come down to the same coordinate test, whose limits are
 * themselves allowed on both sides.
 */
#include "platform/diagramkit/OutlineBounds.h"

#include "platform/afx/ArchiveException.h"

#include <cmath>
#include <string>

namespace {

void CheckCoordinate(int value)
{
    if (value < -kMaxOutlineCoordinate || value > kMaxOutlineCoordinate)
        throw CArchiveException(CArchiveException::badIndex, "outline coordinate " + std::to_string(value) +
                                                                 " lies beyond any page");
}

} // namespace

void CheckOutlinePoint(const CPoint& point)
{
    CheckCoordinate(point.x);
    CheckCoordinate(point.y);
}

void CheckOutlineRect(const CRect& rect)
{
    // The corners are tested as they stand, so a rectangle with swapped corners passes too.
    CheckOutlinePoint(rect.TopLeft());
    CheckOutlinePoint(rect.BottomRight());
}

void CheckOutlineScale(double value)
{
    // NaN compares false with the limit, so the second test alone would let it through.
    if (!std::isfinite(value) || std::fabs(value) > kMaxOutlineCoordinate)
        throw CArchiveException(CArchiveException::badIndex, "an outline scale that is not a usable number");
}

void CheckOutlineLength(int length, int limit)
{
    if (length < 0 || length > limit)
        throw CArchiveException(CArchiveException::badIndex, "outline length " + std::to_string(length) +
                                                                 " out of range");
}

#include "dcs/ui/DCSShapeFactory.h"

#include "platform/diagramkit/FODataModel.h"

#include <map>

namespace {

std::map<UINT, DCSShapeKind>& Kinds()
{
    static std::map<UINT, DCSShapeKind> kinds;
    return kinds;
}

// Full default sizes: PID controller, data instrument, switch indicator,
// level instrument, switch and valve operation; 40 x 20 for any other type.
// The PID faceplate's texts grow with its box: at 100 x 100 its tag, values,
// units and mode letter are legible; the valve operation's label needs the
// height of a line.
CSize DefaultSizeOf(UINT type)
{
    switch (type) {
    case 6001: return {100, 100};
    case 6002: return {160, 30};
    case 6003: return {30, 30};
    case 6004: return {18, 72};
    case 6005: return {50, 50};
    case 6006: return {40, 20};
    default: return {40, 20};
    }
}

} // namespace

DCSShapeRegistration::DCSShapeRegistration(const DCSShapeKind& kind) { Kinds()[kind.type] = kind; }

const DCSShapeKind* FindDCSShapeKind(UINT type)
{
    const auto found = Kinds().find(type);
    return found == Kinds().end() ? nullptr : &found->second;
}

CRect DCSShapeBox(UINT type, const CRect& rect)
{
    const CSize size = DefaultSizeOf(type);
    return FODefaultBoxIfSmall(rect, size.cx, size.cy);
}

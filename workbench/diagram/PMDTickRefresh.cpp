/*
 * Picks out, by kit type alone, the shapes that the document steps at every tick.
 */
#include "workbench/diagram/PMDTickRefresh.h"

#include "platform/diagramkit/FODrawShape.h"

namespace {

// Kit types, one class each in the diagram's factory.
constexpr UINT kTextIndicatorType = 604;
constexpr UINT kCompositionInstrumentType = 1324;
constexpr UINT kInstrumentIndicatorType = 1325;
constexpr UINT kSwitchLampType = 1365;

} // namespace

bool IsRefreshedEachTick(const CFODrawShape& shape)
{
    // The C++ class is not looked at, so another live shape kind needs its own case here.
    switch (shape.GetType()) {
    case kTextIndicatorType:
    case kCompositionInstrumentType:
    case kInstrumentIndicatorType:
    case kSwitchLampType:
        return true;
    default:
        return false;
    }
}

/*
 * Carries settings from a copied shape to the pasted one by trying one kind of shape after
 * another. CopyBetween tests the types and runs the kind's copy step only when both shapes fit;
 * its result tells whether a kind was found. Device shapes are tried last and go through
 * GiveSettingsTo.
 */
#include "workbench/diagram/PMDPasteSettings.h"

#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

namespace {

// The settings of one kind of shape, when both shapes are of that kind.
template <typename Shape, typename Copy>
bool CopyBetween(const CFODrawShape& copied, CFODrawShape& pasted, Copy copy)
{
    // Both sides are cast, so a mismatch leaves the pasted shape untouched: a text indicator
    // copied onto a static text fails in each case. A subclass counts as its base kind.
    const auto* from = dynamic_cast<const Shape*>(&copied);
    auto* to = dynamic_cast<Shape*>(&pasted);
    if (from == nullptr || to == nullptr)
        return false;
    copy(*from, *to);
    return true;
}

} // namespace

void CopyPastedShapeSettings(const CFODrawShape& copied, CFODrawShape& pasted)
{
    // The || stops at the first kind that fits, so at most one copy step of the chain runs.
    const bool copiedText =
        CopyBetween<CPMDTextIndicatorShape>(copied, pasted,
                                            [](const CPMDTextIndicatorShape& from, CPMDTextIndicatorShape& to) {
                                                to.SetPrefix(from.GetPrefix());
                                                to.SetUnit(from.GetUnit());
                                                to.SetDataItemID(from.GetDataItemID());
                                            }) ||
        CopyBetween<CPMDStaticTextShape>(copied, pasted, [](const CPMDStaticTextShape& from, CPMDStaticTextShape& to) {
            to.SetText(from.GetText());
        });
    const bool copiedEngineObject =
        CopyBetween<CPMDInstrumentIndicatorShape>(
            copied, pasted,
            [](const CPMDInstrumentIndicatorShape& from, CPMDInstrumentIndicatorShape& to) { to.CopySettingsFrom(from); }) ||
        CopyBetween<CPMDSwitchShape>(copied, pasted,
                                     [](const CPMDSwitchShape& from, CPMDSwitchShape& to) { to.CopySettingsFrom(from); });
    if (copiedText || copiedEngineObject)
        return;
    const auto* fromDevice = dynamic_cast<const CPMDDeviceShape*>(&copied);
    auto* toDevice = dynamic_cast<CPMDDeviceShape*>(&pasted);
    // The kit type is taken from the pasted shape, whose device receives the settings.
    if (fromDevice != nullptr && toDevice != nullptr)
        fromDevice->GiveSettingsTo(*toDevice, pasted.GetType());
}

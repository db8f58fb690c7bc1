#pragma once

// The keys held while double-clicking a device's picture for one of its
// commands.

#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"

#include <Qt>

#include <utility>

// The keys of the double click that gives the command; found says whether
// one does (a node's picture has only the property dialog, with no key).
inline Qt::KeyboardModifiers DblClickKeysFor(CFODrawShape* shape, PMDDblClickAction wanted, bool* found)
{
    const std::pair<Qt::KeyboardModifiers, UINT> keys[] = {
        {{}, 0}, {Qt::ShiftModifier, MK_SHIFT}, {Qt::ControlModifier, MK_CONTROL},
        {Qt::ControlModifier | Qt::ShiftModifier, MK_CONTROL | MK_SHIFT}};
    auto* equipment = dynamic_cast<CPMDEquipmentShape*>(shape);
    *found = !equipment && wanted == PMDDblClickAction::Configure;
    if (!equipment)
        return {};
    for (const auto& [modifiers, flags] : keys) {
        if (DblClickActionOf(equipment->GetTraits().scheme, flags) == wanted) {
            *found = true;
            return modifiers;
        }
    }
    return {};
}

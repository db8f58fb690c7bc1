/*
 * Gives diagram tests a common pair of text shapes with known boxes and contents. A shape that
 * could not be made, or is of another class, comes back as a null pointer, so callers check both
 * before use.
 */
#pragma once

// A text indicator (160 x 30 at (100, 100)) and a static text (80 x 19 at
// (100, 200)) placed through the diagram's factory and filled in.

#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

struct PlacedTextShapes {
    CPMDTextIndicatorShape* indicator = nullptr;
    CPMDStaticTextShape* label = nullptr;
};

inline PlacedTextShapes PlaceTextShapes(CPMDDataModel& model, const CString& prefix, const CString& unit, DWORD item,
                                        const CString& text)
{
    CRect indicatorBox(100, 100, 260, 130);
    CRect labelBox(100, 200, 180, 219);
    // Braced initialisers run from left to right, so the indicator is added before the static
    // text; tests rely on that order when they fetch shapes by index.
    PlacedTextShapes placed{dynamic_cast<CPMDTextIndicatorShape*>(model.AddShapeByType(604, indicatorBox)),
                            dynamic_cast<CPMDStaticTextShape*>(model.AddShapeByType(1310, labelBox))};
    if (placed.indicator) {
        placed.indicator->SetPrefix(prefix);
        placed.indicator->SetUnit(unit);
        placed.indicator->SetDataItemID(item);
    }
    if (placed.label)
        placed.label->SetText(text);
    return placed;
}

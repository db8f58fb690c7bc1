#pragma once

// The shapes a DCS page's factory makes by kit type. Each shape class
// registers its type from its own source file (with a static
// DCSShapeRegistration): how to make it, its caption at creation and its
// picture (relative to the program folder; none for shapes that draw
// themselves). The backgrounds (6100..6160) are made by the page model.

#include "platform/afx/AfxTypes.h"
#include "platform/diagramkit/Geometry.h"

#include <memory>

class CFODrawShape;

struct DCSShapeKind {
    UINT type = 0;
    std::unique_ptr<CFODrawShape> (*make)() = nullptr;
    const char* caption = "";
    // Null: the shape is created and placed without a picture.
    const char* picture = nullptr;
};

struct DCSShapeRegistration {
    explicit DCSShapeRegistration(const DCSShapeKind& kind);
};

// Null when no class registered the type.
const DCSShapeKind* FindDCSShapeKind(UINT type);

// The box a shape of the type gets for a drop rectangle: the rectangle,
// normalised, unless it is empty or at most 10 wide and less than 20 high;
// then the type's default size centred on the rectangle's left and top.
CRect DCSShapeBox(UINT type, const CRect& rect);

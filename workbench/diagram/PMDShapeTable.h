#pragma once

// The shape table of the process diagram: one row per kit type that the
// diagram's factory makes itself (CPMDDataModel::DoCreateShapeByType). Kit
// types without a row go to the kit's own factory. Each shape class enters
// its row in PMDShapeTable.cpp.

#include "platform/afx/AfxTypes.h"
#include "platform/diagramkit/FODrawShape.h"
#include "platform/diagramkit/Geometry.h"

#include <memory>

struct PMDShapeRow {
    UINT kitType;
    // A new shape of the row's class.
    std::unique_ptr<CFODrawShape> (*make)();
    // The caption given to Create.
    const char* caption;
    // The default box, centred on the drop point when the rectangle given
    // is too small.
    int width;
    int height;
    // A picture in the program's pmdres folder; empty for none.
    const char* picture;
    // Whether UpdatePosition follows Create.
    bool updateAfterCreate;
    // Whether the shape joins the bound-shape list.
    bool joinsBoundList;
};

// The row of a kit type, or null.
const PMDShapeRow* FindPMDShapeRow(UINT kitType);

// The box of a new shape: the rectangle given, normalised, when it is not
// empty and wider than 10 or at least 20 high; else the default size centred
// on the rectangle's top-left corner (the odd half below: 19 high gives
// y - 9 .. y + 10).
CRect PMDShapeBox(const CRect& rect, int width, int height);

// The maker of a row: a default-constructed shape of class T.
template <typename T>
std::unique_ptr<CFODrawShape> MakePMDShape()
{
    return std::make_unique<T>();
}

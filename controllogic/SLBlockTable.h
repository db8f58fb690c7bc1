#pragma once

// The block kinds of a control-logic diagram: one row per kit type that the
// diagram's factory makes. A row names the block's shape class (the
// editor makes the shape by that run-time class; the shape's constructor
// makes the module) and the block's module, so the module of any kind can
// also be made without a shape (loading a bare module record, tests). Each
// kind enters its row in SLBlockTable.cpp.

#include "controllogic/SLPortLayouts.h"
#include "platform/afx/AfxTypes.h"

#include <memory>
#include <vector>

class CSLBaseModule;

struct SLBlockRow {
    UINT type;
    // The run-time class name of the block's shape.
    const char* shapeClass;
    // A new module of the kind, with its defaults.
    std::unique_ptr<CSLBaseModule> (*makeModule)();
    // The default box, centred on the drop point when the rectangle given is
    // too small.
    int width;
    int height;
    // The base of the block's unique name and caption ("PID" gives PID1,
    // PID2 ...); empty for the diagram kit's default.
    const char* captionBase;
    // Where the shape's ports stand.
    SLPortLayout ports;
};

// Every row, ordered by type.
const std::vector<SLBlockRow>& SLBlockRows();
// The row of a type, or null.
const SLBlockRow* FindSLBlockRow(UINT type);

// The maker of a row: a default-constructed module of class T.
template <typename T>
std::unique_ptr<CSLBaseModule> MakeSLModule()
{
    return std::make_unique<T>();
}

#pragma once

// Values shared by the data grid's cell model and its widget.

#include "platform/afx/AfxTypes.h"

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;

// Who may edit the cells.
enum class GridEditable : int {
    None = 0,          // nobody: cells are only written by code
    Keyboard = 1,      // typing into the current cell starts an edit
    KeyboardMouse = 2, // typing, double-click or a click on the current cell
};

// Cell and column alignment: horizontal position times three plus the
// vertical position (left, centre, right; top, centre, bottom). General
// aligns numbers right and text left, vertically centred.
enum class GridAlignment : int {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,
};

// How a click selects.
enum class GridSelection : int {
    Free = 0,    // a cell
    ByRow = 1,   // the whole row
    ListBox = 2, // whole rows; Ctrl and Shift extend the selection
};

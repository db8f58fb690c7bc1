#pragma once

// Room for the number fields of a window. Where a layout places a field its
// size hints ask for the width of its longest number (CNumberEdit); where a
// dialog places its controls itself (its template in dialog units), a field
// narrower than that widens, what stands to its right moves over by as much
// as the rows left of it grew (so columns stay columns), a frame drawn
// around others widens to hold them where they went, and the window widens
// as far as its content moved, what reached its right edge with it. CDialog makes the room before it is first
// shown.

class QWidget;

void MakeRoomForNumberFields(QWidget& window);

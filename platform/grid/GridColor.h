#pragma once

// Colours of the grid given as 0x00BBGGRR.

#include "platform/grid/GridTypes.h"

#include <QColor>

QColor ColorFromColorRef(COLORREF color);

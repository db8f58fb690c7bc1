#pragma once

// The pictures of the blocks' property pages (the formula or the
// characteristic of each kind), read from Models/system/pictures below
// the program folder; white shows as transparent.

#include "platform/afx/AfxTypes.h"

class QLabel;

// Puts the picture of the block kind into the label; false for a kind
// without one (the label stays empty).
bool ShowBlockPicture(QLabel& label, UINT blockType);

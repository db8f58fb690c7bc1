#pragma once

// The settings a pasted device takes from the device it was copied from.

#include "platform/afx/AfxTypes.h"

class CSimuConnDevice;

// By the shapes' kit type, the new device's copy operation with the old one
// (which also captions it "<old caption>新的复制"). Devices of kit types
// without such a copy keep their defaults; nothing when either is null.
void CopyDeviceParameters(CSimuConnDevice* from, CSimuConnDevice* to, UINT kitType);

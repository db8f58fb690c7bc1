#pragma once

// The standard print commands a view answers through the print path.

#include "platform/afx/AfxTypes.h"

constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

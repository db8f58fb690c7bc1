#pragma once

// The commands of a control-logic diagram's view and tool bar.

#include "platform/afx/AfxTypes.h"

// "基本连接线": the next drag from an output port to an input port links them.
constexpr UINT ID_WENDREL_BASELINK = 35795;
// Opens (or raises) the selected controller's faceplate.
constexpr UINT ID_WENDREL_CREATE_CTRLFACER = 35800;
// "属性(&P)": the selected block's settings.
constexpr UINT ID_MENU_SL_PROPERTY = 35801;

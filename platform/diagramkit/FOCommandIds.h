#pragma once

// Command ids every diagram canvas answers (the platform's standard edit
// commands and the zoom commands; the print commands are every printing
// view's). A canvas offers its page set-up in its right-click menu; the
// menus of the editors reach their own diagram's, whichever window is
// active.

#include "platform/afx/AfxTypes.h"
#include "platform/ui/PrintCommandIds.h"

constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_ZOOM_IN = 41133;
constexpr UINT ID_ZOOM_OUT = 41132;
constexpr UINT ID_ZOOM_100 = 41127;
constexpr UINT ID_ZOOM_SELECTION = 41148;

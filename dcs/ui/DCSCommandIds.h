#pragma once

// The commands of a DCS page ("修改名称" menu of the page view).

#include "platform/afx/AfxTypes.h"

constexpr UINT ID_DCS_MODIFY_PAGE_NAME = 33787;
constexpr UINT ID_DCS_SWITCH_EDIT_STATE = 33790;
constexpr UINT ID_DCS_SHOW_TOOLBOX = 33791;
constexpr UINT ID_DCS_HIDE_TOOLBOX = 33792;
constexpr UINT ID_DCS_MODIFY_SECTION_NAME = 33795;
constexpr UINT ID_DCS_DELETE_PAGE = 33796;

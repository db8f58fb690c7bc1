/*
 * Gives the numbers by which menu items and tool bar buttons name their commands, and the id and
 * period of the run timer. The command values are all different and follow no order within a
 * group, so a new one has to be checked against the whole list.
 */
#pragma once

// The command ids of the workbench's menu and tool bar.

#include "platform/afx/AfxTypes.h"

// These two are the standard MFC values, 0xE140 and 0xE141; the workbench's own ids below lie
// between 32778 and 32876.
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;

constexpr UINT ID_PROJECT_NEW = 32778;
constexpr UINT ID_PROJECT_OPEN = 32779;
constexpr UINT ID_PROJECT_CLOSE = 32780;
constexpr UINT ID_PROJECT_SAVE = 32781;
constexpr UINT ID_PROJECT_SAVE_AS = 32821;
constexpr UINT ID_PROJECT_INFO = 32813;

constexpr UINT ID_MODELER_CONFIG = 32782;
constexpr UINT ID_MODELER_PAGE_SETUP = 32811;
constexpr UINT ID_MODELER_SHOW_TOOLBOX = 32848;
constexpr UINT ID_MODELER_HIDE_TOOLBOX = 32849;
constexpr UINT ID_CONTROL_LOGIC_CONFIG = 32783;
constexpr UINT ID_CONTROL_LOGIC_PAGE_SETUP = 32833;
constexpr UINT ID_TRENDS_CONFIG = 32784;
constexpr UINT ID_SCORING_RULE_CONFIG = 32830;
constexpr UINT ID_SCORING_OPERATION_CONFIG = 32829;
constexpr UINT ID_SCORING_SHOW_RESULT = 32816;
constexpr UINT ID_STUDENT_STATIONS = 32786;
constexpr UINT ID_DCS_CONFIG = 32836;
constexpr UINT ID_DCS_PAGE_SETUP = 32840;
constexpr UINT ID_DCS_ADD_PAGE = 32876;
constexpr UINT ID_DATA_POINTS = 32843;
constexpr UINT ID_PLC_CONFIG = 32866;
constexpr UINT ID_PLC_MONITOR = 32867;
constexpr UINT ID_DATA_MONITOR = 32795;
constexpr UINT ID_FAULT_SETTINGS = 32827;

constexpr UINT ID_RUN = 32841;
constexpr UINT ID_STOP = 32842;
constexpr UINT ID_RESET_TICKS = 32844;
constexpr UINT ID_RESET_COLD_STATE = 32845;
constexpr UINT ID_LEAVE_DESIGN_MODE = 32808;
constexpr UINT ID_ENTER_DESIGN_MODE = 32837;
constexpr UINT ID_ENGINE_SELF_TEST = 32817;
// The numbers do not rise with the speed, so a speed cannot be computed from an id's offset; each
// needs its own case.
constexpr UINT ID_SPEED_1 = 32856;
constexpr UINT ID_SPEED_2 = 32853;
constexpr UINT ID_SPEED_4 = 32855;

// The run timer of the main frame and its period.
constexpr UINT kRunTimerId = 1;
constexpr UINT kRunTimerPeriodMs = 1000;

#pragma once

// The writer codes of process values: an item accepts a write only from the
// module whose code equals its control type.

#include <array>

enum CONTROL_TYPE : int {
    CONTROL_INTERNAL = 1, // control-logic blocks; the default
    CONTROL_FIELD = 2,
    CONTROL_DCS = 3,
    CONTROL_REMOTE = 4,
    CONTROL_OPC = 5,
    CONTROL_SIMULATED_DCS = 6, // the simulated DCS operator station
    CONTROL_SOCKET = 7,
    CONTROL_ETHERNET = 8, // the PLC link
};

// The texts the data-point dialog offers, in code order (code = index + 1).
inline constexpr std::array<const char*, 8> kControlTypeTexts = {
    "内控", "现场", "DCS", "远程", "OPC", "仿DCS", "SOCKET", "Ethernet",
};

// Item types.
enum PROCESS_ITEM_TYPE : int {
    ITEM_MEASURED = 1, // PV: a value the model produces
    ITEM_OPERATED = 2, // MV: a value an operator, a block or the PLC may set
};

// Value types.
enum PROCESS_VALUE_TYPE : int {
    VALUE_BOOLEAN = 0,
    VALUE_NUMBER = 2,
    VALUE_TEXT = 3,
    VALUE_OTHER = 4,
};

#pragma once

#include "platform/afx/AfxTypes.h"

// Material IDs of the built-in components the tests use.
enum BuiltInID : UINT {
    METHANOL = 1,
    ACRYLIC_ACID = 2,
    WATER = 3,
    CARBON = 7,
    HYDROGEN = 8,
    CARBON_MONOXIDE = 9,
    CARBON_DIOXIDE = 10,
    NITROGEN = 12,
    METHANE = 13,
    AMMONIA = 14,
    DIMETHYL_ETHER = 15,
    OXYGEN = 16,
    DIESEL = 18,
};

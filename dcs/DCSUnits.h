#pragma once

// The unit conversions of the DCS faceplates: pressures among "Pa", "KPa"
// and "MPa" by powers of 1000, mass flows between "kg/s" and "kg/h" by 3600.
// Units are compared exactly ("kPa" is not "KPa"); any other pair, equal
// units included, leaves the value as it is.

#include "platform/afx/String.h"

double ConvertUnit(const CString& from, const CString& to, double value);

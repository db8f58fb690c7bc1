#pragma once

// The constants every equipment model computes with. Temperatures are in
// degrees C, pressures in Pa, amounts in mol.

namespace equipment {

constexpr double kGasConstant = 8.314;      // J/(mol K)
constexpr double kKelvin = 273.15;          // K at 0 degrees C
constexpr double kGravity = 9.8;            // m/s2
constexpr double kDefaultPressure = 101325.0;
constexpr double kDefaultTemperature = 20.0;
// Magnitudes below this count as zero.
constexpr double kNegligible = 1e-10;

} // namespace equipment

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

// A vessel whose level is above this percent (of its height, of its
// diameter when lying) is full: its feeds take nothing more in, refusing the
// flow or answering a pressure no feed line pushes against.
constexpr double kFullLevel = 99.0;
constexpr bool IsFullLevel(double levelPercent) { return levelPercent > kFullLevel; }
// The feed pressure of a full vessel that stops its feed lines.
constexpr double kBlockedFeedPressure = 1e20;

} // namespace equipment

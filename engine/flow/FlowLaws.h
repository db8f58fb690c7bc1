#pragma once

// The laws of the flow elements, free of any device: the valve
// characteristics and resistance, the pump head (fixed, or by the affinity
// law from the speed) and the compressor's pressure rise and discharge
// temperature. Pressures in Pa, temperatures in ℃, resistances in bar per
// m³/h. None of them ever answers NaN or an infinity.

#include "platform/afx/String.h"

namespace flow {

// The resistance of an element that lets nothing through.
inline constexpr double kBlockedResistance = 1e20;
// What one metre of pump head adds, Pa.
inline constexpr double kPascalPerMetreOfHead = 9800.0;
// The ambient pressure the compressors raise the gauge pressure above, Pa.
inline constexpr double kAmbientPressure = 101325.0;
// Magnitudes below this count as zero.
inline constexpr double kZero = 1e-10;

// The valve characteristic texts.
inline constexpr const char* kLinearCharacteristic = "线性阀";
inline constexpr const char* kQuickOpeningCharacteristic = "快开阀";
inline constexpr const char* kEqualPercentageCharacteristic = "等百分比阀";
inline constexpr const char* kParabolicCharacteristic = "抛物线阀";

// The relative flow factor of the opening x (a fraction) by the named
// characteristic: 0 when shut, 1 when (within 1e-4) fully open, else linear
// x, quick opening 1 - (1 - x)², equal percentage 1 / 50^(0.8 (1 - x)),
// parabolic 0.02 (1 + 6.071 x)². An unknown text is linear.
double ValveCharacteristicFactor(const CString& characteristic, double opening);

// 1 / (factor Kv); the blocked resistance when the valve is shut, its Kv is
// 0 or the product vanishes.
double ValveResistance(double opening, double characteristicFactor, double kv);

// Two resistances in parallel, a b / (a + b); 0 when both vanish.
double ParallelResistance(double a, double b);

// The affinity law: rated head · f² / rated frequency², the frequency f
// clamped to 0 .. rated frequency; no head at a rated head or a rated
// frequency of 0 or below.
double AffinityHead(double ratedHead, double ratedFrequency, double frequency);

// The rise a compressor adds to a gas entering at p: the gauge pressure above
// ambient is multiplied by ratio^stages (r (p - 101325) + 101325 - p), none
// at or below ambient, limited to 0 .. maxIncrease. maxIncrease must be
// non-negative.
double CompressorPressureIncrease(double inletPressure, double ratio, double stages, double maxIncrease);

// ratio^(1 - 1/n) · T (℃ as stored); T itself for n = 0.
double CompressionHeating(double inletTemperature, double ratio, double exponent);

// The discharge temperature of a gas entering at inletTemperature (℃):
// ratio^(1 - 1/n) · T_in while compressing with n ≠ 0, else T_in, limited to
// T_in .. maxTemperature. The caller raises maxTemperature to T_in first.
double CompressorDischargeTemperature(double inletTemperature, double ratio, double exponent, bool compressing,
                                      double maxTemperature);

// The value, or the fallback when it is NaN or infinite.
double FiniteOr(double value, double fallback);

} // namespace flow

#pragma once

// The settings and state both compressors share, with their compression
// laws and the part of the archive they write alike. Both raise the gauge
// pressure (above 101325 Pa) by the pressure ratio per stage and heat the
// gas by ratio^(1 - 1/n), in ℃ as stored, within their limits.

#include "platform/afx/AfxTypes.h"

#include <memory>
#include <optional>
#include <vector>

class CArchive;
class CBaseQuorvel;
class CSimuProperty;

struct CompressorParameters {
    double dischargeTemperature = 20.0; // ℃
    double stages = 1.0;                // a count, kept as a double
    double ratio = 3.0;                 // pressure ratio per stage
    double exponent = 1.3;              // compression exponent n
    bool running = false;
    double outletPressure = 0.0;              // Pa
    double maxDischargeTemperature = 100.0;   // ℃
    double maxPressureIncrease = 1013250.0;   // Pa
    // The maximum discharge temperature as the tick began, taken at its
    // first discharge; no record keeps it.
    std::optional<double> maxDischargeTemperatureAsTickBegan;

    // The rise of a gas entering at p that passes that many stages; a
    // negative maximum is set to 0 first.
    double PressureIncrease(double inletPressure, double stagesPassed);
    // The discharge temperature of a gas entering at that temperature, which
    // raises the maximum when it stands above it; stored and returned. The
    // maximum is raised from where it stood as the tick began, so a trial
    // inlet the tick leaves behind raises it no further than the one it
    // ends with.
    double Discharge(double inletTemperature, bool compressing);
    // The maximum as it stands becomes the tick's starting one.
    void BeginTick() { maxDischargeTemperatureAsTickBegan.reset(); }

    // Stages, ratio and exponent of the other (what a pasted copy takes).
    void CopyLawFrom(const CompressorParameters& other);
    // Stopped, 20 ℃, outlet pressure 0.
    void ResetCold();

    // Discharge temperature, stages, ratio, exponent, BYTE running, outlet
    // pressure.
    void SerializeState(CArchive& ar);
    // The two maxima.
    void SerializeLimits(CArchive& ar);

    // "排气温度", "压力", "级数", "压力比", "压缩过程指数" (bind indexes 2 to 6),
    // then the two maxima with the bind indexes the class gives them.
    std::vector<std::unique_ptr<CSimuProperty>> MakeProperties(CBaseQuorvel& engine, UINT maxTemperatureBindIndex,
                                                               UINT maxIncreaseBindIndex);
    // "开关", operated.
    std::unique_ptr<CSimuProperty> MakeSwitchProperty(CBaseQuorvel& engine, UINT bindIndex);
};

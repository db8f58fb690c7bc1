/*
 * Holds a compressor's settings and running state, applies the flow laws to them, and writes and
 * publishes them. The laws work on the struct's own fields, and both can change a limit as they
 * run. BeginTick has to come before a tick's first Discharge, since that call fixes the maximum
 * from which later calls in the tick start.
 */
#include "engine/flow/CompressorParameters.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

#include <algorithm>


double CompressorParameters::PressureIncrease(double inletPressure, double stagesPassed)
{
    if (maxPressureIncrease < 0.0)
        maxPressureIncrease = 0.0;
    // With ratio 3, one stage passed and 201325 Pa at the inlet, 100000 Pa gauge becomes 300000, a
    // rise of 200000 Pa. The stages come from the argument, not from the field.
    return flow::CompressorPressureIncrease(inletPressure, ratio, stagesPassed, maxPressureIncrease);
}

double CompressorParameters::Discharge(double inletTemperature, bool compressing)
{
    if (!maxDischargeTemperatureAsTickBegan)
        maxDischargeTemperatureAsTickBegan = maxDischargeTemperature;
    // Starting from the kept value lets the maximum fall back: from 100, a trial inlet of 130
    // makes it 130, and a following inlet of 90 makes it 100 again.
    maxDischargeTemperature = std::max(*maxDischargeTemperatureAsTickBegan, inletTemperature);
    dischargeTemperature =
        flow::CompressorDischargeTemperature(inletTemperature, ratio, exponent, compressing, maxDischargeTemperature);
    return dischargeTemperature;
}

// The running state, the temperatures, the outlet pressure and both limits stay as they are here.
void CompressorParameters::CopyLawFrom(const CompressorParameters& other)
{
    stages = other.stages;
    ratio = other.ratio;
    exponent = other.exponent;
}

void CompressorParameters::ResetCold()
{
    running = false;
    dischargeTemperature = 20.0;
    outletPressure = 0.0;
}

void CompressorParameters::SerializeState(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << dischargeTemperature << stages << ratio << exponent << static_cast<BYTE>(running ? 1 : 0)
           << outletPressure;
        return;
    }
    // Reads in the order written above; running travels as a BYTE, so it needs a local before it
    // becomes a bool.
    BYTE storedRunning = 0;
    ar >> dischargeTemperature >> stages >> ratio >> exponent >> storedRunning >> outletPressure;
    running = storedRunning != 0;
}

void CompressorParameters::SerializeLimits(CArchive& ar)
{
    if (ar.IsStoring())
        ar << maxDischargeTemperature << maxPressureIncrease;
    else
        ar >> maxDischargeTemperature >> maxPressureIncrease;
}

std::vector<std::unique_ptr<CSimuProperty>> CompressorParameters::MakeProperties(CBaseQuorvel& engine,
                                                                                UINT maxTemperatureBindIndex,
                                                                                UINT maxIncreaseBindIndex)
{
    std::vector<std::unique_ptr<CSimuProperty>> properties;
    // Each property gets the address of a field, so this struct must stay in place while the
    // properties may use it.
    const auto add = [&](UINT bindIndex, const char* caption, double* value, const char* unit) {
        auto property = std::make_unique<CSimuPropertyDouble>(engine.GetnerateNewPropertyID(), bindIndex, caption, value);
        property->SetUnitString(unit);
        properties.push_back(std::move(property));
    };
    add(2, "排气温度", &dischargeTemperature, "℃");
    add(3, "压力", &outletPressure, "Pa");
    // Applies to the outlet pressure just added, so it must directly follow that line.
    properties.back()->SetReadOnly(true);
    add(4, "级数", &stages, "");
    add(5, "压力比", &ratio, "");
    add(6, "压缩过程指数", &exponent, "");
    add(maxTemperatureBindIndex, "最大排气温度", &maxDischargeTemperature, "℃");
    add(maxIncreaseBindIndex, "最大增加压力", &maxPressureIncrease, "Pa");
    return properties;
}

std::unique_ptr<CSimuProperty> CompressorParameters::MakeSwitchProperty(CBaseQuorvel& engine, UINT bindIndex)
{
    auto property = std::make_unique<CSimuPropertyBool>(engine.GetnerateNewPropertyID(), bindIndex, "开关", &running);
    property->SetDataItemType(2);
    return property;
}

#pragma once

// The equipment pictures (data/pmdres) whose nozzles stand where the default
// connection points of the devices they serve sit: the picture program
// (scripts/pictures) draws a nozzle at every such point, from the same table
// the models make their points from (engine/models/DefaultConnPointTable.h),
// so each port of a placed picture sits on a nozzle. A picture that serves
// several devices carries the nozzles of all of them. The pictures of the
// flow elements (valves, pumps, compressors) draw their own.
//
// The devices of each picture follow the diagram's shape table (the picture
// of each kit type, PMDShapeTable.cpp) and the engine type of each picture
// class (PMDEquipmentShapes.h); the diagram's tests check that they agree.
// Plain data, no Qt, for the picture program as well.

#include "engine/core/SimuObjectType.h"
#include "engine/models/DefaultConnPointTable.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

struct PMDPictureNozzleSource {
    const char* picture;
    std::initializer_list<SIMUOBJECT_TYPE> devices;
};

inline constexpr PMDPictureNozzleSource kPMDPictureNozzleSources[] = {
    {"ReboilerCondensor.bmp",
     {SIMUOBJECT_REBOILER, SIMUOBJECT_REBOILER_WITH_WATER, SIMUOBJECT_CONDENSER_WITH_LEVEL, SIMUOBJECT_CONDENSER_B}},
    {"HeatExchanger.bmp", {SIMUOBJECT_HEAT_EXCHANGER, SIMUOBJECT_HEAT_EXCHANGER_E}},
    {"HeatExchanger(Six).bmp", {SIMUOBJECT_HEAT_EXCHANGER_C}},
    {"HeatExchangerB.bmp", {SIMUOBJECT_HEAT_EXCHANGER_D}},
    {"AmmoniaCooler.bmp", {SIMUOBJECT_AMMONIA_COOLER}},
    {"Evapor.bmp", {SIMUOBJECT_EVAPOR_TANK}},
    {"Tank.bmp", {SIMUOBJECT_TANK_VERTICAL, SIMUOBJECT_FLASH_TANK, SIMUOBJECT_MIX_TANK}},
    {"StreamDrum.bmp",
     {SIMUOBJECT_FLASH_TANK_HORIZONTAL, SIMUOBJECT_STREAM_DRUM, SIMUOBJECT_LL_SEPARATOR_TANK,
      SIMUOBJECT_TANK_HORIZONTAL}},
    {"Reactor.bmp", {SIMUOBJECT_REACTOR, SIMUOBJECT_REACTOR_OF_MEOH}},
    {"Gasifier.png", {SIMUOBJECT_GASIFIER}},
    {"DistillationColumn.bmp", {SIMUOBJECT_DISC001, SIMUOBJECT_METHANOL_RECOVERY_TOWER, SIMUOBJECT_MIX_TOWER}},
    {"AbsorptionTower.bmp", {SIMUOBJECT_ABSORPTION_TOWER}},
    {"FlashTower.bmp", {SIMUOBJECT_FLASH_TOWER}},
    {"ShiftConverter.bmp", {SIMUOBJECT_SHIFT_CONVERTER}},
    {"Separator.bmp", {SIMUOBJECT_SEPARATOR}},
    {"StreamConverter.bmp", {SIMUOBJECT_STREAM_CONVERTER}},
    {"HeatRecycle_CleanTower.bmp", {SIMUOBJECT_THERMAL_REGENERATE_TOWER, SIMUOBJECT_WASHING_TOWER}},
    {"AnalyticalTower.bmp", {SIMUOBJECT_ANALYTICAL_TOWER}},
    {"ExtractionColumn.bmp", {SIMUOBJECT_EXTRACT_COLUMN_B}},
};

// Where a nozzle's tip stands on the picture: x from the left, z from the
// bottom, fractions of the picture as the default points give them.
struct PMDPictureNozzle {
    double x;
    double z;
    bool operator==(const PMDPictureNozzle&) const = default;
};

// The devices whose points the picture carries; none for a picture that
// draws its own nozzles.
inline std::initializer_list<SIMUOBJECT_TYPE> PMDPictureNozzleDevices(const char* picture)
{
    for (const PMDPictureNozzleSource& source : kPMDPictureNozzleSources) {
        if (std::strcmp(source.picture, picture) == 0) return source.devices;
    }
    return {};
}

// Every default point of the picture's devices, each spot once, in the
// order of the devices and their points.
inline std::vector<PMDPictureNozzle> PMDPictureNozzlesOf(const char* picture)
{
    std::vector<PMDPictureNozzle> nozzles;
    for (const SIMUOBJECT_TYPE device : PMDPictureNozzleDevices(picture)) {
        for (const DefaultConnPoint& point : DefaultConnPointsOf(device)) {
            const PMDPictureNozzle nozzle{point.x, point.z};
            if (std::find(nozzles.begin(), nozzles.end(), nozzle) == nozzles.end()) nozzles.push_back(nozzle);
        }
    }
    return nozzles;
}

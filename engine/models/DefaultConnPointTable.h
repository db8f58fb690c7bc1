#pragma once

// The default connection points of the equipment models, by engine type:
// where each point sits on the device's picture (fractions: x from left to
// right, z from bottom to top; y is 0 for every default point), which way
// material passes (+1 in, -1 out), the position name of its role where the
// model tells its points apart by name, and a column's location where it
// tells them apart by tray or section. The columns' rows are their points at
// their default tray counts.
//
// Two readers keep a picture and its device in step: each model makes its
// points from its row (DefaultConnPoints.h), and the picture program
// (scripts/pictures) draws a nozzle at every point of every device a picture
// serves, so each port of a placed picture sits on a nozzle. Plain data, no
// Qt and no engine objects, so that both can include it.

#include "engine/core/SimuObjectType.h"

#include <span>

// A column's location of a point: tray number (kind 0) or section number
// (1 the section's bottom pool, 2 its top); number 0 for no location.
struct DefaultTowerLocation {
    int number = 0;
    int kind = 0;
};

struct DefaultConnPoint {
    double x;
    double z;
    int direction;
    const char* name = "";
    DefaultTowerLocation location = {};
};

namespace default_conn_points {

// Vessels.
inline constexpr DefaultConnPoint kTank[] = {
    {0.3, 1.0, 1, "进料点"}, {0.3, 0.0, -1, "底部液体出料点"}, {0.7, 1.0, 1, "进料点"}, {0.7, 0.0, -1, "底部液体出料点"}};
inline constexpr DefaultConnPoint kStreamDrum[] = {{0.7, 1.0, 1},   {0.75, 1.0, 1},  {0.35, 0.0, 1}, {0.45, 0.0, 1},
                                                   {0.85, 0.0, -1}, {0.25, 0.0, -1}, {0.35, 1.0, -1}};
inline constexpr DefaultConnPoint kFlashTankVertical[] = {
    {0.0, 0.5, 1, "进料点"}, {0.5, 1.0, -1, "气体出料点"}, {0.5, 0.0, -1, "液体出料点"}};
inline constexpr DefaultConnPoint kFlashTankHorizontal[] = {
    {0.5, 1.0, 1, "进料点"}, {0.8, 1.0, -1, "气体出料点"}, {0.5, 0.0, -1, "液体出料点"}};
inline constexpr DefaultConnPoint kSeparator[] = {
    {0.0, 0.55, 1, "进料点"}, {0.5, 0.0, -1, "液体出料点"}, {0.5, 1.0, -1, "气体出料点"}, {1.0, 0.7, 1, "进料点"}};
inline constexpr DefaultConnPoint kLLSeparatorTank[] = {{0.3, 1.0, 1, "左进"},
                                                        {0.7, 1.0, 1, "右进"},
                                                        {0.3, 0.0, -1, "左出"},
                                                        {0.7, 0.0, -1, "右出"},
                                                        {0.85, 1.0, -1, "顶部气体出"}};
inline constexpr DefaultConnPoint kMixTank[] = {{0.0, 0.5, 1, "进料点"},
                                                {0.5, 0.0, -1, "底部出料点"},
                                                {0.5, 1.0, -1, "顶部出料点"},
                                                {1.0, 0.3, 1, "热蒸汽进料点"},
                                                {1.0, 0.7, -1, "热蒸汽出料点"}};
// The tank with interface level has no engine type; its points play their
// roles by these places.
inline constexpr DefaultConnPoint kTankWithInterface[] = {{0.3, 1.0, 1}, {0.5, 0.0, -1}, {0.7, 1.0, 1}, {1.0, 0.5, -1}};
inline constexpr DefaultConnPoint kEvaporTank[] = {{0.5, 1.0, 1, "进料点"},
                                                   {0.0, 0.7, -1, "气体出料点"},
                                                   {0.5, 0.0, -1, "液体出料点"},
                                                   {1.0, 0.6, 1, "加热蒸汽进料点"},
                                                   {0.0, 0.4, -1, "加热蒸汽出料点"}};

// Reactors.
inline constexpr DefaultConnPoint kReactor[] = {{0.5, 1.0, 1}, {0.5, 0.0, -1}};
inline constexpr DefaultConnPoint kReactorOfMeOH[] = {{0.5, 1.0, 1}, {0.5, 0.0, -1}, {1.0, 0.2, 1}, {1.0, 0.7, -1}};
inline constexpr DefaultConnPoint kShiftConverter[] = {{0.5, 1.0, 1}, {0.5, 0.0, -1}};
inline constexpr DefaultConnPoint kGasifier[] = {{0.0, 0.17, 1}, {0.0, 0.22, 1}, {0.0, 0.31, 1},  {0.0, 0.38, 1},
                                                 {1.0, 0.56, 1}, {0.4, 0.19, 1}, {1.0, 0.8, -1},  {0.0, 0.54, -1},
                                                 {0.4, 0.24, 1}, {0.4, 0.12, -1}, {0.2, 0.0, -1}, {0.9, 0.488, -1}};

// Heat transfer.
inline constexpr DefaultConnPoint kHeatExchanger[] = {{0.0, 0.5, 1, "管程进料点"},
                                                      {1.0, 0.5, -1, "管程出料点"},
                                                      {0.7, 0.0, 1, "壳程进料点"},
                                                      {0.3, 1.0, -1, "壳程出料点"}};
inline constexpr DefaultConnPoint kHeatExchangerD[] = {{0.1, 1.0, 1, "管程进料点"},
                                                       {0.1, 0.0, -1, "管程出料点"},
                                                       {0.3, 1.0, 1, "壳程进料点"},
                                                       {0.7, 0.0, -1, "壳程出料点"}};
inline constexpr DefaultConnPoint kHeatExchangerC[] = {
    {0.0, 0.5, 1, "管程进料点"},   {1.0, 0.5, -1, "管程出料点"}, {0.45, 0.0, 1, "壳程进料点1"},
    {0.25, 1.0, -1, "壳程出料点1"}, {0.8, 0.0, 1, "壳程进料点2"}, {0.6, 1.0, -1, "壳程出料点2"}};
inline constexpr DefaultConnPoint kCondenser[] = {{0.5, 1.0, 1, "进料点"},
                                                  {0.5, 0.0, -1, "采出点"},
                                                  {0.0, 0.3, 1, "冷却水入口点"},
                                                  {1.0, 0.6, -1, "冷却水出口点"}};
inline constexpr DefaultConnPoint kCondenserWithLevel[] = {{0.5, 1.0, 1, "进料点"},
                                                           {0.5, 0.0, -1, "底部液体出料点"},
                                                           {0.0, 0.3, 1, "冷却水进料点"},
                                                           {1.0, 0.6, -1, "冷却水出料点"}};
inline constexpr DefaultConnPoint kAmmoniaCooler[] = {{0.1, 0.84, 1, "加热进料点"},
                                                      {0.9, 0.0, -1, "加热出料点"},
                                                      {0.4, 1.0, 1, "液氨进料点"},
                                                      {0.5, 0.0, -1, "液氨出料点"},
                                                      {0.6, 1.0, -1, "气氨出料点"}};
// The fifth point has no name and no role.
inline constexpr DefaultConnPoint kReboiler[] = {{0.5, 0.0, 1, "进料点"},
                                                 {0.5, 1.0, -1, "出料点"},
                                                 {0.0, 0.8, 1, "加热蒸汽进料点"},
                                                 {0.0, 0.2, -1, "加热蒸汽出料点"},
                                                 {1.0, 0.5, 1}};
inline constexpr DefaultConnPoint kReboilerWithWater[] = {{1.0, 0.5, 1, "进料点"},
                                                          {0.5, 1.0, -1, "顶部出料点"},
                                                          {0.5, 0.0, -1, "底部出料点"},
                                                          {1.0, 0.2, 1, "加热蒸汽进料点"},
                                                          {1.0, 0.1, -1, "加热蒸汽出料点"}};
inline constexpr DefaultConnPoint kStreamConverter[] = {{0.15, 0.8, 1}, {0.15, 0.0, -1}, {0.7, 0.0, 1}, {0.6, 1.0, -1}};

// Columns.
inline constexpr DefaultConnPoint kAbsorptionTower[] = {{1.0, 0.9, 1, "", {1, 2}},
                                                        {0.0, 0.2, 1, "", {1, 1}},
                                                        {0.5, 1.0, -1, "", {1, 2}},
                                                        {0.5, 0.0, -1, "", {1, 1}}};
inline constexpr DefaultConnPoint kMixTower[] = {
    {0.0, 0.5, 1}, {0.5, 1.0, -1}, {0.5, 0.0, -1}, {1.0, 0.3, 1}, {1.0, 0.7, -1}};
inline constexpr DefaultConnPoint kAnalyticalTower[] = {
    {-0.01, 0.95, 1, "闪蒸段进料"},   {-0.01, 0.88, 1, "闪蒸段进料"},   {-0.01, 0.8, 1, "闪蒸段进料"},
    {0.5, 1.0, -1, "闪蒸段顶部出料"}, {0.0, 0.71, -1, "闪蒸段底部出料"}, {1.0, 0.65, -1, "解吸段顶部出料"},
    {0.0, 0.63, 1, "3段顶部进料"},    {0.0, 0.55, 1, "3段底部进料"},    {1.0, 0.5, -1, "3段底部出料"},
    {1.0, 0.4, 1, "2段顶部进料"},     {0.0, 0.3, -1, "2段底部出料"},    {0.0, 0.2, 1, "1段顶部进料"},
    {1.0, 0.1, 1, "1段底部进料"},     {-0.01, 0.1, 1, "1段底部进料"},   {0.5, 0.0, -1, "1段底部出料"}};
inline constexpr DefaultConnPoint kFlashTower[] = {
    {1.0, 0.9, 1, "闪蒸段进料"},     {0.5, 1.0, -1, "闪蒸段顶部出料"}, {1.0, 0.7, -1, "闪蒸段底部出料"},
    {0.0, 0.6, 1, "吸收段顶部进料"}, {1.0, 0.6, -1, "吸收段顶部出料"}, {0.0, 0.4, 1, "吸收段底部进料"},
    {0.0, 0.35, 1, "吸收段底部进料"}, {1.0, 0.1, -1, "吸收段底部出料"}};
inline constexpr DefaultConnPoint kWashingTower[] = {
    {0.5, 1.0, -1, "顶部气体出料"}, {0.0, 0.8, 1, "吸收段顶部进料"}, {0.0, 0.6, 1, "洗涤进料"},
    {0.0, 0.4, 1, "工艺气进料"},    {1.0, 0.6, 1, "洗涤进料"},       {0.5, 0.0, -1, "底部出料"},
    {1.0, 0.09, -1, "底部出料"}};
inline constexpr DefaultConnPoint kThermalRegenerateTower[] = {
    {0.5, 1.0, -1, "", {2, 2}}, {1.0, 0.95, 1, "", {2, 2}},  {0.0, 0.7, 1, "", {41, 0}}, {1.0, 0.7, 1, "", {41, 0}},
    {1.0, 0.55, 1, "", {2, 1}}, {0.0, 0.53, -1, "", {2, 1}}, {1.0, 0.45, 1, "", {1, 2}}, {1.0, 0.1, -1, "", {1, 1}},
    {1.0, 0.15, 1, "", {1, 1}}, {0.5, 0.0, -1, "", {1, 1}}};
inline constexpr DefaultConnPoint kDISC001[] = {{0.0, 0.4, 1, "", {6, 0}},   {0.5, 0.0, -1, "", {1, 1}},
                                                {1.0, 0.6, 1, "", {8, 0}},   {1.0, 0.9, 1, "", {15, 0}},
                                                {0.5, 1.0, -1, "", {1, 2}},  {1.0, 0.3, 1, "", {1, 1}},
                                                {1.0, 0.09, -1, "", {1, 1}}};
inline constexpr DefaultConnPoint kExtractColumnB[] = {{0.0, 0.8, 1, "顶部重相液体进料"},
                                                       {0.0, 0.2, 1, "底部轻相液体进料"},
                                                       {0.5, 1.0, -1, "顶部出料"},
                                                       {0.5, 0.0, -1, "底部出料"}};
inline constexpr DefaultConnPoint kMethanolRecoveryTower[] = {{0.0, 0.2, 1}, {1.0, 0.83, 1}, {0.5, 0.0, -1}, {0.5, 1.0, -1}};

struct Row {
    SIMUOBJECT_TYPE type;
    std::span<const DefaultConnPoint> points;
};

inline constexpr Row kRows[] = {
    {SIMUOBJECT_CONDENSER_B, kCondenser},
    {SIMUOBJECT_REBOILER, kReboiler},
    {SIMUOBJECT_CONDENSER_WITH_LEVEL, kCondenserWithLevel},
    {SIMUOBJECT_REBOILER_WITH_WATER, kReboilerWithWater},
    {SIMUOBJECT_REACTOR, kReactor},
    {SIMUOBJECT_REACTOR_OF_MEOH, kReactorOfMeOH},
    {SIMUOBJECT_TANK_VERTICAL, kTank},
    {SIMUOBJECT_TANK_HORIZONTAL, kTank},
    {SIMUOBJECT_HEAT_EXCHANGER, kHeatExchanger},
    {SIMUOBJECT_HEAT_EXCHANGER_D, kHeatExchangerD},
    {SIMUOBJECT_HEAT_EXCHANGER_C, kHeatExchangerC},
    {SIMUOBJECT_HEAT_EXCHANGER_E, kHeatExchanger},
    {SIMUOBJECT_DISC001, kDISC001},
    {SIMUOBJECT_EVAPOR_TANK, kEvaporTank},
    {SIMUOBJECT_FLASH_TANK_HORIZONTAL, kFlashTankHorizontal},
    {SIMUOBJECT_FLASH_TANK, kFlashTankVertical},
    {SIMUOBJECT_LL_SEPARATOR_TANK, kLLSeparatorTank},
    {SIMUOBJECT_ABSORPTION_TOWER, kAbsorptionTower},
    {SIMUOBJECT_AMMONIA_COOLER, kAmmoniaCooler},
    {SIMUOBJECT_GASIFIER, kGasifier},
    {SIMUOBJECT_FLASH_TOWER, kFlashTower},
    {SIMUOBJECT_SHIFT_CONVERTER, kShiftConverter},
    {SIMUOBJECT_THERMAL_REGENERATE_TOWER, kThermalRegenerateTower},
    {SIMUOBJECT_STREAM_DRUM, kStreamDrum},
    {SIMUOBJECT_SEPARATOR, kSeparator},
    {SIMUOBJECT_STREAM_CONVERTER, kStreamConverter},
    {SIMUOBJECT_WASHING_TOWER, kWashingTower},
    {SIMUOBJECT_EXTRACT_COLUMN_B, kExtractColumnB},
    {SIMUOBJECT_ANALYTICAL_TOWER, kAnalyticalTower},
    {SIMUOBJECT_METHANOL_RECOVERY_TOWER, kMethanolRecoveryTower},
    {SIMUOBJECT_MIX_TANK, kMixTank},
    {SIMUOBJECT_MIX_TOWER, kMixTower},
};

} // namespace default_conn_points

// The default points of a device type in the order the model makes them;
// empty for a type without a row.
constexpr std::span<const DefaultConnPoint> DefaultConnPointsOf(SIMUOBJECT_TYPE type)
{
    for (const default_conn_points::Row& row : default_conn_points::kRows) {
        if (row.type == type) return row.points;
    }
    return {};
}

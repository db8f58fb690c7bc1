#include "tests/support/exercise/ReferencePlant.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuSwitch.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/columns/SimuAbsorptionTower.h"
#include "engine/models/columns/SimuDISC001.h"
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuReaction.h"
#include "processdata/ControlType.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/support/exercise/ExerciseDiagram.h"
#include "workbench/diagram/PMDPortShape.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kLiquid = MATERIAL_PHASE_LIQUID;
constexpr int kGas = MATERIAL_PHASE_GAS;

constexpr UINT kPumpKit = 1304;
constexpr UINT kHeatExchangerKit = 1315;
constexpr UINT kVerticalTankKit = 1316;
constexpr UINT kReboilerKit = 1308;
constexpr UINT kCondenserWithLevelKit = 1322;
constexpr UINT kDISC001Kit = 1326;
constexpr UINT kAbsorptionTowerKit = 1328;
constexpr UINT kMethanolReactorKit = 1332;
constexpr UINT kHeatExchangerDKit = 1350;
constexpr UINT kFlashTankKit = 1355;

constexpr double kAtmosphere = 101325.0;
constexpr int kStorageTanks = 11;
// The opening the storage tanks' feed valves run at.
constexpr double kFeedOpening = 25.0;
// The tanks whose feed valves the first operation steps open.
constexpr int kTanksStartedUp = 2;
// The outlet opening that carries the second tank's doubled feed away with
// its level near the middle (about 55 %; 40 % passes no more than about
// 2.7 kg/s with the tank full, the doubled feed is about 3.1 kg/s).
constexpr double kDoubledFeedOutlet = 80.0;

// The reaction of the bank the reactor runs: 2 H2 + CO --> CH4O.
constexpr UINT kMethanolSynthesis = 9;

CSimuProperty& Opening(CSimuValve& valve) { return PropertyNamed(valve, "阀门开度"); }

// The sections append to the plant through one builder.
class CPlantBuilder {
public:
    CPlantBuilder(CExerciseDiagram& diagram, ReferencePlant& plant) : d(diagram), m_plant(plant) {}

    void Loop(const CString& tag, CSimuProperty& measured, CSimuValve& valve, const char* unit, double low,
              double high, double setPoint, int action, double kc, double ti)
    {
        m_plant.loops.push_back({tag, &measured, &Opening(valve), unit, low, high, setPoint, action, kc, ti,
                                 Opening(valve).GetData()});
    }
    void Show(int x, int y, CSimuProperty& target, const CString& tag, const char* unit, double low, double high,
              bool level = false)
    {
        CSimuIndicator& indicator = d.Instrument(x, y, target, tag, unit, low, high);
        m_plant.instruments.push_back({&indicator, &target, tag, unit, low, high, level});
    }
    // An opening the trainee moves on the DCS.
    void Operated(CSimuValve& valve)
    {
        Opening(valve).SetControlType(CONTROL_SIMULATED_DCS);
        m_plant.operatedOpenings.push_back(&Opening(valve));
    }
    // An opening an operation step moves to the target.
    void StepMove(CSimuValve& valve, double target) { m_plant.stepMoves.push_back({&Opening(valve), target}); }
    // The mass flow out of the valve, on a scale of its normal flow (a few
    // kg/s), so its alarm limits are in its unit's range.
    void ShowFlow(int x, int y, CSimuValve& valve, const CString& tag)
    {
        CSimuStream* out = valve.GetConnPointByIndex(1)->GetLinkStream();
        if (out == nullptr)
            throw std::logic_error("reference exercise: a valve without an outlet pipe");
        Show(x, y, PropertyNamed(*out, "质量流量"), tag, "kg/s", 0.0, 10.0);
    }
    void Lamp(int x, int y, const CString& caption)
    {
        CSimuProperty& state = PropertyNamed(d.SwitchLamp(x, y, caption), "开关");
        state.SetControlType(CONTROL_SIMULATED_DCS);
        m_plant.switchStates.push_back(&state);
    }
    // A running centrifugal pump whose switch the DCS works.
    CFODrawShape& Pump(int x, int y, const CString& caption, double head)
    {
        CFODrawShape& shape = d.Place(kPumpKit, x, y);
        auto& pump = CExerciseDiagram::DeviceOf<CSimuPump>(shape);
        pump.SetCaption(caption);
        pump.SetHead(head);
        pump.SetRunning(true);
        CSimuProperty& running = PropertyNamed(pump, "开关");
        running.SetControlType(CONTROL_SIMULATED_DCS);
        m_plant.pumpSwitches.push_back(&running);
        return shape;
    }

    CExerciseDiagram& d;

private:
    ReferencePlant& m_plant;
};

// Feed -> pump -> FV (DCS) -> tank -> LV -> sink, level, temperature and
// pressure shown, a lamp for the pump. The first tank's level is held by
// LIC201; the others' outlets are worked from the DCS. The trainee starts
// the first tanks up: the first feed valve starts closed and is opened to
// the running opening, the second is opened on to twice that, and the
// second tank's outlet is opened on to carry that away.
void BuildStorageTank(CPlantBuilder& b, int number, int x, int y)
{
    CExerciseDiagram& d = b.d;
    CString n;
    n.Format("%d", 200 + number);
    CFODrawShape& feed = d.Feed(x, y, "原料" + n, 2.5e5, 30.0, kLiquid, {{METHANOL, 0.3}, {WATER, 0.7}});
    CFODrawShape& pump = b.Pump(x + 80, y, "P" + n, 10.0);
    d.Pipe(feed, 0, pump, 0);
    CFODrawShape& tankShape = d.PlaceIn(kVerticalTankKit, CRect(x + 220, y - 20, x + 290, y + 120));
    auto& tank = CExerciseDiagram::DeviceOf<CSimuTank>(tankShape);
    tank.SetCaption("V" + n);
    tank.GetGeometry().radius = 1.0;
    tank.GetGeometry().heightOrLength = 3.0;
    tank.Initial().phases[kLiquid][d.Engine().GetSimuMaterial(WATER)] = 1.0;
    tank.Initial().shares[kLiquid] = 1.0;
    tank.Initial().level = 50.0;
    const double lineUp = number == 1 ? 0.0 : kFeedOpening;
    CSimuValve& inlet = d.ValveBetween(pump, 1, tankShape, 0, x + 150, y, "FV" + n, lineUp, CONTROL_SIMULATED_DCS);
    inlet.SetKv(10.0);
    b.Operated(inlet);
    if (number <= kTanksStartedUp)
        b.StepMove(inlet, number * kFeedOpening);
    CFODrawShape& sink = d.Sink(x + 420, y + 140, "去储运" + n, 1.0e5);
    CSimuValve& outlet = d.ValveBetween(tankShape, 1, sink, 0, x + 330, y + 140, "LV" + n, 40.0, CONTROL_INTERNAL);
    CSimuProperty& level = PropertyNamed(tank, "液位");
    if (number == 1)
        b.Loop("LIC" + n, level, outlet, "%", 0.0, 100.0, 50.0, SL_ACTION_DIRECT, 20.0, 120.0);
    else
        b.Operated(outlet);
    if (number == kTanksStartedUp)
        b.StepMove(outlet, kDoubledFeedOutlet);
    b.Show(x + 310, y - 15, level, "LI" + n, "%", 0.0, 100.0, true);
    b.Show(x + 310, y + 10, PropertyNamed(tank, "液体温度"), "TI" + n, "℃", 0.0, 100.0);
    b.Show(x + 310, y + 35, PropertyNamed(tank, "压力"), "PI" + n, "Pa", 0.0, 5.0e5);
    b.ShowFlow(x + 310, y + 60, outlet, "FI" + n);
    b.Lamp(x + 310, y + 85, "P" + n + "运行");
}

// Hot water through the tube side of the double-pipe exchanger E101, cooled
// by cooling water the TIC moves on the shell side; the D-type exchanger
// E102 heats a cold stream with hot water the TIC moves.
void BuildExchangers(CPlantBuilder& b, int x, int y)
{
    CExerciseDiagram& d = b.d;
    struct Exchanger {
        UINT kit;
        const char* name;
        const char* tag;
        double processTemperature;
        double mediumTemperature;
        double setPoint;
        int action;
    };
    const Exchanger exchangers[] = {
        {kHeatExchangerKit, "E101", "TIC102", 90.0, 25.0, 55.0, SL_ACTION_DIRECT},
        {kHeatExchangerDKit, "E102", "TIC103", 20.0, 95.0, 50.0, SL_ACTION_REVERSE},
    };
    int row = y;
    int number = 2;
    for (const Exchanger& e : exchangers) {
        const std::string n = std::to_string(number);
        CFODrawShape& process = d.Feed(x, row, (std::string(e.name) + "物料").c_str(), 3.0e5, e.processTemperature,
                                       kLiquid, {{WATER, 1.0}});
        CFODrawShape& medium = d.Feed(x, row + 120, (std::string(e.name) + (e.action == SL_ACTION_DIRECT ? "冷却水" : "热水")).c_str(),
                                      3.0e5, e.mediumTemperature, kLiquid, {{WATER, 1.0}});
        CFODrawShape& exchanger = d.PlaceIn(e.kit, CRect(x + 240, row - 10, x + 320, row + 70));
        CSimuConnDevice& device = CExerciseDiagram::Device(exchanger);
        device.SetCaption(e.name);
        for (const auto& [name, value] : {std::pair{"内流对流系数", 1000.0}, std::pair{"外流对流系数", 500.0},
                                          std::pair{"热污垢系数", 0.001}, std::pair{"传导热阻", 0.0005},
                                          std::pair{"换热面积", 200.0}})
            PropertyNamed(device, name).SetData(value);
        CFODrawShape& processOut = d.Sink(x + 480, row, (std::string(e.name) + "出料").c_str(), kAtmosphere);
        CFODrawShape& mediumOut = d.Sink(x + 480, row + 120, (std::string(e.name) + "回水").c_str(), kAtmosphere);
        CSimuValve& processIn = d.ValveBetween(process, 0, exchanger, 0, x + 120, row, ("HV1" + n).c_str(), 40.0,
                                               CONTROL_SIMULATED_DCS);
        processIn.SetKv(10.0);
        b.Operated(processIn);
        CSimuValve& processDraw = d.ValveBetween(exchanger, 1, processOut, 0, x + 380, row, ("FV1" + n + "1").c_str(),
                                                 50.0, CONTROL_SIMULATED_DCS);
        b.Operated(processDraw);
        CSimuValve& mediumIn = d.ValveBetween(medium, 0, exchanger, 2, x + 120, row + 120, ("TV1" + n).c_str(), 40.0,
                                              CONTROL_INTERNAL);
        mediumIn.SetKv(10.0);
        CSimuValve& mediumDraw = d.ValveBetween(exchanger, 3, mediumOut, 0, x + 380, row + 120,
                                                ("HV1" + n + "1").c_str(), 50.0, CONTROL_SIMULATED_DCS);
        b.Operated(mediumDraw);
        CSimuProperty& outlet = PropertyNamed(CExerciseDiagram::Device(exchanger), "管程出口温度");
        b.Loop(e.tag, outlet, mediumIn, "℃", 0.0, 120.0, e.setPoint, e.action, 0.5, 60.0);
        b.Show(x + 340, row + 40, outlet, ("TI1" + n).c_str(), "℃", 0.0, 120.0);
        b.Show(x + 340, row + 65, PropertyNamed(CExerciseDiagram::Device(exchanger), "壳程出口温度"),
               ("TI1" + n + "1").c_str(), "℃", 0.0, 120.0);
        row += 260;
        ++number;
    }
}

// Hot methanol water flashed in V104: PIC on the gas valve, LIC on the
// liquid valve.
void BuildFlashDrum(CPlantBuilder& b, int x, int y)
{
    CExerciseDiagram& d = b.d;
    CFODrawShape& feed = d.Feed(x, y + 100, "闪蒸进料", 5.0e5, 110.0, kLiquid, {{METHANOL, 0.3}, {WATER, 0.7}});
    CFODrawShape& drumShape = d.PlaceIn(kFlashTankKit, CRect(x + 220, y, x + 320, y + 220));
    auto& drum = CExerciseDiagram::DeviceOf<CSimuFlashTank>(drumShape);
    drum.SetCaption("V104");
    // A small drum that starts at its working pressure and temperature
    // fills to its level within minutes.
    drum.GetGeometry().radius = 0.5;
    drum.GetGeometry().heightOrLength = 2.0;
    drum.GetDesign().initialPressure = 2.0e5;
    drum.GetDesign().initialTemperature = 100.0;
    CSimuValve& in = d.ValveBetween(feed, 0, drumShape, 0, x + 120, y + 100, "FV104", 30.0, CONTROL_SIMULATED_DCS);
    in.SetKv(10.0);
    b.Operated(in);
    CFODrawShape& gasOut = d.Sink(x + 480, y - 40, "闪蒸气", kAtmosphere);
    CFODrawShape& liquidOut = d.Sink(x + 480, y + 260, "闪蒸液", kAtmosphere);
    CSimuValve& gas = d.ValveBetween(drumShape, 1, gasOut, 0, x + 380, y - 40, "PV104", 5.0, CONTROL_INTERNAL);
    CSimuValve& liquid = d.ValveBetween(drumShape, 2, liquidOut, 0, x + 380, y + 260, "LV105", 5.0,
                                        CONTROL_INTERNAL);
    gas.SetKv(300.0);
    liquid.SetKv(20.0);
    CSimuProperty& pressure = PropertyNamed(drum, "压力");
    CSimuProperty& level = PropertyNamed(drum, "液位");
    b.Loop("PIC104", pressure, gas, "Pa", 0.0, 5.0e5, 2.0e5, SL_ACTION_DIRECT, 3.0, 30.0);
    b.Loop("LIC105", level, liquid, "%", 0.0, 100.0, 50.0, SL_ACTION_DIRECT, 8.0, 60.0);
    b.Show(x + 340, y + 60, pressure, "PI104", "Pa", 0.0, 5.0e5);
    b.Show(x + 340, y + 85, level, "LI105", "%", 0.0, 100.0, true);
    b.Show(x + 340, y + 110, PropertyNamed(drum, "温度"), "TI104", "℃", 0.0, 150.0);
}

// Synthesis gas into the methanol reactor R106 over its catalyst; the TIC
// moves the cooling water through its jacket.
void BuildReactor(CPlantBuilder& b, int x, int y)
{
    CExerciseDiagram& d = b.d;
    CFODrawShape& feed = d.Feed(x, y + 40, "合成气", 5.0e5, 220.0, kGas,
                                {{HYDROGEN, 0.6}, {CARBON_MONOXIDE, 0.3}, {NITROGEN, 0.1}});
    CFODrawShape& reactorShape = d.PlaceIn(kMethanolReactorKit, CRect(x + 220, y, x + 300, y + 160));
    auto& reactor = CExerciseDiagram::DeviceOf<CSimuReactorOfMeOH>(reactorShape);
    reactor.SetCaption("R106");
    reactor.GetSettings().radius = 1.0;
    reactor.GetSettings().height = 3.0;
    reactor.GetSettings().initialTemperature = 200.0;
    CSimuReaction synthesis(*d.Engine().GetEquationBank()->GetReactionByID(kMethanolSynthesis));
    synthesis.SetForwardKinetics(2.0e4, 50.0);
    synthesis.SetReactionHeat(9.0e4);
    reactor.AddReaction(synthesis);
    reactor.RebuildSpeciesMap();
    CSimuValve& in = d.ValveBetween(feed, 0, reactorShape, 0, x + 120, y + 40, "FV106", 20.0, CONTROL_SIMULATED_DCS);
    b.Operated(in);
    CFODrawShape& product = d.Sink(x + 480, y + 180, "粗甲醇", kAtmosphere);
    CSimuValve& out = d.ValveBetween(reactorShape, 1, product, 0, x + 380, y + 180, "HV106", 20.0,
                                     CONTROL_SIMULATED_DCS);
    b.Operated(out);
    CFODrawShape& water = d.Feed(x, y + 220, "R106冷却水", 3.0e5, 30.0, kLiquid, {{WATER, 1.0}});
    CFODrawShape& back = d.Sink(x + 480, y + 260, "R106回水", kAtmosphere);
    CSimuValve& coolant = d.ValveBetween(water, 0, reactorShape, 2, x + 120, y + 220, "TV106", 30.0, CONTROL_INTERNAL);
    coolant.SetKv(0.2);
    d.Pipe(reactorShape, 3, back, 0);
    CSimuProperty& temperature = PropertyNamed(reactor, "温度");
    // The set point is where methanol's gas enthalpy regression ends: above
    // it the methanol made carries no sensible heat, and the holdup, by then
    // a third methanol, warms about twice as fast per joule as below it. A
    // soft loop (gain 3) swings across that edge for some seventeen minutes
    // after the start; a gain of 8 holds the temperature close enough to
    // settle in about four.
    b.Loop("TIC106", temperature, coolant, "℃", 0.0, 300.0, 200.0, SL_ACTION_DIRECT, 8.0, 30.0);
    b.Show(x + 320, y - 5, temperature, "TI106", "℃", 0.0, 300.0);
    b.Show(x + 320, y + 20, PropertyNamed(reactor, "压力"), "PI106", "Pa", 0.0, 6.0e5);
}

// Methanol water onto tray 8 of the distillation column T107 with its
// steam-heated reboiler E109 and the condenser E108 on its top; reflux from
// the reflux header onto tray 15. LIC on the column's bottom, LIC on the
// condenser, TIC on the reboiler's steam.
void BuildDistillation(CPlantBuilder& b, int x, int y)
{
    CExerciseDiagram& d = b.d;
    CFODrawShape& columnShape = d.PlaceIn(kDISC001Kit, CRect(x + 240, y, x + 420, y + 360));
    auto& column = CExerciseDiagram::DeviceOf<CSimuDISC001>(columnShape);
    column.SetCaption("T107");
    PropertyNamed(column, "塔半径").SetData(0.3);
    PropertyNamed(column, "塔釜高度").SetData(2.0);
    PropertyNamed(column, "离地高度").SetData(1.0);
    // It starts hot, so the reboiler boils from the start.
    PropertyNamed(column, "初始温度").SetData(100.0);
    ConfirmPropertyEditor(column);

    CFODrawShape& feed = d.Feed(x, y + 216, "精馏进料", 2.0e5, 70.0, kLiquid, {{METHANOL, 0.3}, {WATER, 0.7}});
    CSimuValve& feedValve = d.ValveBetween(feed, 0, columnShape, 2, x + 120, y + 216, "FV107", 5.0, CONTROL_SIMULATED_DCS);
    b.Operated(feedValve);
    CFODrawShape& reflux = d.Feed(x, y + 36, "回流", 2.0e5, 60.0, kLiquid, {{METHANOL, 0.9}, {WATER, 0.1}});
    CSimuValve& refluxValve = d.ValveBetween(reflux, 0, columnShape, 3, x + 120, y + 36, "FV1071", 0.4,
                                             CONTROL_SIMULATED_DCS);
    b.Operated(refluxValve);

    CFODrawShape& condenserShape = d.PlaceIn(kCondenserWithLevelKit, CRect(x + 520, y - 120, x + 600, y - 40));
    auto& condenser = CExerciseDiagram::DeviceOf<CSimuCondenserwithLevel>(condenserShape);
    condenser.SetCaption("E108");
    // Small enough for its level to follow the condensate within minutes.
    PropertyNamed(condenser, "半径").SetData(0.3);
    PropertyNamed(condenser, "高度").SetData(1.0);
    d.Pipe(columnShape, 4, condenserShape, 0);
    CFODrawShape& distillate = d.Sink(x + 780, y, "甲醇产品", kAtmosphere);
    CSimuValve& distillateValve = d.ValveBetween(condenserShape, 1, distillate, 0, x + 680, y, "LV108", 20.0,
                                                 CONTROL_INTERNAL);
    distillateValve.SetKv(40.0);
    CFODrawShape& coolingWater = d.Feed(x + 380, y - 160, "E108冷却水", 3.0e5, 25.0, kLiquid, {{WATER, 1.0}});
    CFODrawShape& coolingBack = d.Sink(x + 780, y - 120, "E108回水", kAtmosphere);
    CSimuValve& coolingValve = d.ValveBetween(coolingWater, 0, condenserShape, 2, x + 460, y - 160, "HV108", 50.0,
                                              CONTROL_SIMULATED_DCS);
    b.Operated(coolingValve);
    d.Pipe(condenserShape, 3, coolingBack, 0);

    CFODrawShape& reboilerShape = d.PlaceIn(kReboilerKit, CRect(x + 520, y + 300, x + 600, y + 380));
    auto& reboiler = CExerciseDiagram::DeviceOf<CSimuReboiler>(reboilerShape);
    reboiler.SetCaption("E109");
    d.Pipe(columnShape, 6, reboilerShape, 0);
    d.Pipe(reboilerShape, 1, columnShape, 5);
    CFODrawShape& steam = d.Feed(x + 380, y + 440, "蒸汽", 4.8e5, 150.0, kGas, {{WATER, 1.0}});
    CFODrawShape& condensate = d.Sink(x + 780, y + 440, "凝液", kAtmosphere);
    CSimuValve& steamValve = d.ValveBetween(steam, 0, reboilerShape, 2, x + 460, y + 440, "TV109", 100.0,
                                            CONTROL_INTERNAL);
    steamValve.SetKv(300.0);
    d.Pipe(reboilerShape, 3, condensate, 0);

    CFODrawShape& bottoms = d.Sink(x + 780, y + 400, "塔底液", 1.0e5);
    CSimuValve& bottomValve = d.ValveBetween(columnShape, 1, bottoms, 0, x + 680, y + 400, "LV107", 5.0,
                                             CONTROL_INTERNAL);
    bottomValve.SetKv(12.0);

    CSimuProperty& bottomLevel = MeasurePoint(column, "液位", "01section Bottom");
    CSimuProperty& condenserLevel = PropertyNamed(condenser, "液位");
    CSimuProperty& reboilerTemperature = PropertyNamed(reboiler, "温度");
    b.Loop("LIC107", bottomLevel, bottomValve, "%", 0.0, 100.0, 50.0, SL_ACTION_DIRECT, 15.0, 60.0);
    b.Loop("LIC108", condenserLevel, distillateValve, "%", 0.0, 100.0, 50.0, SL_ACTION_DIRECT, 4.0, 60.0);
    // The reboiler boils the bottoms: its temperature follows their methanol,
    // which the steam strips, up to water's boiling point near 104 ℃.
    b.Loop("TIC109", reboilerTemperature, steamValve, "℃", 0.0, 200.0, 103.0, SL_ACTION_REVERSE, 10.0, 30.0);
    b.Show(x + 440, y + 215, bottomLevel, "LI107", "%", 0.0, 100.0, true);
    b.Show(x + 440, y + 20, MeasurePoint(column, "压力", "01section Top"), "PI107", "Pa", 0.0, 3.0e5);
    b.Show(x + 440, y + 45, MeasurePoint(column, "温度", "01section Top"), "TI107", "℃", 0.0, 150.0);
    b.Show(x + 620, y - 80, condenserLevel, "LI108", "%", 0.0, 100.0, true);
    b.Show(x + 620, y - 55, PropertyNamed(condenser, "温度"), "TI108", "℃", 0.0, 150.0);
    b.Show(x + 620, y + 320, reboilerTemperature, "TI109", "℃", 0.0, 200.0);
}

// Carbon dioxide in nitrogen washed by methanol in the absorption tower
// T110: LIC on its bottom, the top gas to the flare header.
void BuildAbsorber(CPlantBuilder& b, int x, int y)
{
    CExerciseDiagram& d = b.d;
    CFODrawShape& towerShape = d.PlaceIn(kAbsorptionTowerKit, CRect(x + 240, y, x + 420, y + 360));
    auto& tower = CExerciseDiagram::DeviceOf<CSimuAbsorptionTower>(towerShape);
    tower.SetCaption("T110");
    PropertyNamed(tower, "塔半径").SetData(0.5);
    ConfirmPropertyEditor(tower);
    CFODrawShape& gas = d.Feed(x, y + 290, "变换气", 1.5e5, 20.0, kGas, {{CARBON_DIOXIDE, 0.3}, {NITROGEN, 0.7}});
    CSimuValve& gasValve = d.ValveBetween(gas, 0, towerShape, 1, x + 120, y + 290, "FV110", 100.0,
                                          CONTROL_SIMULATED_DCS);
    b.Operated(gasValve);
    CFODrawShape& solvent = d.Feed(x + 560, y + 30, "贫甲醇", 3.0e5, 20.0, kLiquid, {{METHANOL, 1.0}});
    CSimuValve& solventValve = d.ValveBetween(solvent, 0, towerShape, 0, x + 480, y + 30, "FV1101", 15.0,
                                              CONTROL_SIMULATED_DCS);
    b.Operated(solventValve);
    CFODrawShape& top = d.Sink(x + 460, y - 60, "净化气", kAtmosphere);
    d.Pipe(towerShape, 2, top, 0);
    CFODrawShape& rich = d.Sink(x + 560, y + 400, "富甲醇", 0.9e5);
    CSimuValve& richValve = d.ValveBetween(towerShape, 3, rich, 0, x + 460, y + 400, "LV110", 10.0, CONTROL_INTERNAL);
    richValve.SetKv(150.0);
    CSimuProperty& level = MeasurePoint(tower, "液位", "01section Bottom");
    b.Loop("LIC110", level, richValve, "%", 0.0, 100.0, 50.0, SL_ACTION_DIRECT, 12.0, 60.0);
    b.Show(x + 440, y + 320, level, "LI110", "%", 0.0, 100.0, true);
    b.Show(x + 440, y + 100, MeasurePoint(tower, "压力", "01section Top"), "PI110", "Pa", 0.0, 3.0e5);
    b.Show(x + 440, y + 125, MeasurePoint(tower, "温度", "01section Top"), "TI110", "℃", 0.0, 100.0);
}

} // namespace

ReferencePlant BuildReferencePlant(CExerciseDiagram& diagram)
{
    ReferencePlant plant;
    CPlantBuilder builder(diagram, plant);
    diagram.Text(40, 20, "原料储罐区");
    for (int number = 1; number <= kStorageTanks; ++number)
        BuildStorageTank(builder, number, 40, 80 + 200 * (number - 1));
    diagram.Text(700, 20, "换热");
    BuildExchangers(builder, 700, 80);
    diagram.Text(1300, 20, "闪蒸");
    BuildFlashDrum(builder, 1300, 80);
    diagram.Text(1300, 420, "甲醇合成");
    BuildReactor(builder, 1300, 480);
    diagram.Text(1900, 20, "甲醇精馏");
    BuildDistillation(builder, 1900, 220);
    diagram.Text(2800, 20, "吸收");
    BuildAbsorber(builder, 2800, 120);
    diagram.Text(2800, 620, "联锁");
    CSimuProperty& computed = PropertyNamed(diagram.SwitchLamp(2800, 660, "计算联锁"), "开关");
    computed.SetControlType(CONTROL_INTERNAL);
    plant.computedLamp = &computed;
    CSimuProperty& command = PropertyNamed(diagram.SwitchLamp(2800, 700, "PLC联锁"), "开关");
    command.SetControlType(CONTROL_ETHERNET);
    plant.plcCommand = &command;
    diagram.SetPage(3500, 2400);
    return plant;
}

CString ValveTagOf(CSimuProperty& opening)
{
    const CString caption = opening.GetCaption();
    const int dash = caption.Find('-');
    return dash > 0 ? caption.Left(dash) : caption;
}

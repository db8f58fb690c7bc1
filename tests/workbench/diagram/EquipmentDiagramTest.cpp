// Equipment pictures on the process diagram, run on the main frame's timer
// with instruments showing the models' values: methanol water from a
// storage tank pumped through a steam-heated exchanger into a stirred reactor
// and on to the distillation column with its reboiler; and the rotating-disc
// extraction column between its feeds and discharges.

#include "tests/support/exercise/ExerciseDiagram.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/diagram/PMDViewFixture.h"

#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/columns/SimuDISC001.h"
#include "engine/models/columns/SimuExtractColumnB.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/reactors/SimuReactor.h"
#include "engine/models/vessels/SimuTank.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "processdata/ControlType.h"

#include <vector>

namespace {

// These numbers are the keys that GetSimuMaterial takes. The feeds pair the same keys with
// fractions, and in each feed the fractions add up to one, such as 0.3 methanol and 0.7 water.
constexpr UINT kPlantMethanol = 1;
constexpr UINT kPlantAcrylicAcid = 2;
constexpr UINT kPlantWater = 3;
constexpr UINT kPlantDiesel = 18;
// Standard atmosphere in pascals, the pressure of most of the sinks. Pressures here are absolute,
// so a sink at this value is open to the air.
constexpr double kPlantAtmosphere = 101325.0;

// An instrument of the plant, the property it shows and its range.
struct PlantReading {
    // Both pointers are borrowed from objects on the diagram, so an entry is good only while that
    // instrument and that model exist.
    CSimuIndicator* instrument;
    CSimuProperty* target;
    double low;
    double high;
};

// Both tests use the helpers in one order: build the plant, Show the instruments, Run, check the
// readings, then ShowAndStop. Show has to come before the check, which looks only at what Show
// recorded.
class EquipmentDiagramTest : public PMDViewTest {
protected:
    void SetUp() override
    {
        PMDViewTest::SetUp();
        Frame()->resize(1600, 1000);
    }

    // An instrument with its top-left corner at (x, y) showing the property
    // within [low, high].
    void Show(int x, int y, CSimuProperty& target, const char* tag, const char* unit, double low, double high)
    {
        // The range given to the instrument is also the one kept for the check, so the scale and
        // the expectation cannot drift apart.
        m_readings.push_back({&Diagram().Instrument(x, y, target, tag, unit, low, high), &target, low, high});
    }

    // Returns a new helper on each call, over the same model and engine. Show draws through one of
    // its own while the test holds another, and both add to the same diagram.
    CExerciseDiagram Diagram() const { return {*Model(), *Engine()}; }
    // Each instrument shows its model's value, within its range.
    void ExpectReadingsWithinTheirRanges() const
    {
        for (const PlantReading& reading : m_readings) {
            // Both bounds are exclusive. A level of exactly 0 or 100 % fails, and so does a flow
            // of 0, so a range starting at 0 also demands that something flows. NaN fails too,
            // since both comparisons are false for it.
            const double value = reading.target->GetData();
            EXPECT_TRUE(value > reading.low && value < reading.high)
                << reading.instrument->GetTag().GetString() << " reads " << value;
            // Compared without tolerance: the instrument has to hold the very number the model has
            // now, not one from an earlier tick.
            EXPECT_EQ(reading.instrument->GetData(), value) << reading.instrument->GetTag().GetString();
        }
    }
    // Runs the plant for the ticks on the main frame's timer.
    void Run(int ticks)
    {
        Frame()->OnCmdMsg(ID_RUN, nullptr);
        // A failed assertion here leaves only Run. The calling test goes on to its own
        // expectations, which then fail on a plant that never ran.
        ASSERT_EQ(Project()->GetRunState(), CVelmoraProject::kRunning);
        for (int tick = 0; tick < ticks; ++tick)
            Frame()->OnTimer(kRunTimerId);
    }
    // The frame as drawn, saved when screenshots are asked for; the run
    // stops.
    void ShowAndStop(const char* screenshot)
    {
        // update() only asks for a repaint. The wait runs the event loop so that the paint happens
        // before the picture is taken, and the stop comes last so that the picture shows the
        // running plant.
        Surface()->update();
        QTest::qWait(50);
        EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), screenshot));
        Frame()->OnCmdMsg(ID_STOP, nullptr);
    }

    std::vector<PlantReading> m_readings;
};

TEST_F(EquipmentDiagramTest, TankPumpExchangerReactorAndColumnRunWithTheirInstrumentsShowingTheirValues)
{
    CExerciseDiagram d = Diagram();
    d.Text(0, 11, "甲醇精馏");
    d.SetPage(1500, 900);

    CFODrawShape& feed = d.Feed(40, 110, "原料", 3.0e5, 25.0, MATERIAL_PHASE_LIQUID,
                                {{kPlantMethanol, 0.3}, {kPlantWater, 0.7}});
    CFODrawShape& tankShape = d.PlaceIn(1316, CRect(220, 130, 300, 290));
    // The shape is what pipes and valves connect to; DeviceOf gives the model behind it, which
    // takes the settings. Each piece of equipment below is handled through this pair.
    auto& tank = CExerciseDiagram::DeviceOf<CSimuTank>(tankShape);
    tank.SetCaption("V101");
    tank.GetGeometry().radius = 1.0;
    tank.GetGeometry().heightOrLength = 3.0;
    // The starting contents have the same 0.7 to 0.3 mix as the feed, so filling does not shift
    // the composition. A level of 50 lies midway in LI101's range, leaving room to drift either
    // way.
    tank.Initial().phases[MATERIAL_PHASE_LIQUID][Engine()->GetSimuMaterial(kPlantWater)] = 0.7;
    tank.Initial().phases[MATERIAL_PHASE_LIQUID][Engine()->GetSimuMaterial(kPlantMethanol)] = 0.3;
    tank.Initial().shares[MATERIAL_PHASE_LIQUID] = 1.0;
    tank.Initial().level = 50.0;
    d.ValveBetween(feed, 0, tankShape, 0, 130, 110, "FV101", 1.0, CONTROL_INTERNAL);

    CFODrawShape& pumpShape = d.Place(1304, 330, 360);
    auto& pump = CExerciseDiagram::DeviceOf<CSimuPump>(pumpShape);
    pump.SetCaption("P101");
    pump.SetHead(40.0);
    // Nothing later in the test starts the pump, so it is set running while the plant is built.
    pump.SetRunning(true);
    d.Pipe(tankShape, 1, pumpShape, 0);

    CFODrawShape& exchangerShape = d.PlaceIn(1315, CRect(420, 330, 540, 390));
    auto& exchanger = CExerciseDiagram::DeviceOf<CSimuHeatExchanger>(exchangerShape);
    exchanger.SetCaption("E101");
    // The pairs must all have one type for the braced list to compile, so each value is written as
    // a double: 200 in place of 200.0 would break it.
    for (const auto& [name, value] : {std::pair{"内流对流系数", 1000.0}, std::pair{"外流对流系数", 500.0},
                                      std::pair{"热污垢系数", 0.001}, std::pair{"传导热阻", 0.0005},
                                      std::pair{"换热面积", 200.0}})
        PropertyNamed(exchanger, name).SetData(value);
    d.Pipe(pumpShape, 1, exchangerShape, 0);
    // Water boils at about 150 °C under 4.8 bar, so this steam is close to saturation and
    // condenses as it gives up heat.
    CFODrawShape& steam = d.Feed(330, 520, "蒸汽", 4.8e5, 150.0, MATERIAL_PHASE_GAS, {{kPlantWater, 1.0}});
    d.ValveBetween(steam, 0, exchangerShape, 2, 420, 520, "TV101", 100.0, CONTROL_INTERNAL);
    CFODrawShape& condensate = d.Sink(570, 260, "凝液", kPlantAtmosphere);
    d.Pipe(exchangerShape, 3, condensate, 0);

    CFODrawShape& reactorShape = d.PlaceIn(1312, CRect(680, 160, 760, 340));
    auto& reactor = CExerciseDiagram::DeviceOf<CSimuReactor>(reactorShape);
    reactor.SetCaption("R101");
    reactor.GetSettings().initialPressure = 2.5e5;
    reactor.GetSettings().radius = 0.3;
    reactor.GetSettings().height = 2.0;
    d.ValveBetween(exchangerShape, 1, reactorShape, 0, 600, 360, "FV102", 0.5, CONTROL_INTERNAL);

    CFODrawShape& columnShape = d.PlaceIn(1326, CRect(880, 130, 1040, 730));
    auto& column = CExerciseDiagram::DeviceOf<CSimuDISC001>(columnShape);
    column.SetCaption("T101");
    PropertyNamed(column, "塔半径").SetData(0.3);
    PropertyNamed(column, "塔釜高度").SetData(2.0);
    PropertyNamed(column, "离地高度").SetData(1.0);
    // Confirmed after the sizes are written and before anything is connected to the column; the
    // extraction column below follows the same order.
    ConfirmPropertyEditor(column);
    CSimuValve& columnFeed = d.ValveBetween(reactorShape, 1, columnShape, 0, 800, 490, "FV103", 0.5, CONTROL_INTERNAL);
    // The reflux is a feed of its own, not condensed overhead: the top vapour leaves through PV101
    // to a sink and does not come back.
    CFODrawShape& reflux = d.Feed(1070, 140, "回流", 2.0e5, 60.0, MATERIAL_PHASE_LIQUID,
                                  {{kPlantMethanol, 0.9}, {kPlantWater, 0.1}});
    d.ValveBetween(reflux, 0, columnShape, 3, 1140, 140, "FV104", 0.4, CONTROL_INTERNAL);
    CFODrawShape& top = d.Sink(1300, 80, "塔顶气", kPlantAtmosphere);
    d.ValveBetween(columnShape, 4, top, 0, 1200, 80, "PV101", 100.0, CONTROL_INTERNAL);

    CFODrawShape& reboilerShape = d.PlaceIn(1308, CRect(1170, 566, 1270, 662));
    auto& reboiler = CExerciseDiagram::DeviceOf<CSimuReboiler>(reboilerShape);
    reboiler.SetCaption("E102");
    // These two pipes close a loop: liquid leaves the column at nozzle 6, passes through the
    // reboiler and returns at nozzle 5. Steam and condensate use nozzles 2 and 3, as on the
    // exchanger.
    d.Pipe(columnShape, 6, reboilerShape, 0);
    d.Pipe(reboilerShape, 1, columnShape, 5);
    CFODrawShape& reboilerSteam = d.Feed(1075, 585, "蒸汽", 4.8e5, 150.0, MATERIAL_PHASE_GAS, {{kPlantWater, 1.0}});
    d.ValveBetween(reboilerSteam, 0, reboilerShape, 2, 1125, 585, "TV102", 20.0, CONTROL_INTERNAL);
    CFODrawShape& reboilerCondensate = d.Sink(1215, 750, "凝液", kPlantAtmosphere);
    d.Pipe(reboilerShape, 3, reboilerCondensate, 0);
    CFODrawShape& bottoms = d.Sink(1300, 800, "塔底液", 1.0e5);
    d.ValveBetween(columnShape, 1, bottoms, 0, 1200, 800, "LV101", 0.5, CONTROL_INTERNAL);

    Show(40, 221, PropertyNamed(tank, "液位"), "LI101", "%", 0.0, 100.0);
    Show(280, 311, PropertyNamed(exchanger, "管程出口温度"), "TI101", "℃", 0.0, 200.0);
    Show(640, 86, PropertyNamed(reactor, "液位"), "LI102", "%", 0.0, 100.0);
    Show(640, 111, PropertyNamed(reactor, "温度"), "TI102", "℃", 0.0, 200.0);
    // This reading and LI105 come from named points of the column, top and bottom; the others are
    // properties of a model as a whole.
    Show(1060, 281, MeasurePoint(column, "温度", "01section Top"), "TI103", "℃", 0.0, 200.0);
    Show(1060, 306, PropertyNamed(column, "塔底蒸发量"), "FI104", "mol/s", 0.0, 50.0);
    Show(710, 641, MeasurePoint(column, "液位", "01section Bottom"), "LI105", "%", 0.0, 100.0);
    Show(1280, 606, PropertyNamed(reboiler, "温度"), "TI106", "℃", 0.0, 200.0);

    Run(900);
    // The tank neither drains nor overflows, the column boils.
    ExpectReadingsWithinTheirRanges();
    // The feed enters at 25 °C, so this asks for a rise of more than 20 degrees. TI101's range of
    // 0 to 200 would also accept a feed that was not heated at all.
    EXPECT_GT(PropertyNamed(exchanger, "管程出口温度").GetData(), 45.0) << "the steam heats the feed";
    // No instrument shows this flow, so the range check does not cover it.
    EXPECT_GT(columnFeed.GetConnPointByIndex(1)->GetLinkStream()->MoleFlow(), 0.0) << "the reactor feeds the column";
    ShowAndStop("equipment-diagram.png");
}

// Water with acrylic acid fed at the top, diesel at the bottom: the acid
// goes with the diesel, the raffinate leaves at the top, the extract at the
// bottom; the level settles where the top discharge flows.
TEST_F(EquipmentDiagramTest, TheExtractionColumnRunsBetweenItsFeedsAndDischarges)
{
    Frame()->resize(1200, 950);
    CExerciseDiagram d = Diagram();
    d.Text(0, 11, "转盘萃取");
    d.SetPage(1100, 820);

    CFODrawShape& columnShape = d.PlaceIn(1349, CRect(520, 90, 640, 730));
    auto& column = CExerciseDiagram::DeviceOf<CSimuExtractColumnB>(columnShape);
    column.SetCaption("T201");
    PropertyNamed(column, "塔半径").SetData(0.3);
    ConfirmPropertyEditor(column);
    // Remembers the dialogs in place now, because the scripted ones replace them only for the
    // block below.
    CSimuEngineDialogs* installed = CSimuEngineDialogs::Installed();
    {
        ScriptedEngineDialogs modeller;
        // Plays the user in the settings dialog that DoParameterConfigure opens, so it has to be
        // set before that call.
        modeller.settingsScript = [&](CSimuDeviceSettings& settings) {
            // The two factors are weighted in opposite ways for water (1 to 50) and diesel (50 to
            // 1). The acid's 4 to 1 leans the same way as diesel, which draws it out of the water.
            settings.phaseEquilFac[Engine()->GetSimuMaterial(kPlantWater)] = {1.0, 50.0};
            settings.phaseEquilFac[Engine()->GetSimuMaterial(kPlantAcrylicAcid)] = {4.0, 1.0};
            settings.phaseEquilFac[Engine()->GetSimuMaterial(kPlantDiesel)] = {50.0, 1.0};
            // The column starts with water alone, so any diesel layer found at the end has built
            // up during the run.
            settings.initialLiquid.phases[MATERIAL_PHASE_LIQUID].composition = {
                {Engine()->GetSimuMaterial(kPlantWater), 1.0}};
            settings.initialLiquid.phases[MATERIAL_PHASE_LIQUID].share = 1.0;
            settings.initialLiquid.level = 80.0;
            return true;
        };
        column.DoParameterConfigure();
    }
    // Put back once the scripted dialogs are gone, so the rest of the test does not reach for an
    // object that no longer exists.
    CSimuEngineDialogs::Install(installed);

    CFODrawShape& heavy = d.Feed(150, 218, "水和丙烯酸", 2.5e5, 20.0, MATERIAL_PHASE_LIQUID,
                                 {{kPlantWater, 0.9}, {kPlantAcrylicAcid, 0.1}});
    d.ValveBetween(heavy, 0, columnShape, 0, 330, 205, "FV201", 1.0, CONTROL_INTERNAL);
    CFODrawShape& light = d.Feed(150, 602, "柴油", 4.0e5, 20.0, MATERIAL_PHASE_LIQUID, {{kPlantDiesel, 1.0}});
    d.ValveBetween(light, 0, columnShape, 1, 330, 589, "FV202", 20.0, CONTROL_INTERNAL);
    CFODrawShape& raffinate = d.Sink(900, 63, "萃余相", kPlantAtmosphere);
    // Kept, like the bottom valve, because its outlet stream feeds a flow instrument below.
    CSimuValve& top = d.ValveBetween(columnShape, 2, raffinate, 0, 780, 50, "HV201", 100.0, CONTROL_INTERNAL);
    top.SetKv(1000.0);
    CFODrawShape& extract = d.Sink(900, 793, "萃取相", kPlantAtmosphere);
    CSimuValve& bottom = d.ValveBetween(columnShape, 3, extract, 0, 780, 780, "HV202", 1.0, CONTROL_INTERNAL);

    Show(700, 291, PropertyNamed(column, "液位"), "LI201", "%", 0.0, 100.0);
    Show(700, 316, PropertyNamed(column, "界位"), "LI202", "%", 0.0, 100.0);
    Show(700, 341, PropertyNamed(column, "塔底压力"), "PI201", "Pa", 0.0, 5.0e5);
    Show(700, 91, PropertyNamed(*top.GetConnPointByIndex(1)->GetLinkStream(), "质量流量"), "FI201", "kg/s", 0.0,
         50.0);
    Show(700, 721, PropertyNamed(*bottom.GetConnPointByIndex(1)->GetLinkStream(), "质量流量"), "FI202", "kg/s", 0.0,
         50.0);

    Run(1000);
    ExpectReadingsWithinTheirRanges();
    // Strictly below: a layer of light liquid must stand above the interface. The two range checks
    // alone would also pass with both levels equal.
    EXPECT_LT(column.GetState().interfaceLevel, column.GetState().level);
    ShowAndStop("extraction-column-running.png");
}

} // namespace

// Where a tray column's outlet may draw from: a section's pool, or the gas
// space above the column's top tray. An outlet placed anywhere else (a
// tray, the top of a lower section, a place the column does not have) has
// no holdup that pays for what it would carry, so it draws nothing, and
// the plant's account closes on every tower built on the frame.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/columns/SimuTrayColumn.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr int kTrayKind = 0;
constexpr int kBottomKind = 1;
constexpr int kTopKind = 2;

// Where the probe outlet is placed on which tower.
struct OutletProbe {
    const char* name;
    SIMUOBJECT_TYPE type;
    TowerPosition probed;
};

void PrintTo(const OutletProbe& probe, std::ostream* out) { *out << probe.name; }

// A column of the type with two sections of three trays, nitrogen fed into
// the bottom pool, its top outlet and one more outlet at the probed place,
// each to a sink at room pressure.
class TrayColumnOutletsTest : public ColumnPlantTest, public testing::WithParamInterface<OutletProbe> {
protected:
    TrayColumnOutletsTest()
    {
        column = static_cast<CSimuTrayColumn*>(Engine().CreateSimuDeviceByTypeID(GetParam().type));
        Engine().AddSimuDevice(column);
        probe = column->CreateConnPoint();
        probe->SetStreamDirection(-1);
        column->DoAfterModifyConnPoint();
        CSimuConnPoint* feedPoint = nullptr;
        CSimuConnPoint* topPoint = nullptr;
        dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
            settings.sectionTrayCounts = {3, 3};
            for (auto& [point, position] : settings.connPointLocations) {
                const int direction = point->GetStreamDirection();
                if (point == probe) {
                    position = GetParam().probed;
                } else if (direction == -1 && position.kind == kTopKind && topPoint == nullptr) {
                    topPoint = point;
                    position = {2, kTopKind};
                } else if (direction == 1 && position == TowerPosition{1, kBottomKind}) {
                    feedPoint = point;
                }
            }
            return true;
        };
        column->DoParameterConfigure();
        EXPECT_NE(feedPoint, nullptr);
        EXPECT_NE(topPoint, nullptr);
        Pipe(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})), feedPoint);
        top = Pipe(topPoint, In(AddSink(101325.0)));
        side = Pipe(probe, In(AddSink(101325.0)));
    }

    ScriptedEngineDialogs dialogs;
    CSimuTrayColumn* column = nullptr;
    CSimuConnPoint* probe = nullptr;
    CSimuStream* top = nullptr;
    CSimuStream* side = nullptr;
};

TEST_P(TrayColumnOutletsTest, AnOutletWithNoHoldupBehindItDrawsNothingAndTheAccountCloses)
{
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    double topDrawn = 0.0;
    double sideDrawn = 0.0;
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        balance.CountStep(1.0);
        topDrawn += top->MoleFlow();
        sideDrawn += side->MoleFlow();
    }
    EXPECT_GT(topDrawn, 0.0) << "the gas leaves by the top";
    EXPECT_EQ(sideDrawn, 0.0);
    EXPECT_FALSE(column->hasMaterial(probe));
    EXPECT_LE(balance.WorstRelativeImbalance(), 1e-9) << DescribedAccounts(balance);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTowerOnTheFrame, TrayColumnOutletsTest,
    testing::Values(OutletProbe{"AbsorptionSection1Top", SIMUOBJECT_ABSORPTION_TOWER, {1, kTopKind}},
                    OutletProbe{"AbsorptionTray2", SIMUOBJECT_ABSORPTION_TOWER, {2, kTrayKind}},
                    OutletProbe{"AbsorptionBeyondTheTrays", SIMUOBJECT_ABSORPTION_TOWER, {40, kTrayKind}},
                    OutletProbe{"DISC001Section1Top", SIMUOBJECT_DISC001, {1, kTopKind}},
                    OutletProbe{"DISC001Tray5", SIMUOBJECT_DISC001, {5, kTrayKind}},
                    OutletProbe{"RegenerationSection1Top", SIMUOBJECT_THERMAL_REGENERATE_TOWER, {1, kTopKind}},
                    OutletProbe{"RegenerationTray4", SIMUOBJECT_THERMAL_REGENERATE_TOWER, {4, kTrayKind}}),
    [](const testing::TestParamInfo<OutletProbe>& info) { return std::string(info.param.name); });

} // namespace

// Where a tray column's points may pass material. An outlet draws only from
// a section's pool or the gas space above the column's top tray: placed
// anywhere else (a tray, the top of a lower section, a place the column
// does not have) it has no holdup that pays for what it would carry. A
// feed at a place the column does not have is bound to nothing and takes
// nothing in. Either way the plant's account closes on every tower built
// on the frame.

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

// Where the probe point, an inlet or an outlet, is placed on which tower.
struct PortProbe {
    const char* name;
    SIMUOBJECT_TYPE type;
    int direction;
    TowerPosition probed;
};

void PrintTo(const PortProbe& probe, std::ostream* out) { *out << probe.name; }

// A column of the type with two sections of three trays, nitrogen fed into
// the bottom pool and its top outlet to a sink at room pressure; the probe
// point at the probed place either drains to such a sink or is fed
// nitrogen at 1.5 bar too.
class TrayColumnPortPlacesTest : public ColumnPlantTest, public testing::WithParamInterface<PortProbe> {
protected:
    TrayColumnPortPlacesTest()
    {
        column = static_cast<CSimuTrayColumn*>(Engine().CreateSimuDeviceByTypeID(GetParam().type));
        Engine().AddSimuDevice(column);
        probe = column->CreateConnPoint();
        probe->SetStreamDirection(GetParam().direction);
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
                } else if (direction == 1 && position == TowerPosition{1, kBottomKind} && feedPoint == nullptr) {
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
        side = GetParam().direction == -1 ? Pipe(probe, In(AddSink(101325.0)))
                                          : Pipe(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})), probe);
    }

    ScriptedEngineDialogs dialogs;
    CSimuTrayColumn* column = nullptr;
    CSimuConnPoint* probe = nullptr;
    CSimuStream* top = nullptr;
    CSimuStream* side = nullptr;
};

TEST_P(TrayColumnPortPlacesTest, APointWithNothingBehindItPassesNothingAndTheAccountCloses)
{
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    double topDrawn = 0.0;
    double sidePassed = 0.0;
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        balance.CountStep(1.0);
        topDrawn += top->MoleFlow();
        sidePassed += side->MoleFlow();
    }
    EXPECT_GT(topDrawn, 0.0) << "the gas leaves by the top";
    EXPECT_EQ(sidePassed, 0.0);
    if (GetParam().direction == -1)
        EXPECT_FALSE(column->hasMaterial(probe));
    else
        EXPECT_FALSE(column->hasStorageSpace(probe));
    EXPECT_LE(balance.WorstRelativeImbalance(), 1e-9) << DescribedAccounts(balance);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTowerOnTheFrame, TrayColumnPortPlacesTest,
    testing::Values(
        PortProbe{"AbsorptionOutletAtSection1Top", SIMUOBJECT_ABSORPTION_TOWER, -1, {1, kTopKind}},
        PortProbe{"AbsorptionOutletAtTray2", SIMUOBJECT_ABSORPTION_TOWER, -1, {2, kTrayKind}},
        PortProbe{"AbsorptionOutletBeyondTheTrays", SIMUOBJECT_ABSORPTION_TOWER, -1, {40, kTrayKind}},
        PortProbe{"AbsorptionOutletAtSection3Bottom", SIMUOBJECT_ABSORPTION_TOWER, -1, {3, kBottomKind}},
        PortProbe{"AbsorptionFeedBeyondTheTrays", SIMUOBJECT_ABSORPTION_TOWER, 1, {40, kTrayKind}},
        PortProbe{"AbsorptionFeedAtSection3Bottom", SIMUOBJECT_ABSORPTION_TOWER, 1, {3, kBottomKind}},
        PortProbe{"AbsorptionFeedAtSection3Top", SIMUOBJECT_ABSORPTION_TOWER, 1, {3, kTopKind}},
        PortProbe{"AbsorptionFeedAtNoPlace", SIMUOBJECT_ABSORPTION_TOWER, 1, {0, kTrayKind}},
        PortProbe{"DISC001OutletAtSection1Top", SIMUOBJECT_DISC001, -1, {1, kTopKind}},
        PortProbe{"DISC001OutletAtTray5", SIMUOBJECT_DISC001, -1, {5, kTrayKind}},
        PortProbe{"DISC001FeedBeyondTheTrays", SIMUOBJECT_DISC001, 1, {40, kTrayKind}},
        PortProbe{"DISC001FeedAtSection3Bottom", SIMUOBJECT_DISC001, 1, {3, kBottomKind}},
        PortProbe{"RegenerationOutletAtSection1Top", SIMUOBJECT_THERMAL_REGENERATE_TOWER, -1, {1, kTopKind}},
        PortProbe{"RegenerationOutletAtTray4", SIMUOBJECT_THERMAL_REGENERATE_TOWER, -1, {4, kTrayKind}},
        PortProbe{"RegenerationFeedBeyondTheTrays", SIMUOBJECT_THERMAL_REGENERATE_TOWER, 1, {40, kTrayKind}},
        PortProbe{"RegenerationFeedAtSection3Top", SIMUOBJECT_THERMAL_REGENERATE_TOWER, 1, {3, kTopKind}}),
    [](const testing::TestParamInfo<PortProbe>& info) { return std::string(info.param.name); });

} // namespace

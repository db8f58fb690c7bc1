/*
 * Opens the settings dialog of each tower in a table and presses 确定 without editing anything, then
 * checks the tab captions, the number of Henry sections and the connection point count. One test
 * body walks the table, so a further tower needs only a new row. The handler that presses the
 * button is registered before DoParameterConfigure, because that call runs the dialog.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/models/columns/SimuTrayColumn.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

namespace {

// The towers whose points are told apart by role: the pages their settings
// call shows, and the sections whose Henry data OK keeps.
struct RoleNamedTower {
    const char* name;
    SIMUOBJECT_TYPE type;
    // Captions in tab order, joined by '|' and split again for the comparison, so an extra, absent
    // or misplaced page fails the check.
    const char* tabs;
    std::size_t henrySections;
};

const RoleNamedTower kTowers[] = {
    {"desorption", SIMUOBJECT_ANALYTICAL_TOWER, "吸收物性数据设置|分离效率设置|设备连接点位置设置", 3},
    {"flash", SIMUOBJECT_FLASH_TOWER, "吸收物性数据设置|分离效率设置|设备连接点位置设置", 1},
    {"washing", SIMUOBJECT_WASHING_TOWER, "吸收物性数据设置|设备连接点位置设置", 1},
};

// A tower of the published engine with the workbench's dialogs installed.
class RoleNamedTowerSettingsTest : public FlowNetworkTest {
protected:
    RoleNamedTowerSettingsTest() { CSimuEngineDialogs::Install(&service); }
    // The destructor body runs before the members are destroyed, so the engine lets go of the
    // service while it still exists.
    ~RoleNamedTowerSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    CEngineDialogService service{nullptr};
};

TEST_F(RoleNamedTowerSettingsTest, ShowsItsPagesAndKeepsItsHenryDataOnOk)
{
    for (const RoleNamedTower& each : kTowers) {
        SCOPED_TRACE(each.name);
        auto* tower = dynamic_cast<CSimuTrayColumn*>(Engine().CreateSimuDeviceByTypeID(each.type));
        ASSERT_NE(tower, nullptr);
        Engine().AddSimuDevice(tower);
        QStringList tabs;
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
            for (int n = 0; n < dialog.TabControl().count(); ++n)
                tabs << dialog.TabControl().tabText(n);
            Click(dialog.OkButton());
        });
        // Counted before the dialog opens, so the last check shows that OK neither adds nor drops
        // a point.
        const std::size_t points = tower->GetConnPointsCount();
        tower->DoParameterConfigure();

        EXPECT_EQ(tabs, QString(each.tabs).split('|'));
        EXPECT_EQ(tower->GetHenrySectionSet().size(), each.henrySections);
        EXPECT_EQ(tower->GetConnPointsCount(), points);
    }
}

} // namespace

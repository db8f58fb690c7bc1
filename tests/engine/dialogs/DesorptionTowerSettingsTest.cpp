/*
 * Opens the settings of a desorption tower, confirms them unchanged and checks the tab titles and
 * the sizes of the tower's sets. The titles are collected by the queued handler while
 * DoParameterConfigure runs, and the tower is read after OK has closed the dialog.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/models/columns/SimuAnalyticalTower.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

namespace {

// A desorption tower of the published engine with the workbench's dialogs
// installed.
class DesorptionTowerSettingsTest : public FlowNetworkTest {
protected:
    DesorptionTowerSettingsTest()
    {
        CSimuEngineDialogs::Install(&service);
        tower = dynamic_cast<CSimuAnalyticalTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_ANALYTICAL_TOWER));
        Engine().AddSimuDevice(tower);
    }
    ~DesorptionTowerSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    CEngineDialogService service{nullptr};
    CSimuAnalyticalTower* tower = nullptr;
};

TEST_F(DesorptionTowerSettingsTest, ShowsItsThreePagesAndKeepsItsSectionsOnOk)
{
    // Checked here because the constructor's cast may yield null and cannot be asserted there.
    ASSERT_NE(tower, nullptr);
    QStringList tabs;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        for (int n = 0; n < dialog.TabControl().count(); ++n)
            tabs << dialog.TabControl().tabText(n);
        Click(dialog.OkButton());
    });
    tower->DoParameterConfigure();

    // Comparing whole lists fixes the number and the order of the tabs as well as their texts.
    EXPECT_EQ(tabs, QString("吸收物性数据设置|分离效率设置|设备连接点位置设置").split('|'));
    EXPECT_EQ(tower->GetHenrySectionSet().size(), 3u);
    EXPECT_EQ(tower->GetConnPointPositionSet().size(), 15u);
}

} // namespace

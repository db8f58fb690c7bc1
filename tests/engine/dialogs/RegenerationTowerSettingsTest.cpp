#include "engine/dialogs/ConnPointGrid.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/models/columns/SimuThermalRegenerateTower.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/support/ScriptedPrompts.h"

namespace {

// A regeneration tower of the published engine with the workbench's
// dialogs installed.
class RegenerationTowerSettingsTest : public FlowNetworkTest {
protected:
    RegenerationTowerSettingsTest()
    {
        CSimuEngineDialogs::Install(&service);
        tower = dynamic_cast<CSimuThermalRegenerateTower*>(
            Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_THERMAL_REGENERATE_TOWER));
        Engine().AddSimuDevice(tower);
    }
    ~RegenerationTowerSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    CEngineDialogService service{nullptr};
    CSimuThermalRegenerateTower* tower = nullptr;
};

// The absorption section's tray count typed on the tower page and taken
// with the page's own 应用, then the dialog closed with 确定 (once the
// feeds beyond the trays left are moved) or 取消.
// The tower's two sections are fixed: the page offers no 增加 or 删除.
TEST_F(RegenerationTowerSettingsTest, ShowsItsFourPagesAndATrayCountTypedReachesTheTowerOnOkNotOnCancel)
{
    ASSERT_NE(tower, nullptr);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "确定" : "取消");
        ScriptedPrompts prompts;
        QStringList tabs;
        bool sectionsChangeable = true;
        bool refusedWhileFeedsBeyond = false;
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
            for (int n = 0; n < dialog.TabControl().count(); ++n)
                tabs << dialog.TabControl().tabText(n);
            auto* structure = dynamic_cast<CTabTowerSetConfgDlg*>(dialog.TabControl().widget(3));
            if (!structure) {
                ADD_FAILURE() << "the tower page is missing";
                dialog.reject();
                return;
            }
            ClickTab(dialog.TabControl(), 3);
            sectionsChangeable =
                structure->AddSectionButton().isVisible() || structure->DeleteSectionButton().isVisible();
            TypeIntoCell(structure->SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, "20");
            Click(structure->ApplySectionsButton());
            if (!ok) {
                Click(dialog.CancelButton());
                return;
            }
            // The two feeds on tray 41 are beyond the 30 trays left: 确定
            // refuses until they are placed on a tray the tower keeps.
            Click(dialog.OkButton());
            refusedWhileFeedsBeyond = dialog.isVisible();
            CDataGrid& feeds = structure->FeedGrid();
            for (int row = 1; row < feeds.GetRows(); ++row) {
                if (feeds.GetTextMatrix(row, ConnPointGrid::kPosition) == "41st Tray")
                    ChooseInCell(feeds, row, ConnPointGrid::kPosition, "30st Tray");
            }
            Click(dialog.OkButton());
        });
        tower->DoParameterConfigure();

        EXPECT_EQ(tabs, QString("蒸发物性数据设置|吸收物性数据设置|不凝气体设置|塔结构设置").split('|'));
        EXPECT_FALSE(sectionsChangeable);
        EXPECT_EQ(tower->GetSectionTrayCounts(), (ok ? SectionTrayCounts{10, 20} : SectionTrayCounts{10, 47}));
        EXPECT_EQ(tower->Trays().size(), ok ? 30u : 57u);
        EXPECT_EQ(refusedWhileFeedsBeyond, ok);
        EXPECT_EQ(prompts.Messages().size(), ok ? 1u : 0u);
        int feedsOnTray30 = 0;
        for (const auto& [point, position] : tower->GetConnPointLocationSet())
            feedsOnTray30 += position == TowerPosition{30, 0} ? 1 : 0;
        EXPECT_EQ(feedsOnTray30, ok ? 2 : 0);
    }
}

} // namespace

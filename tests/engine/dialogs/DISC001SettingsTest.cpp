/*
 * Opens the settings of a distillation column, adds a section on the tower page and checks that OK
 * rebuilds the column with it. The handler does its work while DoParameterConfigure runs; the
 * titles it gathers and the column's new state are checked after that call returns.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/models/columns/SimuDISC001.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

namespace {

// A distillation column of the published engine with the workbench's
// dialogs installed.
class DISC001SettingsTest : public FlowNetworkTest {
protected:
    DISC001SettingsTest()
    {
        CSimuEngineDialogs::Install(&service);
        column = dynamic_cast<CSimuDISC001*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_DISC001));
        Engine().AddSimuDevice(column);
    }
    ~DISC001SettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    CEngineDialogService service{nullptr};
    CSimuDISC001* column = nullptr;
};

TEST_F(DISC001SettingsTest, ShowsItsFourPagesAndANewSectionRebuildsTheColumnOnOk)
{
    // The cast in the constructor may yield null, and a fatal assertion cannot be used in a
    // constructor, so the check stands here.
    ASSERT_NE(column, nullptr);
    QStringList tabs;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        for (int n = 0; n < dialog.TabControl().count(); ++n)
            tabs << dialog.TabControl().tabText(n);
        auto* structure = dynamic_cast<CTabTowerSetConfgDlg*>(dialog.TabControl().widget(2));
        if (!structure) {
            ADD_FAILURE() << "the tower page is missing";
            // The handler must close the dialog before leaving early, or the modal call would not
            // return.
            dialog.reject();
            return;
        }
        ClickTab(dialog.TabControl(), 2);
        Click(structure->AddSectionButton());
        // Row 2 is the added section, below the existing one of 15 trays.
        TypeIntoCell(structure->SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, "10");
        Click(structure->ApplySectionsButton());
        Click(dialog.OkButton());
    });
    column->DoParameterConfigure();

    EXPECT_EQ(tabs, QString("蒸发物性数据设置|不凝气体设置|塔结构设置|初始化气体设置").split('|'));
    EXPECT_EQ(column->GetSectionTrayCounts(), (SectionTrayCounts{15, 10}));
    // 15 existing trays plus the 10 typed make 25.
    EXPECT_EQ(column->Trays().size(), 25u);
    EXPECT_TRUE(column->IsResetPending());
}

} // namespace

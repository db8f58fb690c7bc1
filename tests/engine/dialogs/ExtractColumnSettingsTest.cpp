/*
 * Checks when an initial liquid level typed in an extraction column's settings dialog is stored.
 * SetLevel opens the dialog through the column's DoParameterConfigure, types the level on the
 * third page, leaves in one of three ways and returns the tab captions it saw. The test calls it
 * repeatedly on one column, so each stored level is the starting point of the next call.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabInitialLiquidMaterialConfgDlg.h"
#include "engine/models/columns/SimuExtractColumnB.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

#include <QLineEdit>

namespace {

// An extraction column of the published engine with the workbench's
// dialogs installed.
class ExtractColumnSettingsTest : public FlowNetworkTest {
protected:
    ExtractColumnSettingsTest()
    {
        CSimuEngineDialogs::Install(&service);
        column = dynamic_cast<CSimuExtractColumnB*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_EXTRACT_COLUMN_B));
        Engine().AddSimuDevice(column);
    }
    ~ExtractColumnSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    // Opens the settings, sets the initial level on its page and ends with
    // How the dialog is left after the level is typed.
    enum class Leaving { Cancel, ApplyThenCancel, Ok };
    // The tabs shown.
    QStringList SetLevel(double level, Leaving leaving)
    {
        QStringList tabs;
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
            for (int n = 0; n < dialog.TabControl().count(); ++n)
                tabs << dialog.TabControl().tabText(n);
            auto* initial = dynamic_cast<CTabInitialLiquidMaterialConfgDlg*>(dialog.TabControl().widget(2));
            if (!initial) {
                // Rejecting the dialog ends the modal call, so a missing page fails the test
                // instead of leaving it waiting.
                ADD_FAILURE() << "the initial-level page is missing";
                dialog.reject();
                return;
            }
            ClickTab(dialog.TabControl(), 2);
            initial->LevelField().setText(QString::number(level));
            // ApplyThenCancel presses two buttons: 应用 here, and then the cancel button below,
            // because that line picks OK for Leaving::Ok alone.
            if (leaving == Leaving::ApplyThenCancel)
                Click(dialog.ApplyButton());
            Click(leaving == Leaving::Ok ? dialog.OkButton() : dialog.CancelButton());
        });
        column->DoParameterConfigure();
        return tabs;
    }

    CEngineDialogService service{nullptr};
    CSimuExtractColumnB* column = nullptr;
};

TEST_F(ExtractColumnSettingsTest, ShowsItsThreePagesAndTakesTheLevelOnOkOrApply)
{
    ASSERT_NE(column, nullptr);
    // The levels differ from step to step so that each outcome is visible: a cancelled 40 leaves
    // 0, an applied 30 survives the cancel after it, and 40 confirmed by OK replaces that 30.
    EXPECT_EQ(SetLevel(40.0, Leaving::Cancel), QString("萃取物性数据设置|设备连接点位置设置|初始化液位设置").split('|'));
    EXPECT_EQ(column->GetInitialContents().level, 0.0);
    SetLevel(30.0, Leaving::ApplyThenCancel);
    EXPECT_EQ(column->GetInitialContents().level, 30.0);
    SetLevel(40.0, Leaving::Ok);
    EXPECT_EQ(column->GetInitialContents().level, 40.0);
    EXPECT_EQ(column->GetConnPointPositionSet().size(), 4u);
}

} // namespace

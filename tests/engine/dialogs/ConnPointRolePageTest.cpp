/*
 * Changes connection point roles on the position page of the device settings dialog and checks
 * that forbidden assignments are refused while the page stays open. A test adds a device, keeps a
 * copy of its positions, queues a handler and calls DoParameterConfigure. The handler finds the
 * page, picks another role in a grid cell and clicks the dialog's buttons. Afterwards the scripted
 * prompts tell which messages appeared, and the device's positions are compared with the copy.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/ConnPointGrid.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "platform/grid/DataGrid.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/UserInput.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

namespace {

// Devices of the published engine with the workbench's dialog service; the
// position page is driven with the mouse and the keys.
class ConnPointRolePageTest : public FlowNetworkTest {
protected:
    // Installed in the constructor body, when the service member already exists, and removed in
    // the destructor body, before that member is destroyed.
    ConnPointRolePageTest() { CSimuEngineDialogs::Install(&service); }
    ~ConnPointRolePageTest() override { CSimuEngineDialogs::Install(nullptr); }

    CSimuConnDevice* Add(SIMUOBJECT_TYPE type)
    {
        CSimuConnDevice* device = Engine().CreateSimuDeviceByTypeID(type);
        Engine().AddSimuDevice(device);
        return device;
    }

    // The position page of the dialog, made current with a click on its tab.
    static CTabConnPointPositionConfgDlg* ShowPositionPage(CSimuDeviceSettingDlg& dialog)
    {
        // Searches by page class instead of a fixed index, so devices with different tabs can
        // share the helper. The result is null when no such page exists, so callers check it.
        for (int tab = 0; tab < dialog.TabControl().count(); ++tab) {
            if (auto* page = dynamic_cast<CTabConnPointPositionConfgDlg*>(dialog.TabControl().widget(tab))) {
                ClickTab(dialog.TabControl(), tab);
                return page;
            }
        }
        ADD_FAILURE() << "the dialog has no position page";
        return nullptr;
    }

    // Row 0 is skipped, so a match is at least 1 and -1 means the name was not found.
    static int RowNamed(CDataGrid& grid, const char* name)
    {
        for (int row = 1; row < grid.GetRows(); ++row)
            if (grid.GetTextMatrix(row, ConnPointGrid::kPosition) == name)
                return row;
        return -1;
    }

    CEngineDialogService service{nullptr};
    ScriptedPrompts prompts;
};

TEST_F(ConnPointRolePageTest, ACondenserLeftWithoutItsCoolantOutletKeepsTheDialogOpenAndCancelKeepsTheNames)
{
    auto* condenser = dynamic_cast<CSimuCondenserB*>(Add(SIMUOBJECT_CONDENSER_B));
    ASSERT_NE(condenser, nullptr);
    // One copy serves all cases on the same device, since each case ends with Cancel and must
    // leave the positions as they were.
    const ConnPointPositionSet before = condenser->Positions();

    struct Case {
        const char* what;
        const char* renamed;
        const char* to;
        CString message;
    };
    // Turning the coolant outlet into a feed gives two feeds as well as no outlet, and the general
    // text is expected. Turning it into a draw-off is expected to bring the text that names the
    // missing role. The third case gives the coolant inlet role to the feed's row and expects the
    // general text again.
    const Case cases[] = {
        {"the coolant outlet as a feed", "冷却水出口点", "进料点", kConnPointPositionErrorText},
        {"the coolant outlet as a draw-off", "冷却水出口点", "采出点",
         "配置出错，没有连接点的位置是“冷却水出口点”，请重新配置！"},
        {"the feed as the coolant inlet", "进料点", "冷却水入口点", kConnPointPositionErrorText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up over the cases, so each case counts from here: the entry at this index
        // comes from OK, the next one from Apply.
        const std::size_t shownBefore = prompts.Messages().size();
        bool stayedOpen = false;
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
            CTabConnPointPositionConfgDlg* page = ShowPositionPage(dialog);
            ASSERT_NE(page, nullptr);
            const int row = RowNamed(page->Grid(), c.renamed);
            ASSERT_GT(row, 0);
            ChooseInCell(page->Grid(), row, ConnPointGrid::kPosition, QString::fromUtf8(c.to));
            Click(dialog.OkButton());
            // Sampled before Cancel closes the dialog. It has to be visible and still on the
            // position page.
            stayedOpen = dialog.isVisible() && dialog.TabControl().currentWidget() == page;
            // Applying refuses it the same way.
            Click(dialog.ApplyButton());
            Click(dialog.CancelButton());
        });
        condenser->DoParameterConfigure();
        EXPECT_TRUE(stayedOpen);
        // Fatal on a mismatch, because the next two lines index into the list.
        ASSERT_EQ(prompts.Messages().size(), shownBefore + 2);
        EXPECT_EQ(prompts.Messages()[shownBefore].text, c.message);
        EXPECT_EQ(prompts.Messages()[shownBefore + 1].text, c.message);
        EXPECT_EQ(condenser->Positions(), before);
    }

    // A refused assignment mended on the open page is taken.
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        CTabConnPointPositionConfgDlg* page = ShowPositionPage(dialog);
        ASSERT_NE(page, nullptr);
        // Looked up once, before the rename; afterwards a search for the old name would no longer
        // find this row.
        const int row = RowNamed(page->Grid(), "冷却水出口点");
        ChooseInCell(page->Grid(), row, ConnPointGrid::kPosition, QStringLiteral("采出点"));
        Click(dialog.OkButton());
        ChooseInCell(page->Grid(), row, ConnPointGrid::kPosition, QStringLiteral("冷却水出口点"));
        Click(dialog.OkButton());
        // Closes a dialog that refused the mended names too, so the modal call can return. Such a
        // second refusal would show up as an extra message below.
        if (dialog.isVisible())
            Click(dialog.CancelButton());
    });
    const std::size_t shownBefore = prompts.Messages().size();
    condenser->DoParameterConfigure();
    EXPECT_EQ(prompts.Messages().size(), shownBefore + 1);
    EXPECT_EQ(condenser->Positions(), before);
}

// The exchangers keep their four roles one point each, on the page that
// stays open as the condenser's does.
TEST_F(ConnPointRolePageTest, AnExchangerRefusesARoleDoubledOnTheOpenPage)
{
    auto* exchanger = dynamic_cast<CSimuHeatExchangerFrame*>(Add(SIMUOBJECT_HEAT_EXCHANGER));
    ASSERT_NE(exchanger, nullptr);
    const ConnPointPositionSet before = exchanger->Positions();
    int dialogs = 0;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        ++dialogs;
        CTabConnPointPositionConfgDlg* page = ShowPositionPage(dialog);
        ASSERT_NE(page, nullptr);
        // The tube side outlet takes the shell side outlet's name, which doubles one role and
        // leaves the other without a point.
        ChooseInCell(page->Grid(), RowNamed(page->Grid(), "管程出料点"), ConnPointGrid::kPosition,
                     QStringLiteral("壳程出料点"));
        Click(dialog.OkButton());
        // Still open is the expected path: cancel and return without queuing another handler. The
        // handler below is for a dialog that closed and came back, and it raises the count to 2 so
        // that the test fails instead of waiting.
        if (dialog.isVisible()) {
            Click(dialog.CancelButton());
            return;
        }
        // Closed and opened again over the refused names: cancelled there.
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& again) {
            ++dialogs;
            Click(again.CancelButton());
        });
    });
    exchanger->DoParameterConfigure();
    EXPECT_EQ(dialogs, 1) << "refused on the page, not by a dialog opened again";
    // Compares the whole list, so a repeated message fails as well as a missing one.
    EXPECT_EQ(prompts.MessageTexts(), std::vector<CString>{kConnPointPositionErrorText});
    EXPECT_EQ(exchanger->Positions(), before);
}

} // namespace

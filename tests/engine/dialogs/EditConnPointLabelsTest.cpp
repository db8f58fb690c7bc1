/*
 * Checks that connection point labels picked in the settings dialog reach their destination, or
 * are dropped on cancel. The fixture registers the dialog service and adds a compressor to the
 * engine. One test then runs the compressor's own DoParameterConfigure and reads the labels back
 * from it, while the other calls the service directly and examines the optional set it returns.
 * Both arrange the clicks before the dialog opens, because the opening call does not return until
 * those clicks have closed it.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/ConnPointGrid.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabConnPointPositionConfgDlg.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "platform/grid/DataGrid.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/GridDropDownChoice.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <optional>

namespace {

// A multistage compressor of the published engine, with the workbench's
// dialog service installed.
class EditConnPointLabelsTest : public FlowNetworkTest {
protected:
    EditConnPointLabelsTest()
    {
        CSimuEngineDialogs::Install(&service);
        compressor = dynamic_cast<CSimuCompressorOfMultistage*>(
            Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE));
        Engine().AddSimuDevice(compressor);
    }
    // The service is a member and is destroyed right after this body, so its registration is
    // withdrawn first; otherwise the engine would be left with a dangling pointer.
    ~EditConnPointLabelsTest() override { CSimuEngineDialogs::Install(nullptr); }

    // The row of the point in the dialog's position page.
    static int RowOf(CDataGrid& grid, CSimuConnPoint* point)
    {
        // Row 0 is the header, so the search starts at 1. A point that is not listed gives -1,
        // which the caller's check for a row above 0 rejects.
        for (int row = 1; row < grid.GetRows(); ++row)
            if (grid.GetRowData(row) == point)
                return row;
        return -1;
    }

    CEngineDialogService service{nullptr};
    CSimuCompressorOfMultistage* compressor = nullptr;
};

TEST_F(EditConnPointLabelsTest, TheParameterCommandGivesTheLabelChosenAndAppliedToThatPoint)
{
    ASSERT_NE(compressor, nullptr);
    ASSERT_EQ(compressor->GetConnPointsCount(), 3u);
    CSimuConnPoint* feed = compressor->GetConnPointByIndex(0);
    ConnPointPositionSet expected = compressor->PointLabels();
    // Only the feed's entry changes in the copy, so the comparison at the end also proves that the
    // other two points keep their labels.
    expected[feed] = "输出点";

    int tabs = 0;
    // Capturing by reference is sound here because the handler runs inside DoParameterConfigure,
    // while these locals are still alive.
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        tabs = dialog.TabControl().count();
        auto* page = dynamic_cast<CTabConnPointPositionConfgDlg*>(dialog.TabControl().currentWidget());
        ASSERT_NE(page, nullptr);
        CDataGrid& grid = page->Grid();
        const int row = RowOf(grid, feed);
        ASSERT_GT(row, 0);
        EXPECT_EQ(grid.GetTextMatrix(row, ConnPointGrid::kPosition), CString("第1级输入点"));
        ChooseInDropDown(grid, row, ConnPointGrid::kPosition, QStringLiteral("输出点"));
        dialog.ApplyButton().click();
        dialog.OkButton().click();
    });
    compressor->DoParameterConfigure();

    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(compressor->PointLabels(), expected);
}

// 取消 drops what 应用 did not store: nothing, or what was applied.
TEST_F(EditConnPointLabelsTest, CancelAnswersWhatApplyStoredAndNothingElse)
{
    ASSERT_NE(compressor, nullptr);
    const ConnPointPositionSet before = compressor->PointLabels();
    // Without 应用 the answer must be empty; with it, 取消 must still hand back the applied set.
    for (const bool applied : {false, true}) {
        SCOPED_TRACE(applied ? "applied" : "not applied");
        WhenNextModalOpens<CSimuDeviceSettingDlg>([applied](CSimuDeviceSettingDlg& dialog) {
            auto* page = dynamic_cast<CTabConnPointPositionConfgDlg*>(dialog.TabControl().currentWidget());
            ASSERT_NE(page, nullptr);
            ChooseInDropDown(page->Grid(), 1, ConnPointGrid::kPosition, QStringLiteral("输出点"));
            if (applied)
                dialog.ApplyButton().click();
            dialog.CancelButton().click();
        });
        const std::optional<ConnPointPositionSet> answered =
            service.EditConnPointLabels(*compressor, before, compressor->StageLabels());
        // This has to be an ASSERT, since the answer is dereferenced below when the applied case
        // expects one.
        ASSERT_EQ(answered.has_value(), applied);
        if (applied) {
            EXPECT_NE(*answered, before);
            const auto outlets = [](const ConnPointPositionSet& labels) {
                return std::count_if(labels.begin(), labels.end(),
                                     [](const auto& label) { return label.second == CString("输出点"); });
            };
            // Row 1 did not carry the outlet label before, so choosing it there adds exactly one:
            // two outlets would become three.
            EXPECT_EQ(outlets(*answered), outlets(before) + 1);
        }
    }
}

} // namespace

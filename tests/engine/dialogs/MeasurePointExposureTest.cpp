#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/SimuParameterSelectDlg.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

// The towers whose measurement points are read-only: the modeller still
// chooses which points to expose, sees their names whole as soon as they
// are added, and the exposed points stay read-only.
class MeasurePointExposureTest : public FlowNetworkTest {
protected:
    CEngineDialogService service{nullptr};
};

TEST_F(MeasurePointExposureTest, AReadOnlyTowerExposesAPointUnderItsWholeNameAndKeepsItReadOnly)
{
    const struct {
        const char* tower;
        SIMUOBJECT_TYPE type;
    } towers[] = {{"再生塔", SIMUOBJECT_THERMAL_REGENERATE_TOWER},
                  {"闪蒸塔", SIMUOBJECT_FLASH_TOWER},
                  {"解吸塔", SIMUOBJECT_ANALYTICAL_TOWER}};
    for (const auto& c : towers) {
        SCOPED_TRACE(c.tower);
        CSimuConnDevice* tower = Engine().CreateSimuDeviceByTypeID(c.type);
        ASSERT_NE(tower, nullptr);
        Engine().AddSimuDevice(tower);
        CSimuObjectPropertyConfgDlg dialog(*tower);
        dialog.show();
        const QList<QTreeWidgetItem*> found =
            dialog.Tree().findItems(QStringLiteral("温度"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        ClickItem(dialog.Tree(), found.front());
        auto* set = dynamic_cast<CSimuPropertyDoubleSet*>(dialog.PropertyOf(found.front()));
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(dialog.ReadOnlyCheck().isChecked());
        ASSERT_TRUE(dialog.AddButton().isVisible());
        EXPECT_EQ(dialog.Grid().GetEditable(), GridEditable::None) << "the values stay the model's";

        CString chosen;
        WhenNextModalOpens<CSimuParameterSelectDlg>([&](CSimuParameterSelectDlg& picker) {
            picker.Grid().SetRow(3);
            chosen = picker.Grid().GetTextMatrix(3, 2);
            picker.OkButton().click();
        });
        Click(dialog.AddButton());
        ASSERT_EQ(dialog.Grid().GetRows(), 2);
        const QString name = ToQString(dialog.Grid().GetTextMatrix(1, 1));
        EXPECT_EQ(name, ToQString(chosen));
        EXPECT_GE(dialog.Grid().columnWidth(1), dialog.Grid().fontMetrics().horizontalAdvance(name))
            << "the name is shown whole before 应用";

        Click(dialog.ApplyButton());
        ASSERT_EQ(set->GetChildPropertySet().size(), 1u);
        EXPECT_EQ(set->GetChildPropertySet().front()->GetName(), chosen);
        EXPECT_TRUE(set->GetChildPropertySet().front()->isReadOnly());
        EXPECT_TRUE(set->isReadOnly());
    }
}

} // namespace

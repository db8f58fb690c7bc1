/*
 * Drives the property dialog with clicks the way a modeller would: pick a tree item, add
 * measurement points through the modal picker, apply, then compare the grid, the property set
 * behind the item and the tower itself. The first test walks three tower types that are never
 * stepped; the second steps the engine between adding, applying and deleting. A handler for the
 * picker has to be registered before the add button is clicked, because the click opens it.
 */
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/SimuParameterSelectDlg.h"
#include "engine/models/columns/SimuThermalRegenerateTower.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/support/EnginePlantBuilder.h"
#include "tests/support/qt/Screenshot.h"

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
        // Names the tower in a failure message. A failed ASSERT ends the whole test, so the towers
        // after it are not tried, while a failed EXPECT lets the loop go on.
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
        // The cast also checks that the tree item stands for a set of points; null stops the test
        // before the set is used.
        auto* set = dynamic_cast<CSimuPropertyDoubleSet*>(dialog.PropertyOf(found.front()));
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(dialog.ReadOnlyCheck().isChecked());
        ASSERT_TRUE(dialog.AddButton().isVisible());
        EXPECT_EQ(dialog.Grid().GetEditable(), GridEditable::None) << "the values stay the model's";

        CString chosen;
        WhenNextModalOpens<CSimuParameterSelectDlg>([&](CSimuParameterSelectDlg& picker) {
            // Row 0 is the header, so this takes the third point offered; column 2 holds its name.
            picker.Grid().SetRow(3);
            chosen = picker.Grid().GetTextMatrix(3, 2);
            picker.OkButton().click();
        });
        Click(dialog.AddButton());
        // The header and the one added point.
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

// The run steps on while the dialog is open, so the grid holds the values
// it read when the points were added or last applied: 应用 exposes points
// and removes them without writing any of those values into the tower.
TEST_F(MeasurePointExposureTest, ApplyingAReadOnlySetOnARunningTowerWritesNoValueBack)
{
    CEnginePlantBuilder plant(Engine());
    auto* tower = static_cast<CSimuThermalRegenerateTower*>(plant.AddDevice(SIMUOBJECT_THERMAL_REGENERATE_TOWER));
    // Nitrogen into the absorption section's pool, the top nearly shut.
    plant.ThroughValve(plant.AddSource(3e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}})->GetConnPointByIndex(0),
                       tower->GetConnPointByIndex(4), 20.0);
    // Gas enters from 3e5 through a valve given 20.0 and leaves through one given 1.0, so the top
    // pressure climbs well above the 101325 it starts from.
    plant.ThroughValve(tower->GetConnPointByIndex(0), plant.AddSink(101325.0)->GetConnPointByIndex(0), 1.0);
    ASSERT_TRUE(Engine().DoInitialize());
    // Gives up after 3000 steps. The ASSERT returns from the lambda alone, so the test records the
    // failure but runs on.
    const auto stepUntil = [&](double pressure) {
        for (int tick = 0; tick < 3000 && tower->GetTopPressure() < pressure; ++tick)
            Engine().DoSimulationOnce(1.0);
        ASSERT_GE(tower->GetTopPressure(), pressure);
    };

    CSimuObjectPropertyConfgDlg dialog(*tower);
    dialog.show();
    const QList<QTreeWidgetItem*> found =
        dialog.Tree().findItems(QStringLiteral("压力"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    ClickItem(dialog.Tree(), found.front());
    auto* set = dynamic_cast<CSimuPropertyDoubleSet*>(dialog.PropertyOf(found.front()));
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->isReadOnly());
    // Finds the point by its name, not by a fixed row. If no row matches, the handler records a
    // failure and cancels, so the modal picker still closes and the test can finish.
    const auto add = [&](const char* name) {
        WhenNextModalOpens<CSimuParameterSelectDlg>([name](CSimuParameterSelectDlg& picker) {
            for (int row = 1; row < picker.Grid().GetRows(); ++row) {
                if (picker.Grid().GetTextMatrix(row, 2) == name) {
                    ClickCell(picker.Grid(), row, 2);
                    Click(picker.OkButton());
                    return;
                }
            }
            ADD_FAILURE() << "the picker does not offer " << name;
            Click(picker.CancelButton());
        });
        Click(dialog.AddButton());
    };
    add("塔顶压力");
    add("精馏段底部压力");
    ASSERT_EQ(dialog.Grid().GetRows(), 3);
    EXPECT_EQ(ToQString(dialog.Grid().GetTextMatrix(1, 1)), QStringLiteral("塔顶压力"));
    EXPECT_EQ(dialog.Grid().GetValueMatrix(1, 2), 101325.0);

    // The top pressure's row was read at 101325 and is now far below the tower's 1.8e5. Writing
    // that row back would pull the tower down and break the equality checks below.
    stepUntil(1.8e5);
    // No step runs between these readings and the checks after 应用, so exact equality is the right
    // comparison.
    const double pressure = tower->GetTopPressure();
    const double gas = tower->GetTopGasMoles();
    Click(dialog.ApplyButton());
    EXPECT_EQ(tower->GetTopPressure(), pressure);
    EXPECT_EQ(tower->GetTopGasMoles(), gas);
    ASSERT_EQ(set->GetChildPropertySet().size(), 2u);
    EXPECT_EQ(set->GetChildPropertySet().front()->GetData(), pressure) << "the point shows the tower's own value";
    EXPECT_NEAR(dialog.Grid().GetValueMatrix(1, 2), pressure, 0.01) << "the grid shows it afresh";
    EXPECT_TRUE(SaveScreenshotWhenAsked(dialog, "read-only-points-running.png"));
    Engine().DoSimulationOnce(1.0);
    // One step may move the pressure a little; 1.7e5 leaves room for that but still lies far above
    // the old 101325.
    EXPECT_GT(tower->GetTopPressure(), 1.7e5) << "the run goes on from where it stood";

    // The bottom point goes; the top point's row is stale by now.
    stepUntil(tower->GetTopPressure() + 1e3);
    const double later = tower->GetTopPressure();
    // Row 2 is the second point added, 精馏段底部压力; 塔顶压力 in row 1 stays.
    ClickCell(dialog.Grid(), 2, 1);
    Click(dialog.DeleteButton());
    Click(dialog.ApplyButton());
    ASSERT_EQ(set->GetChildPropertySet().size(), 1u);
    EXPECT_EQ(ToQString(set->GetChildPropertySet().front()->GetName()), QStringLiteral("塔顶压力"));
    EXPECT_EQ(tower->GetTopPressure(), later);
}

} // namespace

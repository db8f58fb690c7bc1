// The pictures of the equipment models on a running diagram: dropped from
// the tool box they bind their models port by port, a reopened project binds
// them again, each key of their double-click reaches the model, and a pasted
// double-pipe exchanger takes the copied one's design.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/shapes/PMDViewWithEngineDialogsFixture.h"
#include "tests/workbench/diagram/ModelPictures.h"

#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/thermo/SimuReaction.h"
#include "platform/grid/DataGrid.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {

// The helpers work on real mouse input and on the engine's own lists. They take the shape as an
// argument, since pictures found after a reopening are different objects from those dropped.
class ModelPicturesTest : public PMDViewWithEngineDialogsTest {
protected:

    // Null for a shape that is not a device's picture as well as for one with no device bound.
    static CSimuConnDevice* DeviceOf(CFODrawShape* shape)
    {
        auto* bound = dynamic_cast<CPMDDeviceShape*>(shape);
        return bound ? bound->GetDevice() : nullptr;
    }
    void DoubleClickWith(CFODrawShape* shape, Qt::KeyboardModifiers keys)
    {
        // Clicks the middle of the picture, so no other shape may lie over it there. A handler for
        // a modal dialog has to be set up beforehand, because the call returns only when the
        // dialog has closed.
        QTest::mouseDClick(Surface(), Qt::LeftButton, keys, At(shape->GetSnapRect().CenterPoint()));
    }

    // The picture holds a device of the model the engine lists, with one port
    // per point, port n bound to point n.
    void ExpectBoundInOrder(CFODrawShape* shape, const std::type_info& model)
    {
        auto* bound = dynamic_cast<CPMDEquipmentShape*>(shape);
        ASSERT_NE(bound, nullptr);
        CSimuConnDevice* device = bound->GetDevice();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(typeid(*device), model);
        EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);
        // The counts are asserted before the loop, which uses the same index for ports and points
        // and would otherwise run past the shorter of the two.
        ASSERT_EQ(static_cast<std::size_t>(bound->GetPortsCount()), device->GetConnPointsCount());
        for (int n = 0; n < bound->GetPortsCount(); ++n)
            EXPECT_EQ(dynamic_cast<CPMDPortShape*>(bound->GetPortAt(n))->GetConnPoint(),
                      device->GetConnPointByIndex(static_cast<std::size_t>(n)))
                << "port " << n;
    }

    // Where the pictures are dropped: the tallest stands whole in the view.
    static CPoint DropPoint() { return CPoint(400, 300); }

};

// The scripted engine dialogs, counting the reaction dialogs they were asked
// for (each cancelled); the Henry set dialogs they list themselves.
class ReactionCountingDialogs : public ScriptedEngineDialogs {
public:
    std::optional<std::vector<std::unique_ptr<CSimuReaction>>> EditReactions(
        const std::vector<CSimuReaction*>&) override
    {
        ++reactionDialogs;
        return std::nullopt;
    }
    // Counts up with each request; the test sets it back to zero before each key.
    std::size_t reactionDialogs = 0;
};

TEST_F(ModelPicturesTest, DroppedPicturesBindTheirModelsInOrderAndAReopenedProjectRebindsThem)
{
    // The device IDs by kit type, to prove later that a reopened picture has found its own device
    // again and not merely one of the same model.
    std::map<UINT, DWORD> placed;
    for (const ModelPicture& picture : kModelPictures) {
        SCOPED_TRACE(picture.kitType);
        const std::size_t devices = Engine()->GetSimuDeviceCount();
        CFODrawShape* shape = Drop(picture.kitType, DropPoint());
        ASSERT_NE(shape, nullptr);
        // One picture must create exactly one device.
        EXPECT_EQ(Engine()->GetSimuDeviceCount(), devices + 1);
        ExpectBoundInOrder(shape, picture.model);
        placed[picture.kitType] = DeviceOf(shape)->GetID();
    }

    ReopenProject();
    for (const ModelPicture& picture : kModelPictures) {
        SCOPED_TRACE(picture.kitType);
        const auto shapes = Model()->GetFormObjects();
        // Each kit type was dropped once, so its type is enough to identify the picture among the
        // shapes read back.
        const auto read = std::find_if(shapes.begin(), shapes.end(),
                                       [&](CFODrawShape* shape) { return shape->GetType() == picture.kitType; });
        ASSERT_NE(read, shapes.end());
        ExpectBoundInOrder(*read, picture.model);
        EXPECT_EQ(DeviceOf(*read)->GetID(), placed[picture.kitType]);
    }
    ExpectEngineListsAgree();
}

// Each key of the picture's scheme: the configure command opens the
// property editor (with the contents of the models that hand them over), the
// parameter command the settings, reaction or Henry set dialog, the connection
// points the point dialog (adding and deleting only under scheme E), and
// the testing command, which these models lack, nothing.
TEST_F(ModelPicturesTest, EachKeyOfTheSchemeReachesTheModel)
{
    ReactionCountingDialogs scripted;
    const std::pair<Qt::KeyboardModifiers, UINT> keys[] = {{{}, 0},
                                                            {Qt::ShiftModifier, MK_SHIFT},
                                                            {Qt::ControlModifier, MK_CONTROL},
                                                            {Qt::ControlModifier | Qt::ShiftModifier,
                                                             MK_CONTROL | MK_SHIFT}};
    for (const ModelPicture& picture : kModelPictures) {
        SCOPED_TRACE(picture.kitType);
        CFODrawShape* shape = Drop(picture.kitType, DropPoint());
        ASSERT_NE(shape, nullptr);
        CSimuConnDevice* device = DeviceOf(shape);
        ASSERT_NE(device, nullptr);
        if (picture.prepare)
            picture.prepare(*device);
        auto* exchanger = dynamic_cast<CSimuHeatExchangerFrame*>(device);
        // Set out of range on purpose before the keys are tried. Once the configure key has been
        // among them, the value must have come down to 100.
        if (exchanger)
            exchanger->Efficiency() = 150.0;
        const PMDDblClickScheme scheme = dynamic_cast<CPMDEquipmentShape*>(shape)->GetTraits().scheme;

        for (const auto& [modifiers, flags] : keys) {
            SCOPED_TRACE(flags);
            // The records are cleared for each key, so that what is found afterwards was caused by
            // this double click alone.
            scripted.edited = nullptr;
            scripted.editedContents = nullptr;
            scripted.settingsShown.clear();
            scripted.settingsDevice = nullptr;
            scripted.reactionDialogs = 0;
            scripted.henryShown.clear();
            // The expected action comes from the scheme itself. What is tested is therefore that
            // the right dialog follows from an action, not which key a scheme gives it.
            const PMDDblClickAction action = DblClickActionOf(scheme, flags);
            const bool pointsDialog =
                action == PMDDblClickAction::ConnPoints || action == PMDDblClickAction::ConnPointsFixed;
            int rows = 0;
            bool addShown = false;
            if (pointsDialog) {
                // The handler is set up only when a point dialog is due; otherwise it would be
                // left waiting for some later dialog. It notes what is needed and rejects at once,
                // as the double click is held until then.
                WhenNextModalOpens<CPMDShapeConnPointConfgDlg>([&](CPMDShapeConnPointConfgDlg& dialog) {
                    rows = dialog.Grid().GetRows();
                    addShown = dialog.AddButton().isVisible();
                    dialog.reject();
                });
            }
            DoubleClickWith(shape, modifiers);

            // All records are checked for all keys, including those expected to be empty, so a
            // dialog opened by the wrong key fails as well as one that is missing.
            const bool configured = action == PMDDblClickAction::Configure;
            EXPECT_EQ(scripted.edited, configured ? device : nullptr);
            EXPECT_EQ(scripted.editedContents != nullptr, configured && picture.editsContents);
            const bool parameters = action == PMDDblClickAction::Parameters;
            const bool settings = parameters && picture.parameters == ParameterDialog::Settings;
            EXPECT_EQ(scripted.settingsShown.size(), settings ? 1u : 0u);
            if (settings) {
                EXPECT_EQ(scripted.settingsDevice, device);
            }
            EXPECT_EQ(scripted.reactionDialogs, parameters && picture.parameters == ParameterDialog::Reactions ? 1u : 0u);
            EXPECT_EQ(scripted.henryShown.size(), parameters && picture.parameters == ParameterDialog::Henry ? 1u : 0u);
            if (pointsDialog) {
                // One row is the header: a device with three connection points gives four rows.
                EXPECT_EQ(rows, 1 + static_cast<int>(device->GetConnPointsCount()));
                EXPECT_EQ(addShown, action == PMDDblClickAction::ConnPoints);
            }
        }
        // An exchanger's configure command keeps its efficiency within 100 %.
        if (exchanger) {
            EXPECT_EQ(exchanger->Efficiency(), 100.0);
        }

        // The picture is removed before the next one is dropped on the same spot. Otherwise the
        // pictures would lie over each other and a double click could reach the wrong one.
        View()->SelectShape(shape);
        Key(Qt::Key_Delete);
        EXPECT_EQ(Model()->GetShapeCount(), 0);
    }
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(ModelPicturesTest, ADoubleClickOpensThePropertyEditorAndWithCtrlTheSettingsDialog)
{
    for (UINT kitType : {1316u, 1315u}) {
        SCOPED_TRACE(kitType);
        // The two pictures stay on the diagram together, so they are placed apart: 1316 at a
        // height of 350 and 1315 at 200.
        CFODrawShape* shape = Drop(kitType, CPoint(200, 200 + 150 * (kitType - 1315)));
        ASSERT_NE(shape, nullptr);
        bool edited = false;
        // The flag proves that this very dialog opened: the handler runs for no other type, and
        // the double click returns only after it has been closed.
        WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([&](CSimuObjectPropertyConfgDlg& dialog) {
            edited = true;
            dialog.reject();
        });
        DoubleClickWith(shape, {});
        EXPECT_TRUE(edited);

        QStringList tabs;
        // Tabs and settings are copied out while the dialog is open, because it is gone when the
        // checks below run.
        CSimuDeviceSettings raised;
        WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
            for (int tab = 0; tab < dialog.TabControl().count(); ++tab)
                tabs << dialog.TabControl().tabText(tab);
            raised = dialog.Settings();
            dialog.CancelButton().click();
        });
        DoubleClickWith(shape, Qt::ControlModifier);
        EXPECT_TRUE(tabs.contains(QStringLiteral("设备连接点位置设置")));
        EXPECT_TRUE(raised.m_bConnPointPosition);
        // The tank also hands over its initial gas and liquid.
        EXPECT_EQ(raised.m_bInitialGasMaterial, kitType == 1316u);
        EXPECT_EQ(raised.m_bInitialLiquidMaterial, kitType == 1316u);
    }
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(ModelPicturesTest, APastedDoublePipeExchangerTakesTheDesignAndAPastedTankItsDefaults)
{
    CRect exchangerBox(100, 100, 140, 140);
    CFODrawShape* exchanger = Model()->AddShapeByType(1315, exchangerBox);
    CRect tankBox(300, 100, 340, 140);
    CFODrawShape* tank = Model()->AddShapeByType(1316, tankBox);
    auto* design = dynamic_cast<CSimuHeatExchanger*>(DeviceOf(exchanger));
    auto* tankModel = dynamic_cast<CSimuTank*>(DeviceOf(tank));
    ASSERT_NE(design, nullptr);
    ASSERT_NE(tankModel, nullptr);
    design->SetCaption("E101");
    // The area and the tank's radius are set to values other than the defaults, so the copies show
    // whether a value was carried over: the area of 42 must be, the radius of 5 must not.
    design->GetDesign().area = 42.0;
    tankModel->GetGeometry().radius = 5.0;

    View()->SelectShape(exchanger);
    // The second argument adds the tank to the selection, so that both shapes are copied together.
    View()->SelectShape(tank, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    // The count before pasting is also the index of the first pasted shape. The copies are
    // appended in the order of the originals, the exchanger first and the tank after it.
    const int shapes = Model()->GetShapeCount();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), shapes + 2);
    auto* copy = dynamic_cast<CSimuHeatExchanger*>(DeviceOf(Model()->GetShapeAt(shapes)));
    auto* tankCopy = dynamic_cast<CSimuTank*>(DeviceOf(Model()->GetShapeAt(shapes + 1)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(tankCopy, nullptr);
    EXPECT_EQ(copy->GetCaption(), CString("E101新的复制"));
    EXPECT_EQ(copy->GetDesign().area, 42.0);
    // Its defaults, but a tag of its own, named after the tank copied.
    EXPECT_EQ(tankCopy->GetCaption(), CString("储罐新的复制"));
    // The default radius is 2, so the 5 set on the original was not taken over.
    EXPECT_EQ(tankCopy->GetGeometry().radius, 2.0);
    ExpectEngineListsAgree();
}

} // namespace

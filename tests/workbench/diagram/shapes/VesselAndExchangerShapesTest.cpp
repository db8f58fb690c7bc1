// The vessel and heat-exchanger pictures on a running diagram: dropped from
// the tool box they bind their models port by port, a reopened project binds
// them again, each key of their double-click reaches the model, and a pasted
// double-pipe exchanger takes the copied one's design.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/PMDViewFixture.h"

#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/models/heattransfer/SimuAmmoniaCooler.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/heattransfer/SimuHeatExchangerC.h"
#include "engine/models/heattransfer/SimuHeatExchangerE.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/heattransfer/SimuReboilerwithWater.h"
#include "engine/models/vessels/SimuEvaporTank.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuLLSeparatorTank.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/models/vessels/SimuTank.h"
#include "platform/grid/DataGrid.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <typeinfo>

namespace {

// Runs the view tests with the engine's dialog service installed, so a double-click on a picture
// can get as far as the model's dialogs.
class VesselAndExchangerShapesTest : public PMDViewTest {
protected:
    void SetUp() override
    {
        PMDViewTest::SetUp();
        CSimuEngineDialogs::Install(&m_dialogs);
    }
    void TearDown() override
    {
        // The service is a member of this fixture while the installed pointer is static, so it is
        // withdrawn before the fixture goes away.
        CSimuEngineDialogs::Install(nullptr);
        PMDViewTest::TearDown();
    }

    // Yields null for a null shape, for one that is no device shape and for one without a device,
    // so callers check the result once.
    static CSimuConnDevice* DeviceOf(CFODrawShape* shape)
    {
        auto* bound = dynamic_cast<CPMDDeviceShape*>(shape);
        return bound ? bound->GetDevice() : nullptr;
    }
    // Clicks the middle of the shape's box with the given keys held, so the pictures must not
    // cover each other's centres.
    void DoubleClickWith(CFODrawShape* shape, Qt::KeyboardModifiers keys)
    {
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
        // typeid on the dereferenced device gives its actual class, so a class derived from the
        // expected model would not pass.
        EXPECT_EQ(typeid(*device), model);
        // Comparing pointers shows that the picture holds the engine's own device and not a second
        // object with the same ID.
        EXPECT_EQ(Engine()->GetSimuDeviceByID(device->GetID()), device);
        // Equal counts are asserted first because the loop uses the port number as index on both
        // sides. An ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(static_cast<std::size_t>(bound->GetPortsCount()), device->GetConnPointsCount());
        for (int n = 0; n < bound->GetPortsCount(); ++n)
            EXPECT_EQ(dynamic_cast<CPMDPortShape*>(bound->GetPortAt(n))->GetConnPoint(),
                      device->GetConnPointByIndex(static_cast<std::size_t>(n)))
                << "port " << n;
    }

    // Places for the pictures, eight to a row.
    static CPoint Slot(std::size_t n) { return CPoint(100 + static_cast<int>(n % 8) * 120, 150 + static_cast<int>(n / 8) * 150); }

    CEngineDialogService m_dialogs{nullptr};
};

// What the device of a picture is, as its double-clicks show it: the
// storage tank hands its contents to the property editor and raises the
// initial-gas page among its settings; the other vessels and the exchangers
// open the settings with their connection points; the multi-purpose tank,
// placed as a storage tank, has no settings.
enum class Kit { StorageTank, Vessel, VesselWithoutSettings, Exchanger };

// The model is held by reference because std::type_info cannot be copied; objects named by typeid
// live until the program ends.
struct PictureCase {
    UINT kitType;
    const std::type_info& model;
    Kit kit;
};
// Several pictures may share a model, as 1316 and 1345 do, but each kit type stands here once: the
// reopening test keeps its IDs by kit type and finds the shapes by it. The 17 entries fill two
// rows of slots and start a third, entry 16 landing at (100, 450).
const PictureCase kPictures[] = {
    {1316, typeid(CSimuTank), Kit::StorageTank},
    {1345, typeid(CSimuTank), Kit::StorageTank},
    {1355, typeid(CSimuFlashTank), Kit::Vessel},
    {1330, typeid(CSimuFlashTank), Kit::Vessel},
    {1327, typeid(CSimuEvaporTank), Kit::Vessel},
    {1339, typeid(CSimuSeparator), Kit::Vessel},
    {1344, typeid(CSimuLLSeparatorTank), Kit::Vessel},
    {1356, typeid(CSimuMixTank), Kit::VesselWithoutSettings},
    {1315, typeid(CSimuHeatExchanger), Kit::Exchanger},
    {1350, typeid(CSimuHeatExchangerD), Kit::Exchanger},
    {1333, typeid(CSimuHeatExchangerC), Kit::Exchanger},
    {1361, typeid(CSimuHeatExchangerE), Kit::Exchanger},
    {1308, typeid(CSimuReboiler), Kit::Exchanger},
    {1314, typeid(CSimuReboilerwithWater), Kit::Exchanger},
    {1346, typeid(CSimuCondenserB), Kit::Exchanger},
    {1322, typeid(CSimuCondenserwithLevel), Kit::Exchanger},
    {1329, typeid(CSimuAmmoniaCooler), Kit::Exchanger},
};

TEST_F(VesselAndExchangerShapesTest, DroppedPicturesBindTheirModelsInOrderAndAReopenedProjectRebindsThem)
{
    std::map<UINT, DWORD> placed;
    std::size_t slot = 0;
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.kitType);
        // Counted anew for each picture, so the check below shows that this drop added exactly one
        // device.
        const std::size_t devices = Engine()->GetSimuDeviceCount();
        CFODrawShape* shape = Drop(c.kitType, Slot(slot++));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(Engine()->GetSimuDeviceCount(), devices + 1);
        ExpectBoundInOrder(shape, c.model);
        placed[c.kitType] = DeviceOf(shape)->GetID();
    }

    // From here on only the IDs in the map are used, since shapes and devices are made anew from
    // the project file.
    ReopenProject();
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.kitType);
        // The list is kept in a local so that both iterators of the search come from the same
        // container.
        const auto shapes = Model()->GetFormObjects();
        const auto read = std::find_if(shapes.begin(), shapes.end(),
                                       [&](CFODrawShape* shape) { return shape->GetType() == c.kitType; });
        ASSERT_NE(read, shapes.end());
        ExpectBoundInOrder(*read, c.model);
        // The device must come back under its old ID; a new device of the right model would pass
        // the helper but fail here.
        EXPECT_EQ(DeviceOf(*read)->GetID(), placed[c.kitType]);
    }
    ExpectEngineListsAgree();
}

// Scheme E (vessels, condensers) and F (exchangers): no key the property
// editor, Ctrl the settings dialog, Shift the connection points (F without
// adding and deleting), Ctrl+Shift the testing command, which these models
// lack.
TEST_F(VesselAndExchangerShapesTest, EachKeyOfTheSchemeReachesTheModel)
{
    // Takes over from the service installed in SetUp and records what each double-click asked for,
    // so the property editor and settings need no modal window in this test.
    ScriptedEngineDialogs scripted;
    std::size_t slot = 0;
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.kitType);
        CFODrawShape* shape = Drop(c.kitType, Slot(slot++));
        ASSERT_NE(shape, nullptr);
        CSimuConnDevice* device = DeviceOf(shape);
        const bool tank = c.kit == Kit::StorageTank;
        auto* exchanger = dynamic_cast<CSimuHeatExchangerFrame*>(device);
        EXPECT_EQ(exchanger != nullptr, c.kit == Kit::Exchanger);
        // 150 is out of range on purpose: the value of 100 after the property editor shows that
        // the double-click itself brings it back into range.
        if (exchanger)
            exchanger->Efficiency() = 150.0;

        // The records are cleared before each double-click; otherwise a key that did nothing could
        // pass on the result of the one before.
        scripted.edited = nullptr;
        DoubleClickWith(shape, {});
        EXPECT_EQ(scripted.edited, device);
        // The tank hands its contents over; an exchanger keeps its
        // efficiency within 100 % afterwards.
        EXPECT_EQ(scripted.editedContents != nullptr, tank);
        if (exchanger) {
            EXPECT_EQ(exchanger->Efficiency(), 100.0);
        }

        scripted.settingsShown.clear();
        DoubleClickWith(shape, Qt::ControlModifier);
        if (c.kit == Kit::VesselWithoutSettings) {
            EXPECT_TRUE(scripted.settingsShown.empty());
        } else {
            ASSERT_EQ(scripted.settingsShown.size(), 1u);
            EXPECT_EQ(scripted.settingsDevice, device);
            EXPECT_TRUE(scripted.settingsShown[0].m_bConnPointPosition);
            // The flag is compared with the tank case in both directions: it must be raised for a
            // storage tank and stay down for the others.
            EXPECT_EQ(scripted.settingsShown[0].m_bInitialGasMaterial, tank);
        }

        // The pictures of scheme E (vessels, condensers) add and delete
        // points.
        const bool addsPoints =
            dynamic_cast<CPMDEquipmentShape*>(shape)->GetTraits().scheme == PMDDblClickScheme::E;
        // Starts as the opposite of what is expected, so the check fails if the dialog never
        // opens.
        bool addShown = !addsPoints;
        int rows = 0;
        WhenNextModalOpens<CPMDShapeConnPointConfgDlg>([&](CPMDShapeConnPointConfgDlg& dialog) {
            rows = dialog.Grid().GetRows();
            // Visibility has to be read while the dialog is open, hence before reject, which
            // closes it without changing the points.
            addShown = dialog.AddButton().isVisible();
            dialog.reject();
        });
        DoubleClickWith(shape, Qt::ShiftModifier);
        // One header row and one row for each connection point: a device with two points gives 3
        // rows.
        EXPECT_EQ(rows, 1 + static_cast<int>(device->GetConnPointsCount()));
        EXPECT_EQ(addShown, addsPoints);

        // Cleared once more, because Ctrl+Shift is proved by absence: neither the editor nor the
        // settings may have been asked for.
        scripted.edited = nullptr;
        scripted.settingsShown.clear();
        DoubleClickWith(shape, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(scripted.edited, nullptr);
        EXPECT_TRUE(scripted.settingsShown.empty());
    }
    EXPECT_TRUE(Prompts().Messages().empty());
}

// Unlike the test above, this one lets the real dialogs open, for one storage tank and one
// double-pipe exchanger.
TEST_F(VesselAndExchangerShapesTest, ADoubleClickOpensThePropertyEditorAndWithCtrlTheSettingsDialog)
{
    for (UINT kitType : {1316u, 1315u}) {
        SCOPED_TRACE(kitType);
        // The exchanger lands at y = 200 and the tank at 200 + 150 = 350, apart from each other.
        // The difference is unsigned, so 1315 has to stay the lowest type in the list.
        CFODrawShape* shape = Drop(kitType, CPoint(200, 200 + 150 * (kitType - 1315)));
        ASSERT_NE(shape, nullptr);
        // Set only inside the callback, so it also tells whether the dialog opened at all.
        bool edited = false;
        WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([&](CSimuObjectPropertyConfgDlg& dialog) {
            edited = true;
            dialog.reject();
        });
        DoubleClickWith(shape, {});
        EXPECT_TRUE(edited);

        QStringList tabs;
        // Tab titles and settings are copied out of the callback, because the dialog is closed by
        // the time they are checked.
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

TEST_F(VesselAndExchangerShapesTest, APastedDoublePipeExchangerTakesTheDesignAndAPastedTankItsDefaults)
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
    // Area and radius are set to values that tell a copied design from a default one in the checks
    // below.
    design->GetDesign().area = 42.0;
    tankModel->GetGeometry().radius = 5.0;

    View()->SelectShape(exchanger);
    View()->SelectShape(tank, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    // The copies are appended in the order of the originals, so this count is the index of the
    // pasted exchanger and the next one that of the tank.
    const int shapes = Model()->GetShapeCount();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), shapes + 2);
    auto* copy = dynamic_cast<CSimuHeatExchanger*>(DeviceOf(Model()->GetShapeAt(shapes)));
    auto* tankCopy = dynamic_cast<CSimuTank*>(DeviceOf(Model()->GetShapeAt(shapes + 1)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(tankCopy, nullptr);
    // The copied caption gets a suffix: "E101" becomes "E101新的复制", so the copy can be told from
    // the original, while the area of 42 is taken over unchanged.
    EXPECT_EQ(copy->GetCaption(), CString("E101新的复制"));
    EXPECT_EQ(copy->GetDesign().area, 42.0);
    // Nothing of the copied tank's model arrives: the caption is the default one and the radius is
    // 2, not the 5 set above.
    EXPECT_EQ(tankCopy->GetCaption(), CString("储罐"));
    EXPECT_EQ(tankCopy->GetGeometry().radius, 2.0);
    ExpectEngineListsAgree();
}

} // namespace

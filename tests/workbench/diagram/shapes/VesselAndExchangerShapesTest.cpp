// The tank and heat-exchanger pictures on a running diagram: dropped from
// the tool box they bind their models, put a port on every nozzle, open the
// models' dialogs on a double-click, and a pasted double-pipe exchanger
// takes the copied one's design.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/PMDViewFixture.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/heattransfer/SimuHeatExchangerC.h"
#include "engine/models/heattransfer/SimuHeatExchangerE.h"
#include "engine/models/vessels/SimuTank.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "workbench/diagram/PMDShapeTable.h"

#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include <typeinfo>

namespace {

class VesselAndExchangerShapesTest : public PMDViewTest {
protected:
    void SetUp() override
    {
        PMDViewTest::SetUp();
        CSimuEngineDialogs::Install(&m_dialogs);
    }
    void TearDown() override
    {
        CSimuEngineDialogs::Install(nullptr);
        PMDViewTest::TearDown();
    }

    static CSimuConnDevice* DeviceOf(CFODrawShape* shape)
    {
        auto* bound = dynamic_cast<CPMDDeviceShape*>(shape);
        return bound ? bound->GetDevice() : nullptr;
    }
    void DoubleClickWith(CFODrawShape* shape, Qt::KeyboardModifiers keys)
    {
        QTest::mouseDClick(Surface(), Qt::LeftButton, keys, At(shape->GetSnapRect().CenterPoint()));
    }

    CEngineDialogService m_dialogs{nullptr};
};

TEST_F(VesselAndExchangerShapesTest, DroppedPicturesBindTheirModelsWithAPortOnEveryNozzle)
{
    struct Case {
        UINT kitType;
        const std::type_info& model;
    };
    const Case cases[] = {{1316, typeid(CSimuTank)},           {1345, typeid(CSimuTank)},
                          {1315, typeid(CSimuHeatExchanger)},  {1350, typeid(CSimuHeatExchangerD)},
                          {1333, typeid(CSimuHeatExchangerC)}, {1361, typeid(CSimuHeatExchangerE)}};
    int x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kitType);
        CFODrawShape* shape = Drop(c.kitType, CPoint(x, 150));
        x += 120;
        ASSERT_NE(shape, nullptr);
        CSimuConnDevice* device = DeviceOf(shape);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(typeid(*device), c.model);
        EXPECT_TRUE(EngineListsDevice(device));
        auto* ports = dynamic_cast<CFODrawPortsShape*>(shape);
        ASSERT_EQ(static_cast<std::size_t>(ports->GetPortsCount()), device->GetConnPointsCount());

        // The picture shows a nozzle (a drawn pixel, not the white key) just
        // inside the box at every port.
        const QImage picture(ToQString(FOGetProgramFile("pmdres", FindPMDShapeRow(c.kitType)->picture)));
        ASSERT_FALSE(picture.isNull());
        const CRect box = shape->GetSnapRect();
        for (int n = 0; n < ports->GetPortsCount(); ++n) {
            const CPoint spot = ports->GetPortAt(n)->GetSpotPoint();
            const double fx = std::clamp((spot.x - box.left) / double(box.Width()), 0.02, 0.98);
            const double fy = std::clamp((spot.y - box.top) / double(box.Height()), 0.02, 0.98);
            const QColor pixel = picture.pixelColor(int(fx * (picture.width() - 1)), int(fy * (picture.height() - 1)));
            EXPECT_NE(pixel, QColor(Qt::white)) << "port " << n << " at " << fx << ", " << fy;
        }
    }
}

TEST_F(VesselAndExchangerShapesTest, ADoubleClickOpensThePropertyEditorAndWithCtrlTheSettingsDialog)
{
    for (UINT kitType : {1316u, 1315u}) {
        SCOPED_TRACE(kitType);
        CFODrawShape* shape = Drop(kitType, CPoint(200, 200 + 150 * (kitType - 1315)));
        ASSERT_NE(shape, nullptr);
        bool edited = false;
        WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([&](CSimuObjectPropertyConfgDlg& dialog) {
            edited = true;
            dialog.reject();
        });
        DoubleClickWith(shape, {});
        EXPECT_TRUE(edited);

        QStringList tabs;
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
    design->GetDesign().area = 42.0;
    tankModel->GetGeometry().radius = 5.0;

    View()->SelectShape(exchanger);
    View()->SelectShape(tank, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    const int shapes = Model()->GetShapeCount();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), shapes + 2);
    auto* copy = dynamic_cast<CSimuHeatExchanger*>(DeviceOf(Model()->GetShapeAt(shapes)));
    auto* tankCopy = dynamic_cast<CSimuTank*>(DeviceOf(Model()->GetShapeAt(shapes + 1)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(tankCopy, nullptr);
    EXPECT_EQ(copy->GetCaption(), CString("E101新的复制"));
    EXPECT_EQ(copy->GetDesign().area, 42.0);
    EXPECT_EQ(tankCopy->GetCaption(), CString("储罐"));
    EXPECT_EQ(tankCopy->GetGeometry().radius, 2.0);
    ExpectEngineListsAgree();
}

} // namespace

#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/thermo/SimuMediaThermalEquilibriumAgent.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

#include <QComboBox>

#include <typeinfo>

namespace {

// The multi-purpose tank's type is chosen in its property dialog: the
// choice is written as it is made, and the tank takes the agent of its new
// type when the dialog closes, by "关闭" or the close box alike.
class MixTankDeviceTypeTest : public FlowNetworkTest {
protected:
    MixTankDeviceTypeTest()
    {
        CSimuEngineDialogs::Install(&service);
        tank = dynamic_cast<CSimuMixTank*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_MIX_TANK));
        Engine().AddSimuDevice(tank);
    }
    ~MixTankDeviceTypeTest() override { CSimuEngineDialogs::Install(nullptr); }

    // Opens the tank's property dialog, chooses the evaporator from
    // "设备类型" with the keyboard, and closes the dialog with Escape.
    void ChooseEvaporatorAndEscape()
    {
        WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([](CSimuObjectPropertyConfgDlg& dialog) {
            if (!ClickPropertyRow(dialog, QStringLiteral("设备类型")))
                return;
            QComboBox& choice = dialog.OptionCombo();
            EXPECT_TRUE(choice.isVisible());
            EXPECT_EQ(choice.currentText(), QStringLiteral("储罐"));
            choice.setFocus();
            QTest::keyClick(&choice, Qt::Key_Down);
            EXPECT_EQ(choice.currentText(), QStringLiteral("蒸发器"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        tank->DoConfigure();
    }

    CEngineDialogService service{nullptr};
    CSimuMixTank* tank = nullptr;
};

TEST_F(MixTankDeviceTypeTest, TheTypeChosenInThePropertyDialogSwapsTheAgentWithoutApply)
{
    ASSERT_NE(tank, nullptr);
    const std::type_info& storageAgent = typeid(*tank->Agent());
    ChooseEvaporatorAndEscape();
    EXPECT_EQ(tank->GetDeviceStyle(), CString("蒸发器"));
    ASSERT_NE(tank->Agent(), nullptr);
    EXPECT_NE(typeid(*tank->Agent()), storageAgent);
    EXPECT_TRUE(dynamic_cast<CSimuMediaThermalEquilibriumAgent*>(tank->Agent()));
}

} // namespace

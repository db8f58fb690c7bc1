/*
 * Checks which parts of a device's settings OpenDeviceSettings copies back after the dialog. The
 * fixture fills settings for a sink, a scripted dialog edits a copy of them, and the tests compare
 * the result with a fresh Given(). On OK the edits of raised pages come back along with the bank's
 * present coefficients; on Cancel, or with no dialogs installed, the call returns false.
 */
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuSink.h"
#include "engine/thermo/EquilPFunctor.h"
#include "tests/engine/core/FlowTestSupport.h"

namespace {

class DeviceSettingsTest : public FlowNetworkTest {
protected:
    DeviceSettingsTest() : device(AddSink(101325.0)) {}

    // Raises the connection-point and evaporation pages only.
    CSimuDeviceSettings Given() const
    {
        CSimuDeviceSettings settings;
        settings.m_bConnPointPosition = true;
        settings.m_bEvaporationPara = true;
        settings.connPointPositions[In(device)] = "进料点";
        settings.connPointPositionNames = {"进料点", "出料点"};
        settings.equilPFac[Material(3)] = EquilPFacs{7.0, 1600.0, -40.0, 0.0, 300.0};
        // Filled although no flag for it is set here, so that a wrongly accepted edit of it would
        // show.
        settings.initialGas[Material(12)] = 1.0;
        return settings;
    }

    CSimuConnDevice* device;
};

TEST_F(DeviceSettingsTest, OnOkTheDeviceReadsBackOnlyThePagesItRaised)
{
    ScriptedEngineDialogs dialogs;
    // Five fields are edited, but just the point position and the coefficient A, from 7.0 to 7.5,
    // are expected back. The list of position names is not read back even though its page is
    // raised.
    dialogs.settingsScript = [&](CSimuDeviceSettings& edited) {
        edited.connPointPositions[In(device)] = "出料点";
        edited.equilPFac[Material(3)].A = 7.5;
        edited.initialGas.clear();
        edited.sectionTrayCounts = {4};
        edited.connPointPositionNames.clear();
        return true;
    };
    CSimuDeviceSettings settings = Given();
    EXPECT_TRUE(OpenDeviceSettings(*device, settings));

    EXPECT_EQ(dialogs.settingsDevice, device);
    EXPECT_EQ(settings.connPointPositions.at(In(device)), CString("出料点"));
    EXPECT_EQ(settings.equilPFac.at(Material(3)).A, 7.5);
    EXPECT_EQ(settings.initialGas, Given().initialGas);
    EXPECT_TRUE(settings.sectionTrayCounts.empty());
    EXPECT_EQ(settings.connPointPositionNames, Given().connPointPositionNames);
    // What the bank's water holds now, for the device to keep.
    EquilPFacs bankWater;
    // The old coefficients must come from the material itself, neither the 7.0 passed in nor the
    // edited 7.5.
    Material(3)->GetEquilPFunctor()->GetCoefficients(bankWater);
    EXPECT_EQ(settings.oldEquilPFac, (EquilPFacSet{{Material(3), bankWater}}));
    EXPECT_TRUE(settings.oldPhaseEquilFac.empty());
}

TEST_F(DeviceSettingsTest, CancelOrNoDialogsChangeNothing)
{
    CSimuDeviceSettings settings = Given();
    // No dialogs are installed yet at this point, so this call is not recorded and settingsShown
    // ends up with one entry, not two.
    EXPECT_FALSE(OpenDeviceSettings(*device, settings));
    ScriptedEngineDialogs dialogs;
    dialogs.settingsScript = [](CSimuDeviceSettings& edited) {
        edited.connPointPositions.clear();
        return false;
    };
    EXPECT_FALSE(OpenDeviceSettings(*device, settings));
    EXPECT_EQ(settings.connPointPositions, Given().connPointPositions);
    EXPECT_EQ(dialogs.settingsShown.size(), 1u);
}

} // namespace

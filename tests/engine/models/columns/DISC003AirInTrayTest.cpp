/*
 * Tests the tray's defaults, its loading of record versions 0, 1 and 2, and its reset. Record
 * writes the old and new layouts by hand, so the loader is checked against fixed bytes and not
 * only against the tray's own Serialize. Loaded trays are then saved and read once more to show
 * that nothing is lost on the way.
 */
#include "engine/models/columns/DISC003AirInTray.h"

#include "engine/core/SimuStream.h"
#include "engine/models/columns/InternalStream.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

class AirInTrayTest : public ColumnPartTest {
protected:
    AirInTrayTest() { FillContents(carried, {{MATERIAL_PHASE_LIQUID, WATER, 0.7}, {MATERIAL_PHASE_GAS, NITROGEN, 0.3}}); }

    // A record of that version: the device part, then the fields, with the
    // outlets carrying something, both lags of distinct values and no
    // properties.
    std::vector<BYTE> Record(std::int32_t version, bool gasPassed) const
    {
        // The qualified call writes the device part alone, without the tray's own fields, which
        // follow by hand.
        CDISC003_AirInTray blank;
        std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { blank.CSimuConnDevice::Serialize(ar); });
        const std::vector<BYTE> rest = StoreBytes([&](CArchive& ar) {
            // After the version come pressure, temperature, initial temperature, initial pressure
            // and efficiency. The present and initial values differ, so a swapped pair would show.
            ar << version << 150000.0 << 85.0 << 30.0 << 120000.0 << 0.6;
            // Version 0 alone has this extra integer; a loader that did not consume it would
            // misread everything after it.
            if (version == 0)
                ar << std::int32_t{7};
            ar << BYTE{1} << static_cast<BYTE>(gasPassed ? 1 : 0);
            for (int outlet = 0; outlet < 2; ++outlet) {
                CSimuStream stream(0);
                FillContents(stream, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
                stream.SetMoleFlow(12.0);
                // The outlets' form depends on the version too: version 0 holds whole stream
                // records, later versions the internal stream form.
                if (version == 0)
                    stream.Serialize(ar);
                else
                    WriteInternalStream(ar, &stream);
            }
            // Each stage is stored output first, then input: stage 2 gives output 42 and input 52.
            for (int stage = 0; stage < 5; ++stage)
                ar << 40.0 + stage << 50.0 + stage;
            // Only version 2 stores the second lag, in the same order, so its stage 2 has input
            // 82.
            if (version == 2) {
                for (int stage = 0; stage < 5; ++stage)
                    ar << 70.0 + stage << 80.0 + stage;
            }
            ar << std::int32_t{0};
        });
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    }

    CSimuStream carried{0};
};

TEST_F(AirInTrayTest, NewTrayHoldsItsDefaults)
{
    CDISC003_AirInTray tray;
    EXPECT_EQ(tray.GetCaption(), "精馏塔塔板");
    EXPECT_EQ(tray.GetPressure(), 101325.0);
    EXPECT_EQ(tray.GetEfficiency(), 0.7);
    for (const CompensateStage& stage : tray.FirstLag())
        EXPECT_EQ((std::pair{stage.input, stage.output}), (std::pair{20.0, 20.0}));
    for (const CompensateStage& stage : tray.SecondLag())
        EXPECT_EQ((std::pair{stage.input, stage.output}), (std::pair{0.0, 0.0}));
}

TEST_F(AirInTrayTest, RecordsOfEveryVersionLoadAndAreWrittenAgainAsVersionTwo)
{
    struct Case {
        std::int32_t version;
        bool gasPassed;
        double secondLagInput; // of stage 2
    };
    // Versions 0 and 1 leave the second lag to the loader. It stays at 0 for version 0, and for
    // version 1 when no gas has passed; with gas passed, version 1 starts it at 600.
    for (const Case& c : {Case{0, true, 0.0}, Case{1, true, 600.0}, Case{1, false, 0.0}, Case{2, true, 82.0}}) {
        const std::vector<BYTE> bytes = Record(c.version, c.gasPassed);
        const auto tray = LoadNew<CDISC003_AirInTray>(bytes);
        EXPECT_EQ(tray->GetPressure(), 150000.0) << c.version;
        EXPECT_EQ(tray->GetTemperature(), 85.0);
        EXPECT_EQ(tray->GetInitialTemperature(), 30.0);
        EXPECT_EQ(tray->GetInitialPressure(), 120000.0);
        EXPECT_EQ(tray->GetEfficiency(), 0.6);
        EXPECT_TRUE(tray->HasLiquidPassed());
        EXPECT_EQ(tray->HasGasPassed(), c.gasPassed);
        EXPECT_EQ(tray->FirstLag()[2].output, 42.0);
        EXPECT_EQ(tray->FirstLag()[2].input, 52.0);
        EXPECT_EQ(tray->SecondLag()[2].input, c.secondLagInput) << c.version << c.gasPassed;
        // The whole lag starts level, input equal to output in each stage, not just the stage 2
        // input compared above.
        if (c.version == 1 && c.gasPassed) {
            for (const CompensateStage& stage : tray->SecondLag())
                EXPECT_EQ((std::pair{stage.input, stage.output}), (std::pair{600.0, 600.0}));
        }
        // Every field is required: a record short of even its last byte must throw and not fall
        // back on defaults.
        ExpectEveryCutFails<CDISC003_AirInTray>(bytes);

        const std::vector<BYTE> again = StoreBytes([&](CArchive& ar) { tray->Serialize(ar); });
        const auto reread = LoadNew<CDISC003_AirInTray>(again);
        EXPECT_EQ(reread->GetPressure(), tray->GetPressure());
        EXPECT_EQ(reread->HasGasPassed(), tray->HasGasPassed());
        EXPECT_EQ(reread->FirstLag()[4].input, tray->FirstLag()[4].input);
        EXPECT_EQ(reread->SecondLag()[4].output, tray->SecondLag()[4].output);
        // Comparing the bytes also covers fields with no check of their own here, such as the
        // outlets and the efficiency.
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { reread->Serialize(ar); }), again);
        ExpectEveryCutFails<CDISC003_AirInTray>(again);
    }
    std::vector<BYTE> unknown = Record(2, false);
    CDISC003_AirInTray blank;
    // The device part's length is the offset of the version. The integer is stored low byte first,
    // so this turns version 2 into 3 and leaves the rest of the record sound.
    unknown[StoreBytes([&](CArchive& ar) { blank.CSimuConnDevice::Serialize(ar); }).size()] = 3;
    EXPECT_THROW(LoadNew<CDISC003_AirInTray>(unknown), CArchiveException);
}

TEST_F(AirInTrayTest, ResetKeepsBothLags)
{
    const auto tray = LoadNew<CDISC003_AirInTray>(Record(2, true));
    // Gives the tray contents, so that the empty phase list below is the work of the reset.
    tray->CopyMixPMaterialSet(carried.GetPhaseList());
    // Both lags are copied before the reset; references would follow any change and the comparison
    // would prove nothing.
    const CDISC003_AirInTray::Lag first = tray->FirstLag();
    const CDISC003_AirInTray::Lag second = tray->SecondLag();
    tray->ResetSystemCoolCondition();
    // Pressure and temperature go from the record's 150000 and 85 to its initial values, not to a
    // new tray's defaults.
    EXPECT_EQ(tray->GetPressure(), 120000.0);
    EXPECT_EQ(tray->GetTemperature(), 30.0);
    EXPECT_FALSE(tray->HasLiquidPassed());
    EXPECT_FALSE(tray->HasGasPassed());
    EXPECT_TRUE(tray->GetPhaseList()->empty());
    for (int stage = 0; stage < 5; ++stage) {
        EXPECT_EQ(tray->FirstLag()[stage].input, first[stage].input);
        EXPECT_EQ(tray->SecondLag()[stage].output, second[stage].output);
    }
}

} // namespace

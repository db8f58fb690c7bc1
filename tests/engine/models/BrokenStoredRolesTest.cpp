// A project file written before the position names kept a rule, or a
// damaged one, may name a point for a role of the other direction or give a
// second point a role the device takes at one point only. The file loads and
// keeps the names; the device binds no such point (nothing passes there, the
// first point of a single role in the point order is the one that works),
// the rest of the device runs, and the plant's account closes.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/DefaultConnPointTable.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/EnginePlantBuilder.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Feed { Water, Nitrogen };

struct BrokenRole {
    const char* name;
    SIMUOBJECT_TYPE type;
    std::size_t point;   // in the default point order
    const char* renamed; // the name the stored file gives it
    Feed feed;           // what every inlet of the device is fed
};

void PrintTo(const BrokenRole& broken, std::ostream* out)
{
    *out << broken.name;
}

// The stored bytes with the point's role name replaced: the entry of the
// device's position set is its point's ID followed by the name.
std::vector<BYTE> WithStoredRoleRenamed(const std::vector<BYTE>& stored, DWORD point, const CString& name,
                                        const CString& renamed)
{
    const std::vector<BYTE> entry = StoreBytes([&](CArchive& ar) { ar << point << name; });
    const std::vector<BYTE> replacement = StoreBytes([&](CArchive& ar) { ar << point << renamed; });
    const auto at = std::search(stored.begin(), stored.end(), entry.begin(), entry.end());
    EXPECT_NE(at, stored.end()) << "the stored entry of the point";
    if (at == stored.end())
        return stored;
    std::vector<BYTE> edited(stored.begin(), at);
    edited.insert(edited.end(), replacement.begin(), replacement.end());
    edited.insert(edited.end(), at + static_cast<std::ptrdiff_t>(entry.size()), stored.end());
    return edited;
}

class BrokenStoredRolesTest : public ::testing::TestWithParam<BrokenRole> {
protected:
    // The device with every named inlet fed at 2 bar and every named outlet
    // open to a sink at 1 atm, stored with the point's name as the case
    // renames it.
    std::vector<BYTE> StoredPlant()
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        CEnginePlantBuilder plant(*engine);
        CSimuConnDevice* device = plant.AddDevice(GetParam().type);
        const auto defaults = DefaultConnPointsOf(GetParam().type);
        for (std::size_t n = 0; n < defaults.size(); ++n) {
            CSimuConnPoint* point = device->GetConnPointByIndex(n);
            if (!*defaults[n].name)
                continue;
            if (point->GetStreamDirection() == 1) {
                CSimuSource* source =
                    GetParam().feed == Feed::Water
                        ? plant.AddSource(2e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})
                        : plant.AddSource(2e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
                plant.ThroughValve(source->GetConnPointByIndex(0), point, 50.0);
            } else {
                plant.ThroughValve(point, plant.AddSink(101325.0)->GetConnPointByIndex(0), 50.0);
            }
        }
        deviceId = device->GetID();
        CSimuConnPoint* broken = device->GetConnPointByIndex(GetParam().point);
        pointId = broken->GetID();
        const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { engine->Serialize(ar); });
        const CString name = DefaultConnPointsOf(GetParam().type)[GetParam().point].name;
        return WithStoredRoleRenamed(stored, pointId, name, GetParam().renamed);
    }

    DWORD deviceId = 0;
    DWORD pointId = 0;
};

TEST_P(BrokenStoredRolesTest, ThePointCarriesNothingTheDeviceRunsAndTheAccountCloses)
{
    const std::vector<BYTE> stored = StoredPlant();
    PublishedEngine<CMarvoltSimuEngine> engine;
    LoadBytes(stored, [&](CArchive& ar) { engine->Serialize(ar); });
    CSimuConnDevice* device = engine->GetSimuDeviceByID(deviceId);
    ASSERT_NE(device, nullptr);
    CSimuConnPoint* broken = device->GetConnPointByID(pointId);
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(broken->GetLinkStream(), nullptr);
    ASSERT_TRUE(engine->DoInitialize());
    EXPECT_FALSE(device->BindsConnPoint(broken));

    CPlantMaterialBalance balance(*engine);
    balance.Open();
    double carried = 0.0;
    double passed = 0.0;
    for (int tick = 0; tick < 300; ++tick) {
        engine->DoSimulationOnce(1.0);
        balance.CountStep(1.0);
        carried += std::abs(broken->GetLinkStream()->MoleFlow());
        for (CSimuConnPoint* point : device->GetConnPointList())
            if (point != broken && point->GetLinkStream())
                passed += std::abs(point->GetLinkStream()->MoleFlow());
    }
    EXPECT_EQ(carried, 0.0);
    EXPECT_GT(passed, 0.0) << "the rest of the device runs";
    EXPECT_LE(balance.WorstRelativeImbalance(), 1e-9) << DescribedAccounts(balance);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModelWithRoleNames, BrokenStoredRolesTest,
    ::testing::Values(
        BrokenRole{"DesorptionInletAsFlashTop", SIMUOBJECT_ANALYTICAL_TOWER, 0, "闪蒸段顶部出料", Feed::Nitrogen},
        BrokenRole{"FlashTowerSecondFlashFeed", SIMUOBJECT_FLASH_TOWER, 3, "闪蒸段进料", Feed::Nitrogen},
        BrokenRole{"WashingInletAsTopGasOutlet", SIMUOBJECT_WASHING_TOWER, 2, "顶部气体出料", Feed::Water},
        BrokenRole{"ExtractionSecondTopFeed", SIMUOBJECT_EXTRACT_COLUMN_B, 1, "顶部重相液体进料", Feed::Water},
        BrokenRole{"DoublePipeSecondTubeInlet", SIMUOBJECT_HEAT_EXCHANGER, 2, "管程进料点", Feed::Water},
        BrokenRole{"SixPortSecondShellInlet", SIMUOBJECT_HEAT_EXCHANGER_C, 4, "壳程进料点1", Feed::Water},
        BrokenRole{"PhaseChangeSecondTubeInlet", SIMUOBJECT_HEAT_EXCHANGER_E, 2, "管程进料点", Feed::Water},
        BrokenRole{"CondenserDrawOffAsCoolantInlet", SIMUOBJECT_CONDENSER_B, 1, "冷却水入口点", Feed::Water},
        BrokenRole{"LevelCondenserOutletAsCoolantInlet", SIMUOBJECT_CONDENSER_WITH_LEVEL, 1, "冷却水进料点",
                   Feed::Water},
        BrokenRole{"ReboilerFeedAsOutlet", SIMUOBJECT_REBOILER, 0, "出料点", Feed::Water},
        BrokenRole{"WaterReboilerSteamInletAsFeed", SIMUOBJECT_REBOILER_WITH_WATER, 3, "进料点", Feed::Water},
        BrokenRole{"AmmoniaCoolerSecondHeatingInlet", SIMUOBJECT_AMMONIA_COOLER, 2, "加热进料点", Feed::Water},
        BrokenRole{"TankInletAsBottomOutlet", SIMUOBJECT_TANK_VERTICAL, 2, "底部液体出料点", Feed::Water},
        BrokenRole{"MixTankOutletAsSteamInlet", SIMUOBJECT_MIX_TANK, 1, "热蒸汽进料点", Feed::Water},
        BrokenRole{"SeparatorInletAsLiquidOutlet", SIMUOBJECT_SEPARATOR, 3, "液体出料点", Feed::Water},
        BrokenRole{"LLSeparatorInletAsOutlet", SIMUOBJECT_LL_SEPARATOR_TANK, 1, "左出", Feed::Water},
        BrokenRole{"FlashTankOutletAsFeed", SIMUOBJECT_FLASH_TANK, 2, "进料点", Feed::Water},
        BrokenRole{"EvaporatorOutletAsSteamInlet", SIMUOBJECT_EVAPOR_TANK, 2, "加热蒸汽进料点", Feed::Water}),
    [](const ::testing::TestParamInfo<BrokenRole>& info) { return std::string(info.param.name); });

} // namespace

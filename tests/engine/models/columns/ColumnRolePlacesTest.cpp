// The columns whose points are told apart by role names: a feed in no role
// the column knows (a point added on the diagram and not yet named, or one
// an older file names otherwise) is bound to nothing and takes nothing in,
// and the plant's account closes. The washing tower's holdup and the
// extraction column's liquid take what such a feed brings.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/PlantMaterialBalance.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct RoleProbe {
    const char* name;
    SIMUOBJECT_TYPE type;
    bool held; // whether the column takes what a feed in no known role brings
};

void PrintTo(const RoleProbe& probe, std::ostream* out) { *out << probe.name; }

// A feed added to the column on the diagram, in no role, fed water at 1.5
// bar; every outlet of the column to a sink at room pressure.
class ColumnRolePlacesTest : public ColumnPlantTest, public testing::WithParamInterface<RoleProbe> {
protected:
    ColumnRolePlacesTest()
    {
        column = Engine().CreateSimuDeviceByTypeID(GetParam().type);
        Engine().AddSimuDevice(column);
        for (CSimuConnPoint* point : column->GetConnPointList()) {
            if (point->GetStreamDirection() == -1)
                Pipe(point, In(AddSink(101325.0)));
        }
        probe = column->CreateConnPoint();
        probe->SetStreamDirection(1);
        column->DoAfterModifyConnPoint();
        fed = Pipe(Out(AddFeed(1.5e5, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})), probe);
    }

    CSimuConnDevice* column = nullptr;
    CSimuConnPoint* probe = nullptr;
    CSimuStream* fed = nullptr;
};

TEST_P(ColumnRolePlacesTest, AFeedInNoKnownRoleTakesNothingUnlessTheColumnHoldsItAndTheAccountCloses)
{
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    double taken = 0.0;
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        balance.CountStep(1.0);
        taken += fed->MoleFlow();
    }
    if (GetParam().held) {
        EXPECT_GT(taken, 0.0);
    } else {
        EXPECT_EQ(taken, 0.0);
        EXPECT_FALSE(column->hasStorageSpace(probe));
        EXPECT_FALSE(column->hasMaterial(probe));
    }
    EXPECT_LE(balance.WorstRelativeImbalance(), 1e-9) << DescribedAccounts(balance);
}

INSTANTIATE_TEST_SUITE_P(EveryColumnWithRoles, ColumnRolePlacesTest,
                         testing::Values(RoleProbe{"Desorption", SIMUOBJECT_ANALYTICAL_TOWER, false},
                                         RoleProbe{"Flash", SIMUOBJECT_FLASH_TOWER, false},
                                         RoleProbe{"Washing", SIMUOBJECT_WASHING_TOWER, true},
                                         RoleProbe{"Extraction", SIMUOBJECT_EXTRACT_COLUMN_B, true}),
                         [](const testing::TestParamInfo<RoleProbe>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Runs small plants beside a material account and checks that what was fed equals what is held,
 * drawn, converted or dropped. The first test feeds two components through a tank and expects the
 * account to close to rounding. The second puts moles into a device without feeding them and
 * expects the account to show them as missing feed. Both open the account before the first counted
 * step, then count each step after it is taken.
 */
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/vessels/SimuTank.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A device that says it holds moles nothing brought it.
class CConjuredHoldup : public CSimuConnDevice, public CSimuMaterialHoldup {
public:
    CConjuredHoldup(DWORD id, CSimuMaterial* material) : CSimuConnDevice(id), m_material(material) {}
    // Adds to the tally instead of setting it, so that what other holders report of the same
    // material stays in.
    void AddHeldMoles(MaterialSet& tally) override { tally[m_material] += moles; }
    double moles = 0.0;

private:
    CSimuMaterial* m_material;
};

class PlantMaterialBalanceTest : public EquipmentTest {
protected:
    // Steps the plant tick by tick, counting each step.
    void Run(CPlantMaterialBalance& balance, int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            Step();
            // Counted once for each step, straight after it: a step left uncounted would move
            // material the account never hears of.
            balance.CountStep(1.0);
        }
    }
};

// The tank's first step only resets it: what flowed in then is dropped.
// Afterwards what was fed is held or drawn.
TEST_F(PlantMaterialBalanceTest, FedIsHeldDrawnOrDroppedComponentByComponent)
{
    CSimuSource* feed = AddSourceOf(400000.0, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.7},
                                                     {MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}});
    auto* tank = Add<CSimuTank>(SIMUOBJECT_TANK_VERTICAL);
    ThroughValve(Out(feed), tank->GetConnPointByIndex(0), 50.0);
    ThroughValve(tank->GetConnPointByIndex(1), In(AddSink(101325.0)), 30.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    Run(balance, 1);
    for (const CPlantMaterialBalance::Account& account : balance.Accounts()) {
        EXPECT_GT(account.fed, 0.0);
        EXPECT_DOUBLE_EQ(account.dropped, account.fed);
    }
    Run(balance, 200);

    const auto accounts = balance.Accounts();
    // Checked before the loop, which would pass without a single check if the list were empty.
    ASSERT_EQ(accounts.size(), 2u);
    for (const CPlantMaterialBalance::Account& account : accounts) {
        EXPECT_GT(account.drawn, 0.0);
        EXPECT_GT(account.held, 0.0);
        // No reactor stands in this plant, so this is an exact zero and needs no tolerance.
        EXPECT_EQ(account.converted, 0.0);
        EXPECT_NEAR(account.Imbalance(), 0.0, 1e-9 * account.Scale()) << account.material->GetID();
    }
    EXPECT_LT(balance.WorstRelativeImbalance(), 1e-9);
}

TEST_F(PlantMaterialBalanceTest, MaterialThatCameFromNowhereIsTheWholeImbalance)
{
    auto* conjured = new CConjuredHoldup(Engine().GenerateNewObjectID(), Material(kMethanolId));
    Engine().AddSimuDevice(conjured);
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    EXPECT_EQ(balance.WorstRelativeImbalance(), 0.0);
    // Set only after the account was opened on an empty device, so these moles count as having
    // appeared since.
    conjured->moles = 5.0;
    balance.CountStep(1.0);
    const auto accounts = balance.Accounts();
    ASSERT_EQ(accounts.size(), 1u);
    // Nothing was fed and 5 mol are held, so the account is 5 mol short of feed.
    EXPECT_EQ(accounts[0].Imbalance(), -5.0);
    EXPECT_EQ(balance.WorstRelativeImbalance(), 1.0);
}

} // namespace

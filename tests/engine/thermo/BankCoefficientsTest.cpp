#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/EquilPFunctor.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

namespace {

using BankCoefficientsTest = BuiltInBankTest;

EquilPFacs AntoineOf(CSimuMaterial* material)
{
    EquilPFacs held;
    material->GetEquilPFunctor()->GetCoefficients(held);
    return held;
}

TEST_F(BankCoefficientsTest, ALentSetIsInTheBankForTheCalculationAndTheBankGetsBackWhatItHeldJustBefore)
{
    CSimuMaterial* water = Material(WATER);
    const EquilPFacs device{7.0, 1657.0, -46.0, 0.0, 370.0};
    const EquilPFacs editedSince{7.2, 1700.0, -40.0, 0.0, 300.0};
    // The device keys its map by a component of another bank; the ID finds
    // the engine's.
    CSimuMaterial foreignWater(WATER, "水", "", "H2O", 18.0, MaterialFunctors::MakeDefault());
    const EquilPFacSet lent{{&foreignWater, device}};

    // What the dialog remembered as the bank's when it closed...
    const EquilPFacSet remembered = BankEquilPFacOf(lent);
    EXPECT_EQ(remembered.at(&foreignWater), AntoineOf(water));
    // ...the bank editor changed since.
    water->SetEquilPCoefficients(editedSince.A, editedSince.B, editedSince.C, editedSince.Tmin, editedSince.Tmax);
    {
        const CBankCoefficientSwap swap({}, lent);
        EXPECT_EQ(AntoineOf(water), device);
    }
    EXPECT_EQ(AntoineOf(water), editedSince);
}

TEST_F(BankCoefficientsTest, ComponentsTheBankLacksAreSkipped)
{
    CSimuMaterial unknown(404, "?", "", "", 1.0, MaterialFunctors::MakeDefault());
    const ActivitySet activity{{&unknown, Activityies{{2, 0, 0, 0, 0, 0, 0}}}};
    EXPECT_EQ(BankActivityOf(activity).at(&unknown), Activityies{});
    const CBankCoefficientSwap swap(activity, {});
    EXPECT_EQ(Bank()->GetMaterialByID(404), nullptr);
}

} // namespace

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuShiftConverter.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/reactors/ReactorTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr UINT kCarbonDioxideId = 10;
constexpr double kShiftActivationEnergy = 3.0e4;

// Steam and carbon monoxide through a valve into the feed, the product
// through a valve to a sink.
class SimuShiftConverterTest : public EquipmentTest {
protected:
    CSimuShiftConverter* Build()
    {
        auto* converter = Add<CSimuShiftConverter>(SIMUOBJECT_SHIFT_CONVERTER);
        CSimuSource* feed = AddSourceOf(3e5, 250.0,
                                        {{MATERIAL_PHASE_GAS, kWaterId, 0.4},
                                         {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.4},
                                         {MATERIAL_PHASE_GAS, NITROGEN, 0.2}});
        ThroughValve(Out(feed), converter->GetConnPointByIndex(0), 20.0);
        ThroughValve(converter->GetConnPointByIndex(1), In(AddSink(101325.0)), 20.0);
        return converter;
    }
    // The water-gas shift with its kinetics and heat.
    CSimuReaction Shift() const
    {
        CSimuReaction reaction(*Engine().GetEquationBank()->GetReactionByID(5)); // H2O + CO --> H2 + CO2
        reaction.SetForwardKinetics(kShiftActivationEnergy, 5.0e4);
        reaction.SetReactionHeat(4.1e4);
        return reaction;
    }
    static MaterialSet HeldNow(CSimuShiftConverter& converter)
    {
        return Held(*converter.GetPhaseComposition(MATERIAL_PHASE_GAS), converter.GetState().gasMoles);
    }
    // Ticks with the ports' gas flows entered in the ledger; answers the
    // extent of the first reaction over them.
    double Run(CSimuShiftConverter& converter, ComponentLedger& ledger, int ticks)
    {
        double extent = 0.0;
        for (int tick = 0; tick < ticks; ++tick) {
            // The product line carries what the holdup held when the tick
            // began.
            const MaterialSet drawn = *converter.GetPhaseComposition(MATERIAL_PHASE_GAS);
            Step(1);
            for (int port : {0, 1}) {
                CSimuStream& stream = *converter.GetConnPointByIndex(port)->GetLinkStream();
                ComponentLedger::Add(port == 0 ? ledger.fed : ledger.drawn,
                                     port == 0 ? *stream.GetPhaseComposition(MATERIAL_PHASE_GAS) : drawn,
                                     stream.MoleFlow() * stream.GetPhaseFraction(MATERIAL_PHASE_GAS));
            }
            if (converter.GetReactionCount() > 0)
                extent += converter.GetReactionList()[0]->GetRate();
        }
        return extent;
    }
};

} // namespace

TEST_F(SimuShiftConverterTest, WithoutReactionsEveryComponentBalances)
{
    CSimuShiftConverter* converter = Build();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    ASSERT_TRUE(converter->GetState().started);
    const MaterialSet atStart = HeldNow(*converter);
    ComponentLedger ledger;
    Run(*converter, ledger, 500);
    ASSERT_GT(ledger.drawn.at(Material(CARBON_MONOXIDE)), 0.0);
    ExpectImbalances(ledger.Imbalance(atStart, HeldNow(*converter)), {}, 0.0, ledger.fed.at(Material(kWaterId)));
    EXPECT_GT(converter->GetState().temperature, 100.0);
    ExpectFiniteProperties(*converter);
}

TEST_F(SimuShiftConverterTest, TheShiftMovesEachComponentByItsCoefficientTimesTheExtent)
{
    CSimuShiftConverter* converter = Build();
    converter->AddReaction(Shift());
    converter->RebuildSpeciesMap();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    const MaterialSet atStart = HeldNow(*converter);
    ComponentLedger ledger;
    const double extent = Run(*converter, ledger, 500);
    ASSERT_GT(extent, 0.0);
    ExpectImbalances(ledger.Imbalance(atStart, HeldNow(*converter)),
                     {{Material(kWaterId), -1.0}, {Material(CARBON_MONOXIDE), -1.0}, {Material(HYDROGEN), 1.0},
                      {Material(kCarbonDioxideId), 1.0}},
                     extent, ledger.fed.at(Material(kWaterId)));
}

// "R2001" rates at 400 C and "R2002" at 300 C whatever their temperature;
// any other caption, "r2001" too, at its own.
TEST_F(SimuShiftConverterTest, TheTwoNamedConvertersRateAtTheirFixedTemperatures)
{
    struct Case {
        const char* caption;
        double rateTemperature;
    };
    const Case cases[] = {{"R2001", 400.0}, {"R2002", 300.0}, {"r2001", 20.0}, {"变换炉", 20.0}};
    std::vector<CSimuShiftConverter*> converters;
    for (const Case& c : cases) {
        converters.push_back(Build());
        converters.back()->SetCaption(c.caption);
        converters.back()->AddReaction(Shift());
        converters.back()->RebuildSpeciesMap();
    }
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    const double reference = converters.back()->GetReactionList()[0]->GetRate();
    ASSERT_GT(reference, 0.0);
    for (std::size_t n = 0; n < converters.size(); ++n) {
        SCOPED_TRACE(cases[n].caption);
        const double arrhenius
            = std::exp(kShiftActivationEnergy / 8.314 * (1.0 / 293.15 - 1.0 / (cases[n].rateTemperature + 273.15)));
        EXPECT_NEAR(converters[n]->GetReactionList()[0]->GetRate() / reference, arrhenius, 1e-9 * arrhenius);
    }
}

TEST_F(SimuShiftConverterTest, TheProductPortHasMaterialOnlyWithGasUnderPressure)
{
    CSimuShiftConverter* converter = Build();
    CSimuConnPoint* product = converter->GetConnPointByIndex(1);
    EXPECT_FALSE(converter->hasMaterial(product));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2);
    EXPECT_TRUE(converter->hasMaterial(product));
    EXPECT_FALSE(converter->hasMaterial(converter->GetConnPointByIndex(0)));
    EXPECT_EQ(converter->PhaseState(product), MATERIAL_PHASE_GAS);
    converter->ResetSystemCoolCondition();
    EXPECT_FALSE(converter->hasMaterial(product));
    EXPECT_TRUE(converter->GetCatalystMaterialSet().empty());
    Step(1);
    EXPECT_TRUE(converter->GetState().started);
    EXPECT_EQ(converter->GetCatalystMaterialSet().size(), 2u);
}

// From a cold start, reacting while the product valve is worked hard: the
// gas of the start, which takes the composition of the first feed, is
// counted as brought by the start, so the plant's account closes every
// tick.
TEST_F(SimuShiftConverterTest, FromAColdStartThePlantsAccountClosesEveryTick)
{
    CSimuShiftConverter* converter = Build();
    converter->AddReaction(Shift());
    converter->RebuildSpeciesMap();
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    auto* productValve = static_cast<CSimuValve*>(converter->GetConnPointByIndex(1)->GetLinkStream()->GetToDevice());
    for (int tick = 0; tick < 300; ++tick) {
        productValve->SetOpening(tick % 30 < 15 ? 100.0 : 5.0);
        Step(1);
        balance.CountStep(1.0);
        for (const CPlantMaterialBalance::Account& account : balance.Accounts())
            ASSERT_LE(std::abs(account.Imbalance()), 1e-6 * account.Scale())
                << "tick " << tick << ", material " << account.material->GetID();
    }
    ASSERT_GT(converter->GetReactionList()[0]->GetRate(), 0.0);
}

// The outlet-pressure solve and the step leave the product line with the
// gas the converter held when the tick began, which is what the holdup gave
// out; the line takes the reacted gas at the next tick.
TEST_F(SimuShiftConverterTest, TheProductLineCarriesWhatTheConverterHeldWhenTheTickBegan)
{
    CSimuShiftConverter* converter = Build();
    converter->AddReaction(Shift());
    converter->RebuildSpeciesMap();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    CSimuStream& product = *converter->GetConnPointByIndex(1)->GetLinkStream();
    for (int tick = 0; tick < 3; ++tick) {
        const MaterialSet heldWhenTheTickBegan = *converter->GetPhaseComposition(MATERIAL_PHASE_GAS);
        Step(1);
        ASSERT_NE(*converter->GetPhaseComposition(MATERIAL_PHASE_GAS), heldWhenTheTickBegan) << "tick " << tick;
        const MaterialSet& carried = *product.GetPhaseComposition(MATERIAL_PHASE_GAS);
        for (const auto& [material, fraction] : heldWhenTheTickBegan) {
            const auto found = carried.find(material);
            EXPECT_NEAR(found == carried.end() ? 0.0 : found->second, fraction, 1e-12)
                << "tick " << tick << ", material " << material->GetID();
        }
    }
}

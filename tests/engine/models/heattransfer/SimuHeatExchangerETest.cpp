/*
 * Tests a condenser model with vapour in the shell and coolant in the tube, checking how much
 * condenses, what the phases then contain and how much heat the coolant takes. Build runs the
 * plant until both streams flow and keeps pointers to the two inlet streams. The tests then mostly
 * change the design or a stream and step the exchanger alone, so the inlet conditions stay as set.
 * RateAt chooses an area for a wanted duty, and StepAndDuty recovers the duty from the lagged
 * coolant outlet. Expected values come from the same enthalpy functions applied to the pure
 * components.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuHeatExchangerE.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>
#include <initializer_list>

namespace {

// Vapour from a source through the shell, cooling water through the tube.
class SimuHeatExchangerETest : public EquipmentTest {
protected:
    void Build(std::initializer_list<SourceEntry> vapour, double vapourTemperature = 90.0)
    {
        exchanger = Add<CSimuHeatExchangerE>(SIMUOBJECT_HEAT_EXCHANGER_E);
        ThroughValve(Out(AddSourceOf(2e5, vapourTemperature, vapour)), exchanger->GetConnPointByIndex(2), 50.0);
        ThroughValve(Out(AddSource(2e5, 20.0)), exchanger->GetConnPointByIndex(0), 10.0);
        Pipe(exchanger->GetConnPointByIndex(1), In(AddSink(101325.0)));
        Pipe(exchanger->GetConnPointByIndex(3), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
        // The streams need time to start flowing; the helpers divide by quantities that are zero
        // without coolant flow, hence the two flow assertions below.
        Step(60);
        shell = exchanger->GetConnPointByIndex(2)->GetLinkStream();
        tube = exchanger->GetConnPointByIndex(0)->GetLinkStream();
        ASSERT_GT(shell->MoleFlow(), 0.0);
        ASSERT_GT(tube->MoleFlow(), 0.0);
    }
    // The coolant's capacity rate over the span up to the vapour's
    // temperature.
    double CoolantRate() const
    {
        // A mean over the whole span rather than the heat capacity at one temperature: from 20 to
        // 90 degrees it is the flow times the enthalpy rise, divided by 70.
        return tube->MoleFlow() * (CoolantEnthalpy(shell->Temperature()) - CoolantEnthalpy(tube->Temperature())) /
               (shell->Temperature() - tube->Temperature());
    }
    double CoolantEnthalpy(double t) const { return GetMixPMaterialSetEnthalpy(t, tube->GetPhaseList()); }
    // An area that makes the rated duty exactly that.
    void RateAt(double duty)
    {
        const double largest = (shell->Temperature() - tube->Temperature()) * CoolantRate();
        // Inverts duty = largest * (1 - exp(-ntu)), the rating for a condensing side whose
        // temperature does not change. Half of the largest duty gives ntu = ln 2, about 0.693. The
        // duty must stay below the largest, or the logarithm has no finite value; the limit of 5
        // on ntu keeps it under about 99.3 % of it.
        const double ntu = -std::log(1.0 - duty / largest);
        ASSERT_LT(ntu, 5.0);
        exchanger->GetDesign().area = ntu * CoolantRate() / exchanger->GetDesign().u;
    }
    // One step on the streams as they stand; the duty the coolant received.
    double StepAndDuty()
    {
        const double before = exchanger->CoolantOutletTemperature();
        exchanger->DoSimulationOnce(1.0);
        const double after = exchanger->CoolantOutletTemperature();
        // The outlet moves a third of the way to its target in each step, so three times the move
        // recovers the target: going from 26 to 28 means a target of 32. The duty is based on that
        // target, not on the lagged value.
        const double target = 3.0 * (after - before) + before;
        return (CoolantEnthalpy(target) - CoolantEnthalpy(tube->Temperature())) * tube->MoleFlow();
    }
    double Latent(const MaterialSet& set, double T) const
    {
        // Molar enthalpy of the set as gas less that as liquid at the same temperature. It turns
        // negative if the gas enthalpy is lowered enough, which one test uses.
        return GetMaterialSetGasEnthalpy(&set, T) - GetMaterialSetLiquidEnthalpy(&set, T);
    }
    double LiquidShare() const { return exchanger->GetPhaseFraction(MATERIAL_PHASE_LIQUID); }

    CSimuHeatExchangerE* exchanger = nullptr;
    CSimuStream* shell = nullptr;
    CSimuStream* tube = nullptr;
};

TEST_F(SimuHeatExchangerETest, ALargeDutyCondensesEveryCondensableDownToTheCoolantsTemperature)
{
    Build({{MATERIAL_PHASE_GAS, kMethanolId, 0.6}, {MATERIAL_PHASE_GAS, NITROGEN, 0.4}});
    exchanger->GetDesign().condensedTemperature = 10.0; // below the coolant: 20 degrees C counts
    // So large that the area no longer limits the duty; what the vapour can give up does.
    exchanger->GetDesign().area = 1e6;
    const double duty = StepAndDuty();

    const MaterialSet methanol{{Material(kMethanolId), 1.0}};
    const MaterialSet nitrogen{{Material(NITROGEN), 1.0}};
    const double n = shell->MoleFlow();
    const double T = shell->Temperature();
    // Methanol goes from gas at the inlet temperature to liquid at 20 degrees, so its term holds
    // both sensible and latent heat, while nitrogen stays gas and gives up sensible heat only.
    const double capacity = 0.6 * n * (GetMaterialSetGasEnthalpy(&methanol, T) - GetMaterialSetLiquidEnthalpy(&methanol, 20.0)) +
                            0.4 * n * (GetMaterialSetGasEnthalpy(&nitrogen, T) - GetMaterialSetGasEnthalpy(&nitrogen, 20.0));
    EXPECT_NEAR(duty, capacity, 1e-6 * capacity);
    EXPECT_NEAR(LiquidShare(), 0.6, 1e-12);
    EXPECT_EQ(*exchanger->GetPhaseComposition(MATERIAL_PHASE_LIQUID), methanol);
    EXPECT_NEAR(exchanger->GetPhaseComposition(MATERIAL_PHASE_GAS)->at(Material(NITROGEN)), 1.0, 1e-12);
    // The outlet stream takes the two phases, cooled by the duty.
    CSimuStream* outlet = exchanger->GetConnPointByIndex(3)->GetLinkStream();
    EXPECT_EQ(outlet->PhaseState(), MATERIAL_PHASE_LIQUID_GAS);
    // Energy balance per mole: the outlet's enthalpy is the inlet's less the duty shared over the
    // flow, evaluated on the phases the exchanger made.
    EXPECT_NEAR(GetMixPMaterialSetEnthalpy(outlet->Temperature(), exchanger->GetPhaseList()),
                GetMixPMaterialSetEnthalpy(T, shell->GetPhaseList()) - duty / n, 1e-2);
}

TEST_F(SimuHeatExchangerETest, WhatTheDutyAllowsCondensesAtTheLatentHeatOfTheCondensables)
{
    Build({{MATERIAL_PHASE_GAS, kMethanolId, 0.6}, {MATERIAL_PHASE_GAS, NITROGEN, 0.4}});
    const MaterialSet methanol{{Material(kMethanolId), 1.0}};
    const double condensable = 0.6 * shell->MoleFlow();
    // Half the latent heat of the methanol condenses half of its 0.6 share, so 0.3 of the total
    // turns liquid. The gas left is 0.7 of the total, of which 0.3 is methanol, a fraction of
    // about 0.429.
    RateAt(0.5 * condensable * Latent(methanol, shell->Temperature()));
    StepAndDuty();
    EXPECT_NEAR(LiquidShare(), 0.3, 1e-9);
    EXPECT_NEAR(exchanger->GetPhaseComposition(MATERIAL_PHASE_GAS)->at(Material(kMethanolId)), 0.3 / 0.7, 1e-9);

    // Without latent heat nothing condenses.
    auto* enthalpy = dynamic_cast<CEnthalpyRegressionFunctor*>(Material(kMethanolId)->GetEnthalpyFunctor());
    ASSERT_NE(enthalpy, nullptr);
    // Taking off the latent heat and 1 more puts the gas enthalpy below the liquid's, which the
    // next assertion confirms. The duty asked for afterwards is still positive, so a zero liquid
    // share comes from the latent heat and not from a missing duty.
    enthalpy->m_gasC -= Latent(methanol, shell->Temperature()) + 1.0;
    ASSERT_LT(Latent(methanol, shell->Temperature()), 0.0);
    RateAt(1.0);
    StepAndDuty();
    EXPECT_EQ(LiquidShare(), 0.0);
}

TEST_F(SimuHeatExchangerETest, VapourWithoutCondensablesOnlyCools)
{
    Build({{MATERIAL_PHASE_GAS, NITROGEN, 1.0}});
    exchanger->GetDesign().area = 1e6;
    const double duty = StepAndDuty();
    const MaterialSet nitrogen{{Material(NITROGEN), 1.0}};
    const double n = shell->MoleFlow();
    EXPECT_NEAR(duty, n * (GetMaterialSetGasEnthalpy(&nitrogen, 90.0) - GetMaterialSetGasEnthalpy(&nitrogen, 20.0)),
                1e-6 * duty);
    // A single entry means that no empty liquid phase is listed beside the gas.
    ASSERT_EQ(exchanger->GetPhaseList()->size(), 1u);
    EXPECT_EQ(exchanger->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0);
}

TEST_F(SimuHeatExchangerETest, LiquidTheVapourBringsPassesThrough)
{
    Build({{MATERIAL_PHASE_LIQUID, kWaterId, 0.5}, {MATERIAL_PHASE_GAS, kMethanolId, 0.5}});
    exchanger->GetDesign().area = 1e6;
    StepAndDuty();
    // The incoming water is already liquid and the methanol condenses fully, so both end up in one
    // liquid phase, half each.
    EXPECT_NEAR(LiquidShare(), 1.0, 1e-12);
    EXPECT_NEAR(exchanger->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(Material(kWaterId)), 0.5, 1e-12);
    EXPECT_NEAR(exchanger->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(Material(kMethanolId)), 0.5, 1e-12);
}

TEST_F(SimuHeatExchangerETest, WithoutVapourBothSidesPassAndTheCoolantRelaxesTowardsItsInlet)
{
    Build({{MATERIAL_PHASE_GAS, kMethanolId, 1.0}});
    const double before = exchanger->CoolantOutletTemperature();
    // Leaves a clear distance to the 20 degree inlet, so that the relaxation can be seen.
    ASSERT_GT(before, 20.5);
    shell->SetMoleFlow(0.0);
    // Steps the exchanger directly, so that it sees the zero flow just set on the shell stream.
    exchanger->DoSimulationOnce(1.0);
    // The same lag of a third, now with the inlet as target: from 32 it would go to 28. The outlet
    // stream itself does not lag here and carries the inlet's 20 degrees at once, as the next
    // check shows.
    EXPECT_DOUBLE_EQ(exchanger->CoolantOutletTemperature(), before + (20.0 - before) / 3.0);
    EXPECT_EQ(exchanger->GetConnPointByIndex(1)->GetLinkStream()->Temperature(), 20.0);
    EXPECT_EQ(exchanger->GetConnPointByIndex(3)->GetLinkStream()->Temperature(), 90.0);
}

} // namespace

/*
 * Drives a CSimuMediaAgent through filling, time steps, pressure and level calculation, reset,
 * assignment and archiving, and compares the outcome with balances worked out by hand. Contents
 * come either from Fill or from a feed stream; DoSimulationOnce then applies the attached streams
 * over the given number of seconds. What the agent held has to be read before the step, because
 * expectations are built as held plus inflow minus outflow per component. The vessel shares state
 * with the agent: CalDevicePressure uses its gas volume and outflow and leaves the result in its
 * pressure.
 */
#include "engine/thermo/SimuMediaAgent.h"

#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/thermo/MediaAgentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Attaches the agent to the vessel of the base fixture, so a test sets the vessel's fields and
// reads the calculated pressure back from them.
class SimuMediaAgentTest : public MediaAgentTest {
protected:
    SimuMediaAgentTest()
    {
        m_agent.SetOwnerConnDevice(&m_vessel);
        // With the lag on, a step moves the temperature only part of the way, for example to 26
        // instead of 50. Off, the temperature after a step is that of the heat balance itself.
        m_agent.SetDynamicCompensate_OnOff(false);
    }

    // 10 mol of water/methanol liquid and 2 mol of nitrogen/water gas at 40.
    void FillTwoPhase()
    {
        // Water sits in both phases, 6 mol in the liquid and 0.2 in the gas, so a balance per
        // component has to add up the phases: 6.2 mol of water, 4 of methanol and 1.8 of nitrogen.
        Fill(m_agent, Set({{WATER, 0.6}, {METHANOL, 0.4}}), 10, Set({{NITROGEN, 0.9}, {WATER, 0.1}}),
             2, 40);
    }

    CSimuMediaAgent m_agent;
};

TEST_F(SimuMediaAgentTest, LiquidIntoAnEmptyAgentTakesTheStreamsTemperature)
{
    // 2 mol/s over 1 s gives 2 mol, which is 0.036 kg at 18 g/mol. No earlier contents dilute the
    // heat, so the stream's 50 is the result.
    m_agent.AddInStream(Stream(2, 50, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{WATER, 1.0}})}}));
    m_agent.DoSimulationOnce(1.0);

    EXPECT_DOUBLE_EQ(m_agent.GetTotalMole(), 2.0);
    EXPECT_DOUBLE_EQ(m_agent.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
    EXPECT_DOUBLE_EQ(m_agent.Mass(), 2 * 18.0 / 1000);
    EXPECT_NEAR(m_agent.Temperature(), 50.0, 0.01);
}

TEST_F(SimuMediaAgentTest, AStepWithoutStreamsKeepsTheContents)
{
    FillTwoPhase();
    const ComponentMoles before = Held(m_agent);
    const double T = m_agent.Temperature();

    m_agent.DoSimulationOnce(1.0);

    ExpectSameMoles(before, Held(m_agent));
    EXPECT_NEAR(m_agent.Temperature(), T, 0.01);
}

TEST_F(SimuMediaAgentTest, EveryComponentBalancesAcrossAStep)
{
    FillTwoPhase();
    CSimuStream* feed = Stream(3, 60,
                               {{MATERIAL_PHASE_LIQUID, 0.7, Set({{WATER, 0.2}, {METHANOL, 0.8}})},
                                {MATERIAL_PHASE_GAS, 0.3, Set({{NITROGEN, 0.5}, {CARBON_DIOXIDE, 0.5}})}});
    CSimuStream* drain = Stream(1.5, 40, {{MATERIAL_PHASE_LIQUID, 1.0, *m_agent.GetPhaseComposition(0)}});
    CSimuStream* vent = Stream(0.5, 40, {{MATERIAL_PHASE_GAS, 1.0, *m_agent.GetPhaseComposition(1)}});
    // Taken before the step, since Held reads the live contents. For methanol the sum is 4 held +
    // 3 x 0.7 x 0.8 x 2 fed - 1.5 x 0.4 x 2 drained = 6.16 mol.
    ComponentMoles expected = Held(m_agent);
    Accumulate(expected, Carried(*feed, 2.0), 1);
    Accumulate(expected, Carried(*drain, 2.0), -1);
    Accumulate(expected, Carried(*vent, 2.0), -1);
    m_agent.AddInStream(feed);
    // A null stream must be accepted and add nothing; the total of 14 mol below leaves no room for
    // a further inflow.
    m_agent.AddInStream(nullptr);
    m_agent.AddOutStream(drain);
    m_agent.AddOutStream(vent);

    m_agent.DoSimulationOnce(2.0);

    ExpectSameMoles(expected, Held(m_agent));
    EXPECT_NEAR(m_agent.GetTotalMole(), 12 + 6 - 3 - 1, 1e-9);
}

TEST_F(SimuMediaAgentTest, AnOutflowBeyondTheContentsEmptiesWithoutChangingTheTemperature)
{
    FillTwoPhase();
    const double T = m_agent.Temperature();
    // 25 mol of each phase is asked for, against 10 of liquid and 2 of gas, so both run out. The
    // stream's 90 must not reach the agent, and with no contents left to give a temperature the
    // former one stays, exactly.
    m_agent.AddOutStream(Stream(50, 90, {{MATERIAL_PHASE_LIQUID, 0.5, *m_agent.GetPhaseComposition(0)},
                                         {MATERIAL_PHASE_GAS, 0.5, *m_agent.GetPhaseComposition(1)}}));
    m_agent.DoSimulationOnce(1.0);

    EXPECT_EQ(m_agent.GetTotalMole(), 0.0);
    EXPECT_EQ(m_agent.Temperature(), T);
}

TEST_F(SimuMediaAgentTest, APhaseThatRunsDryTakesNothingFromTheOthers)
{
    FillTwoPhase();
    const double gas = m_agent.GetGasMole();
    // A copy, not the pointer: the agent owns the composition behind it and the step works on it,
    // while the expectation needs the gas as it was.
    const MaterialSet gasComposition = *m_agent.GetPhaseComposition(1);
    // Twice the liquid leaves while the gas stays put.
    m_agent.AddOutStream(Stream(20, 40, {{MATERIAL_PHASE_LIQUID, 1.0, *m_agent.GetPhaseComposition(0)}}));
    m_agent.DoSimulationOnce(1.0);

    // 20 mol are drawn from 10 of liquid. The missing 10 must not be taken from the gas, which
    // keeps its 1.8 mol of nitrogen and 0.2 of water.
    EXPECT_NEAR(m_agent.GetLiqMole(), 0.0, 1e-12);
    EXPECT_NEAR(m_agent.GetGasMole(), gas, 1e-9);
    ComponentMoles expected;
    for (const auto& [material, fraction] : gasComposition)
        expected[material->GetID()] = fraction * gas;
    ExpectSameMoles(expected, Held(m_agent));
}

TEST_F(SimuMediaAgentTest, PhasesLeftOutOfTheBalanceKeepTheirMoles)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 4, Set({{NITROGEN, 1.0}}), 1, 30);
    // Limits the balance to the liquid, which goes from 4 to 6 mol with the feed. The gas is
    // outside the balance but must survive the step with its 1 mol instead of being dropped.
    m_agent.SetMaterialPhaseState(MATERIAL_PHASE_LIQUID);
    m_agent.AddInStream(Stream(2, 30, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{WATER, 1.0}})}}));
    m_agent.DoSimulationOnce(1.0);

    EXPECT_NEAR(m_agent.GetLiqMole(), 6.0, 1e-9);
    EXPECT_NEAR(m_agent.GetGasMole(), 1.0, 1e-9);
}

TEST_F(SimuMediaAgentTest, GasPressureFollowsTheIdealGasLaw)
{
    FillTwoPhase();
    m_vessel.noGasPressure = 5000;
    m_vessel.gasVolume = 0.05;
    const double gas = m_agent.GetGasMole();
    const double T = m_agent.Temperature();

    m_agent.CalDevicePressure(100, 1.0);
    EXPECT_NEAR(m_vessel.pressure, 5000 + gas * R * (T + 273.15) / 0.05, 1e-6);

    // With gas leaving in proportion to the pressure, the pressure is that of
    // the gas that remains: P = no-gas + (n + out(P0) - out(P)) R T / V.
    m_vessel.outflowPerPa = 1e-5;
    m_vessel.downstreamPressure = 101325;
    // Has to be read before the next call, which overwrites the vessel pressure this outflow
    // belongs to.
    const double leftAtPresent = m_vessel.GetGasOutFlowByP(m_vessel.pressure, 1.0);
    m_agent.CalDevicePressure(100, 1.0);
    const double P = m_vessel.pressure;
    // The pressure stands on both sides of this equation, so the test puts the agent's result back
    // into it instead of solving it a second time; the 0.1 Pa allows for an iterative result.
    const double law =
        5000 + (gas + leftAtPresent - m_vessel.GetGasOutFlowByP(P, 1.0)) * R * (T + 273.15) / 0.05;
    EXPECT_NEAR(P, law, 0.1);
    EXPECT_GT(P, 101325);
}

// A gas space of a litre, whose line drew 5 mol at the present pressure: as
// much as boiled off and passed through within the step. Counted back in
// full, it would set a pressure at which the line draws more than the agent
// holds, and the next tick's outflow limit would cut the line and empty the
// space; counted only as far as the space holds it, the pressure is where
// the line draws just the gas held.
TEST_F(SimuMediaAgentTest, GasThatLeftBeyondWhatTheSpaceHoldsLeavesTheLineNoMoreThanIsHeld)
{
    FillTwoPhase();
    m_vessel.noGasPressure = 101325;
    m_vessel.gasVolume = 0.001;
    m_vessel.outflowPerPa = 1e-5;
    m_vessel.pressure = 6e5;
    const double gas = m_agent.GetGasMole();

    m_agent.CalDevicePressure(100, 1.0);
    const double P = m_vessel.pressure;
    // The draw has to fall from about 5 mol to the 2 held. At 1e-5 mol per Pa that is 3e5 Pa less,
    // so the pressure ends near 3e5 instead of 6e5. The tolerance of 1e-5 mol corresponds to 1 Pa.
    EXPECT_NEAR(m_vessel.GetGasOutFlowByP(P, 1.0), gas, 1e-5);
    EXPECT_GT(P, 101325);
}

TEST_F(SimuMediaAgentTest, WithoutGasOrWithDissolvedGasThePressureIsTheNoGasPressure)
{
    m_vessel.noGasPressure = 2e5;
    Fill(m_agent, Set({{WATER, 1.0}}), 5, {}, 0, 20);
    m_agent.CalDevicePressure(100, 1.0);
    EXPECT_EQ(m_vessel.pressure, 2e5);

    // Moves the pressure away from the expected value, so the second check cannot pass on what the
    // first calculation left behind. This time gas is held, and only the dissolve state keeps it
    // out of the pressure.
    m_vessel.pressure = 1e5;
    FillTwoPhase();
    m_agent.SetDissolveState(1);
    m_agent.CalDevicePressure(100, 1.0);
    EXPECT_EQ(m_vessel.pressure, 2e5);
}

TEST_F(SimuMediaAgentTest, LevelFollowsTheVesselGeometry)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 1000, {}, 0, 20);
    const double density = GetMaterialSetDensity(m_agent.GetPhaseComposition(0), MATERIAL_PHASE_LIQUID, 20, 101325);
    // 1000 mol of water at 18 g/mol weigh 18 kg, hence volume = 18 / density.
    const double volume = 18.0 / density;

    EXPECT_NEAR(m_agent.GetLevel(0.5, 3, DEVICEFORM_VERTICAL), volume / (std::numbers::pi * 0.25), 1e-9);
    const double r = 0.4;
    // The length is chosen so that the liquid fills half the cylinder: volume = pi r^2 L / 2. By
    // symmetry the level of a half-full horizontal cylinder is its radius, which gives a known
    // answer without inverting the segment formula.
    const double halfFullLength = 2 * volume / (std::numbers::pi * r * r);
    EXPECT_NEAR(m_agent.GetLevel(r, halfFullLength, DEVICEFORM_HORIZONTAL), r, 1e-3 * r);
    // A radius of zero would divide by a zero cross-section, and form 2 matches neither geometry;
    // both must give level 0.
    EXPECT_EQ(m_agent.GetLevel(0, 3, DEVICEFORM_VERTICAL), 0.0);
    EXPECT_EQ(m_agent.GetLevel(0.5, 3, DEVICEFORM(2)), 0.0);
}

TEST_F(SimuMediaAgentTest, PhaseSelectionsAndConversionsGiveZeroRatherThanDivide)
{
    Fill(m_agent, Set({{WATER, 1.0}}), 3, Set({{NITROGEN, 1.0}}), 1, 20);
    EXPECT_NEAR(m_agent.GetMolecularWeightByPhase(MATERIAL_PHASE_LIQUID), 18.0, 1e-12);
    // 3 mol of liquid and 1 of gas weigh in at 0.75 and 0.25, so the mean is 20.5. A phase that is
    // absent and a state outside the known values both give 0.
    EXPECT_NEAR(m_agent.GetMolecularWeightByPhase(MATERIAL_PHASE_LIQUID_GAS), 0.75 * 18 + 0.25 * 28, 1e-12);
    EXPECT_EQ(m_agent.GetMolecularWeightByPhase(MATERIAL_PHASE_SOLID), 0.0);
    EXPECT_EQ(m_agent.GetMolecularWeightByPhase(MaterialPhaseState(7)), 0.0);
    EXPECT_GT(m_agent.GetDensityByPhase(MATERIAL_PHASE_LIQUID, 101325), 900.0);
    EXPECT_EQ(m_agent.GetDensityByPhase(MaterialPhaseState(7), 101325), 0.0);

    MaterialSet water = Set({{WATER, 1.0}});
    const double density = GetMaterialSetDensity(&water, MATERIAL_PHASE_LIQUID, 20, 101325);
    const double volume = CSimuMediaAgent::Mole2Volume(1000, &water, MATERIAL_PHASE_LIQUID, 20, 101325);
    EXPECT_NEAR(volume, 18 / density, 1e-12);
    EXPECT_NEAR(CSimuMediaAgent::Volume2Mass(volume, &water, MATERIAL_PHASE_LIQUID, 20, 101325), 18, 1e-9);
    EXPECT_NEAR(CSimuMediaAgent::Mass2Mole(18, &water), 1000, 1e-9);
    // The overloads for a list of phases must agree with those for a single composition when one
    // phase has the whole share. The list holds a pointer to water, which has to outlive it.
    MixPMaterialSet liquid{{MATERIAL_PHASE_LIQUID, &water, 1.0}};
    EXPECT_NEAR(CSimuMediaAgent::Mole2Volume(1000, &liquid, 20, 101325, 0), volume, 1e-12);
    EXPECT_NEAR(CSimuMediaAgent::Mass2Mole(18, &liquid), 1000, 1e-9);

    // Without components there is no molecular weight or density to divide by, and the conversions
    // must return 0 instead of infinity or NaN.
    MaterialSet empty;
    MixPMaterialSet none;
    EXPECT_EQ(CSimuMediaAgent::Mole2Volume(5, &empty, MATERIAL_PHASE_LIQUID, 20, 101325), 0.0);
    EXPECT_EQ(CSimuMediaAgent::Mass2Mole(5, &empty), 0.0);
    EXPECT_EQ(CSimuMediaAgent::Mole2Volume(5, &none, 20, 101325, 0), 0.0);
    EXPECT_EQ(CSimuMediaAgent::Mass2Mole(5, &none), 0.0);
}

TEST_F(SimuMediaAgentTest, TheTemperatureLagFollowsItsHistory)
{
    // Order and step count are not set here, so the agent's own defaults are under test too: 20 +
    // (50 - 20) / 5 = 26.
    m_agent.SetDynamicCompensate_OnOff(true);
    m_agent.AddInStream(Stream(2, 50, {{MATERIAL_PHASE_LIQUID, 1.0, Set({{WATER, 1.0}})}}));
    m_agent.DoSimulationOnce(1.0);

    // Order 1, 5 steps, history at 20: one fifth of the way to 50.
    EXPECT_NEAR(m_agent.Temperature(), 26.0, 0.01);
}

TEST_F(SimuMediaAgentTest, ColdResetEmptiesTheContentsAndRestartsTheLag)
{
    FillTwoPhase();
    m_agent.SetInitialT(35);
    m_agent.ResetSystemCoolCondition();

    EXPECT_EQ(m_agent.GetTotalMole(), 0.0);
    EXPECT_EQ(m_agent.Mass(), 0.0);
    EXPECT_EQ(m_agent.Temperature(), 35.0);
    EXPECT_TRUE(m_agent.GetPhaseList()->empty());
    EXPECT_TRUE(m_agent.GetPhaseComposition(0)->empty());
    // The reset must also refill the lag's history with 35. Any older temperature left in it would
    // pull the result away from 35 as soon as the lag runs.
    m_agent.SetDynamicCompensate_OnOff(true);
    m_agent.DoDynamicCompensateTemperature();
    EXPECT_EQ(m_agent.Temperature(), 35.0);
}

TEST_F(SimuMediaAgentTest, VesselCoefficientsGoIntoTheBankComponents)
{
    CSimuMaterial* water = Material(WATER);
    Activityies activity;
    // With only the first coefficient set, the activity is 2 at any temperature, so the 60 asked
    // for below does not matter.
    activity.a = {2, 0, 0, 0, 0, 0, 0};
    EquilPFacs vapourPressure{8.0, 1657.459, -46.13, 0, 370};
    m_agent.SetOrRecoverActivityAndEquiPFac({{water, activity}}, {{water, vapourPressure}});

    EXPECT_DOUBLE_EQ(water->GetActivity(60), 2.0);
    // At 100 the exponent is 8 - 1657.459 / 327.02 = 2.932, which gives about 854 x 1000. The
    // pointer was fetched before the call, so this also shows that the bank's own component was
    // changed, not a copy.
    EXPECT_NEAR(water->GetEquilP(100), std::pow(10, 8.0 - 1657.459 / (373.15 - 46.13)) * 1000, 1e-6);
}

TEST_F(SimuMediaAgentTest, AssignmentCopiesContentsAndSettings)
{
    FillTwoPhase();
    m_agent.SetHDynaCompsate_Order(3);
    m_agent.SetEquilPFac({{Material(WATER), EquilPFacs{1, 2, 3, 4, 5}}});
    CSimuMediaAgent copy(7);
    copy = m_agent;

    ExpectSameMoles(Held(m_agent), Held(copy));
    EXPECT_EQ(copy.Temperature(), m_agent.Temperature());
    EXPECT_EQ(copy.GetEquilPFac(), m_agent.GetEquilPFac());
    // The copy's phases point at its own compositions.
    EXPECT_EQ(copy.GetPhaseList()->front().composition, copy.GetPhaseComposition(0));
}

TEST_F(SimuMediaAgentTest, TheLagOrderStaysWithinTheHistory)
{
    // Two steps per stage from a history at 20: order n ends at 20 + 60 / 2^n.
    for (const auto& [order, stages] : std::vector<std::pair<int, int>>{{0, 1}, {4, 4}, {9, 9}, {50, 9}}) {
        CSimuMediaAgent agent;
        agent.SetHDynaCompsate_Order(order);
        agent.SetHDynaCompsate_Steps(2.0);
        agent.SetTemperature(80);
        agent.DoDynamicCompensateTemperature();
        EXPECT_DOUBLE_EQ(agent.Temperature(), 20 + 60 / std::pow(2.0, stages)) << order;
    }
}

TEST_F(SimuMediaAgentTest, RecordRoundTripKeepsEveryStoredField)
{
    FillTwoPhase();
    m_agent.SetDissolveState(1);
    m_agent.SetHDynaCompsate_Order(4);
    m_agent.SetHDynaCompsate_Steps(7.5);
    m_agent.SetInitialT(33);
    Activityies activity;
    activity.a = {1, 0.5, 0, 0, 0, 0, 0.25};
    m_agent.SetActivity({{Material(METHANOL), activity}});
    m_agent.SetOldEquilPFac({{Material(WATER), EquilPFacs{7.07, 1657, -46, 0, 370}}});
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });

    CSimuMediaAgent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    // Storing the loaded agent again and comparing bytes covers stored fields that have no getter;
    // the checks after it show that values also arrived in the right members.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    EXPECT_EQ(loaded.GetTotalMole(), m_agent.GetTotalMole());
    EXPECT_EQ(loaded.DissolveState(), 1);
    EXPECT_EQ(loaded.GetActivity(), m_agent.GetActivity());
    ExpectSameMoles(Held(m_agent), Held(loaded));
}

TEST_F(SimuMediaAgentTest, ADamagedRecordRaisesTheArchiveException)
{
    FillTwoPhase();
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_agent.Serialize(ar); });
    // Cuts into the end of the record, so loading runs out of bytes partway and must raise the
    // exception instead of accepting a partial agent.
    bytes.resize(bytes.size() - 5);
    CSimuMediaAgent loaded;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

TEST_F(SimuMediaAgentTest, SeparatorEfficiencyRecordSkipsUnknownComponents)
{
    MaterialSet empty;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { m_agent.SerializeMaterialSeparatorEffSet(empty, ar); }),
              (std::vector<BYTE>{0, 0, 0, 0}));

    // The record is a 32-bit count followed by an id and an efficiency per entry. Id 999 is not in
    // the bank: its entry is read and dropped, and the bank must still count 23 components
    // afterwards.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        ar << std::int32_t(2) << DWORD(WATER) << 0.25 << DWORD(999) << 0.5;
    });
    MaterialSet loaded;
    LoadBytes(bytes, [&](CArchive& ar) { m_agent.SerializeMaterialSeparatorEffSet(loaded, ar); });
    EXPECT_EQ(loaded, (MaterialSet{{Material(WATER), 0.25}}));
    EXPECT_EQ(Bank()->GetMaterialCount(), 23);

    // A count of 1073741824 with no entries behind it must end in the archive exception, not in an
    // attempt to provide room for them all.
    const std::vector<BYTE> huge = StoreBytes([&](CArchive& ar) { ar << std::int32_t(1 << 30); });
    EXPECT_THROW(LoadBytes(huge, [&](CArchive& ar) { m_agent.SerializeMaterialSeparatorEffSet(loaded, ar); }),
                 CArchiveException);
}

} // namespace

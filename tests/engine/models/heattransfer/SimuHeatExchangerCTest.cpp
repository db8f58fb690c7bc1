/*
 * Tests a two-pass exchanger by running it in a small plant until it settles, then comparing the
 * heat its streams gained or lost with an effectiveness-NTU rating worked out here. Build wires
 * sources, valves and sinks to the connection points, which pair up as 0 to 1 for the tube, 2 to 3
 * for the upstream pass and 4 to 5 for the downstream one. The stream helpers need Build first,
 * and the duty comparisons also need enough steps for the lagged outlets to settle. The last test
 * skips Build to see the exchanger with nothing connected.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/models/heattransfer/SimuHeatExchangerC.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>

namespace {

// Hot water through the tube, cooling water through the upstream shell pass
// and, when asked, other cooling water through the downstream pass.
class SimuHeatExchangerCTest : public EquipmentTest {
protected:
    void Build(int counterCurrent, bool downstream)
    {
        // Assigned before any piping, because Point and Stream reach the connection points through
        // this pointer.
        exchanger = Add<CSimuHeatExchangerC>(SIMUOBJECT_HEAT_EXCHANGER_C);
        CSimuHeatExchangerC::Design& design = exchanger->GetDesign();
        design.counterCurrent = counterCurrent;
        // The two films are heat transfer coefficients, which UpstreamDuty inverts, while fouling
        // and conduction are resistances that it adds as they stand.
        design.tubeFilm = 800.0;
        design.shellFilm = 600.0;
        design.fouling = 0.001;
        design.conduction = 0.0;
        design.upstreamArea = 8.0;
        design.downstreamArea = 5.0;
        ThroughValve(Out(AddSource(2e5, 80.0)), Point(0), 20.0);
        ThroughValve(Out(AddSource(2e5, 20.0)), Point(2), 30.0);
        Pipe(Point(1), In(AddSink(101325.0)));
        Pipe(Point(3), In(AddSink(101325.0)));
        if (downstream) {
            ThroughValve(Out(AddSource(2e5, 30.0)), Point(4), 30.0);
            Pipe(Point(5), In(AddSink(101325.0)));
        }
        ASSERT_TRUE(Engine().DoInitialize());
    }
    CSimuConnPoint* Point(std::size_t n) const { return exchanger->GetConnPointByIndex(n); }
    CSimuStream* Stream(std::size_t n) const { return Point(n)->GetLinkStream(); }
    // Moles per second times the molar enthalpy change of a stream's
    // contents between two temperatures.
    static double HeatFlow(CSimuStream& stream, double from, double to)
    {
        // Positive when the second temperature is the higher one, so heat given up by the tube is
        // asked for with the outlet temperature first and the inlet temperature second.
        return stream.MoleFlow() *
               (GetMixPMaterialSetEnthalpy(to, stream.GetPhaseList()) - GetMixPMaterialSetEnthalpy(from, stream.GetPhaseList()));
    }
    // Q of the upstream pass, rated independently.
    double UpstreamDuty() const
    {
        const CSimuHeatExchangerC::Design& d = exchanger->GetDesign();
        // Resistances in series: 1/800.1 + 1/600.1 + 0.001 + 0 is about 0.003916, so u is about
        // 255. The 0.1 added to each film keeps a film of zero from dividing by zero, and has to
        // match the model's rating for the duties to agree within 1e-4.
        const double u = 1.0 / (1.0 / (d.tubeFilm + 0.1) + 1.0 / (d.shellFilm + 0.1) + d.fouling + d.conduction);
        const double cTube = Stream(0)->MoleFlow() * Stream(0)->Cp();
        const double cShell = Stream(2)->MoleFlow() * Stream(2)->Cp();
        const double cMin = std::min(cTube, cShell);
        const double cr = cMin / std::max(cTube, cShell);
        const double ntu = u * d.upstreamArea / cMin;
        EXPECT_LT(ntu, 5.0);
        const double e = std::exp(-ntu * (1.0 - cr));
        // With ntu = 1 and cr = 0.5, counter-current gives 0.393 / 0.697 = 0.565 and co-current
        // 0.777 / 1.5 = 0.518. The counter-current form is 0/0 at cr = 1, so the tube and shell
        // capacity rates must differ.
        const double effectiveness = d.counterCurrent != 0 ? (1.0 - e) / (1.0 - cr * e)
                                                           : (1.0 - std::exp(-ntu * (1.0 + cr))) / (1.0 + cr);
        // The span is between the two inlets, so 80 and 20 must follow the source temperatures set
        // in Build.
        return effectiveness * cMin * (80.0 - 20.0);
    }

    CSimuHeatExchangerC* exchanger = nullptr;
};

TEST_F(SimuHeatExchangerCTest, EachPassExchangesItsRatedDutyAndTheTubeGivesBothCounterOrCoCurrent)
{
    for (int counterCurrent : {1, 0}) {
        SCOPED_TRACE(counterCurrent);
        // Runs once per flow arrangement in the same fixture; each call adds a new exchanger, and
        // the helpers then read that one.
        Build(counterCurrent, true);
        Step(600);
        const double q1 = UpstreamDuty();
        ASSERT_GT(q1, 0.0);
        EXPECT_NEAR(HeatFlow(*Stream(2), 20.0, exchanger->UpstreamShellOutletTemperature()), q1, 1e-4 * q1);
        const double q2 = HeatFlow(*Stream(4), 30.0, exchanger->DownstreamShellOutletTemperature());
        EXPECT_GT(q2, 0.0);
        // The downstream duty q2 is measured on its own shell stream rather than rated, so this
        // heat balance is what ties it to the tube: the tube must lose what both passes gained.
        EXPECT_NEAR(HeatFlow(*Stream(0), exchanger->TubeOutletTemperature(), 80.0), q1 + q2, 1e-4 * (q1 + q2));
        EXPECT_EQ(Stream(1)->Temperature(), exchanger->TubeOutletTemperature());
        EXPECT_EQ(MolesCarried(*Stream(5), Stream(5)->MoleFlow()), MolesCarried(*Stream(4), Stream(4)->MoleFlow()));
    }
}

TEST_F(SimuHeatExchangerCTest, WithOnlyTheUpstreamPassTheDownstreamOutletStaysAtTwentyDegrees)
{
    Build(1, false);
    Step(600);
    const double q1 = UpstreamDuty();
    EXPECT_EQ(exchanger->DownstreamShellOutletTemperature(), 20.0);
    // With no second pass, the tube's loss must equal the upstream duty alone.
    EXPECT_NEAR(HeatFlow(*Stream(0), exchanger->TubeOutletTemperature(), 80.0), q1, 1e-4 * q1);
}

TEST_F(SimuHeatExchangerCTest, ALiquidWhoseEnthalpyDoesNotVaryCarriesNoHeat)
{
    Build(1, true);
    Step(600);
    // Liquid water whose enthalpy no longer depends on the temperature: its
    // heat capacity, that enthalpy's slope, is 0, so the pass exchanges
    // nothing and each lagged outlet moves back towards its inlet.
    auto* enthalpy = dynamic_cast<CEnthalpyRegressionFunctor*>(Material(kWaterId)->GetEnthalpyFunctor());
    ASSERT_NE(enthalpy, nullptr);
    enthalpy->m_liquidA = 0.0;
    enthalpy->m_liquidB = 0.0;
    const double tube = exchanger->TubeOutletTemperature();
    const double upstream = exchanger->UpstreamShellOutletTemperature();
    // One step is enough to see the direction. The upper and lower bounds check that a lagged
    // outlet moves only part of the way and does not overshoot its inlet, 80 for the tube and 20
    // for the shell.
    Step();
    EXPECT_GT(exchanger->TubeOutletTemperature(), tube);
    EXPECT_LE(exchanger->TubeOutletTemperature(), 80.0);
    EXPECT_LT(exchanger->UpstreamShellOutletTemperature(), upstream);
    EXPECT_GE(exchanger->UpstreamShellOutletTemperature(), 20.0);
}

TEST_F(SimuHeatExchangerCTest, TheFirstStepAndAStepWithoutTubeInletReset)
{
    exchanger = Add<CSimuHeatExchangerC>(SIMUOBJECT_HEAT_EXCHANGER_C);
    exchanger->InitialTemperature() = 35.0;
    EXPECT_TRUE(exchanger->ResetPending());
    ASSERT_TRUE(Engine().DoInitialize());
    Step();
    EXPECT_EQ(exchanger->TubeOutletTemperature(), 35.0);
    EXPECT_EQ(exchanger->UpstreamShellOutletTemperature(), 35.0);
    // A step with no tube inlet stream sets the outlets to the initial temperature but leaves the
    // reset pending.
    EXPECT_TRUE(exchanger->ResetPending());
    EXPECT_EQ(exchanger->GetConnPointsCount(), 6u);
    EXPECT_EQ(exchanger->GetThroughConnPoint(Point(4)), Point(5));
    // The lookup works from either end of a pass: 4 leads to its outlet 5, and 3 leads back to its
    // inlet 2.
    EXPECT_EQ(exchanger->GetThroughConnPoint(Point(3)), Point(2));
}

} // namespace

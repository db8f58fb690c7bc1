/*
 * Checks a two-sided heat exchanger in small running flowsheets against textbook heat transfer
 * relations, and checks its connection points, commands and copying directly. The flow tests call
 * Build first, which wires sources, valves, exchanger and sinks and initializes the engine; Step
 * then runs ticks, and the helpers read flows and enthalpies off the attached streams. Expected
 * duties are worked out here from those streams and the design values, so they do not rest on the
 * exchanger's own rating, except where a test reads the rating to compare it with the streams.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>

namespace {

// Point finds a connection by comparing these with the roles the exchanger assigned, so they must
// match those strings exactly.
const char* const kTubeIn = "管程进料点";
const char* const kTubeOut = "管程出料点";
const char* const kShellIn = "壳程进料点";
const char* const kShellOut = "壳程出料点";

// Hot water through the tube, cold water through the shell, each from a
// source through a valve and on to a sink.
class SimuHeatExchangerTest : public EquipmentTest {
protected:
    // The default inlets are the 80 and 20 that Rate and the effectiveness test have written in; a
    // test that passes others cannot use those figures. A failed ASSERT in here ends Build alone,
    // not the test that called it.
    void Build(SIMUOBJECT_TYPE type, double hot = 80.0, double cold = 20.0)
    {
        exchanger = Add<CSimuHeatExchanger>(type);
        CSimuHeatExchanger::Design& design = exchanger->GetDesign();
        design.tubeFilm = 1000.0;
        design.shellFilm = 500.0;
        design.fouling = 0.001;
        design.conduction = 0.0005;
        design.area = 5000.0;
        tubeValve = ThroughValve(Out(AddSource(2e5, hot)), Point(kTubeIn), 20.0);
        shellValve = ThroughValve(Out(AddSource(2e5, cold)), Point(kShellIn), 40.0);
        Pipe(Point(kTubeOut), In(AddSink(101325.0)));
        Pipe(Point(kShellOut), In(AddSink(101325.0)));
        ASSERT_TRUE(Engine().DoInitialize());
    }
    // Gives null for a name no point bears, and StreamAt dereferences the result, so callers must
    // use one of the four names and call Build first.
    CSimuConnPoint* Point(const char* name) const
    {
        for (const auto& [point, role] : exchanger->Positions())
            if (role == name)
                return point;
        return nullptr;
    }
    CSimuStream* StreamAt(const char* name) const { return Point(name)->GetLinkStream(); }
    // The side's capacity rate over the span between the inlets (80 and 20 C).
    double Rate(const char* inlet) const
    {
        CSimuStream* stream = StreamAt(inlet);
        const MixPMaterialSet* phases = stream->GetPhaseList();
        // Dividing the enthalpy rise by the 60 degree span gives a mean rate in W/K, which stands
        // in for a heat capacity that varies slightly with temperature.
        return stream->MoleFlow() *
               (GetMixPMaterialSetEnthalpy(80.0, phases) - GetMixPMaterialSetEnthalpy(20.0, phases)) / 60.0;
    }
    // The heat (W) a side takes, by the enthalpy its outlet carries over its
    // inlet's.
    double Taken(const char* inlet, const char* outlet) const
    {
        CSimuStream* in = StreamAt(inlet);
        const MixPMaterialSet* phases = in->GetPhaseList();
        // Both enthalpies use the inlet's phases, so only the temperature change counts. The
        // result is negative for the side that cools.
        return in->MoleFlow() * (GetMixPMaterialSetEnthalpy(StreamAt(outlet)->Temperature(), phases) -
                                 GetMixPMaterialSetEnthalpy(in->Temperature(), phases));
    }
    double U() const
    {
        const CSimuHeatExchanger::Design& d = exchanger->GetDesign();
        // Resistances in series. Build's figures give 0.0005 + 1/1000.1 + 1/500.1 + 0.001, about
        // 0.0045, so U is about 222. The 0.1 keeps a film coefficient of zero from dividing by
        // zero.
        return 1.0 / (d.conduction + 1.0 / (d.tubeFilm + 0.1) + 1.0 / (d.shellFilm + 0.1) + d.fouling);
    }

    CSimuHeatExchanger* exchanger = nullptr;
    CSimuValve* tubeValve = nullptr;
    CSimuValve* shellValve = nullptr;
};

TEST_F(SimuHeatExchangerTest, BothClassesMakeTheirFourNamedPointsAndShowTheirOutletsAtTheInitialTemperatures)
{
    struct Case {
        SIMUOBJECT_TYPE type;
        const char* caption;
        // One x, z pair per point, in the order of the names array below: tube in, tube out, shell
        // in, shell out.
        double xz[4][2];
    };
    const Case cases[] = {
        {SIMUOBJECT_HEAT_EXCHANGER, "套管式换热器", {{0.0, 0.5}, {1.0, 0.5}, {0.7, 0.0}, {0.3, 1.0}}},
        {SIMUOBJECT_HEAT_EXCHANGER_D, "列管式换热器", {{0.1, 1.0}, {0.1, 0.0}, {0.3, 1.0}, {0.7, 0.0}}},
    };
    const char* const names[] = {kTubeIn, kTubeOut, kShellIn, kShellOut};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CSimuHeatExchanger* device = Add<CSimuHeatExchanger>(c.type);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetCaption(), CString(c.caption));
        EXPECT_EQ(device->GetPropertySet().size(), 14u);
        // New, as saved and reopened before a run: not 0 ℃.
        EXPECT_EQ(device->TubeOutletTemperature(), device->TubeInitialTemperature());
        EXPECT_EQ(device->ShellOutletTemperature(), device->ShellInitialTemperature());
        EXPECT_EQ(device->TubeInitialTemperature(), 20.0);
        ASSERT_EQ(device->GetConnPointsCount(), 4u);
        for (std::size_t n = 0; n < 4; ++n) {
            CSimuConnPoint* point = device->GetConnPointByIndex(n);
            EXPECT_EQ(point->X(), c.xz[n][0]);
            EXPECT_EQ(point->Z(), c.xz[n][1]);
            EXPECT_EQ(point->GetStreamDirection(), n % 2 == 0 ? 1 : -1);
            EXPECT_EQ(device->Positions().at(point), CString(names[n]));
            // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so each inlet leads to the
            // outlet of its own side and back.
            EXPECT_EQ(device->GetThroughConnPoint(point), device->GetConnPointByIndex(n ^ 1u));
            EXPECT_TRUE(device->isHeatExchangeEquipment(point));
        }
        EXPECT_EQ(device->GetThroughConnPoint(nullptr), nullptr);
    }
}

TEST_F(SimuHeatExchangerTest, OutletsSettleWhereEffectivenessAndLogMeanDifferenceAgree)
{
    Build(SIMUOBJECT_HEAT_EXCHANGER);
    // The outlets approach their targets through a lag, so the run must be long enough for the
    // remainder to vanish within the 1e-9 tolerance below.
    Step(600);
    const double cTube = Rate(kTubeIn);
    const double cShell = Rate(kShellIn);
    const double cMin = std::min(cTube, cShell);
    const double cr = cMin / std::max(cTube, cShell);
    const double ntu = U() * exchanger->GetDesign().area / cMin;
    // Far above this range the effectiveness hardly depends on U, and far below it little heat
    // passes; either would make a weak check.
    ASSERT_LT(ntu, 5.0);
    ASSERT_GT(ntu, 0.5);
    const double e = std::exp(-ntu * (1.0 - cr));
    // Counter-current effectiveness times the largest possible duty. With ntu 2 and cr 0.5, e is
    // 0.368, the effectiveness 0.775 and the duty 46.5 cMin. At cr = 1 this would be 0/0, so the
    // two sides need different capacity rates.
    const double duty = (1.0 - e) / (1.0 - cr * e) * cMin * (80.0 - 20.0);

    // Each outlet's enthalpy moves by the duty.
    const double hotOut = exchanger->TubeOutletTemperature();
    const double coldOut = exchanger->ShellOutletTemperature();
    EXPECT_NEAR(Taken(kTubeIn, kTubeOut), -duty, 1e-9 * duty);
    EXPECT_NEAR(Taken(kShellIn, kShellOut), duty, 1e-9 * duty);
    // Counter-current: Q = U A LMTD (water's heat capacity varies by a part
    // in 10^4 over the span).
    const double dt1 = 80.0 - coldOut;
    // The gap at the cold end, as dt1 is at the hot end. If the tube has the smaller rate in the
    // example above, the outlets are 33.5 and 43.2, the gaps 36.8 and 13.5 and their log mean
    // 23.2; times UA = 2 cMin that is 46.5 cMin again.
    const double dt2 = hotOut - 20.0;
    EXPECT_NEAR(duty, U() * exchanger->GetDesign().area * (dt1 - dt2) / std::log(dt1 / dt2), 1e-4 * duty);

    // The outlet streams carry those temperatures and what came in.
    for (const auto& [in, out, temperature] :
         {std::tuple{kTubeIn, kTubeOut, hotOut}, std::tuple{kShellIn, kShellOut, coldOut}}) {
        CSimuStream* inlet = StreamAt(in);
        CSimuStream* outlet = StreamAt(out);
        EXPECT_EQ(outlet->Temperature(), temperature);
        EXPECT_EQ(MolesCarried(*outlet, outlet->MoleFlow()), MolesCarried(*inlet, inlet->MoleFlow()));
    }
}

TEST_F(SimuHeatExchangerTest, TheColdSideReceivesTheEfficiencysShare)
{
    Build(SIMUOBJECT_HEAT_EXCHANGER_D);
    exchanger->Efficiency() = 50.0;
    Step(600);
    const double duty = exchanger->GetRating().duty;
    ASSERT_GT(duty, 0.0);
    EXPECT_NEAR(Taken(kTubeIn, kTubeOut), -duty, 1e-9 * duty);
    // The rating's duty is what the hot side gives up, and the efficiency scales only the gain: of
    // 1000 W leaving the tube, 500 W reach the shell.
    EXPECT_NEAR(Taken(kShellIn, kShellOut), 0.5 * duty, 1e-9 * duty);
}

TEST_F(SimuHeatExchangerTest, EqualInletsExchangeNothing)
{
    Build(SIMUOBJECT_HEAT_EXCHANGER, 20.0, 20.0);
    Step(100);
    // On a tie the tube counts as the hot side.
    EXPECT_FALSE(exchanger->GetRating().shellIsHot);
    EXPECT_EQ(exchanger->GetRating().duty, 0.0);
    EXPECT_NEAR(exchanger->TubeOutletTemperature(), 20.0, 1e-9);
    EXPECT_NEAR(exchanger->ShellOutletTemperature(), 20.0, 1e-9);
}

TEST_F(SimuHeatExchangerTest, UntilBothSidesCarryMaterialTheOutletsFollowTheInlets)
{
    Build(SIMUOBJECT_HEAT_EXCHANGER, 70.0, 25.0);
    Step(3);
    StreamAt(kShellIn)->ClearMixPMaterialSet();
    exchanger->ResetSystemCoolCondition();
    // Called directly because a full engine step would fill the shell inlet with material again,
    // as the Step further down does.
    exchanger->DoSimulationOnce(1.0);
    EXPECT_EQ(exchanger->ShellOutletTemperature(), 25.0);
    EXPECT_EQ(exchanger->TubeOutletTemperature(), 70.0);
    // The inlet temperatures are also written into the initial ones, so a later start with
    // material begins from them.
    EXPECT_EQ(exchanger->ShellInitialTemperature(), 25.0);
    EXPECT_EQ(exchanger->TubeInitialTemperature(), 70.0);
    EXPECT_TRUE(exchanger->GetPhaseList()->empty());

    // The first step with material on both sides starts from the initial
    // temperatures, the slow lag barely moving them.
    exchanger->ShellInitialTemperature() = 30.0;
    Step();
    EXPECT_FALSE(exchanger->GetPhaseList()->empty());
    EXPECT_NEAR(exchanger->ShellOutletTemperature(), 30.0, 1e-6);
    // Paired with the tolerance above: the outlet started from 30 and the lag has already moved
    // it, if only slightly.
    EXPECT_NE(exchanger->ShellOutletTemperature(), 30.0);
    exchanger->ResetSystemCoolCondition();
    // The reset returns to the 20 of a new exchanger, not to the 30 set above or the 25 of the
    // feed.
    EXPECT_EQ(exchanger->ShellOutletTemperature(), 20.0);
    EXPECT_TRUE(exchanger->GetPhaseList()->empty());
}

TEST_F(SimuHeatExchangerTest, TheCommandsClampTheEfficiencyCheckTheNamesAndCopyTheDesign)
{
    struct Dialogs : ScriptedEngineDialogs {
        void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
        {
            ScriptedEngineDialogs::EditProperties(object, contents);
            // Plays the user typing a value into the page; by the time DoConfigure returns, it
            // must lie within 0 to 100.
            PropertyOf(object, 14)->SetData(efficiency); // "换热效率"
        }
        double efficiency = 0.0;
    } dialogs;
    CSimuHeatExchanger* device = Add<CSimuHeatExchanger>(SIMUOBJECT_HEAT_EXCHANGER);
    for (const auto& [typed, kept] : {std::pair{150.0, 100.0}, std::pair{-5.0, 0.0}, std::pair{60.0, 60.0}}) {
        dialogs.efficiency = typed;
        device->DoConfigure();
        EXPECT_EQ(device->Efficiency(), kept);
    }
    EXPECT_EQ(dialogs.editedContents, nullptr);

    // An outlet named as the tube inlet breaks the rule the page keeps: the
    // names stay as they were.
    const ConnPointPositionSet before = device->Positions();
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.connPointPositions[device->GetConnPointByIndex(1)] = kTubeIn;
        // The script accepts the edit, so it is the duplicate name that keeps the old names, not a
        // cancelled page.
        return true;
    };
    device->DoParameterConfigure();
    EXPECT_EQ(device->Positions(), before);
    // A refused edit does not bring the page up a second time.
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_EQ(dialogs.settingsShown[0].connPointPositionNames,
              (std::vector<CString>{kTubeIn, kTubeOut, kShellIn, kShellOut}));
    EXPECT_EQ(dialogs.settingsShown[0].connPointRoles.Refusal(before), CString());

    device->SetCaption("E101");
    device->GetDesign().area = 42.0;
    device->TubeInitialTemperature() = 33.0;
    CSimuHeatExchanger* copy = Add<CSimuHeatExchanger>(SIMUOBJECT_HEAT_EXCHANGER);
    copy->CopyDeviceParameters(*device);
    EXPECT_EQ(copy->GetCaption(), CString("E101新的复制"));
    EXPECT_EQ(copy->GetDesign().area, 42.0);
    EXPECT_EQ(copy->TubeInitialTemperature(), 33.0);
    // The efficiency is not copied: the source was left at 60 by the last typed value, while the
    // copy keeps 100.
    EXPECT_EQ(copy->Efficiency(), 100.0);
}

} // namespace

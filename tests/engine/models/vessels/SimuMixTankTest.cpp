#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMediaFlashAgent.h"
#include "engine/thermo/SimuMediaLGSeparatorAgent.h"
#include "engine/thermo/SimuMediaThermalEquilibriumAgent.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/engine/models/HeatingOutletEnds.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReopenedRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// The class of the tank's media agent (read apart from typeid, which would
// otherwise evaluate the call inside it).
const std::type_info& AgentClassOf(const CSimuMixTank& tank)
{
    const CSimuMediaAgent& agent = *tank.Agent();
    return typeid(agent);
}

// The property editor, in which the modeller picks a device type: the
// editor writes the text into the property "设备类型".
class TypePickingDialogs : public ScriptedEngineDialogs {
public:
    void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
    {
        ScriptedEngineDialogs::EditProperties(object, contents);
        if (!picked.IsEmpty())
            PropertyOf(object, 2)->SetValue(picked);
    }
    CString picked;
};

class SimuMixTankTest : public EquipmentTest {
protected:
    void SetUp() override { tank = Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK); }
    CSimuConnPoint* Point(std::size_t n) { return tank->GetConnPointByIndex(n); }
    // Hot water and methanol fed, the gas discharge through a valve to a
    // sink (the liquid one behind a shut valve).
    void FeedAndDrain(CSimuMixTank& fed)
    {
        CSimuSource* feed = AddSourceOf(3e5, 60.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.8},
                                                    {MATERIAL_PHASE_LIQUID, kMethanolId, 0.2}});
        ThroughValve(Out(feed), fed.GetConnPointByIndex(0), 0.2);
        ThroughValve(fed.GetConnPointByIndex(1), In(AddSink(101325.0)), 0.0);
        ThroughValve(fed.GetConnPointByIndex(2), In(AddSink(101325.0)), 20.0);
    }
    // The tank fed and drained, and heating steam through its coil to a
    // sink.
    void BuildHeatedPlant()
    {
        FeedAndDrain(*tank);
        CSimuSource* steam = AddSourceOf(6e5, 170.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
        ThroughValve(Out(steam), Point(3), 2.0);
        Pipe(Point(4), In(AddSink(101325.0)));
    }
    // Wet steam (a fifth of it condensed) through a valve into the coil,
    // whose outlet goes to a sink at 1 atm.
    void HeatOnWetSteam(CSimuMixTank& heated, double pressure, double temperature, double opening)
    {
        CSimuSource* steam = AddSourceOf(pressure, temperature, {{MATERIAL_PHASE_GAS, kWaterId, 0.8},
                                                                 {MATERIAL_PHASE_LIQUID, kWaterId, 0.2}});
        ThroughValve(Out(steam), heated.GetConnPointByIndex(3), opening);
        Pipe(heated.GetConnPointByIndex(4), In(AddSink(101325.0)));
    }
    void PickType(const char* type) { PickType(*tank, type); }
    static void PickType(CSimuMixTank& picked, const char* type)
    {
        TypePickingDialogs dialogs;
        dialogs.picked = type;
        picked.DoConfigure();
    }
    struct ShutInPlant {
        CSimuValve* feed = nullptr;
        CSimuValve* liquid = nullptr;
        CSimuValve* gas = nullptr;
        CSimuValve* steam = nullptr;
    };
    // Cold water fed through a valve, both outlets shut, and a shut valve
    // from steam of 170 C at 8 bar into the coil, whose outlet goes to a
    // sink at 1 atm.
    ShutInPlant BuildShutInPlant(CSimuMixTank& heated,
                                 const std::vector<SourceEntry>& charge = {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})
    {
        ShutInPlant plant;
        CSimuSource* feed = AddSourceOf(3e5, kChargeTemperature, charge);
        plant.feed = ThroughValve(Out(feed), heated.GetConnPointByIndex(0), 0.5);
        plant.liquid = ThroughValve(heated.GetConnPointByIndex(1), In(AddSink(101325.0)), 0.0);
        plant.gas = ThroughValve(heated.GetConnPointByIndex(2), In(AddSink(101325.0)), 0.0);
        CSimuSource* steam = AddSourceOf(kSteamPressure, kSteamTemperature, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
        plant.steam = ThroughValve(Out(steam), heated.GetConnPointByIndex(3), 0.0);
        Pipe(heated.GetConnPointByIndex(4), In(AddSink(101325.0)));
        return plant;
    }
    // Fed until each tank holds that much or takes no more, then the feeds
    // shut and the steam let in through Kv 20.
    void FillAndHeat(const std::vector<std::pair<CSimuMixTank*, ShutInPlant>>& plants, double moles)
    {
        const auto filled = [&] {
            return std::ranges::all_of(plants, [&](const auto& p) {
                CSimuMixTank& heated = *p.first;
                return heated.Agent()->GetTotalMole() >= moles
                    || !heated.hasStorageSpace(heated.GetConnPointByIndex(0));
            });
        };
        while (!filled())
            Step();
        for (const auto& [heated, plant] : plants) {
            plant.feed->SetOpening(0.0);
            plant.steam->SetOpening(20.0);
        }
    }

    static constexpr double kSteamTemperature = 170.0;
    static constexpr double kSteamPressure = 8e5;
    static constexpr double kChargeTemperature = 20.0;
    // Boiling contents stand at their bubble point, which its search finds
    // to 1e-3 K.
    static constexpr double kBubblePointTolerance = 1e-2;
    // The moles per component the agent holds.
    MaterialSet HeldMoles()
    {
        MaterialSet moles;
        CSimuMediaAgent* agent = tank->Agent();
        for (const PhaseMaterialSet& entry : *agent->GetPhaseList())
            for (const auto& [material, fraction] : *entry.composition)
                moles[material] += agent->GetTotalMole() * entry.fraction * fraction;
        return moles;
    }

    // The enthalpy (J/s) the stream at the tank's point carries.
    double EnthalpyFlowAt(std::size_t point)
    {
        CSimuStream& stream = *Point(point)->GetLinkStream();
        return GetMixPMaterialSetEnthalpy(stream.Temperature(), stream.GetPhaseList()) * stream.MoleFlow();
    }
    // The enthalpy (J) the agent holds.
    static double HeldEnthalpy(CSimuMediaAgent& agent)
    {
        return GetMixPMaterialSetEnthalpy(agent.Temperature(), agent.GetPhaseList()) * agent.GetTotalMole();
    }

    CSimuMixTank* tank = nullptr;
};

TEST_F(SimuMixTankTest, TheFactoryMakesFivePointsAndTheyAnswerByTheirRoles)
{
    EXPECT_EQ(tank->GetCaption(), CString("多功能罐"));
    EXPECT_EQ(tank->GetPropertySet().size(), 13u);
    EXPECT_EQ(PropertyOf(*tank, 2)->GetValue(), CString("储罐"));
    EXPECT_EQ(AgentClassOf(*tank), typeid(CSimuMediaAgent));
    ASSERT_EQ(tank->GetConnPointsCount(), 5u);
    const char* names[] = {"进料点", "底部出料点", "顶部出料点", "热蒸汽进料点", "热蒸汽出料点"};
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(tank->Positions().at(Point(n)), CString(names[n]));

    // The bottom discharge answers the liquid head of the agent's liquid.
    SetContents(*tank->Agent(), {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    tank->GetState().level = 2.0;
    const double rho = tank->Agent()->GetDensityByPhase(MATERIAL_PHASE_LIQUID, 101325.0);
    ASSERT_GT(rho, 900.0);
    EXPECT_DOUBLE_EQ(tank->Pressure(Point(1)), 101325.0 + rho * 9.8 * 2.0);
    EXPECT_EQ(tank->Pressure(Point(2)), 101325.0);
    EXPECT_EQ(tank->Pressure(Point(0)), 101325.0);
    tank->GetState().level = 1.0;
    EXPECT_DOUBLE_EQ(tank->GetGasValidVolume(), 2.0 * std::numbers::pi);
    tank->GetState().level = 3.5;
    EXPECT_EQ(tank->GetGasValidVolume(), 0.001);
    tank->GetState().pressure = 2e5;
    tank->GetDesign().initialPressure = 1.5e5;
    EXPECT_EQ(tank->GetPressureUnderNoGas(), 1.5e5);

    EXPECT_TRUE(tank->hasMaterial(Point(1)));
    EXPECT_FALSE(tank->hasMaterial(Point(2))); // the agent holds no gas
    EXPECT_FALSE(tank->hasMaterial(Point(0)) || tank->hasMaterial(Point(3)));
    EXPECT_EQ(tank->PhaseState(Point(2)), MATERIAL_PHASE_GAS);
    EXPECT_EQ(tank->PhaseState(Point(1)), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(tank->GetMaterialSet(Point(1)), tank->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    EXPECT_EQ(tank->GetMaterialSet(Point(3)), nullptr);
    EXPECT_TRUE(tank->isSource(Point(0)) && tank->isSink(Point(1)));
}

TEST_F(SimuMixTankTest, WithoutAFeedStreamEveryStepLeavesItCold)
{
    Pipe(Point(1), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    tank->GetState().pressure = 3e5;
    tank->GetState().level = 1.0;
    Step(3);
    EXPECT_EQ(tank->GetState().pressure, 101325.0);
    EXPECT_EQ(tank->GetState().temperature, 20.0);
    EXPECT_EQ(tank->GetState().level, 0.0);
    EXPECT_TRUE(tank->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->empty());
}

TEST_F(SimuMixTankTest, TheGasOutflowAtATrialPressureLeavesThePressureAsItWas)
{
    ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_GAS, 12, 1.0}})), Point(0), 10.0);
    CSimuStream* top = Pipe(Point(2), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(5);
    const double P = tank->GetState().pressure;
    ASSERT_GT(P, 101325.0);
    top->SetMoleFlow(7.0);
    EXPECT_EQ(tank->GetGasOutFlowByP(P, 1.0), 7.0);
    EXPECT_GT(tank->GetGasOutFlowByP(P + 1e5, 1.0), 0.0);
    EXPECT_EQ(tank->GetState().pressure, P);
    top->GetOwner()->SetEnable(false);
    EXPECT_EQ(tank->GetGasOutFlowByP(P + 1e5, 1.0), 0.0);
    EXPECT_EQ(tank->GetState().pressure, P);
}

// An empty tank (its feed shut) has nothing to heat: the steam passes its
// coil as it came.
TEST_F(SimuMixTankTest, TheCoilPassesTheSteamOnlyWithBothSteamPointsLinkedAndHeatsNoEmptyTank)
{
    ThroughValve(Out(AddSourceOf(3e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), Point(0), 0.0);
    CSimuSource* steam = AddSourceOf(6e5, 170.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
    CSimuStream* in = Pipe(Out(steam), Point(3));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    EXPECT_EQ(tank->CoilHeat(), 0.0);
    EXPECT_TRUE(in->GetOwner()->Enabled());

    CSimuStream* out = Pipe(Point(4), In(AddSink(101325.0)));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    EXPECT_EQ(tank->CoilHeat(), 0.0);
    ASSERT_GT(in->MoleFlow(), 0.0);
    EXPECT_FALSE(in->GetOwner()->Enabled());
    EXPECT_FALSE(out->GetOwner()->Enabled());
    EXPECT_EQ(out->MoleFlow(), in->MoleFlow());
    EXPECT_EQ(out->Temperature(), 170.0);
    EXPECT_EQ(out->GetPhaseFraction(MATERIAL_PHASE_GAS), 1.0);
    EXPECT_EQ(tank->GetState().pressure, 101325.0);
}

// The tank moves its steam line's flow a third of the way to its target
// every step, the first one after the run starts (again, as when a saved
// run is reopened) too: the engine's flow pass leaves the coil's lines to
// the tank from the start.
TEST_F(SimuMixTankTest, EveryStepMovesTheSteamFlowOnceAlsoRightAfterTheRunStarts)
{
    BuildHeatedPlant();
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuStreamLine* steamLine = LineAt(Point(3));
    ASSERT_NE(steamLine, nullptr);
    // Against the sink's pressure beyond the coil.
    const double target = steamLine->GetVolumeFlowByDelPressure(6e5 - 101325.0);
    ASSERT_GT(target, 0.0);
    double rate = 0.0;
    for (int step = 0; step < 6; ++step) {
        if (step == 3) {
            ASSERT_TRUE(Engine().DoInitialize());
        }
        Step(1);
        rate += (target - rate) / 3.0;
        EXPECT_NEAR(steamLine->GetCompensatedRate(), rate, 1e-9 * target) << step;
    }
}

// The heat the steam gives off in a storage tank's coil reaches the
// contents: they gain it over a twin tank without steam (both without
// their temperature lag, which takes its time to show a gain).
TEST_F(SimuMixTankTest, AStorageTanksCoilAndContentsCloseTheirEnergyBalance)
{
    BuildHeatedPlant();
    auto* twin = Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK);
    FeedAndDrain(*twin);
    for (CSimuMixTank* heldIn : {tank, twin})
        heldIn->Agent()->SetDynamicCompensate_OnOff(false);
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuStream* steamIn = Point(3)->GetLinkStream();
    CSimuStream* steamOut = Point(4)->GetLinkStream();
    const auto enthalpyFlow = [](CSimuStream* stream) {
        return GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList()) * stream->MoleFlow();
    };
    const auto contentsEnthalpy = [](CSimuMixTank& held) {
        CSimuMediaAgent& agent = *held.Agent();
        return GetMixPMaterialSetEnthalpy(agent.Temperature(), agent.GetPhaseList()) * agent.GetTotalMole();
    };
    double givenOff = 0.0;
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        givenOff += enthalpyFlow(steamIn) - enthalpyFlow(steamOut);
    }
    ASSERT_GT(steamIn->MoleFlow(), 0.0);
    ASSERT_GT(tank->GetState().level, 0.0);
    EXPECT_EQ(steamOut->MoleFlow(), steamIn->MoleFlow());
    const double gained = contentsEnthalpy(*tank) - contentsEnthalpy(*twin);
    EXPECT_GT(givenOff, 0.0);
    // Within what the temperature found from the enthalpy (to 0.01 K)
    // leaves of each tick's balance.
    EXPECT_NEAR(gained, givenOff, 1e-4 * givenOff);
    EXPECT_GT(tank->GetState().temperature, twin->GetState().temperature);
}

// Wet steam (a fifth of it condensed) through the coil of each kind of
// tank: all the water that enters leaves the coil, whatever its phases
// there, as the plant's material account needs.
TEST_F(SimuMixTankTest, WetSteamLeavesTheCoilWithAllItsWater)
{
    for (const char* type : {CSimuMixTank::kStorageType, CSimuMixTank::kEvaporatorType, CSimuMixTank::kFlashType}) {
        SCOPED_TRACE(type);
        auto* heated = Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK);
        heated->ChangeDeviceType(type);
        FeedAndDrain(*heated);
        HeatOnWetSteam(*heated, 6e5, 170.0, 2.0);
        ASSERT_TRUE(Engine().DoInitialize());
        CSimuStream* steamOut = heated->GetConnPointByIndex(4)->GetLinkStream();
        for (int tick = 0; tick < 60; ++tick) {
            Step();
            double water = 0.0;
            for (const PhaseMaterialSet& phase : *steamOut->GetPhaseList())
                if (phase.composition)
                    water += phase.fraction * phase.composition->at(Engine().GetSimuMaterial(kWaterId));
            ASSERT_NEAR(water, 1.0, 1e-9) << "tick " << tick;
        }
        ASSERT_GT(steamOut->MoleFlow(), 0.0);
    }
}

// Each kind of tank, 30 cm tall, fed water and methanol of 30 C, its
// discharges open to the atmosphere and its coil on wet steam of 150 C at
// 4.8 bar, the valves as the soak's plant sets them or with the gas line
// throttled and the steam's opened further: the feed fills it to its brim,
// where its gas space is down to its last litre, and stops and starts again
// as the level passes it; boiling there or not, its contents stay between
// the tank's initial 20 C and the steam.
TEST_F(SimuMixTankTest, ABrimfulTankOnWetSteamStaysBetweenItsInitialTemperatureAndItsSteam)
{
    struct Openings {
        double feed, liquid, gas, steam; // %
    };
    std::vector<CSimuMixTank*> tanks;
    for (const Openings& open : {Openings{20.0, 10.0, 10.0, 5.0}, Openings{20.0, 10.0, 1.0, 30.0}}) {
        for (const char* type : {CSimuMixTank::kStorageType, CSimuMixTank::kEvaporatorType, CSimuMixTank::kFlashType}) {
            auto* heated = Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK);
            heated->ChangeDeviceType(type);
            heated->GetDesign().height = 0.3;
            CSimuSource* feed = AddSourceOf(2.5e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.7},
                                                          {MATERIAL_PHASE_LIQUID, kMethanolId, 0.3}});
            ThroughValve(Out(feed), heated->GetConnPointByIndex(0), open.feed);
            ThroughValve(heated->GetConnPointByIndex(1), In(AddSink(101325.0)), open.liquid);
            ThroughValve(heated->GetConnPointByIndex(2), In(AddSink(101325.0)), open.gas);
            HeatOnWetSteam(*heated, 4.8e5, 150.0, open.steam);
            tanks.push_back(heated);
        }
    }
    ASSERT_TRUE(Engine().DoInitialize());
    std::vector<double> fullest(tanks.size(), 0.0);
    for (int tick = 0; tick < 1000; ++tick) {
        Step();
        for (std::size_t n = 0; n < tanks.size(); ++n) {
            const double temperature = tanks[n]->GetState().temperature;
            ASSERT_GE(temperature, 20.0) << "tank " << n << " tick " << tick;
            ASSERT_LE(temperature, 150.0 + kBubblePointTolerance) << "tank " << n << " tick " << tick;
            fullest[n] = std::max(fullest[n], tanks[n]->GetState().levelPercent);
        }
    }
    for (std::size_t n = 0; n < tanks.size(); ++n)
        EXPECT_GT(fullest[n], 99.0) << "tank " << n;
}

// Water shut in a storage tank and heated for an hour by steam of 170 C
// through the coil to a sink: the coil gives heat only while the water is
// cooler than the steam, never cools the steam below the water and never
// brings the water past the steam, so the water comes up to the steam's
// temperature and stays there.
TEST_F(SimuMixTankTest, ShutInWaterHeatedByTheCoilComesUpToTheSteamAndNoFurther)
{
    const ShutInPlant plant = BuildShutInPlant(*tank);
    CSimuValve* feed = plant.feed;
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndHeat({{tank, plant}}, 9000.0);
    CSimuStream* steamIn = Point(3)->GetLinkStream();
    CSimuStream* steamOut = Point(4)->GetLinkStream();
    double hottest = 0.0;
    for (int tick = 0; tick < 3600; ++tick) {
        const double water = tank->GetState().temperature;
        Step();
        hottest = std::max(hottest, tank->GetState().temperature);
        ASSERT_GT(steamIn->MoleFlow(), 0.0);
        // The steam leaves no cooler than the water it heated.
        ASSERT_GE(steamOut->Temperature(), water - 1e-9) << "tick " << tick;
    }
    EXPECT_LE(hottest, 170.0 + 1e-9);
    EXPECT_GT(tank->GetState().temperature, 169.9);

    // Cooled by cold water again, it is heated again.
    feed->SetOpening(5.0);
    double coolest = hottest;
    for (int tick = 0; tick < 20; ++tick) {
        Step();
        coolest = std::min(coolest, tank->GetState().temperature);
    }
    feed->SetOpening(0.0);
    ASSERT_LT(coolest, 150.0);
    Step(300);
    EXPECT_GT(tank->GetState().temperature, 169.9);
}

// 300 ticks as a storage tank, then switched to an evaporator: a new agent,
// the tank reset; then 600 ticks boiling under the steam coil with every
// component accounted for.
TEST_F(SimuMixTankTest, ATankSwitchedFromStorageToEvaporatorBoilsAndAccountsForEveryComponent)
{
    BuildHeatedPlant();
    ASSERT_TRUE(Engine().DoInitialize());
    Step(300);
    ASSERT_GT(tank->GetState().level, 0.0);

    TypePickingDialogs dialogs;
    tank->DoConfigure(); // no change of type: the agent and its contents stay
    EXPECT_EQ(dialogs.edited, tank);
    EXPECT_EQ(AgentClassOf(*tank), typeid(CSimuMediaAgent));
    EXPECT_GT(tank->GetState().level, 0.0);
    dialogs.picked = "蒸发器";
    tank->DoConfigure();
    EXPECT_EQ(AgentClassOf(*tank), typeid(CSimuMediaThermalEquilibriumAgent));
    EXPECT_TRUE(tank->GetState().resetPending);
    EXPECT_EQ(tank->GetState().level, 0.0);
    EXPECT_EQ(tank->Agent()->GetTotalMole(), 0.0);

    MaterialSet fed;
    MaterialSet drawn;
    const auto count = [](MaterialSet& into, CSimuStream* stream) {
        for (const auto& [material, moles] : MolesCarried(*stream, std::max(0.0, stream->MoleFlow())))
            into[material] += moles;
    };
    double hottest = 0.0;
    double highest = 0.0;
    for (int tick = 0; tick < 600; ++tick) {
        Step();
        count(fed, Point(0)->GetLinkStream());
        count(drawn, Point(1)->GetLinkStream());
        count(drawn, Point(2)->GetLinkStream());
        hottest = std::max(hottest, tank->GetState().temperature);
        highest = std::max(highest, tank->GetState().pressure);
    }
    EXPECT_GT(hottest, 70.0);
    // A few moles of vapour over the boiling liquid: the pressure stays near
    // the initial one, as the gas held gives it (how near follows the duty,
    // whose law takes the temperature the storage run left at the sink
    // behind the coil).
    EXPECT_GT(highest, 101325.0);
    EXPECT_LT(highest, 1.25e5);
    EXPECT_GT(tank->GetState().level, 0.0);
    EXPECT_GT(drawn[Material(kMethanolId)], 0.0);
    const MaterialSet held = HeldMoles();
    for (const auto& [material, moles] : fed) {
        SCOPED_TRACE(material->GetID());
        const auto there = held.find(material);
        EXPECT_NEAR(((there == held.end() ? 0.0 : there->second) + drawn[material]) / moles, 1.0, 1e-9);
    }
}

// An evaporator fed until it is full and then boiled on by its coil's
// 170 C steam for an hour: no hotter than the steam, and no higher pressure
// than its vapour drawn off through the gas line leaves it.
TEST_F(SimuMixTankTest, AnEvaporatorBoilingFullUnderItsCoilStaysBelowItsSteam)
{
    BuildHeatedPlant();
    PickType("蒸发器");
    ASSERT_TRUE(Engine().DoInitialize());
    double hottest = 0.0;
    double highest = 0.0;
    for (int tick = 0; tick < 4000; ++tick) {
        Step();
        hottest = std::max(hottest, tank->GetState().temperature);
        highest = std::max(highest, tank->GetState().pressure);
    }
    EXPECT_GT(tank->GetState().levelPercent, 95.0);
    EXPECT_GT(hottest, 100.0);
    EXPECT_LE(hottest, 170.0);
    EXPECT_LT(highest, 3e5);
}

// Water shut in an evaporator and in a flash tank and boiled for an hour by
// the coil's 170 C steam: the vapour has nowhere to go, so the contents
// boil under a rising pressure. The coil gives no more than brings them to
// where they boil at the steam's temperature: they come up to it and go no
// further, nor does their pressure pass the water's vapour pressure there.
TEST_F(SimuMixTankTest, ShutInBoilingContentsComeUpToTheSteamAndNoFurther)
{
    auto* flash = Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK);
    PickType(*tank, "蒸发器");
    PickType(*flash, "闪蒸罐");
    const std::vector<std::pair<CSimuMixTank*, ShutInPlant>> plants{{tank, BuildShutInPlant(*tank)},
                                                                    {flash, BuildShutInPlant(*flash)}};
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndHeat(plants, 9000.0);
    for (int tick = 0; tick < 3600; ++tick) {
        Step();
        for (CSimuMixTank* heated : {tank, flash})
            ASSERT_LE(heated->GetState().temperature, kSteamTemperature + kBubblePointTolerance)
                << heated->GetDeviceStyle() << " tick " << tick;
    }
    for (CSimuMixTank* heated : {tank, flash}) {
        SCOPED_TRACE(heated->GetDeviceStyle());
        EXPECT_GT(heated->GetState().temperature, kSteamTemperature - 0.1);
        EXPECT_GT(heated->Agent()->GetGasMole(), 0.0);
        EXPECT_LT(heated->GetState().pressure, kSteamPressure);
    }
}

// An evaporator boiled dry by the coil's 170 C steam, its vapour let out
// through a throttled gas line: its last liquid boils no hotter than the
// steam, and the gas left behind is not heated past it.
TEST_F(SimuMixTankTest, AnEvaporatorBoiledDryByItsCoilStaysAtOrBelowItsSteam)
{
    PickType("蒸发器");
    const ShutInPlant plant = BuildShutInPlant(*tank);
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndHeat({{tank, plant}}, 2000.0);
    plant.gas->SetOpening(1.0);
    double hottest = 0.0;
    for (int tick = 0; tick < 3600; ++tick) {
        Step();
        hottest = std::max(hottest, tank->GetState().temperature);
    }
    EXPECT_EQ(tank->Agent()->GetLiqMole(), 0.0);
    EXPECT_LE(hottest, kSteamTemperature + kBubblePointTolerance);
    EXPECT_GT(tank->GetState().temperature, kSteamTemperature - 0.1);
}

// The same in a flash tank, which never lags its temperature: every tick the
// contents gain what the steam gives and the streams bring, no more (the
// last liquid turns to vapour with the heat that boils it, none made); the
// vapour left is not heated past the steam, and as it drains it stands at
// the pressure it gives in the gas space, down to the tank's pressure
// without gas.
TEST_F(SimuMixTankTest, AFlashTankBoiledDryByItsCoilStaysAtOrBelowItsSteamAndAtItsGasPressure)
{
    PickType("闪蒸罐");
    const ShutInPlant plant = BuildShutInPlant(*tank);
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndHeat({{tank, plant}}, 2000.0);
    plant.gas->SetOpening(1.0);
    CSimuMediaAgent& agent = *tank->Agent();
    bool dried = false;
    for (int tick = 0; tick < 3600; ++tick) {
        const double before = HeldEnthalpy(agent);
        Step();
        const double brought =
            EnthalpyFlowAt(0) + EnthalpyFlowAt(3) - EnthalpyFlowAt(4) - EnthalpyFlowAt(1) - EnthalpyFlowAt(2);
        // Within what the bubble point search leaves of the split.
        ASSERT_NEAR(HeldEnthalpy(agent) - before, brought, 1e-4 * std::abs(brought) + 100.0) << "tick " << tick;
        ASSERT_LE(tank->GetState().temperature, kSteamTemperature + kBubblePointTolerance) << "tick " << tick;
        if (agent.GetLiqMole() > 0.0)
            continue;
        dried = true;
        const double gasPressure = tank->GetPressureUnderNoGas()
            + agent.GetGasMole() * 8.314 * (agent.Temperature() + 273.15) / tank->GetGasValidVolume();
        ASSERT_NEAR(tank->GetState().pressure, gasPressure, 1e-3 * gasPressure) << "tick " << tick;
    }
    EXPECT_TRUE(dried);
    EXPECT_GT(tank->GetState().temperature, kSteamTemperature - 0.1);
    EXPECT_LT(tank->GetState().pressure, 1.02e5);
}

// A charge of two or three components, large or small, shut in a flash tank
// or an evaporator (without its temperature lag, which changes the heat on
// purpose) and boiled by the coil's 170 C steam for 15 minutes, its vapour
// let out through a gas valve nearly shut, throttled or wide open, or
// filling a short tank to its brim (where the gas space is down to its last
// litre and a mole of vapour presses nearly 40 bar) with its gas valve nearly
// shut, throttled or wide open: every
// tick the contents gain what the steam gives and the streams bring, no
// more and no less (the phase changes neither make nor lose heat, also
// where a component runs out of the liquid or the balance's temperature
// lies beyond a component's enthalpy law), and they never pass the steam
// nor fall below the 20 C charge. The tank shows its pressure without gas
// while it holds liquid only where the liquid is not above its bubble point
// at that pressure: otherwise it fills the gas space with its vapour, also
// in a tick whose gas the line took all of, or that the line left holding
// less than the liquid's vapour pressure.
struct BoiledCharge {
    const char* type;
    std::vector<SourceEntry> charge;
    double moles;
    double gasOpening; // %
    double height = 3.0; // m, the tank's
};

class SimuMixTankBoiledChargeTest : public SimuMixTankTest, public testing::WithParamInterface<BoiledCharge> {};

TEST_P(SimuMixTankBoiledChargeTest, GainsWhatCrossesItAndStaysAtOrBelowItsSteam)
{
    const BoiledCharge& c = GetParam();
    PickType(c.type);
    const ShutInPlant plant = BuildShutInPlant(*tank, c.charge);
    tank->GetDesign().height = c.height;
    tank->Agent()->SetDynamicCompensate_OnOff(false);
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndHeat({{tank, plant}}, c.moles);
    plant.gas->SetOpening(c.gasOpening);
    CSimuMediaAgent& agent = *tank->Agent();
    double given = 0.0;
    for (int tick = 0; tick < 900; ++tick) {
        const double before = HeldEnthalpy(agent);
        Step();
        const double noGas = tank->GetPressureUnderNoGas();
        if (agent.GetLiqMole() > 0.0 && tank->GetState().pressure == noGas) {
            MaterialSet vapour;
            const double bubble = CalBubblePointT(agent.GetPhaseComposition(MATERIAL_PHASE_LIQUID), &vapour, noGas,
                                                  agent.Temperature());
            ASSERT_GE(bubble, agent.Temperature() - kBubbleDewPointResolution) << "tick " << tick;
        }
        const double steam = EnthalpyFlowAt(3) - EnthalpyFlowAt(4);
        const double brought = EnthalpyFlowAt(0) + steam - EnthalpyFlowAt(1) - EnthalpyFlowAt(2);
        given += steam;
        // Within what the temperature searches (to 0.01 K) leave.
        ASSERT_NEAR(HeldEnthalpy(agent) - before, brought, 1e-4 * std::abs(brought) + 1000.0) << "tick " << tick;
        ASSERT_LE(tank->GetState().temperature, kSteamTemperature + kBubblePointTolerance) << "tick " << tick;
        ASSERT_GE(tank->GetState().temperature, kChargeTemperature) << "tick " << tick;
    }
    EXPECT_GT(given, 0.0);
    EXPECT_GT(tank->GetState().temperature, kSteamTemperature - 0.1);
}

// Water and methanol 0.8/0.2, and water, methanol and methyl acrylate
// 0.8/0.1/0.1.
const std::vector<SourceEntry> kTwoComponents{{MATERIAL_PHASE_LIQUID, kWaterId, 0.8},
                                              {MATERIAL_PHASE_LIQUID, kMethanolId, 0.2}};
const std::vector<SourceEntry> kThreeComponents{{MATERIAL_PHASE_LIQUID, kWaterId, 0.8},
                                                {MATERIAL_PHASE_LIQUID, kMethanolId, 0.1},
                                                {MATERIAL_PHASE_LIQUID, 4, 0.1}};

std::vector<BoiledCharge> BoiledCharges()
{
    std::vector<BoiledCharge> charges;
    for (const char* type : {CSimuMixTank::kFlashType, CSimuMixTank::kEvaporatorType})
        for (const std::vector<SourceEntry>* charge : {&kTwoComponents, &kThreeComponents})
            for (double moles : {2000.0, 300.0})
                for (double gasOpening : {0.05, 1.0, 20.0})
                    charges.push_back({type, *charge, moles, gasOpening});
    // Some 1 400 mol fill a tank of 1 cm.
    for (const char* type : {CSimuMixTank::kFlashType, CSimuMixTank::kEvaporatorType})
        for (const std::vector<SourceEntry>* charge : {&kTwoComponents, &kThreeComponents})
            for (double gasOpening : {0.05, 1.0, 20.0})
                charges.push_back({type, *charge, 2000.0, gasOpening, 0.01});
    return charges;
}

INSTANTIATE_TEST_SUITE_P(ChargesAndGasValves, SimuMixTankBoiledChargeTest, testing::ValuesIn(BoiledCharges()),
                         [](const testing::TestParamInfo<BoiledCharge>& info) {
                             const BoiledCharge& c = info.param;
                             const bool flash = c.type == std::string(CSimuMixTank::kFlashType);
                             return std::string(flash ? "Flash" : "Evaporator")
                                 + (c.charge.size() == 2 ? "TwoComponents" : "ThreeComponents")
                                 + (c.height < 3.0 ? "ToTheBrim" : std::to_string(int(c.moles)) + "Mol") + "GasValve"
                                 + std::to_string(int(c.gasOpening * 100)) + "Hundredths";
                         });

TEST_F(SimuMixTankTest, TheSettingsDialogShowsThePagesOfTheDeviceType)
{
    TypePickingDialogs dialogs;
    tank->DoParameterConfigure();
    EXPECT_TRUE(dialogs.settingsShown.empty()); // a storage tank has none

    dialogs.picked = "闪蒸罐";
    tank->DoConfigure();
    ASSERT_EQ(AgentClassOf(*tank), typeid(CSimuMediaFlashAgent));
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.activity[Material(kWaterId)] = {};
        settings.connPointPositions[Point(3)] = "进料点";
        return true;
    };
    tank->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& flash = dialogs.settingsShown[0];
    EXPECT_TRUE(flash.m_bConnPointPosition && flash.m_bTowerSet && flash.m_bEvaporationPara && flash.m_bHenry);
    EXPECT_FALSE(flash.m_bSeparation);
    EXPECT_EQ(flash.connPointPositionNames.size(), 5u);
    ASSERT_EQ(flash.connPointLocations.size(), 5u);
    for (const auto& [point, location] : flash.connPointLocations)
        EXPECT_EQ(location, (TowerPosition{1, 0}));
    EXPECT_EQ(tank->Agent()->GetActivity().count(Material(kWaterId)), 1u);
    EXPECT_EQ(tank->Positions().at(Point(3)), CString("进料点"));

    dialogs.picked = "气体分离器";
    tank->DoConfigure();
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[Material(12)] = 0.7;
        return true;
    };
    tank->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 2u);
    const CSimuDeviceSettings& separator = dialogs.settingsShown[1];
    EXPECT_TRUE(separator.m_bSeparation && separator.m_bConnPointPosition);
    EXPECT_FALSE(separator.m_bEvaporationPara || separator.m_bTowerSet);
    EXPECT_EQ(separator.connPointPositionNames.size(), 5u);
    auto* agent = dynamic_cast<CSimuMediaLGSeparatorAgent*>(tank->Agent());
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetMaterialSeparatorEffSet().at(Material(12)), 0.7);
}

TEST_F(SimuMixTankTest, TheTypePropertyIsTheDeviceStyleAlsoOfALoadedTank)
{
    CSimuProperty* type = PropertyOf(*tank, 2);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetName(), CString("设备类型"));
    PickType("蒸发器");
    EXPECT_EQ(tank->GetDeviceStyle(), CString("蒸发器"));
    EXPECT_EQ(type->GetValue(), CString("蒸发器"));

    // The loaded tank's property edits the loaded tank, not the stored one.
    const std::unique_ptr<CSimuMixTank> loaded = Loaded<CSimuMixTank>(Stored(*tank));
    ASSERT_NE(loaded, nullptr);
    CSimuProperty* loadedType = PropertyOf(*loaded, 2);
    ASSERT_NE(loadedType, nullptr);
    EXPECT_EQ(loadedType->GetValue(), CString("蒸发器"));
    loadedType->SetValue("气体分离器");
    EXPECT_EQ(loaded->GetDeviceStyle(), CString("气体分离器"));
    EXPECT_EQ(tank->GetDeviceStyle(), CString("蒸发器"));
}

// A full tank takes no more feed, as every vessel: fed with its discharges
// shut it fills to the brim (within what the last ticks' feed brought in)
// and no further.
TEST_F(SimuMixTankTest, AFullTankTakesNoMoreFeed)
{
    tank->GetState().levelPercent = 99.0;
    EXPECT_TRUE(tank->hasStorageSpace(Point(0)));
    tank->GetState().levelPercent = 99.5;
    EXPECT_FALSE(tank->hasStorageSpace(Point(0)));
    for (std::size_t n = 1; n < 5; ++n)
        EXPECT_TRUE(tank->hasStorageSpace(Point(n))) << n;
    tank->GetState().levelPercent = 0.0;

    // About 3 000 mol/s of water: the tank is full after some 170 ticks.
    CSimuSource* feed = AddSourceOf(5e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}});
    ThroughValve(Out(feed), Point(0), 0.5);
    ThroughValve(Point(1), In(AddSink(101325.0)), 0.0);
    ThroughValve(Point(2), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(400);
    const double full = tank->GetState().levelPercent;
    EXPECT_GT(full, 99.0);
    EXPECT_LT(full, 101.0);
    Step(200);
    EXPECT_EQ(tank->GetState().levelPercent, full);
    EXPECT_EQ(Point(0)->GetLinkStream()->MoleFlow(), 0.0);
    EXPECT_TRUE(std::isfinite(tank->GetState().pressure));
}

// A tank of each type, a quarter of the default section, fed cold water
// through a wide open valve, a tick's feed lifting its level by tens of
// points, and drained at the bottom: its feed is cut to the room above the
// liquid, so it fills to its brim and no further.
TEST_F(SimuMixTankTest, FilledFromAStrongFeedEachTypeStopsAtItsBrim)
{
    std::vector<CSimuMixTank*> tanks;
    for (const char* type : {CSimuMixTank::kStorageType, CSimuMixTank::kEvaporatorType, CSimuMixTank::kFlashType}) {
        CSimuMixTank* fed = tanks.empty() ? tank : Add<CSimuMixTank>(SIMUOBJECT_MIX_TANK);
        PickType(*fed, type);
        fed->GetDesign().radius = 0.5;
        ThroughValve(Out(AddSourceOf(5e5, 20.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})),
                     fed->GetConnPointByIndex(0), 100.0);
        ThroughValve(fed->GetConnPointByIndex(1), In(AddSink(101325.0)), 30.0);
        ThroughValve(fed->GetConnPointByIndex(2), In(AddSink(101325.0)), 1.0);
        tanks.push_back(fed);
    }
    ASSERT_TRUE(Engine().DoInitialize());
    struct Filling {
        double highest = 0.0;
        double steepest = 0.0;
    };
    std::vector<Filling> filling(tanks.size());
    for (int tick = 0; tick < 300; ++tick) {
        std::vector<double> before;
        for (CSimuMixTank* fed : tanks)
            before.push_back(fed->GetState().levelPercent);
        Step();
        for (std::size_t n = 0; n < tanks.size(); ++n) {
            const double level = tanks[n]->GetState().levelPercent;
            Filling& f = filling[n];
            f.highest = std::max(f.highest, level);
            if (level < 99.0)
                f.steepest = std::max(f.steepest, level - before[n]);
        }
    }
    for (std::size_t n = 0; n < tanks.size(); ++n) {
        SCOPED_TRACE(tanks[n]->GetDeviceStyle().GetString());
        EXPECT_GT(filling[n].steepest, 10.0);
        EXPECT_GT(filling[n].highest, 99.0);
        EXPECT_LE(filling[n].highest, 100.0 + CPlantValueBounds::kOverfillPerTick);
    }
}

// Water carrying a little gas fills the room with its liquid only, its gas
// going to the gas space (which holds it at the feed's drive): a room for
// one and a half times the water a tick's feed brings leaves the feed as it
// is, a room for half of it halves the feed.
TEST_F(SimuMixTankTest, AWetGasFeedIsCutToTheRoomByItsLiquidOnly)
{
    constexpr double kGasShare = 1e-4;
    PickType(CSimuMixTank::kFlashType);
    ThroughValve(Out(AddSourceOf(5e5, 20.0, {{MATERIAL_PHASE_GAS, NITROGEN, kGasShare},
                                             {MATERIAL_PHASE_LIQUID, kWaterId, 1.0 - kGasShare}})),
                 Point(0), 100.0);
    ThroughValve(Point(1), In(AddSink(101325.0)), 0.0);
    ThroughValve(Point(2), In(AddSink(101325.0)), 100.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(1);
    CSimuStream& feed = *Point(0)->GetLinkStream();
    const double flow = feed.MoleFlow();
    ASSERT_NEAR(feed.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0 - kGasShare, 1e-12);
    const MaterialSet* water = feed.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double liquid = (1.0 - kGasShare) * flow * GetMaterialSetMolecularWeight(water) / 1000.0 /
                          GetMaterialSetDensity(water, MATERIAL_PHASE_LIQUID, feed.Temperature(), feed.OutPressure());
    // Half of it is more than the least gas space the tank keeps, a litre.
    ASSERT_GT(liquid, 0.002);
    const double section = std::numbers::pi * tank->GetDesign().radius * tank->GetDesign().radius;
    tank->GetState().level = tank->GetDesign().height - 1.5 * liquid / section;
    tank->LimitOutflows(1.0);
    EXPECT_DOUBLE_EQ(feed.MoleFlow(), flow);
    tank->GetState().level = tank->GetDesign().height - 0.5 * liquid / section;
    tank->LimitOutflows(1.0);
    EXPECT_NEAR(feed.MoleFlow(), 0.5 * flow, 1e-9 * flow);
}

TEST_F(SimuMixTankTest, EveryAgentKindStoresTheSameBytesAfterLoading)
{
    BuildHeatedPlant();
    ASSERT_TRUE(Engine().DoInitialize());
    for (const char* type : {"储罐", "蒸发器", "闪蒸罐", "气体分离器"}) {
        SCOPED_TRACE(type);
        PickType(type);
        Step(20);
        const std::vector<BYTE> bytes = Stored(*tank);
        const std::unique_ptr<CSimuMixTank> loaded = Loaded<CSimuMixTank>(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetDeviceStyle(), CString(type));
        EXPECT_EQ(AgentClassOf(*loaded), AgentClassOf(*tank));
        EXPECT_EQ(Stored(*loaded), bytes);
    }
}

// Where the coil's steam comes from and goes to.
enum class CoilPath { Direct, OutletThroughATee, InletFromATee, InletFromATeeWithAnOpenBranch };

class CoilPathTest : public SimuMixTankTest, public testing::WithParamInterface<CoilPath> {};

// The tank drives both coil lines itself; a tee before or after the coil
// hands on what the coil passes in that same tick, so every mole of steam
// is accounted for. The steam leaves to sinks below the tank's pressure, so
// a tee after the coil has a drop to pass it on.
TEST_P(CoilPathTest, EveryMoleOfSteamThroughTheCoilIsAccountedFor)
{
    FeedAndDrain(*tank);
    CSimuConnPoint* steam = Out(AddSourceOf(6e5, 170.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}}));
    CSimuConnPoint* inlet = Point(3);
    CSimuConnPoint* outlet = In(AddSink(1e5));
    if (GetParam() != CoilPath::Direct) {
        auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        if (GetParam() == CoilPath::OutletThroughATee) {
            Pipe(tee->GetConnPointByIndex(2), In(AddSink(1e5)));
            Pipe(tee->GetConnPointByIndex(1), outlet);
            outlet = tee->GetConnPointByIndex(0);
        } else {
            ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(101325.0)),
                         GetParam() == CoilPath::InletFromATee ? 0.0 : 1.0);
            Pipe(tee->GetConnPointByIndex(1), inlet);
            inlet = tee->GetConnPointByIndex(0);
        }
    }
    ThroughValve(steam, inlet, 2.0);
    Pipe(Point(4), outlet);
    ASSERT_TRUE(Engine().DoInitialize());
    StepKeepingTheAccount(60, [](int) {}, [] {});
    EXPECT_GT(Point(4)->GetLinkStream()->MoleFlow(), 0.0);
    EXPECT_GT(tank->CoilHeat(), 0.0);
}

std::string CoilPathName(const testing::TestParamInfo<CoilPath>& info)
{
    const char* names[] = {"Direct", "OutletThroughATee", "InletFromATee", "InletFromATeeWithAnOpenBranch"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, CoilPathTest,
                         testing::Values(CoilPath::Direct, CoilPath::OutletThroughATee, CoilPath::InletFromATee,
                                         CoilPath::InletFromATeeWithAnOpenBranch),
                         CoilPathName);

using CoilOutletTest = HeatingOutletTest<SimuMixTankTest>;

// Steam that gives the contents less than condensing it all leaves the coil
// partly as it came: the outlet states the phases it carries (wet steam as
// liquid and gas, uncondensed steam as gas), so a device behind it that
// goes by that state sees them, and what it passes on carries every mole
// and every joule the coil let out.
TEST_P(CoilOutletTest, TheOutletStatesThePhasesItCarriesAndTheDeviceBehindPassesThemOn)
{
    FeedAndDrain(*tank);
    CSimuSource* steam = AddSourceOf(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
    SetSteam(*steam, GetParam().steam);
    ThroughValve(Out(steam), Point(3), 20.0);
    CSimuStream* passedOn = LeadOutlet(Point(4));
    ASSERT_TRUE(Engine().DoInitialize());
    CSimuStream& outlet = *Point(4)->GetLinkStream();
    int steamLeft = 0;
    StepKeepingTheAccount(
        60, [](int) {},
        [&] {
            steamLeft += outlet.GetPhaseFraction(MATERIAL_PHASE_GAS) > 0.0;
            ASSERT_EQ(Point(4)->GetLinkStreamLine()->GetPhaseState(), GetMixPMaterialPhaseState(outlet.GetPhaseList()));
            ExpectOutletStatesWhatItCarries(outlet, passedOn);
        });
    EXPECT_GT(outlet.MoleFlow(), 0.0);
    EXPECT_GT(steamLeft, 0);
    EXPECT_GT(tank->CoilHeat(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(SteamsAndEnds, CoilOutletTest, testing::ValuesIn(HeatingOutletCases()), HeatingOutletName);

// Hot gas trickling into an empty tank through a valve from a source a
// fraction of a pascal above it: some 1e-5 mol/s, a few 1e-6 mol in a tick
// at first. The tank's type, the gas and its temperature (℃), and how far
// its source stands above the tank (Pa).
struct TrickledTank {
    const char* type;
    UINT gas;
    double temperature;
    double above;
};

void PrintTo(const TrickledTank& c, std::ostream* out)
{
    *out << c.type << ", gas " << c.gas << " at " << c.temperature << " ℃, " << c.above << " Pa above";
}

std::vector<TrickledTank> TrickledTanks()
{
    std::vector<TrickledTank> tanks;
    for (const char* type : {CSimuMixTank::kStorageType, CSimuMixTank::kEvaporatorType, CSimuMixTank::kFlashType,
                             CSimuMixTank::kGasSeparatorType}) {
        tanks.push_back({type, NITROGEN, 200.0, 0.5});
        tanks.push_back({type, kWaterId, 150.0, 0.2});
    }
    return tanks;
}

class SimuMixTankTrickleTest : public SimuMixTankTest, public testing::WithParamInterface<TrickledTank> {};

// Whatever the tank's type, every component's account closes and no value
// passes what reaches it, tick by tick, from the trickle's first moles on.
TEST_P(SimuMixTankTrickleTest, ATrickleIntoAnEmptyTankKeepsEveryAccountAndBound)
{
    const TrickledTank& c = GetParam();
    PickType(c.type);
    ThroughValve(Out(AddSourceOf(101325.0 + c.above, c.temperature, {{MATERIAL_PHASE_GAS, c.gas, 1.0}})), Point(0),
                 10.0);
    ThroughValve(Point(1), In(AddSink(101325.0)), 0.0);
    ThroughValve(Point(2), In(AddSink(101325.0)), 0.0);
    ASSERT_TRUE(Engine().DoInitialize());
    CPlantValueBounds bounds(Engine());
    double least = 1.0;
    int tick = 0;
    StepKeepingTheAccount(
        30, [&](int each) { tick = each; },
        [&] {
            if (const double held = tank->Agent()->GetTotalMole(); held > 0.0)
                least = std::min(least, held);
            ExpectEveryValueSound(bounds, tick);
        });
    EXPECT_LT(least, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(TypesAndGases, SimuMixTankTrickleTest, testing::ValuesIn(TrickledTanks()));

// A charge boiled in an evaporator or a flash tank, its vapour let out
// slowly and then wide with the steam shut, its liquid drained dry and
// charged again: saved at any moment, also where the agent lists one phase
// and keeps the composition of the other (at 0 where the phase ran out, or
// as the last flash left it), the reopened run steps on in the very bytes of
// the run that went on.
struct ReopenedCharge {
    const char* type;
    std::vector<SourceEntry> charge;
};

void PrintTo(const ReopenedCharge& c, std::ostream* out)
{
    *out << c.type << " on " << c.charge.size() << " components";
}

class SimuMixTankReopenedTest : public SimuMixTankTest, public testing::WithParamInterface<ReopenedCharge> {};

TEST_P(SimuMixTankReopenedTest, SavedWithAPhaseDrawnOffItStepsOnAsTheRunThatWentOn)
{
    PickType(GetParam().type);
    const ShutInPlant plant = BuildShutInPlant(*tank, GetParam().charge);
    ASSERT_TRUE(Engine().DoInitialize());
    FillAndHeat({{tank, plant}}, 2000.0);
    const auto operate = [&](int tick) {
        const int stage = tick / 60;
        const bool ventedCold = stage == 1 || stage == 4;
        plant.steam->SetOpening(ventedCold ? 0.0 : 20.0);
        plant.gas->SetOpening(ventedCold ? 100.0 : 1.0);
        plant.liquid->SetOpening(stage == 3 ? 100.0 : 0.0);
        plant.feed->SetOpening(stage == 4 ? 0.05 : 0.0);
    };
    const auto keepsAPhaseItDoesNotList = [&] {
        const MixPMaterialSet& listed = *tank->Agent()->GetPhaseList();
        return std::ranges::any_of(std::array{MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS}, [&](int phase) {
            return std::ranges::none_of(listed, [&](const PhaseMaterialSet& entry) { return entry.phase == phase; })
                && !tank->Agent()->GetPhaseComposition(phase)->empty();
        });
    };
    int savedKeepingAPhaseItDoesNotList = 0;
    for (int tick = 0; tick < 360; ++tick) {
        operate(tick);
        Step();
        if (tick % 10 != 9)
            continue;
        savedKeepingAPhaseItDoesNotList += keepsAPhaseItDoesNotList() ? 1 : 0;
        SCOPED_TRACE("saved at tick " + std::to_string(tick));
        ExpectReopenedRunStepsOnAsTheRunThatWentOn(Engine(), 2);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(savedKeepingAPhaseItDoesNotList, 3);
}

INSTANTIATE_TEST_SUITE_P(TypesAndCharges, SimuMixTankReopenedTest,
                         testing::Values(ReopenedCharge{CSimuMixTank::kEvaporatorType, kTwoComponents},
                                         ReopenedCharge{CSimuMixTank::kEvaporatorType, kThreeComponents},
                                         ReopenedCharge{CSimuMixTank::kFlashType, kTwoComponents},
                                         ReopenedCharge{CSimuMixTank::kFlashType, kThreeComponents}),
                         [](const testing::TestParamInfo<ReopenedCharge>& info) {
                             const bool flash = info.param.type == std::string(CSimuMixTank::kFlashType);
                             return std::string(flash ? "Flash" : "Evaporator")
                                 + (info.param.charge.size() == 2 ? "TwoComponents" : "ThreeComponents");
                         });

} // namespace

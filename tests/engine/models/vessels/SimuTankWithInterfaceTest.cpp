#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/vessels/SimuTankWithInterface.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

class SimuTankWithInterfaceTest : public EquipmentTest {
protected:
    // The record a project file holds, written field by field: the device
    // part of a tank with its four points, version 0, the values, an
    // empty holder, no properties and two empty layers.
    std::vector<BYTE> HandMadeRecord(double radius, double height, double mass, double level)
    {
        CSimuTankWithInterface source;
        source.Create();
        const double volume = std::numbers::pi * radius * radius * height;
        return StoreBytes([&](CArchive& ar) {
            source.CSimuConnDevice::Serialize(ar);
            ar << std::int32_t{0} << level / 100.0 * height << level << radius << height << 101325.0 << 30.0 << volume
               << mass << volume * 1000.0 << 1000.0 << 151987.5 << 0.0 << 0.0;
            source.SaveMixPMaterialSet(ar);
            ar << std::int32_t{0};                  // no properties
            ar << std::int32_t{0} << std::int32_t{0}; // two empty layers
        });
    }
    // Phase equilibrium coefficients K = a / b of a component.
    void SetK(UINT material, double k) { Material(material)->GetPhaseEquilibriumFunctor()->SetCoefficients({k, 1.0}); }
};

TEST_F(SimuTankWithInterfaceTest, AHandMadeRecordLoadsAndADamagedOneRaises)
{
    const std::vector<BYTE> record = HandMadeRecord(1.5, 4.0, 2000.0, 30.0);
    CSimuTankWithInterface tank;
    LoadBytes(record, [&](CArchive& ar) { tank.Serialize(ar); });
    EXPECT_EQ(tank.GetDesign().radius, 1.5);
    EXPECT_EQ(tank.GetState().liquidMass, 2000.0);
    EXPECT_EQ(tank.GetState().level, 30.0);
    EXPECT_EQ(tank.GetConnPointsCount(), 4u);
    EXPECT_EQ(tank.GetPropertySet().size(), 9u); // the defaults, bound to the record's members
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { tank.Serialize(ar); });
    CSimuTankWithInterface reloaded;
    LoadBytes(stored, [&](CArchive& ar) { reloaded.Serialize(ar); });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { reloaded.Serialize(ar); }), stored);
    for (std::size_t cut : {record.size() - 1, record.size() - 9, record.size() / 2}) {
        const std::vector<BYTE> damaged(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
        CSimuTankWithInterface broken;
        EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { broken.Serialize(ar); }), CArchiveException);
    }
}

// Three components with K = 0.5, 2 and 1 in equal parts split at half the
// moles each: the lower layer 4/9, 2/9, 1/3, the upper K times that.
TEST_F(SimuTankWithInterfaceTest, AThreeComponentLiquidSplitsIntoTwoLayers)
{
    CSimuTankWithInterface tank;
    tank.Create();
    SetK(kWaterId, 0.5);
    SetK(kMethanolId, 2.0);
    SetK(ACRYLIC_ACID, 1.0);
    MaterialSet& liquid = *tank.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    liquid = {{Material(kWaterId), 1.0 / 3.0}, {Material(kMethanolId), 1.0 / 3.0}, {Material(ACRYLIC_ACID), 1.0 / 3.0}};
    tank.SplitLiquidPhases(1000.0);
    EXPECT_NEAR(tank.LowerPhase().at(Material(kWaterId)), 4.0 / 9.0, 1e-6);
    EXPECT_NEAR(tank.LowerPhase().at(Material(kMethanolId)), 2.0 / 9.0, 1e-6);
    EXPECT_NEAR(tank.LowerPhase().at(Material(ACRYLIC_ACID)), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(tank.UpperPhase().at(Material(kWaterId)), 2.0 / 9.0, 1e-6);
    EXPECT_NEAR(tank.UpperPhase().at(Material(kMethanolId)), 4.0 / 9.0, 1e-6);
    EXPECT_GT(tank.GetState().interfaceLevel, 0.0);

    // Two significant components: one layer.
    liquid = {{Material(kWaterId), 0.6}, {Material(kMethanolId), 0.395}, {Material(ACRYLIC_ACID), 0.005}};
    tank.SplitLiquidPhases(1000.0);
    EXPECT_EQ(tank.LowerPhase(), liquid);
    EXPECT_EQ(tank.UpperPhase(), liquid);
    EXPECT_EQ(tank.GetState().interfaceLevel, 0.0);
}

TEST_F(SimuTankWithInterfaceTest, FeedFillsTheTankAndItsPointsAnswerByPlace)
{
    CSimuTankWithInterface* tank = nullptr;
    {
        auto made = std::make_unique<CSimuTankWithInterface>();
        made->Create();
        tank = made.get();
        Engine().AddSimuDevice(made.release());
    }
    CSimuConnPoint* feed = tank->GetConnPointByIndex(0);
    CSimuConnPoint* bottom = tank->GetConnPointByIndex(1);
    CSimuConnPoint* side = tank->GetConnPointByIndex(3);
    ThroughValve(Out(AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), feed, 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(20);
    const CSimuTankWithInterface::State& state = tank->GetState();
    ASSERT_GT(state.liquidMass, 0.0);
    EXPECT_NEAR(state.temperature, 40.0, 1e-6);
    EXPECT_EQ(tank->LowerPhase(), tank->Liquid()); // one component: one layer
    const double rho = state.liquidDensity;
    EXPECT_NEAR(tank->Pressure(bottom), 101325.0 + rho * 9.8 * state.levelHeight, 1e-6);
    EXPECT_EQ(tank->Pressure(side), 101325.0); // below half height
    EXPECT_FALSE(tank->hasMaterial(side));
    EXPECT_TRUE(tank->hasMaterial(bottom));
    // A point moved off its place loses its role.
    bottom->SetXYZPosition(0.4, 0.0, 0.0);
    EXPECT_EQ(tank->Pressure(bottom), 101325.0);
    EXPECT_FALSE(tank->hasMaterial(bottom));
}

// Two feeds at 30 degrees C filling the tank past its side outlet, both
// layers drawn off: the layers take away their own heat, not the whole
// liquid's, so the liquid stays at its feeds' temperature.
TEST_F(SimuTankWithInterfaceTest, LayersDrawnOffLeaveTheLiquidAtItsFeedsTemperature)
{
    SetK(kWaterId, 0.5);
    SetK(kMethanolId, 2.0);
    SetK(ACRYLIC_ACID, 1.0);
    auto made = std::make_unique<CSimuTankWithInterface>();
    made->Create();
    CSimuTankWithInterface* tank = made.get();
    Engine().AddSimuDevice(made.release());
    ThroughValve(Out(AddSourceOf(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.2},
                                             {MATERIAL_PHASE_LIQUID, kMethanolId, 0.6},
                                             {MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.2}})),
                 tank->GetConnPointByIndex(0), 20.0);
    ThroughValve(Out(AddSourceOf(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 1.0}})), tank->GetConnPointByIndex(2),
                 2.0);
    ThroughValve(tank->GetConnPointByIndex(1), In(AddSink(101325.0)), 5.0);
    ThroughValve(tank->GetConnPointByIndex(3), In(AddSink(101325.0)), 20.0);
    ASSERT_TRUE(Engine().DoInitialize());
    bool sideDrawn = false;
    for (int tick = 0; tick < 1200; ++tick) {
        Step();
        sideDrawn = sideDrawn || tank->GetConnPointByIndex(3)->GetLinkStream()->MoleFlow() > 0.0;
        ASSERT_NEAR(tank->GetState().temperature, 30.0, 1e-6) << "tick " << tick;
    }
    EXPECT_TRUE(sideDrawn);
    EXPECT_GT(tank->GetState().interfaceLevel, 0.0);
}

// The liquid's composition is part of what a saved project holds: a tank
// reopened while holding liquid has its head and its layers as before.
TEST_F(SimuTankWithInterfaceTest, ATankSavedWhileHoldingLiquidReopensWithItsLiquid)
{
    auto made = std::make_unique<CSimuTankWithInterface>();
    made->Create();
    CSimuTankWithInterface* tank = made.get();
    Engine().AddSimuDevice(made.release());
    ThroughValve(Out(AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.7}, {MATERIAL_PHASE_LIQUID, DIESEL, 0.3}})),
                 tank->GetConnPointByIndex(0), 5.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(20);
    ASSERT_FALSE(tank->Liquid().empty());
    CSimuTankWithInterface reopened;
    LoadBytes(StoreBytes([&](CArchive& ar) { tank->Serialize(ar); }), [&](CArchive& ar) { reopened.Serialize(ar); });
    EXPECT_EQ(reopened.Liquid(), tank->Liquid());
    EXPECT_EQ(reopened.Pressure(reopened.GetConnPointByIndex(1)), tank->Pressure(tank->GetConnPointByIndex(1)));
}

} // namespace

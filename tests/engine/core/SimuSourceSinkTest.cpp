/*
 * Checks the two open ends of a flow network. A source imposes its pressure, temperature and
 * composition on the line that starts at it, and a sink takes over the state that arrives. The
 * network tests follow a fixed order: add the devices, join them with pipes, call DoInitialize,
 * then advance with Step and look at the result. The remaining tests check fresh devices and
 * copying without running the network.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/FlowTestSupport.h"

namespace {

using SourceSinkTest = FlowNetworkTest;

TEST_F(SourceSinkTest, NewSourcesAndSinksHaveOnePointAndTheirSettings)
{
    struct Expected {
        CSimuConnDevice* device;
        const char* caption;
        double x;
        int direction;
        std::vector<bool> readOnly; // tag, temperature, pressure, phase, composition
    };
    // The source discharges at its right edge with direction -1, and the sink receives at its left
    // edge with direction 1. Temperature and composition are read-only on the sink because they
    // follow the arriving stream, while on the source the modeller sets them.
    for (const Expected& e : {Expected{AddSource(2e5), "源", 1.0, -1, {false, false, false, true, false}},
                              Expected{AddSink(1e5), "汇", 0.0, 1, {false, true, false, true, true}}}) {
        EXPECT_EQ(e.device->GetCaption(), CString(e.caption));
        ASSERT_EQ(e.device->GetConnPointsCount(), 1u);
        CSimuConnPoint* point = e.device->GetConnPointByIndex(0);
        EXPECT_EQ(point->X(), e.x);
        EXPECT_EQ(point->Z(), 0.5);
        EXPECT_EQ(point->GetStreamDirection(), e.direction);
        EXPECT_EQ(point->GetOwner(), e.device);
        ASSERT_EQ(e.device->GetPropertyCount(), 5u);
        for (std::size_t n = 0; n < 5; ++n)
            EXPECT_EQ(e.device->GetPropertyByIndex(n)->isReadOnly(), e.readOnly[n]) << e.caption << n;
        EXPECT_EQ(e.device->Temperature(point), 20.0);
        EXPECT_EQ(e.device->PhaseState(nullptr), 0);
        EXPECT_TRUE(e.device->hasStorageSpace(point));
        // No pipe is attached yet, so there is no material set to hand out.
        EXPECT_EQ(e.device->GetMaterialSet(point), nullptr);
    }
    // These questions about a device's role are answered without Create, a network or a connection
    // point.
    CSimuSource source(0);
    CSimuSink sink(0);
    EXPECT_TRUE(source.isSource(nullptr));
    EXPECT_TRUE(source.hasMaterial(nullptr));
    EXPECT_FALSE(sink.isSource(nullptr));
    EXPECT_FALSE(sink.hasMaterial(nullptr));
    EXPECT_TRUE(sink.isSink(nullptr));
}

TEST_F(SourceSinkTest, TheSinkFollowsTheArrivingTemperatureUntilTheModellerFixesIt)
{
    CSimuSource* source = AddSource(3e5, 70.0);
    CSimuSink* sink = AddSink(101325.0);
    Pipe(Out(source), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    // DoInitialize alone does not carry the temperature over; the first tick does.
    EXPECT_EQ(sink->Temperature(nullptr), 20.0);
    Step();
    EXPECT_EQ(sink->Temperature(nullptr), 70.0);

    CSimuProperty* temperature = sink->GetPropertyByIndex(1);
    // The read-only flag also decides who controls the value. Once it is cleared, the 15 set here
    // survives the next tick although the stream still arrives at 70.
    temperature->SetReadOnly(false);
    temperature->SetData(15.0);
    Step();
    EXPECT_EQ(sink->Temperature(nullptr), 15.0);
}

TEST_F(SourceSinkTest, TheSinkUpdatesItsCompositionInPlaceSoBoundPropertiesStayValid)
{
    CSimuSource* source = AddSource(3e5);
    CSimuSink* sink = AddSink(101325.0);
    Pipe(Out(source), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    // One tick lets the liquid arrive; the child properties for its materials are fetched after
    // that.
    Step();
    auto* composition = static_cast<CSimuPropertyListComposition*>(sink->GetPropertyByIndex(4));
    ASSERT_NE(composition->GetChildProperty(MATERIAL_PHASE_LIQUID), nullptr);
    CSimuPropertyPercent* water = composition->GetChildProperty(MATERIAL_PHASE_LIQUID)->GetMaterialProperty(WATER);
    ASSERT_NE(water, nullptr);
    const DWORD waterId = water->GetID();
    EXPECT_DOUBLE_EQ(water->GetData(), 100.0);

    source->SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.5);
    source->SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_LIQUID, 0.5);
    Step(2);
    // The same object must still be registered under the same ID. If the sink rebuilt its
    // composition on each tick, this pointer would dangle and anything bound to the ID would lose
    // its value.
    EXPECT_EQ(Engine().GetPropertyByID(waterId), water);
    EXPECT_DOUBLE_EQ(water->GetData(), 50.0);
    CSimuPropertyPercent* methanol =
        composition->GetChildProperty(MATERIAL_PHASE_LIQUID)->GetMaterialProperty(METHANOL);
    ASSERT_NE(methanol, nullptr);
    // A material that arrives later gets a property of its own, which can be found through the
    // engine like the first.
    EXPECT_EQ(Engine().GetPropertyByID(methanol->GetID()), methanol);
}

TEST_F(SourceSinkTest, ASinkWithoutAStreamKeepsItsState)
{
    CSimuSink* sink = AddSink(101325.0);
    // The temperature property is read-only at this point, but the setter on the device still
    // works. With nothing arriving, the 33 is not overwritten.
    sink->SetTemperature(33.0);
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2);
    EXPECT_EQ(sink->Temperature(nullptr), 33.0);
    EXPECT_TRUE(sink->GetPhaseList()->empty());
}

TEST_F(SourceSinkTest, TheSourceImposesItsStateOnItsLineEvenWithoutFlow)
{
    CSimuSource* source = AddSource(3e5, 80.0);
    CTestFlowElement* valve = AddElement();
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* pipe = Pipe(Out(source), In(valve));
    Pipe(Out(valve), In(sink));
    // The valve keeps the flow at zero, so the state found on the line below cannot have been
    // carried there by moving material.
    valve->blocked = true;
    ASSERT_TRUE(Engine().DoInitialize());
    Step();
    const CSimuStreamLine* line = Out(source)->GetLinkStreamLine();
    EXPECT_EQ(line->VolFlow(), 0.0);
    EXPECT_EQ(line->GetPressure(), 3e5);
    EXPECT_EQ(line->GetTemperature(), 80.0);
    ASSERT_EQ(line->GetPhaseList()->size(), 1u);
    EXPECT_EQ(line->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->count(Material(WATER)), 1u);
    // The pipe itself, not just the line, shows the source's pressure.
    EXPECT_EQ(pipe->GetPropertyByIndex(5)->GetData(), 3e5);
}

TEST_F(SourceSinkTest, ACopyCarriesTheModelAndANewCaption)
{
    CSimuSource* original = AddSource(4e5, 55.0);
    original->SetCaption("进料");
    CSimuSource* copy = AddSource(1e5);
    // A new source already has contents. Emptying it first ensures that the water checked below
    // comes from the original, and the different starting pressure of 1e5 does the same for the
    // pressure.
    copy->ClearMixPMaterialSet();
    copy->CopyParameters(*original);
    EXPECT_EQ(copy->GetCaption(), CString("进料新的复制"));
    EXPECT_EQ(copy->Pressure(nullptr), 4e5);
    EXPECT_EQ(copy->Temperature(nullptr), 55.0);
    EXPECT_EQ(copy->GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
    EXPECT_EQ(copy->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(Material(WATER)), 1.0);
}

} // namespace

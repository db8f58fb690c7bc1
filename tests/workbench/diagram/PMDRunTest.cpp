// A small plant dropped from the tool box, joined with the mouse and run on
// the main frame's timer: source -> valve -> pump -> sink.

#include "tests/workbench/diagram/PMDViewFixture.h"

#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MaterialPhaseState.h"

namespace {

constexpr UINT kWater = 3;

template <typename Device>
Device* DeviceOf(CFODrawShape* shape)
{
    auto* bound = dynamic_cast<CPMDDeviceShape*>(shape);
    return bound ? dynamic_cast<Device*>(bound->GetDevice()) : nullptr;
}

TEST_F(PMDViewTest, ADrawnSourceValvePumpAndSinkMoveMaterialWhenRun)
{
    CFODrawShape* source = Drop(615, CPoint(100, 200));
    CFODrawShape* valve = Drop(1321, CPoint(260, 200));
    CFODrawShape* pump = Drop(1304, CPoint(420, 200));
    CFODrawShape* sink = Drop(616, CPoint(600, 200));
    ASSERT_NE(DeviceOf<CSimuSource>(source), nullptr);
    ASSERT_NE(DeviceOf<CSimuValve>(valve), nullptr);
    ASSERT_NE(DeviceOf<CSimuPump>(pump), nullptr);
    ASSERT_NE(DeviceOf<CSimuSink>(sink), nullptr);
    DrawPipe(PortOf(source, -1), PortOf(valve, 1));
    DrawPipe(PortOf(valve, -1), PortOf(pump, 1));
    DrawPipe(PortOf(pump, -1), PortOf(sink, 1));
    ASSERT_EQ(Engine()->GetSimuStreamCount(), 3u);

    // The modeller's settings: water fed at 2 bar, the valve half open, the
    // pump running with 20 m of head.
    DeviceOf<CSimuSource>(source)->SetPressure(200000.0);
    DeviceOf<CSimuSource>(source)->SetPhaseMaterialFraction(Engine()->GetSimuMaterial(kWater), MATERIAL_PHASE_LIQUID, 1.0);
    DeviceOf<CSimuValve>(valve)->SetOpening(50.0);
    DeviceOf<CSimuPump>(pump)->SetHead(20.0);
    DeviceOf<CSimuPump>(pump)->SetRunning(true);
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    ASSERT_EQ(Project()->GetRunState(), CVelmoraProject::kRunning);
    for (int tick = 0; tick < 30; ++tick)
        Frame()->OnTimer(kRunTimerId);

    const CSimuStream* intoSink = PortOf(sink, 1)->GetConnPoint()->GetLinkStream();
    ASSERT_NE(intoSink, nullptr);
    EXPECT_GT(intoSink->MoleFlow(), 1.0);
    EXPECT_GT(DeviceOf<CSimuPump>(pump)->GetOutletPressure(), DeviceOf<CSimuSource>(source)->Pressure(nullptr));
    Frame()->OnCmdMsg(ID_STOP, nullptr);
}

} // namespace

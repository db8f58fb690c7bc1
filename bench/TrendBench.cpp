// The trend window under a day of one-second samples: 15 curves fed 86 400
// ticks (each keeps its newest 50 000 points) on a 1600 x 900 plot. One tick
// of sampling is what the trend module does per simulation step: the time
// window moves by a second once it is full, and every curve gets its point,
// drawn on its own into the offscreen image. A full repaint renders the
// whole plot, with the window over the last minute and over the whole day.

#include "bench/ProcessSeconds.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int kCurves = 15;
constexpr int kDay = 86400;
constexpr int kPlotWidth = 1600;
constexpr int kPlotHeight = 900;

// A process value that moves like a controlled variable with noise.
class WavyItem : public CProcessDataItem {
public:
    WavyItem(DWORD id, const CProcessHoldane& clock) : m_id(id), m_clock(clock) {}
    DWORD GetID() override { return m_id; }
    double GetData() override
    {
        const double t = m_clock.GetNowTicks();
        return 50.0 + 30.0 * std::sin(t / (300.0 + 17.0 * m_id)) + 3.0 * std::sin(t * 1.7 + m_id);
    }

private:
    DWORD m_id;
    const CProcessHoldane& m_clock;
};

class WavyCenter : public CProcessHoldane {
public:
    WavyCenter()
    {
        for (int i = 0; i < kCurves; ++i)
            m_items[static_cast<std::size_t>(i)] = std::make_unique<WavyItem>(static_cast<DWORD>(i + 1), *this);
    }
    CProcessDataItem* GetProcessDataItemByID(DWORD id) override
    {
        return id >= 1 && id <= kCurves ? m_items[id - 1].get() : nullptr;
    }

private:
    std::array<std::unique_ptr<WavyItem>, kCurves> m_items;
};

// A trend view whose plot is 1600 x 900, its curves recording a day.
struct DayOfTrends {
    DayOfTrends()
    {
        CStrovik::SetHoldane(&center);
        CGraphWnd* graph = view.GetGraph();
        for (int i = 0; i < kCurves; ++i) {
            const int slot = graph->AddGraph(0x0000FF + 0x101000u * static_cast<COLORREF>(i), "曲线");
            graph->GetGraph(slot)->SetDataItemID(static_cast<DWORD>(i + 1));
        }
        QApplication::processEvents();
        // 15 rulers of 16 pixels on the left; the legend's four rows take
        // 4/15 of what the time ruler leaves.
        view.resize(kPlotWidth + kCurves * 16, (kPlotHeight + 16) * 15 / 11 + 24);
        view.show();
        QApplication::processEvents();
        while (Panel()->height() < kPlotHeight) {
            view.resize(view.width(), view.height() + 1);
            QApplication::processEvents();
        }
        graph->SetWorldCoords(0, 60, 0, 100, FALSE);
        for (int tick = 0; tick < kDay; ++tick) {
            center.AddTickBySelf();
            int slot = -1;
            for (CGraphProps* curve = graph->GetFirstGraph(&slot); curve; curve = graph->GetNextGraph(&slot))
                graph->AddPoint(slot, center.GetNowTicks(), center.GetProcessDataItemByID(curve->GetDataItemID())->GetData(), FALSE);
        }
        graph->SetWorldCoords(kDay - 60, kDay, 0, 100, TRUE);
    }
    ~DayOfTrends() { CStrovik::SetHoldane(nullptr); }

    CGraphPanel* Panel() { return view.GetGraph()->GetPanel(); }

    WavyCenter center;
    CLurvaneView view;
};

void TickOfSampling(benchmark::State& state)
{
    DayOfTrends day;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        day.center.AddTickBySelf();
        day.view.UpdateAllGraphs();
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.counters["plot_width"] = day.Panel()->width();
    state.counters["plot_height"] = day.Panel()->height();
}

void FullRepaint(benchmark::State& state)
{
    DayOfTrends day;
    const double width = static_cast<double>(state.range(0));
    day.view.GetGraph()->SetWorldCoords(kDay - width, kDay, 0, 100, FALSE);
    for (auto _ : state) {
        const double start = ProcessSeconds();
        day.Panel()->Refresh();
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.counters["points_per_curve"] = day.view.GetGraph()->GetGraph(0)->Points().GetCount();
}

void FullCurveMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto curve = std::make_unique<CGraphProps>(0x0000FF, "曲线");
        for (int tick = 1; tick <= CPointsCollection::kDefaultMaxPoints; ++tick)
            curve->Points().AddPoint(TRUE, tick, 0.5 * tick);
        state.counters["bytes"] = static_cast<double>(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(curve.get());
    }
}

} // namespace

BENCHMARK(TickOfSampling)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRepaint)->Arg(60)->Arg(kDay)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FullCurveMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

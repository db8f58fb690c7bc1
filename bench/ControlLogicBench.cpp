// One control-logic tick (the module's RunItOnce: every block of the order,
// then the indicators) over a 50-block diagram on an engine: 8 flow loops,
// each a data source on a stream's flow, a PID bound to a DCS record and a
// data output onto another of the stream's values, and a chain of 24
// computing blocks of every kind from a data source, a random signal and a
// time function to a data output (the switch's third input another random
// signal). The allocations made during the timed ticks are
// counted (they must stay at 0). BuildCalcOrder is measured on the same
// diagram.

// The counting operator new below allocates with malloc, which the
// library's operator delete frees; GCC cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLBasePipe.h"
#include "controllogic/SLBlockTable.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "controllogic/WendrelGraph.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinStores.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/PromptService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long long> g_allocations{0};

} // namespace

// Counts every allocation; the library's operator delete frees it.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

namespace {

constexpr UINT kWater = 3;
constexpr int kLoops = 8;
// The computing blocks chained one after the other, each on U1.
constexpr UINT kChain[] = {1001, 1006, 1002, 1004, 1003, 1005, 1101, 1102, 1103, 1104, 1105,
                           1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208};
constexpr UINT kFlowBindIndex = 3;
constexpr UINT kTemperatureBindIndex = 5;

CSimuProperty* PropertyOf(CBaseSimuObject& object, UINT bindIndex)
{
    for (CSimuProperty* property : object.GetPropertySet())
        if (property->GetBindDataID() == bindIndex) return property;
    return nullptr;
}

// Runs at run start are silent: every block is configured.
class SilentPrompts : public CPromptHandler {
public:
    SilentPrompts() { AfxSetPromptHandler(this); }
    ~SilentPrompts() override { AfxSetPromptHandler(nullptr); }
    int ShowMessage(const CString&, const CString&, UINT type) override { return DefaultMessageAnswer(type); }
    CString ChooseFile(const CFileChoice&) override { return CString(); }
};

// The engine, the DCS records and the diagram, which hands itself to the
// solver as its graph.
class Plant : public CWendrelGraphSource {
public:
    Plant() : m_engine(std::make_unique<CMarvoltSimuEngine>()), m_solver(this)
    {
        SetSimuEngine(m_engine.get());
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
        std::vector<CSimuStream*> streams;
        for (int i = 0; i < kLoops + 1; ++i) {
            auto* source = static_cast<CSimuSource*>(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE));
            auto* sink = static_cast<CSimuSink*>(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SINK));
            m_engine->AddSimuDevice(source);
            m_engine->AddSimuDevice(sink);
            source->SetPressure(150000.0 + 1000.0 * i);
            source->SetPhaseMaterialFraction(m_engine->GetSimuMaterial(kWater), MATERIAL_PHASE_LIQUID, 1.0);
            CSimuStream* pipe = m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM);
            m_engine->LinkDeviceWithStream(source->GetConnPointByIndex(0), sink->GetConnPointByIndex(0), pipe);
            streams.push_back(pipe);
        }
        m_engine->DoInitialize();
        for (int tick = 0; tick < 5; ++tick) m_engine->DoSimulationOnce(1.0);
        SetWendrelHoldane(m_engine.get());

        m_records.resize(kLoops);
        for (int i = 0; i < kLoops; ++i) {
            const int flow = static_cast<int>(PropertyOf(*streams[i], kFlowBindIndex)->GetID());
            const int target = static_cast<int>(PropertyOf(*streams[i], kTemperatureBindIndex)->GetID());
            CSLBaseModule& source = Add(701);
            static_cast<CSLPlugInPortModule&>(source).SetItemID(flow);
            auto& pid = static_cast<CSLPIDCtrlModule&>(Add(901));
            CString tag;
            tag.Format("FIC%03d", i);
            pid.SetTag(tag);
            pid.SetMode(SL_MODE_AUTO);
            pid.SetKc(0.5);
            pid.SetTi(20.0);
            pid.SetPVHigh(1000.0);
            pid.SetSP(100.0);
            m_records[static_cast<std::size_t>(i)].Tag = tag;
            m_stores.GetParameterCenter()->AddModuleParameter(&m_records[static_cast<std::size_t>(i)]);
            CSLBaseModule& output = Add(801);
            static_cast<CSLPlugOutPortModule&>(output).SetItemID(target);
            static_cast<CSLPlugOutPortModule&>(output).SetUpperLimit(500.0);
            Link(source, 0, pid, 0);
            Link(pid, 2, output, 0);
        }
        // flow, random, time function -> sum -> switch (on the flow) -> chain -> output
        CSLBaseModule& source = Add(701);
        static_cast<CSLPlugInPortModule&>(source).SetItemID(
            static_cast<int>(PropertyOf(*streams[kLoops], kFlowBindIndex)->GetID()));
        CSLBaseModule& random = Add(702);
        CSLBaseModule& function = Add(703);
        CSLBaseModule& sum = Add(1007);
        Link(source, 0, sum, 0);
        Link(random, 0, sum, 1);
        Link(function, 0, sum, 2);
        CSLBaseModule& toggle = Add(1008);
        Link(source, 0, toggle, 0);
        Link(sum, 3, toggle, 1);
        Link(Add(702), 0, toggle, 2);
        CSLBaseModule* previous = &toggle;
        int previousOutput = 3;
        for (const UINT type : kChain) {
            CSLBaseModule& block = Add(type);
            Link(*previous, previousOutput, block, 0);
            previous = &block;
            previousOutput = static_cast<int>(block.GetPorts().size()) - 1;
        }
        CSLBaseModule& output = Add(801);
        static_cast<CSLPlugOutPortModule&>(output).SetItemID(
            static_cast<int>(PropertyOf(*streams[kLoops], kTemperatureBindIndex)->GetID()));
        Link(*previous, previousOutput, output, 0);
    }
    ~Plant() override
    {
        SetWendrelHoldane(nullptr);
        SetSimuEngine(nullptr);
    }

    void CollectWendrelGraph(CWendrelGraph& graph) override { graph = m_graph; }
    CBaseWendrel& Solver() { return m_solver; }
    int BlockCount() const { return static_cast<int>(m_modules.size()); }

private:
    CSLBaseModule& Add(UINT type)
    {
        const SLBlockRow* row = FindSLBlockRow(type);
        m_modules.push_back(row->makeModule());
        CSLBaseModule& module = *m_modules.back();
        module.GetPorts() = PortsOf(row->ports);
        m_graph.AddBlock(&module);
        return module;
    }
    void Link(CSLBaseModule& from, int fromPort, CSLBaseModule& to, int toPort)
    {
        m_pipes.push_back(std::make_unique<CSLBasePipe>());
        CWendrelGraph::Connect(*m_pipes.back(), from, fromPort, to, toPort);
        m_graph.AddLink(m_pipes.back().get());
    }

    SilentPrompts m_prompts;
    std::unique_ptr<CMarvoltSimuEngine> m_engine;
    CHaldrinStores m_stores;
    std::vector<PIDModuleParameters> m_records;
    std::vector<std::unique_ptr<CSLBaseModule>> m_modules;
    std::vector<std::unique_ptr<CSLBasePipe>> m_pipes;
    CWendrelGraph m_graph;
    CBaseWendrel m_solver;
};

void ControlLogicTick(benchmark::State& state)
{
    Plant plant;
    CBaseWendrel& solver = plant.Solver();
    solver.EnsureCalcOrder();
    for (int tick = 0; tick < 10; ++tick) {
        solver.CalculateAll();
        solver.UpdateIndicators();
    }
    const long long before = g_allocations.load();
    for (auto _ : state) {
        solver.CalculateAll();
        solver.UpdateIndicators();
    }
    state.counters["blocks"] = plant.BlockCount();
    state.counters["allocations_per_tick"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void ControlLogicBuildCalcOrder(benchmark::State& state)
{
    Plant plant;
    for (auto _ : state) benchmark::DoNotOptimize(plant.Solver().BuildCalcOrder());
    state.counters["blocks"] = plant.BlockCount();
}

} // namespace

BENCHMARK(ControlLogicTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(ControlLogicBuildCalcOrder)->Unit(benchmark::kMicrosecond);

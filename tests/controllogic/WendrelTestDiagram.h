#pragma once

// Control-logic diagrams for tests, built without shapes: blocks get the
// ports of their kind's layout, links are pipes connected port to port, and
// the diagram hands itself to a solver as its graph. A test data center
// holds process items by ID.

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLBaseModule.h"
#include "controllogic/SLBasePipe.h"
#include "controllogic/SLBaseXGModule.h"
#include "controllogic/SLBlockHost.h"
#include "controllogic/SLBlockTable.h"
#include "controllogic/SLPortLayouts.h"
#include "controllogic/WendrelGraph.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <map>
#include <memory>
#include <vector>

// A three-input block computing gain x (signed sum), or a forced result.
class TestSumModule : public CSLBaseXGModule {
public:
    bool Calculate() override
    {
        if (!Execute()) return false;
        ++m_calculations;
        return Finish(m_forced ? m_forcedResult : m_gain * GetSignedSum());
    }
    void SetGain(double gain) { m_gain = gain; }
    void ForceResult(double result)
    {
        m_forced = true;
        m_forcedResult = result;
    }
    int Calculations() const { return m_calculations; }

private:
    double m_gain = 1.0;
    bool m_forced = false;
    double m_forcedResult = 0.0;
    int m_calculations = 0;
};

class TestDiagram : public CWendrelGraphSource, private CSLBlockHost {
public:
    TestDiagram() : m_solver(this) {}

    // A block of the given module with its layout's ports.
    template <typename T>
    T& Add(std::unique_ptr<T> module, SLPortLayout ports)
    {
        T& block = *module;
        block.GetPorts() = PortsOf(ports);
        m_graph.AddBlock(&block);
        m_modules.push_back(std::move(module));
        return block;
    }
    // A block of a kind of the block table.
    CSLBaseModule& AddKind(UINT type)
    {
        const SLBlockRow* row = FindSLBlockRow(type);
        return Add(row->makeModule(), row->ports);
    }
    TestSumModule& AddSum() { return Add(std::make_unique<TestSumModule>(), kSLThreeInputPorts); }

    // A link from port position fromPort of from to port position toPort
    // of to (positions in the blocks' port lists).
    CSLBasePipe& Link(CSLBaseModule& from, int fromPort, CSLBaseModule& to, int toPort)
    {
        m_pipes.push_back(std::make_unique<CSLBasePipe>());
        CSLBasePipe& pipe = *m_pipes.back();
        CWendrelGraph::Connect(pipe, from, fromPort, to, toPort);
        m_graph.AddLink(&pipe);
        return pipe;
    }

    // Every block is named "块" followed by its position.
    void NameBlocks()
    {
        for (auto& module : m_modules) module->SetShape(this);
    }

    void CollectWendrelGraph(CWendrelGraph& graph) override { graph = m_graph; }
    CBaseWendrel& Solver() { return m_solver; }
    // Build, then ticks steps.
    bool Run(int ticks = 1)
    {
        const bool built = m_solver.EnsureCalcOrder();
        for (int tick = 0; tick < ticks; ++tick) m_solver.CalculateAll();
        return built;
    }

private:
    CString GetBlockName() const override { return "块"; }

    std::vector<std::unique_ptr<CSLBaseModule>> m_modules;
    std::vector<std::unique_ptr<CSLBasePipe>> m_pipes;
    CWendrelGraph m_graph;
    CBaseWendrel m_solver;
};

// A data center of array items.
class TestDataCenter : public CProcessHoldane {
public:
    CProcessArrayDataItem& AddItem(DWORD id, double value, const char* caption = "", const char* unit = "")
    {
        auto item = std::make_unique<CProcessArrayDataItem>();
        item->SetID(id);
        item->SetData(value);
        item->SetCaption(caption);
        item->SetUnityString(unit);
        CProcessArrayDataItem& added = *item;
        m_items[id] = std::move(item);
        return added;
    }
    void RemoveItem(DWORD id) { m_items.erase(id); }
    // The item the pickers answer with (none: the user cancels).
    void SetPickedItem(DWORD id) { m_picked = id; }
    CProcessDataItem* DoSelectDataSourceItem() override { return GetProcessDataItemByID(m_picked); }
    CProcessDataItem* DoSelectDataSinkItem() override { return GetProcessDataItemByID(m_picked); }
    CProcessDataItem* GetProcessDataItemByID(DWORD id) override
    {
        const auto it = m_items.find(id);
        return it != m_items.end() ? it->second.get() : nullptr;
    }

private:
    std::map<DWORD, std::unique_ptr<CProcessArrayDataItem>> m_items;
    DWORD m_picked = 0;
};
